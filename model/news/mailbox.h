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
constexpr int kLetterEntryConfirmed = 11;
constexpr int kLetterEntryFailedKind = 12;
constexpr int kLetterGallopsFeedback = 13;
constexpr int kLetterTransporter = 14;
constexpr int kLetterInjury = 15;
constexpr int kLetterLegendsKind = 16;
constexpr int kLetterWithdrawnKind = 17;
constexpr int kLetterRideFeedback = 18;
constexpr int kLetterRunningTodayKind = 21;
constexpr int kLetterFeatureDeclarationKind = 22;
constexpr int kLetterToBeAuctioned = 23;

// Lifetimes in days; 0 never expires, 99 never counts down.
constexpr int kLetterNeverExpires = 0;
constexpr int kLetterNoCountdown = 99;
constexpr int kLetterRemovalDays = 45;
constexpr int kLetterConfirmationDays = 7;
constexpr int kLetterRunCommentDays = 45;
constexpr int kLetterQuestionDays = 2;
constexpr int kLetterFeedbackDays = 1;
constexpr int kLetterOwnerReplyDays = 45;
constexpr int kLetterRacePlanDays = 14;
constexpr int kLetterNoticeDays = 7;

// Localised refusals of acceptOffer: not an offer, no such letter or already answered, no room.
constexpr int kTextNotAnOffer = 1293;
constexpr int kTextNoSuchOffer = 1294;
constexpr int kTextNoRoomForOffer = 1295;
// Training enquiries for more horses than this move as one block.
constexpr int kOfferBlockMove = 5;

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

    // ---- the letter writers (model/news/letters.cpp): each posts one letter with its fields
    // and texts; the trainer is the mailbox's trainer, named in the texts where they say so ----
    void writeEntryConfirmed(gc::horse* h, const char* raceName, const char* raceDate);
    void writeEntryFailed(gc::horse* h, const char* raceName, const char* raceDate, bool notEligible);
    // No letter without a horse; raceName null when the race is not named.
    bool writeWithdrawn(gc::horse* h, const char* raceName, int fieldLimit);
    void writeGallopsFeedback(gc::horse* h, int type);
    void writeTransporterRequired();
    void writeInjury(gc::horse* h);
    // One new legend (h given, n 1) or n of them.
    void writeLegends(gc::horse* h, int n);
    // Followed horses: kinds 21 (running today), 22 (feature declaration), 23 (to be auctioned).
    void writeFollowedHorse(int kind, gc::horse* h, const char* courseText, const char* raceText);
    void writeTrainingEnquiry(gc::owner* o, int n, int replyByDays, gc::trainer* current,
                              const std::array<int32_t, kLetterHorseIds>& ids, bool unraced, int age);
    void writeRemovalAll(int kind, gc::owner* o, int n, gc::trainer* newTrainer, int feeFigure);
    void writeRemovalOne(int kind, gc::owner* o, gc::horse* h, gc::trainer* newTrainer);
    void writeRemovalConfirmation(int kind, gc::owner* o, int count, gc::trainer* player, int horseId,
                                  bool unhappy);
    // Praise with kind 6 (also the second path's comment), criticism with kind 7.
    void writeRunComment(int kind, gc::owner* o, gc::horse* h, bool praise);
    void writeRacePlan(int kind, gc::owner* o, gc::horse* h, const char* raceName);
    void writeRaceQuestion(int kind, gc::owner* o, gc::horse* h, const char* courseText, const char* raceName);
    // The owner's reply to a race-day question asked about trainer t; its opinion of t moves
    // with the answer and the result. False (no letter) when the horse has no result.
    bool writeOwnerReply(int kind, gc::owner* o, gc::horse* h, int answer, gc::trainer* t);
    // The ride feedback letters posted to a jockey by the trainer who booked the ride.
    void postFeedbackExcellent(gc::trainer* from, const gc::horse* h, const char* trainerName,
                               int raceType, int featureRef, int position, int gain);
    void postFeedbackGood(gc::trainer* from, const gc::horse* h, const char* trainerName,
                          int raceType, int featureRef, int position, int gain);
    void postFeedbackPoor(gc::trainer* from, const gc::horse* h, int raceType, int featureRef,
                          int position, int penalty, int runners, int extra);

    // Accepts the training offer of letter n for trainer t: moved counts the horses that came;
    // null on success, else localised text 1294 (no such letter or already answered), 1293 (not
    // an offer) or 1295 (no room in the yard). Nothing changes on a refusal.
    const char* acceptOffer(int n, gc::trainer* t, int& kind, int& moved);

    // The operations under their model names (the older names below stay for their callers).
    const mailLetter* get(int n) const { return letter(n); }
    mailLetter* get(int n) { return letter(n); }
    void remove(int n) { removeLetter(n); }
    void removeIfExists(int n) { removeLetterIfAny(n); }
    void ageLetters(bool countDown) { dailyStep(countDown); }
    void save(binaryWriter& out) const { write(out); }
    bool load(binaryReader& in) { return read(in); }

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
