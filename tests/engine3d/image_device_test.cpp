// Images on a Direct3D 9 device, loaded from pictures the tests write: sizes, formats, pixels,
// divisors, named loads, saving in the name's format and meshes letting go of deleted images.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "device_fixture.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/mesh_appearance.h"

namespace {

using enginetest::DeviceTest;
using enginetest::writeBmp;

// Colours are 0xRRGGBB without alpha, the form pixelOf returns after masking, so the two can be
// compared directly.
constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;

// Left half red, right half blue, the bottom row green.
uint32_t halves(int x, int y, int width, int height) {
    // The bottom row is tested first, so green wins over both halves. In an 8 x 4 picture (3, 0)
    // is red, (4, 0) is blue and (3, 3) is green, which tells a picture stored upside down or
    // mirrored from a correct one.
    if (y == height - 1) return kGreen;
    return x < width / 2 ? kRed : kBlue;
}

// Reads one pixel under its own lock and unlock, so it must not be called while the caller holds
// the image locked. The offset x * 4 presumes a 32-bit format; the load test checks bitsPerPixel
// before it relies on this. The checks are EXPECT because ASSERT cannot be used in a function that
// returns a value.
uint32_t pixelOf(cImageData* image, int x, int y) {
    EXPECT_TRUE(image->lock());
    // Rows are pitch() bytes apart, which may be more than width * 4 when the driver pads them, so
    // the row start is never computed from the width.
    const auto* row = static_cast<const uint8_t*>(image->bits()) + y * image->pitch();
    uint32_t p;
    std::memcpy(&p, row + x * 4, 4);
    EXPECT_TRUE(image->unlock());
    // The top byte is alpha or unused, depending on the format, and is dropped so that it cannot
    // spoil a colour comparison.
    return p & 0xFFFFFF;
}

// Assembles the value from the highest byte down: the bytes 2C 01 00 00 give 0x12C, which is 300.
// The caller must make sure that at + 4 lies within the string.
uint32_t readLe32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    // The cast to an unsigned byte matters: a plain char of 0x80 or more could be sign-extended
    // and set all the higher bits.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

class ImageDevice : public DeviceTest {
protected:
    // Writes the halves pattern into the temporary directory and returns the full path. The name
    // decides the file, so calling it again with the same name simply writes that file again.
    std::string picture(const std::string& name, int width, int height) {
        const std::string path = dir_.file(name).string();
        writeBmp(path, width, height, [&](int x, int y) { return halves(x, y, width, height); });
        return path;
    }
};

TEST_F(ImageDevice, LoadsAPictureWithItsSizeFormatAndPixels) {
    const std::string path = picture("halves.bmp", 8, 4);
    ASSERT_TRUE(imageLoad(path.c_str(), 1));
    EXPECT_EQ(imageWidth(1), 8);
    EXPECT_EQ(imageHeight(1), 4);
    cImageData* image = imageData(1);
    EXPECT_EQ(image->uScale, 1.0f);
    EXPECT_EQ(image->bitsPerPixel, 32);  // made in the preferred format of a 32-bit back buffer
    EXPECT_STREQ(imageFileName(1), path.c_str());
    // The three samples cover both halves and the bottom row: column 3 would be red anywhere above
    // row 3.
    EXPECT_EQ(pixelOf(image, 0, 0), kRed);
    EXPECT_EQ(pixelOf(image, 7, 0), kBlue);
    EXPECT_EQ(pixelOf(image, 3, 3), kGreen);
    // Loading into a number that holds an image replaces it.
    ASSERT_TRUE(imageLoad(picture("wide.bmp", 16, 2).c_str(), 1));
    EXPECT_EQ(imageWidth(1), 16);
    EXPECT_EQ(imageCount(), 1);
}

TEST_F(ImageDevice, FailedLoadsLeaveTheNumberEmpty) {
    const std::string path = picture("halves.bmp", 8, 4);
    // Number 3 is filled beforehand, because the rule under test is that a failed load also
    // removes the image that was there, not just that nothing is added.
    ASSERT_TRUE(imageLoad(path.c_str(), 3));
    struct Case {
        const char* what;
        std::string file;
        int mode, divisor;
    };
    // The table holds paths as strings, so text.png may be named here although it is written after
    // the table is built, before the loop opens it.
    const Case cases[] = {
        {"missing file", dir_.file("none.png").string(), 0, 0},
        {"not a picture", dir_.file("text.png").string(), 0, 0},
        {"placeholder divisor", path, 0, 16384},
        {"lockable mode", path, 1, 0},
    };
    testsupport::writeFile(dir_.file("text.png"), "no picture here");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_FALSE(imageLoadEx(k.file.c_str(), 3, k.mode, 0, k.divisor));
        EXPECT_FALSE(imageExists(3));
        // The width of an empty number is -1, not 0.
        EXPECT_EQ(imageWidth(3), -1);
        // Fills the number again, so that the next case too starts from an occupied number and has
        // something to lose.
        ASSERT_TRUE(imageLoad(path.c_str(), 3));
    }
    // A named load reports failure as 0, since the numbers it hands out are negative.
    EXPECT_EQ(imageLoadNamed(dir_.file("none.png").c_str(), 0), 0);
}

