// The letter writers of the mailbox: for each kind of letter the fields it sets, its lifetime and
// its subject and body texts.
#include <cstdarg>
#include <cstdio>
#include <string>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/news/letters.h"
#include "model/news/mailbox.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/programme/race_entries.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

// The size includes the terminating zero, so a formatted subject or body holds at most 1023
// characters.
constexpr int kLetterTextBytes = 1024;

// The letters' templates are this file's own constants; names only ever fill their %s.
std::string format(const char* pattern, ...) {
    char buffer[kLetterTextBytes];
    va_list args;
    va_start(args, pattern);
    // Text that would overrun the buffer is cut off and still terminated. The return statement
    // copies the buffer into a string, so nothing points at the local array afterwards. The
    // compiler does not check the arguments here against the pattern: their number, order and
    // types must be matched by hand whenever a wording changes.
    std::vsnprintf(buffer, sizeof buffer, pattern, args);
    va_end(args);
    return buffer;
}

// Decides between two wordings in most of the writers; a new call inserts another random draw
// ahead of those that follow it.
bool coin() { return randInt(2) != 0; }

// A null person gives an empty string, because passing null to %s is undefined. The pointer leads
// into the person's own name, so it holds only while that person lives and the name stays
// unchanged.
const char* nameOf(const gc::lifeForm* p) { return p != nullptr ? p->name.c_str() : ""; }
const char* text(const char* t) { return t != nullptr ? t : ""; }

// Id 0 marks an empty place in a letter's id list and is answered with null without asking the
// world.
gc::horse* worldHorse(int id) { return id != 0 ? gWorld.horse(id) : nullptr; }

// Posts the letter first and hands back a reference, through which the caller then fills in the
// subject and body. A null horse still gives a count of 1, with id 0 in the first place, so a
// reader of the letter has to allow for a counted horse that cannot be found.
mailLetter& postAbout(mailbox& box, int kind, int daysLeft, gc::horse* h) {
    mailLetter& l = box.post(kind, daysLeft);
    l.horseCount = 1;
    l.horseIds[0] = h != nullptr ? h->id : 0;
    return l;
}

}  // namespace

// The day is always taken in the current game year, so a caller with a later date passes a day
// number beyond the year's end rather than another year.
std::string letterDateText(int day) { return dateText(gGame.yearNumber, day, true); }

// Returns 1 to 9 for a placing, 0 for a run without one, and -1 when there is no run to read. For
// example, figures of "31-2" give 2, "2-" gives 2 as well, "140" gives 0, and "-" alone gives -1.
// Callers must keep 0 and -1 apart, as writeOwnerReply does.
int lastFinishPosition(const gc::horse& h) {
    // The form figures of the code the horse ran in last; a figure that is not a digit is a run
    // without a placing.
    int code = kCodeFlat;
    // A negative number of days means no run in that code. Flat is the starting choice and wins a
    // tie: 12 days since a flat run and 5 since jumps picks jumps, -1 and 30 also picks jumps, but
    // 5 and 5 stays with flat.
    const int flat = h.career.daysSinceRun[kCodeFlat];
    const int jumps = h.career.daysSinceRun[kCodeJumps];
    if (jumps >= 0 && (flat < 0 || jumps < flat)) code = kCodeJumps;
    const char* figures = h.formFigures(code == kCodeJumps);
    if (figures == nullptr || *figures == '\0') return -1;
    // Works on a copy, since trailing separators have to be dropped before the last character can
    // be taken as a run. Otherwise "3-" would be read as a run without a placing.
    std::string form(figures);
    while (!form.empty() && (form.back() == '-' || form.back() == '/' || form.back() == ' ')) form.pop_back();
    if (form.empty()) return -1;
    const char last = form.back();
    if (last == 'd') return 1;   // a dead-heat win
    // The digit 0 falls outside the range on purpose of the result: like a letter, it yields 0, a
    // run without a placing.
    return last >= '1' && last <= '9' ? last - '0' : 0;
}

// A missing horse, race name or date leaves a gap in the sentence but the letter is posted all the
// same.
void mailbox::writeEntryConfirmed(gc::horse* h, const char* raceName, const char* raceDate) {
    mailLetter& l = postAbout(*this, kLetterEntryConfirmed, kLetterNoticeDays, h);
    l.subject = format("Entry confirmed for %s", nameOf(h));
    l.body = format("I can confirm that %s has been entered for the %s on %s", nameOf(h), text(raceName),
                    text(raceDate));
}

