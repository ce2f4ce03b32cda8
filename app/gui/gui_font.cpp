// Font entries: loading and sharing faces, colours, drawing, measuring, word wrap, and the GUI's
// table of numbered fonts.
#include "app/gui/gui_font.h"

#include <algorithm>
#include <cstring>

#include "app/gui/render_target_state.h"
#include "facade/door/game.h"
#include "framework/core/KMiscTools.h"
#include "framework/text/KTextFace.h"
#include "framework/text/KTrueText.h"

namespace {

// Keeps font entries, each a typeface with a colour and a height, draws, measures and wraps text
// with them, and fills the GUI's numbered table. An entry either owns the face it loaded or
// borrows another's, and FontSet::add decides which by looking for an earlier entry with the same
// file and size. Colour and height are set on the face itself, so entries that share it affect one
// another, and the drawing methods set their colour before they draw. Beside its default colour an
// entry holds a current one that setColour and setAlpha change. An entry needs a face first:
// without one it draws nothing and measures 0.
float channel(std::uint32_t colour, int shift) { return static_cast<float>((colour >> shift) & 0xFF) / 255.0f; }

struct FontRow {
    std::int32_t number;
    const char* file;
    std::int32_t size;
    std::uint32_t colour;
};

constexpr const char* kBrawler = "fonts//brawler.ttf";
constexpr const char* kMs = "fonts/ms.ttf";
constexpr const char* kBigPix = "fonts/bigpix.ttf";
constexpr const char* kRounded = "fonts//Arlrdbd.ttf";
constexpr const char* kAbr = "fonts//abr.ttf";
constexpr const char* kQuill = "fonts//quilscrn.ttf";
constexpr const char* kTimes = "fonts//Times New Roman.TTF";
constexpr const char* kHelvetica = "fonts//HelveticaNeueOTS.ttf";
constexpr const char* kTele = "fonts/Tele.ttf";

// Numbers rise through the table, which lets a row reuse the face of a row before it. Rows 2 to 9
// have the same file and size, so row 2 loads the face and the rest borrow it. Paths are compared
// as written, so one file should be spelled the same way in all its rows.
constexpr FontRow kGuiFonts[kGuiFontCount] = {
    {1, kBrawler, 19, 0xFF141414}, {2, kBrawler, 15, 0xFF000000}, {3, kBrawler, 15, 0xFFFFFFFF},
    {4, kBrawler, 15, 0xFFA4DDE6}, {5, kBrawler, 15, 0xFFFF0000}, {6, kBrawler, 15, 0xFF5A0000},
    {7, kBrawler, 15, 0xFF00F000}, {8, kBrawler, 15, 0xB7620F00}, {9, kBrawler, 15, 0xFF323232},
    {10, kBrawler, 13, 0xFFFFFFFF}, {11, kBrawler, 13, 0xFFFAFA00}, {12, kBrawler, 13, 0xFFB4B4B4},
    {13, kBrawler, 13, 0xB7620F00}, {14, kBrawler, 13, 0xFFFF0000}, {15, kBrawler, 13, 0xFF5A0000},
    {16, kBrawler, 13, 0xFF000000}, {17, kBrawler, 13, 0xFF323232}, {18, kBrawler, 13, 0xFF505050},
    {19, kBrawler, 13, 0xFFD2D2D2}, {20, kBrawler, 12, 0xFF323232}, {21, kBrawler, 12, 0xFF8C8C8C},
    {22, kBrawler, 12, 0xFFFFFFFF}, {23, kBrawler, 9, 0xFF323232}, {24, kBrawler, 12, 0xFFFF0000},
    {25, kBrawler, 12, 0xFF000000}, {26, kBrawler, 12, 0xFF000041}, {27, kBrawler, 12, 0xFF5A0000},
    {28, kBrawler, 14, 0xFF323232}, {29, kMs, 20, 0xFFA4DDE6}, {30, kMs, 20, 0xFFFFFFFF},
    {31, kBigPix, 32, 0xFFFAFA00}, {32, kMs, 20, 0xFF000000}, {33, kRounded, 12, 0xFFFFFFFF},
    {34, kRounded, 22, 0xFFFFFFFF}, {35, kRounded, 12, 0xFF323232}, {36, kRounded, 22, 0xFF323232},
    {37, kMs, 15, 0xFF141414}, {38, kMs, 15, 0xFF000000}, {39, kMs, 15, 0xFFFF0000},
    {40, kMs, 15, 0xFF000064}, {41, kMs, 15, 0xFF5A0000}, {42, kMs, 15, 0xFF8C8CFF},
    {43, kMs, 15, 0xFF328C17}, {44, kMs, 15, 0xFF552D2D}, {45, kMs, 15, 0xFFFFD2DC},
    {46, kMs, 15, 0xFF3E1E10}, {47, kMs, 15, 0xFFD2D2D2}, {48, kMs, 15, 0xFFFFFFFF},
    {49, kMs, 15, 0xFF141414}, {50, kMs, 15, 0xFF000000}, {51, kMs, 15, 0xFF8C8CFF},
    {52, kMs, 15, 0xFF5A0000}, {53, kMs, 15, 0xFFFFFFFF}, {54, kMs, 15, 0xFFFF0000},
    {55, kMs, 20, 0xFFFFFFFF}, {56, kMs, 20, 0xFF00F000}, {57, kMs, 20, 0xFF0000FF},
    {58, kAbr, 22, 0xFF000064}, {59, kAbr, 20, 0xFF000064}, {60, kAbr, 22, 0xFF0000FF},
    {61, kAbr, 18, 0xFFFF0000}, {62, kAbr, 18, 0xFFFF96DC}, {63, kRounded, 20, 0xFF000000},
    {64, kRounded, 13, 0xFF000000}, {65, kRounded, 10, 0xFF000000}, {66, kRounded, 10, 0xFFD2D2D2},
    {67, kRounded, 10, 0xFF000064}, {68, kRounded, 10, 0xFFFC0FB9}, {69, kRounded, 10, 0xFF960000},
    {70, kQuill, 18, 0xFF000000}, {71, kQuill, 18, 0xFFFF0000}, {72, kTimes, 30, 0xFF000000},
    {73, kTimes, 24, 0xFF000000}, {74, kTimes, 30, 0xFF5A0000}, {75, kTimes, 24, 0xFFFFFFFF},
    {76, kRounded, 11, 0xFFFFFFFF}, {77, kRounded, 11, 0xFFFAFA00}, {78, kRounded, 13, 0xFFD2D2D2},
    {79, kRounded, 12, 0xFF000000}, {80, kRounded, 26, 0xFF000000}, {81, kRounded, 26, 0xFFFF0000},
    {82, kRounded, 26, 0xFF3C0000}, {83, kRounded, 26, 0xFF323232}, {84, kRounded, 19, 0xFF000000},
    {85, kRounded, 19, 0xFF3C0000}, {86, kRounded, 22, 0xFFFFFFFF}, {87, kHelvetica, 13, 0xFF000064},
    {88, kTele, 32, 0xFFFAFA00}, {89, kMs, 16, 0xFFA4DDE6}, {90, kMs, 14, 0xFFFFFFFF},
    {91, kMs, 16, 0xFFFFFFFF}, {92, kMs, 16, 0xFF000000}, {93, kMs, 16, 0xFF960000},
    {94, kMs, 14, 0xFFA4DDE6},
};

}  // namespace

