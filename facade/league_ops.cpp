// GameFacade's league races: the league days with their races and texts, the entry checks, the
// players' entry queue and the confirmed declarations of horse-database horses.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "facade/game_facade.h"
#include "facade/views/horse_view.h"
#include "model/horse/horse.h"
#include "model/programme/day.h"
#include "model/programme/league_races.h"
#include "model/racing/race_world.h"
#include "model/racing/racecourse.h"
#include "model/rules/entry_checks.h"
#include "model/rules/loc_text.h"
#include "model/world/horse_database.h"

namespace {

constexpr const char* kEntryError = "Entry Error!";
constexpr int kTextSexNotAdmitted = 25;
constexpr int kTextAgeNotAdmitted = 26;
// A race stored without a type becomes a handicap: type 4 on a flat course, 8 elsewhere.
constexpr int kFlatCourseHandicap = 4;
constexpr int kOtherCourseHandicap = 8;

// The trainer name a horse-database entry was exported under; empty for no entry.
std::string trainerOfEntry(int entry) {
    // The name sits in a fixed-size array that may be filled to its last byte without a
    // terminator, so the length is taken with strnlen and bounded by the array's size.
    const gc::horseDatabaseEntry* e = gHorseDatabase.entry(entry);
    if (e == nullptr) return {};
    return std::string(e->trainerName.data(), strnlen(e->trainerName.data(), e->trainerName.size()));
}

bool queuedFor(const gc::leagueQueueEntry& e, int day, int meeting, int raceNumber) {
    return e.day == day && e.meeting == meeting && e.race == raceNumber;
}

// The league day as a racing day of the entries window, for the race-day block; it lives until
// the next call, since the block's texts point into it.
gc::day& buildDay(const gc::leagueDay& league) {
    static gc::day built;
    // The day is static, so it is reset here; otherwise the meetings of the previous call would
    // stay in front of the new ones.
    built = gc::day{};
    built.year = league.year;
    for (std::size_t m = 0; m < league.meetings.size(); ++m) {
        gc::meeting mt;
        mt.meetingIndex = static_cast<int32_t>(m) + 1;
        mt.timeSlot = 1;
        for (const gc::leagueRace& r : league.meetings[m].races) {
            // The course comes from the first race that is accepted: while the list is still
            // empty, a refused race's course is overwritten by the next one's.
            if (mt.races.empty()) mt.courseId = r.courseId;
            gc::raceDefinition def;
            def.courseId = r.courseId;
            def.layoutType = r.subCourse;
            def.raceType = r.raceType;
            def.distance = r.distance;
            def.ageCode = r.ageGroup;
            // A league race knows only males and females, while a definition has five sex flags:
            // the first three follow males and the last two females.
            def.sexFlags = {r.males, r.males, r.males, r.females, r.females};
            def.prize = r.prize;
            def.raceRegion = r.region;
            // Each race goes through the day's own addRace, then joins the league meeting.
            gc::day scratch;
            // An answer other than nullptr from addRace means the race was not taken, and it is
            // left out of the meeting. The scratch day is new for each race, so its front meeting
            // holds just this one.
            if (scratch.addRace(def) != nullptr || scratch.meetings.empty()) continue;
            gc::meeting& made = scratch.meetings.front();
            // The byte stays as it is while the races agree and turns to 2 at the first that
            // differs: races giving 1, 1 and 0 leave the meeting with 2.
            if (mt.races.empty()) mt.firstByte = made.firstByte;
            else if (mt.firstByte != made.firstByte) mt.firstByte = 2;
            mt.races.push_back(std::move(made.races.front()));
        }
        mt.raceCount = static_cast<int32_t>(mt.races.size());
        mt.racesMade = mt.raceCount;
        built.meetings.push_back(std::move(mt));
    }
    return built;
}

// Visits every declaration of the matching races (day 0: every day, meeting and race 0: any);
// the visitor answers true to stop.
template <typename F>
void forEachDeclaration(int day, int meeting, int raceNumber, F&& visit) {
    // The visits run in order of day, meeting, race and then place among the declarations.
    // getDeclarationView counts its k along this order, so changing it would change which horse a
    // given k shows.
    for (int d = 1; d <= gLeague.dayCount(); ++d) {
        if (day != 0 && d != day) continue;
        const gc::leagueDay* ld = gLeague.day(d);
        for (int m = 1; m <= static_cast<int>(ld->meetings.size()); ++m) {
            if (meeting != 0 && m != meeting) continue;
            const auto& races = ld->meetings[static_cast<std::size_t>(m) - 1].races;
            for (int r = 1; r <= static_cast<int>(races.size()); ++r) {
                if (raceNumber != 0 && r != raceNumber) continue;
                for (int32_t entry : races[static_cast<std::size_t>(r) - 1].declarations)
                    if (visit(d, m, r, entry)) return;
            }
        }
    }
}

}  // namespace

