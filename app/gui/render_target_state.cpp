// Beginning, ending and resuming the GUI's render targets; the shared table icons.
#include "app/gui/render_target_state.h"

#include <cstdio>

#include "app/gui/sprite.h"
#include "framework/graphics/KGraphic.h"

// Tracks which picture drawing goes to. begin closes a different open target before opening the
// new one, end closes the open one, and resume re-opens the target that begin set aside. The table
// icons are separate: they are loaded and freed as a block, and this object owns them.
RenderTargetState g_renderTarget;

RenderTargetState::~RenderTargetState() { freeTableIcons(); }

void RenderTargetState::begin(KGraphic* picture, bool saveCurrent) {
    if (state_ == 1) {
        // The picture is already open, so it is not restarted; dropping the saved target makes a
        // later resume do nothing.
        if (picture == current_) {
            saved_ = nullptr;
            return;
        }
        // Must come before end, which clears current_.
        if (saveCurrent) saved_ = current_;
        end();
    }
    if ((state_ == 0 || state_ == 2) && picture) {
        picture->beginRenderToTarget(false);
        state_ = 1;
        current_ = picture;
    }
}

void RenderTargetState::end() {
    if (!current_) return;
    current_->endRenderToTarget(false);
    current_ = nullptr;
    state_ = 2;
}

void RenderTargetState::resume() {
    if (!saved_) return;
    saved_->beginRenderToTarget(false);
    current_ = saved_;
    saved_ = nullptr;
    state_ = 1;
}

void RenderTargetState::endIfActive() {
    if (state_ == 1) end();
}

void RenderTargetState::init(std::int32_t gameWidth, std::int32_t gameHeight, std::int32_t) {
    gameWidth_ = gameWidth;
    gameHeight_ = gameHeight;
}

void RenderTargetState::loadTableIcons() {
    // Loading again would otherwise leak the earlier sprites.
    freeTableIcons();
    for (int i = 0; i < kTableIconCount; ++i) {
        char path[64];
        std::snprintf(path, sizeof path, "gfx//tables//bmp//%i.png", kFirstTableIcon + i);
        auto* sprite = new Sprite();
        sprite->load(path, 255);
        tableIcons_[static_cast<std::size_t>(i)] = sprite;
    }
}

void RenderTargetState::freeTableIcons() {
    for (Sprite*& icon : tableIcons_) deleteSprite(icon);
}

Sprite* RenderTargetState::tableIcon(int id) const {
    // Ids 340 to 344 map to slots 0 to 4.
    if (id < kFirstTableIcon || id >= kFirstTableIcon + kTableIconCount) return nullptr;
    return tableIcons_[static_cast<std::size_t>(id - kFirstTableIcon)];
}
