// KGraphicCommon: the shared settings, the masked loading paths, the blit entry points and the tiled
// geometry of the OpenGL and Direct3D 9 pictures.
#include "framework/graphics/KGraphicCommon.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "framework/image/TextureSplice.h"

// ---------------------------------------------------------------- settings

void KGraphicCommon::setColorKey(bool enabled, unsigned char c1, unsigned char c2, unsigned char c3) {
    // c1 is compared with blue and c3 with red; the pixels keep red in their low byte.
    colourKeyEnabled_ = enabled;
    // Example: c1 = 0x10, c2 = 0x20 and c3 = 0x30 give 0x00102030. Switching the key off stores 0,
    // which is also the value of an enabled black key, so colourKeyEnabled_ and not the value
    // tells whether a key applies.
    colourKey_ = enabled ? (std::uint32_t{c1} << 16) | (std::uint32_t{c2} << 8) | std::uint32_t{c3} : 0;
}

void KGraphicCommon::storeBlitColour(float r, float g, float b, float a) {
    blitColour_ = {std::clamp(r, 0.0f, 1.0f), std::clamp(g, 0.0f, 1.0f), std::clamp(b, 0.0f, 1.0f),
                   std::clamp(a, 0.0f, 1.0f)};
}

// ---------------------------------------------------------------- loading

void KGraphicCommon::rememberSource(const char* path, const char* maskPath) {
    // Passing null as the mask path clears the stored one, so a plain load does not keep the mask
    // of an earlier masked load.
    sourcePath_ = path;
    if (maskPath) maskPath_ = maskPath;
    else maskPath_.clear();
}

// Reads both files and hands their bytes to loadPictureWithMaskFromPtr, which decodes and uploads.
// The paths are stored before the mode is checked or anything is read, so they stay remembered
// even when the load then fails.
bool KGraphicCommon::loadPictureWithMask(const char* path, const char* maskPath, bool trueColour, bool tiled,
                                         long loadMode, KGraphicTile* tiles) {
    if (!path || !maskPath) return false;
    rememberSource(path, maskPath);
    // Upload-only touches no file: the pixels come from an earlier decode-only call, so null data
    // with size 0 is passed and is not looked at in this mode.
    if (loadMode == kLoadUploadOnly)
        return loadPictureWithMaskFromPtr(path, nullptr, 0, maskPath, nullptr, 0, trueColour, tiled, loadMode, tiles);
    if (loadMode != kLoadDecodeAndUpload && loadMode != kLoadDecodeOnly) return false;
    // The old picture is released before the new files are read, so a file that cannot be read
    // leaves no old picture to fall back on.
    freePicture();
    std::size_t size = 0, maskSize = 0;
    std::unique_ptr<unsigned char[]> data = readResource(path, size);
    if (!data) return false;
    std::unique_ptr<unsigned char[]> maskData = readResource(maskPath, maskSize);
    if (!maskData) return false;
    return loadPictureWithMaskFromPtr(path, data.get(), size, maskPath, maskData.get(), maskSize, trueColour, tiled,
                                      loadMode, tiles);
}

bool KGraphicCommon::loadPictureWithMaskFromPtr(const char* name, const unsigned char* data, std::size_t size,
                                                const char* maskName, const unsigned char* maskData,
                                                std::size_t maskSize, bool trueColour, bool tiled, long loadMode,
                                                KGraphicTile* tiles) {
    if (loadMode < kLoadDecodeAndUpload || loadMode > kLoadUploadOnly) return false;
    // Upload-only skips this whole block and goes straight to upload with whatever image_ and
    // maskImage_ still hold.
    if (loadMode != kLoadUploadOnly) {
        freePicture();
        if (!name || !maskName || !decode(name, data, size, image_)) return false;
        if (!decode(maskName, maskData, maskSize, maskImage_)) {
            // The decoded picture is dropped along with the failed mask, so that a later
            // upload-only call does not find a picture that lacks its mask.
            image_.freePixels();
            return false;
        }
        // The mask is read at the picture's size.
        if (maskImage_.getWidth() != image_.getWidth() || maskImage_.getHeight() != image_.getHeight())
            maskImage_.resample(image_.getWidth(), image_.getHeight());
        // Both sets of pixels stay in image_ and maskImage_ until a call with kLoadUploadOnly
        // turns them into textures.
        if (loadMode == kLoadDecodeOnly) return true;
    }
    return upload(trueColour, true, tiled, tiles, true);
}

// Last step of the plain and the masked loads. It uses up the decoded pixels whether it succeeds
// or not, so each upload needs a decode before it.
bool KGraphicCommon::upload(bool trueColour, bool hasAlpha, bool tiled, KGraphicTile* tiles, bool withMask) {
    const std::uint32_t* mask = withMask ? maskImage_.getPixels() : nullptr;
    // A masked upload without mask pixels is refused, not drawn as a plain picture, and the
    // settings and size of the previous picture stay unchanged.
    if (!image_.getPixels() || image_.getWidth() <= 0 || image_.getHeight() <= 0 || (withMask && !mask)) {
        image_.freePixels();
        maskImage_.freePixels();
        return false;
    }
    beforeUpload();
    trueColour_ = trueColour;
    // An image without alpha, mask or colour key has none to give the texture.
    hasAlpha_ = hasAlpha && (image_.hasAlpha() || withMask || colourKeyEnabled_);
    width_ = static_cast<float>(image_.getWidth());
    height_ = static_cast<float>(image_.getHeight());
    buildTextures(image_.getPixels(), mask, image_.getWidth(), image_.getHeight(), tiled, tiles);
    image_.freePixels();
    maskImage_.freePixels();
    return true;
}

