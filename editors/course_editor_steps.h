// What the course editor's frame and scene steps share: the framework key indexes they read
// (framework/input/KInput.h) and the mouse step over a list of marker sets.
#pragma once

namespace editorkeys {

constexpr int kLeftShift = 5, kReturn = 7, kF1 = 10, kF2 = 11, kBackspace = 22, kTab = 23, kEscape = 24;
constexpr int kA = 25, kB = 26, kD = 28, kR = 42, kS = 43, kU = 45, kW = 47, kY = 49;
// 0..9 on the main keyboard, then on the number pad.
constexpr int kDigit0 = 51, kPad0 = 61;
constexpr int kPad1 = kPad0 + 1, kPad4 = kPad0 + 4;

}  // namespace editorkeys

class cTerrainManager;

namespace editorsteps {

// Every set takes the mouse; the last one that reports a hit becomes the only selected set.
template <typename Sets>
void editSets(Sets& sets, cTerrainManager* terrain, int leftClick, int rightClick) {
    typename Sets::value_type* hit = nullptr;
    for (auto& set : sets)
        if (set->edit(terrain, leftClick, rightClick)) hit = &set;
    if (!hit) return;
    for (auto& set : sets) set->setSelected(false);
    (*hit)->setSelected(true);
}

}  // namespace editorsteps