// ---- the league database and its days -------------------------------------------------------

bool GameFacade::loadLeagueDatabase() {
    // The queue is not part of the database: it stays as it is.
    std::vector<gc::leagueQueueEntry> queue = gLeague.queue();
    // The league is emptied before the load and once more after a failed one, so that nothing half
    // read remains; a day is then added to the empty league. The answer is true in both cases.
    gLeague.clear();
    if (!gLeague.load()) {
        gLeague.clear();
        gLeague.addDay();
    }
    // The queue goes back last, since either clear above could otherwise take it away again.
    gLeague.queue() = std::move(queue);
    return true;
}

// The result is a sign that something is loaded rather than a count of one thing: without a reload
// it is the queue's size if there is a queue, else the number of days. A reload drops the queue
// too.
int GameFacade::ensureLeagueLoaded(bool reload) {
    if (!reload) {
        if (gLeague.queueSize() > 0) return gLeague.queueSize();
        if (gLeague.dayCount() > 0) return gLeague.dayCount();
    }
    gLeague.clear();
    loadLeagueDatabase();
    // loadLeagueDatabase puts back the queue it found, so the queue is emptied after the load and
    // not before it.
    gLeague.queue().clear();
    return gLeague.dayCount();
}

int GameFacade::leagueDayCount() { return gLeague.dayCount(); }

int GameFacade::addLeagueDay() { return gLeague.addDay(); }

int GameFacade::deleteLeagueDay(int day) {
    if (gLeague.day(day) == nullptr) return 0;
    // The declarations are counted before the deletion, because they go with the day. The result
    // is 0 for a day that had none as well as for a day that is not there or was not deleted.
    int removed = 0;
    forEachDeclaration(day, 0, 0, [&](int, int, int, int) {
        ++removed;
        return false;
    });
    return gLeague.deleteDay(day) ? removed : 0;
}

bool GameFacade::backupAndSaveLeague() { return gLeague.save(); }

bool GameFacade::setLeagueDay(int day, int month, int dayOfMonth, int year, int meetingCount) {
    return gLeague.setDay(day, month, dayOfMonth, year, meetingCount) != 0;
}

bool GameFacade::setLeagueRace(int day, int meeting, int raceNumber, int courseId, int subCourse,
                               const LeagueRaceValues& values, const char* text) {
    gc::leagueRace fields;
    // What the race already carries beyond its conditions (second text, run flag) stays.
    if (const gc::leagueRace* old = gLeague.race(day, meeting, raceNumber)) {
        fields.replayUrl = old->replayUrl;
        fields.run = old->run;
    }
    fields.region = values.region;
    fields.courseId = courseId;
    fields.subCourse = subCourse;
    fields.going = values.going;
    fields.raceType = values.raceType;
    if (fields.raceType == 0) {
        // A course that cannot be found counts as not flat, so such a race gets type 8.
        const gc::racecourse* course = gc::courseByWorldId(courseId);
        fields.raceType = course != nullptr && course->kind == gc::racecourse::kFlatCourse ? kFlatCourseHandicap
                                                                                          : kOtherCourseHandicap;
    }
    fields.distance = values.distance;
    fields.ageGroup = values.ageCode;
    fields.prize = values.prize;
    fields.males = values.males != 0 ? 1 : 0;
    fields.females = values.females != 0 ? 1 : 0;
    fields.maxEntries = values.maxEntries;
    // A longer text is cut to the limit, and a null text leaves the new fields without a name.
    if (text != nullptr) fields.name = std::string(text).substr(0, gc::leagueRaces::kMaxTextLength);
    return gLeague.setRace(day, meeting, raceNumber, fields);
}