void KGraphicCommon::reloadFromFile() {
    if (sourcePath_.empty()) return;
    // A copy is passed because loading stores the path in sourcePath_ again, and a pointer into
    // that same string could be changed or invalidated while the load still uses it.
    std::string path = sourcePath_;
    loadPicture(path.c_str(), true, true, false, kLoadDecodeAndUpload, nullptr);
}

// ---------------------------------------------------------------- the blit family

void KGraphicCommon::blitRect(float sx1, float sy1, float sx2, float sy2, std::int16_t dx, std::int16_t dy,
                              bool flipX, bool flipY) {
    // The last argument selects blending. The 16-bit destination widens to float here, so the
    // integer and float forms share one drawing path in the renderer.
    drawBlit(sx1, sy1, sx2, sy2, dx, dy, flipX, flipY, false);
}

void KGraphicCommon::blitRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                               bool flipY) {
    drawBlit(sx1, sy1, sx2, sy2, dx, dy, flipX, flipY, false);
}

void KGraphicCommon::blitAlphaRect(float sx1, float sy1, float sx2, float sy2, std::int16_t dx, std::int16_t dy,
                                   bool flipX, bool flipY) {
    drawBlit(sx1, sy1, sx2, sy2, dx, dy, flipX, flipY, true);
}

void KGraphicCommon::blitAlphaRectF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, bool flipX,
                                    bool flipY) {
    drawBlit(sx1, sy1, sx2, sy2, dx, dy, flipX, flipY, true);
}

void KGraphicCommon::blitRectFx(float sx1, float sy1, float sx2, float sy2, std::int16_t dx, std::int16_t dy,
                                float angle, float zoom, bool flipX, bool flipY, float cx, float cy) {
    // The unblended forms have no alpha parameter and pass 1 in its place.
    drawBlitFx(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, 1, flipX, flipY, cx, cy, false);
}

void KGraphicCommon::blitRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                 float zoom, bool flipX, bool flipY, float cx, float cy) {
    drawBlitFx(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, 1, flipX, flipY, cx, cy, false);
}

void KGraphicCommon::blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, std::int16_t dx, std::int16_t dy,
                                     float angle, float zoom, float alpha, bool flipX, bool flipY, float cx,
                                     float cy) {
    drawBlitFx(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, cx, cy, true);
}

void KGraphicCommon::blitAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                      float zoom, float alpha, bool flipX, bool flipY, float cx, float cy) {
    drawBlitFx(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, cx, cy, true);
}

void KGraphicCommon::blitTiledRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy, float angle,
                                      float zoom, bool flipX, bool flipY, float cx, float cy) {
    // The 16-bit tiled forms are not overridden in this class: the base versions forward to the
    // float forms, so both kinds reach drawTiled.
    drawTiled(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, 1, flipX, flipY, cx, cy, false);
}

void KGraphicCommon::blitTiledAlphaRectFxF(float sx1, float sy1, float sx2, float sy2, float dx, float dy,
                                           float angle, float zoom, float alpha, bool flipX, bool flipY, float cx,
                                           float cy) {
    drawTiled(sx1, sy1, sx2, sy2, dx, dy, angle, zoom, alpha, flipX, flipY, cx, cy, true);
}

// ---------------------------------------------------------------- tiled geometry


