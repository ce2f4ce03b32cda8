// The save-slot screen laid out in the three GUI layouts: each layout runs in a child process of
// this program under an X server of the size that makes the game choose it, with a saved game and a
// slot with a backup, driven by mouse events through the window; the screen's parts must not
// overlap or run out of their panels, and each layout leaves a screenshot for a person to look at.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/game_flow.h"
#include "facade/save_slots.h"
#include "framework/image/KImage.h"
#include "screens/slots/load_game_screen.h"
#include "screens/slots/slot_settings.h"
#include "tests/screens/layout_child.h"
#include "tests/screens/screen_window.h"

namespace {

namespace fs = std::filesystem;
using screentest::ScreenWindow;

using screentest::kLayoutVariable;

// Runs this program's child test on a display of the size; its exit status.
int runChild(const char* size, int layout) {
    return screentest::runLayoutChild(size, layout, "LoadGameLayoutChild.DISABLED_LaidOutWithoutOverlaps");
}

fs::path screenshotOf(int layout) {
    return fs::path(KMiscTools::getExecutableFolder()) / ("load_game_layout_" + std::to_string(layout) + ".png");
}

TEST(LoadGameLayouts, EachLayoutReadsWithNothingCutOrOverlapping) {
    if (std::system("command -v xvfb-run > /dev/null") != 0) GTEST_SKIP() << "needs xvfb-run";
    for (const screentest::LayoutDisplay& c : screentest::kLayoutDisplays) {
        fs::remove(screenshotOf(c.layout));
        EXPECT_EQ(runChild(c.display, c.layout), 0) << "layout " << c.layout;
        EXPECT_TRUE(fs::exists(screenshotOf(c.layout))) << screenshotOf(c.layout);
        std::cout << "layout " << c.layout << " screenshot: " << screenshotOf(c.layout).string() << "\n";
    }
}

// The mean brightness of a box of the screenshot.
double brightness(const KImage& image, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
    double sum = 0;
    int count = 0;
    const std::uint32_t* pixels = image.getPixels();
    for (std::int32_t py = y; py < y + h && py < image.getHeight(); ++py)
        for (std::int32_t px = x; px < x + w && px < image.getWidth(); ++px) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(image.getWidth()) + px];
            sum += (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF);
            ++count;
        }
    return count ? sum / count : 0;
}

class LoadGameLayoutChild : public ScreenWindow {};

