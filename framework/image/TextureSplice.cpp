// Texture splicing: how a picture larger than one texture is cut into pieces of 512 × 512
// textures with duplicated border lines, which non-overlapping pieces draw it, and the clipping of
// triangles to a piece.
#include "framework/image/TextureSplice.h"

#include <algorithm>
#include <array>
#include <vector>

#include "framework/core/KMathTools.h"

namespace {

constexpr int kTextureNodes = 96;
constexpr int kImageNodes = 64;
constexpr int kSide = static_cast<int>(kSpliceTextureSize);

// The fixed layouts of the two common screen sizes, each followed by an empty record.
const KGraphicTile kSplices800x600[8] = {
    {0, 0, 512, 512, 0, 0, 0},       {0, 511, 512, 600, 1, 0, 0},     {511, 0, 800, 422, 1, 0, 90},
    {511, 421, 733, 600, 1, 290, 91}, {511, 421, 733, 422, 1, 290, 90}, {732, 421, 800, 600, 1, 290, 272},
    {732, 421, 800, 422, 1, 290, 271}, {},
};
const KGraphicTile kSplices1024x768[5] = {
    {0, 0, 512, 512, 0, 0, 0}, {512, 0, 1024, 512, 1, 0, 0}, {0, 512, 512, 768, 2, 0, 0},
    {512, 512, 1024, 768, 3, 0, 0}, {},
};

struct Node {
    bool split = false;
    int first = -1, second = -1;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int texture = 0;
    bool placed = false;
    bool top = false, bottom = false, left = false, right = false;  // image nodes: borders to duplicate

    int width() const { return x2 - x1; }
    int height() const { return y2 - y1; }
    bool free() const { return !split && !placed; }
};

enum class Outcome { Done, Restart, Fail };

// Guillotine packing of the picture's rectangles into textures, one attempt.
class Planner {
public:
    const char* error = nullptr;
    int textures = 0;
    std::vector<KGraphicTile> splices;

    Outcome run(int width, int height, int initialTextures) {
        Node& root = images_[imageCount_++];
        root.x2 = width;
        root.y2 = height;
        root.top = root.bottom = root.left = root.right = true;
        for (int i = 0; i < initialTextures; i++)
            if (!addTexture()) return Outcome::Fail;

        for (;;) {
            int image = firstFreeImage();
            if (image < 0) return Outcome::Done;
            if (freeTextureArea() != 0 && double(freeImageArea()) / double(freeTextureArea()) > 1.0)
                if (!addTexture()) return Outcome::Fail;
            int texture = bestFreeTexture();
            if (texture < 0) {
                if (!addTexture()) return Outcome::Fail;
                texture = bestFreeTexture();
                if (texture < 0) return Outcome::Fail;
            }
            for (;;) {
                Node& I = images_[image];
                Node& T = textureNodes_[texture];
                int paddedWidth = I.width(), paddedHeight = I.height();
                if (I.top && T.y1 > 0) paddedHeight++;
                if (I.bottom && paddedHeight < kSide) paddedHeight++;
                if (I.left && T.x1 > 0) paddedWidth++;
                if (I.right && paddedWidth < kSide) paddedWidth++;

                if (T.width() == paddedWidth && T.height() == paddedHeight) {
                    if (!place(I, T)) return Outcome::Restart;
                    if (firstFreeImage() < 0) return Outcome::Done;
                    break;
                }
                if (T.width() >= paddedWidth && T.height() >= paddedHeight) {
                    texture = splitTexture(texture, paddedWidth, paddedHeight);
                    if (texture < 0) return Outcome::Restart;
                } else {
                    image = splitImage(image, T.width(), T.height());
                    if (image < 0) return Outcome::Restart;
                }
            }
        }
    }

private:
    bool addTexture() {
        if (textures >= kMaxSpliceTextures) return fail("Out of Textures");
        if (textureCount_ >= kTextureNodes) return fail("Out of Nodes");
        Node& node = textureNodes_[textureCount_++];
        node.x2 = kSide;
        node.y2 = kSide;
        node.texture = textures++;
        return true;
    }

    bool fail(const char* text) {
        error = text;
        return false;
    }

    int firstFreeImage() const {
        for (int i = 0; i < imageCount_; i++)
            if (images_[i].free()) return i;
        return -1;
    }

    long long freeImageArea() const {
        long long area = 0;
        for (int i = 0; i < imageCount_; i++)
            if (images_[i].free()) area += (long long)images_[i].width() * images_[i].height();
        return area;
    }

    long long freeTextureArea() const {
        long long area = 0;
        for (int i = 0; i < textureCount_; i++)
            if (textureNodes_[i].free()) area += (long long)textureNodes_[i].width() * textureNodes_[i].height();
        return area;
    }

