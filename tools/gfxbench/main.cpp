// gfxbench: draws a GUI-like frame (2,000 picture blits and 200 lines of TrueType text, each line
// one text batch) at 1280 x 720 on the OpenGL, Direct3D 9 and Direct3D 11 renderers, unpaced, and
// prints the frames per second of each. The Direct3D 11 run reads its shaders from
// 3D/shaders/dx11 under the working folder (run it in the program folder).
// Usage: gfxbench [frames] [font file] [gl | d3d9 | d3d11 | both | all]
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphic.h"
#include "framework/image/KImage.h"
#include "framework/text/KTrueText.h"
#include "framework/window/KWindow.h"
#include "framework/window/KWindowD3D11.h"
#include "tools/common/bench_window.h"

namespace {

// Measures how fast each chosen renderer redraws one fixed scene. main checks the arguments and
// calls run once per renderer; run opens a window, makes the atlas picture and the font, and
// prepares the blits and text lines before any drawing. A lambda then draws the whole scene from
// those lists, first for untimed warm-up frames and then against the clock. The seeded generator
// gives each run the same blits, so the printed rates can be compared.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kBlits = 2000;
constexpr int kTextLines = 200;
constexpr int kWarmUpFrames = 20;
constexpr int kDefaultFrames = 300;
constexpr int kAtlasSide = 256;
// The atlas is 256 / 64 = 4 cells a side. run picks cells with a literal % 4 and atlasPixels
// centres its circles on 31.5, so both depend on these sizes.
constexpr int kCellSide = 64;
constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A fixed sequence, so that every run draws the same frame.
struct Lcg {
    std::uint32_t state = 12345;
    std::uint32_t next() { return state = state * 1664525u + 1013904223u; }
    // Keeps the top 24 bits, which a float holds exactly: the largest result is 16777215 /
    // 16777216, so 1 is never reached.
    float unit() { return static_cast<float>(next() >> 8) / 16777216.0f; }
};

struct Blit {
    float sx, sy;
    std::int16_t x, y;
    int kind;   // 0 blended, 1 rotated and zoomed, 2 opaque
    // Used by kind 1 alone, yet drawn from the generator for every blit.
    float angle, zoom, alpha;
};

// Sixteen cells of 64 x 64, each a colour with a soft round edge.
std::vector<std::uint32_t> atlasPixels() {
    std::vector<std::uint32_t> pixels(kAtlasSide * kAtlasSide);
    for (int y = 0; y < kAtlasSide; ++y)
        for (int x = 0; x < kAtlasSide; ++x) {
            // Pixel (130, 70) lies in column 2 of row 1, so in cell 1 * 4 + 2 = 6.
            int cell = (y / kCellSide) * (kAtlasSide / kCellSide) + x / kCellSide;
            float dx = static_cast<float>(x % kCellSide) - 31.5f, dy = static_cast<float>(y % kCellSide) - 31.5f;
            float d = dx * dx + dy * dy;
            // Solid within radius 28, half transparent up to 32, clear beyond. Halfway down a
            // cell's left edge d is 992.5, which gives 128; in its corner d is 1984.5, which gives
            // 0.
            std::uint32_t alpha = d < 28 * 28 ? 255 : d < 32 * 32 ? 128 : 0;
            pixels[static_cast<std::size_t>(y * kAtlasSide + x)] =
                kImagePixel(40 + cell * 13, 255 - cell * 11, (cell * 53) & 0xFF, alpha);
        }
    return pixels;
}

// One run on a renderer; false when its window, picture or font cannot be made.
bool run(int renderer, const char* rendererName, int frames, const char* font) {
    std::unique_ptr<KWindow> window =
        openBenchGameWindow("gfxbench", rendererName, renderer, false, kWidth, kHeight, "Corvanel graphics benchmark");
    if (!window) return false;

    std::vector<std::uint32_t> pixels = atlasPixels();
    std::unique_ptr<KGraphic> atlas(createKGraphic());
    if (!atlas || !atlas->makePictureFromArray(pixels.data(), kAtlasSide, kAtlasSide, true, true, false, nullptr)) {
        std::fprintf(stderr, "gfxbench: the picture could not be made\n");
        return false;
    }
    auto text = std::make_unique<KTrueText>(font);
    if (!text->isOpen()) {
        std::fprintf(stderr, "gfxbench: cannot read the font %s\n", font);
        return false;
    }
    text->setHeight(14);
    text->setColor(1, 1, 1, 1);

    Lcg random;
    std::vector<Blit> blits(kBlits);
    for (Blit& b : blits) {
        // The shift drops the lowest bits, which repeat quickly in a generator of this kind: bit 0
        // simply alternates. Adding, removing or reordering calls in this loop changes the scene
        // and makes earlier figures incomparable.
        b.sx = static_cast<float>((random.next() >> 4) % 4 * kCellSide);
        b.sy = static_cast<float>((random.next() >> 4) % 4 * kCellSide);
        // unit() stays below 1, so x is at most 1215 and an unzoomed cell never crosses the right
        // edge.
        b.x = static_cast<std::int16_t>(random.unit() * (kWidth - kCellSide));
        b.y = static_cast<std::int16_t>(random.unit() * (kHeight - kCellSide));
        std::uint32_t k = (random.next() >> 4) % 10;
        // Seven values of ten give a blended blit, two a rotated one and one an opaque one.
        b.kind = k < 7 ? 0 : k < 9 ? 1 : 2;
        b.angle = random.unit() * 360.0f;
        b.zoom = 0.5f + random.unit();
        b.alpha = 0.5f + random.unit() * 0.5f;
    }
    std::vector<std::string> lines(kTextLines);
    for (int i = 0; i < kTextLines; ++i)
        lines[static_cast<std::size_t>(i)] = "Race " + std::to_string(i + 1) + "  3:45 Handicap Stakes  7f  " +
                                             std::to_string(100 + i * 7) + " runners";

    auto drawFrame = [&] {
        window->setClearColor(0.1f, 0.15f, 0.2f, 1);
        window->setWorldView(0, 0, 0, 1, true);
        for (const Blit& b : blits) {
            const float sx2 = b.sx + kCellSide, sy2 = b.sy + kCellSide;
            if (b.kind == 0) atlas->blitAlphaRect(b.sx, b.sy, sx2, sy2, b.x, b.y, false, false);
            else if (b.kind == 1) atlas->blitAlphaRectFx(b.sx, b.sy, sx2, sy2, b.x, b.y, b.angle, b.zoom, b.alpha);
            else atlas->blitRect(b.sx, b.sy, sx2, sy2, b.x, b.y);
        }
        for (int i = 0; i < kTextLines; ++i)
            text->drawStringFromLeft(lines[static_cast<std::size_t>(i)].c_str(), 10 + (i / 50) * 320, 4 + (i % 50) * 14);
        window->flipBackBuffer(false);
    };

    // First-use costs fall into these frames and stay out of the measured time.
    for (int i = 0; i < kWarmUpFrames && !window->isQuit(); ++i) drawFrame();
    auto start = std::chrono::steady_clock::now();
    // Declared outside the loop because closing the window ends it early, and the rate must use
    // the frames really drawn.
    int drawn = 0;
    for (; drawn < frames && !window->isQuit(); ++drawn) drawFrame();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    char adapter[256] = {};
    window->getAdapterName(adapter, sizeof adapter);
    std::printf("%s (%s): %d frames of %d blits and %d text batches at %dx%d in %.2f s: %.1f frames per second\n",
                rendererName, adapter, drawn, kBlits, kTextLines, kWidth, kHeight, seconds, seconds > 0 ? drawn / seconds : 0.0);
    // Font and picture go before the window they were made under, the same order in which an early
    // return destroys them.
    text.reset();
    atlas.reset();
    window.reset();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // atoi turns a word into 0, which the check below rejects, so a renderer name cannot stand in
    // first place.
    int frames = argc > 1 ? std::atoi(argv[1]) : kDefaultFrames;
    const char* font = argc > 2 ? argv[2] : kDefaultFont;
    // "both" means OpenGL and Direct3D 9; only "all" adds Direct3D 11.
    std::string which = argc > 3 ? argv[3] : "both";
    if (frames <= 0 || (which != "gl" && which != "d3d9" && which != "d3d11" && which != "both" && which != "all")) {
        std::fprintf(stderr, "usage: gfxbench [frames] [font file] [gl | d3d9 | d3d11 | both | all]\n");
        return 2;
    }
    bool ok = true;
    // run stands left of && so that it is still called after an earlier renderer has failed.
    if (which == "gl" || which == "both" || which == "all") ok = run(kRendererOpenGL, "OpenGL", frames, font) && ok;
    if (which == "d3d9" || which == "both" || which == "all") ok = run(kRendererDirect3D9, "Direct3D 9", frames, font) && ok;
    if (which == "d3d11" || which == "all") {
        if (!std::filesystem::exists("3D/shaders/dx11/sprite.fx")) {
            std::fprintf(stderr, "gfxbench: no 3D/shaders/dx11 here for Direct3D 11 (run it in the program folder)\n");
            ok = false;
        } else {
            g_d3d11VSyncOff = true;
            ok = run(kRendererDirect3D11, "Direct3D 11", frames, font) && ok;
        }
    }
    return ok ? 0 : 1;
}
