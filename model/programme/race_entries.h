// The entries window gEntries: the racing days, meetings and races open for entries.
//
// The window holds the next 37 days of the calendar, row 1 being today (window row n is the day
// of the year gRules.dayAfterToday(n)); a day without racing has no meetings. beginRaceDay rolls
// it: the days behind today leave, new days are built at the far end by the meeting generator,
// the fields of the day that comes within kFieldFillRow rows are filled by the AI trainers, and
// today's fields are settled (ballot, weights, draws, jockeys and instructions). Players enter
// their horses on any row with enterHorse. The jockeys' booking grids use the same rows.
//
// The operations live in files by role: race_entries.cpp (the window, rolling and saving),
// race_entries_fields.cpp (entries, withdrawals, field filling, ballot, weights, draws),
// race_entries_jockeys.cpp (bookings, runner states and instructions, transport),
// race_entries_texts.cpp (fees, distances, times and dates).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/core/binary_stream.h"
#include "model/core/command_texts.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/programme/day.h"

namespace gc {

class horse;
class trainer;
class jockey;
struct programmeRace;

// The window's length in days, and the row whose fields the AI trainers fill as it comes in.
constexpr int kEntriesWindowDays = 37;
constexpr int kFieldFillRow = 7;
// Fields the AI trainers aim for, and the least field: a race below it is made up.
constexpr int kSmallestPlannedField = 6;
constexpr int kLargestPlannedField = 16;
constexpr int kMinimumField = 4;
// Rows of the entry-fee lookup (today and the next 13 days).
constexpr int kFeeLookupRows = 14;

// Localised texts of the entry refusals.
inline constexpr const char* kEntryParamError = kParamError;
constexpr int kTextEntryBlocked = 1104;
constexpr int kTextBadAllowance = 5;
constexpr int kTextEnteredThatDay = 6;
constexpr int kTextAlreadyRunner = 4;
constexpr int kTextNoTransport = 2;

// The stable's vehicle slots as the transport check uses them.
struct transportUse {
    static constexpr int kSlots = 3;
    std::array<int, kSlots> meeting{};   // meeting served by vehicle slot s (0 unused)
    std::array<int, kSlots> horses{};    // horses it carries there
    int slotsUsed = 0;
};

class raceEntries : public raceEntryWindow, public bookingDays {
public:
    raceEntries();
    ~raceEntries() override;
    raceEntries(const raceEntries&) = delete;
    raceEntries& operator=(const raceEntries&) = delete;

    // Empties the window (gGame's current day is cleared when it was one of the window's).
    void reset();

    // The window's saved-game section, little-endian: i32 version (1), i32 day count (0..37),
    // then every day (gc::day::write: i32 day of the year, i32 year number, u8 fields filled,
    // u8 settled, i32 meeting count, then each meeting with its races, gc::meeting::write). A
    // short or bad section answers false and leaves the window as it was.
    void save(binaryWriter& out) const;
    bool load(binaryReader& in);

    // ---- the days -----------------------------------------------------------------------
    int dayCount() const { return static_cast<int>(days_.size()); }
    // Row n (1 = today); none outside the window.
    gc::day* dayAt(int row);
    const gc::day* dayAt(int row) const;
    gc::day* firstDay() { return dayAt(1); }
    // The window's spare day, emptied for reuse (gallops and single races).
    gc::day& gallopsDay();
    // Rolls the window to today and 37 days, settles today and makes it gGame's current day.
    // With fromStart the day starts from its first race. On the first day of a game or a
    // season (window empty) in game mode 7 the football rounds up to today are played first.
    void beginRaceDay(bool fromStart);
    // Ends today: every horse's entries for today are dropped, the current day is cleared and
    // the random sequence reseeded.
    void closeRaceDay();
    // Every meeting of the current day has run all its races.
    bool allMeetingsDone() const;
    // Whether today, begun or still to begin, has a race left to run: a meeting with races to
    // come that is not abandoned. A window that does not reach today is built anew when the
    // day begins, so nothing can be told of it yet: true.
    bool racingLeftToday() const;
    // Whether today had racing and all of it is abandoned: no meeting has a race left and one
    // at least is called off.
    bool racingAbandonedToday() const;
    // Calls off the day's meetings on unraceable ground (gc::meeting::isAbandoned): every bet on
    // their races is void and returned, and the paper says so. Today's settling does it once.
    static void abandonMeetings(gc::day& d);
    // What the paper tells of an abandoned meeting m of the day: its headline ("Racing at
    // <course> abandoned") and why ("Today's meeting at <course> has been abandoned: the course
    // is frozen." or waterlogged).
    struct abandonment {
        std::string headline, report;
    };
    static abandonment abandonmentOf(const gc::day& d, int m);
    // The course id of a meeting of a window day; 0 when the window has no such meeting.
    int meetingCourseId(int row, int m) const;