    // The first free node, replaced by any later one at least as wide and as tall.
    int bestFreeTexture() const {
        int best = -1;
        for (int i = 0; i < textureCount_; i++) {
            const Node& node = textureNodes_[i];
            if (!node.free()) continue;
            if (best < 0 || (node.width() >= textureNodes_[best].width() && node.height() >= textureNodes_[best].height()))
                best = i;
        }
        return best;
    }

    bool emit(float x1, float y1, float x2, float y2, int texture, float texX, float texY) {
        if (splices.size() >= static_cast<std::size_t>(kMaxSplices)) return fail("Out of Splices.");
        splices.push_back(KGraphicTile{x1, y1, x2, y2, texture, texX, texY});
        return true;
    }

    // The picture piece goes in with its duplicated border lines around it.
    bool place(Node& I, Node& T) {
        const int bx = (I.left && T.x1 > 0) ? 1 : 0;
        const int by = (I.top && T.y1 > 0) ? 1 : 0;
        const int tex = T.texture;
        if (!emit(I.x1, I.y1, I.x2, I.y2, tex, T.x1 + bx, T.y1 + by)) return false;
        if (I.left && T.x1 > 0 && !emit(I.x1, I.y1, I.x1 + 1, I.y2, tex, T.x1, T.y1 + by)) return false;
        if (I.top && T.y1 > 0 && !emit(I.x1, I.y1, I.x2, I.y1 + 1, tex, T.x1 + bx, T.y1)) return false;
        if (I.bottom && T.y2 < kSide && !emit(I.x1, I.y2 - 1, I.x2, I.y2, tex, T.x1 + bx, T.y2 - 1)) return false;
        if (I.right && T.x2 < kSide && !emit(I.x2 - 1, I.y1, I.x2, I.y2, tex, T.x2 - 1, T.y1 + by)) return false;
        I.placed = true;
        T.placed = true;
        return true;
    }

    // Cuts the free texture node to the padded size along its smaller spare side, leaving a one-pixel
    // gap between the children; returns the first child.
    int splitTexture(int index, int width, int height) {
        if (textureNodes_[index].split) return fail("NULL Node Pointer"), -1;
        if (textureCount_ + 2 > kTextureNodes) return fail("Out of Nodes"), -1;
        const int a = textureCount_++, b = textureCount_++;
        Node& T = textureNodes_[index];
        Node& first = textureNodes_[a];
        Node& second = textureNodes_[b];
        first = second = Node{};
        first.texture = second.texture = T.texture;
        if (T.height() - height < T.width() - width) {
            first.x1 = T.x1, first.y1 = T.y1, first.x2 = T.x1 + width, first.y2 = T.y2;
            second.x1 = T.x1 + width + 1, second.y1 = T.y1, second.x2 = T.x2, second.y2 = T.y2;
        } else {
            first.x1 = T.x1, first.y1 = T.y1, first.x2 = T.x2, first.y2 = T.y1 + height;
            second.x1 = T.x1, second.y1 = T.y1 + height + 1, second.x2 = T.x2, second.y2 = T.y2;
        }
        T.split = true;
        T.first = a;
        T.second = b;
        return a;
    }

    // Cuts the picture piece to the texture node's size; the children overlap by one line, which is
    // the duplicated border of each. Returns the first child.
    int splitImage(int index, int width, int height) {
        if (images_[index].split) return fail("NULL Node Pointer"), -1;
        if (imageCount_ + 2 > kImageNodes) return fail("Out of Nodes"), -1;
        const int a = imageCount_++, b = imageCount_++;
        Node& I = images_[index];
        Node& first = images_[a];
        Node& second = images_[b];
        first = second = Node{};
        if (I.width() - width > I.height() - height) {
            first.x1 = I.x1, first.y1 = I.y1, first.x2 = I.x1 + width, first.y2 = I.y2;
            first.top = I.top, first.bottom = I.bottom, first.left = I.left, first.right = true;
            second.x1 = I.x1 + width - 1, second.y1 = I.y1, second.x2 = I.x2, second.y2 = I.y2;
            second.top = I.top, second.bottom = I.bottom, second.right = I.right, second.left = false;
            if (second.width() > kSide) second.x1++;
        } else {
            first.x1 = I.x1, first.y1 = I.y1, first.x2 = I.x2, first.y2 = I.y1 + height;
            first.left = I.left, first.right = I.right, first.top = I.top, first.bottom = true;
            second.x1 = I.x1, second.y1 = I.y1 + height - 1, second.x2 = I.x2, second.y2 = I.y2;
            second.left = I.left, second.right = I.right, second.bottom = I.bottom, second.top = false;
            if (second.height() > kSide) second.y1++;
        }
        I.split = true;
        I.first = a;
        I.second = b;
        return a;
    }

