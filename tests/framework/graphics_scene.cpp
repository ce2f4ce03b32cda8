// The renderer-neutral test scene: what it draws, where, and the pixels a correct frame shows.
#include "graphics_scene.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "framework/core/KMiscTools.h"
#include "framework/core/KResource.h"

namespace graphicsscene {

namespace {

// The background and the four quadrants of the small picture.
constexpr float kBackground[3] = {0.2f, 0.2f, 0.4f};   // 51, 51, 102
// kBackground in bytes: 0.2 * 255 = 51 and 0.4 * 255 = 102. The probes compare against these, so
// the two must change together.
constexpr int kBg[3] = {51, 51, 102};
constexpr int kQuadrantSide = 64;
constexpr int kTranslucentSide = 32;
constexpr int kLargeWidth = 600;   // wider than one 512-pixel texture, and two textures in all
constexpr int kLargeHeight = 300;
// Source rows 100 to 199 are drawn. At (184, 488) the band ends before x = 784 and y = 588.
constexpr int kLargeTop = 100, kLargeRows = 100;   // the band of it that is drawn
constexpr int kLargeX = 184, kLargeY = 488;
constexpr int kTargetWidth = 128, kTargetHeight = 64;
constexpr int kTextLeft = 400, kTextRight = 784;
// The lines start 45 rows apart and a band is 36 rows high, so no band reaches into the next line:
// 170 + 36 = 206, short of 215.
constexpr int kTextLineLeft = 170, kTextLineRight = 215, kTextLineCentre = 260;
constexpr int kTextBandHeight = 36;

constexpr std::uint32_t kRed = kImagePixel(255, 0, 0, 255);
constexpr std::uint32_t kGreen = kImagePixel(0, 255, 0, 255);
constexpr std::uint32_t kBlue = kImagePixel(0, 0, 255, 255);
constexpr std::uint32_t kWhite = kImagePixel(255, 255, 255, 255);

// Takes ownership of a raw pointer from a create function. A null becomes an empty unique_ptr,
// which setUp tests for.
template <class T>
std::unique_ptr<T> adopt(T* p) {
    return std::unique_ptr<T>(p);
}

// A blend of a colour over the background at alpha a.
int over(double value, int background, double a) { return static_cast<int>(value * a + background * (1 - a) + 0.5); }

}  // namespace

// Both the upload in setUp and the probes take their colours from here, so they cannot drift
// apart. Red and green wrap at 256: at (511, 107) red is 1533 & 0xFF = 253 and green is 535 & 0xFF
// = 23.
std::uint32_t largePixel(int x, int y) {
    return kImagePixel(static_cast<std::uint32_t>(x * 3) & 0xFF, static_cast<std::uint32_t>(y * 5) & 0xFF, 160, 255);
}

Scene::Scene() = default;

Scene::~Scene() {
    // The face's glyph pages are pictures: they go before the window does.
    font_.reset();
    // The batch is handed a pointer to the quadrants picture in draw, so it goes before the
    // pictures. The explicit resets keep this order whatever order the members are declared in.
    batch_.reset();
    target_.reset();
    large_.reset();
    translucent_.reset();
    quadrants_.reset();
}

// Returns false at the first step that fails; what was made until then stays with the scene and is
// freed by the destructor. draw uses every piece without checking it, so it may only follow a
// setUp that returned true.
bool Scene::setUp(const char* fontPath) {
    quadrants_ = adopt(createKGraphic());
    translucent_ = adopt(createKGraphic());
    large_ = adopt(createKGraphic());
    target_ = adopt(createKGraphic());
    batch_ = adopt(createKBatch());
    if (!quadrants_ || !translucent_ || !large_ || !target_ || !batch_) return false;

    quadrantPixels_.resize(kQuadrantSide * kQuadrantSide);
    for (int y = 0; y < kQuadrantSide; ++y)
        for (int x = 0; x < kQuadrantSide; ++x) {
            // Pixel (40, 10) is right but not bottom, so it is green, stored row by row at index
            // 10 * 64 + 40 = 680.
            bool right = x >= kQuadrantSide / 2, bottom = y >= kQuadrantSide / 2;
            quadrantPixels_[static_cast<std::size_t>(y * kQuadrantSide + x)] =
                bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed);
        }
    // Alpha 128 is 128/255, slightly more than a half, and the translucent probe computes with
    // that fraction instead of 0.5.
    translucentPixels_.assign(kTranslucentSide * kTranslucentSide, kImagePixel(255, 255, 0, 128));
    largePixels_.resize(kLargeWidth * kLargeHeight);
    for (int y = 0; y < kLargeHeight; ++y)
        for (int x = 0; x < kLargeWidth; ++x) largePixels_[static_cast<std::size_t>(y * kLargeWidth + x)] = largePixel(x, y);

