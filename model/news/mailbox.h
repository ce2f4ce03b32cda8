// gc::mailbox: the in-game mail of a player trainer or a jockey: its letters, their daily
// countdown and expiry, and the mailbox's saved block.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace gc {

class binaryReader;
class binaryWriter;
class owner;
class trainer;
class horse;

// Letter kinds.
constexpr int kLetterTrainingEnquiry = 1;
constexpr int kLetterHorseRemoval = 3;
constexpr int kLetterRemovalConfirmation = 5;
constexpr int kLetterRunPraise = 6;
constexpr int kLetterRunCriticism = 7;
constexpr int kLetterRacePlan = 8;
constexpr int kLetterRaceQuestion = 9;
constexpr int kLetterOwnerReply = 10;
constexpr int kLetterRideFeedback = 18;

// Lifetimes in days; 0 never expires, 99 never counts down.
constexpr int kLetterNeverExpires = 0;
constexpr int kLetterNoCountdown = 99;
constexpr int kLetterRemovalDays = 45;
constexpr int kLetterConfirmationDays = 7;
constexpr int kLetterRunCommentDays = 45;
constexpr int kLetterQuestionDays = 2;
constexpr int kLetterFeedbackDays = 1;

constexpr int kLetterBytes = 68;
constexpr int kLetterHorseIds = 5;

// One letter (68 bytes on disk; the five reference slots carry no meaning in the file).
struct mailLetter {
    uint8_t kind = 0;
    int32_t day = 0;                    // day of the year it was posted
    uint8_t daysLeft = 0;
    std::optional<std::string> subject;
    std::optional<std::string> body;
    gc::owner* owner = nullptr;         // the owner who writes
    gc::trainer* trainer = nullptr;     // the trainer concerned
    gc::trainer* otherTrainer = nullptr;
    int32_t horseCount = 0;
    int32_t removeHorseId = 0;          // removal confirmation: 0 = all the owner's horses
    std::array<int32_t, kLetterHorseIds> horseIds{};
    uint8_t read = 0;
    uint8_t replied = 0;
    uint8_t reply = 0;                  // race-day question: 0 none, 1..3
    uint8_t ownerPleased = 0;
    int32_t detail = 0;
};

class mailbox {
public:
    mailbox() = default;
    ~mailbox() = default;
    mailbox(const mailbox&) = delete;
    mailbox& operator=(const mailbox&) = delete;

    // The saved block: count, then per letter the record, the three ids and the two texts.
    void write(binaryWriter& out) const;
    // Replaces the letters by the block's. A short or bad block answers false and leaves the
    // letters as they were.
    bool read(binaryReader& in);

    // Appends a zeroed letter of that kind dated today and answers it, for the writer to fill.
    mailLetter& post(int kind, int daysLeft);
    // The ride feedback letters posted to a jockey by the trainer who booked the ride.
    void postFeedbackExcellent(gc::trainer* from, const gc::horse* h, const char* trainerName,
                               int raceType, int featureRef, int position, int gain);
    void postFeedbackGood(gc::trainer* from, const gc::horse* h, const char* trainerName,
                          int raceType, int featureRef, int position, int gain);
    void postFeedbackPoor(gc::trainer* from, const gc::horse* h, int raceType, int featureRef,
                          int position, int penalty, int runners, int extra);

    // Letter n (1-based, the oldest first); null out of range.
    const mailLetter* letter(int n) const;
    mailLetter* letter(int n);
    int letterCount() const { return static_cast<int>(letters_.size()); }
    int unreadCount() const;
    // Letters of a kind whose trainer has that id.
    int countKindFromTrainer(int kind, int trainerId) const;
    // Among removal confirmations from the owner to the trainer: all is set when one covers all
    // horses; true when one names a horse and h is null or that horse.
    bool hasPendingRemoval(const gc::trainer* t, const gc::owner* o, bool& all,
                           const gc::horse* h) const;
    // Letter n's subject and body; false when there is no such letter.
    bool letterText(int n, std::string& subject, std::string& body) const;
    // Runs the letter's expiry action and removes it; nothing out of range.
    void removeLetter(int n);
    void removeLetterIfAny(int n) { if (letter(n) != nullptr) removeLetter(n); }
    // Every letter removed, without expiry actions.
    void clear() { letters_.clear(); }
    void setRead(int n);
    void setReply(int n, int value);
    bool hasUnreadToday() const;
    // The daily pass: counts each letter down (unless 0 or 99) and removes, with its expiry
    // action, each that reaches 0.
    void dailyStep(bool countDown);

private:
    void expire(const mailLetter& l);

    std::vector<mailLetter> letters_;
};

}  // namespace gc
