// gc::trainer: letters to the player's trainers, the watch list, pending entry requests, the
// owners' picks among the yard and the AI trainers' bids and asking prices.
#include <algorithm>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_status_list.h"
#include "model/news/letters.h"
#include "model/news/mailbox.h"
#include "model/people/pending_requests.h"
#include "model/people/trainer.h"
#include "model/programme/race_entries.h"
#include "model/programme/schedule.h"
#include "model/racing/racecourse.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/stable/stable.h"
#include "model/world/world.h"

namespace gc {

namespace {
// Letter kinds posted here besides those the mailbox names, and their lifetimes in days.
constexpr int kLetterWithdrawn = 17;
constexpr int kLetterRunningToday = 21;
constexpr int kLetterFeatureDeclaration = 22;
constexpr int kTextNoMailbox = 1293;
constexpr int kPickYoungTries = 500;
constexpr int kTwoYearOld = 2;
// Window rows of the owners' race-day questions: asked the day before the race, or on the day.
constexpr int kQuestionRow = 2;
constexpr int kTodayRow = 1;

// A kind without a case gets the confirmation lifetime, so a new kind that should last longer or
// shorter needs its own entry.
int lifetimeOf(int kind) {
    switch (kind) {
        case kLetterHorseRemoval:
        case kLetterRunPraise:
        case kLetterRunCriticism:
        case kLetterOwnerReply:
        case kLetterWithdrawn: return kLetterRemovalDays;
        case kLetterRacePlan: return kLetterRacePlanDays;
        case kLetterRaceQuestion: return kLetterQuestionDays;
        case kLetterTransporter: return kLetterNoCountdown;
        case kLetterRideFeedback:
        case kLetterRunningToday: return kLetterFeedbackDays;
        default: return kLetterConfirmationDays;
    }
}

// The name of a course by id (region x 100000 + 1-based position, or a position in the
// current region); null when the id names none.
const char* courseName(int id) {
    if (id <= 0) return nullptr;
    int region = gWorld.currentRegion;
    int index = id;
    // An id of 300012 is position 12 in region 3, while 12 alone is position 12 in the current
    // region. An id such as 300000 gives position 0 and is turned away by the range test below.
    if (id > 99999) {
        region = id / 100000;
        index = id % 100000;
    }
    const regionRecord* tables = gWorld.regionTables(region);
    if (tables == nullptr || index < 1 || static_cast<std::size_t>(index) > tables->courses.size()) return nullptr;
    const racecourse* c = tables->courses[static_cast<std::size_t>(index - 1)];
    return c != nullptr ? c->name : nullptr;
}

// Makes a copy, so the letter does not depend on the caller's pointer. Null becomes "no text",
// which stays distinct from an empty text.
std::optional<std::string> textOf(const char* t) {
    if (t == nullptr) return std::nullopt;
    return std::string(t);
}

// The programme's name of a race reference; null for a generated race.
const char* programmeRaceName(int raceRef, int region) {
    return raceRef != 0 ? gSchedule.raceName(raceRef, region) : nullptr;
}

// The race of the horse's entry on a window row, and that meeting's number; null without one.
const meetingRace* entryRaceOn(const gc::horse& h, int row, int& meeting) {
    const int e = h.findEntry(row);
    if (e == 0) return nullptr;
    const raceEntry& entry = h.entries[static_cast<std::size_t>(e - 1)];
    const day* d = gEntries.dayAt(row);
    if (d == nullptr) return nullptr;
    meeting = entry.meeting;
    return d->raceAt(entry.meeting, entry.race);
}

// A window race's title for the letters about followed horses: the race's title text, or its
// programme name when the title cannot be made; null when neither exists.
const char* raceTitleOf(const meetingRace& mr, int region) {
    const char* name = programmeRaceName(mr.programmeRef, region);
    const gc::race& r = mr.race;
    const char* title = gRules.getRaceType(r.raceType, racecourse::obstacleKindOfLayoutType(r.layoutType), r.featureRef, r.distance, r.ageCode, 0, 0,
                                           r.layoutType, mr.courseId, name, false);
    // An empty title or one that starts with '#' counts as not made, and the programme name takes
    // its place, which may itself be null.
    if (title != nullptr && title[0] != '\0' && title[0] != '#') return title;
    return name;
}

// The programme race a withdrawn horse missed: among the day's meetings the race with that
// number; a day where several meetings have such a race leaves it unnamed.
const char* withdrawnRaceName(int dayOfYear, int raceNo, int region) {
    // Window rows and meetings both count from 1. The first row with the wanted day decides the
    // result, and later rows are not searched.
    for (int row = 1; row <= gEntries.dayCount(); ++row) {
        const day* d = gEntries.dayAt(row);
        if (d == nullptr || d->dayOfYear != dayOfYear) continue;
        const meetingRace* found = nullptr;
        for (int m = 1; m <= d->meetingCount(); ++m) {
            const meetingRace* mr = d->raceAt(m, raceNo);
            if (mr == nullptr) continue;
            if (found != nullptr) return nullptr;
            found = mr;
        }
        return found != nullptr ? programmeRaceName(found->programmeRef, region) : nullptr;
    }
    return nullptr;
}

// The horse's record name shows in the letters; an id that names no horse gives none.
gc::horse* worldHorseOf(int id) { return id != 0 ? gWorld.horse(id) : nullptr; }
}  // namespace

// ---- mail -------------------------------------------------------------------------------------

bool trainer::ensureMailbox() {
    // The mailbox is made on first need and only for a player's trainer. For other trainers this
    // returns false, which is how the letter methods below come to do nothing for them.
    if (mailbox_) return true;
    if (!isPlayer()) return false;
    mailbox_ = std::make_unique<gc::mailbox>();
    return true;
}

// The letter belongs to the mailbox; the pointer is for filling it in straight after posting. Null
// means that this trainer gets no mail.
gc::mailLetter* trainer::postLetter(int kind) {
    if (!ensureMailbox()) return nullptr;
    mailLetter& l = mailbox_->post(kind, lifetimeOf(kind));
    l.horseCount = 1;
    return &l;
}

// The meaning of the texts depends on the kind: course and race for the followed-horse letters,
// subject and body for the others.
bool trainer::sendLetter(int kind, gc::horse* h, const char* text1, const char* text2) {
    // The followed-horse letters carry the course and the race and are worded by the mailbox.
    if (kind == kLetterRunningToday || kind == kLetterFeatureDeclaration || kind == kLetterToBeAuctioned) {
        if (!ensureMailbox()) return false;
        mailbox_->writeFollowedHorse(kind, h, text1, text2);
        return true;
    }
    mailLetter* p = postLetter(kind);
    if (p == nullptr) return false;
    mailLetter& l = *p;
    if (h != nullptr) l.horseIds[0] = h->id;
    l.subject = textOf(text1);
    l.body = textOf(text2);
    return true;
}

bool trainer::letterRideFeedback(int day, gc::horse* h, int code) {
    // The rider's report from the gallops: the head lad's feedback letter of that type (1..8);
    // the feedback with reputation points goes to jockeys, not to trainers.
    if (!ensureMailbox()) return false;
    mailbox_->writeGallopsFeedback(h, code);
    // The day is stamped on letter number letterCount(), taken to be the one just written. Nothing
    // may post or remove a letter between the two calls; the same holds for the other methods here
    // that set a day.
    mailbox_->letter(mailbox_->letterCount())->day = day;
    return true;
}

bool trainer::letterNotice(int kind, int day, gc::horse* h) {
    if (!ensureMailbox()) return false;
    if (kind == kLetterTransporter) {
        mailbox_->writeTransporterRequired();
    } else if (kind == kLetterInjury) {
        mailbox_->writeInjury(h);
    } else {
        // postLetter cannot give null here, because ensureMailbox has already succeeded.
        mailLetter& l = *postLetter(kind);
        if (h != nullptr) l.horseIds[0] = h->id;
    }
    mailbox_->letter(mailbox_->letterCount())->day = day;
    return true;
}

bool trainer::letterEliminated(int day, gc::horse* h, int raceNo, int place) {
    // A withdrawal without a horse writes nothing; place is the race's field limit.
    if (h == nullptr || !ensureMailbox()) return false;
    // If the mailbox declines to write the letter, the method must leave before the day is set, or
    // the stamp would land on an older letter. The same day is used to search the window for the
    // race.
    if (!mailbox_->writeWithdrawn(h, withdrawnRaceName(day, raceNo, h->region), place)) return false;
    mailbox_->letter(mailbox_->letterCount())->day = day;
    return true;
}

bool trainer::letterLegendEnters(gc::horse* h, int value) {
    if (!ensureMailbox()) return false;
    // One legend is told of by name; a count of none given means the one horse named.
    const int n = value > 0 ? value : (h != nullptr ? 1 : 0);
    mailbox_->writeLegends(h, n);
    return true;
}

// The key is the programme reference of the race. If the request's horse no longer exists, the
// letter is still written, with region 0 for the race name and no horse.
bool trainer::letterAutoEntryMade(int day, const pendingRequest& request, int key, int value) {
    (void)value;
    if (!ensureMailbox()) return false;
    gc::horse* h = worldHorseOf(request.horseId);
    // The text is held in a local string so that the pointer passed on stays valid during the
    // call.
    const std::string date = letterDateText(day);
    mailbox_->writeEntryConfirmed(h, programmeRaceName(key, h != nullptr ? h->region : 0), date.c_str());
    mailbox_->letter(mailbox_->letterCount())->day = day;
    return true;
}

bool trainer::letterAutoEntryFailed(int day, const pendingRequest& request, int key, int value) {
    // value 1: the horse is not eligible; 0: no transport that day.
    if (!ensureMailbox()) return false;
    gc::horse* h = worldHorseOf(request.horseId);
    const std::string date = letterDateText(day);
    mailbox_->writeEntryFailed(h, programmeRaceName(key, h != nullptr ? h->region : 0), date.c_str(), value != 0);
    mailbox_->letter(mailbox_->letterCount())->day = day;
    return true;
}

// Three letters share this entry point. A confirmation is tested for first, because it also
// carries the horse id; after that a non-zero id means one horse leaves and zero means all of the
// owner's.
bool trainer::letterOwnerRemoval(int kind, gc::owner* o, gc::trainer* newTrainer, int horseCount, int removeHorseId) {
    if (!ensureMailbox()) return false;
    if (kind == kLetterRemovalConfirmation)
        mailbox_->writeRemovalConfirmation(kind, o, horseCount, this, removeHorseId, false);
    else if (removeHorseId != 0)
        mailbox_->writeRemovalOne(kind, o, worldHorseOf(removeHorseId), newTrainer);
    else
        mailbox_->writeRemovalAll(kind, o, horseCount, newTrainer, stable_ != nullptr ? stable_->feeLevel : 0);
    return true;
}

uint8_t trainer::askRemovalAnswer(gc::owner* o, int horseCount, int removeHorseId) {
    if (!ensureMailbox()) return 0;
    mailbox_->writeRemovalConfirmation(kLetterRemovalConfirmation, o, horseCount, this, removeHorseId, false);
    // The 1 says only that the question was posted. The player's answer comes later through the
    // letter.
    return 1;
}

bool trainer::letterOwnerReview(int kind, gc::owner* o, gc::horse* h, int offerValue) {
    (void)offerValue;
    if (!ensureMailbox()) return false;
    // The owner has sent the horse on already: its trainer now is the new one.
    gc::trainer* now = h != nullptr ? h->trainer() : nullptr;
    // While the horse is still with this trainer there is no new one to name, so null is passed.
    mailbox_->writeRemovalOne(kind, o, h, now != this ? now : nullptr);
    return true;
}

bool trainer::letterOwnerMove(int kind, gc::owner* o, gc::trainer* otherTrainer, int horseCount) {
    if (!ensureMailbox()) return false;
    // The fees count in the owner's reasons by this stable's fee level (none without a stable).
    mailbox_->writeRemovalAll(kind, o, horseCount, otherTrainer, stable_ != nullptr ? stable_->feeLevel : 0);
    return true;
}

bool trainer::letterTrainingEnquiry(gc::owner* o, gc::trainer* otherTrainer, int daysLeft,
                                    const std::vector<int>& horseIds, int horseCount) {
    if (!ensureMailbox()) return false;
    std::array<int32_t, kLetterHorseIds> ids{};
    // The array starts as zeros and takes as many ids as it can hold; further ones are left out of
    // the list, while horseCount is passed on as given.
    for (std::size_t i = 0; i < horseIds.size() && i < ids.size(); ++i) ids[i] = horseIds[i];
    // The unraced wording when every horse named is unraced and of one age.
    bool unraced = false;
    int age = 0;
    for (int32_t id : ids) {
        const gc::horse* h = worldHorseOf(id);
        if (h == nullptr) continue;
        // An age of 0 means that no horse has been seen yet. Two unraced horses aged 2 keep the
        // unraced wording with age 2; ages 2 and 3, or a single raced horse, end the loop with the
        // ordinary wording. Zero ids are passed over, and a list that names nobody gives the
        // ordinary wording too.
        if (!h->isUnraced() || (age != 0 && h->age() != age)) {
            unraced = false;
            break;
        }
        unraced = true;
        age = h->age();
    }
    mailbox_->writeTrainingEnquiry(o, horseCount, daysLeft, otherTrainer, ids, unraced, unraced ? age : 0);
    return true;
}

bool trainer::letterRaceQuestion(int kind, gc::owner* o, gc::horse* h) {
    if (!ensureMailbox()) return false;
    const char* course = nullptr;
    const char* raceName = nullptr;
    if (h != nullptr) {
        // The day before the race is looked at first, and the first row with an entry decides.
        // Without one the letter is still written, with no course and no race.
        for (int row : {kQuestionRow, kTodayRow}) {
            int meeting = 0;
            const meetingRace* mr = entryRaceOn(*h, row, meeting);
            if (mr == nullptr) continue;
            course = courseName(gEntries.meetingCourseId(row, meeting));
            raceName = programmeRaceName(mr->programmeRef, h->region);
            break;
        }
    }
    mailbox_->writeRaceQuestion(kind, o, h, course, raceName);
    return true;
}

bool trainer::letterRunReaction(int kind, gc::owner* o, gc::horse* h) {
    if (!ensureMailbox()) return false;
    // Any kind other than criticism is worded as praise.
    mailbox_->writeRunComment(kind, o, h, kind != kLetterRunCriticism);
    return true;
}

bool trainer::letterRunReaction2(int kind, gc::owner* o, gc::horse* h, int value) {
    // The owner's second path: the comment on a poor run (value: the place), posted under the
    // caller's kind.
    (void)value;
    if (!ensureMailbox()) return false;
    mailbox_->writeRunComment(kind, o, h, false);
    return true;
}

bool trainer::letterOwnerAboutHorse(int code, int day, gc::owner* o, gc::horse* h, int raceNo) {
    if (!ensureMailbox()) return false;
    const char* raceName = programmeRaceName(raceNo, h != nullptr ? h->region : 0);
    switch (code) {
        case kLetterRacePlan: mailbox_->writeRacePlan(code, o, h, raceName); break;
        case kLetterRaceQuestion:
            // Course and race both come from the programme reference given by the caller, whereas
            // letterRaceQuestion looks them up in the horse's entries.
            mailbox_->writeRaceQuestion(code, o, h, courseName(gSchedule.raceCourseRef(raceNo)), raceName);
            break;
        case kLetterRunPraise:
        case kLetterRunCriticism: mailbox_->writeRunComment(code, o, h, code == kLetterRunPraise); break;
        default: {
            mailLetter& l = *postLetter(code);
            l.owner = o;
            if (h != nullptr) l.horseIds[0] = h->id;
            break;
        }
    }
    mailbox_->letter(mailbox_->letterCount())->day = day;
    return true;
}

bool trainer::letterForward(const gc::mailLetter& letter) {
    if (!ensureMailbox()) return false;
    mailLetter& l = mailbox_->post(letter.kind, letter.daysLeft);
    // The copy replaces the posted letter as a whole, including what post had filled in.
    l = letter;
    return true;
}

// Without a mailbox the result is a fixed text and the two strings are left as they were.
// Otherwise the pointer is to the caller's subject string and lasts only as long as that string is
// unchanged; null means the letter could not be read.
const char* trainer::letterText(int n, std::string& subject, std::string& body) const {
    if (!mailbox_) return loc_text(kTextNoMailbox);
    if (!mailbox_->letterText(n, subject, body)) return nullptr;
    return subject.c_str();
}

// These readers treat a missing mailbox as an empty one and do not create it.
const gc::mailLetter* trainer::letter(int n) const { return mailbox_ ? mailbox_->letter(n) : nullptr; }
int trainer::letterCount() const { return mailbox_ ? mailbox_->letterCount() : 0; }
int trainer::unreadLetterCount() const { return mailbox_ ? mailbox_->unreadCount() : 0; }
bool trainer::hasUnreadLetterToday() const { return mailbox_ && mailbox_->hasUnreadToday(); }

// Unlike the readers above, this creates the mailbox for a player's trainer. Other trainers get 0.
int trainer::lettersOfKind5() {
    ensureMailbox();
    return mailbox_ ? mailbox_->countKindFromTrainer(kLetterRemovalConfirmation, id) : 0;
}

// From here on, a missing mailbox turns each change into a no-op, so callers need not check for
// one.
void trainer::removeLetterIfAny(int n) {
    if (mailbox_) mailbox_->removeLetterIfAny(n);
}
void trainer::clearMail() {
    if (mailbox_) mailbox_->clear();
}
void trainer::removeLetter(int n) {
    if (mailbox_) mailbox_->removeLetter(n);
}
void trainer::setLetterRead(int n) {
    if (mailbox_) mailbox_->setRead(n);
}
void trainer::setLetterReply(int n, int value) {
    if (mailbox_) mailbox_->setReply(n, value);
}

// ---- watch list -------------------------------------------------------------------------------

bool trainer::watchHorse(gc::horse* h, int status) {
    // The list is made on first use, and unwatchHorse does the same, so both can hand the answer
    // to the list itself.
    if (!watchList_) watchList_ = std::make_unique<gc::horseStatusList>();
    return watchList_->add(h, status);
}

bool trainer::unwatchHorse(gc::horse* h) {
    if (!watchList_) watchList_ = std::make_unique<gc::horseStatusList>();
    return watchList_->remove(h);
}

gc::horse* trainer::watchedHorse(int n) const { return watchList_ ? watchList_->horseAt(n) : nullptr; }

int trainer::watchCount() const { return watchList_ ? watchList_->size() : 0; }

// Returns the place in the list, counted from 1, or 0. Only entries with status 0 or 1 count, and
// the status argument is written only when one is found.
int trainer::watchStatusOf(const gc::horse* h, int& status) const {
    if (!watchList_ || h == nullptr) return 0;
    for (int n = 1; n <= watchList_->size(); ++n) {
        const int s = watchList_->statusAt(n);
        if (watchList_->horseAt(n) == h && (s == 0 || s == 1)) {
            status = s;
            return n;
        }
    }
    return 0;
}

void trainer::notifyWatchedRunners() {
    // watchCount is 0 when there is no list, so the body can use watchList_ without a test.
    for (int n = 1; n <= watchCount(); ++n) {
        gc::horse* h = watchList_->horseAt(n);
        if (h == nullptr) continue;
        int meeting = 0;
        const meetingRace* mr = entryRaceOn(*h, kTodayRow, meeting);
        if (mr == nullptr) continue;
        sendLetter(kLetterRunningToday, h, courseName(gEntries.meetingCourseId(kTodayRow, meeting)),
                   raceTitleOf(*mr, h->region));
    }
}

bool trainer::enterHorse(gc::horse* h, int day, int meeting, int raceNo, int raceRef) {
    if (h == nullptr) return false;
    const bool entered = h->addEntry(day, meeting, raceNo);
    // The result tells only whether the entry was made. Letters go out just for an entry that
    // succeeded and has a programme reference, and no failure among them changes the result.
    if (!entered || raceRef == 0) return entered;
    const regionRecord* home = gWorld.regionTables(gGame.homeRegion);
    if (home == nullptr) return entered;
    const int first = gWorld.firstPlayerTrainer;
    for (int k = 0; k < gGame.playerCount; ++k) {
        // The players' trainers stand next to each other in the home region's list, and positions
        // count from 1. With the first at 10 and two players, indexes 9 and 10 are visited.
        const int position = first + k;
        if (position < 1 || static_cast<std::size_t>(position) > home->trainers.size()) break;
        trainer* t = home->trainers[static_cast<std::size_t>(position - 1)];
        int status = -1;
        // status is set only when watchStatusOf finds the horse, so it must be read after that
        // call. Followers with status 1 get no letter here.
        if (t == nullptr || t->watchStatusOf(h, status) == 0 || status != 0) continue;
        t->sendLetter(kLetterFeatureDeclaration, h, courseName(gSchedule.raceCourseRef(raceRef)),
                      gSchedule.raceName(raceRef, h->region));
    }
    return entered;
}

// ---- pending requests -------------------------------------------------------------------------

int trainer::addEntryRequest(int kind, int key, int n) {
    const gc::horse* h = yardHorse(n);
    if (h == nullptr) return 0;
    if (!requests_) requests_ = std::make_unique<gc::pendingRequests>();
    if (requests_->find(kEntryRequestKind, key, h->id) != 0) return h->id;
    requests_->add(kind, key, h->id);
    return 0;
}

// With remove set, this finds the request and takes it off in one call, and true then means it has
// been removed.
bool trainer::hasEntryRequest(int key, int n, bool remove) {
    const gc::horse* h = yardHorse(n);
    if (!requests_ || h == nullptr) return false;
    const int at = requests_->find(kEntryRequestKind, key, h->id);
    if (at == 0) return false;
    if (remove) requests_->remove(at);
    return true;
}

int trainer::entryRequestCountOf(int n) const {
    const gc::horse* h = yardHorse(n);
    if (!requests_ || h == nullptr) return 0;
    const auto& items = requests_->items();
    return static_cast<int>(std::count_if(items.begin(), items.end(), [h](const pendingRequest& r) {
        return r.kind == kEntryRequestKind && r.horseId == h->id;
    }));
}

int trainer::entryRequestCountFor(int key) const {
    if (!requests_) return 0;
    const auto& items = requests_->items();
    return static_cast<int>(std::count_if(items.begin(), items.end(), [key](const pendingRequest& r) {
        return r.kind == kEntryRequestKind && r.key == key;
    }));
}

bool trainer::nthEntryRequestOf(int count, int n, pendingRequest& out) const {
    const gc::horse* h = yardHorse(n);
    if (!requests_ || h == nullptr || count < 1) return false;
    // The countdown is the last test in the condition, so only matching requests use it up: a
    // count of 2 passes over the first match and copies the second. On false, out is untouched.
    for (const pendingRequest& r : requests_->items())
        if (r.kind == kEntryRequestKind && r.horseId == h->id && --count == 0) {
            out = r;
            return true;
        }
    return false;
}

// Not a pure lookup: when the horse is no longer in the yard, all its requests are dropped, for
// other races too. Numbers and counts a caller took earlier may then be out of date, so it should
// count again after a null.
yardEntry* trainer::entryRequestHorse(int key, int count) {
    if (!requests_ || count < 1) return nullptr;
    int horseId = 0;
    bool found = false;
    for (const pendingRequest& r : requests_->items())
        if (r.kind == kEntryRequestKind && r.key == key && --count == 0) {
            // The id is copied out of the list, since the request itself may be erased further
            // down.
            horseId = r.horseId;
            found = true;
            break;
        }
    if (!found) return nullptr;
    for (yardEntry& e : yard)
        if (e.horse != nullptr && e.horse->id == horseId) return &e;
    // The horse has left the yard: its requests go with it.
    dropHorseRequests(horseId);
    return nullptr;
}

void trainer::removeEntryRequest(int key, int count) {
    if (!requests_ || count < 1) return;
    auto& items = requests_->items();
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].kind == kEntryRequestKind && items[i].key == key && --count == 0) {
            // Erasing moves the later requests down a place, so the loop ends here and does not go
            // on with a stale index.
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void trainer::removeEntryRequests(int key) {
    if (!requests_) return;
    std::erase_if(requests_->items(), [key](const pendingRequest& r) { return r.kind == kEntryRequestKind && r.key == key; });
}

// A number that names no request gives kind 0 and sets both outputs to 0, so callers can test the
// result alone.
int trainer::request(int n, int& horseId, int& value) const {
    const pendingRequest* r = requests_ ? requests_->at(n) : nullptr;
    if (r == nullptr) {
        horseId = 0;
        value = 0;
        return 0;
    }
    horseId = r->horseId;
    value = r->key;
    return r->kind;
}

// Unlike the removals by key, this ignores the kind and takes off whatever the horse has pending.
// The result is how many went.
int trainer::dropHorseRequests(int horseId) {
    if (!requests_) return 0;
    return static_cast<int>(std::erase_if(requests_->items(), [horseId](const pendingRequest& r) { return r.horseId == horseId; }));
}

// ---- owners' picks ------------------------------------------------------------------------------

int trainer::unracedCountOf(const gc::owner* o, int age) const {
    return static_cast<int>(std::count_if(yard.begin(), yard.end(), [o, age](const yardEntry& e) {
        return e.horse != nullptr && e.horse->owner() == o && e.horse->age() == age && e.horse->isUnraced();
    }));
}

gc::horse* trainer::randomHorseOf(const gc::owner* o) const {
    std::vector<gc::horse*> theirs;
    for (const yardEntry& e : yard)
        if (e.horse != nullptr && e.horse->owner() == o) theirs.push_back(e.horse);
    if (theirs.empty()) return nullptr;
    return theirs[static_cast<std::size_t>(randInt(static_cast<int>(theirs.size())))];
}

// Picks n different horses of the owner and returns how many ids it wrote; earlier contents of ids
// are lost. If n is 0 or less, or at least the number owned, the whole lot is returned in yard
// order without a draw.
int trainer::pickHorsesOf(int n, const gc::owner* o, std::vector<int>& ids, bool preferYoung, bool alwaysYoung) const {
    std::vector<gc::horse*> pool;
    for (const yardEntry& e : yard)
        if (e.horse != nullptr && e.horse->owner() == o) pool.push_back(e.horse);
    const int size = static_cast<int>(pool.size());
    const int young = static_cast<int>(std::count_if(pool.begin(), pool.end(), [](const gc::horse* h) { return h->age() == kTwoYearOld; }));
    ids.clear();
    if (n <= 0 || n >= size) {
        for (const gc::horse* h : pool) ids.push_back(h->id);
        return size;
    }
    int youngTaken = 0;
    for (int k = 0; k < n; ++k) {
        for (;;) {
            int i = randInt(size);
            // With alwaysYoung the search for a two-year-old is made each time, with preferYoung
            // two times in three. It stops once all the two-year-olds are taken, as there would be
            // none left to find. If the tries run out, the last index drawn is used as it is.
            if ((alwaysYoung || (preferYoung && randInt(3) != 0)) && youngTaken < young) {
                for (int tries = 0; tries < kPickYoungTries; ++tries) {
                    const gc::horse* h = pool[static_cast<std::size_t>(i)];
                    if (h != nullptr && h->age() == kTwoYearOld) break;
                    i = randInt(size);
                }
            }
            // A reference into the pool, so that setting it to null marks the horse as taken. A
            // draw that hits a taken place is repeated, and since n is less than size an untaken
            // horse remains each time.
            gc::horse*& picked = pool[static_cast<std::size_t>(i)];
            if (picked == nullptr) continue;
            if (picked->age() == kTwoYearOld) ++youngTaken;
            ids.push_back(picked->id);
            picked = nullptr;
            break;
        }
    }
    return n;
}

// ---- sales ------------------------------------------------------------------------------------

int32_t trainer::auctionBid(gc::horse* h, int day) {
    if (h == nullptr || isPlayer() || stable_ == nullptr) return 0;
    if (day != saleDayKey) {
        saleDayKey = day;
        salesToday = 0;
    }
    // Each bid made today holds one free box. With capacity 20 and 18 horses there is room for two
    // bids; a third needs a new box, which is tried one time in six. A price of 0 from addBox
    // means there is no box and so no bid.
    if (stable_->capacity - yardSize() < salesToday + 1) {
        if (randInt(6) != 0) return 0;
        const int32_t price = stable_->addBox();
        if (price == 0) return 0;
        // The box is paid for before the bid is decided, so the cost stands even if one of the
        // later tests declines the horse.
        spendCash(price, kLedgerAuctionPurchase);
    }
    const int32_t value = horseSaleValue(h);
    int32_t bid = 0;
    // The division is in whole numbers. With capacity 20, a yard of 18 gives 20 / 10 = 2 and bids,
    // while a yard of 20 gives 20 / 11 = 1 and bids only one time in 12. The bid is the value plus
    // less than 4%: a value of 10000 gives 10000 to 10399.
    if (stable_->capacity / (std::max(yardSize(), 1) / 2 + 1) >= 2 || randInt(12) == 0)
        bid = value + randInt(static_cast<int>(value * 0.04));
    if (bid == 0) return 0;
    // Skill steers the tier. Passing for a tier 3 horse takes a draw of at least 49, which needs a
    // skill of 50 or more. A tier 1 horse is refused from a draw of 50 up, so only trainers with a
    // skill above 50 ever turn one down here.
    const int r = randInt(skill);
    if (h->attributes.tier == 3 && r <= 48) return 0;
    if (h->attributes.tier == 1 && r + 1 > 50) return 0;
    // Counted when the bid is made, whether or not it wins the horse.
    ++salesToday;
    return bid;
}

// Returns 0 when the horse is not for sale: the trainer is a player's, the horse is not in this
// yard, or the one in ten refusal came up.
int32_t trainer::askingPrice(gc::horse* h) const {
    if (isPlayer() || yardIndexOf(h) == 0 || randInt(10) == 0) return 0;
    int c = horseSaleValue(h);
    const int x = static_cast<int>(c * 0.04);
    // A yard with fewer than two horses takes this dearest branch each time, other yards three
    // times in four. A value of 50000 has x 2000 and becomes 54000 to 61997.
    if (yardSize() < 2 || randInt(4) != 0) {
        c += randInt(x) + 2 * randInt(3000) + 4000;
    } else if (randInt(2) != 0) {
        // Only this middle branch has a second chance to refuse, one time in six. Otherwise 50000
        // becomes 50500 to 56498.
        if (randInt(6) == 0) return 0;
        c += randInt(4000) + randInt(x) + 500;
    } else {
        // The cheapest branch adds less than 4%, so 50000 becomes 50000 to 51999.
        c += randInt(x);
    }
    // Scaling comes last, so the fixed amounts added above are scaled together with the horse's
    // value.
    return gRules.scaleMoney(c);
}

}  // namespace gc