    // The chain stops at the first call that fails, so a later piece is only built when the
    // earlier ones exist.
    bool ok = quadrants_->makePictureFromArray(quadrantPixels_.data(), kQuadrantSide, kQuadrantSide, true, true, false,
                                               nullptr) &&
              translucent_->makePictureFromArray(translucentPixels_.data(), kTranslucentSide, kTranslucentSide, true,
                                                 true, false, nullptr) &&
              large_->makePictureFromArray(largePixels_.data(), kLargeWidth, kLargeHeight, true, false, true, nullptr) &&
              target_->makeRenderTarget(kTargetWidth, kTargetHeight, true, true, false) &&
              batch_->allocateBuffer(64);
    // If the large picture fitted one texture, the probes around its seams would prove nothing, so
    // an untiled one counts as a failed setup.
    if (!ok || !large_->isTiled()) return false;
    font_ = std::make_unique<KTrueText>(fontPath);
    if (!font_->isOpen()) return false;
    font_->setHeight(kSceneTextHeight);
    // White matters to checkText, which finds glyphs by pixels that are bright in all three
    // channels.
    font_->setColor(1, 1, 1, 1);
    return true;
}

// Every position here has its counterpart in probes or textBands, so moving a drawing means moving
// its expected points too. The order counts where drawings overlap.
void Scene::draw(KWindow& window) {
    window.setClearColor(kBackground[0], kBackground[1], kBackground[2], 1);
    window.setWorldView(0, 0, 0, 1, true);
    KGraphic& q = *quadrants_;
    const float side = kQuadrantSide;

    // Pictures: opaque, at half alpha, tinted, zoomed, turned, translucent, stretched, mirrored.
    q.blitRect(0, 0, side, side, 16, 16, false, false);
    q.blitAlphaRectFx(0, 0, side, side, 96, 16, 0, 1, 0.5f);
    // The tint multiplies each channel: white becomes 255, 128, 64 and green becomes 0, 128, 0.
    q.setBlitColor(1, 0.5f, 0.25f, 1);
    q.blitAlphaRect(0, 0, side, side, 176, 16, false, false);
    // Back to white, so that the later blits of the same picture come out untinted.
    q.setBlitColor(1, 1, 1, 1);
    // Zoom 2 grows the picture about its centre (320, 80), so it covers x from 256 to 384 and y
    // from 16 to 144. The probes at x = 258 and x = 254 sit on either side of the left edge.
    q.blitAlphaRectFx(0, 0, side, side, 288, 48, 0, 2, 1);
    q.blitAlphaRectFx(0, 0, side, side, 416, 48, 90, 1, 1);
    translucent_->blitAlphaRect(0, 0, kTranslucentSide, kTranslucentSide, 512, 16, false, false);
    // The destination is 128 wide and 64 high: only the width doubles, so the red quadrant's
    // centre lies at (592, 76).
    q.stretchAlphaRect(0, 0, side, side, 560, 60, 688, 124, 1, 0);
    // The source corners start at the top left, the destination corners at the top right. Source
    // (0, 0) thus lands on (768, 16) and the picture is mirrored left to right.
    q.blitArbitraryQuad(0, 0, side, 0, side, side, 0, side, 768, 16, 704, 16, 704, 80, 768, 80);

    // A render target: red on the left, the green quadrant at the top of the middle, the rest
    // left clear, drawn back at (16, 176).
    target_->beginRenderToTarget();
    // Until endRenderToTarget, coordinates are the target's own, with (0, 0) at its top left
    // corner.
    target_->drawRect(0, 0, 64, 64, 1, 0, 0, 1);
    // The green quadrant lands at (64, 0) in the target. Its centre (80, 16) appears in the window
    // at (16 + 80, 176 + 16) = (96, 192), where the probe looks.
    q.blitAlphaRect(32, 0, 64, 32, 64, 0, false, false);
    target_->endRenderToTarget();
    target_->blitAlphaRect(0, 0, kTargetWidth, kTargetHeight, 16, 176, false, false);

    // Lines, rectangles and a quadrilateral.
    q.drawLine(16, 300, 208, 300, 1, 1, 1, 1);
    q.drawLine(240, 260, 240, 340, 1, 1, 1, 1);
    q.drawRect(16, 320, 112, 368, 1, 0.5f, 0, 1);
    // Drawn after the orange rectangle because it blends over it: where they overlap, half blue
    // over 255, 128, 0 gives 128, 64, 128.
    q.drawRect(64, 344, 160, 392, 0, 0, 1, 0.5f);
    // A square standing on its corner around (300, 340). The probe at (266, 306) is inside its
    // bounding box but outside the shape.
    q.drawQuad(300, 300, 340, 340, 300, 380, 260, 340, 0, 1, 1, 1);

    // One batch run: zoomed quads, one at half alpha, a turned one and a mirrored half.
    batch_->beginBatch(&q);
    batch_->addBlitAlphaRectZoom(0, 0, 32, 32, 192, 400, 1, 1, 0, 0);
    batch_->addBlitAlphaRectZoom(32, 32, 64, 64, 240, 400, 1, 0.5f, 0, 0);
    batch_->addBlitAlphaRectFx(0, 0, side, side, 288, 400, 90, 1, 1, false, false, 0, 0);
    // The mirrored top half puts green on the left, around x = 384, and red on the right, around x
    // = 416.
    batch_->addBlitRect(0, 0, side, 32, 368, 400, true, false);
    batch_->endBatch();

    // A band of the large picture, spread over textures.
    large_->blitRect(0, kLargeTop, kLargeWidth, kLargeTop + kLargeRows, kLargeX, kLargeY, false, false);

    // Text.
    font_->drawStringFromLeft("Left", kTextLeft, kTextLineLeft);
    font_->drawStringFromRight("Right", kTextRight, kTextLineRight);
    font_->drawStringCentered("Centred", kTextLeft, kTextRight, kTextLineCentre);
}

