// gc::creatorTag: construction, matching, and its saved form with the cyclic byte offset.
#include "model/horse/creator_tag.h"

#include <cctype>
#include <cstring>

#include "model/core/binary_stream.h"

namespace gc {

namespace {

// The offsets added to the bytes of a stored text, restarting with each text.
constexpr uint8_t kCycle[] = {3, 7, 2, 5, 11, 1, 6};
// The size in bytes equals the number of offsets only because each element is one byte.
constexpr std::size_t kCycleLength = sizeof kCycle;

// The length must not exceed the text's size. Offsets are added modulo 256, so "Ab" (65, 98) is
// stored as 68, 105 after its length.
void writeShifted(binaryWriter& out, const std::string& text, std::size_t length) {
    out.i32(static_cast<int32_t>(length));
    for (std::size_t i = 0; i < length; ++i)
        out.u8(static_cast<uint8_t>(static_cast<uint8_t>(text[i]) + kCycle[i % kCycleLength]));
}

std::string readShifted(binaryReader& in, std::size_t length) {
    std::string text(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>(static_cast<uint8_t>(in.u8() - kCycle[i % kCycleLength]));
    // The text ends at its first zero byte, though all length bytes have been taken from the
    // stream, so the next field is still read from the right place.
    return text.substr(0, std::strlen(text.c_str()));
}

bool startsWith(const std::string& text, const char* prefix) {
    return text.compare(0, std::strlen(prefix), prefix) == 0 && text.size() >= std::strlen(prefix);
}

}  // namespace

// A null argument leaves its text absent, which matches treats differently from an empty one. The
// checksum covers the id text only.
creatorTag::creatorTag(const char* playerName, const char* idText) {
    if (playerName != nullptr) playerName_ = playerName;
    if (idText != nullptr) idText_ = idText;
    checksum_ = checksumOf(idText);
}

void creatorTag::clear() {
    playerName_.reset();
    idText_.reset();
    checksum_ = 0;
}

// Bytes are added as signed values whatever the platform's char is, so 0xE9 counts as -23.
// Changing that would break agreement with saved checksums.
int32_t creatorTag::checksumOf(const char* text) {
    int32_t sum = 0;
    if (text == nullptr) return 0;
    for (const char* p = text; *p != '\0'; ++p) sum += static_cast<int8_t>(*p);
    return sum;
}

// An absent text on either side, even just one of the four, counts as a match. Otherwise the
// stored texts must begin with the given ones: a stored "Johnson" matches "John", but not the
// reverse.
bool creatorTag::matches(const char* playerName, const char* idText) const {
    if (!playerName_ || !idText_ || playerName == nullptr || idText == nullptr) return true;
    return startsWith(*playerName_, playerName) && startsWith(*idText_, idText);
}

// Names must be present on both sides and equal apart from letter case, and the checksums must
// agree.
bool creatorTag::sameCreator(const creatorTag* first, const creatorTag* second) {
    if (first == nullptr || second == nullptr) return false;
    if (first->checksum_ != second->checksum_) return false;
    if (!first->playerName_ || !second->playerName_) return false;
    const std::string& a = *first->playerName_;
    const std::string& b = *second->playerName_;
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    const std::string firstId = first->idText_.value_or("");
    const std::string secondId = second->idText_.value_or("");
    // The order of the arguments matters: the first id must begin with the second. With equal
    // checksums, "ABCD" against "AB" is true and "AB" against "ABCD" is false. This lets a full id
    // given first match a shortened one.
    return firstId.compare(0, secondId.size(), secondId) == 0 && firstId.size() >= secondId.size();
}

void creatorTag::write(binaryWriter& out, bool shortId) const {
    const std::string name = playerName_.value_or("");
    writeShifted(out, name, name.size());
    const std::string id = idText_.value_or("");
    std::size_t idLength = id.size();
    // Only the stored text is shortened; the checksum written after it still belongs to the full
    // id, which sameCreator needs to pair the two.
    if (shortId && idLength > static_cast<std::size_t>(kShortIdLength)) idLength = kShortIdLength;
    writeShifted(out, id, idLength);
    out.i32(checksum_);
}

// The old contents are cleared first, so a failed read does not restore them, and a name read
// before a bad id length stays set.
bool creatorTag::read(binaryReader& in) {
    clear();
    const int32_t nameLength = in.i32();
    // The length is checked against both the limit and the bytes left before any text is allocated
    // or read.
    if (!in.ok() || nameLength < 0 || nameLength > kMaxNameLength || static_cast<std::size_t>(nameLength) > in.remaining())
        return false;
    // An absent text and an empty one are both written with length 0, and both come back as
    // absent.
    if (nameLength > 0) playerName_ = readShifted(in, static_cast<std::size_t>(nameLength));
    const int32_t idLength = in.i32();
    if (!in.ok() || idLength < 0 || idLength > kMaxIdLength || static_cast<std::size_t>(idLength) > in.remaining())
        return false;
    if (idLength > 0) idText_ = readShifted(in, static_cast<std::size_t>(idLength));
    // The checksum is taken as stored, not recomputed, since the id just read may be a shortened
    // one.
    checksum_ = in.i32();
    return in.ok();
}

}  // namespace gc
