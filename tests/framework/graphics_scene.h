// One test scene drawn only through the window, picture, batch and text interfaces, so that every
// renderer draws the same frame: pictures with alpha, tint, scale and rotation, a stretched and a
// mirrored quad, a render target drawn back, lines, rectangles, a quadrilateral, a batch, a large
// picture spread over several textures, and TrueType text drawn left, right and centred. It comes
// with the pixels a correct frame shows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/KBatch.h"
#include "framework/graphics/KGraphic.h"
#include "framework/image/KImage.h"
#include "framework/text/KTrueText.h"
#include "framework/window/KWindow.h"

namespace graphicsscene {

constexpr int kSceneWidth = 800;
constexpr int kSceneHeight = 600;
constexpr const char* kSceneFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kSceneTextHeight = 24;

// A pixel of the frame and the colour it should have. With a radius, some pixel within that many
// pixels of (x, y) must have it (for one-pixel lines, whose row a renderer may round either way).
struct Probe {
    std::string what;
    int x, y;
    int r, g, b;
    int tolerance = 3;
    int radius = 0;
};

// Where a line of text must lie: its bright pixels within the band from top to bottom, and the
// columns that its leftmost and rightmost bright pixels must fall between.
struct TextBand {
    std::string what;
    int top, bottom;
    int leftMin, leftMax;
    int rightMin, rightMax;
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Makes the pictures, the batch and the face through the framework's factories (a window of
    // the renderer must exist); false when the renderer gives none of them or a picture fails.
    bool setUp(const char* fontPath = kSceneFont);
    // Draws one frame into the back buffer of a window of kSceneWidth x kSceneHeight; no flip.
    void draw(KWindow& window);

    static std::vector<Probe> probes();
    // Where the three lines of text must lie, from the face's own string widths (after setUp).
    std::vector<TextBand> textBands() const;

private:
    std::vector<std::uint32_t> quadrantPixels_, translucentPixels_, largePixels_;
    std::unique_ptr<KGraphic> quadrants_, translucent_, large_, target_;
    std::unique_ptr<KBatch> batch_;
    std::unique_ptr<KTrueText> font_;
};

// The pixels of large picture of the scene, x and y in the picture: a pattern whose every pixel
// differs from its neighbours, so that a tile out of place by one pixel shows.
std::uint32_t largePixel(int x, int y);

// Readable lines for every probe the frame fails (empty when it passes). The frame's rows run
// from the top.
std::vector<std::string> checkProbes(const KImage& frame, const std::vector<Probe>& probes);
std::vector<std::string> checkText(const KImage& frame, const std::vector<TextBand>& bands);

// How far one renderer's frame may stray from another's: a pixel differs when a channel is off by
// more than tolerance; at most maxDifferingShare of all pixels (edges of lines, glyphs and turned
// quads, which renderers round differently) may differ.
struct FrameAgreement {
    int tolerance = 8;
    double maxDifferingShare = 0.002;
};

// Readable lines when the frames disagree (empty when they agree): a size mismatch, or too many
// differing pixels, with the first few of them.
std::vector<std::string> compareFrames(const KImage& frame, const KImage& reference,
                                       const FrameAgreement& agreement = FrameAgreement{});

// Reads a PNG file into the image; false when it is missing or undecodable.
bool loadFrame(const char* path, KImage& frame);

}  // namespace graphicsscene