void KGraphicCommon::forEachTilePiece(float sx1, float sy1, float sx2, float sy2, float px, float py, bool flipX,
                                      bool flipY, const TilePieceFn& draw) const {
    // Each tile remembers the rows it has given, so that overlapping tiles draw a row once.
    std::array<float, kGraphicMaxTiles> drawnTo{};
    for (int i = 0; i < tileCount_; ++i) drawnTo[static_cast<std::size_t>(i)] = tiles_[static_cast<std::size_t>(i)].y1;
    // Source parts left of or above the picture are skipped, but positions are still measured from
    // sx1 and sy1. With sx1 = -10 the first piece starts at x = 0 and lands 10 pixels in from the
    // left edge.
    float y = std::max(sy1, 0.0f);
    while (y < sy2) {
        float x = std::max(sx1, 0.0f);
        float band = std::numeric_limits<float>::max();
        int pieces = 0;
        while (x < sx2) {
            int found = -1;
            // Where tiles overlap, the one with the lowest index wins.
            for (int i = 0; i < tileCount_ && found < 0; ++i) {
                const KGraphicTile& t = tiles_[static_cast<std::size_t>(i)];
                if (x >= t.x1 && x < t.x2 && y >= t.y1 && y < t.y2) found = i;
            }
            // A gap between tiles ends this band: nothing to the right of it is drawn, but the
            // pieces already found still count.
            if (found < 0) break;
            const KGraphicTile& t = tiles_[static_cast<std::size_t>(found)];
            float right = std::min(t.x2, sx2), bottom = std::min(t.y2, sy2);
            // The band is as high as the shortest piece in it, while each piece is drawn to its
            // own full height. With tiles covering rows 0 to 100 and 0 to 60 side by side, the
            // band is 60. At y = 60 the first tile is found again, but its drawnTo is already 100,
            // so only the tile below the second one is drawn.
            band = std::min(band, bottom - y);
            ++pieces;
            float top = std::max(y, drawnTo[static_cast<std::size_t>(found)]);
            if (top < bottom) {
                float tx = t.texX + (x - t.x1), ty = t.texY + (top - t.y1);
                // Flipping mirrors the piece's place within the rectangle; the texel rectangle
                // passed to draw stays unflipped. For a source of 0 to 100, px = 50 and a piece of
                // 0 to 40, left is -50 unflipped and (100 - 40) - 50 = 10 flipped.
                float left = flipX ? (sx2 - right) - px : (x - sx1) - px;
                float upper = flipY ? py - (sy2 - bottom) : py - (top - sy1);
                draw(t.textureIndex, tx, ty, right - x, bottom - top, left, upper);
                drawnTo[static_cast<std::size_t>(found)] = bottom;
            }
            x = right;
        }
        // No tile covers the left edge at this row, so the walk ends and lower rows are not tried.
        if (pieces == 0) break;
        // The band is above 0 here, since a found tile has y below both its y2 and sy2, so the
        // loop always advances.
        y += band;
    }
}

void KGraphicCommon::forEachQuadTriangle(const float* source, const float* destination,
                                         const QuadTriangleFn& draw) const {
    std::array<KGraphicTile, kGraphicMaxTiles * 4> pieces{};
    long count = getDrawPieces(tileCount_, tiles_.data(), static_cast<long>(width_), static_cast<long>(height_),
                               pieces.data());
    count = std::min<long>(count, static_cast<long>(pieces.size()));
    // Corner indices of the two triangles, which share the diagonal from corner 0 to corner 2.
    const int triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (long p = 0; p < count; ++p) {
        const KGraphicTile& piece = pieces[static_cast<std::size_t>(p)];
        // Pieces one pixel or less in width or height are skipped.
        if (piece.x2 - piece.x1 <= 1 || piece.y2 - piece.y1 <= 1) continue;
        for (const auto& tri : triangles) {
            float s[6], d[6];
            for (int v = 0; v < 3; ++v) {
                s[v * 2] = source[tri[v] * 2];
                s[v * 2 + 1] = source[tri[v] * 2 + 1];
                d[v * 2] = destination[tri[v] * 2];
                d[v * 2 + 1] = destination[tri[v] * 2 + 1];
            }
            // Twice the signed area; the sign follows the winding and cancels in the weights
            // below, so either order of points works. Zero means the source corners lie on one
            // line, and the triangle is skipped because the weights divide by this value.
            float area = (s[2] - s[0]) * (s[5] - s[1]) - (s[4] - s[0]) * (s[3] - s[1]);
            if (area == 0) continue;
            const float* clipped = nullptr;
            // The part of the triangle inside the piece comes back as n triangles of six floats
            // each, x and y per corner, still in picture pixels.
            long n = clipTriangleToRect(clipped, s, piece.x1, piece.y1, piece.x2, piece.y2);
            for (long c = 0; c < n; ++c) {
                QuadCorner corners[3];
                for (int v = 0; v < 3; ++v) {
                    float x = clipped[c * 6 + v * 2], y = clipped[c * 6 + v * 2 + 1];
                    // Barycentric weights in the source triangle carry the point to the destination.
                    float w1 = ((s[4] - s[2]) * (y - s[3]) - (s[5] - s[3]) * (x - s[2])) / area;
                    // Example with source corners (0,0), (10,0), (10,10): the area value is 100,
                    // and the point (5,0) gets w1 = 0.5, w2 = 0.5 and w3 = 0, so it lands halfway
                    // between the first two destination corners.
                    float w2 = ((s[0] - s[4]) * (y - s[5]) - (s[1] - s[5]) * (x - s[4])) / area;
                    float w3 = 1 - w1 - w2;
                    corners[v] = QuadCorner{w1 * d[0] + w2 * d[2] + w3 * d[4], w1 * d[1] + w2 * d[3] + w3 * d[5],
                                            x - piece.x1 + piece.texX, y - piece.y1 + piece.texY};
                }
                QuadStep step = draw(piece.textureIndex, corners);
                if (step == QuadStep::stop) return;
                // Leaves only the remaining clipped parts of this triangle in this piece; the
                // other triangle and the later pieces still follow, whereas stop ends the whole
                // walk.
                if (step == QuadStep::nextTriangle) break;
            }
        }
    }
}