// The list is built from constants and largePixel alone and reads nothing from a scene. Most
// points on the quadrant picture are quadrant centres, well away from edges where filtering would
// mix colours.
std::vector<Probe> Scene::probes() {
    const int R[3] = {255, 0, 0}, G[3] = {0, 255, 0}, B[3] = {0, 0, 255}, W[3] = {255, 255, 255};
    auto solid = [](std::string what, int x, int y, const int* c) { return Probe{std::move(what), x, y, c[0], c[1], c[2]}; };
    // Half red over the background: 255 * 0.5 + 51 * 0.5 = 153, green 25.5 rounded up to 26, blue
    // 51.
    auto half = [](std::string what, int x, int y, const int* c) {
        return Probe{std::move(what), x, y, over(c[0], kBg[0], 0.5), over(c[1], kBg[1], 0.5), over(c[2], kBg[2], 0.5)};
    };
    std::vector<Probe> p = {
        solid("opaque red", 32, 32, R), solid("opaque green", 64, 32, G),
        solid("opaque blue", 32, 64, B), solid("opaque white", 64, 64, W),
        half("half-alpha red", 112, 32, R), half("half-alpha green", 144, 32, G),
        half("half-alpha blue", 112, 64, B), half("half-alpha white", 144, 64, W),
        Probe{"tinted red", 192, 32, 255, 0, 0}, Probe{"tinted green", 224, 32, 0, 128, 0},
        Probe{"tinted blue", 192, 64, 0, 0, 64}, Probe{"tinted white", 224, 64, 255, 128, 64},
        solid("zoomed red", 288, 48, R), solid("zoomed green", 352, 48, G),
        solid("zoomed blue", 288, 112, B), solid("zoomed white", 352, 112, W),
        solid("zoom leaves its edge", 258, 18, R), Probe{"zoom stays inside", 254, 80, kBg[0], kBg[1], kBg[2]},
        // Turned a quarter counter-clockwise: the top-left corner goes to the bottom left.
        solid("turned red", 432, 96, R), solid("turned green", 432, 64, G),
        solid("turned blue", 464, 96, B), solid("turned white", 464, 64, W),
        Probe{"translucent yellow", 528, 32, over(255, kBg[0], 128 / 255.0), over(255, kBg[1], 128 / 255.0),
              over(0, kBg[2], 128 / 255.0)},
        solid("stretched red", 592, 76, R), solid("stretched green", 656, 76, G),
        solid("stretched blue", 592, 108, B), solid("stretched white", 656, 108, W),
        solid("mirrored quad red", 752, 32, R), solid("mirrored quad green", 720, 32, G),
        solid("mirrored quad blue", 752, 64, B), solid("mirrored quad white", 720, 64, W),
        solid("target red", 48, 208, R), solid("target green", 96, 192, G),
        Probe{"target clear right", 120, 208, kBg[0], kBg[1], kBg[2]},
        Probe{"target clear middle", 96, 228, kBg[0], kBg[1], kBg[2]},
        Probe{"horizontal line", 100, 300, 255, 255, 255, 3, 1},
        Probe{"vertical line", 240, 300, 255, 255, 255, 3, 1},
        Probe{"between lines", 100, 310, kBg[0], kBg[1], kBg[2]},
        Probe{"orange rectangle", 40, 330, 255, 128, 0},
        Probe{"blue over orange", 88, 356, 128, 64, 128},
        Probe{"blue over background", 136, 380, over(0, kBg[0], 0.5), over(0, kBg[1], 0.5), over(255, kBg[2], 0.5)},
        Probe{"quadrilateral", 300, 340, 0, 255, 255},
        Probe{"outside the quadrilateral", 266, 306, kBg[0], kBg[1], kBg[2]},
        solid("batch red", 208, 416, R), half("batch half white", 256, 416, W),
        solid("batch turned red", 304, 448, R), solid("batch turned green", 304, 416, G),
        solid("batch turned white", 336, 416, W),
        solid("batch mirrored green", 384, 416, G), solid("batch mirrored red", 416, 416, R),
    };
    // The large picture around its texture seams and corners.
    for (int x : {0, 5, 250, 505, 510, 511, 512, 513, 520, 598, 599})
        for (int y : {100, 107, 150, 199}) {
            std::uint32_t c = largePixel(x, y);
            // Source coordinates become window coordinates by leaving out the undrawn rows above
            // the band: (511, 150) is expected at (184 + 511, 488 + 150 - 100) = (695, 538).
            p.push_back(Probe{"large picture (" + std::to_string(x) + ", " + std::to_string(y) + ")", kLargeX + x,
                              kLargeY + y - kLargeTop, static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                              static_cast<int>((c >> 16) & 0xFF), 2});
        }
    // Four pixels past the edge the background must show, so a texture drawn wider than its part
    // of the picture is caught.
    p.push_back(Probe{"right of the large picture", kLargeX + kLargeWidth + 4, kLargeY + 50, kBg[0], kBg[1], kBg[2]});
    p.push_back(Probe{"below the large picture", kLargeX + 50, kLargeY + kLargeRows + 4, kBg[0], kBg[1], kBg[2]});
    return p;
}

