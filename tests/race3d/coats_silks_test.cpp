// The runners' texture set on a Direct3D 9 device over the built data folder: coats, hair and
// numbers loaded once, silks on first use and dropped after the race, missing files left
// untextured; and the pictures themselves: their sizes, the coats' points, the number atlas, and
// the 3D silks wearing the same designs as the 2D silks pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "race3d/actors/coats_silks.h"
#include "tests/engine3d/device_fixture.h"
#include "tests/support/data_folders.h"
#include "tests/support/data_pictures.h"
#include "tests/support/required_data.h"
#include "tools/artgen/actor_textures.h"
#include "tools/artgen/silks_designs.h"

namespace {

using testsupport::DataPicture;
using testsupport::readDataPicture;

bool silksBuilt() { return testsupport::dataFolderBuilt() && std::filesystem::exists(testsupport::dataFolderPath() / "3D/race/jockeys/Jockey_body_D_82.jpg"); }

std::string fileOf(int image) {
    // The path as the data folder's path made it, with either kind of separator.
    const std::string name = imageFileName(image) ? imageFileName(image) : "";
    return name.substr(name.find_last_of("/\\") + 1);
}

class RaceTextures : public enginetest::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        testsupport::linkDataFolders();   // the set reads its files beside the program
        if (!silksBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the race view's textures are made by the build";
    }
};

// A race's start: a body and a head entry for each of the 82 sets, none loaded, and only the ten
// coat, hair and number images in the table.
void expectSilksForLater(const cRaceTextureSet& set) {
    EXPECT_EQ(set.bodyEntries.size(), 82u);
    EXPECT_EQ(set.headEntries.size(), 82u);
    EXPECT_EQ(set.silksEntries.size(), 164u);
    for (const auto& e : set.silksEntries) EXPECT_EQ(e->image, -1);
    EXPECT_EQ(imageCount(), 10);
}

TEST_F(RaceTextures, LoadAllLoadsCoatsHairAndNumbersAndLeavesTheSilksForLater) {
    cRaceTextureSet set;
    EXPECT_EQ(set.imageOfKind(cRaceTextureSet::kHair), 0);
    set.loadAll();
    EXPECT_EQ(set.coatsLoaded, 1);
    const char* files[] = {"Horse_black_01_D.jpg", "Horse_brown_01_D.jpg", "Horse_brown_02_D.jpg", "Horse_brown_03_D.jpg",
                           "Horse_brown_04_D.jpg", "Horse_brown_05_D.jpg", "Horse_grey_01_D.jpg",  "Horse_grey_02_D.jpg",
                           "Hair_D.png",           "Numbers.png"};
    for (int kind = 1; kind <= 10; ++kind) {
        SCOPED_TRACE(kind);
        const int image = set.imageOfKind(kind);
        EXPECT_EQ(image, kind);   // the lowest free numbers, in the table's order
        EXPECT_EQ(fileOf(image), files[kind - 1]);
    }
    EXPECT_EQ(imageWidth(set.imageOfKind(1)), artgen::kCoatWidth);
    EXPECT_EQ(imageHeight(set.imageOfKind(1)), artgen::kCoatHeight);
    EXPECT_EQ(imageWidth(set.imageOfKind(cRaceTextureSet::kNumbers)), artgen::kNumbersSize);
    EXPECT_EQ(set.imageOfKind(cRaceTextureSet::kSilksBody), 0);
    expectSilksForLater(set);
}

TEST_F(RaceTextures, ASilksNumberLoadsItsOwnFilesOnceOnFirstUse) {
    cRaceTextureSet set;
    set.loadAll();
    const int body = set.bodyImage(0);
    ASSERT_GT(body, 0);
    EXPECT_EQ(set.bodyImage(0), body);
    EXPECT_EQ(imageCount(), 11);
    EXPECT_EQ(fileOf(body), "Jockey_body_D_1.jpg");
    EXPECT_EQ(imageWidth(body), artgen::kJockeyBodySize);
    struct Case {
        int n;
        const char* body;
        const char* head;
    };
    for (const Case& c : {Case{4, "Jockey_body_D_5.jpg", "Jockey_head_D_5.jpg"}, Case{81, "Jockey_body_D_82.jpg", "Jockey_head_D_82.jpg"}}) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(fileOf(set.bodyImage(c.n)), c.body);
        EXPECT_EQ(fileOf(set.headImage(c.n)), c.head);
    }
    EXPECT_EQ(imageWidth(set.headImage(81)), artgen::kJockeyHeadSize);
    // Numbers outside the sets dress nothing and load nothing.
    const int before = imageCount();
    for (int n : {-1, 82, 1000}) {
        EXPECT_EQ(set.bodyImage(n), 0) << n;
        EXPECT_EQ(set.headImage(n), 0) << n;
    }
    EXPECT_EQ(imageCount(), before);
}

