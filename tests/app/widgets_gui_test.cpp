// The GUI's buttons, bullets, hover texts, panels with tabs, sliders and the message box in a real
// window: mouse events go through the window's event queue, the GUI's frame pass reads them.
// Pictures of a panel with tabs and of the buttons are left in the build folder to look at.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <filesystem>
#include <string>
#include <vector>

#include "app/app_settings.h"
#include "app/game_flow.h"
#include "app/general_settings.h"
#include "app/gui/buttons.h"
#include "app/gui/gui_manager.h"
#include "app/gui/render_target_state.h"
#include "app/gui/screen_metrics.h"
#include "app/gui/slideshow.h"
#include "app/gui/stable_yard_picture.h"
#include "app/screen_flow.h"
#include "facade/views/people_views.h"
#include "facade/views/stable_view.h"
#include "framework/core/KMiscTools.h"
#include "framework/image/KImage.h"
#include "framework/window/KWindow.h"
#include "tests/app/stand_in_screens.h"
#include "tests/support/gui_window.h"
#include "tests/support/held_clock.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class Widgets : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::openGuiWindow({"gfx/buttons/f_0.png"}); }
    static void TearDownTestSuite() { testsupport::closeGuiWindow(); }
    void SetUp() override {
        if (!g_gui) GTEST_SKIP() << "needs a display (xvfb-run) and the built data folder";
        g_appSettings.spokenMessages = 0;
        g_gui->clearWidgets();
        g_gui->drawBackdrop(nullptr);
    }
    // Ends the setup pass: what was drawn into the canvas stays there.
    static void endSetup() { g_renderTarget.endIfActive(); }

    static void pushMouse(std::int32_t gameX, std::int32_t gameY, int buttonEvent) {
        testsupport::pushMouse(gameX, gameY, buttonEvent);
    }
    // One whole frame as the main loop runs it: events, the GUI's pass, the frame shown.
    static void frame(const std::string& screenshot = {}) {
        g_gui->window()->processEvents();
        g_gui->update(false);
        clicked = g_gui->clickedButton();
        clickedPanel = g_gui->panelTabClick(panelValue);
        hoverClicked = g_gui->clickedHoverText(hoverValue);
        bulletClicked = g_gui->clickedBullet(bulletFlag);
        tip = g_gui->tipNumber();
        g_gui->drawCursorAndTooltip();
        g_gui->endScaledTarget();
        g_gui->presentScaled();
        g_renderTarget.endIfActive();
        if (!screenshot.empty()) {
            const fs::path file = fs::path(KMiscTools::getExecutableFolder()) / screenshot;
            g_gui->window()->saveBackBuffer(file.string().c_str(), kImageFormatPng, 0, 0);
        }
        g_gui->window()->flipBackBuffer(false);
    }
    // Moves there, presses and releases over two frames; the results are those of the release.
    static void clickAt(std::int32_t x, std::int32_t y) {
        testsupport::clickOver(x, y, [] { frame(); });
    }

    static inline std::int32_t clicked = 0, clickedPanel = 0, panelValue = 0, hoverClicked = 0, hoverValue = 0;
    static inline std::int32_t bulletClicked = 0, bulletFlag = 0, tip = 0;
};

TEST(ButtonPictures, TextButtonStyleByLabelWidth) {
    struct Case {
        std::int32_t width, kind, style;
    } cases[] = {{0, 8, 0}, {65, 8, 0}, {66, 8, 1}, {80, 8, 1}, {81, 8, 2}, {130, 8, 2}, {131, 8, 3}, {65, 9, 4}, {200, 9, 7}};
    for (const Case& c : cases) EXPECT_EQ(textButtonStyle(c.width, c.kind), c.style) << c.width << " kind " << c.kind;
    EXPECT_EQ(buttonPictureFile(8, 5, 66, false), "gfx//buttons//f_1.png");
    EXPECT_EQ(buttonPictureFile(3, 5, 0, false), "gfx//buttons//v_3.png");
    EXPECT_EQ(buttonPictureFile(10, 70, 0, false), "gfx//buttons//70.png");
    EXPECT_EQ(buttonPictureFile(10, 70, 0, true), "gfx//jockey//buttons//70.png");
}

