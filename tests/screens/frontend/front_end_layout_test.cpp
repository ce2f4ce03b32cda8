// The first screens and the main menu's text pages in the GUI layouts 1 and 2: each layout runs in
// a child process of this program under an X server of the size that makes the game choose it.
// The title's backdrop, the disclaimer, the splash, the promo and the information and high-score
// pages keep their panels and texts on the screen, and each leaves a screenshot to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/gui/mouse_cursor.h"
#include "app/steam/steam_record.h"
#include "framework/core/KMiscTools.h"
#include "framework/image/KImage.h"
#include "framework/text/KTrueText.h"
#include "screens/frontend/frontend_state.h"
#include "screens/frontend/info_pages.h"
#include "screens/frontend/promo_screen.h"
#include "screens/frontend/title_screens.h"
#include "tests/screens/layout_child.h"
#include "tests/screens/menu_page_window.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kScreens[] = {"title",         "disclaimer",    "splash",       "promo",
                                    "information_1", "information_3", "high_scores"};
constexpr std::int32_t kKeySpace = 4;
// The disclaimer's panel: 590 wide, centred, its top 100 above the middle; at most eight lines of
// text with PRESS SPACE below them.
constexpr std::int32_t kDisclaimerWidth = 590, kDisclaimerMaxLines = 8, kDisclaimerFont = 1;
// The text pages' bottom row (BACK, PREV, NEXT) takes the set's last 28 pixels.
constexpr std::int32_t kBottomRow = 28;
constexpr std::int32_t kFirstScoreRowY = 96, kScoreRowStep = 24;

fs::path shotOf(const char* screen, int layout) {
    return fs::path(KMiscTools::getExecutableFolder()) / (std::string("front_end_") + screen + "_layout_" +
                                                         std::to_string(layout) + ".png");
}

bool readPng(const fs::path& path, KImage& image) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> data{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return !data.empty() && image.decodeImage(data.data(), data.size(), kImageFormatPng);
}

std::uint32_t pixelAt(const KImage& image, std::int32_t x, std::int32_t y) {
    return image.getPixels()[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.getWidth()) +
                             static_cast<std::size_t>(x)];
}

// Every channel within the tolerance (scaling blurs a pixel with its neighbours).
bool nearColour(std::uint32_t a, std::uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        if (d > 40 || d < -40) return false;
    }
    return true;
}

TEST(FrontEndLayouts, FirstScreensAndTextPagesInLayoutsOneAndTwo) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    if (std::getenv(screentest::kLayoutVariable) != nullptr) GTEST_SKIP() << "a layout child runs only its own test";
    for (const screentest::LayoutDisplay& c : {screentest::kLayoutDisplays[1], screentest::kLayoutDisplays[2]}) {
        for (const char* s : kScreens) fs::remove(shotOf(s, c.layout));
        EXPECT_EQ(screentest::runLayoutChild(c.display, c.layout, "FrontEndLayoutChild.DISABLED_ScreensInThisLayout"), 0)
            << "layout " << c.layout;
        for (const char* s : kScreens) EXPECT_TRUE(fs::exists(shotOf(s, c.layout))) << shotOf(s, c.layout);
    }
}

class FrontEndLayoutChild : public screentest::MenuPageWindow {
protected:
    void TearDown() override {
        if (g_gui) g_gui->shutDownSteam();
        g_steamRecord.shutDown();
        MenuPageWindow::TearDown();
    }
    // The set lies wholly on the screen.
    static void expectSetOnScreen(const char* page) {
        EXPECT_GE(tvScreenX(), 0) << page;
        EXPECT_GE(tvScreenY(), 0) << page;
        EXPECT_LE(screenX(menuCanvasWidth()), g_gameWidth) << page;
        EXPECT_LE(screenY(menuCanvasHeight()), g_gameHeight) << page;
    }
};

