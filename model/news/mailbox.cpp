// The mailbox's letters, their daily countdown and expiry actions, training offers, the ride
// feedback letters and the mailbox's saved block.
#include "model/news/mailbox.h"

#include <cstdio>
#include <utility>

#include "model/core/binary_stream.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/rules/loc_text.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Length limit handed to the reader for a subject and for a body. write applies no limit of its
// own; the feedback texts built here stay far below it, as their buffers hold 512 bytes.
constexpr int kLetterTextMax = 4095;

// Fills a pattern from two strings and a number, in that fixed order. A pattern may use fewer of
// them, since printf ignores arguments left over, but it can't reorder them or skip one in the
// middle. Text beyond 511 characters is cut.
std::string formatted(const char* pattern, const char* a, const char* b, int n) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, n);
    return buffer;
}

// The empty string stands in for a missing horse, as a null pointer must not reach a %s.
const char* horseNameOf(const gc::horse* h) { return h != nullptr ? h->name.c_str() : ""; }
const char* textOr(const char* t) { return t != nullptr ? t : ""; }

// Common start of the three feedback writers: posts the letter, ties it to the trainer and the
// horse and picks one of two subjects. The body is left for the caller. With a lifetime of 1 day,
// the first daily pass that counts down removes the letter, and expire has no action for its kind.
mailLetter& feedbackLetter(mailbox& box, gc::trainer* from, const gc::horse* h) {
    mailLetter& l = box.post(kLetterRideFeedback, kLetterFeedbackDays);
    l.trainer = from;
    l.horseCount = 1;
    l.horseIds[0] = h != nullptr ? h->id : 0;
    l.subject = formatted(randInt(2) != 0 ? "Your ride on %s." : "%s's race.", horseNameOf(h), "", 0);
    return l;
}

}  // namespace

// The reference points into the letters_ vector, so it is good only until the next post or
// removal; fill the letter before doing either. The lifetime is kept in one byte where 0 and 99
// have special meanings, so a letter meant to run out has to start between 1 and 98.
mailLetter& mailbox::post(int kind, int daysLeft) {
    mailLetter& l = letters_.emplace_back();
    l.kind = static_cast<uint8_t>(kind);
    l.day = gGame.today;
    l.daysLeft = static_cast<uint8_t>(daysLeft);
    return l;
}

// Better than expected: a win, or a place above the expected one.
void mailbox::postFeedbackExcellent(gc::trainer* from, const gc::horse* h, const char* trainerName, int raceType,
                                    int featureRef, int position, int gain) {
    (void)raceType;
    (void)featureRef;
    mailLetter& l = feedbackLetter(*this, from, h);
    // One draw from 0 to 9 picks the wording, and the bands set the weights: for a win, 0-4 gives
    // the first text, 5-7 the second and 8-9 the third.
    const int g = randInt(10);
    const char* pattern = nullptr;
    if (position == 1) {
        if (g <= 4)
            pattern = "That was an excellent ride on %s. Fantastic win! Well done. Yours sincerely %s. Reputation "
                      "gain: %i.";
        else if (g <= 7)
            pattern = "Great win! I did not expect %s to run so well today. You judged that race well. Champion! "
                      "Yours sincerely %s. Reputation gain: %i.";
        else
            pattern = "Fantastic win! You got the tactics right. Maybe %s can go in again soon. Yours sincerely %s. "
                      "Reputation gain: %i.";
    } else if (g <= 2) {
        pattern = "That was an excellent ride on %s. Above expectations! Well done. Yours sincerely %s. Reputation "
                  "gain: %i.";
    } else if (g <= 4) {
        pattern = "Very impressed with your ride on %s. I did not expect that result. Well done. Yours greatfully %s. "
                  "Reputation gain: %i.";
    } else if (g == 5) {
        pattern = "Very impressed with your ride on %s. I did not expect that result. Well done. Yours %s. Reputation "
                  "gain: %i.";
    } else {
        pattern = "Nice ride on %s today. I am more than happy with that result. Well done. Yours %s. Reputation gain: "
                  "%i.";
    }
    // Each pattern above must name the horse first, the trainer second and the gain last, because
    // the arguments are passed in that order whichever text was drawn.
    l.body = formatted(pattern, horseNameOf(h), textOr(trainerName), gain);
}

