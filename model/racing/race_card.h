// gc::raceCard: the complete record of one race as it was run: the race engine's fixed block
// (comment codes, finishing order and margins, calls, winning time) and an owned running record.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace gc {

class binaryReader;
class binaryWriter;
class race;
class runningRecord;
struct meeting;

class raceCard {
public:
    // The block and the regions of it that the form book and the run histories read.
    static constexpr int kBlockBytes = 38300;
    static constexpr int kMaxCardRunners = 40;
    static constexpr int kCommentCodes = 20;
    static constexpr int kCalls = 5;
    static constexpr int kMeetingSlotOffset = 0;
    static constexpr int kRaceSlotOffset = 4;
    static constexpr int kRunningSlotOffset = 8;
    static constexpr int kCommentOffset = 176;        // + 80 x runner
    static constexpr int kMarginOffset = 35520;       // + 4 x runner
    static constexpr int kFinishOrderOffset = 35848;  // + position
    static constexpr int kWinningTimeOffset = 35892;
    static constexpr int kCallPositionOffset = 36313; // + 5 x (runner - 1) + call
    static constexpr int kCallMarginOffset = 36536;   // + 4 x (5 x (runner - 1) + call)
    static constexpr int kCallTimeOffset = 37356;     // + 4 x (5 x (runner - 1) + call)
    static constexpr int kFinishStateOffset = 38248;  // + runner
    static constexpr int kRunnerCountOffset = 38292;
    static constexpr int kDistanceOffset = 38296;
    // Finishing-state codes the form book records.
    static constexpr int kFinishStateA = 4;
    static constexpr int kFinishStateB = 5;

    // No runners, distance 0, no running record, the block zeroed.
    raceCard();
    ~raceCard();
    raceCard(const raceCard&) = delete;
    raceCard& operator=(const raceCard&) = delete;

    // Releases the running record, zeroes the block and sets the two counts.
    void clear(int runners, int distance);
    void setCounts(int runners, int distance);
    // The whole block and an own copy of the source's running record (none when it has none);
    // the meeting and race references are cleared.
    void copyFrom(const raceCard& source);
    void release();

    int runnerCount() const;
    int distance() const;
    // Stages the race views show for the card: distance x 4 + 11.
    int stageCount() const;

    // The block (running-record word 0) followed by the running record's saved form; a card
    // without a running record is written with an empty one.
    void write(binaryWriter& out) const;
    // False on a short or bad record; the card is then unchanged.
    bool read(binaryReader& in);

    // ---- the engine's regions, runner 1..40, call 0..4, position 1..40; out of range reads
    // give 0 and writes are ignored ----
    int32_t commentCode(int runner, int n) const;   // n 0..19
    void setCommentCode(int runner, int n, int32_t code);
    int32_t margin(int runner) const;
    void setMargin(int runner, int32_t tenths);
    int finishOrder(int position) const;
    void setFinishOrder(int position, int runner);
    uint32_t winningTime() const;
    void setWinningTime(uint32_t ms);
    int callPosition(int runner, int call) const;
    void setCallPosition(int runner, int call, int position);
    int32_t callMargin(int runner, int call) const;
    void setCallMargin(int runner, int call, int32_t value);
    int32_t callTime(int runner, int call) const;
    void setCallTime(int runner, int call, int32_t ms);
    int finishState(int runner) const;
    void setFinishState(int runner, int code);

    int32_t word(int offset) const;
    void setWord(int offset, int32_t value);
    uint8_t byteAt(int offset) const;
    void setByte(int offset, uint8_t value);
    const std::vector<uint8_t>& block() const { return block_; }

    gc::meeting* meetingRef = nullptr;
    gc::race* raceRef = nullptr;
    std::unique_ptr<gc::runningRecord> running;

private:
    std::vector<uint8_t> block_;
};

}  // namespace gc

// The card of the race being prepared or run.
extern gc::raceCard gRaceCard;