void GuiFont::applyFaceColour(float r, float g, float b, float a) {
    if (face_) face_->setColor(r, g, b, a);
}

void GuiFont::applyHeight() {
    // Only a KTrueText can be given a height. For another kind of face, or none, the cast gives
    // null and the call does nothing.
    if (auto* trueText = dynamic_cast<KTrueText*>(face_)) trueText->setHeight(height_);
}

std::int32_t GuiFont::widthOf(const char* text) {
    // The cast drops the fraction, so a width of 99.8 counts as 99 when wrapping compares it with
    // a limit.
    return face_ ? static_cast<std::int32_t>(face_->getStringWidth(text, 0, 1, KTextFace::defaultEncoding())) : 0;
}

void GuiFont::load(const char* file, std::uint32_t colour, std::int32_t size, std::int32_t index) {
    // Frees the old face first, since the pointer is about to be overwritten.
    release();
    face_ = new KTrueText(KMiscTools::makeFilePath(file));
    shared_ = false;
    // Keeps the path as passed in, not the full one from makeFilePath, because FontSet::add
    // compares it with the paths in the table.
    fileName_ = file;
    height_ = baseHeight_ = size;
    applyHeight();
    index_ = index;
    // setColour fills the current channels, which are then copied as the defaults, so it has to
    // run before the copies. It also needs face_ to be set already to reach the face.
    setColour(colour);
    defaultAlpha_ = currentAlpha_;
    defaultRed_ = currentRed_;
    defaultGreen_ = currentGreen_;
    defaultBlue_ = currentBlue_;
}