// Eligibility is settled by the caller and passed in as a flag; nothing is checked here. When the
// flag is false the letter blames transport, and about one time in three it also suggests buying a
// transporter.
void mailbox::writeEntryFailed(gc::horse* h, const char* raceName, const char* raceDate, bool notEligible) {
    mailLetter& l = postAbout(*this, kLetterEntryFailedKind, kLetterNoticeDays, h);
    l.subject = format("Entry failed for %s", nameOf(h));
    if (notEligible) {
        l.body = format("Unfortunatly %s is not eligible for the %s on %s so has not been entered for this race.",
                        nameOf(h), text(raceName), text(raceDate));
    } else if (randInt(3) != 0) {
        l.body = format("%s has not been entered for the %s on the %s as we do not have available transport on "
                        "that date.",
                        nameOf(h), text(raceName), text(raceDate));
    } else {
        l.body = format("%s has not been entered for the %s on the %s as we do not have available transport on "
                        "that date. Maybe time to buy a new or bigger horse transporter?",
                        nameOf(h), text(raceName), text(raceDate));
    }
}

// Returns false for a null horse before anything is posted, so a false result means that the
// mailbox has not gained a letter. This differs from the writers that go through postAbout
// directly and post even without a horse.
bool mailbox::writeWithdrawn(gc::horse* h, const char* raceName, int fieldLimit) {
    if (h == nullptr) return false;
    mailLetter& l = postAbout(*this, kLetterWithdrawnKind, kLetterRemovalDays, h);
    l.subject = format("%s withdrawn.", nameOf(h));
    // The race name is optional here. Without it a wording is used that names no race, rather than
    // one with a gap, and no coin is tossed.
    if (raceName != nullptr) {
        l.body = coin() ? format("%s has been withdrawn from the %s. This race has a maximum field size of %i and "
                                 "we missed the cut.",
                                 nameOf(h), raceName, fieldLimit)
                        : format("unfortunatly %s has missed the cut for the %s. This race has a maximum field "
                                 "size of %i",
                                 nameOf(h), raceName, fieldLimit);
    } else {
        l.body = format("%s has missed the cut for a race and been withdrawn. The race has a maximum field size "
                        "of %i.",
                        nameOf(h), fieldLimit);
    }
    return true;
}

// type picks the row of the table and a second choice picks the column. The letter is posted
// before the type is checked, so a type outside 1 to 8 still leaves a letter with a detail and a
// subject, but no body set here.
void mailbox::writeGallopsFeedback(gc::horse* h, int type) {
    // Row 0 is a placeholder so that types 1 to 8 index the table directly. Patterns in the other
    // rows hold exactly one %s, because a single name is passed with them; a new text with a
    // second placeholder would read an argument that is not there.
    static constexpr const char* kTexts[9][2] = {
        {"", ""},
        {"%s should be better over fences.", "I expect that in time %s will be better over fences."},
        {"%s showed a bit more today and is clearly in good heart.",
         "%s is running well at the moment and is clearly in good shape."},
        {"%s is fit and well at the moment.", "%s is not lacking in fitness right now."},
        {"%s is not fit and requires more time.", "%s is lacking a little fitness right now."},
        {"%s clearly enjoys leading.", "%s does appear to enjoy leading."},
        {"%s does not seem to appreciate leading.", "I don't think leading really suits %s."},
        {"This distance was clearly too far for %s.",
         "%s was running too far today. We should gallop this horse over shorter distances."},
        {"The pace over this distance was a little warm for %s. We should really gallop the horse over further.",
         "%s really needs a longer gallop than this."},
    };
    mailLetter& l = postAbout(*this, kLetterGallopsFeedback, kLetterNoticeDays, h);
    l.detail = type;
    l.subject = format("Gallops feedback for %s", nameOf(h));
    // Guards the table index below; widening the range needs matching rows in kTexts.
    if (type < 1 || type > 8) return;
    bool first = false;
    // Type 1 chooses by age instead of by coin. The draw moves the limit between 4 and 6: a horse
    // of 4 or younger always gets the "in time" wording, one of 7 or older always gets "should be
    // better", and at 5 or 6 it can go either way. Without a horse the "in time" wording is used.
    if (type == 1) first = h != nullptr && h->age() > 4 + randInt(3);
    else first = coin();
    l.body = format(kTexts[type][first ? 0 : 1], nameOf(h));
}