    // ---- entries and withdrawals ----------------------------------------------------------
    // Null on success; else the first refusal: kEntryParamError (row outside the window, no
    // horse, no trainer or no such race), text 1104 (the trainer's entries are blocked that
    // day), text 5 (allowance negative or above the weight range), text 6 (the horse is entered
    // that day), text 4 (already a runner), text 2 (transport; transportOk false), else the
    // day's add-runner result (transportOk true).
    const char* enterHorse(int row, int m, int r, gc::horse* h, int allowance, bool& transportOk);
    // The pre-check: row in the window, a horse, no entry that day, not a runner, and the
    // race's conditions admit it.
    bool canEnter(int row, int m, int r, const gc::horse* h) const;
    // Makes the pending entry requests of a player trainer (every player trainer for none):
    // letter 11 for each entry made, 12 for each refused (detail 1: not eligible, 0: transport).
    void makeEntry(gc::trainer* player);
    // Takes the horse out of the race: its jockey's booking cancelled, the runner removed and
    // its entry dropped; false for a row outside the window, no horse or not a runner.
    bool withdrawHorse(int row, int m, int r, gc::horse* h);
    // The withdrawal request of the trainers' code; false without a horse.
    bool withdraw(int row, int m, int r, gc::horse* h) { return h != nullptr && withdrawHorse(row, m, r, h); }
    // Withdraws the horse from every race of every day of the window.
    void withdrawEverywhere(gc::horse& h);
    void withdrawEverywhere(int horseId);
    // Withdraws every runner of the trainer from rows 2..days + 1; answers the number withdrawn.
    int withdrawTrainerRunners(int days, int trainerId);
    // 0 when the horse has no entry that row; else 1 plus the trainer's other horses entered
    // at the same meeting that row.
    int sameMeetingCount(int row, const gc::horse* h) const;

    // ---- the horse's view of the window (raceEntryWindow) -------------------------------------
    int meetingCount(int row) const override;
    int raceCount(int row, int m) const override;
    bool raceClosed(int row, int m, int r) const override;
    int fieldSize(int row, int m, int r) const override;
    int raceType(int row, int m, int r) const override;
    int ageCode(int row, int m, int r) const override;
    // Takes the horse off the race's entry list (no booking to cancel); false for no such
    // entry. A successful removal is followed by refillPlace.
    bool removeHorse(int row, int m, int r, gc::horse& h) override;
    // Fills the place from the AI trainers' candidates unless the race has more than
    // 3 + randInt(3) runners and force is clear; true when a horse came in.
    bool refillPlace(int row, int m, int r, bool force, gc::horse& h, int flag) override;
    void withdrawRunner(int row, int m, int r, gc::horse& h) override;

    // ---- fields -----------------------------------------------------------------------
    // The AI trainers fill every race of the row (see race_entries_fields.cpp).
    void fillFields(int row);
    // Cuts races with a field limit to the limit (kept by rating); letter 17 to each player
    // whose horse misses the cut.
    void runBallot(int row);
    // The weight rule of the race type, then the field sorted.
    void settleRaceWeights(gc::day& d, int r, int m);
    // Every race of the day gets a random draw 1..runners.
    void drawStalls(gc::day& d);