// As expected.
void mailbox::postFeedbackGood(gc::trainer* from, const gc::horse* h, const char* trainerName, int raceType,
                               int featureRef, int position, int gain) {
    (void)raceType;
    (void)featureRef;
    mailLetter& l = feedbackLetter(*this, from, h);
    const int g = randInt(10);
    const char* pattern = nullptr;
    // A win has its own three texts; other places share the four below. The caller has already
    // judged the result against expectations, so the position serves only to choose the wording.
    if (position == 1) {
        if (g <= 4)
            pattern = "Good ride on %s. Nice win and as expected. Good tactical race. Yours sincerely %s. Reputation "
                      "gain: %i.";
        else if (g <= 7)
            pattern = "Nice win! As expected %s ran well today. You judged that race well. Good work. Yours sincerely "
                      "%s. Reputation gain: %i.";
        else
            pattern = "Well done. Good ride today. You got the tactics right and that was a nice win. Hopefully %s "
                      "will go in again next time. Yours sincerely %s. Reputation gain: %i.";
    } else if (g <= 2) {
        pattern = "That was a decent ride on %s. As expected. Yours sincerely %s. Reputation gain: %i.";
    } else if (g <= 4) {
        pattern = "%s performed as expected. Good ride. Yours %s. Reputation gain: %i.";
    } else if (g == 5) {
        pattern = "Impressed with your ride on %s. You got the tactics spot on. Well done. Yours %s. Reputation gain: "
                  "%i.";
    } else {
        pattern = "Nice ride on %s today. I happy enough with that result. Just as hoped for. Yours %s. Reputation "
                  "gain: %i.";
    }
    l.body = formatted(pattern, horseNameOf(h), textOr(trainerName), gain);
}

// Poor: disqualified, last, or well below the expected place.
void mailbox::postFeedbackPoor(gc::trainer* from, const gc::horse* h, int raceType, int featureRef, int position,
                               int penalty, int runners, int extra) {
    (void)raceType;
    (void)featureRef;
    // Posted before any text is chosen, so the disqualification path, which returns early, also
    // leaves a complete letter.
    mailLetter& l = feedbackLetter(*this, from, h);
    const int g = randInt(10);
    // Unlike the other two writers, this one takes the name from the trainer itself; without a
    // trainer the signature is empty.
    const char* trainerName = from != nullptr ? from->name.c_str() : "";
    char buffer[512];
    // Any non-zero extra means disqualified. It is tested before the placing, so a disqualified
    // last-placed runner gets this text and not a "last" one.
    if (extra != 0) {
        std::snprintf(buffer, sizeof buffer,
                      "Disqualified! I am very disappointed with that ride. Reputation penalty: %i.", penalty);
        l.body = buffer;
        return;
    }
    const char* pattern = nullptr;
    // Must be set together with each pattern that has a single %s. Otherwise the horse's name
    // would land in the signature and the trainer's name would be read as the %i number, which is
    // undefined behaviour.
    bool trainerOnly = false;   // the texts that name no horse
    // Last place is the position equal to the number of runners: 8th of 8 takes these texts, 7th
    // of 8 the milder ones further down.
    if (position == runners) {
        if (g <= 3)
            pattern = "Stone last. I expected better from %s and your ride was poor. Yours %s. Reputation penalty: %i.";
        else if (g <= 5)
            pattern = "Dead last. I wanted a better run from %s and your ride was poor. %s. Reputation penalty: %i.";
        else if (g == 6) {
            pattern = "I'm disappointed. My old grandma could have put in a better ride. %s. Reputation penalty: %i.";
            trainerOnly = true;
        } else if (g == 7)
            pattern = "I'm not sure what you were doing out there on %s. Absolutely last. Listen to orders and study "
                      "the form next time. Unhappy. %s. Reputation penalty: %i.";
        else if (g == 8) {
            pattern = "Poor, Poor, Poor. Absolutely last. Not much more to say. %s. Reputation penalty: %i.";
            trainerOnly = true;
        } else
            pattern = "I expected much better. You gave %s a grim ride today. %s. Reputation penalty: %i.";
    } else if (g <= 2) {
        pattern = "I expected better. Hopefully %s can make ammends next time out. Yours %s. Reputation penalty: %i.";
    } else if (g <= 4) {
        pattern = "I had hoped for a better result with %s. That ride was below par. I think you may have made a "
                  "tactical error today. Yours %s. Reputation penalty: %i.";
    } else if (g <= 7) {
        pattern = "Not good. I had hoped for a better result from %s today. That ride was below par. Hopefully you can "
                  "do better next time. Yours %s. Reputation penalty: %i.";
    } else if (g == 8) {
        pattern = "Come on lad! Study the form next time and listen to orders. %s is capable of better than that. That "
                  "ride was below par. I'm disappointed. Yours %s. Reputation penalty: %i.";
    } else {
        pattern = "I could have given the horse a better ride than that. %s is capable of better and that ride was "
                  "poor. Make sure you do better next time. %s. Reputation penalty: %i.";
    }
    // The argument list has to match the chosen pattern: one string and the penalty here, two
    // strings and the penalty otherwise.
    if (trainerOnly) std::snprintf(buffer, sizeof buffer, pattern, trainerName, penalty);
    else std::snprintf(buffer, sizeof buffer, pattern, horseNameOf(h), trainerName, penalty);
    l.body = buffer;
}

