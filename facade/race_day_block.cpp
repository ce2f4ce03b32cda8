// The race-day block's number, win-flag and colour rules, and its fill from a racing day.
#include "facade/race_day_block.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <span>

#include "model/betting/bookmaker.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/people/trainer.h"
#include "model/programme/day.h"
#include "model/game/game_state.h"
#include "model/programme/race_entries.h"
#include "model/programme/schedule.h"
#include "model/racing/racecourse.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"

namespace {
// Numbers skipped on a flat layout: one more for every ten draws from 11 on.
constexpr int kFirstSkip = 11;
constexpr int kSkipStep = 10;
// Draws 31 to 40 already reach three skips by the division, so the cap only holds back draws above
// 40.
constexpr int kLastSkipStep = 3;
}  // namespace

// Draws up to 10 stay as they are. From 11 on, the whole tens below the draw are added: 11 gives
// 12, 20 gives 21, 21 gives 23, 30 gives 32, 31 gives 34 and 40 gives 43. Taking one off the draw
// first keeps 20 and 30 in the lower group.
int shownRunnerNumber(int draw, bool obstacleLayout) {
    if (obstacleLayout || draw < kFirstSkip) return draw;
    int skips = (draw - 1) / kSkipStep;
    if (skips > kLastSkipStep) skips = kLastSkipStep;
    return draw + skips;
}

// Needs draw[] and runners set beforehand. A draw of 0 leaves a shown number of 0, which
// runnerCardNumber() takes as "none given".
void fillShownNumbers(RaceDayRace& race, bool obstacleLayout) {
    int largest = 0;
    const int runners = race.runners < 0 ? 0 : (race.runners > 40 ? 40 : race.runners);
    for (int i = 1; i <= runners; ++i) {
        const int shown = shownRunnerNumber(race.draw[i], obstacleLayout);
        race.number[i] = static_cast<std::uint8_t>(shown);
        if (shown > largest) largest = shown;
    }
    // With draws 1 to 12 on a flat layout the largest number shown is 13, so one number was
    // skipped. When no draws are made yet the largest stays 0 and the result is 0 rather than
    // negative.
    race.skippedNumbers = static_cast<std::uint8_t>(largest > runners ? largest - runners : 0);
}

// The fallback matters for previews, where an unmade draw leaves number[] at 0. A runner outside
// 1..50 is handed back unchanged, without touching the array.
int runnerCardNumber(const RaceDayRace& race, int runner) {
    if (runner < 1 || runner >= kBlockRunnerEntries) return runner;
    return race.number[runner] != 0 ? race.number[runner] : runner;
}

// The tests run from three flags down to one, because the first match wins: with the single flags
// first, course and trip together would give 2 instead of 4.
int winFlagsCode(bool course, bool trip, bool going) {
    if (course && trip && going) return 7;
    if (trip && going) return 6;
    if (course && going) return 5;
    if (course && trip) return 4;
    if (going) return 3;
    if (trip) return 2;
    if (course) return 1;
    return 0;
}

// With 8 colours, 17 gives 1, and 16 leaves 0 and so also gives 1. A count of zero or less is
// answered before the division, which it would break.
int reducedColour(int colour, int colourCount) {
    if (colourCount <= 0) return 1;
    const int reduced = colour % colourCount;
    return reduced == 0 ? 1 : reduced;
}

