// The immediate draws' picture cache in a real window: one picture per file, eviction past its
// limits, missing and changed files looked at again after the recheck interval, and draws through
// it that leave the same pixels as a picture loaded for the one draw.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/gui/gui_manager.h"
#include "app/gui/missing_pictures.h"
#include "app/gui/picture_cache.h"
#include "app/gui/render_target_state.h"
#include "app/my_game.h"
#include "framework/core/KMiscTools.h"
#include "framework/image/KImage.h"
#include "framework/window/KEvent.h"
#include "framework/window/KWindow.h"
#include "tests/support/gui_window.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Pictures the test writes below the program folder, where the loader looks for names.
class PictureCacheTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { testsupport::openGuiWindow({"gfx/misc/header.png"}); }
    static void TearDownTestSuite() { testsupport::closeGuiWindow(); }
    void SetUp() override {
        if (!g_gui) GTEST_SKIP() << "needs a display (xvfb-run) and the built data folder";
        folder_ = "picture_cache_test_" + std::to_string(::getpid());
        fs::create_directories(fs::path(KMiscTools::getExecutableFolder()) / folder_);
        g_renderTarget.endIfActive();
    }
    void TearDown() override {
        if (g_gui) g_gui->pictures().clear();
        if (!folder_.empty()) fs::remove_all(fs::path(KMiscTools::getExecutableFolder()) / folder_);
    }

    // The name a draw takes for a file of the test's folder.
    std::string name(const std::string& file) const { return folder_ + "//" + file; }

    // A PNG of that size: a colour ramp over x and y with alpha falling to the right, so that
    // tints, alpha, source rectangles and scaling all show in the pixels.
    std::string writePicture(const std::string& file, int width, int height, std::uint32_t seed = 0) const {
        auto* pixels = new std::uint32_t[static_cast<std::size_t>(width) * height];
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[y * width + x] = kImagePixel(x * 255 / width, y * 255 / height, (seed * 40 + x + y) & 0xFF,
                                                    255 - x * 128 / width);
        KImage image;
        image.setImage(width, height, true, pixels);
        unsigned char* bytes = nullptr;
        std::size_t size = 0;
        EXPECT_TRUE(image.encodeImage(kImageFormatPng, bytes, size));
        testsupport::writeFile(fs::path(KMiscTools::getExecutableFolder()) / folder_ / file,
                               std::string(reinterpret_cast<const char*>(bytes), size));
        delete[] bytes;
        return name(file);
    }

    // The back buffer as it stands, decoded.
    static std::vector<std::uint32_t> backBuffer() {
        const testsupport::TempDir scratch;
        const fs::path file = scratch.file("frame.png");
        EXPECT_TRUE(g_gui->window()->saveBackBuffer(file.string().c_str(), kImageFormatPng, 0, 0));
        const std::string bytes = testsupport::readFile(file);
        KImage image;
        EXPECT_TRUE(image.decodeImage(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), kImageFormatPng));
        if (!image.getPixels()) return {};
        return {image.getPixels(), image.getPixels() + static_cast<std::size_t>(image.getWidth()) * image.getHeight()};
    }

    // One frame: the screen cleared to grey, the drawing, the back buffer read before the flip.
    template <class Draw>
    static std::vector<std::uint32_t> frameOf(Draw&& draw) {
        g_gui->fillRect(0, 0, static_cast<float>(g_gameWidth), static_cast<float>(g_gameHeight), 0xFF405060);
        draw();
        std::vector<std::uint32_t> pixels = backBuffer();
        g_gui->window()->flipBackBuffer(false);
        return pixels;
    }

    std::string folder_;
};

// A picture loaded for one draw, as the immediate draws loaded them before the cache.
std::unique_ptr<Sprite> pictureOfItsOwn(const std::string& file, int alpha, int red = 255, int green = 255, int blue = 255) {
    auto picture = std::make_unique<Sprite>();
    picture->load(file.c_str(), alpha);
    if (red != 255 || green != 255 || blue != 255) picture->setTint(red, green, blue);
    return picture;
}