// A null text changes nothing and still answers true, as long as the race exists.
bool GameFacade::setLeagueRaceText(int day, int meeting, int raceNumber, const char* text) {
    if (gLeague.race(day, meeting, raceNumber) == nullptr) return false;
    return text == nullptr || gLeague.setReplayUrl(day, meeting, raceNumber, text);
}

bool GameFacade::setLeagueRaceValue(int day, int meeting, int raceNumber, int value) {
    const gc::leagueRace* r = gLeague.race(day, meeting, raceNumber);
    if (r == nullptr) return false;
    // The whole race is copied and handed back through setRace with one field changed, so the
    // other fields keep their values.
    gc::leagueRace fields = *r;
    fields.maxEntries = value;
    return gLeague.setRace(day, meeting, raceNumber, fields);
}

// Each output may be null and is then skipped. For an unknown day the answer is false and no
// output is touched.
bool GameFacade::leagueDayInfo(int* meetingCount, int day, int* month, int* dayOfMonth, int* year,
                               RaceDayData* block) {
    const gc::leagueDay* d = gLeague.day(day);
    if (d == nullptr) return false;
    if (meetingCount != nullptr) *meetingCount = static_cast<int>(d->meetings.size());
    if (month != nullptr) *month = d->month;
    if (dayOfMonth != nullptr) *dayOfMonth = d->dayOfMonth;
    if (year != nullptr) *year = d->year;
    if (block != nullptr) {
        // The block is zeroed before the fill, so nothing from an earlier day shows through. Its
        // texts belong to buildDay's static day, so a second call for another block makes the
        // texts of the first one stale.
        std::memset(block, 0, sizeof *block);
        fillDayView(&buildDay(*d), block, true);
    }
    return true;
}

// 0 stands for no limit in queueLeagueEntry; it is also the answer for a race that does not exist.
int GameFacade::leagueMaxEntries(int day, int meeting, int raceNumber) {
    const gc::leagueRace* r = gLeague.race(day, meeting, raceNumber);
    return r != nullptr ? r->maxEntries : 0;
}

// The pointer leads into the race's own string, so it must not be kept across a change to that
// race. nullptr means no race or no text.
const char* GameFacade::leagueRaceText(int day, int meeting, int raceNumber) {
    const gc::leagueRace* r = gLeague.race(day, meeting, raceNumber);
    return r != nullptr && r->name ? r->name->c_str() : nullptr;
}

// The second text is the one setLeagueRaceText stores.
const char* GameFacade::leagueRaceText2(int day, int meeting, int raceNumber) {
    const gc::leagueRace* r = gLeague.race(day, meeting, raceNumber);
    return r != nullptr && r->replayUrl ? r->replayUrl->c_str() : nullptr;
}

// ---- entries, the queue and declarations ----------------------------------------------------

const char* GameFacade::checkLeagueEntry(int day, int entry, int meeting, int raceNumber) {
    // The checks run from the general to the particular: race, horse, sex, age and then the race's
    // conditions. The first that fails decides the text.
    gc::programmeRace race;
    if (gLeague.day(day) == nullptr || !gLeague.raceAsProgramme(day, meeting, raceNumber, race)) return kEntryError;
    const gc::horse* h = gHorseDatabase.entryHorse(entry);
    if (h == nullptr) return kEntryError;
    const auto& sexes = race.sexFlags;
    if (!h->sexIn(sexes[0] != 0, sexes[1] != 0, sexes[2] != 0, sexes[3] != 0, sexes[4] != 0))
        return loc_text(kTextSexNotAdmitted);
    const int age = h->age();
    if (!gc::horse::ageAllowed(race.ageCode, age)) return loc_text(kTextAgeNotAdmitted);
    const gc::racecourse* layout = gc::layoutByWorldId(race.courseId, race.layoutType);
    // Where the layout cannot be found, the race is checked as one without obstacles.
    const int obstacles = layout != nullptr ? layout->obstacleKind : gc::racecourse::kNoObstacles;
    return gc::day::checkConditions(*h, race.raceType, 0, obstacles, race.conditions, race.ageCode, age);
}