TEST(SlideshowNames, FrameDigitReplacesTheFifthCharacterFromTheEnd) {
    EXPECT_EQ(slideFrameName("gfx//horse//pic0.jpg", 3), "gfx//horse//pic3.jpg");
    EXPECT_EQ(slideFrameName("gfx//horse//pic0.png", 10), "gfx//horse//pica.png");
    EXPECT_EQ(slideFrameName("a.png", 1), "1.png");
    EXPECT_EQ(slideFrameName("png", 1), "png");   // too short to carry a frame digit
}

TEST_F(Widgets, ButtonClickIsReportedByIdOnReleaseOnly) {
    ASSERT_TRUE(g_gui->addButton(5, 8, 100, 600, "Start", 12, 4, false, 0, 255, 0, 0, 0, 0, false));
    ASSERT_TRUE(g_gui->addButton(6, 9, 300, 600, "A longer label here", 0, 2, false, 0, 255, 0, 0, 0, 0, false));
    g_gui->addButton(5, 8, 100, 600, "Start", 12, 5, false, 0, 255, 0, 0, 0, 0, false);   // same place: only the state
    GuiButton* start = g_gui->findButton(5);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->state, 5);
    g_gui->setButtonState(5, 4);
    ASSERT_GT(start->picture.width(), 0);
    endSetup();
    const std::int32_t cx = 100 + start->picture.width() / 2, cy = 600 + start->height / 2;
    pushMouse(cx, cy, 0);
    frame();
    EXPECT_TRUE(g_gui->isButtonHovered(5));
    EXPECT_EQ(tip, 12);
    EXPECT_EQ(g_hoveredButtonId, 5);
    EXPECT_EQ(clicked, 0);
    pushMouse(cx, cy, SDL_MOUSEBUTTONDOWN);
    frame();
    EXPECT_EQ(clicked, 0);   // pressed, not yet released
    pushMouse(cx, cy, SDL_MOUSEBUTTONUP);
    frame("widgets_buttons.png");
    EXPECT_EQ(clicked, 5);
    frame();
    EXPECT_EQ(clicked, 0);   // one frame only
    // The disabled button is drawn but never hovered or clicked.
    GuiButton* disabled = g_gui->findButton(6);
    ASSERT_NE(disabled, nullptr);
    clickAt(300 + disabled->picture.width() / 2, 600 + disabled->height / 2);
    EXPECT_EQ(clicked, 0);
    EXPECT_FALSE(g_gui->isButtonHovered(6));
}

TEST_F(Widgets, AButtonAtAnotherPlaceWithTheSameIdIsASecondOne) {
    g_gui->addButton(7, 8, 100, 100, "One", 0, 4, false, 0, 255, 11, 0, 0, 0, false);
    g_gui->addButton(7, 8, 100, 200, "Two", 0, 4, false, 0, 255, 22, 0, 0, 0, false);
    std::int32_t x = 0, y = 0, v1 = 0;
    float v2 = 0;
    ASSERT_TRUE(g_gui->buttonInfo(7, x, y, v1, v2));
    EXPECT_EQ(y, 100);
    EXPECT_EQ(v1, 11);
    EXPECT_FALSE(g_gui->buttonInfo(8, x, y, v1, v2));
    endSetup();
    clickAt(120, 210);   // the second button still reports the shared id
    EXPECT_EQ(clicked, 7);
}

TEST_F(Widgets, HoverTextsAndBullets) {
    const std::int32_t width = g_gui->addHoverText(300, 600, 400, "Hover me", 42, 77, 0, 0);
    EXPECT_GT(width, 0);
    g_gui->addBullet(58, 400, 0, 255, 600, 500, 4, false, "Tick", 1, 0, 0, 0, 0, 2, 0, 0);
    endSetup();
    pushMouse(603, 405, 0);
    frame();
    EXPECT_EQ(tip, 77);
    clickAt(603, 405);
    EXPECT_EQ(hoverClicked, 300);
    EXPECT_EQ(hoverValue, 42);
    pushMouse(10, 10, 0);
    frame();
    EXPECT_EQ(tip, 0);
    // A check-style bullet: the first click selects (flag 1), the second deselects (flag 0).
    clickAt(608, 508);
    EXPECT_EQ(bulletClicked, 400);
    EXPECT_EQ(bulletFlag, 1);
    EXPECT_TRUE(g_gui->isBulletSelected(400));
    clickAt(608, 508);
    EXPECT_EQ(bulletClicked, 400);
    EXPECT_EQ(bulletFlag, 0);
    EXPECT_FALSE(g_gui->isBulletSelected(400));
}