// A clock the test moves by hand.
struct ManualClock {
    std::uint32_t now = 5000;
    PictureCache::Clock clock() {
        return [this] { return now; };
    }
};

TEST_F(PictureCacheTest, OneFileIsOnePictureLoadedOnceHoweverItsSeparatorsAreSpelt) {
    const std::string file = writePicture("a.png", 16, 8);
    PictureCache cache;
    Sprite* first = cache.find(file.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->width(), 16);
    EXPECT_EQ(first->height(), 8);
    EXPECT_EQ(cache.find(file.c_str()), first);
    EXPECT_EQ(cache.find((folder_ + "/a.png").c_str()), first);
    EXPECT_EQ(cache.find((folder_ + "\\a.png").c_str()), first);
    EXPECT_EQ(cache.loads(), 1u);
    EXPECT_EQ(cache.count(), 1u);
    EXPECT_EQ(cache.pixels(), 16u * 8u);
    cache.clear();
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.pixels(), 0u);
    ASSERT_NE(cache.find(file.c_str()), nullptr);
    EXPECT_EQ(cache.loads(), 2u);
}

TEST_F(PictureCacheTest, TheLeastRecentlyUsedPicturesGoPastTheCountOrThePixelLimit) {
    const std::string a = writePicture("a.png", 10, 10), b = writePicture("b.png", 10, 10);
    const std::string c = writePicture("c.png", 10, 10), big = writePicture("big.png", 40, 40);
    {
        PictureCache cache(PictureCacheLimits{2, 1u << 20, 1000});
        Sprite* pa = cache.find(a.c_str());
        cache.find(b.c_str());
        EXPECT_EQ(cache.find(a.c_str()), pa);   // a is now the more recent
        cache.find(c.c_str());                  // b goes
        EXPECT_EQ(cache.count(), 2u);
        EXPECT_EQ(cache.loads(), 3u);
        EXPECT_EQ(cache.find(a.c_str()), pa);
        EXPECT_EQ(cache.loads(), 3u);
        cache.find(b.c_str());                  // loaded again; c goes
        EXPECT_EQ(cache.loads(), 4u);
        cache.find(a.c_str());
        EXPECT_EQ(cache.loads(), 4u);
        // A missing file takes a place too, so a run of missing names cannot grow the cache.
        cache.find(name("none1.png").c_str());
        cache.find(name("none2.png").c_str());
        EXPECT_EQ(cache.count(), 2u);
    }
    {
        PictureCache cache(PictureCacheLimits{100, 250, 1000});
        cache.find(a.c_str());
        cache.find(b.c_str());
        EXPECT_EQ(cache.pixels(), 200u);
        cache.find(c.c_str());   // 300 pixels: a goes
        EXPECT_EQ(cache.count(), 2u);
        EXPECT_EQ(cache.pixels(), 200u);
        // A picture past the limit on its own is still handed out; everything older goes.
        Sprite* large = cache.find(big.c_str());
        ASSERT_NE(large, nullptr);
        EXPECT_EQ(large->width(), 40);
        EXPECT_EQ(cache.count(), 1u);
        EXPECT_EQ(cache.pixels(), 1600u);
        cache.find(a.c_str());
        EXPECT_EQ(cache.count(), 1u);
        EXPECT_EQ(cache.pixels(), 100u);
    }
}