bool GameFacade::queueLeagueEntry(int entry, int day, int meeting, int raceNumber) {
    const gc::leagueRace* r = gLeague.race(day, meeting, raceNumber);
    if (r == nullptr || entry < 1) return false;
    std::vector<gc::leagueQueueEntry>& queue = gLeague.queue();
    const std::string trainer = trainerOfEntry(entry);
    // The limit is per trainer and counts both queued and declared horses: with maxEntries 3, two
    // queued and one declared refuse a fourth. Trainers are compared by name text, so entries
    // without a name count as one trainer.
    int sameTrainer = 0;
    for (const gc::leagueQueueEntry& e : queue) {
        if (!queuedFor(e, day, meeting, raceNumber)) continue;
        // A horse stands in the queue once for a race, but it may be queued for several races.
        if (e.horseIndex == entry) return false;
        if (trainerOfEntry(e.horseIndex) == trainer) ++sameTrainer;
    }
    for (int32_t declared : r->declarations)
        if (trainerOfEntry(declared) == trainer) ++sameTrainer;
    if (r->maxEntries > 0 && sameTrainer >= r->maxEntries) return false;
    queue.push_back({entry, day, static_cast<uint8_t>(meeting), static_cast<uint8_t>(raceNumber)});
    // The stable sort keeps horses of one race in the order they were queued. A new entry can land
    // in the middle, so positions read before this call may point at other entries afterwards.
    std::stable_sort(queue.begin(), queue.end(), [](const gc::leagueQueueEntry& a, const gc::leagueQueueEntry& b) {
        if (a.day != b.day) return a.day < b.day;
        if (a.meeting != b.meeting) return a.meeting < b.meeting;
        return a.race < b.race;
    });
    gLeague.saveQueue();
    return true;
}

bool GameFacade::removeQueueEntry(int k) { return gLeague.removeQueueEntry(k); }

int GameFacade::clearQueue(bool keep) {
    if (keep) return 0;
    const int size = gLeague.queueSize();
    gLeague.queue().clear();
    return size;
}

int GameFacade::queueCount(int entry) {
    // Entry 0 asks for the whole queue here and in queueEntry, whereas findQueueEntry finds
    // nothing for it.
    if (entry == 0) return gLeague.queueSize();
    const auto& queue = gLeague.queue();
    return static_cast<int>(
        std::count_if(queue.begin(), queue.end(), [entry](const gc::leagueQueueEntry& e) { return e.horseIndex == entry; }));
}

int GameFacade::queueEntry(int entry, int k, int* day, int* meeting, int* raceNumber) {
    int found = 0;
    for (const gc::leagueQueueEntry& e : gLeague.queue()) {
        if (entry != 0 && e.horseIndex != entry) continue;
        // k counts from 1 over the matching entries only: for a horse at queue places 2 and 5, k =
        // 2 gives place 5. Without a k-th match the result is 0 and the outputs stay untouched.
        if (++found != k) continue;
        if (day != nullptr) *day = e.day;
        if (meeting != nullptr) *meeting = e.meeting;
        if (raceNumber != nullptr) *raceNumber = e.race;
        return e.horseIndex;
    }
    return 0;
}

int GameFacade::findQueueEntry(int entry, int day, int meeting, int raceNumber) {
    if (entry == 0) return 0;
    // The race narrows the search only if all three numbers are given. With day 3 and meeting 0,
    // the horse's first entry on whatever day is found.
    const bool wholeRace = day != 0 && meeting != 0 && raceNumber != 0;
    const auto& queue = gLeague.queue();
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const gc::leagueQueueEntry& e = queue[i];
        if (e.horseIndex != entry) continue;
        if (wholeRace && !queuedFor(e, day, meeting, raceNumber)) continue;
        // The result is the place in the whole queue, counted from 1, unlike the k of queueEntry,
        // which counts one horse's entries.
        return static_cast<int>(i) + 1;
    }
    return 0;
}