    std::array<Node, kTextureNodes> textureNodes_{};
    int textureCount_ = 0;
    std::array<Node, kImageNodes> images_{};
    int imageCount_ = 0;
};

long copyFixed(const KGraphicTile* fixed, long count, KGraphicTile* splices) {
    std::copy(fixed, fixed + count + 1, splices);
    return count;
}

long wholePicture(long width, long height, KGraphicTile* splices) {
    splices[0] = KGraphicTile{0, 0, float(width), float(height), 0, 0, 0};
    return 1;
}

// Shared table of clipped triangles: a triangle clipped by four sides has at most seven corners.
std::array<float, 5 * 6> g_clipped{};

}  // namespace

long planSplices(long width, long height, KGraphicTile* splices) {
    if (width == 800 && height == 600) return copyFixed(kSplices800x600, 7, splices);
    if (width == 1024 && height == 768) return copyFixed(kSplices1024x768, 4, splices);

    int initialTextures = 0;
    for (;;) {
        Planner planner;
        Outcome outcome = planner.run(static_cast<int>(width), static_cast<int>(height), initialTextures);
        if (outcome == Outcome::Done) {
            std::copy(planner.splices.begin(), planner.splices.end(), splices);
            return static_cast<long>(planner.splices.size());
        }
        if (outcome == Outcome::Restart && planner.textures < kMaxSpliceTextures) {
            initialTextures = planner.textures + 1;
            continue;
        }
        kSetLastError(outcome == Outcome::Restart ? "Out of Textures" : planner.error);
        return wholePicture(width, height, splices);
    }
}

long getDrawPieces(long count, const KGraphicTile* splices, long width, long height, KGraphicTile* pieces) {
    std::vector<float> consumed(static_cast<std::size_t>(std::max(count, 0L)), 0.0f);
    long produced = 0;
    float y = 0;
    while (y < height) {
        float x = 0;
        float band = -1;
        while (x < width) {
            // In list order: the first splice here that still has rows to give, else step over the
            // first one that holds the point.
            long chosen = -1, holder = -1;
            for (long i = 0; i < count; i++) {
                const KGraphicTile& s = splices[i];
                if (x < s.x1 || x >= s.x2 || y < s.y1 || y >= s.y2) continue;
                band = band < 0 ? s.y2 - y : std::min(band, s.y2 - y);
                if (holder < 0) holder = i;
                if (chosen < 0 && consumed[i] < s.y2) chosen = i;
            }
            if (chosen >= 0) {
                const KGraphicTile& s = splices[chosen];
                const float top = std::max(y, consumed[chosen]);
                pieces[produced++] =
                    KGraphicTile{x, top, s.x2, s.y2, s.textureIndex, s.texX + (x - s.x1), s.texY + (top - s.y1)};
                consumed[chosen] = s.y2;
                x = s.x2;
            } else if (holder >= 0) {
                x = splices[holder].x2;
            } else {
                break;
            }
        }
        if (band <= 0) break;  // nothing holds this band
        y += band;
    }
    return produced;
}

long clipTriangleToRect(const float*& triangles, const float* points, float x1, float y1, float x2, float y2) {
    struct P {
        float x, y;
    };
    std::vector<P> polygon = {{points[0], points[1]}, {points[2], points[3]}, {points[4], points[5]}};
    // Sutherland-Hodgman against each side in turn: inside(p) and the crossing of an edge with the side.
    auto clip = [&](auto inside, auto cross) {
        std::vector<P> out;
        for (std::size_t i = 0; i < polygon.size(); i++) {
            const P a = polygon[i], b = polygon[(i + 1) % polygon.size()];
            const bool ina = inside(a), inb = inside(b);
            if (ina) out.push_back(a);
            if (ina != inb) out.push_back(cross(a, b));
        }
        polygon = std::move(out);
    };
    auto atX = [](P a, P b, float x) { return P{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
    auto atY = [](P a, P b, float y) { return P{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
    clip([&](P p) { return p.x >= x1; }, [&](P a, P b) { return atX(a, b, x1); });
    clip([&](P p) { return p.x <= x2; }, [&](P a, P b) { return atX(a, b, x2); });
    clip([&](P p) { return p.y >= y1; }, [&](P a, P b) { return atY(a, b, y1); });
    clip([&](P p) { return p.y <= y2; }, [&](P a, P b) { return atY(a, b, y2); });

    long count = 0;
    for (std::size_t i = 1; i + 1 < polygon.size() && count < 5; i++, count++) {
        float* t = g_clipped.data() + count * 6;
        t[0] = polygon[0].x, t[1] = polygon[0].y;
        t[2] = polygon[i].x, t[3] = polygon[i].y;
        t[4] = polygon[i + 1].x, t[5] = polygon[i + 1].y;
    }
    triangles = g_clipped.data();
    return count;
}
