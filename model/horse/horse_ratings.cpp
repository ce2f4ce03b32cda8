// gc::horse official ratings, form figures, the per-code race record and result table that a run
// updates, race entries in the entries window, and the test of a race's entry conditions.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/trainer.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

gc::horseRuleSettings gHorseRuleSettings;

namespace gc {

namespace {

constexpr int kKinds = 3;
constexpr int kLowFlatRating = 81;
constexpr int kLowJumpsRating = 105;
constexpr int kBaseInitialRating = 60;
constexpr int kForeignRatingBonus = 6;
constexpr int kMaxJumpsExperience = 100;
constexpr int kMaxBehaviourIntensity = 254;   // 255 marks a maximal behaviour that never fades
constexpr int kCountedPlaces = 3;
constexpr int kAllPlacings = 9;

// Form-figure codes.
constexpr int kSeasonSeparator = 100;
constexpr int kFigureD = 101;
constexpr int kFigureWalkOver = 102;
constexpr int kFigureFell = 103;
constexpr int kFigurePulledUp = 104;
constexpr int kFigureBroughtDown = 105;
constexpr int kFigureUnseated = 106;
constexpr int kFigureRefused = 107;
constexpr char kFigureLetters[] = "dwFPBUR";   // codes 101..107

// Winner-tag texts.
constexpr int kCourseWinnerText = 831;
constexpr int kDistanceWinnerText = 832;
constexpr int kGoingWinnerText = 833;

bool validKind(int k) { return k >= 0 && k < kKinds; }
int codeOfKind(int k) { return k == kKindFlat ? kCodeFlat : kCodeJumps; }
int countedPlaces() { return gHorseRuleSettings.allPlacings ? kAllPlacings : kCountedPlaces; }
bool playerTrained(const horse& h) { return gWorld.isPlayerTrainer(h.career.trainer); }

char lastChar(const char* s) {
    const std::size_t n = std::strlen(s);
    return n == 0 ? '\0' : s[n - 1];
}

// The going-win flag of a going: goings 1..7 have their own, the all-weather goings share the
// last; other goings have none (-1).
int goingWinIndex(int going, bool fromNine) {
    if (going < 1) return -1;
    const int shared = fromNine ? 9 : 8;
    if (going >= shared) return going <= racingRules::kLastAllWeatherGoing ? 7 : -1;
    return going - 1;
}

int distanceRow(int furlongs) {
    const int row = furlongs - horseResults::kDistanceMin;
    return (row >= 0 && row < horseResults::kDistanceRows) ? row : -1;
}

void bump(uint8_t& counter) {
    if (counter < 255) ++counter;
}

}  // namespace

// ---- ratings -------------------------------------------------------------------------------

int horse::rating(int k) const { return validKind(k) ? career.rating[k] : kUnrated; }

bool horse::isRated(int k) const { return rating(k) != kUnrated; }

void horse::clampRating(int k) {
    if (!validKind(k) || career.rating[k] == kUnrated) return;
    const int top = k == kKindFlat ? kFlatRatingMax : kJumpsRatingMax;
    career.rating[k] = std::clamp(career.rating[k], kRatingMin, top);
}

void horse::setRating(int value, int k) {
    if (!validKind(k)) return;
    // An ailing horse is protected: its ratings are not lowered.
    if (attributes.ailmentDays != 0 && value < career.rating[k]) return;
    career.rating[k] = value;
    clampRating(k);
}

void horse::raiseRating(int delta, int k) {
    if (!isRated(k)) return;
    if (attributes.ailmentDays != 0 && delta < 0) return;
    career.rating[k] += delta;
    clampRating(k);
}

void horse::lowerRating(int delta, int k) {
    if (!isRated(k)) return;
    if (attributes.ailmentDays != 0 && delta > 0) return;
    career.rating[k] -= delta;
    clampRating(k);
}

void horse::setRatingOf(int value, int k, bool clearFirst) {
    if (clearFirst) clearRecord();
    if (!validKind(k)) return;
    if (value <= 0) {
        career.rating[k] = kUnrated;
        return;
    }
    career.rating[k] = value;
    clampRating(k);
}

void horse::setRatings(int value, int k, bool clearFirst) {
    if (validKind(k)) {
        setRatingOf(value, k, clearFirst);
        return;
    }
    if (k == 3 && value == 0) {
        clearRecord();
        return;
    }
    setRatingOf(value, kKindFences, clearFirst);
    setRatingOf(value, kKindHurdles, false);
    setRatingOf(value, kKindFlat, false);
}

void horse::unrateAll() { std::fill(std::begin(career.rating), std::end(career.rating), kUnrated); }

void horse::initialRatings(bool allKinds) {
    const int tier = attributes.tier;
    int r = kBaseInitialRating;
    if (isForeign()) r += kForeignRatingBonus;
    switch (abilityBand(false)) {
        case 2: r += randInt(4) + 5 * tier + 3; break;
        case 3: r += randInt(4) + (3 + tier) * 5; break;
        default: r += randInt(5) + 5 * tier - 7; break;
    }
    const int years = age();
    r -= years;
    if (years > 5) r -= years;
    career.rating[kKindFlat] = static_cast<int>(r * 0.96);
    clampRating(kKindFlat);
    if (allKinds) {
        clampRating(kKindFences);
        clampRating(kKindHurdles);
    }
}

void horse::establishedRatings() {
    career.rating[kKindFlat] = (attributes.ability - 60) / 4 + randInt(27) + 80;
    career.rating[kKindFences] = 98 + randInt(50);
    career.rating[kKindHurdles] = 98 + randInt(50);
    for (int k = 0; k < kKinds; ++k) clampRating(k);
}

void horse::establishedRatingsHigh() {
    establishedRatings();
    if (career.rating[kKindFlat] < 100) career.rating[kKindFlat] = 100 + randInt(40);
}

bool horse::isLowRated(int k) const { return rating(k) <= (k == kKindFlat ? kLowFlatRating : kLowJumpsRating); }

int horse::abilityBand(bool useRating) const {
    const int a = attributes.ability;
    if (a > 74) return 3;
    const int flat = career.rating[kKindFlat];
    if (useRating && ((age() < 3 && flat > 90) || flat > 105)) return a >= 50 ? 3 : 2;
    return a >= 50 ? 2 : 1;
}

void horse::rollJumpsRating(int k, int type) {
    if (!validKind(k)) return;
    const int tier = attributes.tier;
    int r;
    if (type == 2) r = 70 + 20 * tier + randInt(30);
    else r = randInt(40) + (tier + (type == 3 ? 4 : 2)) * 20;
    if (randInt(50) == 0) r += 10;
    if (r > 160) r = 140 + randInt(20);
    career.rating[k] = r;
    clampRating(k);
}

// ---- form figures --------------------------------------------------------------------------

const char* horse::formFigures(bool jumps) const { return jumps ? career.jumpsForm : career.flatForm; }

const char* horse::formFiguresOf(bool jumps) const { return formFigures(jumps); }

void horse::appendFormFigure(int code, bool jumps) {
    char* s = jumps ? career.jumpsForm : career.flatForm;
    auto push = [s](char c) {
        std::size_t n = std::strlen(s);
        if (n >= static_cast<std::size_t>(kFormFigureMax)) {
            std::memmove(s, s + 1, n);   // the oldest figure goes; the terminator moves too
            --n;
        }
        s[n] = c;
        s[n + 1] = '\0';
    };
    if (code == kSeasonSeparator) {
        const std::size_t n = std::strlen(s);
        if (n == 0) return;
        if (s[n - 1] == '-') s[n - 1] = '/';
        else if (s[n - 1] != '/') push('-');
        return;
    }
    if (code >= kFigureD && code <= kFigureRefused) {
        push(kFigureLetters[code - kFigureD]);
        return;
    }
    for (char c : std::to_string(std::max(0, code))) push(c);
}

void horse::appendSeasonSeparators() {
    appendFormFigure(kSeasonSeparator, false);
    appendFormFigure(kSeasonSeparator, true);
}

int horse::bestFigure(int& length, int which, int lastN) const {
    int best = 10;
    auto scan = [&best, &length, lastN](const char* s) {
        const int n = static_cast<int>(std::strlen(s));
        length = n;
        const int from = (lastN > 0 && lastN < n) ? n - lastN : 0;
        for (int i = from; i < n; ++i) {
            const char c = s[i];
            if (c >= '1' && c <= '9') best = std::min(best, c - '0');
        }
    };
    if (which != 1) scan(career.flatForm);
    if (which != 0) scan(career.jumpsForm);
    return best;
}

namespace {
// The code the horse ran in more recently: jumps when it has run over jumps and not on the flat
// since.
int recentCode(const horseCareer& c) {
    const int flat = c.daysSinceRun[kCodeFlat];
    const int jumps = c.daysSinceRun[kCodeJumps];
    return (jumps != -1 && (flat == -1 || flat > jumps)) ? kCodeJumps : kCodeFlat;
}
}  // namespace

int horse::lastFigureOfRecentCode() const {
    const char c = lastChar(formFigures(recentCode(career) == kCodeJumps));
    return c == '\0' ? 0 : c - '0';
}

int horse::lastRunYesterday(int& code) const {
    code = recentCode(career);
    return career.daysSinceRun[code] == 1 ? lastFigureOfRecentCode() : -1;
}

bool horse::wonLastTime() const {
    const char flat = lastChar(career.flatForm);
    const char jumps = lastChar(career.jumpsForm);
    return flat == '1' || flat == 'd' || jumps == '1' || jumps == 'd';
}

bool horse::fellLastTime() const { return lastChar(career.jumpsForm) == 'F'; }

bool horse::refusesToRace() const {
    const bool balks = behaviour5Active() || behaviour4Active();
    return balks && career.daysSinceRun[kCodeFlat] != -1 &&
           career.daysSinceRun[kCodeFlat] <= 45 + randInt(30) && lastChar(career.flatForm) == 'R';
}

int horse::formScore(bool jumps, int* streak) const {
    const char* s = formFigures(jumps);
    const int n = static_cast<int>(std::strlen(s));
    if (streak != nullptr) *streak = 0;
    if (n == 0) return 8 * attributes.tier - 18;

    const int places = countedPlaces();
    int sum = 0;
    int w = 0;
    int l1 = 0, l2 = 0, l3 = 0;
    for (int i = n - 1; i >= 0; --i) {
        const char c = s[i];
        if (c == '-' || c == '/') continue;
        int digit = -1;   // -1: unplaced
        if (c == 'd') digit = 1;
        else if (c == 'w') digit = 4;
        else if (c == 'F' || c == 'B' || c == 'U') digit = 5;
        else if (c >= '1' && c <= '9') digit = c - '0';
        const int v = (digit < 0 ? -3 : places - digit) - 4;
        sum += v;
        if (i == n - 1) {
            w += 2 * v;
            l1 = v;
        } else if (i == n - 2) {
            w = static_cast<int>(w + 1.2 * v);
            l2 = v;
        } else if (i == n - 3) {
            w = static_cast<int>(w + 0.7 * v);
            l3 = v;
        }
    }
    const int avg = sum / n;
    if (n < 4) w += 4 - n;

    int t = 0;
    if (n >= 2) {
        if (l1 > l2) t += 5;
        else if (l1 < l2) t -= 2;
    }
    if (n >= 3) {
        if (l2 > l3) t += 2;
        else if (l2 < l3) t -= 1;
    }
    int k = 0;
    while (k < n && std::strchr("1dwFPBUR", s[n - 1 - k]) != nullptr) ++k;
    if (k > 1) {
        t += k >= 7 ? 3 : (k >= 4 ? 2 : 1);
        if (k == n) t += 2;
    }
    if (streak != nullptr) *streak = k;

    int score = w + avg + t;
    if (isForeign() && score > 0) score -= score / 3;
    return score;
}

int horse::recordScore() const {
    int runs = 0, places = 0, wins = 0;
    featureGroupRecord(runs, places, wins, kCodeFlat);
    if (wins > 0) return 50;
    if (places > 0) return 38;
    featureGroupRecord(runs, places, wins, kCodeJumps);
    if (wins > 0) return 30;
    if (places > 0) return 20;
    for (int i = 1; i <= 3; ++i) {
        groupRecord(runs, places, wins, i, kCodeFlat, false);
        if (wins > 0) return 52 - 13 * i;
        if (places > 0) return 40 - 10 * i;
        groupRecord(runs, places, wins, i, kCodeJumps, false);
        if (wins > 0) return 8 * (4 - i);
        if (places > 0) return 30 - 6 * (i + 1);
    }
    listedRecord(runs, places, wins, kCodeFlat);
    if (wins > 0) return 8;
    if (places > 0) return 5;
    featureHandicapRecord(runs, places, wins, kCodeFlat);
    if (wins > 0) return 4;
    if (places > 0) return 3;
    return 0;
}

// ---- race record ---------------------------------------------------------------------------

void horse::recordRun(const runResult& run) {
    horseAttributes& a = attributes;
    const int k = validKind(run.kind) ? run.kind : kKindFlat;
    const int C = codeOfKind(k);
    const bool player = playerTrained(*this);
    const int type = run.raceType;
    int position = run.position;
    if (run.deadHeat && (position == 1 || position == 2)) position = 1;

    // The jumps career follows the races a player chooses.
    if (C == kCodeJumps) {
        if (player) {
            if (type == racingRules::kBumper) {
                career.jumpsStage = 1;
            } else if (type >= racingRules::kNovice && type <= racingRules::kJuvenileHandicap) {
                if (k == kKindHurdles) {
                    career.jumpsStage = 2;
                } else {
                    career.noviceFences = 1;
                    career.jumpsStage = 4;
                }
            } else if (type == racingRules::kHunterChase) {
                career.jumpsStage = 7;
            } else {
                career.jumpsStage = k == kKindHurdles ? 3 : 5;
            }
        }
        if (type != racingRules::kBumper && a.jumpAbilityCap == 0)
            a.jumpAbilityCap = static_cast<uint8_t>(1 + randInt(2));
    }
    if (type == racingRules::kBumper) a.pastJuvenile = 1;

    career.prizeMoney[C] += run.prize;
    career.seasonPrizeMoney[C] += run.prize;
    ++career.runs[C];
    ++career.seasonRuns[C];
    if (player) ++a.playerRuns;

    // Defeats in a row wear a horse down; a win restores it.
    if ((position > 1 && run.runners <= 4) || (position >= 4 && run.runners >= 5)) {
        if (a.defeatRun < a.defeatLimit) ++a.defeatRun;
    } else if (position == 1) {
        a.defeatRun = 0;
    } else if (position == 2 && a.defeatRun > 0) {
        --a.defeatRun;
    }

    if (a.behaviourIntensity != 255) {
        if (a.unusualBehaviour <= 5 && a.behaviourIntensity != 0) {
            const int fade = randInt(3) + (player ? 1 : 4);
            a.behaviourIntensity = static_cast<uint8_t>(a.behaviourIntensity - std::min<int>(a.behaviourIntensity, fade));
        } else if (a.unusualBehaviour == 6 && a.behaviourIntensity < 200 && player) {
            int r = randInt(static_cast<int>(run.distance * 0.5f)) + 5;
            if (a.constitution >= 5 + randInt(3)) r /= 2;
            if (a.constitution == 10) r /= 2;
            a.behaviourIntensity = static_cast<uint8_t>(std::min(kMaxBehaviourIntensity, a.behaviourIntensity + r));
        }
    }

    if ((k == kKindHurdles && age() == 3 && (type == racingRules::kJuvenile || type == racingRules::kJuvenileHandicap)) ||
        type == racingRules::kNovice || type == racingRules::kNoviceHandicap)
        career.noviceHurdles = 1;

    if (C == kCodeJumps) {
        if (a.jumpsExperience == 0) a.jumpAbility = static_cast<uint8_t>(a.jumpAbility + 1 + randInt(3));
        else if (a.jumpsExperience <= 3) a.jumpAbility = static_cast<uint8_t>(a.jumpAbility + randInt(2));
        if (k == kKindHurdles && (type == racingRules::kNovice || type == racingRules::kNoviceHandicap) &&
            career.jumpsStage == 1)
            career.jumpsStage = 2;
    }
    if (!player && a.jumpsExperience <= 20 && randInt(6) == 0) a.jumpAbility = static_cast<uint8_t>(a.jumpAbility + 1);
    a.jumpAbility = static_cast<uint8_t>(std::min<int>(a.jumpAbility, jumpingAbility(true)));
    if (C == kCodeJumps && type != racingRules::kBumper && a.jumpsExperience < kMaxJumpsExperience) ++a.jumpsExperience;

    if (k == kKindFences) a.fenceExperience += run.obstaclesTaken;
    else if (k == kKindHurdles) a.hurdleExperience += run.obstaclesTaken;
    a.jumpingErrors += run.jumpingErrors;

    if (!run.noRecord) {
        tail.lastRunDay = run.today;
        career.daysSinceRun[C] = 0;
        dailyCare(true, run.today, position, static_cast<int>(run.distance), C);
    }
    // The finishing position as run, before an unplaced one is counted as 0.
    const int finished = position;

    if (position == 1) {
        ++career.wins[C];
        ++career.seasonWins[C];
        results.maiden[C] = 0;
        career.daysSinceWin[C] = 0;
        if (gRules.isHandicap(type)) career.handicapWinRating[k] = career.rating[k];
        if (career.wins[C] == 1) career.meanWinDistance[C] = run.distance;
        else career.meanWinDistance[C] += (run.distance - career.meanWinDistance[C]) / career.wins[C];
    } else if (position > countedPlaces()) {
        position = 0;
    }

    const int resultClass = gRules.placingClass(position, run.runners, type);
    const int row = distanceRow(static_cast<int>(run.distance));
    if (row >= 0) bump(results.distanceResults[row][resultClass]);
    ++results.goingBandResults[gRules.goingBand(run.going)][resultClass];
    if (position == 1) {
        const courseWin won{run.courseId, static_cast<uint8_t>(run.subCourseNumber)};
        if (std::find(courseWins.begin(), courseWins.end(), won) == courseWins.end()) courseWins.push_back(won);
        const int flag = goingWinIndex(run.going, false);
        if (flag >= 0) results.goingWin[flag] = 1;
    }

    int figure = position;
    if (run.dFlag) figure = kFigureD;
    else if (run.refused) figure = kFigureRefused;
    else if (run.unseated) figure = kFigureUnseated;
    else if (run.broughtDown) figure = kFigureBroughtDown;
    else if (run.fell) figure = kFigureFell;
    else if (run.pulledUp) figure = kFigurePulledUp;
    else if (run.runners == 1) figure = kFigureWalkOver;
    appendFormFigure(figure, run.obstacleKind != 0);

    recordRaceResult(position, type, run.featureRace, C);
    if (position == 1 && run.featureRace) {
        bigWinEntry win;
        win.raceKey = run.programmeKey;
        win.raceRef = run.raceRef;
        win.raceValue = run.programmeValue;
        win.year = gGame.yearNumber;
        win.raceFigure = run.going;
        win.fieldSize = run.runners;
        win.horseFigure = run.raceValue;
        bigWins.push_back(win);
    }

    if (!run.noRecord && career.trainer != nullptr)
        career.trainer->afterRun(id, finished, run.going, run.distance, type, run.runners);
    if (a.green > 0) --a.green;
    if (!run.noRecord) postRaceFatigue(static_cast<int>(run.distance), false);
    applyPendingAbility(false);
}

void horse::resetRaceRecord() {
    unrateAll();
    std::fill(std::begin(career.handicapWinRating), std::end(career.handicapWinRating), kUnrated);
    for (int c = 0; c < 2; ++c) {
        career.daysSinceRun[c] = -1;
        career.daysSinceWin[c] = -1;
        career.prizeMoney[c] = career.seasonPrizeMoney[c] = 0;
        career.wins[c] = career.seasonWins[c] = 0;
        career.runs[c] = career.seasonRuns[c] = 0;
        career.meanWinDistance[c] = 0.0f;
    }
    attributes.playerRuns = 0;
}

void horse::clearRecord() {
    attributes.ailmentDays = 0;
    clearRaceRecord();
    results = horseResults{};
    results.maiden[0] = results.maiden[1] = 1;
    courseWins.clear();
    tail.lastRunDay = 0;
    career.flatForm[0] = '\0';
    career.jumpsForm[0] = '\0';
    resetRaceRecord();
}

void horse::clearSeason(int which) {
    for (int c = 0; c < 2; ++c) {
        if (which == 1 - c) continue;   // 0 keeps the jumps season, 1 the flat one
        career.seasonPrizeMoney[c] = 0;
        career.seasonWins[c] = 0;
        career.seasonRuns[c] = 0;
    }
}

void horse::resetCareer() {
    clearSeason(2);
    clearRecord();
    attributes.workload = 2;
    attributes.workDistance = 1;
    attributes.schoolingKind = 0;
}

int horse::daysSinceLastRun() const {
    const int flat = career.daysSinceRun[kCodeFlat];
    const int jumps = career.daysSinceRun[kCodeJumps];
    if (flat == -1) return jumps;
    if (jumps == -1) return flat;
    return std::min(flat, jumps);
}

bool horse::neverRanIn(int c) const {
    if (c == kCodeFlat || c == kCodeJumps) return career.daysSinceRun[c] == -1;
    return isUnraced();
}

bool horse::isUnraced() const { return career.daysSinceRun[0] == -1 && career.daysSinceRun[1] == -1; }

int horse::totalPrizeMoney() const { return career.prizeMoney[0] + career.prizeMoney[1]; }

void horse::addPrizeMoney(int amount, int c) {
    c = c != 0 ? kCodeJumps : kCodeFlat;
    career.prizeMoney[c] += amount;
    career.seasonPrizeMoney[c] += amount;
}

void horse::distanceResults(int furlongs, int& wins, int& places, int& unplaced) const {
    wins = places = unplaced = 0;
    const int row = distanceRow(furlongs);
    if (row < 0) return;
    wins = results.distanceResults[row][0];
    places = results.distanceResults[row][1];
    unplaced = results.distanceResults[row][2];
}

void horse::goingBandResults(int band, int& wins, int& places, int& unplaced) const {
    wins = places = unplaced = 0;
    if (band < 0 || band > 3) return;
    wins = results.goingBandResults[band][0];
    places = results.goingBandResults[band][1];
    unplaced = results.goingBandResults[band][2];
}

bool horse::wonOnCourse(int courseId, int subCourse) const {
    const courseWin wanted{courseId, static_cast<uint8_t>(subCourse)};
    return std::find(courseWins.begin(), courseWins.end(), wanted) != courseWins.end();
}

int horse::winnerCode(int courseId, int subCourse, int furlongs, int going, bool ignoreGoing) const {
    const bool c = courseId != 0 && wonOnCourse(courseId, subCourse);
    const int row = furlongs != 0 ? distanceRow(furlongs) : -1;
    const bool d = row >= 0 && results.distanceResults[row][0] != 0;
    const int flag = (going != 0 && !ignoreGoing) ? goingWinIndex(going, true) : -1;
    const bool g = flag >= 0 && results.goingWin[flag] != 0;
    if (c && d && g) return 7;
    if (d && g) return 6;
    if (c && g) return 5;
    if (c && d) return 4;
    if (g) return 3;
    if (d) return 2;
    if (c) return 1;
    return 0;
}

const char* horse::winnerTag(int courseId, int subCourse, int furlongs, int going, bool ignoreGoing) const {
    static std::string text;
    text.clear();
    const int code = winnerCode(courseId, subCourse, furlongs, going, ignoreGoing);
    if (code == 0) return text.c_str();
    const bool c = code == 1 || code == 4 || code == 5 || code == 7;
    const bool d = code == 2 || code == 4 || code == 6 || code == 7;
    const bool g = code == 3 || code == 5 || code == 6 || code == 7;
    text += '[';
    if (c) text += loc_text(kCourseWinnerText);
    if (d) text += loc_text(kDistanceWinnerText);
    if (g) text += loc_text(kGoingWinnerText);
    text += "]";
    return text.c_str();
}

// ---- entries -------------------------------------------------------------------------------

namespace {
// The window row (1 = today) of an entry's racing day.
int rowOf(const raceEntry& e) { return gRules.daysFromToday(e.day); }
// An entry on a day after today in the season's order.
bool isLaterDay(const raceEntry& e) { return gRules.isBeforeInSeason(e.day, gGame.today); }
}  // namespace

bool horse::addEntry(int day, int meeting, int race) {
    raceEntry entry;
    entry.day = day;
    entry.meeting = static_cast<uint8_t>(meeting);
    entry.race = static_cast<uint8_t>(race);
    if (std::find(entries.begin(), entries.end(), entry) != entries.end()) return false;
    const int index = gRules.seasonDayIndex(day);
    auto later = std::find_if(entries.begin(), entries.end(),
                              [index](const raceEntry& e) { return gRules.seasonDayIndex(e.day) > index; });
    entries.insert(later, entry);
    return true;
}

int horse::findEntry(int day) const {
    const int dayOfYear = gRules.dayAfterToday(day);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].day == dayOfYear) return static_cast<int>(i) + 1;
    return 0;
}

