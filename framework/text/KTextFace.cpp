// KTextFace: the state that all text faces share.
#include "framework/text/KTextFace.h"

#include "framework/core/KMiscTools.h"
#include "framework/graphics/KBatch.h"
#include "framework/graphics/KGraphic.h"
#include "framework/text/KTextEncoding.h"

namespace {

long g_defaultEncoding = kEncodingAnsi;
bool g_glyphOffsets = false;
KBatch* g_batch = nullptr;
KTextFace::PictureFactory g_pictureFactory = nullptr;
KTextFace::BatchFactory g_batchFactory = nullptr;

}  // namespace

long KTextFace::defaultEncoding() {
    return g_defaultEncoding;
}

void KTextFace::setDefaultEncodingValue(long encoding) {
    g_defaultEncoding = encoding;
}

bool KTextFace::glyphOffsets() {
    return g_glyphOffsets;
}

void KTextFace::setGlyphOffsets(bool enabled) {
    g_glyphOffsets = enabled;
}

KBatch* KTextFace::sharedBatch() {
    if (!g_batch) {
        g_batch = g_batchFactory ? g_batchFactory() : createKBatch();
        if (g_batch) g_batch->allocateBuffer(kTextBatchQuads);
    }
    return g_batch;
}

void KTextFace::releaseSharedBatch() {
    delete g_batch;
    g_batch = nullptr;
}

void KTextFace::setFactories(PictureFactory picture, BatchFactory batch) {
    g_pictureFactory = picture;
    g_batchFactory = batch;
}

KGraphic* KTextFace::makePicture() {
    return g_pictureFactory ? g_pictureFactory() : createKGraphic();
}