TEST_F(RaceTextures, ReleaseDropsTheSilksAndKeepsTheCoatsForTheNextRace) {
    cRaceTextureSet set;
    set.loadAll();
    const int coat = set.imageOfKind(3), body = set.bodyImage(2), head = set.headImage(7);
    set.release();
    EXPECT_FALSE(imageExists(body));
    EXPECT_FALSE(imageExists(head));
    EXPECT_TRUE(set.silksEntries.empty() && set.bodyEntries.empty() && set.headEntries.empty());
    EXPECT_EQ(set.bodyImage(2), 0);
    set.loadAll();   // the next race
    EXPECT_EQ(set.imageOfKind(3), coat);
    EXPECT_EQ(set.loadedEntries.size(), 10u);
    expectSilksForLater(set);
}

TEST_F(RaceTextures, AfterForgetLoadAllLoadsTheCoatsAgainUnderNewNumbers) {
    cRaceTextureSet set;
    set.loadAll();
    const int hair = set.imageOfKind(cRaceTextureSet::kHair);
    set.forget();
    EXPECT_EQ(set.coatsLoaded, 0);
    EXPECT_EQ(set.imageOfKind(cRaceTextureSet::kHair), 0);
    EXPECT_TRUE(imageExists(hair));   // forget leaves the images alone
    set.loadAll();
    EXPECT_EQ(set.loadedEntries.size(), 10u);
    EXPECT_GT(set.imageOfKind(cRaceTextureSet::kHair), 10);
    EXPECT_EQ(fileOf(set.imageOfKind(cRaceTextureSet::kHair)), "Hair_D.png");
    imageDelete(hair);
}

TEST_F(RaceTextures, AMissingFileLeavesThatTextureUntextured) {
    cRaceTextureSet set;
    set.addTexture(3, "3D/race/horses/no_such_coat.jpg");
    set.addTexture(4, "3D/race/horses/Horse_brown_03_D.jpg");
    EXPECT_EQ(set.imageOfKind(3), 0);
    EXPECT_EQ(set.imageOfKind(4), 1);   // the missing coat took no number from it
    set.silksCount = 83;                // one set more than there are pictures
    set.loadAll();
    EXPECT_EQ(set.bodyImage(82), 0);
    EXPECT_EQ(set.bodyImage(82), 0);
    EXPECT_EQ(set.bodyEntries[82]->image, 0);   // tried once, not on every frame
    EXPECT_GT(set.bodyImage(81), 0);
}

TEST_F(RaceTextures, ThePreviewSetHasOneCoatAndTheFirstSilks) {
    cRaceTextureSet set;
    set.loadPreviewSet();
    EXPECT_EQ(set.imageOfKind(1), 0);
    EXPECT_EQ(fileOf(set.imageOfKind(2)), "Horse_brown_01_D.jpg");
    EXPECT_GT(set.imageOfKind(cRaceTextureSet::kHair), 0);
    EXPECT_GT(set.imageOfKind(cRaceTextureSet::kNumbers), 0);
    ASSERT_EQ(set.bodyEntries.size(), 1u);
    EXPECT_EQ(fileOf(set.bodyImage(0)), "Jockey_body_D_1.jpg");
    EXPECT_EQ(fileOf(set.headImage(0)), "Jockey_head_D_1.jpg");
}

// ---------------------------------------------------------------------------------------------
// The pictures.

class ActorPictures : public ::testing::Test {
protected:
    void SetUp() override {
        if (!silksBuilt()) CORVANEL_SKIP_WITHOUT_DATA() << "the race view's textures are made by the build";
    }
    static DataPicture read(const std::string& relative) {
        DataPicture p = readDataPicture(relative);
        EXPECT_TRUE(p.decoded) << relative;
        return p;
    }
};

struct Rgb {
    int r, g, b;
};

Rgb at(const DataPicture& p, int x, int y) {
    const std::uint32_t v = p.pixels[static_cast<std::size_t>(y * p.width + x)];
    return {static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF)};
}

Rgb bytes(const artgen::Colour& c) {
    const auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {b(c.r), b(c.g), b(c.b)};
}

int distance(const Rgb& a, const Rgb& b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }

int luminance(const DataPicture& p, int x0, int y0, int x1, int y1) {
    long sum = 0, n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++n) {
            const Rgb c = at(p, x, y);
            sum += c.r * 3 + c.g * 6 + c.b;
        }
    return static_cast<int>(sum / (n * 10));
}

