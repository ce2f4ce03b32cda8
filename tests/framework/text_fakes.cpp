// A picture and a batch that only record what the text faces hand them.
#include "text_fakes.h"

#include "framework/image/KImage.h"
#include "framework/text/KTextFace.h"

namespace texttest {

namespace {

// Gives the text faces recording objects in place of real graphics and keeps hold of them for the
// tests. installFakes registers both factories, makes sure the one shared batch exists and hands
// it back emptied, while pictures pile up in madePictures across tests.
FakeBatch* g_batch = nullptr;

KGraphic* makeFakePicture() {
    auto* picture = new FakePicture();
    madePictures().push_back(picture);
    return picture;
}

KBatch* makeFakeBatch() {
    if (!g_batch) g_batch = new FakeBatch();
    return g_batch;
}

}  // namespace

bool FakePicture::loadPictureFromPtr(const char* name, const unsigned char* data, std::size_t size, bool, bool, bool,
                                     long, KGraphicTile*) {
    // The raw bytes are kept before decoding, so a failed load still fills encoded but leaves the
    // size and pixels as they were.
    encoded.assign(data, data + size);
    KImage image;
    const long format = KImage::getFormatFromName(name);
    if (format < 0 || !image.decodeImage(data, size, format)) return false;
    width = image.getWidth();
    height = image.getHeight();
    pixels.assign(image.getPixels(), image.getPixels() + width * height);
    return true;
}

bool FakePicture::makePictureFromArray(std::uint32_t* array, long w, long h, bool, bool, bool, KGraphicTile*) {
    width = w;
    height = h;
    pixels.assign(array, array + w * h);
    return true;
}

std::vector<FakePicture*>& madePictures() {
    static std::vector<FakePicture*> pictures;
    return pictures;
}

FakeBatch& installFakes() {
    KTextFace::setFactories(makeFakePicture, makeFakeBatch);
    // Called for its effect: g_batch is set only by makeFakeBatch, which must have run before the
    // next line uses it.
    KTextFace::sharedBatch();
    g_batch->clear();
    return *g_batch;
}

}  // namespace texttest
