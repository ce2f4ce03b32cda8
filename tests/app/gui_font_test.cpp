// The GUI's numbered fonts: shared faces, colours per entry, height scaling and word wrap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gui/gui_font.h"
#include "framework/core/KMiscTools.h"
#include "framework/text/KTrueText.h"
#include "tests/support/required_data.h"

namespace {

// The shipped faces, named from the test program's folder as the GUI names them from its own.
constexpr const char* kFace = "../bin/fonts/ms.ttf";
constexpr const char* kOtherFace = "../bin/fonts/brawler.ttf";

bool facesBuilt() { return KMiscTools::fileExists(KMiscTools::makeFilePath(kFace)); }

TEST(FontSet, EntriesOfOneFileAndSizeShareAFace) {
    if (!facesBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the data folder is not built";
    FontSet set;
    EXPECT_EQ(set.add(1, kOtherFace, 19, 0xFF141414), 1);
    for (int n = 2; n <= 9; ++n) set.add(n, kOtherFace, 15, 0xFF000000 + static_cast<std::uint32_t>(n));
    EXPECT_EQ(set.faceCount(), 2);
    EXPECT_FALSE(set.entry(2).isShared());
    for (int n = 3; n <= 9; ++n) {
        EXPECT_TRUE(set.entry(n).isShared());
        EXPECT_EQ(set.entry(n).face(), set.entry(2).face());
        EXPECT_TRUE(set.entry(n).fileName().empty());
    }
    set.add(10, kOtherFace, 13, 0xFFFFFFFF);
    EXPECT_EQ(set.faceCount(), 3);
    // Each entry keeps its own colour although the face is shared.
    set.entry(5).setColour(0xFFFF0000);
    EXPECT_EQ(set.entry(2).defaultColour(), 0xFF000002u);
    EXPECT_EQ(set.entry(5).defaultColour(), 0xFF000005u);
    set.restoreColour(5);
    EXPECT_EQ(&set.current(), &set.entry(1));   // number 0 stands for entry 1
    set.select(7);
    EXPECT_EQ(&set.current(), &set.entry(7));
}

TEST(GuiFont, HeightScalingIsCapped) {
    if (!facesBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the data folder is not built";
    GuiFont font;
    font.load(kFace, 0xFFFFFFFF, 20, 1);
    EXPECT_FLOAT_EQ(font.scaleHeight(1.5f, 1.2f), 1.2f);
    EXPECT_EQ(font.height(), 24);
    font.resetHeight();
    EXPECT_EQ(font.height(), 20);
}

TEST(GuiFont, WordWrapBreaksAtSpacesAndStopsAtAWordTooWide) {
    if (!facesBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the data folder is not built";
    GuiFont font;
    font.load(kFace, 0xFF000000, 15, 1);
    std::int32_t two = 0, three = 0;
    font.measure("alpha beta", &two, nullptr);
    font.measure("alpha beta gamma", &three, nullptr);
    ASSERT_GT(two, 0);
    ASSERT_LT(two, three);
    // Two words fit, three do not: the line ends at the second space.
    const std::int32_t width = three - 1;
    std::string line, remaining = "alpha beta gamma";
    ASSERT_TRUE(font.nextLine(line, remaining, width));
    EXPECT_EQ(line, "alpha beta");
    EXPECT_EQ(remaining, "gamma");
    ASSERT_TRUE(font.nextLine(line, remaining, width));
    EXPECT_EQ(line, "gamma");
    EXPECT_TRUE(remaining.empty());
    EXPECT_FALSE(font.nextLine(line, remaining, width));

    remaining = "first\r\nsecond";
    ASSERT_TRUE(font.nextLine(line, remaining, three));
    EXPECT_EQ(line, "first");
    EXPECT_EQ(remaining, "second");

    std::int32_t wordWidth = 0;
    font.measure("unbreakable", &wordWidth, nullptr);
    remaining = "unbreakable";
    EXPECT_FALSE(font.nextLine(line, remaining, wordWidth / 2));
    EXPECT_EQ(remaining, "unbreakable");   // left as it was

    std::int32_t lineHeight = 0;
    font.measure("A", nullptr, &lineHeight);
    std::vector<std::string> lines;
    EXPECT_EQ(font.wrapLines("alpha beta gamma\r\nalpha beta gamma", 0, width, &lines, false, 2), 4);
    ASSERT_EQ(lines.size(), 2u);   // later lines are counted, not stored
    EXPECT_EQ(lines[1], "gamma");
    EXPECT_EQ(font.wrapLines("alpha beta gamma", 0, width, nullptr, true, 0), 2 * lineHeight);
    EXPECT_EQ(font.wrapLines("", 0, two, nullptr, true, 0), 0);
}

}  // namespace
