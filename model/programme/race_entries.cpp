// The entries window: its days, rolling it on by a day, closing a day, the horse's view of the
// window and the saved section.
#include "model/programme/race_entries.h"

#include <algorithm>
#include <string>
#include <vector>

#include "model/betting/bets.h"
#include "model/betting/bookmaker.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/news/football_league.h"
#include "model/news/morning_prices.h"
#include "model/news/newspaper.h"
#include "model/news/previews.h"
#include "model/people/jockey.h"
#include "model/programme/meeting_generator.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Written first by save() and compared for equality in load(), so a section with any other number
// is refused outright and not converted.
constexpr int kSectionVersion = 1;
constexpr int kWeekLength = 7;

// Drops every runner's entry for the day from its horse.
void dropDayEntries(const day& d) {
    // Meetings and races are stored from index 0 but numbered from 1 in a horse's entries, hence
    // the + 1 on both: meetings[0].races[2] is meeting 1, race 3. Runner places count from 1
    // already, and a place without a horse is skipped.
    for (std::size_t m = 0; m < d.meetings.size(); ++m) {
        const meeting& mt = d.meetings[m];
        for (std::size_t r = 0; r < mt.races.size(); ++r) {
            const meetingRace& mr = mt.races[r];
            for (int i = 1; i <= mr.runnerCount(); ++i)
                if (gc::horse* h = mr.runnerHorse(i))
                    h->removeEntry(d.dayOfYear, static_cast<int>(m) + 1, static_cast<int>(r) + 1);
        }
    }
}

// The paper's preview of a racing day, once a day: the meetings with the tip of the day.
void previewRacingDay(const day& d) {
    // The news list itself is the record that the preview is written: an item of this kind whose
    // valueA is today ends the function, so beginning the same day again adds no second one.
    if (d.dayOfYear != gGame.today || d.meetings.empty()) return;
    for (const newsItem& item : gNews.items)
        if (item.kind == kNewsMeetingPreview && item.valueA == gGame.today) return;
    // The bookmaker opens a race's book only when it comes up: until then the preview's tip is
    // priced from the morning prices of the paper's cards.
    std::vector<previewMeeting> meetings = previewMeetingsOf(d);
    // Owns the priced copies. The preview meetings hold only raw pointers to them, so this vector
    // has to live until writeMeetingPreview has returned. Moving a unique_ptr into it leaves the
    // race at the same address, so the pointer taken just before stays good.
    std::vector<std::unique_ptr<race>> priced;
    for (std::size_t m = 0; m < meetings.size(); ++m)
        for (std::size_t r = 0; r < meetings[m].races.size(); ++r) {
            const race& rc = *meetings[m].races[r].race;
            // One non-zero price is enough to count the book as open, and the race then keeps its
            // own prices. A race with fewer than two runners is left as it is too.
            const bool open = std::any_of(rc.currentPrice.begin(), rc.currentPrice.end(), [](uint8_t s) { return s != 0; });
            if (open || rc.runners < 2) continue;
            const int courseId = d.meetings[m].courseId;
            if (auto copy = morningPricedCopy(rc, layoutByWorldId(courseId, rc.layoutType), 1, courseId, static_cast<int>(r) + 1)) {
                meetings[m].races[r].race = copy.get();
                priced.push_back(std::move(copy));
            }
        }
    const storyDraws draws(kNewsMeetingPreview);
    gNews.writeMeetingPreview(meetings);
}

// The paper's preview of each named race of a later day, when its field has just been made.
void previewNamedRaces(const day& d) {
    // A race qualifies only when both programmeRef and featureRef are set, so the generator's own
    // races without a programme reference are passed over. The draws object is made anew for each
    // race and lives until that race's story is written.
    for (std::size_t m = 0; m < d.meetings.size(); ++m)
        for (std::size_t r = 0; r < d.meetings[m].races.size(); ++r) {
            const meetingRace& mr = d.meetings[m].races[r];
            if (mr.programmeRef == 0 || mr.race.featureRef == 0) continue;
            const storyDraws draws(kNewsBigRacePreview);
            gNews.writeBigRacePreview(mr.race, d.dayOfYear, static_cast<int>(m) + 1, static_cast<int>(r) + 1,
                                      courseByWorldId(mr.courseId), mr.programmeRef);
        }
}

}  // namespace

// Defined in this file, where day is a complete type: destroying the unique_ptrs in days_ needs
// that.
raceEntries::raceEntries() = default;
raceEntries::~raceEntries() = default;