// The widths are measured with the scene's own font, so the bands follow whichever face was
// loaded. Without a font the list is empty, and checkText then reports nothing.
std::vector<TextBand> Scene::textBands() const {
    std::vector<TextBand> bands;
    if (!font_) return bands;
    auto width = [&](const char* text) { return static_cast<int>(font_->getStringWidth(text)); };
    // Glyphs stand a few pixels inside their advance; the bands allow for the side bearings.
    constexpr int kBearing = 5;
    // With a width of 60, the first bright column must lie in 400 to 405 and the last in 455 to
    // 460.
    bands.push_back({"left-aligned", kTextLineLeft, kTextLineLeft + kTextBandHeight, kTextLeft, kTextLeft + kBearing,
                     kTextLeft + width("Left") - kBearing, kTextLeft + width("Left")});
    bands.push_back({"right-aligned", kTextLineRight, kTextLineRight + kTextBandHeight,
                     kTextRight - width("Right"), kTextRight - width("Right") + kBearing, kTextRight - kBearing,
                     kTextRight});
    // Half of the free space goes to the left. With a width of 100 that is 400 + (784 - 100 - 400)
    // / 2 = 542.
    int start = kTextLeft + (kTextRight - width("Centred") - kTextLeft) / 2;
    bands.push_back({"centred", kTextLineCentre, kTextLineCentre + kTextBandHeight, start, start + kBearing,
                     start + width("Centred") - kBearing, start + width("Centred")});
    return bands;
}

