// The note list: adding, finding, replacing and removing notes, and reading and writing the notes file.
#include "app/gui/note_list.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Keeps notes in insertion order in one vector and hands out positions that count from 1, so that
// 0 can mean no match. find is the shared look-up: text reads through it, and set uses it to
// choose between replacing, removing and adding. read empties the list, then fills it from a count
// line and three lines per note (id, kind, text); write produces the same layout. Text pointers
// handed out point into the list's own strings, so a later change to the list can invalidate them.
constexpr int kNumberLine = 15;     // up to 14 characters and the terminator
constexpr int kTextLine = 500;      // up to 499 characters
// fgets keeps the line ending, so it counts towards this length: 500 with CR LF makes 5.
constexpr std::size_t kCountLineMax = 8;

}  // namespace

void NoteList::add(std::int32_t id, const char* text, std::int32_t kind) {
    // A full list gives up its oldest note, position 1, so the size stays within kMaxNotes and the
    // other positions move down by one.
    if (static_cast<std::int32_t>(notes_.size()) >= kMaxNotes) removeAt(1);
    Note note;
    note.id = id;
    note.kind = static_cast<std::uint8_t>(kind);
    note.hasText = text != nullptr;
    note.text = text ? text : "";
    notes_.push_back(std::move(note));
}

void NoteList::removeAt(std::int32_t i) {
    if (i < 1 || i > count()) return;
    notes_.erase(notes_.begin() + (i - 1));
}

std::int32_t NoteList::removeAll(std::int32_t id) {
    const std::size_t before = notes_.size();
    std::erase_if(notes_, [id](const Note& n) { return n.id == id; });
    return static_cast<std::int32_t>(before - notes_.size());
}

std::int32_t NoteList::find(std::int32_t id, std::int32_t kind) const {
    for (std::size_t i = 0; i < notes_.size(); ++i)
        if (notes_[i].id == id && (kind == 0 || notes_[i].kind == static_cast<std::uint8_t>(kind)))
            return static_cast<std::int32_t>(i + 1);
    return 0;
}

// Here kind 0 matches just the notes of kind 0, unlike in find. A null result has two meanings: no
// n-th note, with id left untouched, or a note without text, with id filled in.
const char* NoteList::nth(std::int32_t n, std::int32_t& id, std::int32_t kind) const {
    std::int32_t seen = 0;
    for (const Note& note : notes_) {
        if (note.kind != static_cast<std::uint8_t>(kind)) continue;
        if (++seen == n) {
            id = note.id;
            return note.hasText ? note.text.c_str() : nullptr;
        }
    }
    return nullptr;
}

const char* NoteList::text(std::int32_t id, std::int32_t kind) const {
    const std::int32_t i = find(id, kind);
    if (i == 0) return nullptr;
    const Note& note = notes_[static_cast<std::size_t>(i - 1)];
    return note.hasText ? note.text.c_str() : nullptr;
}

std::int32_t NoteList::countOfKind(std::int32_t kind) const {
    std::int32_t n = 0;
    for (const Note& note : notes_)
        if (note.kind == static_cast<std::uint8_t>(kind)) ++n;
    return n;
}

void NoteList::set(std::int32_t id, const char* text, std::int32_t kind) {
    // Null and empty text both mean removal: a match is taken out, and without a match nothing
    // happens.
    const bool hasText = text && *text;
    const std::int32_t i = find(id, kind);
    if (i != 0) {
        if (!hasText) {
            removeAt(i);
            return;
        }
        Note& note = notes_[static_cast<std::size_t>(i - 1)];
        note.text = text;
        note.hasText = true;
        note.id = id;
        note.kind = static_cast<std::uint8_t>(kind);
    } else if (hasText) {
        add(id, text, kind);
    }
}

void NoteList::clear() { notes_.clear(); }

std::int32_t NoteList::read(std::FILE* file) {
    clear();
    if (!file) return 0;
    char line[kTextLine];
    if (!std::fgets(line, kNumberLine, file)) return 0;
    const std::size_t length = std::strlen(line);
    if (length < 1 || length > kCountLineMax) return 0;
    // A count beyond the list's size keeps the first 500 notes; a negative one reads as none.
    const std::int32_t wanted = std::min<std::int32_t>(std::max(0, std::atoi(line)), kMaxNotes);
    for (std::int32_t i = 0; i < wanted; ++i) {
        char idLine[kNumberLine], kindLine[kNumberLine];
        // An incomplete record ends the reading: with a count of 3 and a file that stops inside
        // the third note, two notes are kept and 2 is returned.
        if (!std::fgets(idLine, kNumberLine, file) || !std::fgets(kindLine, kNumberLine, file) ||
            !std::fgets(line, kTextLine, file))
            break;
        std::string text = line;
        while (text.size() >= 2 && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
        // The empty line of a note without text ends in CR LF: what is left of it is no text.
        if (text == "\r") text.clear();
        Note note;
        note.id = std::atoi(idLine);
        note.kind = static_cast<std::uint8_t>(std::atoi(kindLine));
        note.hasText = !text.empty();
        note.text = text;
        notes_.push_back(std::move(note));
    }
    return count();
}

void NoteList::write(std::FILE* file) const {
    if (!file) return;
    std::fprintf(file, "%i%s", count(), "\r\n");
    for (const Note& note : notes_) {
        if (note.hasText && !note.text.empty()) {
            std::fprintf(file, "%i%s", note.id, "\r\n");
            std::fprintf(file, "%i%s", static_cast<int>(note.kind), "\r\n");
            std::fprintf(file, "%s\r\n", note.text.c_str());
        } else {
            // A note without text still takes three lines, which keeps read in step with the
            // count; its id is written as 0.
            std::fprintf(file, "%i%s", 0, "\r\n");
            std::fprintf(file, "%i%s", static_cast<int>(note.kind), "\r\n");
            std::fprintf(file, "\r\n");
        }
    }
}