// The current day is a raw pointer that may look into days_ or at gallops_, so it is compared
// before either is emptied. A current day held elsewhere is left alone.
void raceEntries::reset() {
    const bool pointsIntoWindow = gGame.currentDay == &gallops_ ||
        std::any_of(days_.begin(), days_.end(), [](const auto& d) { return d.get() == gGame.currentDay; });
    if (pointsIntoWindow) gGame.currentDay = nullptr;
    days_.clear();
    gallops_ = day{};
}

// Rows count from 1, so row 1 is days_[0]. A row that validRow refuses gives null, which the
// queries further down turn into their own default answers.
gc::day* raceEntries::dayAt(int row) { return validRow(row) ? days_[static_cast<std::size_t>(row) - 1].get() : nullptr; }

const gc::day* raceEntries::dayAt(int row) const {
    return validRow(row) ? days_[static_cast<std::size_t>(row) - 1].get() : nullptr;
}

// There is one gallops day, wiped and stamped with today's date on each call. A reference kept
// from an earlier call therefore sees its contents replaced.
gc::day& raceEntries::gallopsDay() {
    gallops_ = day{};
    gallops_.dayOfYear = gGame.today;
    gallops_.year = gGame.yearNumber;
    return gallops_;
}

// The row is taken before the day is added: with three days in the window the new one is built as
// row 4. Since the generator works out the date from today and the row, days behind today must
// have left the window first, or the new dates would not follow on.
void raceEntries::appendDay() {
    auto d = std::make_unique<day>();
    meetingGenerator{}.build(*d, dayCount() + 1);
    days_.push_back(std::move(d));
}

// Rolls the window on to today in a fixed order: old days out, new days in, fields filled, today
// settled, and the paper's previews last, so that they describe the fields as they stand after
// settling.
void raceEntries::beginRaceDay(bool fromStart) {
    // An empty window means a fresh start, so the whole weeks already gone are played at once: on
    // day 20 that is 20 / 7 = 2 rounds, and before day 7 there is nothing to play.
    if (days_.empty() && gGame.gameMode == kBettingLifeMode && gGame.today / kWeekLength >= 1)
        gFootballLeague.playRounds(gGame.today / kWeekLength);

    // The days behind today leave the window; a window that does not reach today starts anew.
    std::size_t keep = days_.size();
    // Counts the days to discard. If the window holds days 100, 101, 102 and today is 102, keep
    // becomes 2 and the first two go. If today is not found, keep stays at the full size and every
    // day goes. Entries are dropped before the erase because the days' runners are needed to find
    // the horses.
    for (std::size_t i = 0; i < days_.size(); ++i)
        if (days_[i]->dayOfYear == gGame.today) {
            keep = i;
            break;
        }
    for (std::size_t i = 0; i < keep; ++i) dropDayEntries(*days_[i]);
    days_.erase(days_.begin(), days_.begin() + static_cast<std::ptrdiff_t>(keep));
    while (dayCount() < kEntriesWindowDays) appendDay();

    makeEntry(nullptr);
    std::vector<const day*> filled;
    // Days already filled are skipped. The pointers collected here stay valid because days_ owns
    // each day through a unique_ptr. Row 1 is left out, as today has its own preview.
    for (int row = 1; row <= std::min(kFieldFillRow, dayCount()); ++row)
        if (days_[static_cast<std::size_t>(row) - 1]->fieldsFilled == 0) {
            fillFields(row);
            if (row > 1) filled.push_back(days_[static_cast<std::size_t>(row) - 1].get());
        }
    settleToday(fromStart);
    if (const day* today = firstDay()) previewRacingDay(*today);
    for (const day* d : filled) previewNamedRaces(*d);
}

void raceEntries::settleToday(bool fromStart) {
    day* today = firstDay();
    if (today == nullptr) return;
    // The settled flag keeps this block to one run per day, so beginning the day again neither
    // reballots it nor repeats the voided bets and abandonment news. The ballot comes first
    // because it can take horses out of a field, and weights, stalls and jockeys belong to the
    // runners that remain. Setting declared closes the race in raceClosed().
    if (today->settled == 0) {
        runBallot(1);
        for (int m = 1; m <= today->meetingCount(); ++m)
            for (int r = 1; r <= today->raceCount(m); ++r) {
                settleRaceWeights(*today, r, m);
                today->raceAt(m, r)->declared = 1;
            }
        drawStalls(*today);
        bookAiJockeys(1);
        abandonMeetings(*today);
        today->settled = 1;
    }
    today->finishDay();
    // Comes before the abandoned meetings are dealt with, since it puts every meeting back to race
    // 1. An abandoned meeting of six races then goes to 7, past its last race. The current meeting
    // is chosen only after both steps.
    if (fromStart)
        for (meeting& m : today->meetings) m.nextRace = 1;
    // An abandoned meeting has no race left to run.
    for (meeting& m : today->meetings)
        if (m.isAbandoned()) m.nextRace = m.raceCount + 1;
    gGame.currentDay = today;
    gRules.setCurrentMeeting(today->nextMeeting());
}

