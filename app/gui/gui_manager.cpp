// The GUI manager's construction (display, renderer, window, canvases, cursor, sounds), its
// per-frame pass, the least widgets the screens need, canvases and forwarding.
#include "app/gui/gui_manager.h"
#include "app/ride/serial_ride_device.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/app_settings.h"
#include "app/general_settings.h"
#include "app/gui/display_setup.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/gui/stable_yard_picture.h"
#include "app/screen_flow.h"
#include "app/screen_ids.h"
#include "facade/door/betting_shop.h"
#include "facade/door/game.h"
#include "facade/new_game.h"
#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphic.h"
#include "framework/input/KInput.h"
#include "framework/sound/KSound.h"
#include "framework/text/KTextFace.h"
#include "framework/window/KWindow.h"
#include "platform/memory.h"
#include "platform/win32/message_box.h"

// Chooses the display mode and game size, makes the window, then builds each frame from a cursor
// poll followed by a fixed order of widget passes. Screens are laid out in game pixels. A backdrop
// is drawn into canvas_ when a screen is set up, and update blits that canvas under the widgets.
// When game and window sizes differ, update opens scaledCanvas_ as the target, endScaledTarget
// closes it and presentScaled stretches it over the window. Canvases, cursor, fonts and sound bank
// can each be null, so the methods test them before use.
GuiManager* g_gui = nullptr;

// Has its final value before createWindow copies it into the window request; a later change does
// not reach the window already made.
std::int32_t g_rendererType = kRendererDirect3D11;
KWindow* g_gameWindow = nullptr;
// Game size is what screens draw in, window size is what the player sees; chooseDisplay overwrites
// both pairs before the window is made.
std::int32_t g_gameWidth = 1024, g_gameHeight = 768;
std::int32_t g_windowWidth = 1024, g_windowHeight = 768;
// Scale and extra relate the game size to a 1024 x 768 layout: a 1280 x 960 game gives scales of
// 1.25 and extras of 256 and 192.
float g_screenScaleX = 1, g_screenScaleY = 1;
float g_screenExtraX = 0, g_screenExtraY = 0;
std::int32_t g_hoveredButtonId = 0, g_hoveredBulletId = 0;
bool g_showRaceFps = false;

namespace {

constexpr const char* kGameTitle = "Corvanel";
constexpr const char* kTitlePicture = "gfx//misc//title.png";
constexpr int kKeyF = 30, kKeyShift = 5;

// Shift 24 picks alpha, 16 red, 8 green and 0 blue, each mapped to 0..1: for 0xFF0E2A1E, shift 16
// gives 14 / 255, about 0.055.
float channel(std::uint32_t argb, int shift) { return static_cast<float>((argb >> shift) & 0xFF) / 255.0f; }

}  // namespace

// The order matters: the adapter probe and the renderer file settle what createWindow asks for,
// chooseDisplay sets the sizes, and the canvases need those sizes. Fonts are not loaded here; text
// calls draw nothing until reloadFonts has run.
GuiManager::GuiManager() {
    // A first start (no settings file) asks the video adapter whether Direct3D 11 may be tried.
    if (g_settingsFirstRun) {
        // Series 0 turns Direct3D 11 off and leaves the video preset alone; 9 and above takes the
        // highest preset, anything else the high one.
        const std::int32_t series = probeGraphicsAdapter(knownAdapterCaptions());
        if (series != 0) {
            g_appSettings.noDirect3D11 = 0;
            applyVideoPreset(series >= 9 ? kVideoPresetHighest : kVideoPresetHigh, false);
        } else {
            g_appSettings.noDirect3D11 = 1;
        }
    }
    if (readForcedRenderer(KMiscTools::makeFilePath("forcerenderer.txt"))) g_rendererType = kRendererOpenGL;
    chooseDisplay();
    createWindow();
    // Construction stops here without a window, leaving cursor, canvases and sound bank null; a
    // caller can tell by window() being null.
    if (!window_) {
        KMiscTools::log("Error Creating Render Device!");
        return;
    }
    aspect_ = static_cast<float>(g_gameWidth) / static_cast<float>(g_gameHeight);
    // 1024 x 768 has an aspect of 1.33 and 1280 x 1024 has 1.25, so neither is wide; 1280 x 800
    // with 1.6 is.
    wideScreen_ = aspect_ > 1.4f;
    g_screenExtraX = static_cast<float>(g_gameWidth - 1024);
    g_screenExtraY = static_cast<float>(g_gameHeight - 768);
    g_screenScaleX = static_cast<float>(g_gameWidth) / 1024.0f;
    g_screenScaleY = static_cast<float>(g_gameHeight) / 768.0f;
    resetState();
    primitives_.reset(createKGraphic());
    cursor_ = std::make_unique<MouseCursor>(g_windowWidth, g_windowHeight, g_gameWidth, g_gameHeight);
    g_renderTarget.init(g_gameWidth, g_gameHeight, static_cast<std::int32_t>(g_appSettings.displayMode));
    std::int32_t maxW = 0, maxH = 0;
    window_->getMaxTextureSize(maxW, maxH);
    recreateCanvas();
    if (canvas_) {
        drawBackdrop(nullptr);
        drawTitleImage();
        // drawBackdrop and drawTitleImage leave canvas_ open as the render target; it has to be
        // closed before the canvas can serve as the source of a blit.
        g_renderTarget.endIfActive();
        if (scaledCanvas_) {
            scaledCanvas_->graphic()->beginRenderToTarget(false);
            canvas_->stretchTo(0, 0, g_windowWidth, g_windowHeight);
            scaledCanvas_->graphic()->endRenderToTarget(false);
        } else {
            canvas_->blit(0, 0);
        }
    }
    soundBank_ = std::make_unique<SoundBank>();
    KSound::setRolloffFactor(1.0f);
    loadingBar_.load("gfx//misc//repeatbar.png", 255);
}