TEST_F(LoadGameLayoutChild, DISABLED_LaidOutWithoutOverlaps) {
    const char* expected = std::getenv(kLayoutVariable);
    ASSERT_NE(expected, nullptr) << "run through LoadGameLayouts";
    const int layout = std::atoi(expected);
    ASSERT_EQ(g_gui->screenClass(), layout);

    // A game saved in slot 1 (its real label), a long label with a backup in slot 2.
    g_generalSettings.setByte(flowsettings::kFlatOn, 1);
    g_generalSettings.setByte(flowsettings::kJumpsOn, 1);
    startGame("Annabel Longname-Player");
    ASSERT_TRUE(GameFacade::gameRunning());
    ScreenId result = kResultStay;
    ASSERT_TRUE(saveCurrentGame(result, true, false));
    endGame();
    std::string label(1 + kSlotLabelTextSize, '\0');
    const char* longText = "27/12/2026  Season 3, day 211  Bartholomew Fitzgerald-Smythe  (6 players)Difficulty: Harder]   [FLAT/JUMPS]";
    label[0] = 4;
    std::memcpy(&label[1], longText, std::strlen(longText));
    std::ofstream(savesDir() / "ln2.idx", std::ios::binary) << label;
    std::ofstream(savesDir() / "2.btag", std::ios::binary) << "Backup";
    std::ofstream(savesDir() / "2.bak", std::ios::binary) << "the backup";

    open(kScreenLoadGame);
    ASSERT_EQ(g_screenId, kScreenLoadGame);
    // A region and a difficulty chosen with the mouse; the screen rebuilds for the region.
    ASSERT_TRUE(clickBullet(kBulletFirstRegion + 3));
    frame();
    frame();
    ASSERT_TRUE(clickBullet(kBulletHarder));
    frame();
    EXPECT_TRUE(g_gui->isBulletSelected(kBulletFirstRegion + 3));
    EXPECT_TRUE(g_gui->isBulletSelected(kBulletHarder));

    const LoadGameLayout l = loadGameLayout();
    // The heading beside the help button, the subtitle clear of every panel.
    EXPECT_GE(l.heading.x, l.help.right());
    EXPECT_FALSE(l.heading.overlaps(l.help));
    EXPECT_LE(l.subtitle.right(), g_gameWidth);
    for (const LayoutBox& p : l.panels) {
        EXPECT_FALSE(l.subtitle.overlaps(p));
        EXPECT_FALSE(l.heading.overlaps(p));
        EXPECT_LE(p.right(), g_gameWidth);
        EXPECT_LE(p.bottom(), g_gameHeight);
    }
    // The panels one below the other, tabs included.
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) EXPECT_FALSE(l.panels[a].overlaps(l.panels[b])) << a << " " << b;
    // Every bullet with its label inside its panel.
    const std::int32_t groups[3][2] = {{kBulletFirstRegion, kBulletFirstRegion + 3},
                                       {kBulletFlatOnly, kBulletBothCodes},
                                       {kBulletEasier, kBulletHarder}};
    for (int n = 0; n < 3; ++n)
        for (std::int32_t id = groups[n][0]; id <= groups[n][1]; ++id) {
            const GuiBullet* b = g_gui->findBullet(id);
            ASSERT_NE(b, nullptr) << id;
            EXPECT_GE(b->x, l.panels[n].x) << id;
            EXPECT_LE(b->x + b->totalWidth, l.panels[n].right() - 8) << id;
            EXPECT_GE(b->y, l.panels[n].y + 50) << id;
            EXPECT_LE(b->y + b->height, l.panels[n].bottom() - 10) << id;
        }
    // The slot rows left of the panels and above the two buttons, inside the game area.
    EXPECT_LE(l.rowX + l.rowWidth, l.optionsX);
    EXPECT_GE(l.firstRowY, l.heading.bottom());
    EXPECT_GE(l.firstRowY, l.subtitle.bottom());
    const GuiButton* clean = g_gui->findButton(kButtonCleanData);
    ASSERT_NE(clean, nullptr);
    EXPECT_GE(clean->y, l.firstRowY + slotRowCount() * l.rowGap);
    EXPECT_LE(clean->y + clean->height, g_gameHeight);
    EXPECT_GT(l.labelWidth, 0);
    // Both labels in full.
    SaveSlotLabel saved;
    readSlotLabel(1, saved);
    // Runs of blanks count as one: the lines break at them.
    auto squeezed = [](const std::string& text) {
        std::string out;
        for (char ch : text)
            if (ch != ' ' || (!out.empty() && out.back() != ' ')) out += ch;
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out;
    };
    for (const std::string& text : {std::string(saved.text), std::string(longText)}) {
        g_gui->setFont(76);
        std::string joined;
        const std::vector<std::string> lines = slotLabelLines(text.c_str(), l.labelWidth, 4);
        for (const std::string& line : lines) {
            EXPECT_LE(g_gui->textWidth(line.c_str()), l.labelWidth) << line;
            joined += (joined.empty() ? "" : " ") + line;
        }
        EXPECT_EQ(squeezed(joined), squeezed(text));
        EXPECT_LE(2 + 4 * l.labelLineHeight, l.rowHeight);
    }
    // The row buttons side by side, clear of the label.
    EXPECT_LT(l.labelX + l.labelWidth, l.restoreX);
    EXPECT_LE(l.restoreX + 84, l.cleanX);
    EXPECT_LE(l.cleanX + 72, l.newX);

    // The moved pointer leaves no highlight; the chosen bullet of a group is lit, the others not.
    pushMouse(g_gameWidth / 2, g_gameHeight - 4, 0);
    frame();
    frame(screenshotOf(layout).filename().string());
    KImage shot;
    const std::string bytes = testsupport::readFile(screenshotOf(layout));
    ASSERT_TRUE(shot.decodeImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                                 KImage::getFormatFromName("x.png")));
    const double sx = static_cast<double>(shot.getWidth()) / g_gameWidth, sy = static_cast<double>(shot.getHeight()) / g_gameHeight;
    auto bulletLight = [&](std::int32_t id) {
        const GuiBullet* b = g_gui->findBullet(id);
        return brightness(shot, static_cast<std::int32_t>(b->x * sx), static_cast<std::int32_t>(b->y * sy),
                          static_cast<std::int32_t>(20 * sx), static_cast<std::int32_t>(20 * sy));
    };
    EXPECT_GT(std::abs(bulletLight(kBulletFirstRegion + 3) - bulletLight(kBulletFirstRegion)), 60.0);
    EXPECT_GT(std::abs(bulletLight(kBulletHarder) - bulletLight(kBulletNormal)), 60.0);
}

}  // namespace