TEST_F(PictureCacheTest, AMissingFileCostsNoProbeUntilTheRecheckAndComesBackWhenItAppears) {
    ManualClock time;
    PictureCache cache(PictureCacheLimits{16, 1u << 20, 1000}, time.clock());
    const std::string file = name("late.png");
    EXPECT_EQ(cache.find(file.c_str()), nullptr);
    const std::size_t loads = cache.loads(), probes = cache.probes();
    for (int frame = 0; frame < 50; ++frame) {
        time.now += 10;
        EXPECT_EQ(cache.find(file.c_str()), nullptr);
    }
    EXPECT_EQ(cache.loads(), loads);
    EXPECT_EQ(cache.probes(), probes);
    // Still missing at the recheck: one probe, no load.
    time.now += 1000;
    EXPECT_EQ(cache.find(file.c_str()), nullptr);
    EXPECT_EQ(cache.loads(), loads);
    EXPECT_EQ(cache.probes(), probes + 1);
    writePicture("late.png", 12, 6);
    time.now += 999;
    EXPECT_EQ(cache.find(file.c_str()), nullptr);   // not looked at yet
    time.now += 1;
    Sprite* appeared = cache.find(file.c_str());
    ASSERT_NE(appeared, nullptr);
    EXPECT_EQ(appeared->width(), 12);
    // Clearing forgets the miss at once.
    const std::string other = name("other.png");
    EXPECT_EQ(cache.find(other.c_str()), nullptr);
    writePicture("other.png", 4, 4);
    EXPECT_EQ(cache.find(other.c_str()), nullptr);
    cache.clear();
    EXPECT_NE(cache.find(other.c_str()), nullptr);
}

TEST_F(PictureCacheTest, AChangedOrRemovedFileIsLoadedAgainAtTheRecheck) {
    ManualClock time;
    PictureCache cache(PictureCacheLimits{16, 1u << 20, 1000}, time.clock());
    const std::string file = writePicture("changing.png", 8, 8);
    ASSERT_NE(cache.find(file.c_str()), nullptr);
    time.now += 1000;
    ASSERT_NE(cache.find(file.c_str()), nullptr);   // unchanged: probed, not loaded
    EXPECT_EQ(cache.loads(), 1u);
    writePicture("changing.png", 20, 10);
    time.now += 1000;
    Sprite* changed = cache.find(file.c_str());
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->width(), 20);
    EXPECT_EQ(cache.pixels(), 200u);
    fs::remove(fs::path(KMiscTools::getExecutableFolder()) / folder_ / "changing.png");
    time.now += 1000;
    EXPECT_EQ(cache.find(file.c_str()), nullptr);
    EXPECT_EQ(cache.pixels(), 0u);
}

TEST_F(PictureCacheTest, ADrawLeavesTheCachedPictureAsLoaded) {
    const std::string file = writePicture("state.png", 32, 16);
    const std::int32_t part[4] = {4, 2, 20, 12};
    frameOf([&] {
        EXPECT_EQ(g_gui->drawImage(file.c_str(), 90, 10, 10, 0, 200, 30, 60, part, false), 16);
        EXPECT_EQ(g_gui->drawImageScaled(file.c_str(), 0, 40, 10, 40, 2.0f, 0, 10, 20, 30), 32);
        g_gui->drawImageById(file.c_str(), 0, 10, 10, 80, 60, 100, false, 90, 90, 90);
    });
    Sprite* cached = g_gui->pictures().find(file.c_str());
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->width(), 32);
    EXPECT_EQ(cached->height(), 16);
    EXPECT_EQ(cached->alpha(), 255);
    float x1, y1, x2, y2;
    cached->sourceRect(x1, y1, x2, y2);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(y1, 0);
    EXPECT_EQ(x2, 32);
    EXPECT_EQ(y2, 16);
    // A draw of a missing file measures as a failed load did: nothing but a source rectangle.
    EXPECT_EQ(g_gui->drawImage(name("missing.png").c_str(), 255, 0, 0, 0, 255, 255, 255, part, false), 16);
    EXPECT_EQ(g_gui->drawImage(name("missing.png").c_str(), 255, 0, 0, 0, 255, 255, 255, nullptr, false), 0);
    EXPECT_EQ(g_gui->drawImageFit(name("missing.png").c_str(), 0, 0, 10, 0, 255), 0);
}

