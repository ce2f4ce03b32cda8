/*
 * Strips control characters from the text and walks it once with a single position that the
 * methods share. handleTag reads a tag's name and offers it to onTag; the handler either moves the
 * position behind the element's closing tag or returns false, and then skipElement does so.
 * Skipping and readContent pass child tags back to handleTag, which is how nested elements are
 * reached by recursion.
 */
#include "course/text/parse_file.h"

#include <cstdio>
#include <memory>

#include "engine3d/services/file_data.h"

namespace course {

namespace {

// Callers step past the character even when it is dropped here, so an overlong name or text is cut
// without losing the place.
void appendCut(std::string& into, char c) {
    if (into.size() < cParseFile::kMaxText) into.push_back(c);
}

}  // namespace

bool cParseFile::load(const std::string& path) {
    std::int32_t size = 0;
    const std::unique_ptr<std::uint8_t[]> raw = K3D::readWholeFile(path.c_str(), size);
    if (!raw) return false;
    parseText(reinterpret_cast<const char*>(raw.get()), static_cast<std::size_t>(size));
    return true;
}

void cParseFile::parseText(const char* raw, std::size_t size) {
    text_.clear();
    text_.reserve(size);
    for (std::size_t k = 0; k < size; ++k) {
        const char c = raw[k];
        if (c != '\t' && c != '\n' && c != '\r' && c != '\0') text_.push_back(c);
    }
    // Position and depth start afresh, so one reader can parse several texts in turn, but not from
    // inside its own callbacks.
    position_ = 0;
    depth_ = 0;
    while (!atEnd()) {
        if (takeOpeningTag()) handleTag();
        else ++position_;
    }
    text_.clear();
    text_.shrink_to_fit();
    position_ = 0;
}

bool cParseFile::onTag(const std::string&) { return false; }

bool cParseFile::atClosingTag() const {
    return position_ + 1 < text_.size() && text_[position_] == '<' && text_[position_ + 1] == '/';
}

bool cParseFile::takeOpeningTag() {
    if (atEnd() || text_[position_] != '<') return false;
    ++position_;
    return true;
}

std::string cParseFile::readTagName() {
    std::string name;
    while (!atEnd() && text_[position_] != '>') appendCut(name, text_[position_++]);
    if (!atEnd()) ++position_;
    return name;
}

void cParseFile::readText(std::string& into) {
    while (!atEnd() && text_[position_] != '<') appendCut(into, text_[position_++]);
}

void cParseFile::skipClosingTag() {
    while (!atEnd() && text_[position_] != '>') ++position_;
    if (!atEnd()) ++position_;
}

void cParseFile::handleTag() {
    const std::string name = readTagName();
    if (depth_ >= kMaxDepth) return;
    ++depth_;
    if (!onTag(name)) skipElement();
    --depth_;
}

void cParseFile::skipElement() {
    // The closing tag has to be tested first, because takeOpeningTag would accept its '<' as the
    // start of a child.
    while (!atClosingTag()) {
        if (takeOpeningTag()) handleTag();
        else if (atEnd()) return;
        else ++position_;
    }
    skipClosingTag();
}

// The walks below stop at the end of the text as the skip does: an element left open would
// otherwise never reach its closing tag.
void cParseFile::readContent(std::string& text) {
    // The length limit covers the whole string, including what it held on entry and the pieces
    // found between children.
    while (!atClosingTag() && !atEnd()) {
        if (takeOpeningTag()) handleTag();
        else readText(text);
    }
    skipClosingTag();
}

void cParseFile::forEachChild(const std::string& name, const std::function<void()>& callback) {
    forEachChildCallback(
        [&](const std::string& child, void*) {
            if (child != name) return false;
            // The child is reported as consumed whatever the callback did, so the callback must
            // itself read through the closing tag.
            callback();
            return true;
        },
        nullptr);
}

void cParseFile::forEachChildCallback(const std::function<bool(const std::string&, void*)>& callback, void* user) {
    std::string ignored;
    while (!atClosingTag() && !atEnd()) {
        if (takeOpeningTag()) {
            const std::string name = readTagName();
            if (depth_ >= kMaxDepth) continue;
            ++depth_;
            if (!callback(name, user)) skipElement();
            --depth_;
        } else {
            ignored.clear();
            // The text is unwanted, but readText is what moves the position to the next tag.
            readText(ignored);
        }
    }
    skipClosingTag();
}

}  // namespace course
