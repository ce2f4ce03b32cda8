// A forward-only reader of text files written as nested tags: "<name>" content "</...>". A
// reader derives from cParseFile, overrides onTag and walks the current element's children from
// inside its callbacks. Tabs, line breaks and zero bytes are removed before parsing; there are no
// attributes, comments or escapes, and a closing tag's name is never compared.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace course {

class cParseFile {
public:
    // Names and collected texts are cut to this many characters.
    static constexpr std::size_t kMaxText = 255;
    // Elements nested deeper are not offered to onTag: their tag is stepped over as if empty,
    // so a hostile file cannot recurse the reader off its stack.
    static constexpr int kMaxDepth = 200;

    cParseFile() = default;
    virtual ~cParseFile() = default;
    cParseFile(const cParseFile&) = delete;
    cParseFile& operator=(const cParseFile&) = delete;

    // False when the file cannot be opened; otherwise the whole file is parsed and true returned.
    bool load(const std::string& path);

    // True when the reader consumed the element up to and including its closing tag; false makes
    // the parser skip it (its children are still offered here).
    virtual bool onTag(const std::string& name);

    // Consumes the current element: its text pieces are appended to text (at most kMaxText
    // characters kept), child elements go to onTag; ends behind the closing tag.
    void readContent(std::string& text);
    // Hands each child named name to callback and skips every other child; text between
    // children is skipped; ends behind the closing tag.
    void forEachChild(const std::string& name, const std::function<void()>& callback);
    // Hands each child's name and the user value to callback; a false result skips that child.
    void forEachChildCallback(const std::function<bool(const std::string&, void*)>& callback, void* user);

protected:
    // The parse of an in-memory text, as load does after reading the file (for readers that
    // take their text from a pack).
    void parseText(const char* raw, std::size_t size);

private:
    bool atEnd() const { return position_ >= text_.size(); }
    bool atClosingTag() const;
    bool takeOpeningTag();
    std::string readTagName();
    void readText(std::string& into);
    void skipClosingTag();
    void handleTag();
    void skipElement();

    std::vector<char> text_;
    std::size_t position_ = 0;
    int depth_ = 0;
};

}  // namespace course