// Every immediate picture draw, tinted, faded and cut before a plain draw of the same file, as
// the cache draws them (cold and warm) and as pictures loaded for the one draw draw them.
TEST_F(PictureCacheTest, DrawsThroughTheCacheLeaveTheSamePixelsAsAPictureLoadedForTheDraw) {
    const std::string file = writePicture("pixels.png", 32, 24);
    const std::string other = writePicture("other.png", 24, 24, 3);
    const std::int32_t part[4] = {4, 2, 28, 20};
    const auto cached = [&] {
        g_gui->drawImage(file.c_str(), 128, 20, 20, 0, 255, 120, 40, part, false);
        g_gui->drawImage(file.c_str(), 255, 80, 20, 0, 255, 255, 255, nullptr, false);
        g_gui->drawImageScaled(file.c_str(), 0, 200, 140, 20, 1.5f, 0, 40, 220, 90);
        g_gui->drawImageZoomed(file.c_str(), 255, 220, 20, false, 0);
        g_gui->drawImageById(other.c_str(), 0, 150, 20, 80, 90, 100, false, 10, 200, 250);
        g_gui->drawImageById(other.c_str(), 0, 255, 120, 80, 0, 0, false, 255, 255, 255);
        g_gui->drawImageFit(file.c_str(), 180, 80, 50, 0, 70);
        g_gui->drawImageWhite(other.c_str(), 255, 260, 80, 0, 0);
    };
    // What each draw did with a picture of its own.
    const auto loadedForTheDraw = [&] {
        {
            auto s = pictureOfItsOwn(file, 128, 255, 120, 40);
            s->setSourceRect(part);
            s->blit(20, 20);
        }
        pictureOfItsOwn(file, 255)->blit(80, 20);
        pictureOfItsOwn(file, 200, 40, 220, 90)->blitZoomed(140, 20, 1.5f, 0);
        pictureOfItsOwn(file, 255)->blitZoomed(220, 20, 1.0f, 0);
        pictureOfItsOwn(other, 150, 10, 200, 250)->stretchTo(20, 80, 90, 100);
        pictureOfItsOwn(other, 255)->stretchTo(120, 80, 144, 104);
        pictureOfItsOwn(file, 70)->stretchTo(180, 80, 230, 117);
        pictureOfItsOwn(other, 255)->blit(260, 80);
    };
    const std::vector<std::uint32_t> expected = frameOf(loadedForTheDraw);
    ASSERT_FALSE(expected.empty());
    g_gui->pictures().clear();
    const std::vector<std::uint32_t> cold = frameOf(cached);
    const std::size_t loads = g_gui->pictures().loads();
    const std::vector<std::uint32_t> warm = frameOf(cached);
    EXPECT_EQ(g_gui->pictures().loads(), loads);   // the second frame loads nothing
    ASSERT_EQ(cold.size(), expected.size());
    ASSERT_EQ(warm.size(), expected.size());
    EXPECT_TRUE(cold == expected);
    EXPECT_TRUE(warm == expected);
    // The frames did draw something where the pictures are.
    const std::vector<std::uint32_t> empty = frameOf([] {});
    EXPECT_FALSE(empty == expected);
}

// Every setup pass draws a backdrop: it is loaded once, and what a draw of the same picture set
// on it before (tint, part, alpha) does not show in it.
TEST_F(PictureCacheTest, TheBackdropIsLoadedOnceAndDrawnAsAFreshLoad) {
    const std::string file = writePicture("backdrop.png", 64, 48, 7);
    const auto shown = [] {
        g_renderTarget.endIfActive();
        g_gui->canvas()->blit(0, 0);
    };
    const std::vector<std::uint32_t> expected = frameOf([&] {
        g_gui->clearCanvas();
        g_gui->beginOffscreen();
        pictureOfItsOwn(file, 255)->stretchTo(0, 0, g_gameWidth, g_gameHeight);
        shown();
    });
    ASSERT_FALSE(expected.empty());
    g_gui->pictures().clear();
    const std::size_t loads = g_gui->pictures().loads();
    const std::int32_t part[4] = {2, 2, 20, 20};
    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<std::uint32_t> drawn = frameOf([&] {
            g_gui->clearCanvas();
            g_gui->drawBackdrop(file.c_str());
            shown();
        });
        EXPECT_TRUE(drawn == expected) << "pass " << pass;
        EXPECT_EQ(g_gui->pictures().loads(), loads + 1) << "pass " << pass;
        g_gui->drawImage(file.c_str(), 90, 0, 0, 0, 200, 40, 40, part, false);
    }
}

