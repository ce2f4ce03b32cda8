// TrueType faces over the Debian DejaVu Sans font: glyph pages, lookups, and where single-line and
// multi-line text puts its glyphs.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "framework/image/KImage.h"
#include "framework/text/KTrueText.h"
#include "text_fakes.h"
#include "tests/support/required_data.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TrueText : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kFont)) CORVANEL_SKIP_WITHOUT_DATA() << "fonts-dejavu-core is not installed";
        batch_ = &texttest::installFakes();
        face_ = std::make_unique<KTrueText>(kFont);
        ASSERT_TRUE(face_->isOpen());
        face_->setHeight(24);
        batch_->clear();
    }

    const KTrueText::Glyph& glyph(std::uint32_t c) {
        const KTrueText::Glyph* g = face_->findGlyph(c);
        EXPECT_NE(g, nullptr);
        return *g;
    }

    texttest::FakeBatch* batch_ = nullptr;
    std::unique_ptr<KTrueText> face_;
};

TEST_F(TrueText, GlyphPagesHoldEveryGlyphWhereItsRecordSaysAndNothingElse) {
    ASSERT_GE(face_->getPageCount(), 1);
    auto* page = static_cast<texttest::FakePicture*>(face_->getPage(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->width, page->height);
    EXPECT_EQ(page->width & (page->width - 1), 0);  // a power of two
    EXPECT_TRUE(page->smooth);
    EXPECT_TRUE(page->alphaOnly) << "a glyph page keeps no colour of its own";

    // Inside the rectangle of 'A' there is coverage, white; the gap beside it is empty.
    const KTrueText::Glyph& a = glyph('A');
    EXPECT_EQ(a.code, 'A');
    EXPECT_EQ(a.page, 0);
    long covered = 0;
    for (long y = static_cast<long>(a.y1); y < static_cast<long>(a.y2); y++)
        for (long x = static_cast<long>(a.x1); x < static_cast<long>(a.x2); x++) {
            const std::uint32_t p = page->at(x, y);
            if (p >> 24) {
                covered++;
                EXPECT_EQ(p & 0x00FFFFFF, 0x00FFFFFFu);
            }
        }
    EXPECT_GT(covered, (a.x2 - a.x1) * (a.y2 - a.y1) / 5);
    for (long y = static_cast<long>(a.y1); y < static_cast<long>(a.y2); y++)
        EXPECT_EQ(page->at(static_cast<long>(a.x2), y), 0u) << "column after A, row " << y;
    // A space has no pixels at all.
    const KTrueText::Glyph& space = glyph(' ');
    EXPECT_EQ(space.x1, space.x2);
    EXPECT_GT(space.advance, 0);
}

TEST_F(TrueText, PageSideFollowsTheLineHeight) {
    // Rows of glyphs wrap at 256 pixels below a line height of 20 and at 512 from 20 on.
    bool sawSmall = false, sawLarge = false;
    for (long pixels = 12; pixels <= 24; pixels++) {
        face_->setHeight(pixels);
        float right = 0;
        for (std::uint32_t c : KTrueText::characterSet()) right = std::max(right, face_->findGlyph(c)->x2);
        const bool large = face_->getHeightPix() >= 20;
        (large ? sawLarge : sawSmall) = true;
        if (large) {
            EXPECT_GT(right, 256) << "line height " << face_->getHeightPix();
            EXPECT_LE(right, 512);
        } else {
            EXPECT_LE(right, 256) << "line height " << face_->getHeightPix();
        }
        EXPECT_LE(face_->getPageSide(), large ? 512 : 256);
    }
    EXPECT_TRUE(sawSmall && sawLarge);
}

TEST_F(TrueText, LookupFallsBackToTheReplacementGlyph) {
    EXPECT_EQ(glyph(0x41).code, 0x41);
    EXPECT_EQ(glyph(0x4E2D).code, 0xFFFD);  // not in the default set
    EXPECT_TRUE(face_->hasCharacter(0x4E2D));
    EXPECT_FALSE(face_->hasCharacter(0xFEFF));
    EXPECT_EQ(face_->getCharWidth(0), 0);
    EXPECT_EQ(face_->getCharWidth('A', 2), glyph('A').advance + 2);
}

TEST_F(TrueText, LeftDrawingPlacesEachGlyphAtThePenPlusItsBearing) {
    const KTrueText::Glyph& a = glyph('A');
    const KTrueText::Glyph& v = glyph('V');
    face_->drawStringFromLeft("AV", 10, 20);
    ASSERT_EQ(batch_->quads.size(), 2u);
    const texttest::Quad& first = batch_->quads[0];
    EXPECT_EQ(first.page, face_->getPage(0));
    EXPECT_FLOAT_EQ(first.dx, 10 + a.xOffset);
    EXPECT_FLOAT_EQ(first.dy, 20 + a.yOffset);
    EXPECT_FLOAT_EQ(first.sx1, a.x1);
    EXPECT_FLOAT_EQ(first.sx2, a.x2 + 1);
    EXPECT_FLOAT_EQ(first.sy2, a.y2 + 1);
    EXPECT_FLOAT_EQ(first.zoom, 1);
    EXPECT_FLOAT_EQ(batch_->quads[1].dx, 10 + a.advance + v.xOffset);
    EXPECT_EQ(batch_->begins, 1);
    EXPECT_EQ(batch_->ends, 1);

    // With spacing 0.5 a pen at 10.5 is placed at 11 plus the bearing.
    batch_->clear();
    face_->drawStringFromLeft("AV", static_cast<long>(10 - a.advance), 0, 0.5f);
    EXPECT_FLOAT_EQ(batch_->quads[1].dx, 11 + v.xOffset);
    // The float form keeps the pen as it is and scales the advance.
    batch_->clear();
    face_->drawStringFromLeftF("AV", 3.25f, 0, 0, 2.0f);
    EXPECT_FLOAT_EQ(batch_->quads[1].dx, 3.25f + 2 * a.advance + v.xOffset);
}

TEST_F(TrueText, RightAndCentredDrawing) {
    const KTrueText::Glyph& a = glyph('A');
    const KTrueText::Glyph& v = glyph('V');
    // The text ends at x: the last glyph's pen is x minus its advance.
    face_->drawStringFromRight("AV", 200, 0);
    ASSERT_EQ(batch_->quads.size(), 2u);
    EXPECT_FLOAT_EQ(batch_->quads[0].dx, 200 - v.advance + v.xOffset);
    EXPECT_FLOAT_EQ(batch_->quads[1].dx, 200 - v.advance - a.advance + a.xOffset);
    // A pen of 10.5 is floored to 10.
    batch_->clear();
    face_->drawStringFromRight("A", static_cast<long>(11 + a.advance), 0, 0.5f);
    EXPECT_FLOAT_EQ(batch_->quads[0].dx, 10 + a.xOffset);

    // Centred: x = x1 + (x2 - width - x1) / 2 with integer division.
    batch_->clear();
    const long width = static_cast<long>(face_->getStringWidth("AV"));
    face_->drawStringCentered("AV", 0, 301, 5);
    EXPECT_FLOAT_EQ(batch_->quads[0].dx, (301 - width) / 2 + a.xOffset);
    batch_->clear();
    face_->drawStringCenteredF("AV", 0, 301, 5);
    EXPECT_FLOAT_EQ(batch_->quads[0].dx, (301 - face_->getStringWidth("AV")) * 0.5f + a.xOffset);
}

TEST_F(TrueText, ClippedDrawingCutsGlyphsToTheBoxAndReportsTheCursor) {
    const KTrueText::Glyph& a = glyph('A');
    // A box whose y2 lies above y1 shows nothing.
    face_->drawStringClipped("AAA", 0, 100, 500, 50, 0, 0, 0, -1, nullptr, nullptr);
    EXPECT_TRUE(batch_->quads.empty());

    // A box that ends inside the second glyph cuts it at x2 and stops before the third.
    batch_->clear();
    const long x2 = static_cast<long>(a.advance + a.xOffset + 3);
    face_->drawStringClipped("AAA", 0, 0, x2, 100, 0, 0, 0, -1, nullptr, nullptr);
    ASSERT_EQ(batch_->quads.size(), 2u);
    EXPECT_FLOAT_EQ(batch_->quads[1].dx + (batch_->quads[1].sx2 - batch_->quads[1].sx1), static_cast<float>(x2));

    struct Seen {
        int calls = 0;
        long phases = 0;
        float left = 0;
    } seen;
    auto callback = [](KTextFace*, void* data, long phase, float left, float, float, float) {
        auto* s = static_cast<Seen*>(data);
        s->calls++;
        s->phases = s->phases * 10 + phase + 1;
        s->left = left;
    };
    batch_->clear();
    face_->drawStringClipped("AA", 0, 0, 500, 100, 0, 0, 0, 2, callback, &seen);  // cursor after the text
    EXPECT_EQ(seen.calls, 3);
    EXPECT_EQ(seen.phases, 123);
    EXPECT_FLOAT_EQ(seen.left, std::floor(2 * a.advance + glyph(' ').xOffset + 0.5f));
    EXPECT_EQ(batch_->quads.size(), 2u);  // the end itself is not drawn
}

TEST_F(TrueText, ExtentsAndHitTests) {
    const float a = glyph('A').advance;
    long left = 0, right = 0;
    EXPECT_TRUE(face_->getCharacterExtent("AAA", 100, 0, 0, 0, 1, left, right));
    EXPECT_EQ(left, static_cast<long>(100 + a));
    EXPECT_EQ(right, static_cast<long>(100 + 2 * a));
    EXPECT_TRUE(face_->getCharacterExtent("AAA", 100, 0, 0, 0, 3, left, right));  // the end: a space
    EXPECT_FALSE(face_->getCharacterExtent("AAA", 100, 0, 0, 0, 4, left, right));
    EXPECT_EQ(left, 100);
    EXPECT_EQ(right, 100);

    EXPECT_EQ(face_->getCharacterIndexAt("AAA", 100, 0, 0, 0, 50, true), 0);
    EXPECT_EQ(face_->getCharacterIndexAt("AAA", 100, 0, 0, 0, 50, false), -1);
    EXPECT_EQ(face_->getCharacterIndexAt("AAA", 100, 0, 0, 0, static_cast<long>(100 + a * 1.5f), false), 1);
    EXPECT_EQ(face_->getCharacterIndexAt("AAA", 100, 0, 0, 0, static_cast<long>(100 + a * 3 + 1), false), 3);
    EXPECT_EQ(face_->getCharacterIndexAt("AAA", 100, 0, 0, 0, 10000, true), 3);
    EXPECT_EQ(face_->getCharacterIndexAt("AAA", 100, 0, 0, 0, 10000, false), -1);
}

// Lines of a multi-line layout, from the quads drawn: the x of each line's first quad less its
// bearing, and the line's right end.
struct Line {
    float y;
    float left;
    float right;
    std::string text;
};

std::vector<Line> linesOf(const texttest::FakeBatch& batch, KTrueText& face) {
    std::vector<Line> lines;
    for (const texttest::Quad& q : batch.quads) {
        // Find the glyph by its page rectangle.
        std::uint32_t code = 0;
        const KTrueText::Glyph* g = nullptr;
        for (std::uint32_t c : KTrueText::characterSet()) {
            const KTrueText::Glyph* candidate = face.findGlyph(c);
            if (candidate && candidate->x1 == q.sx1 && candidate->y1 == q.sy1 && candidate->x2 > candidate->x1) {
                g = candidate;
                code = c;
                break;
            }
        }
        if (!g) continue;
        const float top = q.dy - g->yOffset;
        if (lines.empty() || lines.back().y != top) lines.push_back({top, q.dx - g->xOffset, 0, ""});
        lines.back().right = q.dx - g->xOffset + g->advance;
        lines.back().text += static_cast<char>(code);
    }
    return lines;
}

TEST_F(TrueText, MultilineLeftRightAndCentredLinesSitWhereTheAlignmentSays) {
    const char* text = "one two three four five six seven";
    const long x1 = 40, x2 = 40 + static_cast<long>(face_->getStringWidth("three four") + 2);
    const float lineHeight = static_cast<float>(face_->getHeightPix());

    face_->drawMultiline(text, x1, x2, 100, 0);
    const std::vector<Line> left = linesOf(*batch_, *face_);
    ASSERT_GE(left.size(), 3u);
    for (std::size_t i = 0; i < left.size(); i++) {
        EXPECT_FLOAT_EQ(left[i].left, static_cast<float>(x1)) << i;
        EXPECT_LE(left[i].right, x2 + 1) << i;
        EXPECT_FLOAT_EQ(left[i].y, 100 + lineHeight * static_cast<float>(i)) << i;
    }
    EXPECT_EQ(face_->getMultilineHeight(text, x1, x2, 100, 0), static_cast<long>(lineHeight * left.size()));

    batch_->clear();
    face_->drawMultiline(text, x1, x2, 100, 1);
    const std::vector<Line> right = linesOf(*batch_, *face_);
    ASSERT_EQ(right.size(), left.size());
    for (const Line& line : right) EXPECT_NEAR(line.right, static_cast<float>(x2), 1.0f) << line.text;

    batch_->clear();
    face_->drawMultiline(text, x1, x2, 100, 2);
    const std::vector<Line> centred = linesOf(*batch_, *face_);
    ASSERT_EQ(centred.size(), left.size());
    for (const Line& line : centred)
        EXPECT_NEAR((line.left - x1) - (x2 - line.right), 0.0f, 1.5f) << line.text;

    // Justified: every line but the last ends at x2; the last stays ragged.
    batch_->clear();
    face_->drawMultiline(text, x1, x2, 100, 3);
    const std::vector<Line> justified = linesOf(*batch_, *face_);
    ASSERT_EQ(justified.size(), left.size());
    for (std::size_t i = 0; i + 1 < justified.size(); i++)
        if (justified[i].text.find(' ') == std::string::npos) continue;  // one word: nothing to spread
        else
            EXPECT_NEAR(justified[i].right, static_cast<float>(x2), 1.5f) << justified[i].text;
    EXPECT_FLOAT_EQ(justified.back().right, left.back().right);
}

TEST_F(TrueText, MultilineEdgeCases) {
    const float lineHeight = static_cast<float>(face_->getHeightPix());
    const float a = glyph('A').advance;
    // A tab is dropped: A then B right after it.
    face_->drawMultiline("A\tB", 0, 500, 0, 0);
    ASSERT_EQ(batch_->quads.size(), 2u);
    EXPECT_FLOAT_EQ(batch_->quads[1].dx - glyph('B').xOffset, a);
    // An empty logical line still takes a line.
    EXPECT_EQ(face_->getMultilineHeight("A\n\nB", 0, 500, 0, 0), static_cast<long>(3 * lineHeight));
    // A word wider than the box stays on one line and overflows.
    const std::string word(12, 'W');
    EXPECT_EQ(face_->getMultilineHeight(word.c_str(), 0, 100, 0, 0), static_cast<long>(lineHeight));
    EXPECT_GT(face_->getMultilineWidth(word.c_str(), 0, 100, 0, 0), 100);
    // Wrapping at any character in a box narrower than one character still ends.
    EXPECT_EQ(face_->getMultilineHeight("AB", 0, 1, 0, 4), static_cast<long>(2 * lineHeight));
    // Cursor location and hit testing agree on the second line.
    long l = 0, t = 0, r = 0, b = 0;
    ASSERT_TRUE(face_->getMultilineCursorPos("AAA\nAAA", 0, 0, 500, 500, 0, 0, 0, 0, 5, l, t, r, b));
    EXPECT_EQ(t, static_cast<long>(lineHeight));
    EXPECT_EQ(l, static_cast<long>(std::floor(a + 0.5f)));
    EXPECT_EQ(face_->getMultilineIndexAt("AAA\nAAA", 0, 0, 500, 500, 0, 0, 0, 0, l + 1, t + 1), 5);
}

TEST_F(TrueText, ExportedPagesAndDescriptorMatchTheGlyphTable) {
    testsupport::TempDir dir;
    const std::string descriptor = dir.prefix() + "font.txt";
    const std::string page = dir.prefix() + "page.png";
    ASSERT_TRUE(face_->exportBitmapFont(descriptor.c_str(), page.c_str(), kImageFormatPng));
    const std::string text = testsupport::readFile(descriptor);
    long pages = 0, glyphs = 0;
    ASSERT_EQ(std::sscanf(text.c_str(), "%%ktext 1 %ld %ld", &pages, &glyphs), 2);
    EXPECT_EQ(pages, face_->getPageCount());
    EXPECT_EQ(glyphs, static_cast<long>(KTrueText::characterSet().size()));

    const std::string png = testsupport::readFile(page);
    KImage image;
    ASSERT_TRUE(image.decodeImage(reinterpret_cast<const unsigned char*>(png.data()), png.size(), kImageFormatPng));
    auto* picture = static_cast<texttest::FakePicture*>(face_->getPage(0));
    ASSERT_EQ(image.getWidth(), picture->width);
    for (long i = 0; i < picture->width * picture->height; i++)
        ASSERT_EQ(image.getPixels()[i], picture->pixels[static_cast<std::size_t>(i)]) << i;
}

TEST(TrueTextMissing, AFaceWithoutItsFontMeasuresNothingAndDrawsNothing) {
    texttest::FakeBatch& batch = texttest::installFakes();
    KTrueText face("/no/such/font.ttf");
    EXPECT_FALSE(face.isOpen());
    face.setHeight(20);
    EXPECT_EQ(face.getHeightPix(), 0);
    EXPECT_EQ(face.getStringWidth("abc"), 0);
    face.drawStringFromLeft("abc", 0, 0);
    face.drawMultiline("abc", 0, 100, 0, 0);
    EXPECT_TRUE(batch.quads.empty());
    EXPECT_EQ(face.getMultilineIndexAt("abc", 0, 0, 100, 100, 0, 0, 0, 0, 1, 1), -1);
}

}  // namespace