// The other entry must not be this one, because shareFace releases this entry's face before it
// stores the pointer. FontSet::add keeps to this by searching lower numbers only.
void GuiFont::share(const GuiFont& other, std::uint32_t colour, std::int32_t index) {
    shareFace(other.face_, other.baseHeight_, colour, index);
    // The face may have been resized since it was loaded. height_ takes over its present height,
    // while baseHeight_ keeps the original one for resetHeight.
    height_ = other.height_;
}

// Borrows the face without owning it, so whoever does own it must keep it alive for as long as
// this entry uses it.
void GuiFont::shareFace(KTextFace* face, std::int32_t size, std::uint32_t colour, std::int32_t index) {
    release();
    face_ = face;
    shared_ = true;
    // An empty name keeps a borrowing entry out of the search in FontSet::add, so sharing leads
    // back to the entry that loaded the face.
    fileName_.clear();
    height_ = baseHeight_ = size;
    index_ = index;
    setColour(colour);
    defaultAlpha_ = currentAlpha_;
    defaultRed_ = currentRed_;
    defaultGreen_ = currentGreen_;
    defaultBlue_ = currentBlue_;
}

bool GuiFont::isOpen() const {
    const auto* trueText = dynamic_cast<const KTrueText*>(face_);
    // A KTrueText object can exist although its file did not open, so it is asked. Any other face
    // counts as open once it is set.
    return trueText != nullptr ? trueText->isOpen() : face_ != nullptr;
}

void GuiFont::release() {
    // Deletes the face only when this entry loaded it. Clearing the pointer and the flag makes a
    // second call harmless, since deleting null does nothing.
    if (!shared_) delete face_;
    face_ = nullptr;
    shared_ = false;
}

// Either output may be null when the caller does not need it. The width is also the return value.
std::int32_t GuiFont::measure(const char* text, std::int32_t* width, std::int32_t* height) {
    const std::int32_t w = widthOf(text);
    if (width) *width = w;
    if (height) *height = face_ ? static_cast<std::int32_t>(face_->getHeightPix()) : 0;
    return w;
}

void GuiFont::drawText(const char* text, float x, float y) {
    if (!face_) return;
    // Draws with the default colour, not the current one, so an earlier setColour or setAlpha does
    // not show here. Setting it again is needed because a sharing entry may have left its own
    // colour on the face.
    applyFaceColour(defaultRed_, defaultGreen_, defaultBlue_, defaultAlpha_);
    face_->drawStringFromLeft(text, static_cast<long>(x), static_cast<long>(y), 0, KTextFace::defaultEncoding());
}

