// Race entry checks (may a horse be entered for a programme race) and the race card view of a
// finished race, with its call, time and margin texts.
#include "model/rules/entry_checks.h"

#include <cmath>
#include <cstdio>
#include <type_traits>

#include "model/betting/bookmaker.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/people/jockey.h"
#include "model/people/trainer.h"
#include "model/racing/race.h"
#include "model/racing/racecourse.h"
#include "model/racing/run_history.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Conditions numbers that stand for "no conditions" in the views.
constexpr int kPlainConditions[] = {10000, 20000, 30000};
// Engine distance units to a length.
constexpr float kUnitsPerLength = 85.0f;
// A call margin above this many lengths is shown as two minus signs.
constexpr float kLongCallMargin = 90.0f;
// Finishing states of a runner that did not complete the course.
constexpr int kFinishStateB = 1;
// Both states match runEntry::kFinishStateOfCodeB and kFinishStateOfCodeA, the values stored in a
// card's finishState array, so a change there has to be repeated here.
constexpr int kFinishStateA = 2;

// The day of the year a programme race is run on; kept behind one function since the
// programme answers it for a race reference.
int raceDayOf(const programmeRace& r) {
    // The filled race info is thrown away; just the returned day is wanted.
    raceInfo info;
    return gSchedule.fillRaceInfo(r.reference, info, 0);
}

// Turns a plain conditions number into 0 and passes the rest through: 20000 gives 0, 20001 stays
// 20001.
int shownConditions(int number) {
    for (int plain : kPlainConditions)
        if (number == plain) return 0;
    return number;
}

// Converts an index for the arrays. A negative int becomes a huge value, so a comparison with
// size() rejects it as well.
std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace

// ---- entry checks --------------------------------------------------------------------------

entryRefusal entryRefusalFor(const horse& h, const programmeRace& r, const racecourse* layout) {
    // The first failing check decides the reason returned, so reordering the checks changes what
    // is reported for a horse that fails several. A null layout counts as flat here; the overload
    // that looks the layout up refuses before it gets this far.
    const int obstacleKind = layout != nullptr ? layout->obstacleKind : racecourse::kNoObstacles;
    const int code = obstacleKind != racecourse::kNoObstacles ? kCodeJumps : kCodeFlat;
    const auto& sex = r.sexFlags;
    if (!h.sexIn(sex[0] != 0, sex[1] != 0, sex[2] != 0, sex[3] != 0, sex[4] != 0)) return entryRefusal::sex;
    if (!horse::ageAllowed(r.ageCode, h.age())) return entryRefusal::age;
    if (r.raceType == racingRules::kMaiden && h.results.maiden[code] == 0) return entryRefusal::maiden;
    // Relies on the race type numbers from kNovice to kJuvenileHandicap being contiguous. The race
    // day is looked up just for those types, because the range tests short-circuit.
    if (r.raceType >= racingRules::kNovice && r.raceType <= racingRules::kJuvenileHandicap &&
        !h.mayRunInCode(obstacleKind, r.raceType, raceDayOf(r), r.ageCode, h.age()))
        return entryRefusal::jumpsCode;
    // Conditions 0 means the race sets none.
    if (r.conditions != 0 && !h.meetsConditions(r.conditions, code)) return entryRefusal::conditions;
    // The rating depends on the obstacle kind, so one horse can be rated for one kind of race and
    // unrated for another.
    const int rating = h.rating(obstacleKind);
    if (rating == kUnrated) {
        if (gRules.isHandicap(r.raceType)) return entryRefusal::unratedHandicap;
        if (r.raceType == racingRules::kClaimer) return entryRefusal::unratedClaimer;
    }
    // A rating equal to the limit still gets in: with a limit of 90, a horse rated 90 passes and
    // one rated 91 is refused.
    if (r.raceType >= racingRules::kFirstRatedHandicap && r.raceType <= racingRules::kLastRatedHandicap &&
        rating > gRules.handicapRatingLimit(r.raceType))
        return entryRefusal::ratingLimit;
    return entryRefusal::none;
}