void raceEntries::abandonMeetings(gc::day& d) {
    for (int m = 1; m <= d.meetingCount(); ++m) {
        meeting& mt = *d.meetingAt(m);
        if (!mt.isAbandoned()) continue;
        // Without a bookmaker the race loop does not run at all, but the abandonment is still
        // reported in the news.
        for (int r = 1; r <= d.raceCount(m) && gGame.bookmaker; ++r) {
            meetingRace& mr = *d.raceAt(m, r);
            // Every selection in the race is void: singles return their stakes, multiples go on
            // without the leg. A horse that left the field after its bet was struck (balloted
            // out, withdrawn) is a selection too, or its bet would stay open for ever.
            std::vector<int> selections;
            // Ids are gathered in full before any is voided, so the bet list is not being walked
            // while voidHorse works on the bets. A runner that was also backed appears more than
            // once and is then voided once per appearance.
            for (int i = 1; i <= mr.runnerCount(); ++i) selections.push_back(mr.race.runnerId(i));
            for (const betRecord& b : gGame.bookmaker->betList()) {
                if (b.day != d.dayOfYear || b.meeting != m) continue;
                for (std::size_t leg = 0; leg < b.horseId.size(); ++leg) {
                    // A single has its race in raceNumber[0] whichever leg is looked at, while a
                    // multiple has one race number per leg. Legs with horse 0 or already void are
                    // passed over.
                    const bool inRace = b.isSingle() ? b.raceNumber[0] == r : b.raceNumber[leg] == r;
                    if (inRace && b.horseId[leg] != 0 && b.horseId[leg] != kVoidHorse) selections.push_back(b.horseId[leg]);
                }
            }
            for (int id : selections) gGame.bookmaker->voidHorse(d.dayOfYear, m, r, id);
            gGame.bookmaker->settleRace(&mr.race, d.dayOfYear, m, r, 0, 0, 0, 0, mr.runnerCount(), false, false, nullptr);
        }
        const abandonment told = abandonmentOf(d, m);
        const std::string body = told.report + " All bets on its races are void and stakes are returned.";
        gNews.addItem(told.headline.c_str(), body.c_str(), kNewsAbandonment, mt.courseId, d.dayOfYear, m, 0, false,
                      kRacingStoryDays, nullptr, nullptr);
    }
}

// Only words the story; the caller checks that the meeting is abandoned. One race on frozen going
// makes the whole report say frozen, and anything else is put down to waterlogging. An unknown
// meeting gives empty texts, an unknown course the words "the course".
raceEntries::abandonment raceEntries::abandonmentOf(const gc::day& d, int m) {
    const meeting* mt = d.meetingAt(m);
    if (mt == nullptr) return {};
    bool frozen = false;
    for (const meetingRace& mr : mt->races)
        frozen = frozen || mt->goingFor(mr.race.layoutType) == racingRules::kFrozenGoing;
    const racecourse* course = courseByWorldId(mt->courseId);
    const std::string where = course != nullptr ? course->name : "the course";
    return {"Racing at " + where + " abandoned", "Today's meeting at " + where + " has been abandoned: the course is " +
                                                     (frozen ? "frozen" : "waterlogged") + "."};
}

// The day itself stays in the window with its results; beginRaceDay() removes it once today has
// moved on.
void raceEntries::closeRaceDay() {
    if (day* today = firstDay()) dropDayEntries(*today);
    gGame.currentDay = nullptr;
    reseedRandom();
}

// Asks the current day if one is set, otherwise row 1. With no day at all the answer is true.
bool raceEntries::allMeetingsDone() const {
    const day* today = gGame.currentDay != nullptr ? gGame.currentDay : dayAt(1);
    return today == nullptr || today->allDone();
}