void GuiFont::drawShadowed(const char* text, float x, float y, float alpha) {
    if (!face_) return;
    // The shadow is black at 35 percent of the text's alpha, so an alpha of 1 gives 0.35, and a
    // negative alpha is raised to 0. It is drawn first, with 2 added to x and y, so that the text
    // lies over it.
    applyFaceColour(0, 0, 0, std::max(alpha * 0.35f, 0.0f));
    face_->drawStringFromLeft(text, static_cast<long>(x + 2), static_cast<long>(y + 2), 0, KTextFace::defaultEncoding());
    applyFaceColour(defaultRed_, defaultGreen_, defaultBlue_, alpha);
    face_->drawStringFromLeft(text, static_cast<long>(x), static_cast<long>(y), 0, KTextFace::defaultEncoding());
}

std::int32_t GuiFont::drawTextEx(const char* text, float x, float y, bool rightAligned, KGraphic* target,
                                 std::int32_t colour, std::int32_t alpha) {
    if (!face_) return 0;
    // Both 0 and -1 ask for the default colour. As -1 has the same bits as 0xFFFFFFFF, opaque
    // white passed here is also read as no colour.
    const bool hasColour = colour != 0 && colour != -1;
    float r = defaultRed_, g = defaultGreen_, b = defaultBlue_, a = defaultAlpha_;
    if (hasColour) {
        // This changes the entry's current colour as well, and the change stays after the call.
        // Only the face goes back to the defaults at the end.
        setColour(static_cast<std::uint32_t>(colour));
        // A negative alpha keeps the one in the colour's top byte. An alpha of 51 replaces it with
        // 0.2.
        if (alpha >= 0) currentAlpha_ = static_cast<float>(alpha) / 255;
        r = currentRed_, g = currentGreen_, b = currentBlue_, a = currentAlpha_;
    } else if (alpha >= 0) {
        a = static_cast<float>(alpha) / 255;
    }
    applyFaceColour(r, g, b, a);
    // Drawing goes to the target between begin and end, so no return may be placed between the
    // two.
    if (target) g_renderTarget.begin(target, false);
    const float width = face_->getStringWidth(text, 0, 1, KTextFace::defaultEncoding());
    if (rightAligned) face_->drawStringFromRight(text, static_cast<long>(x), static_cast<long>(y), 0);
    else face_->drawStringFromLeft(text, static_cast<long>(x), static_cast<long>(y), 0, KTextFace::defaultEncoding());
    if (target) g_renderTarget.end();
    if (colour != 0 || alpha >= 0) applyFaceColour(defaultRed_, defaultGreen_, defaultBlue_, defaultAlpha_);
    return static_cast<std::int32_t>(width);
}

std::int32_t GuiFont::drawTextColoured(const char* text, float x, float y, std::int32_t colour, bool rightAligned,
                                       KGraphic* target) {
    // An alpha of -1 leaves the top byte of the colour in force.
    const std::int32_t width = drawTextEx(text, x, y, rightAligned, target, colour, -1);
    if (colour != 0) applyFaceColour(defaultRed_, defaultGreen_, defaultBlue_, defaultAlpha_);
    return width;
}

std::int32_t GuiFont::drawWrapped(char* text, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                                  KGraphic* target) {
    if (!face_ || !text) return 0;
    applyFaceColour(defaultRed_, defaultGreen_, defaultBlue_, defaultAlpha_);
    // Turns "a\r\nb" into "a \nb" in the caller's own buffer, which must therefore be writable.
    // The length stays the same, and testing p[1] as well stops the loop before it reads past the
    // end.
    for (char* p = text; p[0] && p[1]; ++p)
        if (p[0] == '\r' && p[1] == '\n') p[0] = ' ';
    if (target) g_renderTarget.begin(target, false);
    const long height = face_->getMultilineHeight(text, x1, x2, y1, 0, 0, -1);
    (void)y2;   // the face keeps the text inside the rectangle's width; the height is measured
    face_->drawMultiline(text, x1, x2, y1, 0, 0, -1);
    if (target) g_renderTarget.end();
    return static_cast<std::int32_t>(height);
}

