// The jockey's creation, flags, fees, retainers, periodic updates and the mail and milestone
// forwards; and the world's jockey lookups and people's season lengths.
#include "model/people/jockey.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/news/mailbox.h"
#include "model/people/milestones_record.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/racing/racecourse.h"
#include "model/rules/loc_text.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

// Shared by all jockeys; riddenWeight reads singleRaceMode from here.
gc::jockeyRuleSettings gJockeyRuleSettings;

namespace gc {

namespace {

// A full jockey id is region * 100000 + the 1-based place in that region's list, so 200015 is
// place 15 of region 2. An id below the factor means the current region.
constexpr int kRegionFactor = 100000;

// Creation ranges.
constexpr int kLightestWeight = 91;        // pounds
// Spreads are passed to randInt, whose draws start at 0, so the weights run from 91 to 124.
constexpr int kWeightSpread = 34;
constexpr int kFirstAge = 17;
constexpr int kAgeSpread = 30;
constexpr int kApprenticeFirstAge = 16;
constexpr int kFirstStrength = 70;
constexpr int kStrengthSpread = 55;
constexpr int kMinWeeklyRetainer = 50;
constexpr int kMinRetainerFee = 100;

// Player builds: weights in stones and pounds and strength.
constexpr int kMaleJumpsStones = 10;
constexpr int kMaleFlatStones = 8;
constexpr int kFemaleJumpsStones = 9;
constexpr int kFemaleFlatStones = 7;
constexpr int kFemaleFlatPounds = 8;
constexpr int kMaleStrength = 100;
constexpr int kFemaleStrength = 60;

// The weight a jockey rides at in a league or race-kit race.
constexpr int kSingleRaceWeight = 70;

// The daily fall of a player jockey's reputation by band.
constexpr int kReputationBandA = 3333;
constexpr int kReputationBandB = 6666;
constexpr int kReputationFallA = 5;
constexpr int kReputationFallB = 12;
constexpr int kReputationFallC = 20;

// The preset jockey's name and terms.
constexpr const char* kPresetJockeyName = "Sam Ashcombe";
constexpr int kPresetWeeklyRetainer = 1200;

// Looks at the home region, whereas plain ids are resolved in currentRegion. The result may be
// null and has to be checked.
regionRecord* homeTables() { return gWorld.regionTables(gGame.homeRegion); }

}  // namespace

// ---- the world's jockeys --------------------------------------------------------------------

jockey* world::nullJockey() const {
    // One shared object for the whole program, handed out in place of a null pointer. Anything
    // written to it would show up at each later failed lookup.
    static gc::jockey none;
    return &none;
}

// Splits the id as jockey does below; the two must agree, because jockey uses the index without
// checking it again.
bool world::isJockeyRef(int id) const {
    if (id < 1) return false;
    int region = currentRegion;
    int index = id;
    if (id >= kRegionFactor) {
        region = id / kRegionFactor;
        index = id % kRegionFactor;
    }
    const regionRecord* tables = regionTables(region);
    return tables != nullptr && index >= 1 && static_cast<std::size_t>(index) <= tables->jockeys.size();
}

// Never answers null: a bad id and an empty slot in the list both give the null jockey.
jockey* world::jockey(int id) const {
    if (!isJockeyRef(id)) return nullJockey();
    const int region = id >= kRegionFactor ? id / kRegionFactor : currentRegion;
    const int index = id >= kRegionFactor ? id % kRegionFactor : id;
    gc::jockey* j = regionTables(region)->jockeys[static_cast<std::size_t>(index) - 1];
    return j != nullptr ? j : nullJockey();
}

// The reverse of jockey(id), searching each region for the pointer itself. The answer carries the
// region even for the current one: the third jockey of region 2 gives 200003. A jockey in no list
// gives 0.
int world::jockeyListId(const gc::jockey* j) const {
    if (j == nullptr) return 0;
    for (int r = 1; r <= regionCount(); ++r) {
        const std::vector<gc::jockey*>& list = regionTables(r)->jockeys;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == j) return r * kRegionFactor + static_cast<int>(i) + 1;
    }
    return 0;
}

int world::flatJockeyCount(int region) const {
    const regionRecord* tables = regionTables(region);
    if (tables == nullptr) return 0;
    // Flat jockeys fill the front of the list and jumps jockeys the rest, from the 1-based place
    // firstJumpsJockey. With 100 jockeys and a first jumps place of 61 there are 60 flat and 40
    // jumps jockeys; 0 means that all are flat.
    if (tables->firstJumpsJockey == 0) return static_cast<int>(tables->jockeys.size());
    return tables->firstJumpsJockey - 1;
}

