// Pictures in memory: the format from a file name, the codec of a format, and resampling.
#include <gtest/gtest.h>

#include <string>

#include "framework/image/KImage.h"

namespace {

TEST(ImagePicture, FormatComesFromTheLastDotWithoutRegardToCase) {
    const std::pair<const char*, long> cases[] = {
        {"a.bmp", 0},      {"b.jpg", 1},          {"c.tga", 2}, {"d.PNG", 3}, {"archive.tar.gif", 4},
        {"photo.jpeg", -1}, {"noextension", -1}, {"a.png.txt", -1}, {"", -1},
    };
    for (auto [name, format] : cases) EXPECT_EQ(KImage::getFormatFromName(name), format) << name;
}

TEST(ImagePicture, EncodingWithAnUnknownFormatGivesNothing) {
    auto* pixels = new std::uint32_t[1]{0xFF0000FF};
    KImage image;
    image.setImage(1, 1, false, pixels);
    unsigned char* buffer = nullptr;
    std::size_t size = 7;
    EXPECT_FALSE(image.encodeImage(5, buffer, size));
    EXPECT_EQ(buffer, nullptr);
    EXPECT_EQ(size, 7u);
    EXPECT_FALSE(image.decodeImage(reinterpret_cast<const unsigned char*>("x"), 1, -1));
}

KImage* numbered(int width, int height) {
    auto* pixels = new std::uint32_t[width * height];
    for (int i = 0; i < width * height; i++) pixels[i] = kImagePixel(i * 4, i * 8, 255 - i, 100 + i);
    auto* image = new KImage();
    image->setImage(width, height, true, pixels);
    return image;
}

TEST(ImagePicture, ResamplingAveragesFourSourcePixels) {
    std::unique_ptr<KImage> image(numbered(4, 4));
    const std::uint32_t p11 = image->getPixels()[5], p21 = image->getPixels()[6];
    const std::uint32_t p12 = image->getPixels()[9], p22 = image->getPixels()[10];
    const std::uint32_t p00 = image->getPixels()[0];
    image->resample(2, 2);
    ASSERT_EQ(image->getWidth(), 2);
    EXPECT_EQ(image->getPixels()[0], p00);
    std::uint32_t mean = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t sum = ((p11 >> shift) & 0xFF) + ((p21 >> shift) & 0xFF) + ((p12 >> shift) & 0xFF) +
                                  ((p22 >> shift) & 0xFF);
        mean |= (sum >> 2) << shift;
    }
    EXPECT_EQ(image->getPixels()[3], mean);

    std::unique_ptr<KImage> small(numbered(2, 2));
    const std::uint32_t first = small->getPixels()[0];
    small->resample(1, 1);
    EXPECT_EQ(small->getPixels()[0], first);

    std::unique_ptr<KImage> one(numbered(1, 1));
    const std::uint32_t only = one->getPixels()[0];
    one->resample(2, 2);
    for (int i = 0; i < 4; i++) EXPECT_EQ(one->getPixels()[i], only);
}

TEST(ImagePicture, ResamplingLeavesEmptyOrUnchangedPicturesAlone) {
    std::unique_ptr<KImage> image(numbered(3, 3));
    const std::uint32_t* before = image->getPixels();
    image->resample(3, 3);
    EXPECT_EQ(image->getPixels(), before);
    image->resample(0, 5);
    EXPECT_EQ(image->getWidth(), 3);
    KImage empty;
    empty.resample(4, 4);
    EXPECT_EQ(empty.getWidth(), 0);
    image->freePixels();
    EXPECT_EQ(image->getPixels(), nullptr);
    EXPECT_EQ(image->getWidth(), 3);
    image->resample(1, 1);
    EXPECT_EQ(image->getWidth(), 3);
}

}  // namespace