// Uses post instead of postAbout because no particular horse is concerned. The count is set to 1
// while no id is written, so the count alone does not show that the letter names a horse.
void mailbox::writeTransporterRequired() {
    mailLetter& l = post(kLetterTransporter, kLetterNoCountdown);
    l.horseCount = 1;
    l.subject = "Horse transporter required.";
    l.body = "In order to transport any of our horses to the racecourse we will need a horse transportation "
             "vehicle. You can purchase one via the STABLE MENU. Your secretary will take care of transporter "
             "allocations when you submit any race entries.";
}

void mailbox::writeInjury(gc::horse* h) {
    mailLetter& l = postAbout(*this, kLetterInjury, kLetterNoticeDays, h);
    // The name goes in as an argument and not as the pattern, so a percent sign in a horse's name
    // would be printed and not interpreted.
    l.subject = format("%s", nameOf(h));
    l.body = coin() ? format("%s has picked up an injury. The injury may require a vet diagnosis. Click the horses "
                             "link below and then click the DIAGNOSIS button to get a diagnosis.",
                             nameOf(h))
                    : format("unfortunatly %s is injured. A vet diagnosis may be require (via the horses data "
                             "screen).",
                             nameOf(h));
}

// Announces one legend by name or several by number. It uses post because the count can differ
// from 1, and it stores an id only in the single case. With n = 1 but no horse, the letter falls
// back to the wording that gives just the number.
void mailbox::writeLegends(gc::horse* h, int n) {
    mailLetter& l = post(kLetterLegendsKind, kLetterNoticeDays);
    l.horseCount = n;
    if (n == 1 && h != nullptr) {
        l.horseIds[0] = h->id;
        l.subject = format("%s enters the game.", nameOf(h));
        // The age is read from the horse when the letter is written, so the text keeps that age. A
        // horse without a trainer leaves the trainer's name blank.
        l.body = format("Legendary horse %s enters the game. the %iyo is trained by %s.", nameOf(h), h->age(),
                        nameOf(h->trainer()));
    } else {
        l.subject = format("%i new legends enter the game.", n);
        l.body = format("%i new legendary horses entered the game today. For more information visit the Legends "
                        "page.",
                        n);
    }
}

// kind decides both the lifetime and the wording. Any kind other than the two named cases is
// treated as an auction entry, so a new kind of followed-horse letter needs its own case or it
// will speak of an auction.
void mailbox::writeFollowedHorse(int kind, gc::horse* h, const char* courseText, const char* raceText) {
    mailLetter& l = postAbout(*this, kind, kind == kLetterRunningTodayKind ? kLetterFeedbackDays : kLetterNoticeDays, h);
    switch (kind) {
        case kLetterRunningTodayKind:
            l.subject = format("%s is running today.", nameOf(h));
            // The two wordings take their arguments in different orders: course, horse, race in
            // the first and horse, race, course in the second. All three are plain strings, so a
            // swap would compile and only show in the letter.
            l.body = coin() ? format("A horse that you are following is due to run at %s today. %s runs in today's %s",
                                     text(courseText), nameOf(h), text(raceText))
                            : format("%s runs in the %s at %s today. You are following this horse. Horse(s) that "
                                     "you are following are listed on your MY DATA screen.",
                                     nameOf(h), text(raceText), text(courseText));
            break;
        case kLetterFeatureDeclarationKind:
            l.subject = format("%s has a new feature race declaration.", nameOf(h));
            // Both texts must be present to name the race. If either is null, the shorter wording
            // is used, so the sentence never has a gap for a race or course.
            if (courseText != nullptr && raceText != nullptr)
                l.body = format("%s has been declared to run in the %s at %s. You are following this horse.",
                                nameOf(h), raceText, courseText);
            else
                l.body = format("%s has been declared to run. You are following this horse. Click the horses link "
                                "for more information.",
                                nameOf(h));
            break;
        default:
            l.subject = format("%s to be auctioned.", nameOf(h));
            l.body = format("%s has been entered in the up-coming auction.", nameOf(h));
            break;
    }
}