TEST_F(Widgets, PanelTabsSitEdgeToEdgeAndReportTheClickedValueForOneFrame) {
    ASSERT_TRUE(g_gui->addFramedPanel(11, 2, 100, 160, 700, 360, "Stable", 255, false));
    const std::int32_t w1 = g_gui->addPanelTab(1, "Horses", 160, true);
    const std::int32_t w2 = g_gui->addPanelTab(2, "Staff", 0, true);
    g_gui->addPanelTab(3, "Closed", 0, false);
    FramedPanel* panel = g_gui->findPanel(11);
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(w1, 0);
    EXPECT_EQ(panel->tabX[0], 100);
    EXPECT_GT(panel->tabWidths[0], 0);   // the title is drawn as a tab, the panel's own tabs follow it
    EXPECT_EQ(panel->tabX[1], panel->tabX[0] + panel->tabWidths[0]);
    EXPECT_EQ(panel->tabX[2], panel->tabX[1] + w1);
    EXPECT_EQ(panel->tabX[3], panel->tabX[2] + w2);
    EXPECT_LT(panel->stripBottom, 160);
    g_gui->drawFramedPanel(3, 840, 160, 160, 200, "At once", 255, true);
    endSetup();
    const std::int32_t tabY = (panel->tabTop + panel->stripBottom) / 2;
    pushMouse(panel->tabX[2] + w2 / 2, tabY, 0);
    frame("widgets_panel_tabs.png");
    clickAt(panel->tabX[2] + w2 / 2, tabY);
    EXPECT_EQ(clickedPanel, 11);
    EXPECT_EQ(panelValue, 2);
    EXPECT_EQ(panel->selectedTab, 2);
    frame();
    EXPECT_EQ(clickedPanel, 0);
    // The disabled tab never selects.
    clickAt(panel->tabX[3] + 5, tabY);
    EXPECT_EQ(clickedPanel, 0);
    EXPECT_EQ(panel->selectedTab, 2);
    pushMouse(10, 700, 0);
    frame("widgets_panel_selected.png");
    std::int32_t value = 3;
    EXPECT_EQ(g_gui->selectPanelTab(value, 11), 11);
    EXPECT_EQ(panel->selectedTab, 3);
    value = 99;
    g_gui->selectPanelTab(value, 11);   // no tab has it: unchanged
    EXPECT_EQ(panel->selectedTab, 3);
    EXPECT_EQ(g_gui->selectPanelTab(value, 12), 0);
}

TEST_F(Widgets, PanelWithoutPicturesStandsTwentyPixelsAboveItsTop) {
    g_gui->addFramedPanel(4, 0, 100, 300, 400, 200, nullptr, 255, false);
    g_gui->addPanelTab(1, "One", 0, true);
    const FramedPanel* panel = g_gui->findPanel(4);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->stripBottom, 280);
    EXPECT_EQ(panel->tabTop, 282);   // no header picture: 0 pixels high
    for (int i = 0; i < 30; ++i) g_gui->addPanelTab(i + 2, "x", 0, true);
    EXPECT_EQ(panel->tabCount, 30);
    EXPECT_EQ(g_gui->addPanelTab(99, "refused", 0, true), 0);
}

