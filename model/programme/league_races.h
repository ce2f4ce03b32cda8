// The league races store gLeague: league race days with their meetings and races, the
// declarations of horse-database horses, the results of the races run (a run history) and
// the players' entry queue. The store lives in <user folder>exports/leagueraces/league_db.db
// and the queue in entries_temp.db beside it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/core/binary_stream.h"
#include "model/programme/schedule.h"
#include "model/racing/run_history.h"

namespace gc {

class raceCard;
class racecourse;

// One queued entry (12 bytes on disk): a horse-database index for a race of a league day.
struct leagueQueueEntry {
    static constexpr int kBytes = 12;
    int32_t horseIndex = 0;
    int32_t day = 0;
    uint8_t meeting = 0;
    uint8_t race = 0;
    bool operator==(const leagueQueueEntry&) const = default;
};

struct leagueRace {
    int32_t region = 0;
    int32_t courseId = 0;
    int32_t subCourse = 0;          // layout type
    int32_t going = 0;
    int32_t raceType = 0;
    float distance = 0.0f;          // furlongs
    int32_t ageGroup = 0;
    int32_t prize = 0;
    uint8_t males = 1;
    uint8_t females = 1;
    int32_t maxEntries = 0;         // per trainer; 0 none
    uint8_t run = 0;                // set once the race has been run
    std::optional<std::string> name;
    std::optional<std::string> replayUrl;
    std::vector<int32_t> declarations;   // horse-database indices
    bool operator==(const leagueRace&) const = default;
};

struct leagueMeeting {
    std::vector<leagueRace> races;       // 1..8
    bool operator==(const leagueMeeting&) const = default;
};

struct leagueDay {
    int32_t month = 1;
    int32_t dayOfMonth = 1;
    int32_t year = 0;
    std::vector<leagueMeeting> meetings; // 1..3
    bool operator==(const leagueDay&) const = default;
};

class leagueRaces {
public:
    static constexpr const char* kFileName = "exports/leagueraces/league_db.db";
    static constexpr const char* kQueueFile = "exports/leagueraces/entries_temp.db";
    static constexpr int kMaxMeetings = 3;
    static constexpr int kMaxRaces = 8;
    static constexpr int kMaxTextLength = 255;

    leagueRaces() = default;
    leagueRaces(const leagueRaces&) = delete;
    leagueRaces& operator=(const leagueRaces&) = delete;

    // Empties the days, the results and the queue.
    void clear();

    // ---- Days, meetings and races (1-based; none outside the store) ----
    int dayCount() const { return static_cast<int>(days_.size()); }
    const leagueDay* day(int n) const;
    int addDay();
    bool deleteDay(int n);
    // Sets a day's date and meeting count (1..3; every meeting keeps at least its races);
    // answers the day number, 0 when refused.
    int setDay(int n, int month, int dayOfMonth, int year, int meetingCount);
    const leagueRace* race(int dayN, int meeting, int raceN) const;
    // Sets race raceN of a meeting (the meeting grows to it); false outside the day's meetings
    // or beyond race 8.
    bool setRace(int dayN, int meeting, int raceN, const leagueRace& fields);
    bool setReplayUrl(int dayN, int meeting, int raceN, const char* url);
    // The race as the race-day code builds it (its course, type, distance and conditions).
    bool raceAsProgramme(int dayN, int meeting, int raceN, programmeRace& out) const;
    // Marks the race as run.
    bool markRun(int dayN, int meeting, int raceN);

    // ---- Declarations ----
    bool declare(int dayN, int meeting, int raceN, int horseIndex);
    bool removeDeclaration(int dayN, int meeting, int raceN, int n);

    // ---- Results: the run history of the races run ----
    // Records the card of a league race under its day, meeting and race.
    bool recordResult(gc::racecourse* layout, raceCard& card, int dayN, int meeting, int raceN);
    // Results stored for a day (meeting 0: all of it) or for one race.
    int resultCount(int dayN, int meeting, int raceN) const;
    const runHistory& results() const { return results_; }

    // ---- The entry queue ----
    int queueSize() const { return static_cast<int>(queue_.size()); }
    const leagueQueueEntry* queueEntry(int n) const;
    // The queue itself, for the facade, which checks entries by trainer before queueing them.
    std::vector<leagueQueueEntry>& queue() { return queue_; }
    // False when the horse is queued for that race already, or the race's queued entries and
    // declarations reach its maximum entries; otherwise queues it and writes the queue file.
    bool submitEntry(int horseIndex, int dayN, int meeting, int raceN);
    bool removeQueueEntry(int n);
    // Reads the queue file when the queue is empty (a missing file leaves it empty); answers
    // the queue size.
    int loadQueue();
    bool saveQueue() const;

    // ---- The store file ----
    void write(binaryWriter& out) const;
    bool read(binaryReader& in);
    // The file under the per-user folder; save first copies the old file to ".bak".
    bool load();
    bool save() const;

private:
    leagueRace* raceAt(int dayN, int meeting, int raceN);

    std::vector<leagueDay> days_;
    runHistory results_;
    std::vector<leagueQueueEntry> queue_;
};

}  // namespace gc

extern gc::leagueRaces gLeague;