// The wording depends on three things in turn: whether the horses have a trainer now, whether the
// whole string or a single horse is meant, and whether they are unraced, in which case the age is
// given too. The whole list of ids is stored in the letter whatever the wording, while n is taken
// as given and not checked against the list.
void mailbox::writeTrainingEnquiry(gc::owner* o, int n, int replyByDays, gc::trainer* current,
                                   const std::array<int32_t, kLetterHorseIds>& ids, bool unraced, int age) {
    mailLetter& l = post(kLetterTrainingEnquiry, replyByDays);
    l.owner = o;
    l.otherTrainer = current;
    l.horseCount = n;
    l.horseIds = ids;
    l.subject = coin() ? "Training enquiry." : "Enquiry.";
    // The deadline in the text comes from the same replyByDays that sets the letter's lifetime, so
    // the two agree. With today = 100 and replyByDays = 5 the date shown is that of day 105.
    const std::string date = letterDateText(gGame.today + replyByDays);   // rolls into the next year
    // Points into date, which therefore has to stay a named local until the last format call
    // below.
    const char* by = date.c_str();
    const char* sender = nameOf(o);
    const char* with = nameOf(current);
    // Only the first place is looked up for the single-horse wordings. If n is 1 but that horse is
    // not in the world, the tests below fall through to the wordings for several horses.
    gc::horse* first = worldHorse(ids[0]);
    std::string names;
    // Walks the whole fixed array, not just n places; empty places and horses no longer in the
    // world are skipped. The list can thus hold fewer names than the n quoted beside it. It is
    // used only where the horses have no current trainer.
    for (int32_t id : ids) {
        gc::horse* h = worldHorse(id);
        if (h == nullptr) continue;
        if (!names.empty()) names += ", ";
        names += h->name;
    }
    // True when the horses on offer are as many as the owner has with that trainer. For example, n
    // = 6 with six horses there is the entire string, while n = 6 out of eight is a part of it.
    const bool all = current != nullptr && o != nullptr && n == o->horsesWith(current);
    if (current != nullptr && all && n > 1) {
        // The test for n > 1 above keeps an owner's only horse out of this branch: with n = 1 it
        // is written about by name in the next one.
        if (coin())
            l.body = unraced ? format("I am looking at moving my entire string of %i unraced %iyo's currently with %s. "
                                      "If you feel you would be interested please let me know by %s. Your sincerely %s.",
                                      n, age, with, by, sender)
                             : format("I am looking at moving my entire string of %i horses currently in training with "
                                      "%s. If you feel you would be interested please let me know by %s. Your "
                                      "sincerely %s.",
                                      n, with, by, sender);
        else
            l.body = unraced ? format("I currently have %i unraced %iyo's with %s. I am looking at alternative options "
                                      "for all of these horses. If you can accomodate this number please let me know "
                                      "by %s. Your sincerely %s.",
                                      n, age, with, by, sender)
                             : format("I currently have %i horses in training with %s. I am looking at alternative "
                                      "options for all of these horses. If you can accomodate this number please let "
                                      "me know by %s. Your sincerely %s.",
                                      n, with, by, sender);
    } else if (current != nullptr && n == 1 && first != nullptr) {
        // Here the horse is certain to exist, since the condition tested first. The two patterns
        // differ in their first argument, an age for unraced horses, so the argument lists are not
        // interchangeable.
        l.body = unraced ? format("I am looking at training options for one of my unraced %iyo's currently with %s. "
                                  "The horse in question is %s. If you feel you would could accommodate please reply "
                                  "by %s. Your sincerely %s.",
                                  age, with, nameOf(first), by, sender)
                         : format("I am looking at training options for one of my horses currently with %s. The horse "
                                  "in question is %s. If you feel you would could accommodate please reply by %s. "
                                  "Your sincerely %s.",
                                  with, nameOf(first), by, sender);
    } else if (current != nullptr) {
        // Reached for part of a string, and also for a single horse that could not be found, which
        // is then described by number only.
        if (coin())
            l.body = unraced ? format("I am looking at training options for %i of my unraced %iyo's currently with %s. "
                                      "If you feel you would could accommodate please reply by %s. Your sincerely %s.",
                                      n, age, with, by, sender)
                             : format("I am looking at training options for %i of my horse(s) currently with %s. If "
                                      "you feel you would could accommodate please reply by %s. Your sincerely %s.",
                                      n, with, by, sender);
        else
            l.body = unraced ? format("Would you be interested in taking %i of my unraced %iyo's on? These horses are "
                                      "currently with %s. If so please get back to me by %s. Your sincerely %s.",
                                      n, age, with, by, sender)
                             : format("Would you be interested in taking %i of my horse(s) on? These horses are "
                                      "currently in training with %s. If so please get back to me by %s. Your "
                                      "sincerely %s.",
                                      n, with, by, sender);
    } else if (n == 1 && first != nullptr) {
        // From here on there is no current trainer, so no wording mentions one and with is not
        // used.
        l.body = unraced ? format("I am looking at training options for one of my unraced %iyo's. The horse in "
                                  "question is %s. If you feel you would could accommodate please reply by %s. Your "
                                  "sincerely %s.",
                                  age, nameOf(first), by, sender)
                         : format("I am looking at training options for one of my horses. The horse in question is "
                                  "%s. If you feel you would could accommodate please reply by %s. Your sincerely %s.",
                                  nameOf(first), by, sender);
    } else if (coin()) {
        // Up to kOfferBlockMove horses are listed by name in brackets; above that the letter gives
        // only their number. The other half of the coin toss repeats the same limit, so the two
        // must be changed together.
        if (n > kOfferBlockMove)
            l.body = unraced ? format("I am looking at training options for %i of my unraced %iyo's. If you feel you "
                                      "would could accommodate please reply by %s. Your sincerely %s.",
                                      n, age, by, sender)
                             : format("I am looking at training options for %i of my horses. If you feel you would "
                                      "could accommodate please reply by %s. Your sincerely %s.",
                                      n, by, sender);
        else
            l.body = unraced ? format("I am looking at training options for %i of my unraced %iyo's (%s). If you feel "
                                      "you would could accommodate please reply by %s. Your sincerely %s.",
                                      n, age, names.c_str(), by, sender)
                             : format("I am looking at training options for %i of my horses (%s). If you feel you "
                                      "would could accommodate please reply by %s. Your sincerely %s.",
                                      n, names.c_str(), by, sender);
    } else {
        // The same four-way choice as above in the form of a question: many or few horses, unraced
        // or not. The argument lists match those of the first half.
        if (n > kOfferBlockMove)
            l.body = unraced ? format("Would you be interested in taking %i of my unraced %iyo's on? If so please get "
                                      "back to me by %s. Your sincerely %s.",
                                      n, age, by, sender)
                             : format("Would you be interested in taking %i of my horses on? If so please get back to "
                                      "me by %s. Your sincerely %s.",
                                      n, by, sender);
        else
            l.body = unraced ? format("Would you be interested in taking %i of my unraced %iyo's on (%s)? If so please "
                                      "get back to me by %s. Your sincerely %s.",
                                      n, age, names.c_str(), by, sender)
                             : format("Would you be interested in taking %i of my horses on (%s)? If so please get "
                                      "back to me by %s. Your sincerely %s.",
                                      n, names.c_str(), by, sender);
    }
}