// Widgets go first because table cells borrow pictures from tableIcons_; clearing the icons before
// the tables would leave the cells with dangling pointers.
GuiManager::~GuiManager() {
    clearWidgets();
    g_stableYardPicture.forget();
    rideDevice_.reset();
    pictures_.clear();
    tableIcons_.clear();
    canvas_.reset();
    scaledCanvas_.reset();
    if (primitives_) primitives_->freePicture();
    primitives_.reset();
    cursor_.reset();
    history_.clear(false);
    soundBank_.reset();
    fonts_.reset();
    loadingBar_.release();
}

// Mode numbers start at 1 and 0 means none. A saved number beyond the list, such as 12 when the
// adapter offers 10, is replaced by a fresh choice.
void GuiManager::chooseDisplay() {
    g_displayModes.init();
    AppSettings& s = g_appSettings;
    if (s.displayMode == 0 || static_cast<int>(s.displayMode) > g_displayModes.count()) {
        std::uint8_t full = s.fullScreen;
        s.displayMode = static_cast<std::uint32_t>(g_displayModes.chosenMode(full));
        s.fullScreen = full;
        if (s.displayMode == 0) {
            const std::string text = std::string("Can't set screen mode. Please email ") + kSupportEmail + " for help.";
            MessageBoxA(nullptr, text.c_str(), "Error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
        }
    }
    std::int32_t w = 1024, h = 768, depth = 32;
    // With no mode at all the smallest game size is used for the window.
    g_displayModes.modeSizeAndDepth(static_cast<int>(s.displayMode), w, h, depth);
    s.colourDepth = static_cast<std::uint32_t>(depth);
    g_windowWidth = w;
    g_windowHeight = h;
    std::uint8_t full = s.fullScreen;
    // Read after the mode has been chosen, so the file has the last word on full screen;
    // createWindow passes forcedMode_ on.
    forcedMode_ = readForcedScreenMode(KMiscTools::makeFilePath("forceScreenMode.txt"), full);
    s.fullScreen = full;
    const GameSize game = recommendedScreenSize(w, h);
    g_gameWidth = game.width;
    g_gameHeight = game.height;
    screenClass_ = game.screenClass;
    // Window pixels per game pixel: a 1920 wide window over a 1280 wide game gives 1.5.
    // drawCursorScaled uses these factors.
    windowScaleX_ = static_cast<float>(w) / static_cast<float>(game.width);
    windowScaleY_ = static_cast<float>(h) / static_cast<float>(game.height);
    // Zero until drawBackdrop has a picture whose size it can divide by.
    backdropScaleX_ = backdropScaleY_ = 0;
}

// Reads the sizes, colour depth and forced mode that chooseDisplay left, so it must run after it.
// A failure leaves both window_ and g_gameWindow null.
void GuiManager::createWindow() {
    WindowRequest request;
    request.width = g_windowWidth;
    request.height = g_windowHeight;
    request.depth = static_cast<std::int32_t>(g_appSettings.colourDepth);
    request.fullScreen = g_appSettings.fullScreen != 0;
    request.antiAliasing = g_appSettings.antiAliasing;
    request.forcedMode = forcedMode_;
    request.rendererType = g_rendererType;
    request.noDirect3D11 = g_appSettings.noDirect3D11 != 0;
    request.title = kGameTitle;
    window_ = createGameWindowFor(request, madeBy_);
    g_gameWindow = window_;
}

void GuiManager::resetState() {
    clearWidgetLists();
    messageBox_.reset();
    // 999 stands for no step: offers only ever lower the value, so it has to start high.
    tutorialStep_ = 999;
    tipNumber_ = 0;
    // setTooltip keeps just the pointer, so the caller's text must live until it is replaced or
    // dropped here.
    tooltipText_ = nullptr;
}

void GuiManager::clearWidgets() {
    clearWidgetLists();
    clearParticleGroups();
    g_stableYardPicture.release();
    deleteTables();
    deleteFieldsAndListBoxes();
    hoveredButton_ = -1;
    tipNumber_ = 0;
    // These ids are globals and outlive the widgets; left standing, they could name a widget that
    // is gone.
    g_hoveredButtonId = 0;
    g_hoveredBulletId = 0;
}

// Whether something on show changes by itself from frame to frame (a fading message, a tooltip,
// particles, the ticker, a slideshow, a blinking button or tab, an edited field, an open list).
bool GuiManager::showsChange() const {
    // A tab strip counts as changing whether or not a tab blinks, so a page that shows one gets no
    // idle frames.
    if (messageBox_ || tooltipText_ || particleGroups_ || tickerShown || !slideshows_.empty() || currentField_ ||
        currentListBox_ || tabStrip_.count() > 0 || g_helpRequested)
        return true;
    for (const auto& b : buttons_)
        if (b->state == 5) return true;
    return false;
}

// Sweeps unused pictures, polls the input, then draws. With inputHold the poll is skipped: the
// pointer position stays that of the last poll, and the frame is drawn in full because only a
// polled frame can be idle.
void GuiManager::update(bool inputHold) {
    tipNumber_ = 0;
    idleFrame_ = false;
    // The pictures of screens no longer on show hold no memory; drawn again, they load again.
    if (const std::uint32_t now = KMiscTools::getMilliseconds(); now - unusedSweepAt_ >= kUnusedPictureSweepMilliseconds) {
        unusedSweepAt_ = now;
        const int released = Sprite::releaseUnused(now, kUnusedPictureMilliseconds);
        // What was let go (pictures, a race's course and runners) goes back to the system.
        if (released > 0 || now - memoryReturnedAt_ >= kReturnFreeMemoryMilliseconds) {
            // Also moves on when pictures were released, so the ten seconds restart from there.
            // The check sits inside the sweep and so runs about once a second at most.
            memoryReturnedAt_ = now;
            platform::returnFreeMemory();
        }
    }
    // A frame whose input is held drops the clicks made during it, as it drops the held state.
    if (inputHold && cursor_) cursor_->discardLatched();
    if (!inputHold && cursor_) {
        const CursorPoll p = cursor_->poll();
        mouseX_ = p.x;
        mouseY_ = p.y;
        leftHeld_ = p.leftHeld;
        middleClick_ = p.middleClick;
        leftClick_ = p.leftClick;
        scrollUp_ = p.scrollUp;
        scrollDown_ = p.scrollDown;
        key_ = p.key;
        const bool still = p.x == drawnX_ && p.y == drawnY_ && !p.leftHeld && !p.leftClick && !p.middleClick &&
                           p.key == kNoKey && !p.scrollUp && !p.scrollDown;
        const std::uint32_t now = KMiscTools::getMilliseconds();
        // With 16 ms frames and the 250 ms default, a still page skips the frames at 16 to 240 ms
        // and draws the one at 256. The unsigned difference survives the clock wrapping: from
        // 0xFFFFFFF0 to 0x10 is 32 ms.
        idleFrame_ = idlePacing_ && idleAllowed_ && still && !showsChange() && now - drawnAt_ < idleRedrawMs_;
        if (idleFrame_) {
            // The passes that report this frame's clicks do not run: nothing was clicked.
            clickedPanel_ = clickedPanelValue_ = stripClick_ = 0;
            clickedTable_ = clickedTableTag_ = clickedTableColumn_ = 0;
            // Leaving here keeps framesDrawn_, backdropDrawn_ and a pending coverNextFrame promise
            // as they were, so the promise waits for the next frame that is drawn.
            return;
        }
        drawnX_ = p.x;
        drawnY_ = p.y;
        drawnAt_ = now;
    }
    ++framesDrawn_;
    if (key_ == kKeyF && isKeyDown(kKeyShift)) {
        g_showRaceFps = !g_showRaceFps;
        if (g_showRaceFps) playSoundAtVolume(7, false, 100);
    }
    pointerX_ = static_cast<std::int32_t>(mouseX_);
    pointerY_ = static_cast<std::int32_t>(mouseY_);
    const bool covered = nextFrameCovered_;
    // The promise holds for one drawn frame; a page that keeps covering the window has to renew
    // it.
    nextFrameCovered_ = false;
    if (canvas_) {
        // The scaled canvas is the GUI's own target, begun outside the render-target record.
        if (scaledCanvas_ && !scaledOpen_) {
            scaledCanvas_->graphic()->beginRenderToTarget(false);
            // The target stays open after update returns so that more can be drawn on it; the flag
            // prevents a second begin before endScaledTarget.
            scaledOpen_ = true;
        }
        if (!covered) canvas_->blit(0, 0);
    }
    backdropDrawn_ = canvas_ && !covered;
    backWidgetPass();
    // List boxes take input before the strip, table and front passes, which learn through the
    // result that the pointer is used, yet they are drawn near the end so that an open list lies
    // over those widgets.
    const bool listBoxUsed = listBoxInputPass();
    stripPass(listBoxUsed);
    tablePass(listBoxUsed);
    g_stableYardPicture.draw();
    frontWidgetPass(listBoxUsed);
    peripheryPass();
    fieldPass();
    listBoxDrawPass();
    messagePass();
    helpPagePass();
}

// drawBackdrop calls this, so the click that opened a screen does not act on the widgets of the
// new one.
void GuiManager::clearHover() {
    hoveredButton_ = -1;
    leftClick_ = 0;
    if (cursor_) cursor_->clearLeftHeld();
}

// Unlike clearHover, this leaves the frame's click and the hovered button in place and spends only
// the held press.
void GuiManager::spendPress() {
    if (cursor_) cursor_->clearLeftHeld();
}

bool GuiManager::leftPressDown() const {
    if (!cursor_) return isLeftButtonDown();
    // A press and its release may both fall between two polls (a quick click): the press the
    // last poll saw counts for that frame as the button held.
    return (isLeftButtonDown() && !cursor_->pressSpent()) || cursor_->pressPolled();
}

bool leftPressDown() { return g_gui != nullptr && g_gui->leftPressDown(); }

// Sleeps for the rest of the 16 ms counted from the end of the previous wait: a last end at 1000
// and a start at 1010 sleep 6 ms, a start at 1020 not at all.
void GuiManager::waitFrame() {
    const std::uint32_t start = KMiscTools::getMilliseconds();
    // The wait sleeps once, for what is left of the frame: a spinning wait kept a whole core busy
    // on every idle page, and a clock held still by a test never reaches the frame's end.
    if (const std::uint32_t since = start - lastFrameEnd_; since < static_cast<std::uint32_t>(kFrameWaitMilliseconds))
        std::this_thread::sleep_for(std::chrono::milliseconds(kFrameWaitMilliseconds - since));
    lastFrameEnd_ = KMiscTools::getMilliseconds();
    lastWaitMs_ = static_cast<double>(lastFrameEnd_ - start);
    // Closes a target that the screen's drawing left open, such as the canvas after drawBackdrop,
    // before the next frame blits from it.
    g_renderTarget.endIfActive();
}

void GuiManager::errorBox(const char* text) {
    MessageBoxA(nullptr, text, "Error", MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
}

// More than a lookup: a backdrop with a day phase updates dayPhase_, one with phase 0 keeps the
// earlier value. backdropFor has the same effect.
Backdrop GuiManager::backdropAt(std::int32_t screen, std::int32_t hour) {
    const RegisteredScreen* entry = findScreen(screen);
    const Backdrop backdrop = entry != nullptr ? entry->backdrop(hour) : screenbackdrop::paper(hour);
    if (backdrop.dayPhase != 0) dayPhase_ = backdrop.dayPhase;
    return backdrop;
}

// Hover, click and cover promise are reset even without a canvas. The canvas is left open as the
// target, so setup code can draw more onto the backdrop.
void GuiManager::drawBackdrop(const char* name) {
    clearHover();
    nextFrameCovered_ = false;
    if (!canvas_) return;
    bool titled = false;
    if (name == nullptr) {
        // Noon is used when no game is running and there is no play clock to ask.
        int hour = 12;
        if (GameFacade::gameRunning()) GameFacade::getPlayClock(&hour, nullptr, nullptr);
        const Backdrop backdrop = backdropAt(g_screenId, hour);
        name = backdrop.picture;
        titled = backdrop.titlePicture;
    }
    // From the picture cache: every setup pass draws a backdrop, most often the same one.
    Sprite* picture = pictures_.find(name);
    beginOffscreen();
    if (picture && picture->width() > 0 && picture->height() > 0) {
        picture->restoreLoadState(255);
        // Game pixels per picture pixel: a 1024 wide picture on a 1280 wide game gives 1.25.
        backdropScaleX_ = static_cast<float>(g_gameWidth) / static_cast<float>(picture->width());
        backdropScaleY_ = static_cast<float>(g_gameHeight) / static_cast<float>(picture->height());
        picture->stretchTo(0, 0, g_gameWidth, g_gameHeight);
    } else {
        // A backdrop that is not there leaves a plain ground rather than the last screen's picture.
        fillRect(0, 0, static_cast<float>(g_gameWidth), static_cast<float>(g_gameHeight), 0xFF0E2A1E);
    }
    // tutorial_ is null until the pop-ups are loaded. Region 2 and screen 14 read db/2/tut/14.txt,
    // and the step starts over with each backdrop.
    if (tutorial_) {
        char page[64];
        std::snprintf(page, sizeof page, "db/%i/tut/%i.txt", g_generalSettings.getInt(GeneralSettings::kHomeRegion),
                      g_screenId);
        tutorial_->loadPage(KMiscTools::makeFilePath(page));
        tutorialStep_ = 999;
    }
    if (titled) drawTitleImage();
}

void GuiManager::drawTitleImage() {
    if (!canvas_) return;
    Sprite* title = pictures_.find(kTitlePicture);
    if (!title) return;
    title->restoreLoadState(255);
    beginOffscreen();
    // Shrinks the title to at most 80% of the game width and does not enlarge it. On 1024 x 768 a
    // 1000 pixel title gets zoom 0.8192, so it is 819 wide at x = 102, y = 64.
    const float zoom = std::min(1.0f, static_cast<float>(g_gameWidth) * 0.8f / static_cast<float>(title->width()));
    const auto w = static_cast<std::int32_t>(static_cast<float>(title->width()) * zoom);
    const auto h = static_cast<std::int32_t>(static_cast<float>(title->height()) * zoom);
    const std::int32_t x = (g_gameWidth - w) / 2, y = g_gameHeight / 12;
    title->stretchTo(x, y, x + w, y + h);
}

void GuiManager::drawCursorAndTooltip() {
    // The tip is drawn first so that the pointer stays on top of it.
    drawTipPopup();
    if (cursor_) cursor_->draw(false);
}

void GuiManager::drawCursorScaled() {
    if (cursor_) cursor_->drawScaled(windowScaleX_, windowScaleY_, false);
}

void GuiManager::beginOffscreen() {
    if (!canvas_) return;
    // Beginning again is skipped when the canvas is already the target, so drawTitleImage can
    // follow drawBackdrop within one opened target.
    if (g_renderTarget.state() == 1 && g_renderTarget.current() == canvas_->graphic()) return;
    g_renderTarget.begin(canvas_->graphic(), false);
}

void GuiManager::beginRenderTarget(KGraphic* picture) { g_renderTarget.begin(picture, false); }

// May be called when nothing is open, as recreateCanvas does; the flag makes a second call do
// nothing.
void GuiManager::endScaledTarget() {
    if (scaledCanvas_ && scaledOpen_) scaledCanvas_->graphic()->endRenderToTarget(false);
    scaledOpen_ = false;
}

// Call it after endScaledTarget, since the canvas is the source here and cannot still be the
// target.
void GuiManager::presentScaled() {
    if (!scaledCanvas_) return;
    scaledCanvas_->blitStretched(0, 0, static_cast<float>(g_windowWidth), static_cast<float>(g_windowHeight));
}

void GuiManager::recreateCanvas() {
    // Both targets are closed before the sprites behind them are destroyed. Afterwards the canvas
    // holds no backdrop and the tables are gone, so the screen on show has to be set up again.
    g_renderTarget.endIfActive();
    endScaledTarget();
    // A new display mode may come with a new device: the cached textures go with the canvases,
    // and the tables that borrow the icons go first.
    pictures_.clear();
    g_stableYardPicture.forget();
    deleteTables();
    tableIcons_.clear();
    canvas_.reset();
    scaledCanvas_.reset();
    canvas_ = std::make_unique<Sprite>();
    // On failure canvas_ stays null and the game runs on without backdrops.
    if (!canvas_->makeRenderTarget(g_gameWidth, g_gameHeight, true, false)) canvas_.reset();
    if (g_gameWidth != g_windowWidth || g_gameHeight != g_windowHeight) {
        scaledCanvas_ = std::make_unique<Sprite>();
        // The scaled canvas has the game's size, not the window's; stretching is left to
        // presentScaled.
        if (!scaledCanvas_->makeRenderTarget(g_gameWidth, g_gameHeight, true, false)) scaledCanvas_.reset();
    }
}

// Replaces the whole set, so GuiFont references and FontSet pointers taken earlier dangle. The new
// set has nothing selected, and current() then falls back to entry 1.
void GuiManager::reloadFonts() {
    fonts_ = std::make_unique<FontSet>();
    fonts_->addGuiTable();
    loadPopups();
}

void GuiManager::setFont(std::int32_t number) {
    if (fonts_) fonts_->select(number);
}

std::int32_t GuiManager::drawText(const char* text, float x, float y) {
    if (!fonts_) return 0;
    GuiFont& font = fonts_->current();
    font.drawText(text, x, y);
    return font.measure(text, nullptr, nullptr);
}

void GuiManager::drawTextCentred(const char* text, float x1, float x2, float y) {
    if (!fonts_) return;
    GuiFont& font = fonts_->current();
    const std::int32_t w = font.measure(text, nullptr, nullptr);
    // Between 100 and 300 an 80 pixel text starts at 160; one of 240 starts at 80 and sticks out
    // 20 on each side.
    font.drawText(text, x1 + (x2 - x1 - static_cast<float>(w)) / 2, y);
}

std::int32_t GuiManager::textWidth(const char* text) {
    return fonts_ ? fonts_->current().measure(text, nullptr, nullptr) : 0;
}

void GuiManager::fillRect(float x1, float y1, float x2, float y2, std::uint32_t argb) {
    if (primitives_)
        primitives_->drawRect(x1, y1, x2, y2, channel(argb, 16), channel(argb, 8), channel(argb, 0), channel(argb, 24));
}

bool GuiManager::playSound(int effect, bool loop) {
    // Effects 1 to 8 play at volume 20 and the others at 100; playSoundAtVolume bypasses this, as
    // update does for effect 7.
    return soundBank_ && soundBank_->playEffect(effect, loop, effect >= 1 && effect <= 8 ? 20 : 100);
}

bool GuiManager::playSoundAtVolume(int effect, bool loop, int volume) {
    return soundBank_ && soundBank_->playEffect(effect, loop, volume);
}

bool GuiManager::playSoundFile(const char* file, bool loop, int channel, int volume) {
    // The bank takes channel and volume before loop, unlike this method; the two int arguments
    // would swap without a compile error.
    return soundBank_ && soundBank_->playFileOnChannel(file, channel, volume, loop);
}

void GuiManager::stopSound(int effect) {
    if (soundBank_) soundBank_->stopEffect(effect);
}

void GuiManager::stopChannel(int channel) {
    if (soundBank_) soundBank_->stopChannel(channel);
}

// The mode list is filled by init in chooseDisplay, so these three answers rest on the constructor
// having run.
std::int32_t GuiManager::displayModeCount() const { return g_displayModes.count(); }
std::int32_t GuiManager::desktopWidth() const { return g_displayModes.desktopWidth(); }
std::int32_t GuiManager::desktopHeight() const { return g_displayModes.desktopHeight(); }