TEST_F(ImageDevice, SavedPicturesLoadBackAndDivisorsShrinkThem) {
    ASSERT_TRUE(imageLoad(picture("big.bmp", 64, 64).c_str(), 1));
    const std::string png = dir_.file("big.png").string();
    ASSERT_TRUE(imageSave(png.c_str(), 1));
    // A PNG file starts with a byte that is not a letter, followed by the letters PNG, hence the
    // substring from position 1.
    EXPECT_EQ(testsupport::readFile(png).substr(1, 3), "PNG");
    ASSERT_TRUE(imageLoad(png.c_str(), 2));
    EXPECT_EQ(imageWidth(2), 64);
    // The points sit on the edges of the pattern: (31, 62) is the last red column just above the
    // green row, and (32, 63) is already green. A shift by one pixel in saving or loading would
    // change at least one of them.
    for (auto [x, y] : {std::pair{0, 0}, {63, 0}, {31, 62}, {32, 63}})
        EXPECT_EQ(pixelOf(imageData(2), x, y), halves(x, y, 64, 64)) << x << ", " << y;
    // A divisor of 2 makes the 64 x 64 file a 32 x 32 texture. A file in its own format records
    // that size; one made in the preferred format records the file's.
    struct Case {
        std::string file;
        int recorded;
    };
    for (const Case& k : {Case{png, 32}, Case{dir_.file("big.bmp").string(), 64}}) {
        SCOPED_TRACE(k.file);
        ASSERT_TRUE(imageLoadEx(k.file.c_str(), 3, 0, 0, 2));
        EXPECT_EQ(imageWidth(3), k.recorded);
        EXPECT_EQ(imageHeight(3), k.recorded);
        D3DSURFACE_DESC level{};
        // The recorded width may still be that of the file, so the real size is read from level 0
        // of the Direct3D texture itself.
        static_cast<IDirect3DTexture9*>(static_cast<cImageDataDX*>(imageData(3))->texture)->GetLevelDesc(0, &level);
        EXPECT_EQ(level.Width, 32u);
        EXPECT_EQ(level.Height, 32u);
    }
    // An upper-case extension counts as its lower-case form.
    const std::string upper = dir_.file("BIG.PNG").string();
    std::filesystem::copy_file(png, upper);
    ASSERT_TRUE(imageLoad(upper.c_str(), 4));
    EXPECT_EQ(imageWidth(4), 64);
}

// 300 x 200 is not a power of two, so the texture behind the image may be larger than the image. A
// save has to write the 300 x 200 part in use and leave the padding out.
TEST_F(ImageDevice, SavingWritesTheFormatOfTheNameOverTheUsedArea) {
    cImageData* made = imageCreateArgb(5, 300, 200);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->number, 5);
    EXPECT_EQ(made->width, 300);
    EXPECT_EQ(made->bitsPerPixel, 32);
    // uScale is the used share of the texture width: 1 when the image fills it, less when the
    // texture was rounded up, but never 0.
    EXPECT_GT(made->uScale, 0.0f);
    EXPECT_LE(made->uScale, 1.0f);
    const std::string tga = dir_.file("shot.tga").string(), dds = dir_.file("shot.dds").string();
    ASSERT_TRUE(imageSave(tga.c_str(), 5));
    EXPECT_EQ(testsupport::readFile(tga).substr(0, 2), "BM");  // written as a bitmap despite its name
    ASSERT_TRUE(imageSave(dds.c_str(), 5));
    const std::string bytes = testsupport::readFile(dds);
    // 128 bytes are the four of the signature and the 124 of the DDS header. The size is asserted
    // first because the reads below index into the string unchecked.
    ASSERT_GE(bytes.size(), 128u);
    EXPECT_EQ(bytes.substr(0, 4), "DDS ");
    // The DDS header stores the height ahead of the width, so 200 is expected at offset 12 and 300
    // at offset 16.
    EXPECT_EQ(readLe32(bytes, 12), 200u);
    EXPECT_EQ(readLe32(bytes, 16), 300u);
    EXPECT_EQ(readLe32(bytes, 84), 0u);   // no compression code
    EXPECT_EQ(readLe32(bytes, 88), 32u);  // 32 bits a pixel
    // The file holds a bitmap under a .tga name, and it still has to load with the size it was
    // made with.
    ASSERT_TRUE(imageLoad(tga.c_str(), 6));
    EXPECT_EQ(imageWidth(6), 300);
    EXPECT_EQ(imageHeight(6), 200);
    // Number 7 holds no image, so there is nothing to save.
    EXPECT_FALSE(imageSave(dir_.file("none.bmp").c_str(), 7));
}