// Tells the player that an owner takes away all n horses; it only writes the letter and moves no
// horse. No horse ids are stored, just the count. feeFigure affects nothing but the reason given
// in the text.
void mailbox::writeRemovalAll(int kind, gc::owner* o, int n, gc::trainer* newTrainer, int feeFigure) {
    mailLetter& l = post(kind, kLetterRemovalDays);
    l.owner = o;
    l.otherTrainer = newTrainer;
    l.horseCount = n;
    l.subject = coin() ? "Removal of horses." : "Notice of removal of horses.";
    // Without a new trainer there is no destination to name, so the letter keeps its subject and
    // gets no body here.
    if (newTrainer == nullptr) return;
    const int a = randInt(2);
    const int b = randInt(2);
    // b blurs the limit by one: a figure of 7 or less never brings up the fees, 9 or more always
    // does, and 8 does so only when b is 0.
    const bool highFees = feeFigure >= 8 + b;
    const char* to = nameOf(newTrainer);
    const char* sender = nameOf(o);
    // a chooses between a formal and a regretful wording, and highFees adds the complaint about
    // fees to either. All four patterns take the count, the new trainer and the sender in that
    // order.
    if (a != 0)
        l.body = highFees ? format("I wish to inform you that I intend to remove all of my %i horses from your stables "
                                   "forthwith. A combination of poor results and your current fee levels have led to "
                                   "me coming to an agreement with %s. Arrangements have been made to transport the "
                                   "horses today. Your sincerely %s",
                                   n, to, sender)
                          : format("I regret to inform you that I will be removing all of my %i horses from your "
                                   "stables forthwith. Arrangements have been made to transport the horses to the %s "
                                   "stable. Your sincerely %s",
                                   n, to, sender);
    else
        l.body = highFees ? format("Unfortunately I feel that my entire string of %i horses at your stable may be "
                                   "better served elsewhere. I find the fees to be unduly high considering the results "
                                   "to date. I will be moving all horses to %s today. Your sincerely %s.",
                                   n, to, sender)
                          : format("Unfortunately I feel that my entire string of %i horses at your stable may be "
                                   "better served elsewhere. I will be moving all horses to %s today. Your sincerely "
                                   "%s.",
                                   n, to, sender);
}

