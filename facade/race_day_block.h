// The race-day block RaceDayData that the race-day screens and the race view read, and the
// preview record DayPreview of a future day. Plain records: the caller owns them, the facade
// fills them in one call and keeps no pointer to them.
#pragma once

#include <cstdint>

// Runner arrays are indexed by runner number 1..40 and hold 51 entries (index 0 empty); text
// rows hold runner 1 first.
constexpr int kBlockRunnerEntries = 51;
constexpr int kBlockRunnerRows = 50;
constexpr int kBlockRaceEntries = 9;      // races 1..8, index 0 empty
constexpr int kBlockMeetingEntries = 4;   // meetings 1..3, index 0 empty
constexpr int kBlockLayoutEntries = 11;   // course layouts 1..10, index 0 empty
constexpr int kBlockResultBytes = 5;
constexpr int kPreviewRaceEntries = 36;   // 9 x meeting + race
constexpr int kPreviewExtras = 11;
constexpr int kPreviewTitleSize = 256;

struct RaceDayRace {
    std::int32_t runners;
    std::int32_t handicapMaxField;
    std::int32_t raceType;
    std::int32_t featureRace;
    std::int32_t ratingLimit;
    std::int32_t entryFee;
    std::uint8_t draw[kBlockRunnerEntries];
    std::uint8_t number[kBlockRunnerEntries];
    std::uint8_t skippedNumbers;
    std::uint8_t weight[kBlockRunnerEntries];
    std::uint8_t handicapByte[kBlockRunnerEntries];
    std::uint8_t overweight[kBlockRunnerEntries];
    std::uint8_t favourite[kBlockRunnerEntries];
    std::uint8_t ageCode;
    std::uint8_t sexBytes[5];
    const char* raceName;
    char drawText[12];
    std::int32_t drawValue;
    float distance;
    const char* priceText[kBlockRunnerEntries];
    float priceValue[kBlockRunnerEntries];
    std::uint8_t priceStep[kBlockRunnerEntries];
    const char* previousPriceText[kBlockRunnerEntries];
    const char* openingPriceText[kBlockRunnerEntries];
    std::uint8_t openingStep[kBlockRunnerEntries];
    float openingValue[kBlockRunnerEntries];
    float previousValue[kBlockRunnerEntries];
    std::int32_t bookPercent;
    std::int32_t horseId[kBlockRunnerEntries];
    std::int32_t jockeyId[kBlockRunnerEntries];
    std::uint8_t clearedBytes[24];
    char winFlagsText[kBlockRunnerRows][6];
    std::int32_t winFlagsCode[kBlockRunnerEntries];
    std::uint8_t moveCode[kBlockRunnerEntries];
    char conditionsText[256];
    std::uint8_t marketCode[kBlockRunnerEntries];
    std::int32_t layout;
    std::int32_t layoutObstacleKind;
    std::uint8_t maxField;
    std::int16_t colourA[kBlockRunnerEntries];
    std::int16_t colourB[kBlockRunnerEntries];
    const char* comment[kBlockRunnerEntries][2];
    char trainerName[kBlockRunnerRows][31];
};

struct RaceDayMeeting {
    std::int32_t meetingWord;
    std::uint8_t meetingByte;
    std::int32_t courseId;
    std::int32_t raceCount;
    const char* goingName[kBlockLayoutEntries];
    std::int32_t goingCode[kBlockLayoutEntries];
    std::uint8_t timeSlotKind;
    RaceDayRace races[kBlockRaceEntries];
    std::int32_t nextRace;
    std::int32_t racesMade;
    std::uint8_t results[kBlockRaceEntries][kBlockResultBytes];
    std::uint8_t cardFlag[kBlockRaceEntries];
    const char* weatherText;
    std::int32_t weatherCode;
    std::uint8_t weatherBytes[4];
};

struct RaceDayData {
    std::int32_t meetingCount;
    RaceDayMeeting meetings[kBlockMeetingEntries];
};

// The morning prices of a race as the papers print them: a forecast of its market. Entry i is
// runner i's ladder step (0 for none) and its price text ("" for none).
struct MorningPrices {
    std::int32_t runners;
    std::uint8_t step[kBlockRunnerEntries];
    const char* text[kBlockRunnerEntries];
};

struct DayPreview {
    std::int32_t courseId[kBlockMeetingEntries];
    std::uint8_t slotKind[kBlockMeetingEntries];
    const char* courseName[kBlockMeetingEntries];
    const char* dateText;
    std::int32_t dayOfYear;
    const char* title[kPreviewRaceEntries];
    std::int32_t prize[kPreviewRaceEntries];
    std::int32_t region[kBlockMeetingEntries];
    std::int32_t raceRef[kPreviewRaceEntries];
    std::int32_t slotNumber[kPreviewRaceEntries];
    std::int32_t raceNumber[kPreviewRaceEntries];
    const char* raceName[kPreviewRaceEntries];
    std::int32_t raceType[kPreviewRaceEntries];
    std::int32_t extraCount[kPreviewRaceEntries];
    std::int32_t extras[kPreviewRaceEntries][kPreviewExtras];
    std::uint8_t hasRaces[kBlockMeetingEntries];
    std::uint8_t anyRaces;
};

// The number shown for a runner of draw n: on a flat layout 11, 22 and 33 are never shown; on
// an obstacle layout the draw itself.
int shownRunnerNumber(int draw, bool obstacleLayout);
// Fills a race's number[] and skippedNumbers from its draw[] and runner count.
void fillShownNumbers(RaceDayRace& race, bool obstacleLayout);
// The runner's race-card number (number[]), or its place in the field where the block gives
// none. Every card, slip, list and result names a runner by this one number.
int runnerCardNumber(const RaceDayRace& race, int runner);
// Runner win flags as one code: course 1, trip 2, going 3, course+trip 4, course+going 5,
// trip+going 6, all three 7, none 0.
int winFlagsCode(bool course, bool trip, bool going);
// The runner's two colour indices reduced modulo the colour count, 1 when that gives 0.
int reducedColour(int colour, int colourCount);

namespace gc {
class day;
class race;
}  // namespace gc

// Fills the block from a racing day: the meeting fields of meetings 1..meetingCount, then every
// race's fields and runner lines. In preview mode (a later day of the window) draws not yet made
// stay 0; otherwise a missing or impossible draw is made afresh.
void fillDayView(gc::day* d, RaceDayData* out, bool previewMode);
// The per-runner arrays of race r of meeting m of the day, then its prices.
void fillRunnerLines(gc::day& d, int m, int r, RaceDayRace* race, bool previewMode);
// Rewrites a race's price arrays, favourite flags and move codes from the bookmaker's prices.
void refreshRunnerPrices(const gc::race& record, RaceDayRace* race);