// Finds the layout from the race's course and layout type, and refuses with noLayout when there is
// none, so the full check isn't run as if the race were flat.
entryRefusal entryRefusalFor(const horse& h, const programmeRace& r) {
    const racecourse* layout = gRules.subCourse(r.courseId, r.layoutType);
    if (layout == nullptr) return entryRefusal::noLayout;
    return entryRefusalFor(h, r, layout);
}

// Resolves the id first, so an unknown horse gets its own refusal and the reference overloads
// never receive a null horse.
entryRefusal entryRefusalFor(int horseId, const programmeRace& r) {
    const horse* h = gWorld.horse(horseId);
    if (h == nullptr) return entryRefusal::noHorse;
    return entryRefusalFor(*h, r);
}

bool mayEnterRace(int horseId, const programmeRace& r) { return entryRefusalFor(horseId, r) == entryRefusal::none; }

// ---- texts of the calls --------------------------------------------------------------------

std::string callText(const std::array<uint8_t, 5>& positions, const std::array<int32_t, 5>& margins) {
    // Builds one piece per call, the position followed by the margin in brackets. Position 3 with
    // margin 212 is 212 / 85 = 2.49 lengths, cut to 2.4, and gives "3(2.4) ".
    std::string out;
    char buffer[32];
    for (std::size_t k = 0; k < positions.size(); ++k) {
        // Position 0 marks a call with no data, so its margin is ignored too.
        if (positions[k] == 0) continue;
        out += std::to_string(positions[k]);
        const float lengths = static_cast<float>(margins[k]) / kUnitsPerLength;
        // Cuts to tenths instead of rounding, so a margin under a tenth of a length becomes 0 and
        // is shown as a dash.
        const float v = static_cast<float>(static_cast<int>(lengths * 10.0f)) / 10.0f;
        if (v == 0.0f) {
            out += "(-) ";
        } else if (v > kLongCallMargin) {
            // This test has to come before the whole-number case, which would otherwise take every
            // margin of 10 lengths or more.
            out += "--";
        } else if (v == std::floor(v) || v >= 10.0f) {
            // Whole lengths, and anything from 10 up, are printed without a decimal: 1066 units is
            // 12.5 lengths and shows as "(12) ".
            std::snprintf(buffer, sizeof buffer, "(%i) ", static_cast<int>(v));
            out += buffer;
        } else {
            std::snprintf(buffer, sizeof buffer, "(%1.1f) ", static_cast<double>(v));
            out += buffer;
        }
    }
    return out;
}

std::string callTimesText(const std::array<int32_t, 5>& times) {
    std::string out;
    // A time of 0 means none was taken at that call and adds nothing to the text, so the texts
    // don't line up with call numbers when one is absent.
    for (int32_t t : times)
        if (t != 0) out += gRules.timeTextPadded(static_cast<uint32_t>(t) * 100u, 0);
    return out;
}

std::array<int32_t, 5> callPoints(float d) {
    // Works in quarters of the distance unit until the final division. These starting values stand
    // unchanged for distances between 15 and 16, which no branch below covers.
    std::array<int32_t, 5> q = {8, 16, 0, static_cast<int32_t>((d - 1.0f) * 4.0f), static_cast<int32_t>(d * 4.0f)};
    if (d <= 7.0f) {
        q[3] = 0;
    } else if (d <= 15.0f) {
        // For d = 10 the quarters are 8, 21, 0, 36 and 40, which the division turns into 2, 5, 0,
        // 9 and 10.
        q[0] = 8;
        q[1] = static_cast<int32_t>((d / 3.0f + 2.0f) * 4.0f);
    } else if (d >= 16.0f) {
        q[1] = static_cast<int32_t>(d * 0.5f * 4.0f);
        q[2] = 0;
        q[3] = static_cast<int32_t>((d - 4.0f) * 4.0f);
        q[4] = static_cast<int32_t>(d * 4.0f);
    }
    // Integer division drops the remaining quarters, so 21 becomes 5. An entry of 0 stays 0.
    for (int32_t& v : q) v /= 4;
    return q;
}