// The counterpart of writeRemovalAll for one horse, which is stored in the letter by id. As there,
// a null newTrainer leaves a letter with a subject and no body set here.
void mailbox::writeRemovalOne(int kind, gc::owner* o, gc::horse* h, gc::trainer* newTrainer) {
    mailLetter& l = postAbout(*this, kind, kLetterRemovalDays, h);
    l.owner = o;
    l.otherTrainer = newTrainer;
    l.subject = coin() ? std::string("Removal of horse.") : format("Regarding %s.", nameOf(h));
    if (newTrainer == nullptr) return;
    l.body = coin() ? format("I regret to inform you that I will be sending %s to %s forthwith. Your sincerely %s",
                             nameOf(h), nameOf(newTrainer), nameOf(o))
                    : format("Unfortunately I feel that %s could better served elsewhere and have made arrangements to "
                             "transport the horse to %s today. Your sincerely %s.",
                             nameOf(h), nameOf(newTrainer), nameOf(o));
}

// Covers three cases. A horse id without unhappy removes that horse; a horse id with unhappy means
// the owner takes all horses away over the request; id 0 means that all were asked for. count is
// stored as given, so the caller has to supply the number that fits the case.
void mailbox::writeRemovalConfirmation(int kind, gc::owner* o, int count, gc::trainer* player, int horseId,
                                       bool unhappy) {
    mailLetter& l = post(kind, kLetterConfirmationDays);
    l.owner = o;
    l.trainer = player;
    l.horseCount = count;
    // 0 here stands for all horses. For horse 42, a content owner gives removeHorseId 42, an
    // unhappy one gives 0, yet horseIds[0] is 42 in both, so the letter still points to the horse
    // that caused it.
    l.removeHorseId = unhappy ? 0 : horseId;
    l.horseIds[0] = horseId;
    gc::horse* h = worldHorse(horseId);
    // Read back from the posted letter so that the days promised in the text are the letter's own
    // countdown at the time of writing.
    const int d = l.daysLeft;
    // Goes by removeHorseId and not by horseId, so an unhappy owner's letter gets the subject for
    // several horses although its body names one.
    l.subject = l.removeHorseId != 0 ? format("Confirm removal of %s from stables.", nameOf(h))
                                     : std::string("Confirm removal of horse(s).");
    // The unhappy case must be tested first, since the next condition is true for it as well and
    // would promise the removal of just one horse.
    if (horseId != 0 && unhappy)
        l.body = coin() ? format("In response to your request for me to remove %s from your stables I must express my "
                                 "extreme disappointment and regret to inform you I will be making arrangements for "
                                 "all my horses to be relocated in %i days time. %s",
                                 nameOf(h), d, nameOf(o))
                        : format("I am very unhappy with your request to remove %s from your stables and am giving %i "
                                 "days notice of removal of all of my horses from your yard. %s",
                                 nameOf(h), d, nameOf(o));
    else if (horseId != 0)
        l.body = coin() ? format("As requested I confirm that I will be removing %s from your stables in %i days "
                                 "time. %s",
                                 nameOf(h), d, nameOf(o))
                        : format("In response to your request for me to relocate %s I can confirm that arrangements "
                                 "have been made and the horse will be picked up in %i days time. %s",
                                 nameOf(h), d, nameOf(o));
    else
        l.body = coin() ? format("As requested I confirm that I will be removing all of my horses from your stables in "
                                 "%i days time. %s",
                                 d, nameOf(o))
                        : format("In response to your request for me to relocate my horses in training with you I can "
                                 "confirm that arrangements have been made and they will be removed in %i days time. %s",
                                 d, nameOf(o));
}

// praise sets the tone and is decided by the caller; the result of the race is not looked up.
// Within a tone the first wording comes about twice as often as the second. The owner's relation
// to the trainer is left alone here, unlike in writeOwnerReply.
void mailbox::writeRunComment(int kind, gc::owner* o, gc::horse* h, bool praise) {
    mailLetter& l = postAbout(*this, kind, kLetterRunCommentDays, h);
    l.owner = o;
    l.subject = coin() ? format("Last run of %s.", nameOf(h)) : format("%s's race.", nameOf(h));
    const bool first = randInt(3) != 0;
    if (praise)
        l.body = first ? format("That was an excellent result for %s. Well done. Yours sincerely %s.", nameOf(h),
                                nameOf(o))
                       : format("Very impressed with %s's run. Well done. Keep me informed next time you expect one of "
                                "mine to go in. Yours sincerely %s.",
                                nameOf(h), nameOf(o));
    else
        l.body = first ? format("That was a poor run for %s. Hopefully the horse can improve on this. Yours %s.",
                                nameOf(h), nameOf(o))
                       : format("I had hoped for better with %s. That performance was poor. I'm sure the horse can "
                                "improve on this. Yours %s.",
                                nameOf(h), nameOf(o));
}