// Looks today up by date instead of taking row 1, as the window may still begin with an earlier
// day. When today is not in the window yet the answer is true, while a day in it without meetings
// gives false.
bool raceEntries::racingLeftToday() const {
    for (const auto& d : days_) {
        if (d->dayOfYear != gGame.today) continue;
        for (const meeting& m : d->meetings)
            if (!m.isDone() && !m.isAbandoned()) return true;
        return false;
    }
    return true;
}

// True when at least one meeting is abandoned and every other one is done: one abandoned and one
// finished gives true, one abandoned and one still running gives false. No meetings, or no such
// day, also gives false.
bool raceEntries::racingAbandonedToday() const {
    for (const auto& d : days_) {
        if (d->dayOfYear != gGame.today) continue;
        bool abandoned = false;
        for (const meeting& m : d->meetings) {
            if (m.isAbandoned()) abandoned = true;
            else if (!m.isDone()) return false;
        }
        return abandoned;
    }
    return false;
}

int raceEntries::meetingCourseId(int row, int m) const {
    const day* d = dayAt(row);
    const meeting* mt = d != nullptr ? d->meetingAt(m) : nullptr;
    return mt != nullptr ? mt->courseId : 0;
}

// ---- the horse's view ------------------------------------------------------------------------

int raceEntries::meetingCount(int row) const {
    const day* d = dayAt(row);
    return d != nullptr ? d->meetingCount() : 0;
}

int raceEntries::raceCount(int row, int m) const {
    const day* d = dayAt(row);
    return d != nullptr ? d->raceCount(m) : 0;
}

// A race that does not exist counts as closed. On row 1 races already passed are closed as well:
// with nextRace at 4, races 1 to 3 are.
bool raceEntries::raceClosed(int row, int m, int r) const {
    const day* d = dayAt(row);
    const meetingRace* mr = d != nullptr ? d->raceAt(m, r) : nullptr;
    if (mr == nullptr) return true;
    const meeting* mt = d->meetingAt(m);
    return mr->declared != 0 || (row == 1 && mt->nextRace > r);
}

// A result of 0 stands for a missing race as well as for an empty field, so callers cannot tell
// the two apart from it.
int raceEntries::fieldSize(int row, int m, int r) const {
    const day* d = dayAt(row);
    const meetingRace* mr = d != nullptr ? d->raceAt(m, r) : nullptr;
    return mr != nullptr ? mr->runnerCount() : 0;
}

int raceEntries::raceType(int row, int m, int r) const {
    const day* d = dayAt(row);
    const meetingRace* mr = d != nullptr ? d->raceAt(m, r) : nullptr;
    return mr != nullptr ? mr->race.raceType : 0;
}

int raceEntries::ageCode(int row, int m, int r) const {
    const day* d = dayAt(row);
    const meetingRace* mr = d != nullptr ? d->raceAt(m, r) : nullptr;
    return mr != nullptr ? mr->race.ageCode : 0;
}

// ---- the saved section -------------------------------------------------------------------------

void raceEntries::save(binaryWriter& out) const {
    out.i32(kSectionVersion);
    out.i32(dayCount());
    for (const auto& d : days_) d->write(out);
}

bool raceEntries::load(binaryReader& in) {
    if (in.i32() != kSectionVersion) {
        in.fail("bad entries window version");
        return false;
    }
    const int32_t count = in.i32();
    if (!in.ok()) return false;
    // Checked before anything is built, so a damaged count cannot start a long loop. Fewer days
    // than the full window are accepted, as beginRaceDay() tops it up.
    if (count < 0 || count > kEntriesWindowDays) {
        in.fail("bad entries window day count");
        return false;
    }
    // Days are read into a separate list, so a failure part way leaves the present window and the
    // current day untouched.
    std::vector<std::unique_ptr<day>> fresh;
    for (int32_t i = 0; i < count; ++i) {
        auto d = std::make_unique<day>();
        if (!d->read(in)) return false;
        fresh.push_back(std::move(d));
    }
    // The old days are destroyed by the assignment below, so a current day among them is cleared
    // first. It stays null until settleToday() sets it again. The gallops day is not compared,
    // because loading does not replace it.
    const bool pointsIntoWindow =
        std::any_of(days_.begin(), days_.end(), [](const auto& d) { return d.get() == gGame.currentDay; });
    if (pointsIntoWindow) gGame.currentDay = nullptr;
    days_ = std::move(fresh);
    return true;
}

}  // namespace gc