TEST_F(ImageDevice, NamedLoadsShareOneNumberWhateverTheLetterCase) {
    const std::string a = picture("Coat.bmp", 4, 4), b = picture("mane.bmp", 4, 4);
    // Named images count downwards from -1, which keeps them apart from the positive numbers the
    // user chooses.
    EXPECT_EQ(imageLoadNamed(a.c_str(), 0), -1);
    std::string shouted = a;
    // The whole path is raised, directory included. The cast to unsigned char is needed because
    // toupper is undefined for negative values.
    for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(imageLoadNamed(shouted.c_str(), 0), -1);
    EXPECT_EQ(imageLoadNamed(b.c_str(), 0), -2);
    EXPECT_EQ(imageLoadNamed(dir_.file("missing.bmp").c_str(), 0), 0);
    EXPECT_EQ(imageLoadNamed(picture("tail.bmp", 4, 4).c_str(), 0), -3);  // the failed load took no number
    int found = 0;
    EXPECT_TRUE(imageFindByName(shouted.c_str(), found));
    EXPECT_EQ(found, -1);
    EXPECT_EQ(imageFileName(-1), nullptr);  // names are read back for user numbers only
    // Other queries do accept the negative numbers; it is the file name that is withheld for them.
    EXPECT_EQ(imageWidth(-2), 4);
}

TEST_F(ImageDevice, DeletingAnImageClearsTheMeshesThatUseIt) {
    ASSERT_TRUE(imageLoad(picture("skin.bmp", 4, 4).c_str(), 7));
    ASSERT_TRUE(objectMakeCube(1, 1));
    objectTexture(1, 7);
    // The mesh pointer is kept across the deletions below. That works because deleting an image
    // changes the mesh's stages but leaves the object and its mesh alive.
    K3D::cMesh* mesh = objectGet(1)->meshes.at(0);
    // The stage holds the very pointer the image table holds, not a copy. A deletion that did not
    // visit the meshes would leave this pointer dangling.
    ASSERT_EQ(mesh->stages.at(0).texture, imageData(7));
    EXPECT_FALSE(imageDelete(0));
    EXPECT_TRUE(imageDelete(7));
    // Both the pointer and the remembered number must go, or the stage would still name an image
    // that no longer exists.
    EXPECT_EQ(mesh->stages[0].texture, nullptr);
    EXPECT_EQ(mesh->stages[0].image, 0);
    // The second deletion finds the number empty and reports false.
    EXPECT_FALSE(imageDelete(7));
    // The course unload frees them too.
    ASSERT_TRUE(imageLoad(picture("skin.bmp", 4, 4).c_str(), 8));
    objectTexture(1, 8);
    imageDeleteAll();
    EXPECT_EQ(mesh->stages[0].texture, nullptr);
}

TEST_F(ImageDevice, MeshesLoadTheirTexturesThroughTheNamedImages) {
    picture("bark.bmp", 4, 4);
    // The directory prefix and the file name are passed separately. The result is the number of a
    // named image, so the first one is -1, as with imageLoadNamed.
    const int image = meshLoadTextureFile(dir_.prefix().c_str(), "bark.bmp", 0);
    EXPECT_EQ(image, -1);
    EXPECT_EQ(meshLoadTextureFile(dir_.prefix().c_str(), "BARK.bmp", 0), -1);  // found again by name
    // One image after two requests shows that the second was answered from the name and not by
    // another load.
    EXPECT_EQ(imageCount(), 1);
    EXPECT_EQ(meshLoadTextureFile(dir_.prefix().c_str(), "none.bmp", 0), 0);
}

}  // namespace