int world::jumpsJockeyCount(int region) const {
    const regionRecord* tables = regionTables(region);
    if (tables == nullptr || tables->firstJumpsJockey == 0) return 0;
    return static_cast<int>(tables->jockeys.size()) - tables->firstJumpsJockey + 1;
}

int world::rankedJockeyCount(int code, int region) const {
    const int playerJockeys = gGame.gameMode == kJockeyCareerMode ? gGame.playerCount : 0;
    switch (code) {
        case 0: return flatJockeyCount(region) + playerJockeys;
        case 1: return jumpsJockeyCount(region);
        default: return flatJockeyCount(region) + jumpsJockeyCount(region);
    }
}

int world::offSeasonLength() const {
    const int start = seasonStart();
    const int end = seasonEnd();
    // Handles a season that runs over the new year. Start 300 and end 100 leave 200 days; start 80
    // and end 310 in a year of 365 leave 80 + 365 - 310 = 135.
    return end < start ? start - end : start + daysInYear() - end;
}

// ---- creation -------------------------------------------------------------------------------

jockey::jockey() : lifeForm(noRollTag{}) {
    daysSinceRide = {};
    daysSinceWin = {};
}

// Mixes fixed patterns taken from the rank number with random draws. A lower rank number means a
// better jockey: the top half gets more skill and the chance of a speciality, and retainers and
// ride fees fall as the number rises.
jockey::jockey(int number, int jumpsIndex, bool isJumps) {
    const int F = gWorld.flatJockeyCount(gGame.homeRegion);
    this->number = number % kRegionFactor;
    rankNumber = number % kRegionFactor;
    const bool top = rankNumber < F / 2;

    player = jockeyPlayerRecord{};
    player.previousReputation = -1;
    player.reputation = kReputationStart;
    isJumpsJockey = isJumps ? 1 : 0;
    isApprentice = 0;
    lastRide = lastRideRecord{};

    baseWeight = ridingWeight = kLightestWeight + randInt(kWeightSpread);
    spareRatingA = 1 + randInt(5);
    spareRatingB = 1 + randInt(10);
    // Follows the last digit of the rank number and so stays within 1 to 10: rank 10 gives 1, rank
    // 19 gives 10.
    obedience = rankNumber % 10 + 1;
    honesty = 1 + randInt(10);

    raceCraft = 0;
    // Remainders 0 to 5 become -2 to 3, the others leave 0. Rank 16 gives -1 and rank 20 gives 3.
    if (rankNumber % 15 <= 5) raceCraft = static_cast<int8_t>(rankNumber % 15 - 2);

    tacticSpeciality = 0;
    // Only every fifth jockey of the top half has one: rank 5 gets 2, rank 10 gets 1. Value 3,
    // which isTacticSpecialist also knows, is not given out here.
    if (top && rankNumber % 5 == 0) tacticSpeciality = rankNumber % 2 != 0 ? 2 : 1;

    skill = top ? 5 + randInt(6) : 1 + randInt(10);

    const int h = randInt(3);
    if (isJumps) {
        const int L = 60 - jumpsIndex / 2 - h;
        weeklyRetainer = 5 * L;
        retainerFee = 20 * L;
    } else {
        // Rank 10 with h = 1 gives L = 109: a weekly retainer of 545, rounded down to 540, and a
        // fee of 4360, rounded down to 4300.
        const int L = 120 - rankNumber - h;
        weeklyRetainer = 5 * L;
        retainerFee = 40 * L;
    }
    // Rounding comes first and the floor second. The floors are needed because L shrinks to zero
    // and below for high rank numbers: rank 115 with h = 0 has L = 5, so its 25 a week becomes 20
    // and is then lifted to 50.
    weeklyRetainer = std::max(kMinWeeklyRetainer, weeklyRetainer / 10 * 10);
    retainerFee = std::max(kMinRetainerFee, retainerFee / 100 * 100);

    retainer = nullptr;
    attachedTrainer = nullptr;
    availableForHire = 0;

    int o = 0;
    if (isJumps) {
        const regionRecord* tables = homeTables();
        // Counts the whole list, flat jockeys included, since rank numbers of jumps jockeys are
        // measured against it below.
        const int n = tables != nullptr ? static_cast<int>(tables->jockeys.size()) : 0;
        o = randInt(10) + ((n - rankNumber) / 14) * 4 + 6;
    } else {
        // The division drops its remainder before the multiplication, so the fee moves in steps of
        // 14 ranks. With F = 60, rank 4 and a draw of 3, o is 3 + 4 * 6 + 8 = 35 and the ride fee
        // 175.
        o = randInt(10) + ((F - rankNumber) / 14) * 6 + 8;
    }
    rideFee = 5 * o;

    setAge(kFirstAge + randInt(kAgeSpread));
    bookings.fill(0);
    rollDaily();
    clearRaceRecord();
    // Reaches 124 at most, which still fits the signed byte; a spread above 58 would not.
    player.strength = static_cast<int8_t>(kFirstStrength + randInt(kStrengthSpread));
}

