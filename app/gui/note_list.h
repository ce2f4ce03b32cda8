// NoteList: the player's notes kept per table row (an id) and player (a kind), at most 500, and
// their notes file of the save slot.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

constexpr std::int32_t kMaxNotes = 500;

class NoteList {
public:
    NoteList() = default;

    void add(std::int32_t id, const char* text, std::int32_t kind);
    // Note i counts from 1.
    void removeAt(std::int32_t i);
    std::int32_t removeAll(std::int32_t id);
    // The first note with the id and, unless kind is 0, the kind; 0 when none.
    std::int32_t find(std::int32_t id, std::int32_t kind) const;
    // The n-th note (from 1) of the kind: its text (none when it has none) and its id.
    const char* nth(std::int32_t n, std::int32_t& id, std::int32_t kind) const;
    const char* text(std::int32_t id, std::int32_t kind) const;
    std::int32_t countOfKind(std::int32_t kind) const;
    void set(std::int32_t id, const char* text, std::int32_t kind);
    void clear();
    std::int32_t read(std::FILE* file);
    void write(std::FILE* file) const;

    std::int32_t count() const { return static_cast<std::int32_t>(notes_.size()); }
    std::int32_t idAt(std::int32_t i) const { return notes_[static_cast<std::size_t>(i - 1)].id; }
    std::int32_t kindAt(std::int32_t i) const { return notes_[static_cast<std::size_t>(i - 1)].kind; }

private:
    struct Note {
        std::int32_t id = 0;
        std::uint8_t kind = 0;
        bool hasText = false;
        std::string text;
    };
    std::vector<Note> notes_;
};