TEST_F(Widgets, SliderDragSetsItsValue) {
    g_gui->addSlider(1, 100, 200, 300, 0, false, 55, 0, 10, 7, 0, 255, 2);
    g_gui->addSlider(1, 101, 200, 360, 0, false, 0, 0, 10, 3, 0, 255, 1);   // count 1: inactive
    const GuiSlider* slider = g_gui->findSlider(100);
    ASSERT_NE(slider, nullptr);
    ASSERT_GT(slider->pictureWidth, 0);
    EXPECT_EQ(g_gui->sliderValue(100), 7);   // until dragged
    EXPECT_EQ(g_gui->sliderValue(999), 0);
    endSetup();
    const std::int32_t y = 300 + slider->length / 2, span = slider->pictureWidth - slider->knobSize - 5;
    pushMouse(200 + span / 2, y, 0);
    frame();
    EXPECT_EQ(tip, 55);
    pushMouse(200 + span / 2, y, SDL_MOUSEBUTTONDOWN);
    frame();
    EXPECT_EQ(g_gui->draggedSlider(), 100);
    EXPECT_TRUE(g_sliderActive);
    EXPECT_EQ(g_gui->sliderValue(100), 4);   // half way: trunc(50% of 9)
    pushMouse(200 + slider->pictureWidth, y, 0);   // past the track span, still over the picture
    frame();
    EXPECT_FLOAT_EQ(slider->position, 100);
    EXPECT_EQ(g_gui->sliderValue(100), 9);
    pushMouse(200, y, 0);
    frame();
    EXPECT_FLOAT_EQ(slider->position, 0);
    EXPECT_EQ(g_gui->sliderValue(100), 0);
    pushMouse(200, y, SDL_MOUSEBUTTONUP);
    frame();
    EXPECT_EQ(g_gui->draggedSlider(), 0);
    EXPECT_EQ(g_gui->sliderValue(100), 0);
    // The inactive slider takes no drag.
    clickAt(200 + span / 2, 360 + 5);
    EXPECT_EQ(g_gui->sliderValue(101), 3);
    EXPECT_EQ(g_gui->draggedSlider(), 0);
}

TEST_F(Widgets, MessageBoxTimesOutAndFades) {
    // The clock is held and stepped a frame of 20 ms at a time: the box's hold and fade are read
    // against the clock it was made at, however long the machine takes over a frame.
    const testsupport::HeldClock clock;
    const std::uint32_t start = clock.now();
    g_gui->showMessage("First message", 1, 0, 0);
    g_gui->showMessage("Saved.", 1, 0, 0);   // replaces the first
    ASSERT_FALSE(g_gui->noMessageOpen());
    EXPECT_EQ(g_gui->messageBox()->text, "Saved.");
    endSetup();
    frame();
    EXPECT_EQ(g_gui->messageBox()->y, g_gameHeight / 2);
    EXPECT_GT(g_gui->messageBox()->x, 0);   // centred
    EXPECT_FALSE(g_gui->messageBox()->usedWideFont);
    int framesAfterTime = 0;
    while (!g_gui->noMessageOpen() && clock.now() - start < 8000) {
        const std::uint32_t elapsed = clock.now() - start;
        const bool past = elapsed > 1050;
        if (elapsed < 900) {
            EXPECT_EQ(g_gui->messageBox()->alpha, 255);
        }
        clock.step(20);
        frame();
        if (past) ++framesAfterTime;
    }
    EXPECT_TRUE(g_gui->noMessageOpen());
    EXPECT_GE(clock.now() - start, 1000u);
    EXPECT_LE(framesAfterTime, 66);   // 255 falling by 4 a frame
    // A text as wide as the screen switches to the wide font, 2 pixels lower.
    g_gui->showMessage(std::string(300, 'W').c_str(), 5, 0, 0);
    frame();
    ASSERT_FALSE(g_gui->noMessageOpen());
    EXPECT_TRUE(g_gui->messageBox()->usedWideFont);
    EXPECT_EQ(g_gui->messageBox()->textY, g_gui->messageBox()->y + 4);
    // Spoken messages are shown in writing as well: the player may have the sound off.
    struct Voice : testsupport::StandInScreens {
        void speakMessage(const char* text) override { said = text; }
        std::string said;
    } voice;
    const testsupport::ScopedScreens speaking(voice);
    g_appSettings.spokenMessages = 1;
    g_gui->showMessage("Spoken", 2, 0, 0);
    frame();
    ASSERT_FALSE(g_gui->noMessageOpen());
    EXPECT_EQ(g_gui->messageBox()->text, "Spoken");
    EXPECT_EQ(voice.said, "Spoken");
    g_appSettings.spokenMessages = 0;
    voice.said.clear();
    g_gui->showMessage("Written only", 2, 0, 0);
    EXPECT_EQ(g_gui->messageBox()->text, "Written only");
    EXPECT_TRUE(voice.said.empty());
    g_gui->resetState();   // an open box would draw over the next test's pictures
}