jockey::~jockey() = default;

void jockey::rollDaily() {
    dailyRollA = 1 + randInt(30);
    dailyRollB = randInt(20);
    dailyRollC = randInt(5);
}

// ---- statistics and flags -------------------------------------------------------------------

bool jockey::canClaim(int c) const {
    // An apprentice passes whatever the number of wins, even where claimAllowance has dropped to
    // 0. Other jockeys need an attached trainer and fewer wins in that code than the limit.
    return isApprentice != 0 || (attachedTrainer != nullptr && careerWins[c] < kClaimingJockeyWinLimit);
}

int jockey::claimAllowance(int c) const {
    if (isApprentice == 0) return 0;
    const int wins = careerWins[c];
    // The limits have to be tested from the lowest up, as the first that fits decides. Past the
    // last one the allowance is 0 although isApprentice stays set.
    if (wins <= kApprenticeLastWinsA) return kApprenticeAllowanceA;
    if (wins <= kApprenticeLastWinsB) return kApprenticeAllowanceB;
    if (wins <= kApprenticeLastWinsC) return kApprenticeAllowanceC;
    return 0;
}

bool jockey::isApprenticeOfCode(int c) const {
    if (isApprentice == 0 || careerWins[c] > kApprenticeLastWinsC) return false;
    return (c == 0 && isJumpsJockey == 0) || (c == 1 && isJumpsJockey != 0);
}

uint8_t jockey::hireableApprentice(int c) const {
    // Hands back the stored flag itself, so the answer is only as fresh as the last
    // refreshHireable or setAttachedTrainer.
    return isApprentice != 0 && careerWins[c] <= kApprenticeLastWinsC ? availableForHire : 0;
}

void jockey::refreshHireable() {
    availableForHire = 0;
    if (isApprentice == 0) return;
    if (attachedTrainer == nullptr) {
        availableForHire = 1;
    } else if (!gWorld.isPlayerTrainer(attachedTrainer) && randInt(10) == 0) {
        availableForHire = 1;
    }
}

void jockey::makeApprentice() {
    rideFee = 0;
    isApprentice = 1;
    attachedTrainer = nullptr;
    setAge(kApprenticeFirstAge + randInt(2));
}

bool jockey::wrongCode(int jumps) const {
    // Any value other than 0 and 1 counts as wrong for both kinds of jockey.
    return isJumpsJockey != 0 ? jumps != 1 : jumps != 0;
}

bool jockey::suitsCourse(const racecourse& course) const {
    return isJumpsJockey != 0 ? course.obstacleKind != 0 : course.obstacleKind == 0;
}

bool jockey::isTacticSpecialist(int tactic) const {
    switch (tacticSpeciality) {
        case 1: return tactic == 3 || tactic == 4;
        case 2: return tactic == 7;
        case 3: return tactic == 5;
        default: return false;
    }
}

void jockey::makePresetJockey() {
    setName(kPresetJockeyName, false);
    spareRatingA = 1;
    spareRatingB = 1;
    obedience = 1;
    skill = 10;
    weeklyRetainer = kPresetWeeklyRetainer;
}

bool jockey::isPlayersHorse(const gc::horse& h) { return h.isPlayerHorse(); }

int jockey::prefTacticsOf(const gc::horse& h) const { return h.attributes.prefTactics; }

int jockey::riddenWeight() const {
    return gJockeyRuleSettings.singleRaceMode ? kSingleRaceWeight : ridingWeight;
}

bool jockey::setWeight(int stones, int pounds) {
    // Fourteen pounds make a stone, so pounds stop at 13. A refused weight leaves both weights
    // unchanged; 7 stones 8 pounds is stored as 106.
    if (stones < 4 || stones > 13 || pounds < 0 || pounds > 13) return false;
    baseWeight = ridingWeight = stones * 14 + pounds;
    return true;
}

