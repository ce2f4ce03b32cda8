// The bitmap-font face: descriptors, glyph lookup, pages and where it draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/image/KImage.h"
#include "framework/text/KText.h"
#include "framework/text/KTrueText.h"
#include "text_fakes.h"
#include "tests/support/required_data.h"
#include "tests/support/temp_dir.h"

namespace {

// Tests a font face that draws glyphs cut out of page pictures. The fixture installs the fakes and
// turns the glyph-offset flag off before and after each test, because the flag is static and would
// otherwise carry over. A face gets its glyphs from a descriptor file or a static table, draws a
// string, and the test reads the resulting quads from the fake batch. The last test takes a font
// exported by a TrueType face and compares the two.
class BitmapFont : public ::testing::Test {
protected:
    void SetUp() override {
        batch_ = &texttest::installFakes();
        KTextFace::setGlyphOffsets(false);
    }
    void TearDown() override { KTextFace::setGlyphOffsets(false); }

    // Returns the path by value. Calls that pass its c_str() straight on rely on the temporary
    // living until the end of that full expression.
    std::string write(const std::string& name, const std::string& text) {
        testsupport::writeFile(dir_.file(name), text);
        return dir_.prefix() + name;
    }

    // Not owned: it points at the batch that installFakes returned by reference, and is null until
    // SetUp has run.
    texttest::FakeBatch* batch_ = nullptr;
    testsupport::TempDir dir_;
};

TEST_F(BitmapFont, DescriptorIsReadAndOnlyVersionOneAccepted) {
    KText face;
    long pages = 0, glyphs = 0;
    // The header gives version 1, two pages and three glyphs. A record holds code, x1, y1, x2, y2,
    // advance, height, page, x offset and y offset. Blank lines and mixed line endings are
    // accepted, and the glyph count includes the repeated 65.
    const std::string good = write("good.txt",
                                   "%ktext 1 2 3\r\n\r\n"
                                   "65 0 0 9 11 10 12 0 1 2\n"
                                   "66 10 0 19 11 11 12 1 0 3\n"
                                   "65 20 0 29 11 99 12 0 0 0\n");
    ASSERT_TRUE(face.readDescriptor(good.c_str(), pages, glyphs));
    EXPECT_EQ(pages, 2);
    EXPECT_EQ(glyphs, 3);
    EXPECT_EQ(face.getHeightPix(), 12);
    // Two records of 'A': the first one in the file wins.
    ASSERT_NE(face.findGlyph('A'), nullptr);
    EXPECT_EQ(face.findGlyph('A')->advance, 10);
    EXPECT_EQ(face.findGlyph('B')->page, 1);
    EXPECT_FALSE(face.hasCharacter('C'));

    EXPECT_FALSE(face.readDescriptor(write("v2.txt", "%ktext 2 1 1\n65 0 0 1 1 1 1 0 0 0\n").c_str(), pages, glyphs));
    EXPECT_FALSE(face.readDescriptor(write("bad.txt", "%ktex").c_str(), pages, glyphs));
    EXPECT_FALSE(face.readDescriptor((dir_.prefix() + "none.txt").c_str(), pages, glyphs));
    // Failed reads do not keep the earlier font: the height of 12 from the good file is gone.
    EXPECT_EQ(face.getHeightPix(), 0);
}

TEST_F(BitmapFont, LineHeightIsTheFirstRecordsHeight) {
    // The second record is 21 high, so a search for the tallest glyph would give 21 instead of 0.
    // The empty record closes the table, as no count is passed.
    static const KTextGlyph table[] = {{'a', 0, 0, 3, 3, 4, 0, 0, 0, 0}, {'b', 4, 0, 7, 20, 4, 21, 0, 0, 0}, {}};
    KText face;
    face.setGlyphTable(table);
    EXPECT_EQ(face.getHeightPix(), 0);
}

TEST_F(BitmapFont, GlyphOffsetsAndPagesOnlyCountWithTheFlag) {
    static const KTextGlyph table[] = {{'A', 0, 0, 9, 11, 10, 12, 0, 1, 2}, {'B', 10, 0, 19, 11, 11, 12, 1, 3, 4}, {}};
    texttest::FakePicture first, second;
    KText face;
    face.setGlyphTable(table);
    face.setPage(&first, 0);
    face.setPage(&second, 1);

    // Without the flag every glyph comes from page 0 and offsets are ignored.
    face.drawStringFromLeft("AB", 100, 50);
    ASSERT_EQ(batch_->quads.size(), 2u);
    EXPECT_EQ(batch_->quads[1].page, &first);
    EXPECT_FLOAT_EQ(batch_->quads[0].dx, 100);
    EXPECT_FLOAT_EQ(batch_->quads[1].dx, 110);
    EXPECT_FLOAT_EQ(batch_->quads[1].dy, 50);
    EXPECT_FLOAT_EQ(batch_->quads[1].sx2, 20);  // x2 inclusive
    // Only the plain advances count here: 10 + 11.
    EXPECT_FLOAT_EQ(face.getStringWidth("AB"), 21);

    // With it: page 1, the pen moves by the x offset for every character after the first, and the
    // y offset and the page's vertical offset apply.
    KTextFace::setGlyphOffsets(true);
    face.setPageOffset(1, 5);
    face.setPageAdvance(1, 0.5f);
    batch_->clear();
    face.drawStringFromLeft("AB", 100, 50);
    ASSERT_EQ(batch_->quads.size(), 2u);
    EXPECT_EQ(batch_->quads[1].page, &second);
    EXPECT_FLOAT_EQ(batch_->quads[0].dx, 100);
    EXPECT_FLOAT_EQ(batch_->quads[0].dy, 52);
    // 100 plus A's advance of 10 plus B's x offset of 3. A's own x offset of 1 is not applied, as
    // it comes first.
    EXPECT_FLOAT_EQ(batch_->quads[1].dx, 113);
    // 50 plus B's y offset of 4 plus the page's offset of 5.
    EXPECT_FLOAT_EQ(batch_->quads[1].dy, 59);
    EXPECT_EQ(batch_->begins, 2);
    // The page advance of 0.5 is added to B's 11, and its x offset counts too, giving 24.5 in all.
    EXPECT_FLOAT_EQ(face.getStringWidth("AB"), 10 + 11.5f + 3);
    EXPECT_FLOAT_EQ(face.getCharLeftOffset('B'), 3);
}

TEST_F(BitmapFont, ReadsTheFontThatATrueTypeFaceExported) {
    constexpr const char* font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (!std::filesystem::exists(font)) CORVANEL_SKIP_WITHOUT_DATA() << "fonts-dejavu-core is not installed";
    KTrueText source(font);
    source.setHeight(16);
    const std::string descriptor = dir_.prefix() + "font.txt", pages = dir_.prefix() + "font.png";
    ASSERT_TRUE(source.exportBitmapFont(descriptor.c_str(), pages.c_str(), kImageFormatPng));

    KText face;
    ASSERT_TRUE(face.loadFont(descriptor.c_str(), pages.c_str()));
    const KTrueText::Glyph* a = source.findGlyph('A');
    const KTextGlyph* b = face.findGlyph('A');
    ASSERT_NE(b, nullptr);
    // The descriptor's numbers are read as whole values, so the source's coordinates are cut to
    // long before comparing.
    EXPECT_EQ(b->x1, static_cast<long>(a->x1));
    EXPECT_EQ(b->y2, static_cast<long>(a->y2));
    EXPECT_EQ(b->advance, static_cast<long>(a->advance));
    auto* page = static_cast<texttest::FakePicture*>(face.page(0));
    auto* original = static_cast<texttest::FakePicture*>(source.getPage(0));
    ASSERT_NE(page, nullptr);
    // PNG is lossless, so the pixels can be required to match exactly; a lossy format would break
    // this.
    EXPECT_EQ(page->pixels, original->pixels);
    EXPECT_EQ(face.getMultilineHeight("A\nB", 0, 300, 0, 0), 2 * face.getHeightPix());
}

}  // namespace
