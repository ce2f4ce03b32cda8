// Texture splicing: how a picture larger than one texture is cut into pieces of 512 × 512
// textures with duplicated border lines, which non-overlapping pieces draw it, and the clipping of
// triangles to a piece.
#pragma once

#include "framework/graphics/KGraphic.h"

constexpr long kSpliceTextureSize = 512;
constexpr long kMaxSpliceTextures = 32;
constexpr long kMaxSplices = 32;

// Fills splices (room for kMaxSplices records) and returns their number. 800 × 600 and 1024 × 768
// take fixed layouts; when no layout can be planned, the whole picture goes to texture 0.
long planSplices(long width, long height, KGraphicTile* splices);

// The pieces of the splice layout that cover the picture exactly once (at most count pieces).
long getDrawPieces(long count, const KGraphicTile* splices, long width, long height, KGraphicTile* pieces);

// Clips the triangle (x, y of three points) to the rectangle; triangles points to a shared table of
// the resulting triangles (six floats each), valid until the next call. Returns their number.
long clipTriangleToRect(const float*& triangles, const float* points, float x1, float y1, float x2, float y2);