    // ---- jockeys (bookingDays) --------------------------------------------------------------
    bool isSharedBandDay(int row) const override;
    int minutesToOtherMeeting(int row, int m, int r) const override;
    bool freeFirstJockey(int row, int m, int r, gc::jockey& j) override;
    int obstacleKindOf(int row, int m, int r) const override;
    // Books the jockey for runner i (not a dry run); null on success, else the refusal text.
    const char* bookRunnerJockey(int row, int m, int r, int jockeyId, int runner, gc::trainer* t);
    // The same booking as a dry run for a horse.
    const char* askRunnerJockey(int row, int m, int r, int jockeyId, const gc::horse* h, gc::trainer* t);
    // Runner i gets the null jockey and its jockey's booking is cancelled; false when the
    // runner had none (or is outside the field).
    bool releaseRunnerJockey(int row, int m, int r, int runner);
    void setNullJockey(int row, int m, int r, int jockeyId, int runner);

    // ---- runner states and instructions -----------------------------------------------------
    int runnerState(int row, int m, int r, int runner) const;
    // False without change for a runner outside 1..runners or a negative value.
    bool setRunnerState(int row, int m, int r, int runner, int value);
    // Copies bytes 0-7 and 9-11 of the runner's instructions; false outside the field.
    bool runnerInstructions(int row, int m, int r, int runner, std::array<uint8_t, kInstructionBytes>& out) const;
    bool setRunnerInstructions(int row, int m, int r, int runner, const std::array<uint8_t, kInstructionBytes>& in);

    // ---- transport and travel ---------------------------------------------------------------
    // True when the trainer has no vehicles to manage or the stable's vehicles can carry the
    // trainer's runners of each meeting of the row, extra more horses at meeting m (a new
    // entry); use reports the vehicle slots used and the meeting each serves.
    bool transportCheck(int row, const gc::trainer* t, int m, int extra, transportUse* use = nullptr) const;
    // The cost of taking a horse to the course by the stable's vehicle slot (1..3).
    static int travelCharge(int trainerId, int courseId, int vehicle);

    // ---- texts, fees and times --------------------------------------------------------------
    // The entry fee of a race of the window (rows 0..13 counted from 0 for today), doubled at a
    // foreign course; 0 outside the window.
    int lookup(int row, int m, int r) const;
    // "Dist: " (unless noPrefix), the distance from the trainer's stable, " km" or " miles".
    static const char* courseDistanceText(int trainerId, int courseId, bool noPrefix);
    // "Dist: ", the distance to the meeting's course, "km" or "miles".
    const char* meetingDistanceText(int trainerId, int row, int m) const;

private:
    bool validRow(int row) const { return row >= 1 && row <= dayCount(); }
    void appendDay();
    void settleToday(bool fromStart);
    bool removeFromField(int row, int m, int r, const gc::horse& h, bool cancelBooking);
    void bookAiJockeys(int row);

    std::vector<std::unique_ptr<gc::day>> days_;   // row n at n - 1
    gc::day gallops_;
};

// The entry fee of a race type (home-region money), with the feature surcharges.
int entryFee(int raceType, int ageCode, int featureRef);
// The off-time text of race r of meeting m of the current day ("%i:%i" or "%i:0%i"), or
// "getRaceTime:BAD ref(s)".
const char* getRaceTime(int m, int r, int kind);
// The same text for race r of meeting m of any day, whose meeting had the time kind: a stored
// card's race need not be one of today's. "getRaceTime:BAD ref(s)" only for references that
// name no race of a day (meeting 1..3, race 1..8).
const char* raceOffTimeText(int m, int r, int kind);
// The date of a day of the year: optional weekday, day of the month, month, calendar year;
// text 630 for day 0; days past the year's end roll into the next year. Shared buffer.
const char* dateText(int yearNumber, int dayOfYear, bool withWeekday);
// The day of the month and the month name. Shared buffer.
const char* dayMonthText(int dayOfYear);
// The calendar year of a year number. Shared buffer.
const char* calendarYearText(int yearNumber);

}  // namespace gc
