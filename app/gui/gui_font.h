// GuiFont and FontSet: the GUI's numbered TrueType fonts with their colours, text drawing,
// measuring and word wrap; entries of the same file and size share one face.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class KTextFace;
class KGraphic;

constexpr int kFontSetSize = 96;
constexpr int kGuiFontCount = 94;

class GuiFont {
public:
    GuiFont() = default;
    ~GuiFont() { release(); }
    GuiFont(const GuiFont&) = delete;
    GuiFont& operator=(const GuiFont&) = delete;

    void load(const char* file, std::uint32_t colour, std::int32_t size, std::int32_t index);
    // Uses a face that the other entry made (for tests and tools: any face the caller keeps alive).
    void share(const GuiFont& other, std::uint32_t colour, std::int32_t index);
    void shareFace(KTextFace* face, std::int32_t size, std::uint32_t colour, std::int32_t index);
    void release();

    std::int32_t measure(const char* text, std::int32_t* width, std::int32_t* height);
    void drawText(const char* text, float x, float y);
    void drawShadowed(const char* text, float x, float y, float alpha);
    std::int32_t drawTextEx(const char* text, float x, float y, bool rightAligned, KGraphic* target, std::int32_t colour,
                            std::int32_t alpha);
    std::int32_t drawTextColoured(const char* text, float x, float y, std::int32_t colour, bool rightAligned,
                                  KGraphic* target);
    // Draws the text wrapped in the rectangle; CR LF pairs in the text become a space and an LF.
    std::int32_t drawWrapped(char* text, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2, KGraphic* target);
    // The height drawWrapped would give the text in that width, without drawing it.
    std::int32_t wrappedHeight(const char* text, std::int32_t x1, std::int32_t x2);
    // The next line of at most maxWidth from the remaining text; false when nothing fits.
    bool nextLine(std::string& line, std::string& remaining, std::int32_t maxWidth);
    // Wraps the text in the rectangle's width: with measureOnly the height, else the number of
    // lines (the first maxLines of them into lines).
    std::int32_t wrapLines(const char* text, std::int32_t x1, std::int32_t x2, std::vector<std::string>* lines,
                           bool measureOnly, std::int32_t maxLines);

    void setColour(std::uint32_t colour);
    void setAlpha(std::int32_t alpha);
    void restoreOpaque();
    std::uint32_t defaultColour() const;
    void setHeight(std::int32_t pixels);
    void resetHeight();
    float scaleHeight(float factor, float maxFactor);

    KTextFace* face() const { return face_; }
    // Whether the entry has a face that its font file opened.
    bool isOpen() const;
    bool isShared() const { return shared_; }
    std::int32_t height() const { return height_; }
    std::int32_t baseHeight() const { return baseHeight_; }
    const std::string& fileName() const { return fileName_; }
    std::int32_t index() const { return index_; }

private:
    void applyFaceColour(float r, float g, float b, float a);
    void applyHeight();
    std::int32_t widthOf(const char* text);

    KTextFace* face_ = nullptr;
    bool shared_ = false;
    std::int32_t height_ = 0;
    std::int32_t baseHeight_ = 0;
    std::string fileName_;
    std::int32_t index_ = 0;
    float currentAlpha_ = 1, currentRed_ = 1, currentGreen_ = 1, currentBlue_ = 1;
    float defaultAlpha_ = 1, defaultRed_ = 1, defaultGreen_ = 1, defaultBlue_ = 1;
};

class FontSet {
public:
    FontSet() = default;
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Registers entry number (1..95); shares the face of an earlier entry of the same file and size.
    std::int32_t add(std::int32_t number, const char* file, std::int32_t size, std::uint32_t colour);
    // Registers the GUI's table of 94 fonts. The GUI shows no text without them: a font file
    // that does not open is a fatal stop.
    void addGuiTable();
    GuiFont& current() { return entry(current_ == 0 ? 1 : current_); }
    void select(std::int32_t number);
    void restoreColour(std::int32_t number);
    GuiFont& entry(std::int32_t number) { return entries_[static_cast<std::size_t>(number)]; }
    std::int32_t faceCount() const { return faceCount_; }
    std::int32_t currentNumber() const { return current_; }

private:
    std::int32_t faceCount_ = 0;
    std::array<GuiFont, kFontSetSize> entries_;
    std::array<std::uint32_t, kFontSetSize> colours_{};
    std::int32_t current_ = 0;
};
