// The facade's shared calls into the entries window, and the stand-ins still waiting for their
// owners' operations.
#include "facade/pending_calls.h"

#include <cstdio>

#include "facade/race_day_block.h"
#include "model/programme/day.h"
#include "model/game/game_state.h"
#include "model/programme/race_entries.h"
#include "model/programme/schedule.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"

namespace pending {

namespace {
// Lookup shared by the three functions below. A day outside the window gives null here and
// raceAt's answer passes through unchanged, so callers have a single pointer to test.
gc::meetingRace* windowRace(int dayIndex, int meeting, int raceNumber) {
    gc::day* d = gEntries.dayAt(dayIndex);
    return d != nullptr ? d->raceAt(meeting, raceNumber) : nullptr;
}
}  // namespace

// The answer points inside the window's own meetingRace: writing through it changes the stored
// race, and it lasts no longer than that record.
gc::race* entriesRace(int dayIndex, int meeting, int raceNumber) {
    gc::meetingRace* mr = windowRace(dayIndex, meeting, raceNumber);
    return mr != nullptr ? &mr->race : nullptr;
}

const gc::racecourse* raceLayout(int dayIndex, int meeting, int raceNumber) {
    const gc::meetingRace* mr = windowRace(dayIndex, meeting, raceNumber);
    return mr != nullptr ? gRules.subCourse(mr->courseId, mr->race.layoutType) : nullptr;
}

void refreshRunnerPrices(int dayIndex, int meeting, int raceNumber, RaceDayRace* race) {
    // The leading :: names the global function, not this one. Without a race at that position the
    // lines in race keep the prices they had.
    if (const gc::race* r = entriesRace(dayIndex, meeting, raceNumber)) ::refreshRunnerPrices(*r, race);
}

void workOutLeaders() { gRules.markLeadersOutOfDate(); }

namespace {
// Race titles of a preview: 3 meetings of 8 races.
constexpr int kTitleMeetings = 3;
constexpr int kTitleRaces = 8;
// DayPreview::title points into this table, so the next fillDayPreview call overwrites the titles
// of an earlier preview.
char gPreviewTitles[kTitleMeetings][kTitleRaces][kPreviewTitleSize];
// Nine places per meeting let the 1-based race number be used directly: meeting 1 race 1 lands at
// 10, meeting 3 race 8 at 35.
constexpr int kPreviewStride = 9;
constexpr int kRegionFactor = 100000;
}  // namespace

// Only the meetings and races found are written. Nothing in out is cleared first, so the other
// entries keep what the caller left there.
void fillDayPreview(int dayOfYear, bool nextYear, DayPreview* out) {
    if (out == nullptr) return;
    (void)nextYear;
    const int races = gSchedule.racesOnDay(dayOfYear);
    for (int n = 1; n <= races; ++n) {
        gc::programmeRace pr;
        if (!gSchedule.raceOnDay(dayOfYear, n, pr)) break;
        const int m = pr.meeting;
        const int r = pr.raceNumber;
        // Numbers outside the title table are skipped before they can index it, and the loop goes
        // on with the next race.
        if (m < 1 || m > kTitleMeetings || r < 1 || r > kTitleRaces) continue;
        const gc::racecourse* course = gRules.subCourse(pr.courseId, 0);
        out->courseId[m] = pr.courseId;
        out->courseName[m] = course != nullptr ? course->name : nullptr;
        // The region is the part of the course id above 100000: course 300012 gives region 3.
        out->region[m] = pr.courseId / kRegionFactor;
        out->hasRaces[m] = 1;
        out->anyRaces = 1;
        const int at = kPreviewStride * m + r;
        if (at >= kPreviewRaceEntries) continue;
        const char* name = gSchedule.raceName(pr.reference, pr.region);
        const char* title = gRules.getRaceType(pr.raceType, 0, pr.featureRef, pr.distance, pr.ageCode, 0, 0, 0,
                                               pr.courseId, name, false);
        // The title is copied and cut to the buffer size, with an empty text for null, while
        // raceName below keeps the schedule's own pointer.
        std::snprintf(gPreviewTitles[m - 1][r - 1], kPreviewTitleSize, "%s", title != nullptr ? title : "");
        out->title[at] = gPreviewTitles[m - 1][r - 1];
        out->prize[at] = pr.prize;
        out->raceRef[at] = pr.reference;
        out->raceNumber[at] = r;
        out->raceName[at] = name;
        out->raceType[at] = pr.raceType;
    }
}

void writeGameRootTexts(gc::binaryWriter&) {}
bool readGameRootTexts(gc::binaryReader&) { return true; }

void reportTodaysRunners(gc::trainer*) {}
void clearEngineAuxList() {}

gc::day* leagueRaceDay(int, int, int) { return nullptr; }
void markRaceKitRace(gc::day*, int, int) {}
void bookSingleRaceJockeys(gc::day*, int, int) {}
void rollSingleRaceConditions(gc::day*, int) {}
void closeEntriesAndMakeMarkets(gc::day*, int, int) {}
void leagueResultRecord(int, int, int) {}
void leagueRecordResult(int, int, int) {}

}  // namespace pending