void jockey::setPlayerBuild(bool isMale) {
    // Only a jumps-only game uses the heavier builds: 140 pounds for a man and 126 for a woman,
    // against 112 and 106 otherwise.
    const bool jumpsGame = gGame.racingCode == kJumpsOnly;
    if (isMale) {
        setWeight(jumpsGame ? kMaleJumpsStones : kMaleFlatStones, 0);
        player.strength = kMaleStrength;
    } else {
        setWeight(jumpsGame ? kFemaleJumpsStones : kFemaleFlatStones, jumpsGame ? 0 : kFemaleFlatPounds);
        player.strength = kFemaleStrength;
    }
}

int jockey::honestyPercent() const { return static_cast<int>(gRules.percent(12, honesty + 2)); }
int jockey::obediencePercent() const { return static_cast<int>(gRules.percent(13, obedience + 3)); }
int jockey::skillPercent() const { return static_cast<int>(gRules.percent(15, skill + 5)); }

int jockey::retainerIdOrZero() const { return retainer != nullptr ? retainer->id : 0; }

// ---- retainers and attachments --------------------------------------------------------------

bool jockey::setRetainer(gc::trainer* t) {
    if (t == nullptr) {
        retainer = nullptr;
        // False answers both a release and a refusal, so a caller can't tell them apart by the
        // result. A new retainer needs the old one released with null first.
        return false;
    }
    if (retainer != nullptr) return false;
    retainer = t;
    return true;
}

bool jockey::setAttachedTrainer(gc::trainer* t) {
    attachedTrainer = t;
    // Keeps the flag in step with the attachment: gaining a trainer takes the jockey off the
    // market, losing one puts him back.
    availableForHire = t != nullptr ? 0 : 1;
    return true;
}

bool jockey::setForeignRideFee(int region) {
    if (!setRegion(region)) return false;
    // Comes after setRegion because isForeign depends on the jockey's region; at home the old fee
    // stays. Rank 12 gives 60 + 190 plus a draw of 0 to 45, so 250 to 295.
    if (isForeign()) rideFee = 30 * (rankNumber / 5) + 5 * randInt(10) + 190;
    return true;
}

// ---- periodic -------------------------------------------------------------------------------

void jockey::dailyUpdate() {
    for (int c = 0; c < kJockeyCodes; ++c) {
        // The value -1 is a marker, not a count, and must stay as it is; seasonEnd respects it
        // too.
        if (daysSinceWin[c] != -1) ++daysSinceWin[c];
        if (daysSinceRide[c] != -1) ++daysSinceRide[c];
    }
    // Moves each day's bookings one day nearer. Days must be taken in rising order, so that each
    // is copied before it is overwritten.
    for (int d = 1; d < kLastBookingDay; ++d)
        for (int m = 1; m <= kLastBookingMeeting; ++m)
            for (int r = 1; r <= kLastBookingRace; ++r)
                bookings[gridIndex(d, m, r)] = bookings[gridIndex(d + 1, m, r)];
    // The last day has nothing behind it to move in and would otherwise keep a second copy of its
    // bookings.
    const auto lastDay = bookings.begin() + gridIndex(kLastBookingDay, 0, 0);
    std::fill(lastDay, lastDay + kBookingMeetings * kBookingRaces, 0);
    rollDaily();
    if (mailbox) mailbox->dailyStep(true);
    player.rideOffers.fill(0);
    if (gGame.gameMode == kJockeyCareerMode) {
        const int r = player.reputation;
        // The fall depends on the value before it: 3332 loses 5, 3333 loses 12 and 6666 loses 20.
        player.reputation -= r < kReputationBandA ? kReputationFallA
                             : r < kReputationBandB ? kReputationFallB
                                                    : kReputationFallC;
    }
}

void jockey::seasonEnd(int c) {
    const int breakDays = gWorld.offSeasonLength();
    for (int k = 0; k < kJockeyCodes; ++k) {
        // With c = 0 only the flat figures are closed and with c = 1 only the jumps ones; any
        // other value closes both.
        if ((k == 0 && c == 1) || (k == 1 && c == 0)) continue;
        seasonRides[k] = 0;
        seasonPrize[k] = 0;
        seasonWins[k] = 0;
        if (k == 0) seasonPenalties = 0;
        // The daily counting doesn't cover the break between seasons, so its length is added in
        // one go.
        if (daysSinceRide[k] != -1) daysSinceRide[k] += breakDays;
        if (daysSinceWin[k] != -1) daysSinceWin[k] += breakDays;
    }
}

