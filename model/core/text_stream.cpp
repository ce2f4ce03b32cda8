// The database text stream and the shared text utilities.
#include "model/core/text_stream.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win32/files.h"

namespace {

// The most characters a line holds without its terminator: 1023, since kTextLineSize counts the
// zero. readLine, nextTag and copyUntil all cut at this value, which keeps their terminating zero
// inside line.
constexpr int kLineMax = kTextLineSize - 1;

bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// Changes A to Z only, whatever the locale, so accented letters and other bytes pass through as
// they are.
char lowerLetter(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }
char upperLetter(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

void lowerText(char* text) {
    for (char* p = text; *p; ++p) *p = lowerLetter(*p);
}

void dropTrailingBlanks(char* text) {
    std::size_t n = std::strlen(text);
    while (n > 0 && text[n - 1] == ' ') text[--n] = '\0';
}

// A line read ends in CR LF; a bare LF (a file written elsewhere) loses only itself, and the
// last line of a file without a line end keeps everything.
void stripLineEnd(char* text) {
    std::size_t n = std::strlen(text);
    if (n > 0 && text[n - 1] == '\n') {
        text[--n] = '\0';
        if (n > 0 && text[n - 1] == '\r') text[--n] = '\0';
    }
}

// "(" starts a comment that runs to the end of the line; then blanks and tabs are trimmed.
void cleanLine(char* text) {
    // The comment is cut first so that the blanks before it become trailing ones: "12 (age)" turns
    // into "12 " and then "12".
    if (char* note = std::strchr(text, '(')) *note = '\0';
    std::size_t n = std::strlen(text);
    while (n > 0 && isBlankOrTab(text[n - 1])) text[--n] = '\0';
    std::size_t lead = 0;
    while (lead < n && isBlankOrTab(text[lead])) ++lead;
    // The ranges overlap, hence memmove; the extra 1 brings the terminator along. For "  ab", n is
    // 4 and lead 2, so 3 bytes move.
    if (lead > 0) std::memmove(text, text + lead, n - lead + 1);
}

}  // namespace

textStream::textStream(bool shiftedLines) {
    shifted = shiftedLines ? 1 : 0;
    reset();
}

textStream::~textStream() { close(); }

// Only forgets the file and does not close it, so open must call close first or the handle would
// leak. The shifted flag is left alone and holds for the next file too.
void textStream::reset() {
    file = nullptr;
    size = 0;
    buffer.clear();
    cursor = 0;
    bufferEnd = 0;
    line[0] = '\0';
    shiftAmount = kLineShiftStart;
}

// The old file, buffer and line are gone even when the new open fails; the stream is then simply
// closed and its readers report the end.
bool textStream::open(const char* path, const char* mode) {
    close();
    reset();
    if (path == nullptr || mode == nullptr) return false;
    file = platform::openFile(path, mode);
    return file != nullptr;
}

// Clearing the pointer makes a second call harmless, as when the destructor follows an explicit
// close. The buffer and cursor are untouched, which loadWhole relies on.
void textStream::close() {
    if (file != nullptr) std::fclose(file);
    file = nullptr;
}

// Concerns the file only: after loadWhole the file is closed and the answer is 0, wherever the
// buffer cursor stands.
long textStream::tell() const { return file != nullptr ? std::ftell(file) : 0; }

void textStream::seek(long position) {
    if (file != nullptr) std::fseek(file, position, SEEK_SET);
}

void textStream::unshift(char* text) {
    const std::size_t n = std::strlen(text);
    // Written as i + 2 < n because n is unsigned: n - 2 would wrap to a huge value for a line of
    // fewer than two characters.
    for (std::size_t i = 0; i + 2 < n; ++i)
        text[i] = static_cast<char>(static_cast<std::uint8_t>(text[i]) - shiftAmount);
    ++shiftAmount;
    // The amount runs from 3 to 12 and starts over, so the tenth line read uses 12 and the
    // eleventh uses 3 again.
    if (shiftAmount > kLineShiftMax) shiftAmount = kLineShiftStart;
}

bool textStream::readLine(char* out, bool clean) {
    if (out == nullptr) return false;
    // Emptied before the other failure returns, because readInt and readFloat ignore the result
    // and parse this buffer: at the end of the file they get 0.
    out[0] = '\0';
    if (file == nullptr) return false;
    // Room for a whole line of kLineMax characters with its CR LF, so that such a line is one
    // read; a longer one is cut after kLineMax characters and the rest is read next time.
    char raw[kLineMax + 3];
    if (std::fgets(raw, sizeof raw, file) == nullptr) return false;
    std::size_t n = std::strlen(raw);
    std::size_t lineEnd = 0;
    if (n > 0 && raw[n - 1] == '\n') lineEnd = n > 1 && raw[n - 2] == '\r' ? 2 : 1;
    // Counts the text without its line end. 1023 characters with CR LF fill raw exactly and pass;
    // with 1024 characters and more, fgets stops at 1025 bytes, the file steps back 2 and the next
    // read starts at character 1024.
    if (n - lineEnd > static_cast<std::size_t>(kLineMax)) {
        std::fseek(file, -static_cast<long>(n - kLineMax), SEEK_CUR);
        n = kLineMax;
        raw[n] = '\0';
    }
    // Must come before stripLineEnd: unshift leaves the last two characters alone, expecting the
    // CR LF to be there still.
    if (shifted) unshift(raw);
    stripLineEnd(raw);
    std::memcpy(out, raw, std::strlen(raw) + 1);
    if (clean) cleanLine(out);
    return true;
}

// A blank line gives a pointer to an empty text, so only a null result means the end. The next
// read overwrites the text, and nextToken eats it away field by field.
char* textStream::nextLine() { return readLine(line, true) ? line : nullptr; }

bool textStream::readInt(int& out) {
    char local[kTextLineSize];
    readLine(local, true);
    out = std::atoi(local);
    return true;
}

bool textStream::readFloat(float& out) {
    char local[kTextLineSize];
    readLine(local, true);
    out = static_cast<float>(std::atof(local));
    return true;
}

// Successive calls on "12,,5" give "12", an empty token and "5", leaving ",5", "5" and then
// nothing. out must not overlap text and needs room for all of it.
void textStream::splitToken(char* out, char* text) {
    if (out == nullptr) return;
    out[0] = '\0';
    if (text == nullptr || text[0] == '\0') return;
    char* comma = std::strchr(text, ',');
    const std::size_t taken = comma != nullptr ? static_cast<std::size_t>(comma - text) : std::strlen(text);
    std::memcpy(out, text, taken);
    out[taken] = '\0';
    const char* rest = comma != nullptr ? comma + 1 : text + taken;
    std::memmove(text, rest, std::strlen(rest) + 1);
}

bool textStream::nextToken(char* out, bool clean) {
    if (out == nullptr) return false;
    // An empty line means no fields are left. After "a," has given "a" nothing remains, so the
    // empty field behind a last comma is not reported.
    if (line[0] == '\0') {
        out[0] = '\0';
        return false;
    }
    splitToken(out, line);
    if (clean) cleanLine(out);
    return true;
}

// Needs no cleaning, since atoi skips leading blanks and stops at the first character that is no
// digit. When no field is left, out keeps its earlier value.
bool textStream::nextIntToken(int& out) {
    char token[kTextLineSize];
    if (!nextToken(token, false)) return false;
    out = std::atoi(token);
    return true;
}

bool textStream::nextFloatToken(float& out) {
    char token[kTextLineSize];
    if (!nextToken(token, false)) return false;
    out = static_cast<float>(std::atof(token));
    return true;
}

void textStream::loadWhole() {
    buffer.clear();
    size = 0;
    cursor = 0;
    bufferEnd = 0;
    // With the state already cleared, a stream without a file ends up with an empty buffer, and
    // the tag readers return null.
    if (file == nullptr) return;
    std::string bytes;
    char chunk[4096];
    std::size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) bytes.append(chunk, got);
    close();
    buffer.assign(bytes.begin(), bytes.end());
    // This zero lies outside bufferEnd, which counts the file's bytes only.
    buffer.push_back('\0');
    size = static_cast<int>(bytes.size());
    bufferEnd = bytes.size();
}