TEST_F(ActorPictures, EveryPictureDecodesAtItsSize) {
    struct Case {
        std::string file;
        int width, height;
    };
    std::vector<Case> cases = {{"3D/race/horses/Hair_D.png", artgen::kHairSize, artgen::kHairSize},
                               {"3D/race/horses/Numbers.png", artgen::kNumbersSize, artgen::kNumbersSize},
                               {"3D/shaders/Jockey_body_N.tga", artgen::kActorNormalSize, artgen::kActorNormalSize},
                               {"3D/shaders/Jockey_head_N.tga", artgen::kActorNormalSize, artgen::kActorNormalSize},
                               {"3D/shaders/Horse_N.tga", artgen::kActorNormalSize, artgen::kActorNormalSize}};
    for (const char* coat : {"black_01", "brown_01", "brown_02", "brown_03", "brown_04", "brown_05", "grey_01", "grey_02"})
        cases.push_back({std::string("3D/race/horses/Horse_") + coat + "_D.jpg", artgen::kCoatWidth, artgen::kCoatHeight});
    for (int d = 1; d <= artgen::kSilksDesigns; ++d) {
        cases.push_back({"3D/race/jockeys/Jockey_body_D_" + std::to_string(d) + ".jpg", artgen::kJockeyBodySize, artgen::kJockeyBodySize});
        cases.push_back({"3D/race/jockeys/Jockey_head_D_" + std::to_string(d) + ".jpg", artgen::kJockeyHeadSize, artgen::kJockeyHeadSize});
    }
    for (const Case& c : cases) {
        const DataPicture p = read(c.file);
        EXPECT_EQ(p.width, c.width) << c.file;
        EXPECT_EQ(p.height, c.height) << c.file;
    }
}

TEST_F(ActorPictures, BrownsHaveDarkerPointsAndGreysStayGrey) {
    const int w = artgen::kCoatWidth, h = artgen::kCoatHeight;
    for (const char* coat : {"brown_01", "brown_02", "brown_04"}) {
        const DataPicture p = read(std::string("3D/race/horses/Horse_") + coat + "_D.jpg");
        ASSERT_EQ(p.width, w);
        const int back = luminance(p, w * 4 / 10, h / 10, w * 6 / 10, h * 2 / 10);
        const int legs = luminance(p, w * 4 / 10, h * 85 / 100, w * 6 / 10, h * 9 / 10);
        EXPECT_LT(legs * 2, back) << coat;
    }
    for (const char* coat : {"grey_01", "grey_02"}) {
        const DataPicture p = read(std::string("3D/race/horses/Horse_") + coat + "_D.jpg");
        ASSERT_EQ(p.width, w);
        const Rgb c = at(p, w / 2, h / 4);
        EXPECT_LT(std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}), 16) << coat;
    }
}

TEST_F(ActorPictures, EveryNumberCellIsADarkNumberOnSaddleClothWhite) {
    const DataPicture p = read("3D/race/horses/Numbers.png");
    ASSERT_EQ(p.width, artgen::kNumbersSize);
    const int cell = artgen::kNumberCell;
    int previousInk = -1;
    for (int k = 1; k <= 64; ++k) {
        SCOPED_TRACE(k);
        const int x0 = (k - 1) % 8 * cell, y0 = (k - 1) / 8 * cell;
        EXPECT_GT(luminance(p, x0, y0, x0 + 4, y0 + 4), 230);   // the cloth at the corner
        int ink = 0;
        for (int y = y0; y < y0 + cell; ++y)
            for (int x = x0; x < x0 + cell; ++x) ink += luminance(p, x, y, x + 1, y + 1) < 80;
        EXPECT_GT(ink, 40);
        if (k == 10) {
            EXPECT_GT(ink, previousInk);   // two digits from here on
        }
        previousInk = ink;
    }
}

// True when second(x, y) is wanted over the whole square [x0, x1] x [y0, y1].
template <typename Pattern>
bool wholly(Pattern second, float x0, float y0, float x1, float y1, bool wanted) {
    for (int j = 0; j <= 4; ++j)
        for (int i = 0; i <= 4; ++i)
            if (second(x0 + (x1 - x0) * i / 4, y0 + (y1 - y0) * j / 4) != wanted) return false;
    return true;
}

// Looks over texels (tx, ty) of the 3D texture for one that lies on the 2D picture at point (u, v)
// well inside one colour of the design, in a 2D pixel wholly of that colour within the picture's
// area; then both must show that colour as shaded there. False when no texel qualifies.
template <typename Point, typename Pattern, typename Shade>
bool sameColourBothSides(const DataPicture& texture, int tx0, int ty0, int tx1, int ty1, float vShare, Point point,
                         const DataPicture& picture, int px0, int py0, int px1, int py1, Pattern second, bool wanted,
                         const artgen::Colour& colour, Shade shade) {
    for (int ty = ty0; ty < ty1; ty += 2)
        for (int tx = tx0; tx < tx1; tx += 2) {
            const float u = (tx + 0.5f) / texture.width, v = (ty + 0.5f) / texture.height / vShare;
            const auto [x, y] = point(u, v);
            const int px = static_cast<int>(x), py = static_cast<int>(y);
            if (px < px0 || px > px1 || py < py0 || py > py1) continue;
            if (!wholly(second, x - 0.35f, y - 0.35f, x + 0.35f, y + 0.35f, wanted) ||
                !wholly(second, float(px), float(py), px + 1.0f, py + 1.0f, wanted))
                continue;
            EXPECT_LE(distance(at(texture, tx, ty), bytes(shade(colour, y))), 12) << "3D texel " << tx << "," << ty;
            EXPECT_LE(distance(at(picture, px, py), bytes(shade(colour, py + 0.5f))), 4) << "2D pixel " << px << "," << py;
            return true;
        }
    return false;
}

