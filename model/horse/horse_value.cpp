// gc::horse as the market and the form readers see it: the sale value every price starts from,
// the class score of the betting market, the out-of-form tests and the condition text.
#include <algorithm>
#include <cstring>

#include "model/core/random.h"
#include "model/horse/horse.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"

namespace gc {

namespace {

int scale(int amount) { return gRules.scaleMoney(amount); }
int times(int amount, double factor) { return static_cast<int>(amount * factor); }

// The class score's result range: 1 the best record, 10 no record that counts.
constexpr int kBestClassScore = 1;
constexpr int kNoClassScore = 10;

// Condition texts of the horse view.
constexpr int kTextAilmentMild = 1289;       // + severity - 1
constexpr int kTextOverRaced = 912;
constexpr int kTextBehaviour6 = 913;
constexpr int kTextTopForm = 897;            // 897 or 898
constexpr int kTextFitnessHigh = 899;
constexpr int kTextFitnessGood = 900;
constexpr int kTextFitnessFair = 901;
constexpr int kTextFitnessLow = 902;
constexpr int kTextFreshnessLow = 903;
constexpr int kTextFreshnessSpent = 904;
constexpr int kTextFreshFitBase = 905;      // fully fit: low condition, then good
constexpr int kTextFreshBase = 907;         // low condition (fitter, less fit), then good

}  // namespace

// ---- sale value ------------------------------------------------------------------------------

int horse::saleValue() const {
    const horseAttributes& at = attributes;
    const int years = age();
    const int tier = at.tier;
    const bool unracedFlat = career.daysSinceRun[kCodeFlat] == -1;
    const bool unraced = neverRanIn(3);

    // 1..3: the value score from quality, form, record, rating and age.
    const int a = years <= 3 ? 3 : (years <= 6 ? 2 : 1);
    int h = 12 * a * (tier - 1) + formScore(false) + formScore(true) + 5 * recordScore();
    const int r = career.rating[kKindFlat];
    if (r == kUnrated) {
        h += (10 - years) * 4 + randInt(4);
    } else if (r > 50) {
        h += r - 50;
        if (r >= 100) h += 30 + randInt(10);
        if (r >= 110) h += 100 + randInt(50);
    }
    if (years >= 5) {
        h -= h / 4;
        if (years >= 9) h -= h / 4;
        if (years >= 12) h -= h / 3;
        if (years >= 14) h -= h / 3;
    } else if (h != 0) {
        // 4: the young have their promise added, the more so when unraced.
        if (years == 2) {
            const int m = h + h / 4 + 1;
            h = m + m / 4 + 2;
            if (unracedFlat && tier == 2) h = static_cast<int>(h * 1.5f);
            else if (unracedFlat && tier == 3) h *= 3;
        } else if (years == 3) {
            h = h + h / 4 + 1;
            if (unracedFlat && tier == 2) h = static_cast<int>(h * 1.25f);
            else if (unracedFlat && tier == 3) h *= 2;
        }
    }
    // 5: a negative score is worth next to nothing; geldings are worth less.
    if (h < 0) h = randInt(2);
    if (isGelding()) h -= h / 4;

    // 6..7: the score in money, with a bonus for a last-time winner.
    const bool wonLast = wonLastTime();
    int m = randInt(scale(2000)) + h * scale(1000) + scale(400);
    if (wonLast) m += scale(randInt(m / 10)) + scale(400);
    int v = (m / 100) * 100;
    if (v < scale(900)) v = scale(100) * randInt(4) + scale(900);
    if (wonLast) v += scale(randInt(v / 10)) + scale(400);

    // 8..9: the market's view of the quality; an unraced horse's is a guess.
    int b = tier;
    if (unraced && randInt(5) == 0) b = 1 + randInt(3);
    int e = static_cast<int>((v + randInt(scale(500)) * (4 * b - 3)) * 0.85);
    e = (e / 100) * 100;
    if (e < scale(1000)) e = scale(1000 + 100 * randInt(5));

    // 10..11: an unraced horse's promise, else its prize money and rating.
    if (unraced) {
        e = randInt(2) != 0 ? times(e, 1.8) : times(e, 2.8);
    } else {
        const int i = scale(10000) * randInt(3);
        const int p = career.prizeMoney[kCodeFlat];
        if (p < scale(8000) + i / 3) {
            // no prize-money premium
        } else if (p < scale(25000) + i / 3) {
            e = times(e, 1.3);
        } else if (p < scale(50000) + i) {
            e = times(e, 1.5);
        } else if (p < scale(100000) + i) {
            e = times(e, 1.8);
        } else if (p < scale(500000) + i) {
            e = times(e, 2.5);
        } else {
            e = times(e, 3.0);
            if (p >= scale(800000) + i) e += p / 5;
        }
        if (years > 2 && r != kUnrated) {
            if (r <= 40) e /= 2;
            else if (r <= 50) e -= e / 3;
            else if (r <= 60) e -= e / 5;
        } else if (years == 2) {
            e = times(e, 1.5);
        }
    }

    // 12: a long-term or career-ending ailment.
    if (at.ailmentDays == kAilmentLongTerm || at.ailmentDays == kAilmentPermanent) e /= 8 + randInt(5);
    return e;
}

// ---- class score -----------------------------------------------------------------------------

int horse::raceClassScore(int raceType, int /*spare*/, int code) const {
    int runs = 0, places = 0, wins = 0;
    int s = kNoClassScore;

    // The record bonus with weights for wins, places and runs; false when nothing counted.
    auto bonus = [&](int w, int p, int rn) {
        featureGroupRecord(runs, places, wins, code);
        if (wins > 0) {
            s += w + w / 2;
            return true;
        }
        if (places > 0) {
            s += p + p / 2;
            return true;
        }
        for (int i = 1; i <= 3; ++i) {
            groupRecord(runs, places, wins, i, code, false);
            if (wins > 0) s += w / i + w / 3;
            else if (places > 0) s += p / i + p / 3;
            else if (runs > 0) s += rn / i + rn / 3;
            else continue;
            return true;
        }
        return false;
    };
    auto featureHandicapScore = [&] {
        featureHandicapRecord(runs, places, wins, code);
        return wins > 0 ? 7 : (places > 0 ? 8 : kNoClassScore);
    };

    const bool youngRaces = raceType == racingRules::kMaiden ||
                            (raceType >= racingRules::kNovice && raceType <= racingRules::kBumper);
    const bool lowHandicaps = (raceType >= racingRules::kFirstRatedHandicap && raceType <= racingRules::kLastLowRatedHandicap) ||
                              raceType == racingRules::kClaimer || raceType == racingRules::kSeller;
    const bool higherHandicaps = raceType >= 10 && raceType <= racingRules::kLastRatedHandicap;
    const bool patternRaces = gRules.groupLevel(raceType) != 0 || gRules.groupHandicapLevel(raceType) != 0 ||
                              raceType == racingRules::kListed || raceType == racingRules::kConditions ||
                              raceType == racingRules::kListedHandicap;

    if (youngRaces) {
        if (!bonus(0, -6, -2)) {
            listedRecord(runs, places, wins, code);
            if (places > 0) s -= 4;
            else if (runs > 0) s -= 2;
            else {
                featureHandicapRecord(runs, places, wins, code);
                if (places > 0) s -= 4;
                else if (runs > 0) s -= 2;
            }
        }
    } else if (lowHandicaps || higherHandicaps) {
        const bool done = lowHandicaps ? bonus(-8, -6, -2) : bonus(-7, -5, -1);
        if (!done) {
            listedRecord(runs, places, wins, code);
            const int off = lowHandicaps ? 1 : 0;   // the lower handicaps weigh a listed run more
            if (wins > 0) s -= 4 + off;
            else if (places > 0) s -= 3 + off;
            else if (runs > 0) s -= 1 + off;
            if (s == kNoClassScore) s = featureHandicapScore();
        }
    } else if (patternRaces) {
        featureGroupRecord(runs, places, wins, code);
        if (wins > 0) return 1;
        if (places > 0) return 4;
        for (int i = 1; i <= 3; ++i) {
            groupRecord(runs, places, wins, i, code, false);
            if (wins > 0) return 2 * i;
            if (places > 0) return i + 5;
        }
        listedRecord(runs, places, wins, code);
        if (wins > 0) return 7;
        if (places > 0) return 8;
        return kNoClassScore;
    }
    // The strongest records weigh more than the scale holds; they count as the best score.
    return std::clamp(s, kBestClassScore, kNoClassScore);
}

// ---- out of form -----------------------------------------------------------------------------

namespace {

// The out-of-form test on the form string of the code the horse ran in last; minimum and
// spread set how many figures it needs before it judges.
bool outOfFormBy(const horse& h, int minimum, int spread) {
    const int flatDays = h.career.daysSinceRun[kCodeFlat];
    const int jumpsDays = h.career.daysSinceRun[kCodeJumps];
    if (flatDays == -1 && jumpsDays == -1) return false;
    const bool jumps = flatDays == -1 || (jumpsDays != -1 && jumpsDays < flatDays);
    const char* s = h.formFigures(jumps);
    const int length = static_cast<int>(std::strlen(s));
    if (length <= minimum + randInt(spread)) return false;
    const int n = std::min(3 + randInt(3), length);
    for (int i = length - 1; i >= length - n; --i) {
        const char c = s[i];
        if (c < '1' && c != '0') continue;         // season separators
        const int figure = c == '0' ? 10 : c - '0';  // letters count as unplaced
        if (figure <= 3 + randInt(2)) return false;
    }
    return true;
}

}  // namespace

bool horse::outOfForm() const { return outOfFormBy(*this, 3, 3); }
bool horse::outOfFormShort() const { return outOfFormBy(*this, 1, 2); }

// ---- condition text --------------------------------------------------------------------------

const char* horse::conditionText() const {
    const horseAttributes& a = attributes;
    if (a.ailmentDays != 0) {
        const int severity = ailmentSeverity();
        if (severity >= 1 && severity <= 3) return loc_text(kTextAilmentMild + severity - 1);
    }
    if (isOverRaced(2 + randInt(2))) return loc_text(kTextOverRaced);
    if (behaviour6Strong()) return loc_text(kTextBehaviour6);
    const int p = a.fitness * 100 / kFitnessMax;
    const int q = fitnessValue() * 100 / 800;
    if (q >= 95) {
        if (p >= 95) return loc_text(kTextTopForm + randInt(2));
        if (p > 86) return loc_text(kTextFitnessHigh);
        if (p > 60) return loc_text(kTextFitnessGood);
        if (p > 40) return loc_text(kTextFitnessFair);
        return loc_text(kTextFitnessLow);
    }
    const int f = a.freshness;
    if (f < 800) return loc_text(f > 400 ? kTextFreshnessLow : kTextFreshnessSpent);
    const bool lowCondition = a.condition < 60;
    if (p >= 95) return loc_text(kTextFreshFitBase + (lowCondition ? 0 : 1));
    if (lowCondition) return loc_text(p > 80 ? kTextFreshBase : kTextFreshBase + 1);
    return loc_text(p > 80 ? kTextFreshBase + 2 : kTextFreshBase + 3);
}

}  // namespace gc
