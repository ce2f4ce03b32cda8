// GuiManager: the one object through which the screens build their interface, draw, play sounds
// and read the frame's input; its construction chooses the display and makes the game window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/gui_font.h"
#include "app/gui/mouse_cursor.h"
#include "app/gui/sound_bank.h"
#include "app/gui/sprite.h"
#include "app/screen_history.h"

class KGraphic;
class KWindow;

// A text button of a screen: drawn as a framed face with its label, clicked on release.
struct GuiButton {
    std::int32_t id = 0;
    std::int32_t x = 0, y = 0, width = 0, height = 0;
    std::string label;
    std::int32_t state = 3;   // 0 and 1 hidden, 2 disabled, 3 shown, 4 active, 5 active and blinking
    bool hovered = false;
};

constexpr std::int32_t kNoTooltip = 0;
constexpr std::int32_t kFrameWaitMilliseconds = 16;

class GuiManager {
public:
    GuiManager();
    ~GuiManager();
    GuiManager(const GuiManager&) = delete;
    GuiManager& operator=(const GuiManager&) = delete;

    KWindow* window() const { return window_; }
    int rendererMadeBy() const { return madeBy_; }

    void resetState();
    void clearWidgets();
    // The per-frame pass: input (unless held), the backdrop canvas and the widgets.
    void update(bool inputHold);
    void clearHover();
    void waitFrame();
    // How long the last frame wait waited.
    double lastWaitMilliseconds() const { return lastWaitMs_; }
    void errorBox(const char* text);

    // The frame's input.
    std::int32_t clickedButton() const;
    std::int32_t lastKey() const { return key_; }
    std::int32_t middleClick() const { return middleClick_; }
    bool isButtonHovered(std::int32_t id) const;

    // Widgets (the least a screen needs: text buttons by id).
    GuiButton* addTextButton(std::int32_t id, std::int32_t x, std::int32_t y, std::int32_t width, const char* label);
    GuiButton* findButton(std::int32_t id);
    void setButtonState(std::int32_t id, std::int32_t state);

    // Canvases and the frame structure.
    void drawBackdrop(const char* name);
    void drawTitleImage();
    void drawCursorAndTooltip();
    void drawCursorScaled();
    void beginOffscreen();
    void beginRenderTarget(KGraphic* picture);
    void endScaledTarget();
    void presentScaled();
    void recreateCanvas();
    void setTooltip(const char* text) { tooltipText_ = text; }

    // Fonts and immediate text.
    void reloadFonts();
    void setFont(std::int32_t number);
    FontSet* fonts() { return fonts_.get(); }
    std::int32_t drawText(const char* text, float x, float y);
    void drawTextCentred(const char* text, float x1, float x2, float y);
    std::int32_t textWidth(const char* text);
    void fillRect(float x1, float y1, float x2, float y2, std::uint32_t argb);

    // Sounds, forwarded to the sound bank.
    bool playSound(int effect, bool loop = false);
    bool playSoundAtVolume(int effect, bool loop, int volume);
    bool playSoundFile(const char* file, bool loop, int channel, int volume);
    void stopSound(int effect);
    void stopChannel(int channel);
    SoundBank* soundBank() { return soundBank_.get(); }

    ScreenHistory& history() { return history_; }
    void clearHistory() { history_.clear(false); }

    float uiScale() const { return screenClass_ == 2 ? 1.3f : 1.0f; }
    std::int32_t silkTextureCount() const { return 82; }
    std::int32_t screenClass() const { return screenClass_; }
    bool wideScreen() const { return wideScreen_; }
    std::int32_t displayModeCount() const;
    std::int32_t desktopWidth() const;
    std::int32_t desktopHeight() const;
    void logError(const char*) {}
    Sprite* canvas() { return canvas_.get(); }
    Sprite* scaledCanvas() { return scaledCanvas_.get(); }

private:
    void chooseDisplay();
    void createWindow();
    void drawButtons(bool captured);

    std::unique_ptr<Sprite> canvas_;
    std::unique_ptr<Sprite> scaledCanvas_;
    Sprite loadingBar_;
    std::unique_ptr<MouseCursor> cursor_;
    std::unique_ptr<SoundBank> soundBank_;
    std::uint8_t tipsOff_ = 0;
    std::unique_ptr<KGraphic> primitives_;
    std::int32_t scrollUp_ = 0, scrollDown_ = 0;
    ScreenHistory history_;
    std::vector<GuiButton> buttons_;
    std::int32_t hoveredButton_ = -1;   // index into buttons_
    std::int32_t tipNumber_ = 0;
    const char* tooltipText_ = nullptr;
    std::int32_t tutorialStep_ = 999;
    std::unique_ptr<FontSet> fonts_;
    float mouseX_ = 0, mouseY_ = 0;
    std::int32_t pointerX_ = 0, pointerY_ = 0;
    std::int32_t leftHeld_ = 0;
    std::int32_t middleClick_ = 0;
    std::uint8_t leftClick_ = 0;
    std::int32_t key_ = 100;
    bool wideScreen_ = false;
    float aspect_ = 0;
    std::int32_t screenClass_ = 0;
    float windowScaleX_ = 1, windowScaleY_ = 1;
    float backdropScaleX_ = 0, backdropScaleY_ = 0;
    bool forcedMode_ = false;
    bool scaledOpen_ = false;
    KWindow* window_ = nullptr;
    int madeBy_ = 0;
    std::uint32_t lastFrameEnd_ = 0;
    double lastWaitMs_ = 0;
};

extern GuiManager* g_gui;
// The address the screen-mode message asks players to write to.
constexpr const char* kSupportEmail = "support@corvanel.invalid";