TEST_F(Widgets, StableYardPictureIsComposedDrawnAndReleasedWithTheWidgets) {
    StableView stable;
    TrainerView trainer;
    std::memset(&stable, 0, sizeof stable);
    std::memset(&trainer, 0, sizeof trainer);
    for (int f = 0; f <= static_cast<int>(YardFacility::staff2); ++f) stable.facilityBytes[f] = 1;
    stable.vehicleCounts[0] = 1;
    stable.vehicleCounts[1] = 1;
    stable.vehicleCounts[2] = 1;
    trainer.capacity = 340;
    trainer.inTrainingCount = 40;
    trainer.outToGrassCount = 6;
    ASSERT_TRUE(g_gui->drawStableYard(stable, trainer, 40, 60, 0, 0, 0));
    endSetup();
    ASSERT_TRUE(g_stableYardPicture.isLoaded());
    EXPECT_EQ(g_stableYardPicture.x2() - g_stableYardPicture.x1(), 512);   // the background's own size
    EXPECT_EQ(g_stableYardPicture.y2() - g_stableYardPicture.y1(), 384);
    frame("stable_yard.png");
    // The half-size picture with the crop the stable menu asks for.
    ASSERT_TRUE(g_gui->drawStableYard(stable, trainer, 600, 60, 0.5f, 0, 20));
    endSetup();
    EXPECT_EQ(g_stableYardPicture.y2() - g_stableYardPicture.y1(), 364);
    frame();
    g_gui->clearWidgets();
    EXPECT_FALSE(g_stableYardPicture.isLoaded());
}

// Panels, their tabs and the menu bar's strip borrow their pictures from the GUI's picture cache:
// a second setup pass loads none of them and draws the same.
TEST_F(Widgets, PanelAndTabStripPicturesAreLoadedOncePerFile) {
    auto build = [] {
        g_gui->clearWidgets();
        g_gui->drawBackdrop(nullptr);
        ASSERT_TRUE(g_gui->addFramedPanel(11, 2, 100, 160, 700, 360, "Stable", 255, false));
        g_gui->addPanelTab(1, "Horses", 160, true);
        g_gui->addPanelTab(2, "Closed", 161, false);
        g_gui->setupTabStrip(1, 20, 20, 0);
        g_gui->addStripTab("Stable", 160, 0, true, 0);
        g_gui->addStripTab("None", 9999, 0, false, 4);   // no icon file: remembered as missing
        endSetup();
    };
    g_gui->pictures().clear();
    const std::size_t before = g_gui->pictures().loads();
    build();
    const std::size_t loads = g_gui->pictures().loads(), probes = g_gui->pictures().probes();
    // The backdrop, the panel's five frame pictures, tab icons 160 (the panel's and the strip's)
    // and 161, and the missing strip icon.
    EXPECT_EQ(loads - before, 9u);
    const std::int32_t stripTabs = g_gui->tabStrip().count();
    frame("widgets_panel_pictures.png");
    const std::string first = testsupport::readFile(fs::path(KMiscTools::getExecutableFolder()) / "widgets_panel_pictures.png");
    build();
    EXPECT_EQ(g_gui->pictures().loads(), loads);
    EXPECT_LE(g_gui->pictures().probes(), probes + g_gui->pictures().count());   // at most a recheck each
    EXPECT_EQ(g_gui->tabStrip().count(), stripTabs);
    frame("widgets_panel_pictures_again.png");
    EXPECT_EQ(testsupport::readFile(fs::path(KMiscTools::getExecutableFolder()) / "widgets_panel_pictures_again.png"), first);
    // Cleared, every file is loaded again, the missing one included.
    g_gui->pictures().clear();
    build();
    EXPECT_EQ(g_gui->pictures().loads(), loads + (loads - before));
}