std::int32_t GuiFont::wrappedHeight(const char* text, std::int32_t x1, std::int32_t x2) {
    if (!face_ || !text) return 0;
    // Makes the same replacement as drawWrapped, but on a copy, so that the measured text matches
    // the drawn one and the caller's text stays unchanged.
    std::string copy = text;
    for (std::size_t k = 0; k + 1 < copy.size(); ++k)
        if (copy[k] == '\r' && copy[k + 1] == '\n') copy[k] = ' ';
    return static_cast<std::int32_t>(face_->getMultilineHeight(copy.c_str(), x1, x2, 0, 0, 0, -1));
}

// Cuts the next line off the front of remaining. It returns false when nothing is left or when no
// space gives a cut that fits, and in the second case remaining is not shortened.
bool GuiFont::nextLine(std::string& line, std::string& remaining, std::int32_t maxWidth) {
    line = remaining;
    if (line.empty()) return false;
    const std::size_t crlf = line.find("\r\n");
    if (crlf != std::string::npos) {
        line.resize(crlf);
        // With "one\r\ntwo" the first call gives "one" and leaves "two". If the part before the
        // break is too wide, it is split at a space below and the break stays in remaining for a
        // later call.
        if (widthOf(line.c_str()) <= maxWidth) {
            remaining.erase(0, crlf + 2);
            return true;
        }
    }
    const std::int32_t width = widthOf(line.c_str());
    if (width <= maxWidth) {
        remaining.clear();
        return true;
    }
    // Estimate how much fits, then step back over spaces until the cut line fits.
    const std::string whole = line;
    // Assumes characters of average width: a limit of 100 for 40 characters that measure 200
    // starts the search at 20. The search only moves back from there, so a line can come out
    // shorter than the limit would allow.
    auto count = static_cast<std::int64_t>(static_cast<double>(maxWidth) / width * static_cast<double>(whole.size()));
    // The search reads the character at this position, so it must be at most the last index.
    count = std::min<std::int64_t>(count, static_cast<std::int64_t>(whole.size()) - 1);
    for (;;) {
        std::int64_t space = -1;
        // Stops at 1, so a space at the very front is not used as a cut. The line returned from
        // here therefore holds at least one character.
        for (std::int64_t p = count; p >= 1; --p)
            if (whole[static_cast<std::size_t>(p)] == ' ') {
                space = p;
                break;
            }
        if (space < 0) {
            line = whole;
            return false;
        }
        line = whole.substr(0, static_cast<std::size_t>(space));
        if (widthOf(line.c_str()) <= maxWidth) {
            // The text in whole is the front part of remaining, so the position is valid in both.
            // The extra 1 removes the space itself, which belongs to neither line.
            remaining.erase(0, static_cast<std::size_t>(space) + 1);
            return true;
        }
        // Continues before the space that failed, so the position falls on every round and the
        // loop must end.
        count = space - 1;
    }
}

std::int32_t GuiFont::wrapLines(const char* text, std::int32_t x1, std::int32_t x2, std::vector<std::string>* lines,
                                bool measureOnly, std::int32_t maxLines) {
    if (!face_) return 0;
    applyFaceColour(defaultRed_, defaultGreen_, defaultBlue_, defaultAlpha_);
    if (!text || !*text) return 0;
    std::int32_t lineHeight = 0;
    // The height reported with "A" serves for all lines, whatever characters they contain.
    measure("A", nullptr, &lineHeight);
    std::string remaining = text, line;
    std::int32_t count = 0;
    while (nextLine(line, remaining, x2 - x1)) {
        ++count;
        // Lines past maxLines are still counted but not stored: text of 5 lines with a limit of 3
        // appends 3 and returns 5. The vector is not cleared first.
        if (!measureOnly && lines && count <= maxLines) lines->push_back(line);
    }
    // The result changes its meaning with measureOnly: 3 lines at a height of 16 return 48 when
    // measuring and 3 otherwise.
    return measureOnly ? count * lineHeight : count;
}

