// Race entry checks and the race views: whether a horse may be entered for a programme race, and
// the flat race card view of a finished race that the race screens read.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "model/programme/schedule.h"

namespace gc {

class horse;
class race;
class runEntry;
class racecourse;

// Why a horse may not be entered; none when it may.
enum class entryRefusal : int {
    none = 0,
    noHorse,           // the id names no horse of the world
    noLayout,          // the race's course has no such layout
    sex,               // the horse's sex is not among the race's sex flags
    age,               // the horse's age does not pass the race's age code
    maiden,            // a maiden race, and the horse has won in the layout's code
    jumpsCode,         // novice and juvenile races the horse's jumps career does not allow
    conditions,        // the race's conditions refuse the horse
    unratedHandicap,   // an unrated horse and a handicap
    unratedClaimer,    // an unrated horse and a claimer
    ratingLimit,       // rated above the handicap's rating limit
};

// The check of one horse against one programme race; the race's layout is looked up by the
// rules (course id and layout type of the race).
entryRefusal entryRefusalFor(const gc::horse& h, const programmeRace& race);
entryRefusal entryRefusalFor(int horseId, const programmeRace& race);
// The same check with the layout given (none: a flat layout), for callers that hold it.
entryRefusal entryRefusalFor(const gc::horse& h, const programmeRace& race, const gc::racecourse* layout);
// True when the horse may be entered for the race.
bool mayEnterRace(int horseId, const programmeRace& race);

// ---- the race card view of a finished race ----------------------------------------------

struct RaceCardView {
    static constexpr int kRunners = 40;
    static constexpr int kEntries = kRunners + 1;     // per-runner fields: runner i at i
    static constexpr int kCalls = 5;
    static constexpr int kCommentChars = 512;
    static constexpr int kMarginChars = 16;
    static constexpr int kCallChars = 50;

    int32_t courseNumber = 0;
    uint8_t region = 0;
    int32_t dayOfYear = 0;
    int32_t year = 0;
    int32_t runners = 0;
    int32_t raceType = 0;
    int32_t featureRef = 0;
    int32_t entryFee = 0;
    std::array<uint8_t, kEntries> draw{};
    std::array<uint8_t, kEntries> shownNumber{};
    uint8_t skippedNumbers = 0;
    std::array<uint8_t, kEntries> weight{};
    std::array<uint8_t, kEntries> allowance{};
    std::array<uint8_t, kEntries> overweight{};
    std::array<uint8_t, kEntries> favourite{};
    uint8_t ageCode = 0;
    std::array<uint8_t, 5> sexAllowed{};
    int32_t conditionsNumber = 0;
    std::string drawBiasText;
    int32_t prizeFund = 0;
    float distance = 0.0f;
    std::array<std::string, kRunners> priceText{};         // 0-based
    std::array<float, kRunners> odds{};                    // 0-based
    std::array<uint8_t, kEntries> currentPrice{};
    std::array<std::string, kRunners> openingPriceText{};  // 0-based
    std::array<uint8_t, kEntries> openingPrice{};
    std::array<float, kRunners> openingOdds{};             // 0-based
    uint32_t statusWord = 0;
    std::array<int32_t, kRunners> runnerId{};              // 0-based
    std::array<int32_t, kRunners> jockeyId{};              // 0-based
    std::string conditionsText;
    std::array<uint8_t, kEntries> confidence{};
    int32_t layoutType = 0;
    int32_t obstacleKind = 0;
    std::array<int16_t, kRunners> colours{};               // 0-based
    std::array<int16_t, kRunners> colours2{};              // 0-based
    std::array<uint8_t, kEntries> tactics{};
    int32_t featureValue = 0;
    std::string goingText;
    int32_t going = 0;
    int32_t trackBiasKind = 0;
    std::array<uint8_t, 4> meetingData{};
    uint8_t meetingCode = 0;
    std::array<std::string, kEntries> comment{};
    std::array<int32_t, kEntries> finishOrder{};           // runner at each position
    std::array<int32_t, kEntries> position{};              // position of each runner
    uint8_t meetingIndex = 0;
    uint8_t meetingSlot = 0;
    std::array<std::string, kEntries> marginText{};
    std::array<std::string, kEntries> marginValue{};
    int32_t officialTime = 0;
    uint8_t raceNumber = 0;
    std::array<int32_t, kEntries> rating{};
    std::array<std::string, kEntries> horseName{};
    std::array<int32_t, kEntries> ageInYear{};
    std::array<std::string, kEntries> trainerName{};
    std::array<int32_t, kEntries> sexCode{};
    std::array<int32_t, kEntries> horseRegion{};
    std::array<int32_t, kEntries> trainerId{};
    std::array<int32_t, kEntries> ownerId{};
    std::array<int32_t, kEntries> jockeyIdByRunner{};
    std::array<uint8_t, kEntries> characterCode{};
    std::array<uint8_t, kEntries> didNotFinish{};
    std::array<uint8_t, kEntries> finishState{};
    std::array<uint8_t, kEntries> equipment{};
    uint8_t hasRaceFile = 0;
    uint8_t deadHeat = 0;
    std::array<std::string, kEntries> callText{};
    std::array<std::string, kEntries> timeText{};
    std::array<int32_t, kCalls> callPoints{};
    std::string spareText;
};

// Fills the view from a form card (or a run history's entry) and its race. With
// fromRunHistory the comments come from the entry's own codes without the price part.
// conditionsText is the race's conditions text as the facade builds it. Answers the last
// margin value it computed (callers ignore it).
int fillRaceCardView(RaceCardView& view, const runEntry& card, const gc::race& race, bool fromRunHistory,
                     const std::string& conditionsText);

// The positions and margins of one runner at the five calls ("3(1.4) " per call).
std::string callText(const std::array<uint8_t, 5>& positions, const std::array<int32_t, 5>& margins);
// The five call times (milliseconds) of one runner, one after the other.
std::string callTimesText(const std::array<int32_t, 5>& times);
// The five call points of a race distance, in furlongs.
std::array<int32_t, 5> callPoints(float distance);

}  // namespace gc