// Each setup pass builds the yard anew: the same layers take the released composition back,
// other layers or lost textures compose it again.
TEST_F(Widgets, TheSameYardIsComposedOnceUntilItsLayersChangeOrItIsForgotten) {
    StableView stable;
    TrainerView trainer;
    std::memset(&stable, 0, sizeof stable);
    std::memset(&trainer, 0, sizeof trainer);
    stable.facilityBytes[static_cast<int>(YardFacility::corral)] = 1;
    trainer.capacity = 40;
    trainer.inTrainingCount = 12;
    trainer.outToGrassCount = 2;
    g_stableYardPicture.forget();
    const std::size_t before = g_stableYardPicture.compositions();
    // The frame's pixels, through the screenshot it saves.
    auto shown = [](const std::string& screenshot) {
        frame(screenshot);
        const std::string bytes = testsupport::readFile(fs::path(KMiscTools::getExecutableFolder()) / screenshot);
        KImage image;
        EXPECT_TRUE(image.decodeImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), kImageFormatPng));
        if (!image.getPixels()) return std::vector<std::uint32_t>{};
        return std::vector<std::uint32_t>(image.getPixels(),
                                          image.getPixels() + static_cast<std::size_t>(image.getWidth()) * image.getHeight());
    };
    auto build = [&](std::int32_t x, std::int32_t cropY) {
        g_gui->clearWidgets();
        EXPECT_FALSE(g_stableYardPicture.isLoaded());
        ASSERT_TRUE(g_gui->drawStableYard(stable, trainer, x, 60, 0, 0, cropY));
        endSetup();
        ASSERT_TRUE(g_stableYardPicture.isLoaded());
    };
    build(40, 0);
    EXPECT_EQ(g_stableYardPicture.compositions(), before + 1);
    const std::vector<std::uint32_t> composed = shown("stable_yard_composed.png");
    ASSERT_FALSE(composed.empty());
    // Taken back: the same pixels, and a new place and crop still apply.
    build(40, 0);
    EXPECT_EQ(g_stableYardPicture.compositions(), before + 1);
    EXPECT_EQ(shown("stable_yard_again.png"), composed);
    build(100, 20);
    EXPECT_EQ(g_stableYardPicture.compositions(), before + 1);
    EXPECT_EQ(g_stableYardPicture.x1(), 100);
    EXPECT_EQ(g_stableYardPicture.y2() - g_stableYardPicture.y1(), 364);
    // One more horse out to grass is one more layer.
    trainer.outToGrassCount = 3;
    build(40, 0);
    EXPECT_EQ(g_stableYardPicture.compositions(), before + 2);
    EXPECT_NE(shown("stable_yard_again.png"), composed);
    trainer.outToGrassCount = 2;
    build(40, 0);
    EXPECT_EQ(g_stableYardPicture.compositions(), before + 3);
    EXPECT_EQ(shown("stable_yard_again.png"), composed);
    g_gui->clearWidgets();
    g_stableYardPicture.forget();
    build(40, 0);
    EXPECT_EQ(g_stableYardPicture.compositions(), before + 4);
    g_gui->clearWidgets();
}

TEST_F(Widgets, TheHelpPageIsBuiltWhileHelpIsRequestedAndFreedAfter) {
    // A help text for a screen no other test uses, in the data folder the program reads.
    const ScreenId screen = 777;
    const int region = g_generalSettings.getInt(GeneralSettings::kHomeRegion);
    const fs::path folder = fs::path(CORVANEL_BIN_DIR) / "db" / std::to_string(region) / "h";
    fs::create_directories(folder);
    const fs::path text = folder / "777.txt";
    testsupport::writeFile(text.string(), "Stables\r\nYour yard: buy boxes, hire staff and look after the horses.");
    const ScreenId before = g_screenId;
    g_screenId = screen;
    g_helpRequested = 1;
    frame();
    ASSERT_TRUE(g_gui->helpPage().isLoaded());
    EXPECT_GT(g_gui->helpPage().width(), 0);
    frame("help_page.png");
    g_helpRequested = 0;
    frame();
    EXPECT_FALSE(g_gui->helpPage().isLoaded());
    // Without a help text nothing is built.
    fs::remove(text);
    g_helpRequested = 1;
    frame();
    EXPECT_FALSE(g_gui->helpPage().isLoaded());
    g_helpRequested = 0;
    g_screenId = before;
}

}  // namespace
