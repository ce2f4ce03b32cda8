// RenderTargetState: the one record of which picture the GUI draws into, so that nested drawing
// into pictures returns to the right target; it also keeps the five shared table icons.
#pragma once

#include <array>
#include <cstdint>

class KGraphic;
class Sprite;

constexpr int kFirstTableIcon = 340;
constexpr int kTableIconCount = 5;

class RenderTargetState {
public:
    RenderTargetState() = default;
    ~RenderTargetState();
    RenderTargetState(const RenderTargetState&) = delete;
    RenderTargetState& operator=(const RenderTargetState&) = delete;

    // Makes the picture the target; with saveCurrent the open one is remembered for resume.
    void begin(KGraphic* picture, bool saveCurrent);
    void end();
    // Re-opens the remembered target without clearing it.
    void resume();
    void endIfActive();
    void init(std::int32_t gameWidth, std::int32_t gameHeight, std::int32_t displayMode);
    void loadTableIcons();
    void freeTableIcons();
    // The icon of id 340..344; none for any other id or before the icons are loaded.
    Sprite* tableIcon(int id) const;

    std::int32_t state() const { return state_; }
    KGraphic* current() const { return current_; }
    KGraphic* saved() const { return saved_; }
    std::int32_t gameWidth() const { return gameWidth_; }
    std::int32_t gameHeight() const { return gameHeight_; }

private:
    std::int32_t state_ = 0;   // 0 nothing begun, 1 drawing into current, 2 the last target ended
    KGraphic* current_ = nullptr;
    KGraphic* saved_ = nullptr;
    std::int32_t gameWidth_ = 0, gameHeight_ = 0;
    std::array<Sprite*, kTableIconCount> tableIcons_{};
};

extern RenderTargetState g_renderTarget;