TEST_F(PictureCacheTest, TheCacheIsClearedWhereTexturesMayBeLost) {
    const std::string file = writePicture("lost.png", 8, 8);
    // The backdrop and the title picture the GUI drew at its start are cached too.
    g_gui->pictures().clear();
    g_gui->drawImage(file.c_str(), 255, 0, 0, 0, 255, 255, 255, nullptr, false);
    EXPECT_EQ(g_gui->pictures().count(), 1u);
    g_gui->recreateCanvas();
    EXPECT_EQ(g_gui->pictures().count(), 0u);
    g_gui->drawImage(file.c_str(), 255, 0, 0, 0, 255, 255, 255, nullptr, false);
    EXPECT_EQ(g_gui->pictures().count(), 1u);
    KEvent activated{};
    activated.type = kEventActivated;
    onWindowEvent(&activated);
    EXPECT_EQ(g_gui->pictures().count(), 0u);
    g_renderTarget.endIfActive();
}

}  // namespace

TEST_F(PictureCacheTest, AFileThatDoesNotLoadIsNamedOnceHoweverItIsSpeltAndALoadedOneNever) {
    forgetMissingPictures();
    writePicture("present.png", 8, 8);
    g_gui->drawImage(name("present.png").c_str(), 255, 0, 0, 0, 255, 255, 255, nullptr, false);
    g_gui->drawImage(name("absent.png").c_str(), 255, 0, 0, 0, 255, 255, 255, nullptr, false);
    Sprite direct;
    EXPECT_FALSE(direct.load((folder_ + "\\\\absent.png").c_str(), 255));
    EXPECT_FALSE(direct.load((folder_ + "/other.png").c_str(), 255));
    const std::vector<std::string> expected = {folder_ + "/absent.png", folder_ + "/other.png"};
    EXPECT_EQ(missingPictures(), expected);
    forgetMissingPictures();
    EXPECT_TRUE(missingPictures().empty());
}

// A picture that no frame has drawn for a while gives up its texture and, drawn again, loads it
// again from its file: the same pixels as before, with the tint and source rectangle it had.
TEST_F(PictureCacheTest, AnUnusedPictureLetsItsTextureGoAndDrawsTheSameWhenUsedAgain) {
    const std::string file = writePicture("unused.png", 48, 24);
    Sprite picture;
    ASSERT_TRUE(picture.load(file.c_str(), 200));
    picture.setTint(255, 180, 90);
    const std::int32_t part[4] = {4, 2, 40, 20};
    picture.setSourceRect(part);
    Sprite target(32, 32);
    auto draw = [&] { picture.blitStretched(10, 12, 10 + 72, 12 + 36); };
    const std::vector<std::uint32_t> before = frameOf(draw);
    const std::int32_t width = picture.width(), height = picture.height();

    const std::uint32_t now = KMiscTools::getMilliseconds();
    // Drawn just now: kept.
    Sprite::releaseUnused(now, 20000);
    EXPECT_TRUE(picture.isResident());
    const int resident = Sprite::residentFilePictures();
    EXPECT_GE(Sprite::releaseUnused(now + 30000, 20000), 1);
    EXPECT_FALSE(picture.isResident());
    EXPECT_TRUE(target.isResident());   // render targets keep what was drawn into them
    EXPECT_LT(Sprite::residentFilePictures(), resident);
    EXPECT_EQ(picture.width(), width);
    EXPECT_EQ(picture.height(), height);

    const std::vector<std::uint32_t> after = frameOf(draw);
    EXPECT_TRUE(picture.isResident());
    ASSERT_EQ(after.size(), before.size());
    EXPECT_TRUE(after == before) << "the picture drew differently after loading again";
}