// The race name appears in both bodies but in just one of the two subjects. Nothing is entered
// here: the letter only puts the proposal, and a null race name leaves a gap in the text.
void mailbox::writeRacePlan(int kind, gc::owner* o, gc::horse* h, const char* raceName) {
    mailLetter& l = postAbout(*this, kind, kLetterRacePlanDays, h);
    l.owner = o;
    l.subject = coin() ? format("Plans for %s.", nameOf(h)) : format("%s for the %s?", nameOf(h), text(raceName));
    l.body = randInt(3) != 0 ? format("Very happy with the performance of %s. How about we go for the %s race?",
                                      nameOf(h), text(raceName))
                             : format("That was an excellent result for %s. How about we go for the big money and "
                                      "enter the %s?",
                                      nameOf(h), text(raceName));
}

// Asks for the player's view before the race; writeOwnerReply is its sequel, judging the answer by
// the result.
void mailbox::writeRaceQuestion(int kind, gc::owner* o, gc::horse* h, const char* courseText, const char* raceName) {
    mailLetter& l = postAbout(*this, kind, kLetterQuestionDays, h);
    l.owner = o;
    // The horse's trainer at the time of writing is kept in the letter. The check is needed
    // because a null horse is accepted here and would otherwise be dereferenced.
    if (h != nullptr) l.otherTrainer = h->trainer();
    // With a race name, the subject is the horse's name alone in about 3 of 6 cases, horse and
    // race in 2, and "Today's race" in 1. Without one, the second branch is ruled out before its
    // draw and the other two share the cases evenly.
    if (coin())
        l.subject = format("%s.", nameOf(h));
    else if (raceName != nullptr && randInt(3) != 0)
        l.subject = format("%s and the %s", nameOf(h), raceName);
    else
        l.subject = format("Today's race for %s", nameOf(h));
    const char* course = text(courseText);
    // A separate toss from the subject's, so the two vary independently. Without a race name the
    // sentence is built around the course alone.
    if (coin())
        l.body = raceName != nullptr
                     ? format("I would be interested in your thoughts for %s's chances in the %s today at %s.",
                              nameOf(h), raceName, course)
                     : format("What sort of chance do you think %s has today at %s?", nameOf(h), course);
    else
        l.body = raceName != nullptr
                     ? format("How do you think %s will get on in the %s at %s today?", nameOf(h), raceName, course)
                     : format("%s is running today at %s. How do you think the horse will get on today?", nameOf(h),
                              course);
}