void textStream::copyUntil(const char* stops) {
    std::size_t n = 0;
    while (cursor < bufferEnd && n < static_cast<std::size_t>(kLineMax) &&
           std::strchr(stops, buffer[cursor]) == nullptr)
        line[n++] = buffer[cursor++];
    line[n] = '\0';
}

char* textStream::nextTag() {
    while (cursor < bufferEnd && buffer[cursor] != '<') ++cursor;
    if (cursor >= bufferEnd) return nullptr;
    const void* close = std::memchr(&buffer[cursor], '>', bufferEnd - cursor);
    if (close == nullptr) {
        // A "<" that is never closed uses up the rest of the buffer, so later calls return null as
        // well.
        cursor = bufferEnd;
        return nullptr;
    }
    // One past the ">": in "ab<name>12" the cursor is 2 and end is 8, so the tag is 6 characters
    // and tagValue then starts at "12".
    const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(close) - buffer.data()) + 1;
    // A tag longer than the line is cut; the cursor still moves past its ">".
    const std::size_t n = std::min(end - cursor, static_cast<std::size_t>(kLineMax));
    std::memcpy(line, &buffer[cursor], n);
    line[n] = '\0';
    cursor = end;
    return line;
}

char* textStream::tagValue() {
    if (cursor >= bufferEnd) return nullptr;
    if (buffer[cursor] == '<') return nullptr;
    if (buffer[cursor] == '/') {
        ++cursor;
        return nullptr;
    }
    copyUntil("</\r\n");
    // Steps over the separator so that the next call reads the next value: "3/4" gives "3" and
    // then "4".
    if (cursor < bufferEnd && buffer[cursor] == '/') ++cursor;
    return line;
}