bool horse::entryAt(int n, int& day, int& race, int& meeting) const {
    if (n < 1 || static_cast<std::size_t>(n) > entries.size()) return false;
    const raceEntry& e = entries[static_cast<std::size_t>(n) - 1];
    day = e.day;
    race = e.race;
    meeting = e.meeting;
    return true;
}

bool horse::lastEntry(int& day, int& race, int& meeting) const {
    return entryAt(entryCount(), day, race, meeting);
}

int horse::entryCount() const { return static_cast<int>(entries.size()); }

void horse::clearEntries() { entries.clear(); }

bool horse::removeEntry(int day, int meeting, int race) {
    auto it = std::find_if(entries.begin(), entries.end(), [&](const raceEntry& e) {
        return e.day == day && e.meeting == meeting && e.race == race;
    });
    if (it == entries.end()) return false;
    entries.erase(it);
    return true;
}

void horse::dropPastEntries(int day) {
    std::erase_if(entries, [day](const raceEntry& e) { return e.day == day || gRules.isBeforeInSeason(day, e.day); });
}

int horse::daysToLastEntry(int day) const {
    if (entries.empty()) return -1;
    const int year = gWorld.daysInYear();
    int d = entries.back().day - day;
    // An entry across the year's end lies a short way on, not most of a year back.
    if (d < -year / 4) d += year;
    else if (d > year / 4) d -= year;
    return d;
}

