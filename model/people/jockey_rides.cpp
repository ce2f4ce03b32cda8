// The jockey's recorded rides, the tactic it really rides, its random tests for the race
// engine, the jockey-mode ride offers and reputation, and the report of its last ride.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/people/jockey.h"
#include "model/people/milestones_record.h"
#include "model/people/trainer.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"

namespace gc {

namespace {

// The milestones record's ride note is worth this much reputation when it answers true.
constexpr int kMilestoneRideBonus = 150;

// Report texts.
constexpr int kTextNoRide = 3;
constexpr int kTextSpecialA = 487;
constexpr int kTextSpecialB = 488;
constexpr int kTextOneRunner = 489;
constexpr int kTextNotFinished = 490;

// Races and runners count from 1. Every access to rideOffers by a caller's numbers has to pass
// this test first, as offerIndex itself checks nothing.
bool validOffer(int race, int runner) {
    return race >= 1 && race <= kOfferRaces && runner >= 1 && runner <= kOfferRunners;
}

// Offers lie race after race in one flat array: race 1, runner 1 is index 0, and race 2, runner 3
// is kOfferRunners + 2.
int offerIndex(int race, int runner) { return kOfferRunners * (race - 1) + runner - 1; }

// "append" of the report: ". " first unless the text ends in "." or has "." last but one.
void append(std::string& text, const std::string& more) {
    // An empty addition just closes the sentence: "x" becomes "x. ". The next call then finds the
    // stop last but one and adds no second one.
    const std::size_t n = text.size();
    const bool stopped = (n >= 1 && text[n - 1] == '.') || (n >= 2 && text[n - 2] == '.');
    if (!stopped) text += ". ";
    text += more;
}

std::string textOf(int n) { return loc_text(n); }

}  // namespace

// ---- recording rides ------------------------------------------------------------------------

void jockey::recordRide(const rideResult& r) {
    // Second place in a dead heat counts as a win in everything that follows, from the totals to
    // the reputation.
    const int result = r.position == 2 && r.deadHeat ? 1 : r.position;
    // The totals have two slots, so any non-zero code is folded to 1 before it is used as an
    // index.
    const int c = r.code != 0 ? 1 : 0;
    const bool winner = result == 1;
    // Drops the report of the ride before; recordRideWithReport fills the block again if this ride
    // deserves one.
    lastRide.horse = nullptr;

    careerPrize[c] += r.prize;
    seasonPrize[c] += r.prize;
    ++careerRides[c];
    ++seasonRides[c];
    ++ridesBySeason[c][0];
    daysSinceRide[c] = 0;
    if (winner) {
        ++careerWins[c];
        ++seasonWins[c];
        ++winsBySeason[c][0];
        daysSinceWin[c] = 0;
    }
    // Tested after the win has been added, so the deciding win ends the apprenticeship at once.
    // Each code's wins are compared alone, not their sum.
    if (isApprentice != 0 && careerWins[c] >= kApprenticeEndWins) isApprentice = 0;
    recordRaceResult(result, r.raceType, r.featureRef != 0, c);
    if (winner && r.featureRef != 0)
        addBigWin(r.featureRef, r.raceFigure, r.runners, 0, r.horse, r.programmeKey, r.programmeValue);

    int bonus = 0;
    if (milestones) {
        const int horseId = r.horse != nullptr ? r.horse->id : 0;
        if (milestones->noteRide(result, horseId, r.raceType, r.prize, r.featureRef, r.offerRace,
                                 r.milestoneValueA, r.milestoneValueB))
            bonus = kMilestoneRideBonus;
    }
    if (gGame.gameMode == kJockeyCareerMode) {
        // updateReputation reads the position from the result itself, so it gets a copy that
        // carries the dead-heat correction.
        rideResult adjusted = r;
        adjusted.position = result;
        updateReputation(adjusted, bonus);
    }
}

void jockey::recordRideWithReport(const rideResult& given) {
    // The caller's result stays untouched; the copy gets the code as 0 or 1 and one common flag
    // for the three ways of not finishing, both of which recordRide relies on.
    rideResult r = given;
    r.code = given.codeValue != 0 ? 1 : 0;
    r.notFinished = given.nonFinishA || given.nonFinishB || given.nonFinishC;
    recordRide(r);

    lastRide = lastRideRecord{};
    const int result = r.position == 2 && r.deadHeat ? 1 : r.position;
    // For any other ride the block stays reset, and rideReport has nothing to tell about it.
    if (r.horse != nullptr && r.wantsReport && isPlayersHorse(*r.horse)) {
        lastRideRecord& L = lastRide;
        L.horse = r.horse;
        L.position = result;
        L.runners = r.runners;
        L.distance = static_cast<int32_t>(r.distance);
        L.going = r.going;
        // This is the race's firstPrize, not the ride's own prize; rideReport compares it with
        // scaled amounts to choose the winner's text.
        L.prize = r.firstPrize;
        L.raceType = r.raceType;
        L.featureRace = r.featureRef;
        L.courseId = r.courseId;
        L.tactic = r.tactic;
        // The block keeps the raw codeValue rather than the folded 0 or 1, so rideReport folds it
        // again before using it as an index.
        L.code = r.codeValue;
        L.raceByte = r.raceByte;
        L.raceValue = r.raceValue;
        L.runKind = r.runKind;
        L.incidentA = r.incidentA;
        L.disqualified = r.disqualified ? 1 : 0;
        L.courseHand = r.courseHand;
        L.incidentB = r.incidentB;
        L.incidentC = r.incidentC;
        L.recorderValue = r.recorderValue;
        L.incidentD = r.incidentD;
        L.incidentE = r.incidentE;
        L.deadHeat = r.deadHeat ? 1 : 0;
        L.specialA = r.specialA ? 1 : 0;
        L.specialB = r.specialB ? 1 : 0;
        L.incidentF = r.incidentF;
        // The bar rises with the trip: a distance of 10 needs a staminaFigure above 120 plus the
        // draw.
        L.tiredFlag = r.staminaFigure > static_cast<float>(randInt(10)) + r.distance * 12.0f ? 1 : 0;
        L.trackFlag = r.trackFigure > randInt(15) + 50 ? 1 : 0;
        // All random parts of the report are drawn now and stored. Since recordRide has already
        // run, a rider whose apprenticeship ended with this ride is tested at full skill.
        for (uint8_t& test : L.skillTests) test = skillTest() ? 1 : 0;
        for (int32_t& v : L.variant) v = randInt(3);
        L.variant6 = randInt(6);
        // Position 0 is the mark for not finished, and it must be set after the position was
        // copied above.
        if (r.notFinished) L.position = 0;
        // A winner loses tests 1 to 3. In rideReport that silences the remarks on the trip and
        // leaves the one on the going to test 0.
        if (L.position == 1) std::fill(L.skillTests.begin() + 1, L.skillTests.begin() + 4, 0);
    }
    if (milestones) {
        const int horseId = r.horse != nullptr ? r.horse->id : 0;
        milestones->noteRide(result, horseId, r.raceType, r.prize, r.featureRef, r.offerRace, 0, 0);
    }
}

// ---- the tactic ridden ----------------------------------------------------------------------

int jockey::chooseTactic(int order, const gc::horse& h, float distance, int c) const {
    const int code = c != 0 ? 1 : 0;
    // The readiness to stray grows with the rank number: 45 gives 4, and from 100 on it stays at
    // 10.
    int d = std::min(rankNumber / 10, 10);
    int a = claimAllowance(code);
    // A rider with a claim gets the full 10 whatever the rank. The claim itself becomes a second
    // measure, 5 before the first ride, then 4 for a few rides, then a third of the claim in whole
    // numbers: 7 gives 2, while 2 gives 0 and switches the later tests on a off.
    if (a != 0) {
        d = 10;
        if (careerRides[code] == 0) a = 5;
        else if (careerRides[code] <= randInt(3) + 3) a = 4;
        else a = a / 3;
    }

    const bool single = gJockeyRuleSettings.singleRaceMode;
    const int preferred = h.attributes.prefTactics;
    int result = order;
    if (!single) {
        // Straying needs the rank or claim gate, then a one-in-three draw, then one of two further
        // routes, the second open to claimers alone. Evaluation stops at the first failed part, so
        // reordering the parts changes how many random numbers are used up.
        const bool strays = (randInt(20) <= d || a != 0) && randInt(3) == 0 &&
                            ((randInt(2) != 0 && randInt(25) <= d + 5) ||
                             (a != 0 && randInt(10) < a && randInt(3) == 0));
        if (strays) {
            // A rider that strays well picks the horse's preferred tactic; otherwise the pick
            // starts at 3, so tactics 1 and 2 do not come from a blind choice. A preference of 0
            // falls back to the order.
            result = skillTest() || randInt(2) != 0 ? preferred : 3 + randInt(5);
            if (result == 0) result = order;
        }
    }

    if (isPlayersHorse(h)) {
        // Orders to make the running or to track the pace are always obeyed.
        if (order == 1 || order == 2) return order;
        // With obedience 8, k is 10: a rider without a claim keeps its own idea on a 0 from
        // randInt(30), a claimer on a 0 from randInt(10), about three times as often.
        const int k = obedience + 2;
        if (a == 0) return randInt(3 * k) == 0 ? result : order;
        return randInt(k) == 0 ? result : order;
    }

    // From here on the horse is not the player's. The rider may adapt the tactic to an unsuitable
    // trip, but in single-race mode, and in most other cases, the choice made above stands.
    if (single || randInt(5) != 0 || !skillTest() || randInt(4) == 0) return result;
    const int mm = h.tripMismatch(distance, code, false, false);
    // The mismatch tolerated grows with the distance in whole steps: 12 gives (12 - 5) / 5 = 1,
    // and the draw usually adds one more.
    const int t = (randInt(10) != 0 ? 1 : 0) + (static_cast<int>(distance) - 5) / 5;
    // Beyond the limit a tactic below 5 moves up to 5 or more, while one above 5 may drop back to
    // the range from 3. A tactic of exactly 5 is left as it is.
    if (mm > t && result < 5) return 5 + randInt(2);
    if (mm > 0 && result > 5 && randInt(3) == 0 && mm > t) return 3 + randInt(3);
    return result;
}

// ---- random tests ---------------------------------------------------------------------------

bool jockey::skillTest() const {
    // An apprentice has half the skill, rounded down, so 7 counts as 3. Failing the first draw
    // still leaves an even chance, so a rider without any skill passes about half the time.
    const int s = isApprentice != 0 ? skill / 2 : skill;
    if (1 + randInt(11) <= s) return true;
    return randInt(2) != 0;
}

// Built like skillTest, but on obedience and without the halving for apprentices.
bool jockey::obeysTest() const {
    if (1 + randInt(11) <= obedience) return true;
    return randInt(2) != 0;
}

bool jockey::makesMistake() const {
    // The higher the rank number, the more often the first gate opens: rank 40 needs a draw of 4
    // or less out of randInt(20). One in three of those cases is then a mistake.
    if (rankNumber / 10 >= randInt(20)) return randInt(3) == 0;
    return false;
}

bool jockey::goodMoveTest() const {
    // The first chance is open to every rider and grows with skill; the second one below needs
    // skill 9 or more.
    if (randInt(4) == 0 && randInt(20) < skill) return true;
    if (skill >= 9 && randInt(3) != 0) {
        // At skill 10 the jockeys whose id divides by 3 pass without a further draw, so this is a
        // lasting trait of theirs and not luck.
        if (skill == 10) return id % 3 == 0 || randInt(3) != 0;
        return randInt(3) == 0;
    }
    return false;
}

// ---- ride offers ----------------------------------------------------------------------------

int jockey::offerState(int race, int runner, int& expected) const {
    expected = 0;
    if (!validOffer(race, runner)) return 0;
    // One byte holds both state and expected place: 0 is no offer, a value below kOfferAccepted is
    // an open offer for place v - 1, and from kOfferAccepted upward it is an accepted ride for
    // place v - kOfferAccepted. A stored kOfferAccepted + 3 thus means accepted, expected third.
    const int v = player.rideOffers[offerIndex(race, runner)];
    if (v == 0) return 0;
    if (v < kOfferAccepted) {
        expected = v - 1;
        return 1;
    }
    expected = v - kOfferAccepted;
    return kOfferAccepted;
}

void jockey::setOffer(int race, int runner, int expected, int base) {
    if (!validOffer(race, runner)) return;
    // base selects the state: 1 stores an open offer, kOfferAccepted an accepted ride, matching
    // what offerState takes off again. The clamp keeps the sum within the byte.
    player.rideOffers[offerIndex(race, runner)] = static_cast<uint8_t>(std::clamp(expected + base, 0, 255));
}

int jockey::acceptOffer(int /*day*/, int /*meeting*/, int race, int runner) {
    int expected = 0;
    // Has to be read before the loop below, which may turn this very ride back into an offer.
    const int state = offerState(race, runner, expected);
    if (state == 0) return 0;
    // One ride per race: every accepted ride of the race goes back to being an offer.
    for (int n = 1; n <= kOfferRunners; ++n) {
        uint8_t& v = player.rideOffers[offerIndex(race, n)];
        // Swaps the base and keeps the expected place: kOfferAccepted + 3 becomes 4, an open offer
        // for third place.
        if (v >= kOfferAccepted) v = static_cast<uint8_t>(v - kOfferAccepted + 1);
    }
    // Accepting an accepted ride withdraws it: the loop has just made it an offer again, and it is
    // left that way.
    if (state == kOfferAccepted) return 0;
    player.rideOffers[offerIndex(race, runner)] = static_cast<uint8_t>(std::min(expected + kOfferAccepted, 255));
    return expected;
}

// n counts from 1 in order of race, then runner. Without an nth accepted ride the output arguments
// keep their old values.
bool jockey::findAcceptedRide(int n, int /*day*/, int& meeting, int& race, int& runner, int& expected) const {
    int found = 0;
    for (int r = 1; r <= kOfferRaces; ++r)
        for (int k = 1; k <= kOfferRunners; ++k) {
            int e = 0;
            // found goes up for accepted rides alone, since the right-hand side is skipped when
            // the state differs.
            if (offerState(r, k, e) != kOfferAccepted || ++found != n) continue;
            meeting = 1;
            race = r;
            runner = k;
            expected = e;
            return true;
        }
    return false;
}

int jockey::countOffers(int /*day*/, int& racesOffered, int& accepted) const {
    // The offers are kept per race and runner only, so the table is counted once for the day.
    racesOffered = 0;
    accepted = 0;
    int offers = 0;
    int highestRace = 0;
    for (int r = 1; r <= kOfferRaces; ++r)
        for (int k = 1; k <= kOfferRunners; ++k) {
            int e = 0;
            const int state = offerState(r, k, e);
            if (state == 0) continue;
            ++offers;
            // Races are visited in rising order, so a number above the highest so far marks the
            // first offer of a new race and each race counts once.
            if (r > highestRace) {
                highestRace = r;
                ++racesOffered;
            }
            if (state == kOfferAccepted) ++accepted;
        }
    return offers;
}

// An accepted ride takes precedence over every open offer. With offers alone the highest runner
// number is returned, and with neither, or a race out of range, the result is 0 and runner is left
// alone.
int jockey::rideInRace(int /*day*/, int /*meeting*/, int race, int& runner) const {
    int lastOffered = 0;
    for (int k = 1; k <= kOfferRunners; ++k) {
        int e = 0;
        const int state = offerState(race, k, e);
        if (state == kOfferAccepted) {
            runner = k;
            return kOfferAccepted;
        }
        if (state == 1) lastOffered = k;
    }
    if (lastOffered != 0) {
        runner = lastOffered;
        return 1;
    }
    return 0;
}

// ---- reputation -----------------------------------------------------------------------------

int jockey::reputationLevel() const { return std::max(1, 6 - player.reputation / 1000); }

// Gives the bounds of a level from reputationLevel: 3400 is level 3, which runs from 3000 up to
// 4000, the upper value already belonging to level 2. Levels beyond 6, which a negative reputation
// can produce, share the lower bound 0.
int jockey::reputationForLevel(int level, bool upper) {
    return upper ? (7 - level) * 1000 : (6 - std::min(level, 6)) * 1000;
}

// A separate scale on top of the levels, which all end at level 1 from 5000 on. Tier 1 is the
// highest and 0 means none; reputationForTier gives back the starting value of each.
int jockey::reputationTier() const {
    if (player.reputation >= 8000) return 1;
    if (player.reputation >= 7000) return 2;
    if (player.reputation >= 6000) return 3;
    return 0;
}

int jockey::reputationForTier(int t) {
    switch (t) {
        case 3: return 6000;
        case 2: return 7000;
        case 1: return 8000;
        default: return 0;
    }
}

int jockey::updateReputation(const rideResult& r, int bonus) {
    const int p = r.position;
    const int raceClass = gRules.raceClass(r.raceType, r.code == 1 ? 1 : 0, r.featureRef);
    const int group = gRules.groupLevel(r.raceType);
    // l measures the standing of the race: class 3 gives 4, and a group race of level 1 adds 4
    // more.
    int l = 7 - raceClass;
    if (group != 0) l += (3 - group) * 2;
    // Stored before any return, so after a ride that was not an accepted offer the old and new
    // values are equal and show no change.
    player.previousReputation = player.reputation;

    int e = 0;
    if (offerState(r.offerRace, r.offerRunner, e) != kOfferAccepted) return 0;

    if (r.notFinished) {
        // Not finishing costs a flat amount that grows with standing: a reputation of 4200 is
        // level 2 and loses (8 - 2) * 0.5 * 10 = 30. The bonus and the trainer's feedback are
        // skipped.
        const int m = static_cast<int>((8 - reputationLevel()) * 0.5 * -10);
        player.reputation = std::min(kReputationMax, player.reputation + m);
        return m;
    }

    const bool winner = p == 1;
    int m = 0;
    if (p <= e) {
        // Expected fifth, finishing second with l at 4 earns 15 * 3 + 10 * 5 = 95. Just meeting
        // the expectation still earns the second part.
        m = 15 * (e - p) + 10 * (l + 1);
        if (winner) m += 25;
        // Group races pay extra for the first three, 45 for group 1 and twice that for the winner,
        // but only in the front half: with 9 runners the place must be below 4.
        if (group != 0 && p <= 3 && p < r.runners / 2) {
            m += (4 - group) * 15;
            if (winner) m += (4 - group) * 15;
        }
        // Coming last earns nothing even if it was expected, and that includes a race with a
        // single runner.
        if (p == r.runners) m = 0;
    } else {
        // Expected third, finishing sixth at level 2 costs 10 * 3 + 30 = 60.
        m = 10 * (e - p) - static_cast<int>((8 - reputationLevel()) * 0.5 * 10);
    }

    // From here o is the reputation in thousands. Gains shrink as it rises: at 4 the factor is
    // 1.1, so 95 becomes 104, and at 5 it is 1.0.
    const int o = player.reputation / 1000;
    if (m > 0) m = static_cast<int>(m * (1.0 - o / 10.0 + 0.5));
    // A race beneath the rider's standing multiplies the loss: o of 5 against l of 2 makes -60
    // into -180. A race above it multiplies the gain, but in whole steps, so a gap of 1 changes
    // nothing and a gap of 4 triples it.
    if (o > l && m < 0) m *= o - l;
    else if (o < l && m > 0) m *= (l - o) / 2 + 1;

    if (r.bonusX) m += 75;
    // This case ends in a loss whatever was earned: 95 with l at 4 becomes -305, and a result that
    // is not negative is set to -10.
    if (r.bonusY) {
        m = m - 100 - 75 * l;
        if (m >= 0) m = -10;
    }
    m += bonus;
    // The halving comes after the bonuses, so a ride that did not win keeps half of those too.
    // Losses are not halved.
    if (!winner && m > 0) m /= 2;

    // Compares race class and reputation level on one scale. Class 6 gives 2 and level 3 gives 5,
    // a gap of 3: a gain of 110 shrinks to 70, while a loss of 51 grows to 91. With a gap of 1 the
    // loss factor is 0.6, which softens it.
    const int u = 8 - raceClass;
    const int v = 8 - reputationLevel();
    if (u < v) {
        if (m > 1) m = static_cast<int>(m * (1.0f - static_cast<float>(v - u) * 0.12f));
        else if (m < 0) m = static_cast<int>(static_cast<float>(m) * static_cast<float>(v - u) * 0.12f * 5.0f);
    }

    // Limited at the top alone; there is no lower bound, so the value can fall below zero.
    player.reputation = std::min(kReputationMax, player.reputation + m);
    if (r.horse != nullptr && r.horse->trainer() != nullptr)
        r.horse->trainer()->rideFeedback(this, r.horse, p, e, r.runners, r.raceType, r.featureRef, m,
                                         r.feedbackValue);
    return m;
}

// ---- the ride report ------------------------------------------------------------------------

void jockey::rideReport(std::string& line1, std::string& line2, const rideReportTexts& texts) const {
    // Although const, the report draws a few random numbers of its own, so two calls for the same
    // ride can differ in wording and both move the random sequence on.
    line1.clear();
    line2.clear();
    const lastRideRecord& L = lastRide;
    if (L.horse == nullptr) {
        line1 = textOf(kTextNoRide);
        return;
    }
    const gc::horse& h = *L.horse;
    const std::string who = h.name + " (" + name + "): ";
    const int v = L.variant[0];
    const int w = L.variant[1];
    const int x = L.variant[2];
    const int s = L.variant6;
    const auto& st = L.skillTests;

    // These rides get a fixed text instead of a full report. When several apply, the order of the
    // choice below decides, with specialA first and not finished last.
    if (L.specialA != 0 || L.specialB != 0 || L.runners == 1 || L.position == 0) {
        line1 = who;
        line2 = textOf(L.specialA != 0 ? kTextSpecialA
                       : L.specialB != 0 ? kTextSpecialB
                       : L.runners == 1 ? kTextOneRunner
                                        : kTextNotFinished);
        return;
    }

    const std::string title =
        texts.raceTitle(L.raceType, L.code, L.featureRace, L.distance, L.raceByte, L.raceValue);
    char buffer[512];
    if (L.disqualified != 0)
        std::snprintf(buffer, sizeof buffer, "%s    (disq)", title.c_str());
    else
        std::snprintf(buffer, sizeof buffer, "%s    (%i/%i)", title.c_str(), L.position, L.runners);
    line1 = buffer;
    std::string work = who + texts.tacticText(L.tactic);

    const int ailmentDays = h.attributes.ailmentDays;
    // An ailing horse or one of these tactics ends the report early. line1 is then overwritten
    // with the rider's sentence, so the race title is dropped, and line2 stays empty unless there
    // is an ailment.
    if (ailmentDays != 0 || L.tactic == 1 || L.tactic == 2 || L.tactic == 8) {
        append(work, "");
        line1 = work;
        // Three groups of texts by the length of the ailment: 60 days or more, 13 to 59, and below
        // 13.
        if (ailmentDays != 0)
            line2 = textOf(ailmentDays >= 60 ? 744 + v : ailmentDays < 13 ? 750 + v : 747 + v);
        return;
    }
    // The report's own copy; the stored block keeps the tactic as ridden.
    const int tactic = L.tactic > 8 ? L.tactic - 1 : L.tactic;

    if (L.disqualified != 0) {
        append(work, textOf(708 + w));
        line2 = work;
        return;
    }

    const int k = L.code != 0 ? 1 : 0;
    const float distance = static_cast<float>(L.distance);
    const bool winner = L.position == 1;
    const int mismatch = h.tripMismatch(distance, k, true, false);
    // Over longer trips the same mismatch weighs less. At distance 20 a mismatch of 5 is halved
    // twice in whole numbers, to 2 and then 1; beyond 26 it is halved three times.
    int halved = mismatch;
    if (L.distance > 12) halved /= 2;
    if (L.distance > 18) halved /= 2;
    if (L.distance > 26) halved /= 2;
    const int bestTrip = h.bestTrip(k);
    const int tolerance = h.tripTolerance(k, distance);

    bool poor = false;
    // Poor means finishing in about the last sixth: tenth or worse of 12. With fewer than 6
    // runners the division gives 0 and just the last place counts. Most of the friendlier remarks
    // below depend on this flag.
    if (L.position >= L.runners - L.runners / 6) {
        poor = true;
        if (halved <= (L.distance - 4) / 3 + 1) append(work, textOf(693 + s));
    }

    const int preferred = h.attributes.prefTactics;
    if (!winner && (st[0] != 0 || st[1] != 0) && !poor) {
        // A tactic close to the preferred one gets one text, and one more than 3 away gets
        // another, depending on the side. Anything between just closes the sentence.
        const int d = std::abs(tactic - preferred);
        if (d <= randInt(2) + 1) work += ", " + textOf(660 + v);
        else if (tactic < preferred && d > 3) work += ", " + textOf(666 + v);
        else if (tactic > preferred && d > 3) work += ", " + textOf(663 + v);
        else work += ".";
    } else {
        work += ".";
    }

    if (L.incidentA != 0) {
        append(work, "");
        switch (L.incidentA) {
            // The six-way draw s is folded to fit the texts at hand: s / 3 chooses between two, s
            // / 2 further down among three.
            case 3: work += textOf(762 + s / 3); break;
            case 2: work += textOf(764); break;
            case 1: work += textOf(765 + s / 3); break;
            case 4: if (s <= 2 && !winner) work += textOf(767 + s); break;
            default: break;
        }
    }
    if (L.incidentF != 0) {
        append(work, "");
        switch (L.incidentF) {
            case 1: work += textOf(800 + s / 2); break;
            case 2: work += textOf(803 + s / 2); break;
            case 4: work += textOf(806 + s / 2); break;
            default: break;
        }
    }

    // One remark at most, the first match in this order. Apart from runKind 5 and the last case,
    // these explain a defeat and are therefore closed to a winner.
    int runText = 0;
    if (L.runKind == 5) runText = 699 + x;
    else if (L.trackFlag != 0 && !winner) runText = L.courseHand == 1 ? 776 + x : 773 + x;
    else if (L.incidentB != 0 && !winner) runText = 779 + x;
    else if (L.tiredFlag != 0 && !winner) runText = 770 + x;
    else if (L.runKind == 6 && !winner) runText = 753 + x;
    else if (L.runKind == 7 && !winner) runText = 756 + x;
    else if (L.incidentE != 0 && st[0] != 0) runText = 759 + x;
    if (runText != 0) {
        append(work, textOf(runText));
        work += ".";
    }

    const bool longerThanTrip = L.distance > bestTrip + tolerance;
    if (winner) {
        // The default is replaced by the first special case that fits. The larger amount must be
        // tested before the smaller, or a prize above both would get the lesser text.
        int winText = 720 + s;
        if (L.deadHeat != 0) winText = 797 + x;
        else if (L.runKind == 1 || L.runKind == 2) winText = 738 + s;
        else if (L.prize > gRules.scaleMoney(8000)) winText = 732 + s;
        else if (L.prize > gRules.scaleMoney(4000)) winText = 726 + s;
        append(work, textOf(winText));
        if (st[0] != 0) {
            int f = mismatch;
            // Over more than 19 with k at 1, one step of mismatch is forgiven, so a value of 1
            // counts as a perfect trip.
            if (k == 1 && L.distance > 19) f -= 1;
            if (f == 0) append(work, textOf(794 + v));
            else if (halved != 0)
                append(work, textOf(longerThanTrip ? (halved > 1 ? 791 + v : 788 + v) : 785 + v));
        }
    }

    // A winner does not get here, as tests 2 and 3 were cleared when the ride was recorded.
    if (st[2] != 0 || st[3] != 0) {
        const bool matches = h.tripMatches(k, L.distance);
        // Says whether the trip counts as right for the horse. With test 4 passed the standard is
        // strict; without it a mismatch of up to 1 passes too, but just on a lucky draw.
        const bool shortComment =
            st[4] != 0 ? (halved == 0 || matches) : (halved <= 1 && randInt(3) == 0);
        if (shortComment) {
            if (!poor) append(work, textOf(669 + w));
        } else if (mismatch > 1) {
            if (k == 0 || mismatch > 3)
                append(work, textOf(L.distance < bestTrip ? 684 + w : 681 + w));
        } else if (k == 0) {
            if (!poor && (st[5] == 0 || matches)) append(work, textOf(672 + w));
            else append(work, textOf(L.distance < bestTrip + tolerance ? 678 + w : 675 + w));
        }
    }

    // Distance from the preferred going. The remark is kept for the front half: 0 or near it is
    // praised, more than 3 away is noted unless the surface is all-weather.
    const int g = std::abs(L.going - h.attributes.prefGoing);
    if ((st[0] != 0 || st[3] != 0) && L.position <= L.runners / 2) {
        if (g == 0 || (g == 1 && st[3] != 0)) append(work, textOf(711 + x));
        else if (g > 3 && !gRules.isAllWeatherGoing(L.going)) append(work, textOf(714 + x));
    }

    if ((st[6] != 0 || st[7] != 0) && randInt(2) != 0 && !poor && h.attributes.courseSpecialist == L.courseId)
        append(work, textOf(687 + x));

    // v moves the place needed for this remark, so that it does not appear for every such ride
    // beyond one fixed position.
    if (gRules.isAllWeatherGoing(L.going) && h.attributes.unusualBehaviour == 1 && v + 1 < L.position &&
        st[1] != 0 && st[2] != 0) {
        append(work, textOf(717 + x));
    } else if (!poor) {
        if (L.distance < bestTrip + tolerance && st[7] != 0) {
            if (L.position > L.runners / 2) append(work, textOf(690 + x));
            else if (L.position > 1) append(work, textOf(702 + x));
        } else if (((halved <= 1 && st[7] != 0) || texts.isFirstKindRace(L.raceType)) &&
                   L.position > L.runners / 2 && !texts.isSecondKindRace(L.raceType)) {
            append(work, textOf(705 + x));
        }
    } else if (!winner && L.incidentC != 0 && randInt(2) != 0) {
        append(work, textOf(782 + x));
    }

    // A place counts as good only in a large enough field: second needs 4 runners, third 6, and
    // fourth or fifth 20.
    const bool goodRun = winner || (L.position == 2 && L.runners > 3) || (L.position == 3 && L.runners > 5) ||
                         (L.position <= 5 && L.runners > 19);
    if (goodRun && L.featureRace != 0) {
        std::string raceName;
        std::string courseName;
        // The two names are used only when a next race was found; otherwise the report simply ends
        // here.
        if (texts.nextLikeRace(L.featureRace, raceName, courseName))
            append(work, textOf(kTextNextRaceA) + raceName + textOf(kTextNextRaceB) + courseName + ".");
    }
    line2 = work;
}

}  // namespace gc