TEST_F(FrontEndLayoutChild, DISABLED_ScreensInThisLayout) {
    const char* expected = std::getenv(screentest::kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through FrontEndLayouts";
    const int layout = std::atoi(expected);
    ASSERT_EQ(g_gui->screenClass(), layout);

    // The title moves on to the main menu at once: its frame shows the menu's backdrop.
    setScreen(kScreenTitle);
    frame(shotOf("title", layout).filename().string());
    EXPECT_EQ(g_screenId, kScreenMainMenu);
    frame();
    expectSetOnScreen("title");

    // The disclaimer's panel with its longest text stays on the screen.
    open(kScreenDisclaimer);
    frame(shotOf("disclaimer", layout).filename().string());
    g_gui->setFont(kDisclaimerFont);
    const std::int32_t lineHeight = g_gui->textHeight("Ag") + 2;
    const std::int32_t top = g_gameHeight / 2 - 100;
    EXPECT_GE((g_gameWidth - kDisclaimerWidth) / 2, 0);
    EXPECT_LE(top + 14 + (kDisclaimerMaxLines + 1) * lineHeight + 6 + 8, g_gameHeight);
    pressKey(kKeySpace);
    ASSERT_EQ(g_screenId, kScreenSplash);
    frame();
    frame(shotOf("splash", layout).filename().string());
    pressKey(kKeySpace);
    EXPECT_EQ(g_screenId, kScreenMainMenu);

    // The promo's typed text, every glyph of it, on the screen.
    g_promoText = "  CORVANEL./The betting shop is open, the kettle is on and the form is in the paper. Come in.";
    pushScreen(kScreenPromo);
    for (int i = 0; i < 200; ++i) frame();
    frame(shotOf("promo", layout).filename().string());
    EXPECT_EQ(g_screenId, kScreenPromo);
    KTrueText font(KMiscTools::makeFilePath("fonts/ms.ttf"));
    font.setHeight(40);
    if (font.isOpen()) {
        const float height = static_cast<float>(font.getHeightPix());
        const PromoLayout text = layOutPromoText(g_promoText, static_cast<float>(g_gameWidth),
                                                 static_cast<float>(g_gameHeight), height,
                                                 [&font](char c) { return font.getCharWidth(static_cast<unsigned char>(c)); });
        for (const PromoGlyph& g : text.glyphs) {
            EXPECT_LE(g.x + font.getCharWidth(static_cast<unsigned char>(g.character)), static_cast<float>(g_gameWidth))
                << g.character;
            EXPECT_LE(g.y + height, static_cast<float>(g_gameHeight)) << g.character;
        }
    }
    // The promo picture covers the whole screen: its right and bottom edges show the picture's, not
    // the backdrop's.
    KImage picture, shot;
    ASSERT_TRUE(readPng(fs::path(KMiscTools::getExecutableFolder()) / "gfx/PROMO/1.png", picture));
    ASSERT_TRUE(readPng(shotOf("promo", layout), shot));
    const std::int32_t pw = picture.getWidth(), ph = picture.getHeight();
    for (const auto& [px, py] : {std::pair{pw - 4, 200}, std::pair{pw - 4, ph - 4}, std::pair{pw - 24, ph * 3 / 4}}) {
        const std::int32_t sx = px * shot.getWidth() / pw, sy = py * shot.getHeight() / ph;
        EXPECT_TRUE(nearColour(pixelAt(shot, sx, sy), pixelAt(picture, px, py)))
            << std::hex << pixelAt(shot, sx, sy) << " at " << std::dec << sx << "," << sy << " against "
            << std::hex << pixelAt(picture, px, py);
    }
    pressEscape();
    open(kScreenMainMenu);
    openList();

    // The text pages on the set; seven score rows stay clear of the bottom row.
    g_infoNavLatch = 0;
    for (const int page : {1, 3}) {
        g_infoPageNumber = page;
        showPage(kMenuInformation);
        frame(shotOf(page == 1 ? "information_1" : "information_3", layout).filename().string());
        expectSetOnScreen("information");
    }
    g_steamRecord.shutDown();
    showPage(kMenuHighScores);
    frame(shotOf("high_scores", layout).filename().string());
    expectSetOnScreen("high scores");
    EXPECT_LE(kFirstScoreRowY + kHighScoreRowsShown * kScoreRowStep, menuCanvasHeight() - kBottomRow);
}

}  // namespace
