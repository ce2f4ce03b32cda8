// The built data folder holds what the betting shop, the pub's fruit machine, the flat and its
// panels, the slip, the newspaper and the coupon load: every picture decodes at a size that fits
// where those screens draw it, every sound decodes, and the GUI texts they cite are filled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/gui/loc_text_table.h"
#include "framework/image/KImage.h"
#include "framework/sound/KSound.h"
#include "tests/support/data_pictures.h"
#include "tests/support/required_data.h"

namespace {

namespace fs = std::filesystem;

const fs::path& kData = testsupport::dataFolderPath();

using testsupport::dataFolderBuilt;
using Picture = testsupport::DataPicture;

Picture readPicture(const std::string& relative) { return testsupport::readDataPicture(relative); }

std::string numbered(const std::string& pattern, int n) {
    char name[160];
    std::snprintf(name, sizeof name, pattern.c_str(), n);
    return name;
}

std::vector<std::string> retroPictures() {
    std::vector<std::string> files = {
        "gfx/bd/oldschool.jpg", "gfx/race/oldschool/maintv.png", "gfx/oldschool/stats.png", "gfx/oldschool/score.png",
        "gfx/oldschool/clockbackbs.png", "gfx/oldschool/cf_fb.png", "gfx/race/oldschool/lbuttonback.png",
        "gfx/oldschool/bd/flat_day.jpg", "gfx/oldschool/bd/flat_eve.jpg", "gfx/oldschool/bd/flat_closed.jpg",
        "gfx/oldschool/bd/oldschool_bet1.jpg", "gfx/oldschool/bd/paperfront.jpg", "gfx/oldschool/bd/paper1.jpg",
        "gfx/oldschool/bbutwhite.png", "gfx/oldschool/cardsx4.png", "gfx/oldschool/cardsx4b.png", "gfx/oldschool/statspan.png",
        "gfx/oldschool/giro.png", "gfx/oldschool/postoffice.png", "gfx/oldschool/clockradio200.png", "gfx/oldschool/dot.png",
        "gfx/oldschool/testcard.jpg", "gfx/oldschool/tle.jpg", "gfx/oldschool/sb.jpg", "gfx/oldschool/bettingslip.png",
        "gfx/oldschool/bettingslip_small.png", "gfx/oldschool/cross.png", "gfx/oldschool/football.png",
        "gfx/oldschool/football2.png", "gfx/oldschool/slots/pan.png", "gfx/oldschool/slots/double.png",
        "gfx/oldschool/slots/nothing.png", "gfx/tut/racecard.png", "gfx/tut/main_race.png", "gfx/tut/dismiss.png",
        "gfx/tut/main_flat.png", "gfx/tut/betinfo.png", "gfx/buttons/62.png", "gfx/buttons/240.png", "gfx/buttons/364.png",
        "gfx/buttons/365.png", "gfx/buttons/368.png", "gfx/buttons/369.png", "gfx/buttons/372.png"};
    for (const char* button : {"racecard", "football", "skip", "skip2", "formbook", "exit", "paused"})
        files.push_back(std::string("gfx/race/oldschool/buttons/") + button + ".png");
    for (int n = 0; n < 4; ++n) files.push_back(numbered("gfx/race/oldschool/minitv%i.png", n));
    for (int n = 1; n <= 3; ++n) {
        files.push_back(numbered("gfx/race/oldschool/Smoke_%i.png", n));
        files.push_back(numbered("gfx/race/oldschool/People%i.png", n));
        files.push_back(numbered("gfx/oldschool/spec1_%i.png", n));
        files.push_back(numbered("gfx/oldschool/spec2_%i.png", n));
    }
    for (int n = 1; n <= 8; ++n) files.push_back(numbered("gfx/oldschool/labels/%i.png", n));
    for (int id = 930; id <= 944; ++id) files.push_back(numbered("gfx/buttons/%i.png", id));
    for (const char* walker : {"m1r", "m2r", "m1l", "m2l", "m1s", "m2s"}) files.push_back(std::string("gfx/oldschool/trans/") + walker + ".png");
    for (const char* icon : {"health1", "health2", "hunger1", "thirst1", "mood1", "mood2", "mood3", "plus", "minus", "pound"})
        files.push_back(std::string("gfx/oldschool/stats/") + icon + ".png");
    for (int n = 1; n <= 8; ++n) files.push_back(numbered("gfx/oldschool/slots/f%i.png", n));
    for (const char* key : {"spin", "hold", "collect", "canc", "gamble"}) {
        files.push_back(std::string("gfx/oldschool/slots/") + key + ".png");
        files.push_back(std::string("gfx/oldschool/slots/") + key + "bright.png");
    }
    for (int n = 1; n <= 4; ++n) files.push_back(numbered("gfx/oldschool/slots/pl%i.png", n));
    for (int n = 2; n <= 4; ++n) files.push_back(numbered("gfx/bullets/%i.png", n));
    return files;
}

TEST(RetroData, EveryPictureOfTheShopTheFlatAndTheirScreensDecodes) {
    if (!dataFolderBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the data folder is not built";
    for (const std::string& file : retroPictures()) {
        const Picture p = readPicture(file);
        EXPECT_TRUE(p.decoded) << file;
        EXPECT_GT(p.width, 0) << file;
    }
    // The backdrops whose pixels the shop's and the flat's positions are given in.
    for (const char* file : {"gfx/bd/oldschool.jpg", "gfx/oldschool/bd/flat_day.jpg", "gfx/oldschool/bd/flat_eve.jpg",
                             "gfx/oldschool/bd/flat_closed.jpg"}) {
        const Picture p = readPicture(file);
        EXPECT_EQ(p.width, 1920) << file;
        EXPECT_EQ(p.height, 1080) << file;
    }
}

TEST(RetroData, TheShopsTelevisionsFitTheWallAndTheShowsLayout) {
    if (!dataFolderBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the data folder is not built";
    const Picture main = readPicture("gfx/race/oldschool/maintv.png");
    ASSERT_TRUE(main.decoded);
    // Rows of the board: 26 pixels each below the title; nine a page, so 18 runners take two.
    const int rowsPerPage = (main.height - (2 * 38 + 30)) / 26;
    EXPECT_EQ(rowsPerPage, 9);
    // The result list's starting prices stand 500 in from the margin.
    EXPECT_GE(main.width - 2 * 32, 500 + 60);
    const int at[4][2] = {{115, 44}, {107, 346}, {1415, 44}, {1413, 347}};
    Picture mini[4];
    for (int k = 0; k < 4; ++k) {
        mini[k] = readPicture(numbered("gfx/race/oldschool/minitv%i.png", k));
        ASSERT_TRUE(mini[k].decoded) << k;
        EXPECT_LE(at[k][0] + mini[k].width, 1920) << k;
    }
    // The sets do not cover each other: the upper small sets end above the lower ones, the left
    // ones before the main set, the main set before the right ones.
    EXPECT_LT(at[0][1] + mini[0].height, at[1][1]);
    EXPECT_LT(at[2][1] + mini[2].height, at[3][1]);
    EXPECT_LT(at[0][0] + mini[0].width, 609);
    EXPECT_LT(at[1][0] + mini[1].width, 609);
    EXPECT_LT(609 + main.width, at[3][0]);
    // The latest-result channel lists its places down to "%i ran." at 180 below the margin.
    EXPECT_GE(mini[2].height, 24 + 180 + 24);
    // The small sets' text height (22 times their share of the main set's width, 1.25 x 0.9) stays readable.
    EXPECT_GE(static_cast<int>(22 * (static_cast<float>(mini[0].width) / main.width) * 1.25f * 0.9f), 12);
    // The button column: six rows 58 apart from y 48 fit the back panel, left of the small sets.
    const Picture back = readPicture("gfx/race/oldschool/lbuttonback.png"), skip2 = readPicture("gfx/race/oldschool/buttons/skip2.png");
    EXPECT_GE(30 + back.height, 338 + skip2.height);
    EXPECT_LT(6 + skip2.width, 107);
    EXPECT_LE(skip2.height, 58);
}

TEST(RetroData, TheFruitMachinesCabinetShowsItsReelsAndHoldsItsButtons) {
    if (!dataFolderBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the data folder is not built";
    const Picture pan = readPicture("gfx/oldschool/slots/pan.png");
    ASSERT_TRUE(pan.decoded);
    // Drawn at (width - 430, height - 530) over reels at (width - 300 + 80 r, height - 300), 67 x 192.
    EXPECT_EQ(pan.width, 430);
    EXPECT_EQ(pan.height, 530);
    for (int r = 0; r < 3; ++r) {
        const int x = 130 + 80 * r;
        for (auto [dx, dy] : {std::pair{2, 2}, std::pair{64, 2}, std::pair{33, 96}, std::pair{2, 189}, std::pair{64, 189}})
            EXPECT_EQ(pan.alphaAt(x + dx, 230 + dy), 0) << "reel " << r << " at " << dx << "," << dy;
        // The symbols scrolled past the window stay hidden behind the cabinet.
        EXPECT_EQ(pan.alphaAt(x + 33, 230 - 40), 255) << r;
        EXPECT_EQ(pan.alphaAt(x + 33, 422 + 40), 255) << r;
    }
    for (int n = 1; n <= 8; ++n) {
        const Picture symbol = readPicture(numbered("gfx/oldschool/slots/f%i.png", n));
        EXPECT_EQ(symbol.height, 64) << n;
        EXPECT_LE(symbol.width, 67) << n;
    }
    // Buttons at y height - 108: the left one at width - 365, holds 80 apart from width - 295, the
    // right one at width - 65; none reaches the next.
    for (const char* key : {"hold", "holdbright"}) EXPECT_LT(readPicture(std::string("gfx/oldschool/slots/") + key + ".png").width, 80) << key;
    for (const char* key : {"spin", "spinbright", "collect", "collectbright"})
        EXPECT_LE(readPicture(std::string("gfx/oldschool/slots/") + key + ".png").width, 65) << key;
    for (const char* key : {"canc", "cancbright", "gamble", "gamblebright"})
        EXPECT_LE(65 + readPicture(std::string("gfx/oldschool/slots/") + key + ".png").width, 135) << key;
    for (const char* key : {"spin", "hold", "canc"}) EXPECT_LE(422 + readPicture(std::string("gfx/oldschool/slots/") + key + ".png").height, 530);
    // The ladder's lamps 60 apart from 91 end above the DOUBLE lamp at 342.
    EXPECT_LE(91 + 3 * 60 + readPicture("gfx/oldschool/slots/pl1.png").height, 342);
    EXPECT_LE(342 + readPicture("gfx/oldschool/slots/double.png").height, 364);
}

TEST(RetroData, TheFlatsObjectsAndPanelsFitTheLayout) {
    if (!dataFolderBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the data folder is not built";
    const int at[][3] = {{930, 678, 585}, {942, 678, 586}, {939, 678, 585}, {931, 979, 540}, {943, 979, 539}, {932, 1113, 518},
                         {944, 1111, 517}, {940, 1113, 518}, {938, 1124, 369}, {937, 1123, 372}, {933, 1566, 976},
                         {941, 1338, 977}, {935, 547, 625}, {934, 688, 894}, {936, 218, 1037}};
    for (const auto& [id, x, y] : at) {
        const Picture p = readPicture(numbered("gfx/buttons/%i.png", id));
        ASSERT_TRUE(p.decoded) << id;
        EXPECT_LE(x + p.width, 1920) << id;
        EXPECT_LE(y + p.height, 1080) << id;
    }
    // Street objects side by side do not overlap: shop, kebab house, pub; the way to the beach
    // lies above the pub; the set's top ends where its screen starts (y 669).
    EXPECT_LE(678 + readPicture("gfx/buttons/930.png").width, 979);
    EXPECT_LE(979 + readPicture("gfx/buttons/931.png").width, 1111);
    EXPECT_LE(369 + readPicture("gfx/buttons/938.png").height, 518);
    EXPECT_LE(625 + readPicture("gfx/buttons/935.png").height, 669);
    EXPECT_LE(547 + readPicture("gfx/buttons/935.png").width, 678);
    // The walking figure stands 70 above the bottom and starts 32 off the left edge.
    const Picture walker = readPicture("gfx/oldschool/trans/m1r.png");
    EXPECT_GT(walker.width, 32);
    EXPECT_LE(walker.height, 1080 - 70);
    // Panels: the clock radio left of the giro at 220, the save button's back beside the stats panel.
    EXPECT_LE(5 + readPicture("gfx/oldschool/clockradio200.png").width, 220);
    EXPECT_LE(readPicture("gfx/oldschool/giro.png").height, 65 - 5);
    EXPECT_LE(32 + readPicture("gfx/oldschool/statspan.png").height, 218);
    EXPECT_GE(readPicture("gfx/oldschool/bbutwhite.png").width, 10 + readPicture("gfx/buttons/240.png").width);
    // The card face carries the title, the typed text and five effect rows above its foot; drawn
    // in window pixels from height / 6, at the pub up to its own width + 55, it stays inside the
    // narrowest window (1024 x 768), and the pack at x 50 is not hidden by it.
    const Picture face = readPicture("gfx/oldschool/cardsx4b.png"), pack = readPicture("gfx/oldschool/cardsx4.png");
    EXPECT_GE(face.height, 50 + 75 + 4 * 30 + 60);
    EXPECT_LE(2 * face.width + 55, 1024);
    EXPECT_LE(768 / 6 + std::max(face.height, pack.height), 768);
    EXPECT_LT(50 + pack.width, face.width + 55 + face.width / 2);
    // The flat's hint is drawn at (width / 2 - 170, height / 6) with its dismiss mark at width / 2 + 315.
    const Picture hint = readPicture("gfx/tut/main_flat.png");
    EXPECT_NEAR(hint.width, 315 + 170, 30);
    EXPECT_EQ(readPicture("gfx/tut/dismiss.png").width, 45);
}

TEST(RetroData, TheSlipsHoldWhatIsWrittenOnThem) {
    if (!dataFolderBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the data folder is not built";
    // The counter's slip: drawn at (width / 2 - 125, ...), the submit button at (x + 12, y + 310).
    const Picture slip = readPicture("gfx/oldschool/bettingslip.png"), submit = readPicture("gfx/buttons/372.png");
    EXPECT_EQ(slip.width, 250);
    EXPECT_GE(slip.height, 310 + submit.height);
    EXPECT_LE(12 + submit.width, slip.width);
    // Win at x + 30, "or" at x + 105, each way at x + 150.
    EXPECT_LE(30 + readPicture("gfx/buttons/368.png").width, 105);
    EXPECT_LE(150 + readPicture("gfx/buttons/369.png").width, slip.width);
    // The shop's small slip: two horses' lines down to top + 145, the stake at 28 above its foot;
    // a coupon's three fixtures from top + 50, 42 apart, and its returns below them.
    const Picture small = readPicture("gfx/oldschool/bettingslip_small.png");
    EXPECT_GE(small.height - 28, 100 + 45 + 25);
    EXPECT_GE(small.height - 33, 60 + 42 * 3 + 14);
}

TEST(RetroData, TheShopsThePubsAndTheFlatsSoundsDecode) {
    if (!dataFolderBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the data folder is not built";
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<std::string> samples = {"audio/burp1.wav", "audio/burp2.wav", "audio/drink1.wav", "audio/eat1.wav",
                                        "audio/pig1.wav", "audio/doubleup.wav", "audio/woncoins.wav",
                                        "audio/woncoins_small.wav", "audio/negative1.wav"};
    for (int n = 1; n <= 4; ++n) samples.push_back(numbered("audio/snore%i.wav", n));
    for (int n = 1; n <= 15; ++n) samples.push_back(numbered("gfx/race/oldschool/audio/c%i.wav", n));
    for (int n = 1; n <= 3; ++n) samples.push_back(numbered("gfx/race/oldschool/audio/yb%i.wav", n));
    // The bank's effects that the shop, the machine and the flat play by number.
    for (int id : {1, 2, 3, 7, 8, 9, 10, 12, 13, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25}) samples.push_back(numbered("audio/%i.wav", id));
    for (const std::string& file : samples) {
        const std::string path = (kData / file).string();
        ASSERT_TRUE(fs::exists(path)) << file;
        KSound sound;
        EXPECT_TRUE(sound.loadSample(path.c_str(), 100, false, 1)) << file;
    }
    std::vector<std::string> streams = {"gfx/race/oldschool/audio/bar1.ogg", "gfx/race/oldschool/audio/bar2.ogg", "audio/surf.ogg"};
    for (const char* tune : {"walking1", "takeaway1", "pub1", "dead", "walking_beach", "speccy1", "speccy2", "speccy3", "speccy4", "s1",
                             "s2", "static1"})
        streams.push_back(std::string("audio/music/") + tune + ".ogg");
    for (const std::string& file : streams) {
        const std::string path = (kData / file).string();
        ASSERT_TRUE(fs::exists(path)) << file;
        KSound sound;
        EXPECT_TRUE(sound.loadStream(path.c_str())) << file;
    }
    // The player's own music goes into a folder that starts empty.
    EXPECT_TRUE(fs::is_directory(kData / "audio/mymusic"));
}

TEST(RetroData, TheGuiTextsTheShopCitesAreFilled) {
    std::FILE* file = std::fopen(CORVANEL_BIN_DIR "/db/gui_trans.db", "rb");
    if (!file) CORVANEL_SKIP_WITHOUT_DATA() << "the data folder is not built";
    LocTextTable table;
    char buffer[kGuiTextLineBuffer];
    for (int n = 0; n < kGuiTextLines && std::fgets(buffer, sizeof buffer, file); ++n) table.addLine(buffer, true);
    std::fclose(file);
    // The bet kinds follow the stake on a 150-pixel slip; the stewards' notice stands alone.
    for (int n : {239, 240, 241, 242, 243, 244, 657}) {
        const std::string text = table.item(n);
        EXPECT_FALSE(text.empty()) << n;
        EXPECT_NE(text, kMissingLocText) << n;
        EXPECT_EQ(text.find('%'), std::string::npos) << n << ": " << text;
        if (n != 657) {
            EXPECT_LE(text.size(), 12u) << n;
        }
    }
    // The time lines take the time text as their one argument.
    for (int n : {717, 718}) {
        const std::string text = table.item(n);
        EXPECT_NE(text.find("%s"), std::string::npos) << n;
        EXPECT_EQ(text.find('%'), text.rfind('%')) << n;
    }
    EXPECT_STREQ(table.item(239), "Win");
    EXPECT_STREQ(table.item(240), "Each Way");
}

}  // namespace