int horse::seasonDaysToLastEntry(int day) const {
    if (entries.empty()) return -1;
    return gRules.seasonDayIndex(entries.back().day) - gRules.seasonDayIndex(day);
}

int horse::dropVanishedEntries(const raceEntryWindow& window) {
    const std::size_t before = entries.size();
    std::erase_if(entries, [&window](const raceEntry& e) {
        const int row = rowOf(e);
        return e.meeting > window.meetingCount(row) || e.race > window.raceCount(row, e.meeting);
    });
    return static_cast<int>(before - entries.size());
}

void horse::withdrawEntries(bool all, raceEntryWindow& window) {
    std::size_t i = 0;
    while (i < entries.size()) {
        const raceEntry e = entries[i];
        if (!all && !isLaterDay(e)) {
            ++i;
            continue;
        }
        const int row = rowOf(e);
        if (window.removeHorse(row, e.meeting, e.race, *this)) window.refillPlace(row, e.meeting, e.race, false, *this, 0);
        // The window may have dropped the entry itself; look at the same position again.
        if (i < entries.size() && entries[i] == e) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

int horse::withdrawFromOpenRaces(int levelLimit, bool declaredOnly, raceEntryWindow& window) {
    int removed = 0;
    std::size_t i = 0;
    while (i < entries.size()) {
        const raceEntry e = entries[i];
        if (!isLaterDay(e)) {
            ++i;
            continue;
        }
        const int row = rowOf(e);
        const bool vanished = e.meeting > window.meetingCount(row) || e.race > window.raceCount(row, e.meeting);
        if (!vanished) {
            const int level = gRules.patternLevel(window.raceType(row, e.meeting, e.race));
            const bool keep = window.raceClosed(row, e.meeting, e.race) ||
                              (declaredOnly && window.fieldSize(row, e.meeting, e.race) < 4) ||
                              (levelLimit != 0 && level != 0 && levelLimit >= level);
            if (keep) {
                ++i;
                continue;
            }
            if (window.removeHorse(row, e.meeting, e.race, *this))
                window.refillPlace(row, e.meeting, e.race, false, *this, 0);
        }
        if (i < entries.size() && entries[i] == e) entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
        ++removed;
    }
    return removed;
}

bool horse::canTakeEntryOn(int today, int windowDay, int span) const {
    const int from = today + windowDay - span;
    const int target = today + windowDay - 1;
    for (const raceEntry& e : entries)
        if (e.day >= from && e.day == target) return false;
    return true;
}

void horse::withdrawFromBarredRaces(raceEntryWindow& window) {
    const int years = age();
    std::erase_if(entries, [&](const raceEntry& e) {
        const int row = rowOf(e);
        if (ageAllowed(window.ageCode(row, e.meeting, e.race), years)) return false;
        window.withdrawRunner(row, e.meeting, e.race, *this);
        return true;
    });
}

// ---- conditions ----------------------------------------------------------------------------

bool horse::meetsConditions(int conditionCode, int c) const {
    if (conditionCode == 0) return true;
    c = c != 0 ? kCodeJumps : kCodeFlat;
    int maxWins = 0, maxRuns = 0, notWonClass = 0, notWonGroup = 0;
    uint8_t mustHaveRun = 0;
    gRules.unpackConditionCode(conditionCode, maxWins, maxRuns, mustHaveRun, notWonClass, notWonGroup);
    if (mustHaveRun != 0 && career.daysSinceRun[c] == -1) return false;
    if (maxWins != 0 && career.wins[c] > maxWins) return false;
    if (maxRuns != 0 && career.runs[c] > maxRuns) return false;
    int runs = 0, places = 0, wins = 0;
    if (notWonGroup != 0 && groupRecord(runs, places, wins, notWonGroup, c, true) > 0) return false;
    if (notWonClass != 0 && classRecord(runs, places, wins, notWonClass, c, true) > 0) return false;
    return true;
}

bool horse::ageAllowed(int ageCode, int age) { return gRules.ageCodeAllows(age, ageCode); }

bool horse::noTopJumpsPlacings() const {
    for (int raceClass = 1; raceClass <= 2; ++raceClass) {
        int runs = 0, places = 0, wins = 0;
        classRecord(runs, places, wins, raceClass, kCodeJumps, false);
        if (places != 0 || wins != 0) return false;
    }
    return true;
}

}  // namespace gc