int textStream::tagInt() {
    const char* value = tagValue();
    // A missing value and a stored 0 give the same answer.
    return value != nullptr ? std::atoi(value) : 0;
}

char* textStream::nextRawLine() {
    // Skipping all line ends here means that empty lines are never returned. Leading spaces are
    // kept, unlike in nextLine.
    while (cursor < bufferEnd &&
           (buffer[cursor] == '\t' || buffer[cursor] == '\r' || buffer[cursor] == '\n'))
        ++cursor;
    if (cursor >= bufferEnd) return nullptr;
    copyUntil("\r\n");
    return line;
}

void textStream::writeText(const char* text) {
    // An absent text writes nothing, so writeLine with null still writes an empty line.
    if (file != nullptr && text != nullptr) std::fputs(text, file);
}

void textStream::writeNewline() { writeText("\r\n"); }

void textStream::writeLine(const char* text) {
    writeText(text);
    writeNewline();
}

void textStream::writeIntLine(int n) { writeLine(std::to_string(n).c_str()); }

const char* findNoCase(const char* text, const char* word) {
    if (text == nullptr || word == nullptr) return nullptr;
    for (const char* start = text;; ++start) {
        const char* t = start;
        const char* w = word;
        while (*w != '\0' && *t != '\0' && upperChar(*t) == upperChar(*w)) ++t, ++w;
        // Tested before the end of text, so an empty word is found at once, even in an empty text.
        if (*w == '\0') return start;
        if (*start == '\0') return nullptr;
    }
}

char* findNoCase(char* text, const char* word) {
    // The cast to const char* picks the other overload; without it this function would call itself
    // endlessly.
    return const_cast<char*>(findNoCase(static_cast<const char*>(text), word));
}

char upperChar(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    // The range goes past "z", so "{" (123) becomes "[" (91) and the two compare equal in
    // findNoCase and equalNoCase. upperLetter changes letters only.
    return u >= 97 && u <= 127 ? static_cast<char>(u - 32) : c;
}

void upperText(char* text) {
    if (text == nullptr) return;
    for (char* p = text; *p; ++p) *p = upperChar(*p);
}

// Everything is lowered first and then the word starts are raised: "RED RUM " becomes "Red Rum".
// Only a space starts a word, so "o'neil-smith" becomes "O'neil-smith".
void capitaliseName(char* text) {
    if (text == nullptr || text[0] == '\0') return;
    lowerText(text);
    text[0] = upperLetter(text[0]);
    dropTrailingBlanks(text);
    for (char* p = text; *p; ++p)
        if (*p == ' ' && p[1] != '\0') p[1] = upperLetter(p[1]);
}

// "  DARK HORSE " becomes "Dark horse"; a text of blanks alone becomes empty.
void capitaliseFirst(char* text) {
    if (text == nullptr) return;
    lowerText(text);
    dropTrailingBlanks(text);
    std::size_t lead = 0;
    while (text[lead] == ' ') ++lead;
    if (lead > 0) std::memmove(text, text + lead, std::strlen(text + lead) + 1);
    text[0] = upperLetter(text[0]);
}

void stripApostrophes(char* text) {
    if (text == nullptr) return;
    // The write position never passes the read position, so the text can be packed in place.
    char* to = text;
    for (const char* from = text; *from; ++from)
        if (*from != '\'') *to++ = *from;
    *to = '\0';
    // Done last, since removing an apostrophe can expose a blank: "Jones '" leaves "Jones ".
    dropTrailingBlanks(text);
}

bool equalNoCase(const char* a, const char* b) {
    for (; *a != '\0' && *b != '\0'; ++a, ++b)
        if (upperChar(*a) != upperChar(*b)) return false;
    // At least one text has ended here; they are equal only if both have. "cup" against "cups"
    // compares the terminator with "s" and fails.
    return *a == *b;
}
