// gc::creatorTag: the player who created or brought in a horse, saved with the horse.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace gc {

class binaryReader;
class binaryWriter;

class creatorTag {
public:
    static constexpr int kMaxNameLength = 256;   // longest player name a file may hold
    static constexpr int kMaxIdLength = 128;     // longest id text a file may hold
    static constexpr int kShortIdLength = 27;    // id text cut to this with the short-id option

    creatorTag() = default;
    creatorTag(const char* playerName, const char* idText);

    void clear();
    const char* playerName() const { return playerName_ ? playerName_->c_str() : nullptr; }
    const char* idText() const { return idText_ ? idText_->c_str() : nullptr; }
    int32_t checksum() const { return checksum_; }

    // True when the tag lacks a text or an argument is missing; otherwise both texts must
    // begin with the given ones (case-sensitive).
    bool matches(const char* playerName, const char* idText) const;
    // Both carry a tag with equal checksums, equal player names ignoring case, and the second's
    // id text is a prefix of the first's.
    static bool sameCreator(const creatorTag* first, const creatorTag* second);
    // Sum of the text's bytes as signed 8-bit values; 0 for none.
    static int32_t checksumOf(const char* text);

    void write(binaryWriter& out, bool shortId) const;
    // False on an oversized length or a short record; the tag then holds what was read.
    bool read(binaryReader& in);

    bool operator==(const creatorTag&) const = default;

private:
    std::optional<std::string> playerName_;
    std::optional<std::string> idText_;
    int32_t checksum_ = 0;
};

}  // namespace gc