// Compares the answer given before the race with the finish, then writes the owner's reaction and
// adjusts the relation. It reads the horse's latest form figure, so it must be called once the run
// is in the form and before the next one is added. False means no letter was posted and no
// relation changed.
bool mailbox::writeOwnerReply(int kind, gc::owner* o, gc::horse* h, int answer, gc::trainer* t) {
    if (h == nullptr) return false;
    int p = lastFinishPosition(*h);
    if (p < 0) return false;
    // Without this, an unplaced run would pass the tests p <= 5 and p <= 4 below and be taken for
    // a good one. With 10 it lands in the branch for poor runs under any answer.
    if (p == 0) p = 10;   // a run without a placing counts as tenth
    std::string subject;
    if (answer != 0) subject = format("%s's run.", nameOf(h));
    else subject = coin() ? "Replies." : "No reply.";
    const char* H = nameOf(h);
    const char* O = nameOf(o);
    // Patterns assigned to body must hold two %s, the horse first and the owner second, as they
    // are filled by one shared format call at the end. Each path through the switch has to set it,
    // since a null pattern cannot be formatted.
    const char* body = nullptr;
    // The change to the owner's relation, and beside it whether the owner is pleased. They are set
    // separately: an owner can be pleased with no change at all, as when a horse that was talked
    // down finishes third.
    int opinion = 0;
    bool pleased = false;
    const char* kThanks = "Thanks for getting back to me regarding the prospects of %s yesterday. Yours sincerely %s";
    const char* kDisappointing = "Thanks for getting back to me regarding the prospects of %s yesterday. A little "
                                 "disappointing but hopefully the horse can step up. Yours sincerely %s";
    // Judging by the texts, answer 0 is no reply, 1 says the horse would not win, 2 is a middling
    // view, and anything else is a strong tip. The further the result departs from the answer, the
    // worse for the relation.
    switch (answer) {
        case 0:
            if (p == 1) {
                body = "It would have been nice to have known %s had a decent chance of winning BEFORE the race. "
                       "Please have the courtesy to reply to my emails in the future. Yours sincerely %s";
                // Silence before a win costs 4 to 8 points, against 2 to 4 for silence before any
                // other result.
                opinion = -(4 + randInt(5));
            } else {
                body = coin() ? "I requested your thoughts on the chances of %s the morning of the race but received no "
                                "response. It would be nice to have my emails replied to in the future. Yours sincerely %s"
                              : "I emailed you prior to %s's run and am unhappy that you did not respond. I would "
                                "appreciate better communications in the future. Yours sincerely %s";
                opinion = -(2 + randInt(3));
            }
            break;
        case 1:
            if (p == 1) {
                body = coin() ? "I seem to recall you putting me off %s yesterday. In future it would be nice to have "
                                "some clue as to when the horse is going to win! Yours sincerely %s"
                              : "Thanks for letting me know %s would NOT win yesterday! Hopefully you can provide more "
                                "accurate information next time. Yours sincerely %s";
                // The dearest mistake of all, at 5 to 9 points: the horse was talked down and then
                // won.
                opinion = -(5 + randInt(5));
            } else if (p <= 5) {
                // Second to fifth after a discouraging answer earns thanks but no points; from
                // sixth down the warning proved right and brings 1 or 2.
                body = kThanks;
                pleased = true;
            } else {
                body = coin() ? "Thanks for putting me off %s yesterday. Yours sincerely %s"
                              : "Thanks for letting me know %s would struggle yesterday. Yours sincerely %s";
                opinion = 1 + randInt(2);
                pleased = true;
            }
            break;
        case 2:
            if (p == 1) {
                body = coin() ? "Thanks for replying to my email the other day regarding %s. Nice to get a win. Yours "
                                "sincerely %s"
                              : kThanks;
                // A win after a middling answer brings 2 or 3 points, less than after a strong
                // tip, because less was promised.
                opinion = 2 + randInt(2);
                pleased = true;
            } else if (p <= 4) {
                body = kThanks;
                pleased = true;
            } else {
                // Fifth or worse after a middling answer leaves both values at their defaults: the
                // owner is not pleased, but the relation does not suffer.
                body = kDisappointing;
            }
            break;
        default:
            if (p == 1) {
                body = coin() ? "Thanks for tipping me off yesterday regarding %s. Yours sincerely %s"
                              : "Thanks for letting me know that you strongly fancied %s yesterday. Yours sincerely %s";
                // A strong tip carries the largest stakes on the good side: 5 to 8 points for a
                // win.
                opinion = 5 + randInt(4);
                pleased = true;
            } else if (p <= 4) {
                // Second to fourth disappoints after a strong tip and costs 2 or 3 points, though
                // the same finish pleases after answer 2.
                body = kDisappointing;
                opinion = -(2 + randInt(2));
            } else {
                body = coin() ? "The run of %s yesterday was very disappointing. Hopefully the horse can improve.  "
                                "Yours sincerely %s"
                              : "Your advice regarding %s yesterday left something to be desired. I hope the horse can "
                                "get back on track soon. Yours sincerely %s";
                // For example, answer 3 and a last figure of "0" make p = 10, which arrives here
                // and costs 4 to 7 points.
                opinion = -(4 + randInt(4));
            }
            break;
    }
    // Posted only now, after both early returns, so a horse without a run never leaves an empty
    // letter behind.
    mailLetter& l = postAbout(*this, kind, kLetterOwnerReplyDays, h);
    l.owner = o;
    // The field holds one byte, so answers are expected within 0 to 255; the switch above worked
    // on the full value.
    l.reply = static_cast<uint8_t>(answer);
    l.ownerPleased = pleased ? 1 : 0;
    l.subject = subject;
    l.body = format(body, H, O);
    // The letter stands even if the owner or trainer is missing; only the relation is then left as
    // it was.
    if (o != nullptr && opinion != 0 && t != nullptr) {
        // Slot 0 is taken to mean that the owner has no entry for this trainer, so there is no
        // relation to change.
        const int slot = o->trainerIndex(t);
        if (slot != 0) o->raiseRelation(slot, opinion);   // clamped to 0..100 by the owner
    }
    return true;
}

}  // namespace gc
