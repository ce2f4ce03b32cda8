// The mailbox's letters, their daily countdown and expiry, the ride feedback letters and the
// mailbox's saved block.
#include "model/news/mailbox.h"

#include <cstdio>
#include <utility>

#include "model/core/binary_stream.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/world/world.h"

namespace gc {

namespace {

constexpr int kLetterTextMax = 4095;

std::string formatted(const char* pattern, const char* a, const char* b, int n) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, n);
    return buffer;
}

const char* horseNameOf(const gc::horse* h) { return h != nullptr ? h->name.c_str() : ""; }

mailLetter& feedbackLetter(mailbox& box, gc::trainer* from, const gc::horse* h, int raceType, int featureRef,
                           int position) {
    mailLetter& l = box.post(kLetterRideFeedback, kLetterFeedbackDays);
    l.trainer = from;
    l.horseCount = 1;
    l.horseIds[0] = h != nullptr ? h->id : 0;
    l.detail = 0;
    l.subject = formatted("Your ride on %s.", horseNameOf(h), "", 0);
    (void)raceType;
    (void)featureRef;
    (void)position;
    return l;
}

}  // namespace

mailLetter& mailbox::post(int kind, int daysLeft) {
    mailLetter& l = letters_.emplace_back();
    l.kind = static_cast<uint8_t>(kind);
    l.day = gGame.today;
    l.daysLeft = static_cast<uint8_t>(daysLeft);
    return l;
}

void mailbox::postFeedbackExcellent(gc::trainer* from, const gc::horse* h, const char* trainerName, int raceType,
                                    int featureRef, int position, int gain) {
    mailLetter& l = feedbackLetter(*this, from, h, raceType, featureRef, position);
    l.body = formatted("That was an excellent ride on %s. Fantastic win! Well done. Yours sincerely %s. "
                       "Reputation gain: %i.",
                       horseNameOf(h), trainerName != nullptr ? trainerName : "", gain);
}

void mailbox::postFeedbackGood(gc::trainer* from, const gc::horse* h, const char* trainerName, int raceType,
                               int featureRef, int position, int gain) {
    mailLetter& l = feedbackLetter(*this, from, h, raceType, featureRef, position);
    l.body = formatted("Good ride on %s. Nice win and as expected. Good tactical race. Yours sincerely %s. "
                       "Reputation gain: %i.",
                       horseNameOf(h), trainerName != nullptr ? trainerName : "", gain);
}

void mailbox::postFeedbackPoor(gc::trainer* from, const gc::horse* h, int raceType, int featureRef, int position,
                               int penalty, int runners, int extra) {
    mailLetter& l = feedbackLetter(*this, from, h, raceType, featureRef, position);
    char buffer[256];
    std::snprintf(buffer, sizeof buffer,
                  "Disqualified! I am very disappointed with that ride. Reputation penalty: %i.", penalty);
    l.body = buffer;
    (void)runners;
    (void)extra;
}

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

void mailbox::expire(const mailLetter& l) {
    // A removal confirmation is carried out when it runs out or is deleted.
    if (l.kind != kLetterRemovalConfirmation || l.trainer == nullptr || l.owner == nullptr) return;
    if (l.removeHorseId == 0) {
        l.owner->removeAllFromTrainer(l.trainer);
        return;
    }
    gc::horse* h = gWorld.horse(l.removeHorseId);
    if (h != nullptr && h->trainer() == l.trainer) l.owner->rehomeHorse(h);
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
        if (l.daysLeft != kLetterNeverExpires && countDown && l.daysLeft != kLetterNoCountdown) {
            --l.daysLeft;
            if (l.daysLeft == 0) {
                removeLetter(static_cast<int>(i) + 1);
                continue;
            }
        }
        ++i;
    }
}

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
        out.i32(l.trainer != nullptr ? l.trainer->id : 0);
        out.i32(l.owner != nullptr ? l.owner->id : 0);
        out.i32(l.otherTrainer != nullptr ? l.otherTrainer->id : 0);
        out.text(l.subject);
        out.text(l.body);
    }
}

bool mailbox::read(binaryReader& in) {
    const int32_t count = in.count(kLetterBytes + 12, "bad letter count");
    std::vector<mailLetter> letters;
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
        l.trainer = trainerId != 0 ? gWorld.trainer(trainerId) : nullptr;
        l.owner = ownerId != 0 ? gWorld.owner(ownerId) : nullptr;
        l.otherTrainer = otherId != 0 ? gWorld.trainer(otherId) : nullptr;
        letters.push_back(std::move(l));
    }
    if (!in.ok()) return false;
    letters_ = std::move(letters);
    return true;
}

}  // namespace gc