// Letter 1 is letters_[0]; zero, negative and too large numbers give null. The pointer goes stale
// as soon as a letter is posted or removed.
const mailLetter* mailbox::letter(int n) const {
    return n >= 1 && n <= letterCount() ? &letters_[static_cast<std::size_t>(n) - 1] : nullptr;
}

mailLetter* mailbox::letter(int n) {
    return n >= 1 && n <= letterCount() ? &letters_[static_cast<std::size_t>(n) - 1] : nullptr;
}

int mailbox::unreadCount() const {
    int n = 0;
    for (const mailLetter& l : letters_)
        if (l.read == 0) ++n;
    return n;
}

int mailbox::countKindFromTrainer(int kind, int trainerId) const {
    int n = 0;
    for (const mailLetter& l : letters_)
        if (l.kind == kind && l.trainer != nullptr && l.trainer->id == trainerId) ++n;
    return n;
}

// The two answers are separate: a confirmation covering all horses sets only the flag, so the
// result can be false while every horse is due to leave. Callers need to look at both.
bool mailbox::hasPendingRemoval(const gc::trainer* t, const gc::owner* o, bool& all, const gc::horse* h) const {
    all = false;
    bool found = false;
    for (const mailLetter& l : letters_) {
        if (l.kind != kLetterRemovalConfirmation || l.owner != o || l.trainer != t) continue;
        if (l.removeHorseId == 0) {
            all = true;
        } else if (h == nullptr || l.removeHorseId == h->id) {
            found = true;
        }
    }
    return found;
}

// A letter without a subject or body still answers true with that string empty; both strings are
// cleared even when the letter doesn't exist.
bool mailbox::letterText(int n, std::string& subject, std::string& body) const {
    const mailLetter* l = letter(n);
    subject.clear();
    body.clear();
    if (l == nullptr) return false;
    if (l->subject) subject = *l->subject;
    if (l->body) body = *l->body;
    return true;
}

void mailbox::setRead(int n) {
    if (mailLetter* l = letter(n)) l->read = 1;
}

// Answering also marks the letter read. The replied mark makes acceptOffer refuse the letter, and
// for a race-day question the stored value sets the chance of an owner's reply in expire.
void mailbox::setReply(int n, int value) {
    if (mailLetter* l = letter(n)) {
        l->read = 1;
        l->replied = 1;
        l->reply = static_cast<uint8_t>(value);
    }
}

bool mailbox::hasUnreadToday() const {
    for (const mailLetter& l : letters_)
        if (l.read == 0 && l.day == gGame.today) return true;
    return false;
}