// Splits a colour with alpha in the top byte, then red, green and blue, into values from 0 to 1.
// 0xFFA4DDE6 gives alpha 1 and red 164 / 255, about 0.64. The defaults are left alone.
void GuiFont::setColour(std::uint32_t colour) {
    currentAlpha_ = channel(colour, 24);
    currentRed_ = channel(colour, 16);
    currentGreen_ = channel(colour, 8);
    currentBlue_ = channel(colour, 0);
    applyFaceColour(currentRed_, currentGreen_, currentBlue_, currentAlpha_);
}

// Expects 0 to 255 and does not clamp. Red, green and blue stay as the last setColour left them.
void GuiFont::setAlpha(std::int32_t alpha) {
    currentAlpha_ = static_cast<float>(alpha) / 255;
    applyFaceColour(currentRed_, currentGreen_, currentBlue_, currentAlpha_);
}

void GuiFont::restoreOpaque() {
    currentRed_ = defaultRed_;
    currentGreen_ = defaultGreen_;
    currentBlue_ = defaultBlue_;
    // Uses alpha 1 in place of the default alpha, which for a colour such as 0xB7620F00 is 183 /
    // 255, about 0.72.
    applyFaceColour(defaultRed_, defaultGreen_, defaultBlue_, 1);
}

std::uint32_t GuiFont::defaultColour() const {
    // The cast drops the fraction and the mask keeps one byte, so a channel cannot spill into its
    // neighbour when they are joined.
    auto c = [](float v) { return static_cast<std::uint32_t>(v * 255) & 0xFF; };
    return (c(defaultAlpha_) << 24) | (c(defaultRed_) << 16) | (c(defaultGreen_) << 8) | c(defaultBlue_);
}

// Resizes the face itself, so entries that share it draw at the new height too, although their own
// height_ does not change.
void GuiFont::setHeight(std::int32_t pixels) {
    height_ = pixels;
    applyHeight();
}

void GuiFont::resetHeight() { setHeight(baseHeight_); }

float GuiFont::scaleHeight(float factor, float maxFactor) {
    const float used = std::min(factor, maxFactor);
    // Starts from baseHeight_, so repeated calls do not add up. A base of 20 with factor 2 and a
    // maximum of 1.5 gives 30 and returns 1.5. Fractions are dropped, so 22.5 becomes 22.
    setHeight(static_cast<std::int32_t>(static_cast<float>(baseHeight_) * used));
    return used;
}

// Returns how many faces have been loaded so far, not the number of entries. A number out of range
// changes nothing, and 0 is refused too.
std::int32_t FontSet::add(std::int32_t number, const char* file, std::int32_t size, std::uint32_t colour) {
    if (number < 1 || number >= kFontSetSize) return faceCount_;
    GuiFont* found = nullptr;
    for (std::int32_t i = 1; i < number && !found; ++i) {
        // Entries that borrow a face have an empty name and are skipped. Comparing the height as
        // well keeps sizes apart, since a face has one height at a time.
        GuiFont& earlier = entry(i);
        if (!earlier.fileName().empty() && earlier.fileName() == file && earlier.height() == size) found = &earlier;
    }
    if (found) {
        entry(number).share(*found, colour, number);
    } else {
        ++faceCount_;
        entry(number).load(file, colour, size, number);
    }
    // Stored apart from the entry so that restoreColour can bring it back after setColour or
    // setAlpha.
    colours_[static_cast<std::size_t>(number)] = colour;
    return faceCount_;
}

void FontSet::addGuiTable() {
    for (const FontRow& row : kGuiFonts) {
        add(row.number, row.file, row.size, row.colour);
        // Blank labels on every button would leave the player nothing to work with.
        if (!entry(row.number).isOpen())
            GameFacade::fatalStopFile("Fatal: Can't open font file:", KMiscTools::makeFilePath(row.file));
    }
}

void FontSet::select(std::int32_t number) {
    // A number out of range leaves the present selection. Unlike add, this accepts 0.
    if (number >= 0 && number < kFontSetSize) current_ = number;
}

void FontSet::restoreColour(std::int32_t number) {
    if (number >= 0 && number < kFontSetSize) entry(number).setColour(colours_[static_cast<std::size_t>(number)]);
}