bool GameFacade::exportQueuedHorse(int k, const char* name) {
    const gc::leagueQueueEntry* e = gLeague.queueEntry(k);
    if (e == nullptr) return false;
    std::error_code ec;
    // The error code keeps a failure from throwing. It is not read: success is judged by whether
    // writeLeagueEntry hands back a name.
    std::filesystem::create_directories(gHorseDatabase.exchangeFolder(), ec);
    // The entry file names the league race as league number (the day), day (the meeting) and race.
    return !gHorseDatabase.writeLeagueEntry(e->horseIndex, false, 0, 0, e->day, e->meeting, e->race, name).empty();
}

int GameFacade::readQueueFile() { return gLeague.loadQueue(); }

bool GameFacade::addDbHorseToLeagueRace(int entry) {
    int day = 0, meeting = 0, raceNumber = 0;
    // The race is not chosen by the caller but read from the entry itself, and an entry that names
    // none is refused.
    if (gHorseDatabase.leagueEntryRace(entry, day, meeting, raceNumber) == nullptr) return false;
    return gLeague.declare(day, meeting, raceNumber, entry);
}

int GameFacade::declarationCount(int day, int meeting, int raceNumber) {
    int count = 0;
    forEachDeclaration(day, meeting, raceNumber, [&](int, int, int, int) {
        ++count;
        return false;
    });
    return count;
}

bool GameFacade::getDeclarationView(HorseView& out, int day, int meeting, int raceNumber, int k) {
    int found = 0;
    int entry = 0;
    forEachDeclaration(day, meeting, raceNumber, [&](int, int, int, int e) {
        // k runs on across the matching races: if the first has 3 declarations and the second 4, k
        // = 5 is the second horse of the second race. The entry stays 0 when there are fewer than
        // k.
        if (++found != k) return false;
        entry = e;
        return true;
    });
    return entry != 0 && fillDatabaseHorseView(out, entry);
}

bool GameFacade::loadDeclarationCard(int day, int meeting, int raceNumber, gc::RaceCardView* card) {
    const gc::leagueRace* r = gLeague.race(day, meeting, raceNumber);
    // These checks come before the card is reset, so a refused call leaves the caller's card as it
    // was.
    if (r == nullptr || r->declarations.empty() || card == nullptr) return false;
    *card = gc::RaceCardView{};
    card->courseNumber = r->courseId;
    card->region = static_cast<uint8_t>(r->region);
    card->raceType = r->raceType;
    card->ageCode = static_cast<uint8_t>(r->ageGroup);
    card->sexAllowed = {r->males, r->males, r->males, r->females, r->females};
    card->prizeFund = r->prize;
    card->distance = r->distance;
    card->layoutType = r->subCourse;
    card->going = r->going;
    card->meetingIndex = static_cast<uint8_t>(meeting);
    card->raceNumber = static_cast<uint8_t>(raceNumber);
    if (const gc::racecourse* layout = gc::layoutByWorldId(r->courseId, r->subCourse))
        card->obstacleKind = layout->obstacleKind;
    int runner = 0;
    for (int32_t entry : r->declarations) {
        // Declarations beyond the card's places are left off.
        if (runner >= gc::RaceCardView::kRunners) break;
        const gc::horse* h = gHorseDatabase.entryHorse(entry);
        if (h == nullptr) continue;
        // The number is raised only after the horse is found, so the runners have no gaps: if the
        // second of three declarations has no horse, the third runs as number 2.
        ++runner;
        const auto at = static_cast<std::size_t>(runner);
        // runnerId counts from 0, while the other arrays are indexed by the runner's number from
        // 1.
        card->runnerId[at - 1] = entry;
        card->horseName[at] = h->name;
        card->trainerName[at] = trainerOfEntry(entry);
        card->ageInYear[at] = h->age();
        card->sexCode[at] = h->tail.sex;
        card->shownNumber[at] = static_cast<uint8_t>(runner);
    }
    card->runners = runner;
    // False here means that no declared horse was found; the race's own fields on the card are
    // filled all the same.
    return runner > 0;
}