// Gives one line for each probe that no pixel satisfied, so an empty result means success. The
// frame must hold pixels; they are read without a null check.
std::vector<std::string> checkProbes(const KImage& frame, const std::vector<Probe>& probes) {
    std::vector<std::string> failures;
    auto at = [&](int x, int y) { return frame.getPixels()[static_cast<std::size_t>(y) * frame.getWidth() + x]; };
    for (const Probe& p : probes) {
        bool matched = false;
        int seen[3] = {-1, -1, -1};
        // Searches the square around the point and stops at the first match. A radius of 0 tests
        // the point alone, a radius of 1 tests nine pixels.
        for (int dy = -p.radius; dy <= p.radius && !matched; ++dy)
            for (int dx = -p.radius; dx <= p.radius && !matched; ++dx) {
                int x = p.x + dx, y = p.y + dy;
                // Keeps the lookup inside the frame. A probe wholly outside never matches and is
                // reported with -1, -1, -1 as the colour found.
                if (x < 0 || y < 0 || x >= frame.getWidth() || y >= frame.getHeight()) continue;
                std::uint32_t c = at(x, y);
                int rgb[3] = {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                              static_cast<int>((c >> 16) & 0xFF)};
                // Only the centre pixel is remembered for the message, even when its neighbours
                // were tried too.
                if (dx == 0 && dy == 0) std::copy(rgb, rgb + 3, seen);
                matched = std::abs(rgb[0] - p.r) <= p.tolerance && std::abs(rgb[1] - p.g) <= p.tolerance &&
                          std::abs(rgb[2] - p.b) <= p.tolerance;
            }
        if (!matched) {
            std::ostringstream line;
            line << p.what << " at (" << p.x << ", " << p.y << "): expected (" << p.r << ", " << p.g << ", " << p.b
                 << "), found (" << seen[0] << ", " << seen[1] << ", " << seen[2] << ")";
            failures.push_back(line.str());
        }
    }
    return failures;
}

