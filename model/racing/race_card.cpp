// gc::raceCard: the card's block, its running record, its copies and its saved form; gRaceCard.
#include "model/racing/race_card.h"

#include <cstring>

#include "model/core/binary_stream.h"
#include "model/racing/running_record.h"

// Its block is allocated during static initialisation, so constructors of globals in other source
// files must not count on it being ready.
gc::raceCard gRaceCard;

namespace gc {

namespace {

// Twenty codes of four bytes each.
constexpr int kCommentBytesPerRunner = 80;
constexpr int kStagesPerFurlong = 4;
constexpr int kExtraStages = 11;

// Also used for finishing positions, which share the range 1 to 40.
bool validRunner(int runner) { return runner >= 1 && runner <= raceCard::kMaxCardRunners; }
bool validCall(int call) { return call >= 0 && call < raceCard::kCalls; }
// Runners are packed from 0 here, with no unused first place: runner 1 at call 0 gives 0, runner 2
// at call 3 gives 8, and runner 40 at call 4 gives 199.
int callIndex(int runner, int call) { return raceCard::kCalls * (runner - 1) + call; }

}  // namespace

// The block has its full size from the start and keeps it, so the offset checks can use
// kBlockBytes alone.
raceCard::raceCard() : block_(kBlockBytes, 0) {}

raceCard::~raceCard() = default;

void raceCard::clear(int runners, int distanceFurlongs) {
    release();
    std::fill(block_.begin(), block_.end(), 0);
    meetingRef = nullptr;
    raceRef = nullptr;
    // The counts live inside the block, so they have to be set after it is zeroed.
    setCounts(runners, distanceFurlongs);
}

// Both counts occupy the last eight bytes of the block and are therefore saved and copied along
// with it.
void raceCard::setCounts(int runners, int distanceFurlongs) {
    setWord(kRunnerCountOffset, runners);
    setWord(kDistanceOffset, distanceFurlongs);
}

void raceCard::copyFrom(const raceCard& source) {
    // Without this test, copying a card onto itself would release its running record before it
    // could be duplicated.
    if (&source == this) return;
    release();
    block_ = source.block_;
    meetingRef = nullptr;
    raceRef = nullptr;
    if (source.running) running = std::make_unique<runningRecord>(*source.running);
}

void raceCard::release() { running.reset(); }

int raceCard::runnerCount() const { return word(kRunnerCountOffset); }
int raceCard::distance() const { return word(kDistanceOffset); }
// A distance of 8 gives 8 x 4 + 11 = 43 stages.
int raceCard::stageCount() const { return distance() * kStagesPerFurlong + kExtraStages; }

void raceCard::write(binaryWriter& out) const {
    // The three reference words say only whether the reference is set; the running-record
    // word is always 0.
    out.u32(meetingRef != nullptr ? 1u : 0u);
    out.u32(raceRef != nullptr ? 1u : 0u);
    out.u32(0);
    // The first 12 bytes were replaced by the three words above, so the total stays at
    // kBlockBytes, the amount read takes in one piece.
    out.bytes(block_.data() + 12, block_.size() - 12);
    if (running) {
        running->write(out);
    } else {
        // read expects a record after every block, so the empty one keeps the stream in step. A
        // card saved without a record therefore comes back with an empty one, and running is then
        // no longer null.
        runningRecord{}.write(out);
    }
}

bool raceCard::read(binaryReader& in) {
    // Block and record are both read into temporaries and taken over only when both succeed, so a
    // failure halfway cannot leave a new block beside an old record.
    std::vector<uint8_t> fresh(kBlockBytes);
    in.bytes(fresh.data(), fresh.size());
    if (!in.ok()) return false;
    auto record = std::make_unique<runningRecord>();
    if (!record->read(in)) return false;
    block_ = std::move(fresh);
    // The stored reference words mean nothing in this process.
    std::memset(block_.data(), 0, 12);
    running = std::move(record);
    return true;
}

// Puts the word together from its lowest byte up, so the result depends neither on the machine's
// byte order nor on alignment: bytes 44, 1, 0, 0 give 300. The last offset that fits is 38296.
int32_t raceCard::word(int offset) const {
    if (offset < 0 || offset + 4 > kBlockBytes) return 0;
    const std::size_t at = static_cast<std::size_t>(offset);
    return static_cast<int32_t>(static_cast<uint32_t>(block_[at]) | (static_cast<uint32_t>(block_[at + 1]) << 8) |
                                (static_cast<uint32_t>(block_[at + 2]) << 16) |
                                (static_cast<uint32_t>(block_[at + 3]) << 24));
}

void raceCard::setWord(int offset, int32_t value) {
    if (offset < 0 || offset + 4 > kBlockBytes) return;
    const std::size_t at = static_cast<std::size_t>(offset);
    // Shifting the unsigned form keeps the bit pattern of negative values, and word turns it back
    // into the same number.
    const uint32_t v = static_cast<uint32_t>(value);
    for (std::size_t b = 0; b < 4; ++b) block_[at + b] = static_cast<uint8_t>(v >> (8 * b));
}

uint8_t raceCard::byteAt(int offset) const {
    if (offset < 0 || offset >= kBlockBytes) return 0;
    return block_[static_cast<std::size_t>(offset)];
}

void raceCard::setByte(int offset, uint8_t value) {
    if (offset < 0 || offset >= kBlockBytes) return;
    block_[static_cast<std::size_t>(offset)] = value;
}

// Runner 2, code 3 lies at 176 + 160 + 12 = 348. The range test matters because a code number of
// 20 would land in the next runner's codes.
int32_t raceCard::commentCode(int runner, int n) const {
    if (!validRunner(runner) || n < 0 || n >= kCommentCodes) return 0;
    return word(kCommentOffset + kCommentBytesPerRunner * runner + 4 * n);
}

void raceCard::setCommentCode(int runner, int n, int32_t code) {
    if (!validRunner(runner) || n < 0 || n >= kCommentCodes) return;
    setWord(kCommentOffset + kCommentBytesPerRunner * runner + 4 * n, code);
}

int32_t raceCard::margin(int runner) const {
    return validRunner(runner) ? word(kMarginOffset + 4 * runner) : 0;
}

void raceCard::setMargin(int runner, int32_t tenths) {
    if (validRunner(runner)) setWord(kMarginOffset + 4 * runner, tenths);
}

// 0 doubles as the answer for a position nobody has been entered for, since runners count from 1.
int raceCard::finishOrder(int position) const {
    return validRunner(position) ? byteAt(kFinishOrderOffset + position) : 0;
}

// Only the position is checked; the runner is stored as one byte, so the caller must pass a valid
// number.
void raceCard::setFinishOrder(int position, int runner) {
    if (validRunner(position)) setByte(kFinishOrderOffset + position, static_cast<uint8_t>(runner));
}

// The casts between signed and unsigned keep all 32 bits, so the time comes back as it was set.
uint32_t raceCard::winningTime() const { return static_cast<uint32_t>(word(kWinningTimeOffset)); }
void raceCard::setWinningTime(uint32_t ms) { setWord(kWinningTimeOffset, static_cast<int32_t>(ms)); }

// Positions take one byte each, so runner 2 at call 3 is at 36313 + 8 = 36321.
int raceCard::callPosition(int runner, int call) const {
    if (!validRunner(runner) || !validCall(call)) return 0;
    return byteAt(kCallPositionOffset + callIndex(runner, call));
}

void raceCard::setCallPosition(int runner, int call, int position) {
    if (validRunner(runner) && validCall(call))
        setByte(kCallPositionOffset + callIndex(runner, call), static_cast<uint8_t>(position));
}

// The same index as for positions, but times four for whole words: runner 2 at call 3 is at 36536
// + 32 = 36568.
int32_t raceCard::callMargin(int runner, int call) const {
    if (!validRunner(runner) || !validCall(call)) return 0;
    return word(kCallMarginOffset + 4 * callIndex(runner, call));
}

void raceCard::setCallMargin(int runner, int call, int32_t value) {
    if (validRunner(runner) && validCall(call)) setWord(kCallMarginOffset + 4 * callIndex(runner, call), value);
}

int32_t raceCard::callTime(int runner, int call) const {
    if (!validRunner(runner) || !validCall(call)) return 0;
    return word(kCallTimeOffset + 4 * callIndex(runner, call));
}

void raceCard::setCallTime(int runner, int call, int32_t ms) {
    if (validRunner(runner) && validCall(call)) setWord(kCallTimeOffset + 4 * callIndex(runner, call), ms);
}

int raceCard::finishState(int runner) const {
    return validRunner(runner) ? byteAt(kFinishStateOffset + runner) : 0;
}

// One byte per runner, so a code above 255 would lose its upper bits. Runner 40 uses byte 38288,
// just below the runner count at 38292.
void raceCard::setFinishState(int runner, int code) {
    if (validRunner(runner)) setByte(kFinishStateOffset + runner, static_cast<uint8_t>(code));
}

}  // namespace gc
