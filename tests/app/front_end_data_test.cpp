// The built data folder holds what the front end and the race-day hub load: the television and
// its pictures at sizes that fit where the screens draw them, the hints, badges and silks, the
// sounds and the menu tune in a form the sound layer decodes, and the GUI texts those screens cite.
#include <gtest/gtest.h>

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

std::string tableIcon(int id) { return "gfx/tables/bmp/" + std::to_string(id) + ".png"; }

TEST(FrontEndData, EveryPictureOfTheFrontEndAndTheHubDecodes) {
    if (!dataFolderBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the data folder is not built";
    std::vector<std::string> files = {"gfx/oldschool/flat/tvback.png", "gfx/misc/title_text_b.png", "gfx/race/logo.png",
                                      "gfx/PROMO/1.png", "gfx/oldschool/betnow.png", "gfx/tut/bet.png", "gfx/tut/bethint.png",
                                      "gfx/tut/pastperformances.png", "gfx/tut/scrollr.png", "gfx/bd/wp2.jpg",
                                      "gfx/misc/building.png", "gfx/buttons/10.png", "gfx/buttons/29.png",
                                      "gfx/buttons/62.png", "gfx/buttons/70.png", "gfx/buttons/364.png", "gfx/buttons/365.png",
                                      "gfx/oldschool/bd/paper1.jpg", "gfx/oldschool/bd/flat_menu.jpg"};
    for (int n = 1; n <= 5; ++n) files.push_back("gfx/oldschool/s" + std::to_string(n) + ".jpg");
    for (int n = 1; n <= 12; ++n) files.push_back("gfx/race/oldschool/8s/" + std::to_string(n) + ".jpg");
    for (int region = 1; region <= 4; ++region) files.push_back("gfx/icons/n" + std::to_string(region) + ".png");
    for (int id = 325; id <= 336; ++id) files.push_back(tableIcon(id));
    for (int id : {264, 265, 364, 365, 367, 381, 382}) files.push_back(tableIcon(id));
    // The form card's paging buttons.
    for (int id : {15, 16, 366, 367}) files.push_back("gfx/buttons/" + std::to_string(id) + ".png");
    for (const std::string& file : files) {
        const Picture p = readPicture(file);
        EXPECT_TRUE(p.decoded) << file;
        EXPECT_GT(p.width, 0) << file;
    }
}

TEST(FrontEndData, TheTelevisionAndItsPicturesFitTheMenuLayout) {
    if (!dataFolderBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the data folder is not built";
    const Picture tv = readPicture("gfx/oldschool/flat/tvback.png");
    ASSERT_TRUE(tv.decoded);
    // Placed at (104, 669) of the 1920 x 1080 layout, the set stays on the screen.
    EXPECT_LE(104 + tv.width, 1920);
    EXPECT_LE(669 + tv.height, 1080);
    // The menu list's six items end at y 242 and its bottom bar lies 30 above the canvas's foot.
    EXPECT_GE(tv.height - 30, 242 + 10);
    for (int n = 1; n <= 5; ++n) {
        const Picture frame = readPicture("gfx/oldschool/s" + std::to_string(n) + ".jpg");
        EXPECT_EQ(frame.width, tv.width) << n;
        EXPECT_EQ(frame.height, tv.height) << n;
    }
    const Picture promo = readPicture("gfx/PROMO/1.png");
    EXPECT_GE(promo.width, 1024);
    EXPECT_GE(promo.height, 768);
    // The title is centred across the narrowest layout.
    EXPECT_LE(readPicture("gfx/misc/title_text_b.png").width, 1024);
}

TEST(FrontEndData, TheCardsPicturesFitTheirPlaces) {
    if (!dataFolderBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the data folder is not built";
    // A runner row is 36 high; the bet mark sits under the odds, 50 from the column's end.
    const Picture bet = readPicture("gfx/oldschool/betnow.png");
    EXPECT_LE(bet.width, 50);
    EXPECT_LE(bet.height, 18);
    // The headgear icon follows a winner badge 30 pixels on.
    for (int id = 330; id <= 336; ++id) EXPECT_LE(readPicture(tableIcon(id)).width, 30) << id;
    // Silks: the jersey and its cap are drawn over each other between the form (x + 30) and the
    // name (x + 150, silks at x + 100), 2 below the row's top.
    for (int design = 1; design <= 82; ++design) {
        const Picture jersey = readPicture(tableIcon(400 + design)), cap = readPicture(tableIcon(1400 + design));
        ASSERT_TRUE(jersey.decoded && cap.decoded) << design;
        EXPECT_EQ(jersey.width, cap.width) << design;
        EXPECT_EQ(jersey.height, cap.height) << design;
        EXPECT_LE(jersey.width, 50) << design;
        EXPECT_LE(jersey.height, 34) << design;
    }
    // The scroll hint is drawn 220 left of and 130 above the pointer, so it reaches that far.
    const Picture scroll = readPicture("gfx/tut/scrollr.png");
    EXPECT_GE(scroll.width, 218);
    EXPECT_GE(scroll.height, 128);
}

TEST(FrontEndData, TheFrontEndsSoundsAndTheMenuTuneDecode) {
    if (!dataFolderBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the data folder is not built";
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (const char* file : {"audio/menustatic.wav", "audio/newgame.wav", "audio/loading.wav", "audio/negative1.wav",
                             "gfx/race/oldschool/audio/c6.wav", "gfx/race/oldschool/audio/c7.wav",
                             "gfx/race/oldschool/audio/c8.wav", "audio/music/intro2rock.ogg"}) {
        const std::string path = (kData / file).string();
        ASSERT_TRUE(fs::exists(path)) << file;
        KSound sound;
        EXPECT_TRUE(sound.loadSample(path.c_str(), 100, false, 1)) << file;
    }
    KSound tune;
    EXPECT_TRUE(tune.loadStream((kData / "audio/music/intro2rock.ogg").string().c_str()));
}

TEST(FrontEndData, TheGuiTextsTheseScreensCiteAreFilled) {
    std::FILE* file = std::fopen(CORVANEL_BIN_DIR "/db/gui_trans.db", "rb");
    if (!file) CORVANEL_SKIP_WITHOUT_DATA() << "the data folder is not built";
    LocTextTable table;
    char buffer[kGuiTextLineBuffer];
    for (int n = 0; n < kGuiTextLines && std::fgets(buffer, sizeof buffer, file); ++n) table.addLine(buffer, true);
    std::fclose(file);
    // Texts used as a format with one number, and texts shown as they stand (no format marks,
    // which a message box or a label would pass to a formatter).
    for (int n : {40, 252}) EXPECT_EQ(std::string(table.item(n)).find("%i"), std::string(table.item(n)).rfind('%')) << n;
    for (int n : {12, 13, 14, 15, 16, 17, 18, 19, 21, 37, 38, 39, 41, 42, 44, 45, 46, 67, 68, 69, 70, 72, 297, 714}) {
        const std::string text = table.item(n);
        EXPECT_FALSE(text.empty()) << n;
        EXPECT_NE(text, kMissingLocText) << n;
        EXPECT_EQ(text.find('%'), std::string::npos) << n << ": " << text;
    }
    EXPECT_STREQ(table.item(297), "Race");
    EXPECT_STREQ(table.item(714), "lb");
}

}  // namespace