// No two designs' jerseys look alike: each has a body colour and pattern of its own (designs
// of one body colour differ in their pattern, not only in the second colour), in two colours.
TEST(SilksDesigns, EveryDesignHasAJerseyOfItsOwn) {
    const auto same = [](const artgen::Colour& a, const artgen::Colour& b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    for (int d = 1; d <= artgen::kSilksDesigns; ++d) {
        const artgen::SilksDesign a = artgen::silksDesign(d);
        EXPECT_FALSE(same(a.body, a.second)) << d;
        for (int e = d + 1; e <= artgen::kSilksDesigns; ++e) {
            const artgen::SilksDesign b = artgen::silksDesign(e);
            EXPECT_FALSE(same(a.body, b.body) && a.pattern == b.pattern) << "designs " << d << " and " << e;
        }
    }
}

// For each design, the torso of the body texture shows the body colour, and the second colour
// where the torso has one (the sleeves where only they have it), as the 2D silks picture does at
// the same place; the cap's crown shows the cap's colour as the cap picture does.
TEST_F(ActorPictures, The3DSilksWearTheDesignsOfThe2DSilks) {
    const int torsoEnd = static_cast<int>(artgen::kJockeyBodySize * artgen::kTorsoShare);
    for (int d = 1; d <= artgen::kSilksDesigns; ++d) {
        SCOPED_TRACE(d);
        const artgen::SilksDesign s = artgen::silksDesign(d);
        const DataPicture body = read("3D/race/jockeys/Jockey_body_D_" + std::to_string(d) + ".jpg");
        const DataPicture head = read("3D/race/jockeys/Jockey_head_D_" + std::to_string(d) + ".jpg");
        const DataPicture jersey = read("gfx/tables/bmp/" + std::to_string(400 + d) + ".png");
        const DataPicture cap = read("gfx/tables/bmp/" + std::to_string(1400 + d) + ".png");
        ASSERT_EQ(body.width, artgen::kJockeyBodySize);
        ASSERT_EQ(head.width, artgen::kJockeyHeadSize);
        ASSERT_EQ(jersey.width, 36);
        ASSERT_EQ(cap.width, 36);
        const auto jerseySecond = [&](float x, float y) { return artgen::jerseyPattern(s.pattern, x, y); };
        const auto capSecond = [&](float x, float y) { return artgen::capPattern(s.capPattern, x, y); };
        // The front of the torso below the collar, inside the 2D jersey's outline.
        const auto torso = [&](bool wanted, const artgen::Colour& colour) {
            return sameColourBothSides(body, body.width / 4, torsoEnd / 8, body.width * 3 / 4, torsoEnd, artgen::kTorsoShare,
                                       artgen::torsoPoint, jersey, 10, 13, 26, 28, jerseySecond, wanted, colour, artgen::jerseyShade);
        };
        EXPECT_TRUE(torso(false, s.body)) << "body colour";
        if (s.pattern == 10) {
            // The middle of the sleeve, inside the 2D sleeve.
            const auto sleeve = [](float along, float around) { return artgen::sleevePoint(along, around); };
            EXPECT_TRUE(sameColourBothSides(body, body.width * 4 / 10, torsoEnd + 48, body.width * 6 / 10, torsoEnd + 80, 1.0f,
                                            [&](float u, float v) { return sleeve(u, (v - artgen::kTorsoShare) / (1 - artgen::kTorsoShare)); },
                                            jersey, 31, 16, 32, 18, jerseySecond, true, s.second, artgen::jerseyShade))
                << "second colour on the sleeves";
        } else if (s.pattern != 0) {
            EXPECT_TRUE(torso(true, s.second)) << "second colour";
        }
        EXPECT_TRUE(sameColourBothSides(head, head.width / 4, 0, head.width * 3 / 4, head.height / 2, artgen::kCrownShare,
                                        artgen::crownPoint, cap, 15, 5, 21, 7, capSecond, false, s.cap, artgen::capShade))
            << "cap colour";
    }
}

}  // namespace