// Finds the leftmost and rightmost bright columns within each band's rows and tests them against
// the allowed ranges. It checks where the text lies, not what it says.
std::vector<std::string> checkText(const KImage& frame, const std::vector<TextBand>& bands) {
    std::vector<std::string> failures;
    for (const TextBand& band : bands) {
        // -1 stands for no bright pixel. It is below every leftMin that textBands produces, so
        // missing text is reported as a failure.
        int left = -1, right = -1;
        for (int y = std::max(band.top, 0); y < std::min(band.bottom, frame.getHeight()); ++y)
            for (int x = 0; x < frame.getWidth(); ++x) {
                std::uint32_t c = frame.getPixels()[static_cast<std::size_t>(y) * frame.getWidth() + x];
                // The background 51, 51, 102 stays well below 160. A glyph edge at half coverage
                // gives red 153 and does not count either, so faint smoothing does not widen the
                // span.
                bool bright = (c & 0xFF) > 160 && ((c >> 8) & 0xFF) > 160 && ((c >> 16) & 0xFF) > 160;
                // Columns left of 360 belong to other drawings. The white vertical line at x = 240
                // crosses the rows of the centred text and would otherwise be taken for its start.
                if (!bright || x < kTextLeft - 40) continue;
                if (left < 0 || x < left) left = x;
                if (x > right) right = x;
            }
        if (left < band.leftMin || left > band.leftMax || right < band.rightMin || right > band.rightMax) {
            std::ostringstream line;
            line << band.what << " text spans " << left << " to " << right << ", expected a start in " << band.leftMin
                 << ".." << band.leftMax << " and an end in " << band.rightMin << ".." << band.rightMax;
            failures.push_back(line.str());
        }
    }
    return failures;
}

std::vector<std::string> compareFrames(const KImage& frame, const KImage& reference, const FrameAgreement& agreement) {
    std::vector<std::string> failures;
    // The loop below walks both images with one index, so a difference in size or missing pixels
    // ends the comparison here with a single line.
    if (frame.getWidth() != reference.getWidth() || frame.getHeight() != reference.getHeight() || !frame.getPixels() ||
        !reference.getPixels()) {
        std::ostringstream line;
        line << "frame is " << frame.getWidth() << "x" << frame.getHeight() << ", reference "
             << reference.getWidth() << "x" << reference.getHeight();
        failures.push_back(line.str());
        return failures;
    }
    constexpr std::size_t kShown = 8;
    std::vector<std::string> examples;
    std::size_t differing = 0;
    std::size_t total = static_cast<std::size_t>(frame.getWidth()) * static_cast<std::size_t>(frame.getHeight());
    for (std::size_t i = 0; i < total; ++i) {
        std::uint32_t a = frame.getPixels()[i], b = reference.getPixels()[i];
        int worst = 0;
        // Shifts 0, 8 and 16 cover red, green and blue; alpha is left out. The largest channel
        // difference decides, not the sum.
        for (int shift = 0; shift < 24; shift += 8)
            worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
        if (worst <= agreement.tolerance) continue;
        ++differing;
        if (examples.size() < kShown) {
            std::ostringstream line;
            // The position is written before std::hex and so stays decimal. Red is the low byte,
            // so the colours read as blue, green, red: pure red prints as ff.
            line << "(" << i % frame.getWidth() << ", " << i / frame.getWidth() << ") is " << std::hex << (a & 0xFFFFFF)
                 << ", reference " << (b & 0xFFFFFF);
            examples.push_back(line.str());
        }
    }
    // Differing pixels are tolerated up to a share of the frame, and hitting the limit exactly
    // still passes. A share of 0.01 in an 800x600 frame allows 4800 pixels.
    if (static_cast<double>(differing) > agreement.maxDifferingShare * static_cast<double>(total)) {
        std::ostringstream line;
        line << differing << " of " << total << " pixels differ by more than " << agreement.tolerance
             << " (at most " << agreement.maxDifferingShare * 100 << "% may), for example:";
        failures.push_back(line.str());
        failures.insert(failures.end(), examples.begin(), examples.end());
    }
    return failures;
}

bool loadFrame(const char* path, KImage& frame) {
    unsigned char* data = nullptr;
    std::size_t size = 0;
    if (!KResource::loadResource(path, data, size)) return false;
    // The loaded array belongs to the caller, and this frees it whether or not the decoding
    // succeeds.
    std::unique_ptr<unsigned char[]> owned(data);
    return frame.decodeImage(data, size, kImageFormatPng);
}

}  // namespace graphicsscene
