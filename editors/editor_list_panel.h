// The course editor's list of waypoint object numbers, with a font, a panel picture and a
// scroll bar. It keeps the numbers for the editor; it shows none of them and reports no selection.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "editors/editor_scroll_bar.h"

class KGraphic;
class KTrueText;

class EditorListPanel {
public:
    EditorListPanel();
    ~EditorListPanel();
    EditorListPanel(const EditorListPanel&) = delete;
    EditorListPanel& operator=(const EditorListPanel&) = delete;

    void place(int x, int y, int width, int height);
    // Appends the value; the scroll range follows the count (the bar is enabled from 16 items on).
    void addItem(int value);
    // The first item equal to the value goes; the scroll range stays.
    void removeItem(int value);
    bool update();
    void draw();

    KGraphic* panel = nullptr;
    std::unique_ptr<KTrueText> font;
    int32_t x = 0, y = 0, width = 0, height = 0;
    std::unique_ptr<EditorScrollBar> scrollBar;
    std::vector<int32_t> items;
};