// ---- the race card view --------------------------------------------------------------------

int fillRaceCardView(RaceCardView& v, const runEntry& card, const race& r, bool fromRunHistory,
                     const std::string& conditionsText) {
    // The steps depend on their order: deadHeat is set before the runner loop reads it for
    // positions, and that loop fills finishOrder, which the margin step then walks.
    const racecourse* layout = card.layout;
    // Capped at the view's size so the loops stay inside its arrays. Per-runner slots past n are
    // not visited and mostly keep what the view held before; position is cleared in full.
    const int n = std::min(card.runnerCount, RaceCardView::kRunners);
    // Per-runner values of the card and the race; 0 beyond their arrays.
    const auto entry = [](const auto& vec, int i) {
        using value = std::decay_t<decltype(vec[0])>;
        return at(i) < vec.size() ? static_cast<value>(vec[at(i)]) : value{};
    };

    // 1. header fields of the form card
    v.courseNumber = layout != nullptr ? layout->worldId : 0;
    v.region = card.region;
    v.going = card.going;
    const char* going = gRules.goingName(card.going, true);
    v.goingText = going != nullptr ? going : "";
    v.trackBiasKind = card.trackBiasKind;
    v.officialTime = card.officialTime;
    v.dayOfYear = r.dayOfYear;
    v.year = r.year;
    v.meetingIndex = card.meetingIndex;
    v.meetingSlot = card.meetingSlot;
    v.featureValue = card.featureValue;
    v.meetingData = card.meetingData;
    v.meetingCode = card.meetingCode;
    v.hasRaceFile = card.hasRaceFile;
    const int winner = entry(card.finishOrder, 1);
    // The margin is the distance to the next runner behind, so a winner's margin of 0 means the
    // second runner finished level. A lone runner has nobody behind it, hence the test for two.
    v.deadHeat = card.runnerCount >= 2 && winner >= 1 && entry(card.margin, winner) == 0 ? 1 : 0;
    v.raceNumber = card.raceNumber;

    // 2. per runner: comment, finishing order and position, the horse's fields, calls
    v.position.fill(0);
    // Runners and finishing positions both count from 1, and i serves as either: a runner number
    // for most fields, a finishing position for finishOrder and position.
    for (int i = 1; i <= n; ++i) {
        std::string comment;
        static const std::array<int32_t, runEntry::kCommentCodes> kNoCodes{};
        const auto& codes = at(i) < card.commentCodes.size() ? card.commentCodes[at(i)] : kNoCodes;
        // Equal prices keep the opening price out of the comment, so a run history passes 0 for
        // both.
        if (fromRunHistory)
            runHistory::runComment(comment, codes.data(), 0, 0);
        else
            runHistory::runComment(comment, codes.data(), entry(r.openingPrice, i), entry(r.currentPrice, i));
        v.comment[at(i)] = comment.substr(0, RaceCardView::kCommentChars - 1);
        v.finishOrder[at(i)] = entry(card.finishOrder, i);
        const int placed = v.finishOrder[at(i)];
        // Inverts the finishing order: finishOrder gives the runner at a position, position gives
        // the place of a runner. In a dead heat the second in order is also given place 1. The
        // range test keeps a bad runner number from indexing outside the array.
        if (placed >= 1 && placed <= RaceCardView::kRunners) v.position[at(placed)] = (v.deadHeat && i == 2) ? 1 : i;

        const horseSlot* slot = r.runnerSlot(i);
        const horse* h = r.runnerHorse(i);
        v.rating[at(i)] = entry(card.rating, i);
        v.horseName[at(i)] = slot != nullptr && slot->name() != nullptr ? slot->name() : "";
        // The age is taken for the year of the race, so an old race shows the horse's age at that
        // time.
        v.ageInYear[at(i)] = h != nullptr ? h->ageInYear(r.year) : 0;
        const gc::trainer* t = h != nullptr ? h->trainer() : nullptr;
        v.trainerName[at(i)] = t != nullptr && t->nameOrNull() != nullptr ? t->nameOrNull() : "";
        v.sexCode[at(i)] = entry(card.sexCode, i);
        v.horseRegion[at(i)] = h != nullptr ? h->region : 0;
        v.trainerId[at(i)] = entry(card.trainerId, i);
        v.ownerId[at(i)] = entry(card.ownerId, i);
        const jockey* j = at(i) < r.jockeys.size() ? r.jockeys[at(i)] : nullptr;
        v.jockeyIdByRunner[at(i)] = j != nullptr ? j->id : 0;
        v.characterCode[at(i)] = h != nullptr ? h->career.characterCode : 0;
        v.didNotFinish[at(i)] = entry(card.didNotFinish, i);
        v.finishState[at(i)] = entry(card.finishState, i);
        v.equipment[at(i)] = entry(card.equipment, i);
        const int state = v.finishState[at(i)];
        // Calls are shown just for runners that completed the course; others get empty texts,
        // which also clears what a reused view held.
        if (v.didNotFinish[at(i)] == 0 && state != kFinishStateB && state != kFinishStateA) {
            static const std::array<uint8_t, 5> kNoPositions{};
            static const std::array<int32_t, 5> kNoValues{};
            v.callText[at(i)] = callText(at(i) < card.callPositions.size() ? card.callPositions[at(i)] : kNoPositions,
                                         at(i) < card.callMargins.size() ? card.callMargins[at(i)] : kNoValues);
            v.timeText[at(i)] = callTimesText(at(i) < card.callTimes.size() ? card.callTimes[at(i)] : kNoValues);
            // Depends on the distance alone, so each finisher writes the same values. With no
            // finisher the field is left as it was.
            v.callPoints = callPoints(r.distance);
        } else {
            v.callText[at(i)].clear();
            v.timeText[at(i)].clear();
        }
    }

    // 3. margins: each finisher's distance to the runner in front, and its total behind the winner
    int last = 0;
    int total = 0;
    for (int p = 1; p <= n; ++p) {
        const int runner = v.finishOrder[at(p)];
        // An empty or out-of-range place is skipped without touching the running total.
        if (runner < 1 || runner > RaceCardView::kRunners) continue;
        if (p == 1) {
            v.marginText[at(runner)].clear();
            // The winner has nobody in front, so its value shows its lead over the second instead.
            // This lead is not added to total here; it enters as the gap of position 2.
            last = entry(card.margin, runner);
            v.marginValue[at(runner)] = gRules.marginText(last, 0, 0, nullptr, 1);
            continue;
        }
        const int state = entry(card.finishState, runner);
        const bool finished = entry(card.didNotFinish, runner) == 0 && state != kFinishStateB && state != kFinishStateA;
        if (!finished) {
            v.marginText[at(runner)].clear();
            v.marginValue[at(runner)].clear();
            // Non-finishers stand at the end of the order, so one of them makes the function
            // return 0 instead of the last finisher's total.
            last = 0;
            continue;
        }
        const int ahead = v.finishOrder[at(p - 1)];
        // The gap in front of a runner is stored with the runner ahead of it.
        const int gap = entry(card.margin, ahead);
        const int own = entry(card.margin, runner);
        v.marginText[at(runner)] =
            std::string(gRules.marginText(gap, own, 0, nullptr, p)).substr(0, RaceCardView::kMarginChars - 1);
        // With margins of 15 for the winner and 5 for the second, the second is 15 behind and the
        // third 15 + 5 = 20.
        total += gap;
        last = total;
        v.marginValue[at(runner)] = gRules.marginText(total, 0, 1, nullptr, p);
    }

    // 4. race fields
    v.distance = r.distance;
    v.entryFee = 0;   // the programme's entry fee of the type; the programme keeps none here
    v.runners = r.runners;
    v.statusWord = r.statusWord;
    // The distance is cut to a whole number before the lookup, so 7.5 asks for the text of 7.
    const char* bias = layout != nullptr ? layout->drawBiasText(static_cast<float>(static_cast<int>(r.distance))) : nullptr;
    v.drawBiasText = bias != nullptr ? bias : "";
    v.prizeFund = r.prizeFund;
    v.ageCode = r.ageCode;
    v.sexAllowed = r.sexAllowed;
    v.raceType = r.raceType;
    v.featureRef = r.featureRef;
    v.conditionsNumber = shownConditions(r.conditionsNumber);
    v.layoutType = r.layoutType;
    v.conditionsText = conditionsText;

    // 5. per runner: weights, numbers, prices, colours
    const bool flat = layout == nullptr || layout->obstacleKind == racecourse::kNoObstacles;
    const int designs = gGame.colourCount;
    const auto colour = [designs](int16_t c) -> int16_t {
        // Brings a colour code into the range of known designs, with 0 replaced by 1: with 8
        // designs, 17 gives 1 and 16 also gives 1. With no designs loaded the remainder is
        // skipped, since it would divide by zero.
        int value = designs > 0 ? c % designs : c;
        return static_cast<int16_t>(value == 0 ? 1 : value);
    };
    int highest = 0;
    for (int i = 1; i <= n; ++i) {
        // Fields indexed by k start at slot 0 for runner 1, while those indexed by i leave slot 0
        // unused. Mixing the two shifts a value to the neighbouring runner.
        const std::size_t k = at(i - 1);
        v.weight[at(i)] = entry(r.weight, i);
        v.draw[at(i)] = entry(r.draw, i);
        // Flat races show a number derived from the draw; obstacle races show the stored value
        // itself. A card without a layout is treated as flat.
        v.shownNumber[at(i)] = flat ? static_cast<uint8_t>(race::displayNumber(v.draw[at(i)])) : v.draw[at(i)];
        highest = std::max<int>(highest, v.shownNumber[at(i)]);
        const jockey* j = at(i) < r.jockeys.size() ? r.jockeys[at(i)] : nullptr;
        v.jockeyId[k] = j != nullptr ? j->id : 0;
        v.favourite[at(i)] = entry(r.favourite, i);
        v.currentPrice[at(i)] = entry(r.currentPrice, i);
        const char* price = bookmaker::priceText(v.currentPrice[at(i)], v.favourite[at(i)] != 0, r.marketFlag);
        v.priceText[k] = price != nullptr ? price : "";
        v.odds[k] = bookmaker::oddsValue(v.currentPrice[at(i)]);
        v.openingPrice[at(i)] = entry(r.openingPrice, i);
        const char* opening = bookmaker::priceText(v.openingPrice[at(i)], false, r.marketFlag);
        v.openingPriceText[k] = opening != nullptr ? opening : "";
        v.openingOdds[k] = bookmaker::oddsValue(v.openingPrice[at(i)]);
        v.allowance[at(i)] = entry(r.allowance, i);
        // The jockey's riding weight above the weight to be carried: 130 against 126 gives 4. A
        // lighter jockey, or none, gives 0.
        const int over = j != nullptr ? j->ridingWeight - v.weight[at(i)] : 0;
        v.overweight[at(i)] = static_cast<uint8_t>(over > 0 ? over : 0);
        v.runnerId[k] = r.runnerId(i);
        v.confidence[at(i)] = entry(r.confidence, i);
        v.tactics[at(i)] = entry(r.tactics, i);
        v.colours[k] = colour(entry(r.colourCode, i));
        v.colours2[k] = colour(entry(r.colourCode2, i));
    }
    v.obstacleKind = layout != nullptr ? layout->obstacleKind : 0;
    // The gaps in the shown numbers: a highest number of 14 with 12 runners means 2 were skipped.
    v.skippedNumbers = static_cast<uint8_t>(highest - r.runners);
    v.spareText.clear();
    // The last finisher's total behind the winner, the winner's own margin when it is the sole
    // runner, or 0 when the order ends with a non-finisher.
    return last;
}

}  // namespace gc