// Called by removeLetter with a letter already out of the list. Only race-day questions and
// removal confirmations have an action; other kinds simply vanish.
void mailbox::expire(const mailLetter& l) {
    if (l.kind == kLetterRaceQuestion) {
        // An unanswered or answered race-day question brings the owner's reply.
        gc::trainer* t = l.otherTrainer;
        gc::horse* h = l.horseIds[0] != 0 ? gWorld.horse(l.horseIds[0]) : nullptr;
        // The world may have changed since the question was posted, so the horse is looked up
        // afresh by its id and the trainer checked against the owner again.
        if (t == nullptr || l.owner == nullptr || h == nullptr || l.owner->trainerIndex(t) == 0) return;
        // Up to three chances, each tried only if the one before failed. With even draws, answer 1
        // or 3 brings a reply in 5/6 + 1/6 × 1/5 = 13/15 of cases, no answer in 1/5 + 4/5 × 1/2 =
        // 3/5, and answer 2 in just 1/5.
        bool replies = randInt(6) != 0 && (l.reply == 1 || l.reply == 3);
        if (!replies) replies = randInt(5) == 0;
        if (!replies) replies = randInt(2) == 1 && l.reply == 0;
        // The reply goes to the mailbox of the trainer asked about, which may be this very
        // mailbox, so letters_ can grow during the call.
        if (replies && t->ensureMailbox()) t->mailbox()->writeOwnerReply(kLetterOwnerReply, l.owner, h, l.reply, t);
        return;
    }
    // A removal confirmation is carried out when it runs out or is deleted.
    if (l.kind != kLetterRemovalConfirmation || l.trainer == nullptr || l.owner == nullptr) return;
    if (l.removeHorseId == 0) {
        l.owner->removeAllFromTrainer(l.trainer);
        return;
    }
    gc::horse* h = gWorld.horse(l.removeHorseId);
    // A horse that has left this trainer in the meantime is left where it is.
    if (h != nullptr && h->trainer() == l.trainer) l.owner->rehomeHorse(h);
}

// All refusals come before the first horse is moved. On a refusal moved is 0, while kind is
// written only once an unanswered letter has been found.
const char* mailbox::acceptOffer(int n, gc::trainer* t, int& kind, int& moved) {
    moved = 0;
    mailLetter* l = letter(n);
    if (l == nullptr || l->replied == 1) return loc_text(kTextNoSuchOffer);
    kind = l->kind;
    if (l->owner == nullptr || l->kind != kLetterTrainingEnquiry || t == nullptr) return loc_text(kTextNotAnOffer);
    // The whole group must fit: with a capacity of 40 and 36 horses in the yard, an offer of 5 is
    // refused because 40 < 41.
    if (!t->hasYardRoom(l->horseCount) || t->yardCapacity() < l->horseCount + t->yardSize())
        return loc_text(kTextNoRoomForOffer);
    // A letter holds at most five horse ids, so a larger offer can't list its horses; the owner
    // picks them by number from the other trainer instead.
    if (l->horseCount > kOfferBlockMove) {
        moved = l->owner->moveHorses(l->horseCount, l->otherTrainer, t);
    } else {
        for (int k = 0; k < l->horseCount && k < kLetterHorseIds; ++k) {
            const int id = l->horseIds[static_cast<std::size_t>(k)];
            gc::horse* h = id != 0 ? gWorld.horse(id) : nullptr;
            // Empty slots and horses no longer found are passed over, so moved can end below
            // horseCount and the offer still counts as accepted.
            if (h == nullptr) continue;
            l->owner->moveHorseTo(h, t);
            // Counted by where the horse stands after the call, not by the call having been made.
            if (h->trainer() == t) ++moved;
        }
    }
    // The accepted letter stays in the mailbox: replied blocks a second acceptance and a lifetime
    // of 0 takes it out of the countdown.
    l->replied = 1;
    l->daysLeft = kLetterNeverExpires;
    return nullptr;
}

void mailbox::removeLetter(int n) {
    if (letter(n) == nullptr) return;
    // The letter leaves the list before its action runs, which may post or remove letters.
    mailLetter gone = std::move(letters_[static_cast<std::size_t>(n) - 1]);
    letters_.erase(letters_.begin() + (n - 1));
    expire(gone);
}