namespace {

constexpr int kMaxBlockRunners = 40;
constexpr int kWeatherTextBase = 630;
constexpr int kLastNamedWeather = 9;
constexpr int kDefaultMaxField = 30;
constexpr int kLongFeatureMaxField = 40;
constexpr float kLongFeatureDistance = 35.5f;
// Programme placeholders that stand for "no name".
constexpr int kNamePlaceholders[] = {10000, 20000, 30000};

// The limit of 40 keeps every loop over runners inside the block's 51-entry arrays, whatever count
// the race record holds.
int runnerCountOf(const gc::race& r) { return std::clamp(r.runners, 0, kMaxBlockRunners); }

// The race's draws are 1..n in a random order.
void shuffleDraws(gc::race& r) {
    const int n = runnerCountOf(r);
    for (int i = 1; i <= n; ++i) r.draw[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    // Draws are only swapped, never rewritten, so each of 1..n still occurs exactly once
    // afterwards.
    for (int i = 1; i <= n; ++i) {
        const int j = 1 + randInt(n);
        if (j != i) std::swap(r.draw[static_cast<std::size_t>(i)], r.draw[static_cast<std::size_t>(j)]);
    }
}

// One bad draw is enough to have the whole field drawn again. If a field shrinks from 12 to 10 and
// a runner still holds draw 11, that draw is beyond the field and the answer is true.
bool drawsNeedMaking(const gc::race& r) {
    const int n = runnerCountOf(r);
    for (int i = 1; i <= n; ++i) {
        const int d = r.draw[static_cast<std::size_t>(i)];
        if (d == 0 || d > n) return true;
    }
    return false;
}

// Null means the race has no name of its own; a reader of the block must allow for that.
const char* raceNameOf(const gc::race& r, int region) {
    if (r.featureRef == 0) return nullptr;
    for (int p : kNamePlaceholders)
        if (r.featureRef == p) return nullptr;
    return gSchedule.raceName(r.featureRef, region);
}

// Null text becomes an empty string, and text too long for the row is cut but still terminated: a
// 12-byte row keeps 11 characters.
void copyText(char* out, std::size_t size, const char* text) {
    std::snprintf(out, size, "%s", text != nullptr ? text : "");
}

void fillMeeting(const gc::meeting& m, RaceDayMeeting& out) {
    out.meetingWord = m.raceCount;
    out.meetingByte = m.firstByte;
    out.courseId = m.courseId;
    // Counted from the race list itself; the meeting's own raceCount field goes into meetingWord
    // instead.
    out.raceCount = static_cast<std::int32_t>(m.races.size());
    out.timeSlotKind = m.timeSlot;
    out.nextRace = m.nextRace;
    out.racesMade = m.racesMade;
    for (int l = 1; l < kBlockLayoutEntries; ++l) {
        const gc::racecourse* layout = gRules.subCourse(m.courseId, l);
        // A layout the course lacks gets going 0 and a null name, so entries from an earlier fill
        // don't linger.
        const int going = layout != nullptr ? m.goingFor(layout->layoutType) : 0;
        out.goingCode[l] = going;
        out.goingName[l] = layout != nullptr ? gRules.goingName(going, false) : nullptr;
    }
    out.weatherCode = m.weatherCode;
    // Codes 1 to 9 pick texts 631 to 639; any other code gives null.
    out.weatherText =
        m.weatherCode >= 1 && m.weatherCode <= kLastNamedWeather ? loc_text(kWeatherTextBase + m.weatherCode) : nullptr;
    std::copy(m.weatherBytes.begin(), m.weatherBytes.end(), out.weatherBytes);
}

void fillRace(const gc::meeting& m, const gc::meetingRace& mr, RaceDayRace& out) {
    const gc::race& r = mr.race;
    const gc::racecourse* layout = gRules.subCourse(m.courseId, r.layoutType);
    out.runners = runnerCountOf(r);
    // Stays 0 for a race that is not a handicap.
    out.handicapMaxField = gRules.isHandicap(r.raceType) ? r.raceFieldLimit() : 0;
    out.raceType = r.raceType;
    out.featureRace = r.featureRef;
    out.ratingLimit = mr.ratingLimit;
    out.entryFee = gc::entryFee(r.raceType, r.ageCode, r.featureRef);
    out.ageCode = r.ageCode;
    std::copy(r.sexAllowed.begin(), r.sexAllowed.end(), out.sexBytes);
    out.raceName = raceNameOf(r, gGame.homeRegion);
    copyText(out.drawText, sizeof out.drawText, layout != nullptr ? layout->drawBiasText(r.distance) : "");
    out.drawValue = r.drawBiasSide;
    out.distance = r.distance;
    out.layout = r.layoutType;
    // fillRunnerLines() reads this to choose the numbering, so it has to be set before the runner
    // lines are filled.
    out.layoutObstacleKind = layout != nullptr ? layout->obstacleKind : 0;
    int maxField = layout != nullptr && layout->fieldLimit != 0 ? layout->fieldLimit : kDefaultMaxField;
    // The long feature limit replaces the layout's limit, and the race's own limit can then only
    // lower the result. A layout limit of 24 becomes 40 for a feature over 36, and an own limit of
    // 34 brings it to 34.
    if (r.featureRef != 0 && r.distance > kLongFeatureDistance) maxField = kLongFeatureMaxField;
    if (const int own = r.raceFieldLimit(); own > 0 && own < maxField) maxField = own;
    out.maxField = static_cast<std::uint8_t>(maxField);
    out.conditionsText[0] = '\0';
}

}  // namespace

// Entries beyond the record's runner count are left untouched. The favourite flag is worked out
// separately for the current, previous and opening prices, since it affects the text of each.
void refreshRunnerPrices(const gc::race& record, RaceDayRace* race) {
    if (race == nullptr) return;
    const int n = runnerCountOf(record);
    const std::span<const std::uint8_t> current(record.currentPrice.data(), record.currentPrice.size());
    const std::span<const std::uint8_t> previous(record.previousPrice.data(), record.previousPrice.size());
    const std::span<const std::uint8_t> opening(record.openingPrice.data(), record.openingPrice.size());
    int book = 0;
    for (int i = 1; i <= n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const int fav = gc::bookmaker::favouriteKind(current, i, n);
        race->favourite[i] = static_cast<std::uint8_t>(fav);
        race->priceStep[i] = record.currentPrice[at];
        race->priceText[i] = gc::bookmaker::priceText(record.currentPrice[at], fav != 0, fav == 2 ? 1 : 0);
        race->priceValue[i] = gc::bookmaker::oddsValue(record.currentPrice[at]);
        const int prevFav = gc::bookmaker::favouriteKind(previous, i, n);
        race->previousPriceText[i] = gc::bookmaker::priceText(record.previousPrice[at], prevFav != 0, prevFav == 2 ? 1 : 0);
        race->previousValue[i] = gc::bookmaker::oddsValue(record.previousPrice[at]);
        const int openFav = gc::bookmaker::favouriteKind(opening, i, n);
        race->openingPriceText[i] = gc::bookmaker::priceText(record.openingPrice[at], openFav != 0, openFav == 2 ? 1 : 0);
        race->openingStep[i] = record.openingPrice[at];
        race->openingValue[i] = gc::bookmaker::oddsValue(record.openingPrice[at]);
        race->moveCode[i] = at < record.marketMove.size() ? record.marketMove[at] : 0;
        // Odds of 4.0 add 100 / 5 = 20. Each share is cut to a whole number before it is added, so
        // three runners at 2.0 make 99, not 100. A runner without a positive price adds nothing.
        if (race->priceValue[i] > 0.0f) book += static_cast<int>(100.0f / (race->priceValue[i] + 1.0f));
    }
    race->bookPercent = book;
}

void fillRunnerLines(gc::day& d, int m, int r, RaceDayRace* race, bool previewMode) {
    gc::meetingRace* mr = d.raceAt(m, r);
    if (race == nullptr || mr == nullptr) return;
    gc::race& rec = mr->race;
    // This changes the race record, not just the block: the new draws stay there, so later fills
    // show the same ones. A preview must leave the record alone.
    if (!previewMode && drawsNeedMaking(rec)) shuffleDraws(rec);
    const int n = runnerCountOf(rec);
    race->runners = n;
    for (int i = 1; i <= n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        race->draw[i] = rec.draw[at];
        race->weight[i] = rec.weight[at];
        race->handicapByte[i] = rec.allowance[at];
        const gc::horse* h = rec.runnerHorse(i);
        const gc::jockey* j = mr->runnerJockey(i);
        race->horseId[i] = h != nullptr ? h->id : 0;
        race->jockeyId[i] = j != nullptr ? j->id : 0;
        // A jockey riding at 103 on a horse set to carry 100 gives 3. The comparison comes first
        // so that the byte never receives a negative difference.
        race->overweight[i] =
            j != nullptr && rec.weight[at] < j->ridingWeight ? static_cast<std::uint8_t>(j->ridingWeight - rec.weight[at]) : 0;
        race->winFlagsText[i - 1][0] = '\0';
        race->winFlagsCode[i] = 0;
        race->marketCode[i] = at < rec.confidence.size() ? rec.confidence[at] : 5;
        const int colours = gGame.colourCount;
        // A runner without a colour entry counts as colour 0, which reduces to 1.
        race->colourA[i] = static_cast<std::int16_t>(reducedColour(at < rec.colourCode.size() ? rec.colourCode[at] : 0, colours));
        race->colourB[i] = static_cast<std::int16_t>(reducedColour(at < rec.colourCode2.size() ? rec.colourCode2[at] : 0, colours));
        const gc::trainer* t = mr->runnerTrainer(i);
        copyText(race->trainerName[i - 1], sizeof race->trainerName[i - 1], t != nullptr ? t->name.c_str() : "");
    }
    // Has to follow the loop, as it works from the block's draw[] and runner count just written.
    fillShownNumbers(*race, race->layoutObstacleKind != 0);
    std::memset(race->clearedBytes, 0, sizeof race->clearedBytes);
    refreshRunnerPrices(rec, race);
}

// Does nothing when either pointer is null. Meetings and races past the day's counts keep their
// old contents, so readers must go by the counts.
void fillDayView(gc::day* d, RaceDayData* out, bool previewMode) {
    if (d == nullptr || out == nullptr) return;
    out->meetingCount = std::min(d->meetingCount(), kBlockMeetingEntries - 1);
    for (int m = 1; m <= out->meetingCount; ++m) {
        const gc::meeting& mt = *d->meetingAt(m);
        RaceDayMeeting& block = out->meetings[m];
        fillMeeting(mt, block);
        const int races = std::min(d->raceCount(m), kBlockRaceEntries - 1);
        for (int r = 1; r <= races; ++r) {
            // The race's fields go first, because the runner lines depend on the obstacle kind
            // stored here.
            fillRace(mt, *d->raceAt(m, r), block.races[r]);
            fillRunnerLines(*d, m, r, &block.races[r], previewMode);
        }
    }
}