void jockey::seasonHistoryEnd(int c) {
    for (int k = 0; k < kJockeyCodes; ++k) {
        if ((k == 0 && c == 1) || (k == 1 && c == 0)) continue;
        // The rank has to be stored in slot 0 before the shift below moves it into the history.
        // This must also run before seasonEnd, which zeroes the prize money noted for a champion.
        rankBySeason[k][0] = gRules.jockeyRank(k, gWorld.jockeyListId(this));
        if (rankBySeason[k][0] == 1 && milestones) milestones->noteChampion(seasonPrize[k]);
        for (auto* table : {&winsBySeason[k], &ridesBySeason[k], &rankBySeason[k]}) {
            // Shifts each table one season back and drops the oldest: 3, 7, 5 becomes 0, 3, 7.
            // Copying from the back is needed because the ranges overlap; from the front, slot 0
            // would be repeated all along.
            std::copy_backward(table->begin(), table->end() - 1, table->end());
            (*table)[0] = 0;
        }
    }
}

// ---- mail box forwards ----------------------------------------------------------------------

int jockey::letterCount() const { return mailbox ? mailbox->letterCount() : 0; }
int jockey::unreadLetterCount() const { return mailbox ? mailbox->unreadCount() : 0; }
bool jockey::hasUnreadLetterToday() const { return mailbox && mailbox->hasUnreadToday(); }
const mailLetter* jockey::letter(int n) const { return mailbox ? mailbox->letter(n) : nullptr; }

// The answer points into the caller's subject string, so it holds only while that string lives
// unchanged. Without a mail box the subject carries the no-mail text and the body stays empty.
const char* jockey::letterText(int n, std::string& subject, std::string& body) const {
    subject.clear();
    body.clear();
    if (!mailbox) {
        subject = loc_text(kTextNoMail);
        return subject.c_str();
    }
    mailbox->letterText(n, subject, body);
    return subject.c_str();
}

void jockey::clearMail() { if (mailbox) mailbox->clear(); }
void jockey::removeLetter(int n) { if (mailbox) mailbox->removeLetter(n); }
void jockey::removeLetterIfAny(int n) { if (mailbox) mailbox->removeLetterIfAny(n); }
void jockey::setLetterRead(int n) { if (mailbox) mailbox->setRead(n); }
void jockey::setLetterReply(int n, int value) { if (mailbox) mailbox->setReply(n, value); }

bool jockey::postFeedbackExcellent(gc::trainer* from, const gc::horse* h, int raceType, int featureRef,
                                   int position, int gain) {
    // The mail box is made by the first feedback letter; until then the forwards above answer as
    // for an empty one.
    if (!mailbox) mailbox = std::make_unique<gc::mailbox>();
    // A null sender is allowed and goes in with an empty name.
    mailbox->postFeedbackExcellent(from, h, from != nullptr ? from->name.c_str() : "", raceType, featureRef,
                                   position, gain);
    return true;
}

bool jockey::postFeedbackGood(gc::trainer* from, const gc::horse* h, int raceType, int featureRef,
                              int position, int gain) {
    if (!mailbox) mailbox = std::make_unique<gc::mailbox>();
    mailbox->postFeedbackGood(from, h, from != nullptr ? from->name.c_str() : "", raceType, featureRef,
                              position, gain);
    return true;
}

bool jockey::postFeedbackPoor(gc::trainer* from, const gc::horse* h, int raceType, int featureRef,
                              int position, int penalty, int runners, int extraB) {
    if (!mailbox) mailbox = std::make_unique<gc::mailbox>();
    mailbox->postFeedbackPoor(from, h, raceType, featureRef, position, penalty, runners, extraB);
    return true;
}

// ---- milestone forwards ---------------------------------------------------------------------

const milestoneSlot* jockey::milestone(int n) const { return milestones ? milestones->milestone(n) : nullptr; }

int jockey::milestoneList(std::vector<const milestoneSlot*>& out) const {
    // Cleared even when there are no milestones, so the caller never sees entries from an earlier
    // call.
    out.clear();
    return milestones ? milestones->reachedList(out) : 0;
}

void jockey::createMilestones() {
    // Calling again keeps the record already there. Until it exists, seasonHistoryEnd notes no
    // championships.
    if (!milestones) milestones = std::make_unique<milestonesRecord>();
}

}  // namespace gc