void mailbox::dailyStep(bool countDown) {
    std::size_t i = 0;
    while (i < letters_.size()) {
        mailLetter& l = letters_[i];
        // A lifetime of 0 must be kept out of the decrement, as the byte would wrap to 255.
        if (l.daysLeft != kLetterNeverExpires && countDown && l.daysLeft != kLetterNoCountdown) {
            --l.daysLeft;
            if (l.daysLeft == 0) {
                // Removal invalidates l and slides the next letter into slot i, so the loop goes
                // on without touching l or raising i. The size is read again each round, so a
                // letter that an expiry action appends here is also visited in this pass and loses
                // a day at once.
                removeLetter(static_cast<int>(i) + 1);
                continue;
            }
        }
        ++i;
    }
}

// The fixed part must stay in step with read: 12 bytes up to the lifetime's padding, 20 of
// reference slots, 28 of horse figures, 4 single bytes and the detail make 68, followed by three
// 4-byte ids and the two texts.
void mailbox::write(binaryWriter& out) const {
    out.i32(static_cast<int32_t>(letters_.size()));
    for (const mailLetter& l : letters_) {
        out.u8(l.kind);
        out.zeros(3);
        out.i32(l.day);
        out.u8(l.daysLeft);
        out.zeros(3);
        out.u32(l.subject ? 1 : 0);
        out.u32(l.body ? 1 : 0);
        out.u32(l.owner != nullptr ? 1 : 0);
        out.u32(l.trainer != nullptr ? 1 : 0);
        out.u32(l.otherTrainer != nullptr ? 1 : 0);
        out.i32(l.horseCount);
        out.i32(l.removeHorseId);
        for (int32_t id : l.horseIds) out.i32(id);
        out.u8(l.read);
        out.u8(l.replied);
        out.u8(l.reply);
        out.u8(l.ownerPleased);
        out.i32(l.detail);
        // Links are saved as ids, with 0 for none, since pointers mean nothing in a later session.
        out.i32(l.trainer != nullptr ? l.trainer->id : 0);
        out.i32(l.owner != nullptr ? l.owner->id : 0);
        out.i32(l.otherTrainer != nullptr ? l.otherTrainer->id : 0);
        out.text(l.subject);
        out.text(l.body);
    }
}

bool mailbox::read(binaryReader& in) {
    // 68 + 12 = 80 bytes is what each letter takes before its texts.
    const int32_t count = in.count(kLetterBytes + 12, "bad letter count");
    std::vector<mailLetter> letters;
    // Letters gather in a local list, and the loop stops at the first read error instead of
    // running through a bad count.
    for (int32_t n = 0; n < count && in.ok(); ++n) {
        mailLetter l;
        l.kind = in.u8();
        in.skip(3);
        l.day = in.i32();
        l.daysLeft = in.u8();
        in.skip(3 + 5 * 4);   // padding and the five reference slots
        l.horseCount = in.i32();
        l.removeHorseId = in.i32();
        for (int32_t& id : l.horseIds) id = in.i32();
        l.read = in.u8();
        l.replied = in.u8();
        l.reply = in.u8();
        l.ownerPleased = in.u8();
        l.detail = in.i32();
        const int32_t trainerId = in.i32();
        const int32_t ownerId = in.i32();
        const int32_t otherId = in.i32();
        l.subject = in.text(kLetterTextMax);
        l.body = in.text(kLetterTextMax);
        // Ids turn back into pointers right here, so gWorld must already hold its trainers and
        // owners when the mailbox is read.
        l.trainer = trainerId != 0 ? gWorld.trainer(trainerId) : nullptr;
        l.owner = ownerId != 0 ? gWorld.owner(ownerId) : nullptr;
        l.otherTrainer = otherId != 0 ? gWorld.trainer(otherId) : nullptr;
        letters.push_back(std::move(l));
    }
    // After a failure the local list, perhaps with a half-read last letter, is dropped and
    // letters_ has not been touched.
    if (!in.ok()) return false;
    letters_ = std::move(letters);
    return true;
}

}  // namespace gc
