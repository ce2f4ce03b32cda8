// textStream, the reader of the database text files (lines, comma fields, tags), and the small
// text utilities that the loaders share.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

// Size of the stream's line, terminator included: a line read is at most 1023 characters and a
// longer physical line arrives as several reads. Token and line buffers passed in hold this many.
constexpr int kTextLineSize = 1024;

// The per-line character shift of the model-text files. Line n of a file (0-based) is stored
// with every character but its last two (the CR LF) raised by
// kLineShiftStart + n mod (kLineShiftMax - kLineShiftStart + 1), modulo 256; the data build
// packs the files with these same values.
constexpr std::uint8_t kLineShiftStart = 3;
constexpr std::uint8_t kLineShiftMax = 12;

class textStream {
public:
    explicit textStream(bool shifted = false);
    ~textStream();
    textStream(const textStream&) = delete;
    textStream& operator=(const textStream&) = delete;

    // Closes any file, frees any buffer and opens path ("rb" to read, "wb" to write). Each open
    // starts the shift afresh.
    bool open(const char* path, const char* mode);
    // Closes the file; a whole-file buffer stays.
    void close();
    void setShifted(bool flag) { shifted = flag ? 1 : 0; }
    bool isOpen() const { return file != nullptr; }
    long tell() const;
    void seek(long position);

    // One line of at most 1023 characters into out (kTextLineSize bytes), un-shifted, without
    // its line end, and cleaned when asked. False at the end of the file or without a file.
    bool readLine(char* out, bool clean);
    // The next cleaned line in the stream's own line, or none at the end.
    char* nextLine();
    // The next cleaned line as a number. They answer true even at the end of the file (the
    // value is then 0), which the loaders take as the field's value.
    bool readInt(int& out);
    bool readFloat(float& out);

    // Fields of the current line: the text before the next comma, taken off the line with that
    // comma. An empty field (",," or a leading comma) gives an empty token and consumes its comma.
    // False when the line is empty.
    bool nextToken(char* out, bool clean);
    bool nextIntToken(int& out);
    bool nextFloatToken(float& out);
    // The same on any text: out gets the characters before the first comma (all of them when
    // there is none); they and the comma leave text. An empty text leaves out empty.
    static void splitToken(char* out, char* text);

    // Reads the open file whole into the buffer and closes it; the tag readers work on it.
    void loadWhole();
    // The next "<...>" tag from the cursor, or none.
    char* nextTag();
    // The value at the cursor, up to the next "<", "/", CR or LF; none when the cursor is on
    // "<" or "/" (a "/" is stepped over). A value longer than the line arrives in several reads.
    char* tagValue();
    int tagInt();
    // The next line of the buffer, leading tabs and line ends skipped; none at the end.
    char* nextRawLine();

    // Writing on a stream opened with "wb": lines end in CR LF.
    void writeLine(const char* text);
    void writeText(const char* text);
    void writeNewline();
    void writeIntLine(int n);

    // The current line or token; the results of the readers point into it.
    const char* currentLine() const { return line; }
    char* currentLine() { return line; }

private:
    void reset();
    void unshift(char* text);
    // Copies into the line what lies between the cursor and the first stop character, at most
    // a line's worth; the cursor ends on the stop character or after the copied part.
    void copyUntil(const char* stops);

    std::FILE* file = nullptr;
    int size = 0;
    std::vector<char> buffer;     // the whole file and a terminating zero, in whole-file mode
    std::size_t cursor = 0;       // read position in the buffer
    std::size_t bufferEnd = 0;    // == size
    char line[kTextLineSize] = {};
    std::uint8_t shifted = 0;
    std::uint8_t shiftAmount = kLineShiftStart;
};

// The first place where word occurs in text, compared through upperChar; none when absent.
const char* findNoCase(const char* text, const char* word);
char* findNoCase(char* text, const char* word);
// Whether the two texts are equal compared through upperChar.
bool equalNoCase(const char* a, const char* b);
// Codes 97 to 127 lose 32; every other byte is unchanged.
char upperChar(char c);
void upperText(char* text);
// In place: every word capitalised, trailing blanks dropped (leading blanks stay).
void capitaliseName(char* text);
// In place: lower case, no leading or trailing blanks, the first character upper case.
void capitaliseFirst(char* text);
// In place: every apostrophe removed, then trailing blanks. An absent text is ignored.
void stripApostrophes(char* text);
