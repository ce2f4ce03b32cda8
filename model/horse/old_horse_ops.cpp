// Operations of the old horse record: the mirror through which it shares the current horse's
// rules, the fixed entry table, the newborn roll and ageing, and the operations whose
// behaviour differs from the current horse's.
#include <algorithm>
#include <type_traits>

#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/creator_tag.h"
#include "model/horse/legend_data.h"
#include "model/horse/old_horse.h"
#include "model/racing/run_history.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

// At this jumps stage hasJumpsStage answers false.
constexpr int kStageFlat = 0;
// The two region codes hasJumpsStage accepts, both for the game's home region and for the horse's
// own.
constexpr int kJumpsRegionA = 1;
constexpr int kJumpsRegionB = 4;

// addEntry sorts by this index and not by the raw day number.
int seasonIndex(int day) { return gRules.seasonDayIndex(day); }

// Runs one of the current horse's rules on the old record's mirror, takes the changes back and
// answers what the rule answered.
template <typename Rule>
auto mutate(horse6& h, Rule rule) {
    // The rule must make its changes on m. A shared field changed directly on h inside the rule is
    // lost when takeMirror writes the mirror back.
    gc::horse m = h.mirror();
    // A void answer cannot be held in a variable, so it needs a branch of its own.
    if constexpr (std::is_void_v<decltype(rule(m))>) {
        rule(m);
        h.takeMirror(m);
    } else {
        // The answer is held until the record has been updated. A rule must not answer a pointer
        // into m, which is gone once mutate returns.
        auto result = rule(m);
        h.takeMirror(m);
        return result;
    }
}

// The fields both records hold alike, copied from either record to the other: the mirror takes
// them out of the old record and takeMirror brings them back.
template <typename From, typename To>
void copySharedFields(const From& from, To& to) {
    // Fields not listed here, among them tag, eventFlag, the lineage and the offspring, come
    // through takeMirror unchanged. Age, big wins and entries differ in form and are converted by
    // the two callers. A new field that a rule may change has to be added here, or the change is
    // lost.
    to.name = from.name;
    // The two records hold the region in types of their own, so the cast takes the type of
    // whichever side is written.
    to.region = static_cast<decltype(to.region)>(from.region);
    to.id = from.id;
    to.number = from.number;
    to.raceRecord = from.raceRecord;

    // Copies just the base part common to both careers. The old career's originFlag and addedDay
    // are not carried and keep their values.
    static_cast<careerHead&>(to.career) = static_cast<const careerHead&>(from.career);
    to.career.characterCode = from.career.characterCode;
    to.career.noviceHurdles = from.career.noviceHurdles;
    to.career.noviceFences = from.career.noviceFences;
    to.career.jumpsStage = from.career.jumpsStage;
    to.career.jumpsPath = from.career.jumpsPath;

    // catalogueGrade and matingKind are missing from this group, so rules run on the mirror
    // neither see nor change them; the old record handles both itself.
    to.connections.catalogueFlatTrip = from.connections.catalogueFlatTrip;
    to.connections.catalogueJumpsTrip = from.connections.catalogueJumpsTrip;
    to.connections.catalogueGoing = from.connections.catalogueGoing;
    to.connections.mateId = from.connections.mateId;
    to.connections.matingDays = from.connections.matingDays;
    to.connections.inFoal = from.connections.inFoal;

    to.attributes = from.attributes;
    to.breeding = from.breeding;
    to.courseWins = from.courseWins;
    to.results = from.results;
    to.tail = from.tail;
}

}  // namespace

// ---- the mirror ----------------------------------------------------------------------------

gc::horse horse6::mirror() const {
    // Every call builds a whole new horse, with its big wins and entries. Changes to it reach this
    // record only through takeMirror.
    gc::horse h{horse::blankTag{}};
    copySharedFields(*this, h);
    h.birthYear = 0;
    // If age() answers 12 for birth year 0, an age of 4 gives birth year 8, and takeMirror turns 8
    // back into 4.
    h.birthYear = h.age() - age;   // so that the mirror's age is this record's age
    h.bigWins.clear();
    // The old entry's spare value has no place in bigWinEntry; takeMirror puts it back.
    for (const bigWinEntry6& w : bigWins)
        h.bigWins.push_back(bigWinEntry{w.raceKey, w.raceRef, w.raceValue, w.year, w.raceFigure, w.fieldSize,
                                        w.horseFigure, w.horseName, w.horseId});

    h.entries.clear();
    // Table places count from 1 and place 0 is unused. The second bound keeps a count that is too
    // large from reading past the arrays.
    for (int i = 1; i <= entries.count && i <= oldEntryTable::kMaxEntries; ++i) {
        raceEntry e;
        e.race = entries.races[static_cast<std::size_t>(i)];
        e.meeting = entries.meetings[static_cast<std::size_t>(i)];
        e.day = entries.days[static_cast<std::size_t>(i)];
        h.entries.push_back(e);
    }
    return h;
}

// Writes the mirror's state over this record. The big wins and the entry table are rebuilt from
// the mirror, so anything a rule removed there disappears here too.
void horse6::takeMirror(const gc::horse& h) {
    copySharedFields(h, *this);
    // A blank horse with birth year 0 gives the figure mirror() subtracted the age from.
    gc::horse probe{horse::blankTag{}};
    probe.birthYear = 0;
    age = probe.age() - h.birthYear;
    // Built apart from bigWins, whose spare values are still needed inside the loop.
    std::vector<bigWinEntry6> wins;
    for (std::size_t i = 0; i < h.bigWins.size(); ++i) {
        const bigWinEntry& w = h.bigWins[i];
        bigWinEntry6 e{w.raceKey, w.raceRef, w.raceValue, w.year, w.raceFigure, w.fieldSize, w.horseFigure,
                       w.horseName, w.horseId, 0};
        // Spare values are matched by place. With three old wins, a fourth one from the rule has
        // no partner and keeps 0.
        if (i < bigWins.size()) e.spare = bigWins[i].spare;
        wins.push_back(std::move(e));
    }
    bigWins = std::move(wins);

    oldEntryTable table;
    for (const raceEntry& e : h.entries) {
        // Entries beyond the fixed size of the table are dropped.
        if (table.count >= oldEntryTable::kMaxEntries) break;
        // The count is raised first, so the first entry goes to place 1.
        const std::size_t i = ++table.count;
        table.races[i] = e.race;
        table.meetings[i] = e.meeting;
        table.days[i] = e.day;
    }
    entries = table;
}

// ---- the entry table -----------------------------------------------------------------------

bool horse6::addEntry(int day, int meeting, int race) {
    // Only the same day, meeting and race together count as a duplicate; a second entry on the
    // same day is accepted.
    for (int i = 1; i <= entries.count; ++i)
        if (entries.days[i] == day && entries.meetings[i] == meeting && entries.races[i] == race) return false;
    // A full table refuses the entry and stays as it was.
    if (entries.count >= oldEntryTable::kMaxEntries) return false;
    std::size_t i = ++entries.count;
    entries.days[i] = day;
    entries.meetings[i] = static_cast<uint8_t>(meeting);
    entries.races[i] = static_cast<uint8_t>(race);
    // Restore season-day order by exchanging neighbours.
    while (i > 1 && seasonIndex(entries.days[i - 1]) > seasonIndex(entries.days[i])) {
        // The three arrays run in parallel, so all must be exchanged together. With season days 10
        // and 30 in place, a new 20 changes places with 30 and stops behind 10; entries with equal
        // days keep the order in which they were added.
        std::swap(entries.days[i - 1], entries.days[i]);
        std::swap(entries.meetings[i - 1], entries.meetings[i]);
        std::swap(entries.races[i - 1], entries.races[i]);
        --i;
    }
    return true;
}

int horse6::findEntry(int day) const { return mirror().findEntry(day); }

// n counts from 1. On false the outputs are not written.
bool horse6::entryAt(int n, int& day, int& race, int& meeting) const {
    if (n < 1 || n > entries.count) return false;
    day = entries.days[n];
    race = entries.races[n];
    meeting = entries.meetings[n];
    return true;
}

// An empty table asks for place 0, which entryAt refuses. Otherwise this is the latest entry in
// season order, as addEntry keeps the table sorted.
bool horse6::lastEntry(int& day, int& race, int& meeting) const { return entryAt(entries.count, day, race, meeting); }

bool horse6::removeEntry(int day, int meeting, int race) {
    for (int i = 1; i <= entries.count; ++i) {
        if (entries.days[i] != day || entries.meetings[i] != meeting || entries.races[i] != race) continue;
        // Moving the later entries down one place keeps the order and leaves no gap, which the
        // other loops rely on.
        for (int j = i; j < entries.count; ++j) {
            entries.days[j] = entries.days[j + 1];
            entries.meetings[j] = entries.meetings[j + 1];
            entries.races[j] = entries.races[j + 1];
        }
        // oldEntryTable::write saves all places whatever the count, so without these zeros the
        // removed entry's values would still go into the file.
        entries.days[entries.count] = 0;
        entries.meetings[entries.count] = 0;
        entries.races[entries.count] = 0;
        --entries.count;
        return true;
    }
    return false;
}

// The rule shortens the mirror's entry list, and takeMirror rebuilds the table from what remains.
void horse6::dropPastEntries(int day) { mutate(*this, [&](gc::horse& m) { m.dropPastEntries(day); }); }

int horse6::daysToLastEntry(int day) const { return mirror().daysToLastEntry(day); }
int horse6::seasonDaysToLastEntry(int day) const { return mirror().seasonDaysToLastEntry(day); }
bool horse6::canTakeEntryOn(int today, int windowDay, int span) const {
    return mirror().canTakeEntryOn(today, windowDay, span);
}

int horse6::dropVanishedEntries(const raceEntryWindow& window) {
    return mutate(*this, [&](gc::horse& m) { return m.dropVanishedEntries(window); });
}

int horse6::withdrawFromOpenRaces(int /*levelLimit*/, bool /*declaredOnly*/, raceEntryWindow& window) {
    int removed = 0;
    int i = 1;
    while (i <= entries.count) {
        // Taken as copies because removeEntry shifts the table under place i.
        const int day = entries.days[i];
        const int meeting = entries.meetings[i];
        const int race = entries.races[i];
        const int row = gRules.daysFromToday(day);
        const bool later = gRules.isBeforeInSeason(day, gGame.today);
        // The meeting is tested first, so raceCount is not asked about a meeting beyond the
        // window's count.
        if (later && (meeting > window.meetingCount(row) || race > window.raceCount(row, meeting))) {
            removeEntry(day, meeting, race);   // the same place is examined again
            ++removed;
        } else {
            ++i;
        }
    }
    return removed;
}

void horse6::withdrawEntries(bool /*all*/, raceEntryWindow& /*window*/) {
    // The old record reads its entries here and withdraws none of them.
}

void horse6::withdrawFromBarredRaces(raceEntryWindow& /*window*/) {
    // The old record tests each race's age condition but withdraws nothing.
}

// ---- newborn roll and ageing ---------------------------------------------------------------

void horse6::randomiseNewborn(int seed, bool keepSex, int option) {
    // These four values are saved because the roll below writes the mirror's version over them.
    const uint8_t path = career.jumpsPath;
    const uint8_t stage = career.jumpsStage;
    const uint8_t tier = attributes.tier;
    const int sex = tail.sex;
    // The rule is given 0 whatever option was passed; the option's effect is worked out below.
    mutate(*this, [&](gc::horse& m) { m.randomiseNewborn(seed, keepSex, 0); });
    // No world step assigns an old horse a jumps path or a first jumps stage.
    career.jumpsPath = path;
    career.jumpsStage = stage;
    if (option == 0) {
        rollTag();
        // The catalogue grade, rolled from the tier.
        const int t = attributes.tier;
        int grade = 0;
        // The draws happen when this is called, so a grade settled by its first draw uses up no
        // more random numbers.
        const auto fallback = [] { return randInt(2) != 0 ? 2 : (randInt(2) != 0 ? 3 : 0); };
        // The tier is the one just rolled. With even draws, tier 3 gives grade 1 two times in
        // three and tier 2 one time in two, the rest going to the fallback, which gives 2 half the
        // time and 3 or 0 a quarter each. Tier 1 gives 1, 2, 3 and 0 equally often: 1/4, then 3/4
        // x 1/3, then half of what is left for each. Any other tier stays at 0.
        if (t == 3) grade = randInt(3) != 0 ? 1 : fallback();
        else if (t == 2) grade = randInt(2) != 0 ? 1 : fallback();
        else if (t == 1) grade = randInt(4) == 0 ? 1 : (randInt(3) == 0 ? 2 : (randInt(2) != 0 ? 3 : 0));
        connections.catalogueGrade = static_cast<uint8_t>(grade);
    } else {
        // The tag moves on by one in place of a new roll, which also shifts the side pacifierSide
        // answers.
        ++tag;
        // With an option the tier and the sex stay as they were.
        attributes.tier = tier;
        tail.sex = sex;
    }
    clearPairing();
    // Every caller, reincarnate included, is left with a horse that has no lineage.
    freeLineage(false);
    eventFlag = 0;
}

// The mirror carries neither tag, matingKind nor eventFlag, so these are set here and not by the
// rule.
void horse6::foalBaseRoll() {
    ++tag;
    mutate(*this, [](gc::horse& m) { m.foalBaseRoll(); });
    connections.matingKind = 0;
    eventFlag = 0;
    freeLineage(false);
}

void horse6::yearlyUpdate() {
    // The mirror's birth year is worked out from this age, so it must rise first for the rule to
    // see the new age.
    ++age;
    mutate(*this, [](gc::horse& m) { m.yearlyUpdate(); });
}

// Everything runs in one mutate call, so the steps build on one mirror and the record is written
// once at the end.
void horse6::initialiseAsAge(int a, bool keepRatings) {
    mutate(*this, [&](gc::horse& m) {
        m.setAge(a);
        // At age 3 the first draw succeeds one time in 15 and the second halves that. isEntire
        // comes last, so the draws are made for other horses too.
        const bool geldNow = a >= 3 && randInt(std::max(0, 18 - a)) == 0 && randInt(2) != 0 && m.isEntire();
        if (geldNow) m.tail.sex = kSexGelding;
        else if (m.tail.sex == kSexFilly && m.age() > 4) m.tail.sex = kSexMare;
        else if (m.tail.sex == kSexColt && m.age() > 3) m.tail.sex = kSexHorse;
        // The old order: the age is set to 3, 4, .., a before each year's steps.
        for (int year = 3; year <= a; ++year) {
            // The steps of a year must see that year's age. For a two-year-old the loop does not
            // run at all.
            m.setAge(year);
            m.yearlyAbilityStep(true);
            m.dispositionDecay();
        }
        m.setAge(a);
        // A two-year-old gets no initial ratings here, whatever keepRatings says.
        if (a > 2 && !keepRatings) m.initialRatings(true);
        // Growth is counted from age 2: a two-year-old starts at 0, a four-year-old at two years
        // of days.
        m.attributes.growthDays = (a - 2) * gWorld.daysInYear();
        m.attributes.improvementMature = 330 + randInt(370);
        const int t = m.tripOf(kKindFlat);
        // Drawn at every age, although only ages 2 and 3 use it.
        const int c = randInt(5);
        m.attributes.green = 0;
        if (a == 2 || a == 3) {
            // Longer trips add growth in steps of 100, rounding down: trip 8 adds nothing, trip 9
            // adds 100 and trip 13 adds 200. One time in five another 100 is added.
            m.attributes.growthDays += ((t - 5) / 4 + (c == 0 ? 1 : 0)) * 100;
            if (randInt(7) == 0) {
                // One horse in seven gets here. At age 2 this gives 1 or 2, at age 3 it gives 0 or
                // 1; a 2 is then mostly lowered to 1, and at three, two in three go back to 0.
                int green = randInt(2) - a + 3;
                if (green > 1 && randInt(6) != 0) --green;
                if (a == 3 && randInt(3) != 0) green = 0;
                m.attributes.green = static_cast<uint8_t>(std::max(0, green));
            }
        }
        m.careerAtAge();
        // Placed after initialRatings and careerAtAge, so that no jumps rating they may have set
        // remains at three or younger.
        if (m.age() <= 3) {
            m.career.rating[kKindFences] = kUnrated;
            m.career.rating[kKindHurdles] = kUnrated;
        }
    });
}

void horse6::reincarnate(int a, const char* newName, int origin) {
    // A legend is not handed to the all-time greats before its legend data goes.
    legendData.reset();
    raceRecord.fill(0);
    setName(newName, false);
    // A two-year-old goes back to the young sexes, and a gelding becomes a colt again.
    if (a == 2) {
        if (tail.sex == kSexGelding || tail.sex == kSexHorse) tail.sex = kSexColt;
        if (tail.sex == kSexMare) tail.sex = kSexFilly;
    }
    initialiseAsAge(a, false);
    runHistory.reset();
    creatorTag.reset();
    resetRaceRecord();
    // Option 1 makes the roll keep the tier and sex, so the sex given by the first ageing
    // survives. It also frees the lineage.
    randomiseNewborn(number, origin != 0, 1);
    // The newborn roll has changed the record, so an older horse is aged once more.
    if (a != 2) initialiseAsAge(a, false);
    // initialiseAsAge has already turned colts above three into horses, so this further draw
    // concerns those left as colts at three.
    if (a > 2 && randInt(std::max(0, 18 - a)) == 0 && randInt(2) != 0 && tail.sex == kSexColt) {
        tail.sex = kSexGelding;
    } else {
        if (a >= 5 && tail.sex == kSexFilly) tail.sex = kSexMare;
        if (tail.sex == kSexColt && age > 4) tail.sex = kSexHorse;
    }
    career.originFlag = origin;
}

// ---- operations with differences of their own ---------------------------------------------

void horse6::establishedRatings() {
    // An ability of 100 gives 10 + 90 plus 0 to 16, so 100 to 116. The two jumps ratings take no
    // account of ability and fall between 98 and 147.
    career.rating[kKindFlat] = (attributes.ability - 60) / 4 + randInt(17) + 90;
    career.rating[kKindFences] = 98 + randInt(50);
    career.rating[kKindHurdles] = 98 + randInt(50);
    // The limits belong to the current horse's rule. Only the three ratings are copied back, so
    // the rest of the record is not rewritten.
    gc::horse m = mirror();
    for (int k = 0; k < 3; ++k) m.clampRating(k);
    for (int k = 0; k < 3; ++k) career.rating[k] = m.career.rating[k];
}

// A mate of 0 keeps the mate already recorded while the days and kind change. Both are stored in a
// byte, so they must fit 0 to 255.
void horse6::pairWith(int mate, int days, int kind) {
    if (mate != 0) connections.mateId = mate;
    connections.matingDays = static_cast<uint8_t>(days);
    connections.matingKind = static_cast<uint8_t>(kind);
}

// A horse without a trainer keeps its pairing.
void horse6::breakPairing() {
    // The mate's pairing is not touched.
    if (career.trainer != nullptr) clearPairing();
}

int horse6::breedingStatus(int& days, int& inFoal, int& textId, int& kind) const {
    // Read from this record because the mirror does not carry matingKind.
    kind = connections.matingKind;
    return mirror().breedingStatus(days, inFoal, textId);
}

int horse6::geld() {
    const int cost = mutate(*this, [](gc::horse& m) { return m.geld(); });
    // A cost of 0 leaves the event flag as it was.
    if (cost != 0) eventFlag = 1;
    return cost;
}

int horse6::pacifierSide(int& side) const {
    // For a tag of 0 or more this gives -1, 0 or 1: tag 6 gives -1, 7 gives 0, 8 gives 1. The side
    // stays the same until the tag changes.
    side = tag % 3 - 1;
    return attributes.requiresPacifier;
}

// All three must hold: a jumps region as the game's home, one as the horse's own, and a stage
// other than flat.
bool horse6::hasJumpsStage() const {
    const int home = gGame.homeRegion;
    const auto jumpsRegion = [](int r) { return r == kJumpsRegionA || r == kJumpsRegionB; };
    return jumpsRegion(home) && jumpsRegion(region) && career.jumpsStage != kStageFlat;
}

// Changes this record in place, so call it on the copy to be exported. The answer is false on
// every path.
bool horse6::prepareExportCopy(bool clearForm) {
    creatorTag.reset();
    if (clearForm) {
        // Ending the text at its first character empties the form; the characters behind it stay
        // in the array.
        career.flatForm[0] = '\0';
        career.jumpsForm[0] = '\0';
        career.addedDay = gGame.today;
    }
    if (!runHistory) runHistory = std::make_unique<gc::runHistory>();
    return false;
}

// ---- operations the same as the current horse's -----------------------------------------

int horse6::rating(int k) const { return mirror().rating(k); }
// This and the similar one-line readers build a full mirror for each call. Code asking several
// questions of one horse does better to keep one mirror, as parentEstimate does.
bool horse6::isRated(int k) const { return mirror().isRated(k); }
bool horse6::isLowRated(int k) const { return mirror().isLowRated(k); }
int horse6::abilityBand(bool useRating) const { return mirror().abilityBand(useRating); }

// Changes go through mutate so that the record takes back what the rule did; calling the rule on
// mirror() alone would change a copy that is thrown away.
void horse6::setRating(int value, int k) { mutate(*this, [&](gc::horse& m) { m.setRating(value, k); }); }
void horse6::raiseRating(int delta, int k) { mutate(*this, [&](gc::horse& m) { m.raiseRating(delta, k); }); }
void horse6::lowerRating(int delta, int k) { mutate(*this, [&](gc::horse& m) { m.lowerRating(delta, k); }); }
void horse6::unrateAll() { mutate(*this, [](gc::horse& m) { m.unrateAll(); }); }
void horse6::appendFormFigure(int code, bool jumps) {
    mutate(*this, [&](gc::horse& m) { m.appendFormFigure(code, jumps); });
}
void horse6::setSex(int code) { mutate(*this, [&](gc::horse& m) { m.setSex(code); }); }
void horse6::changeCondition(int delta) { mutate(*this, [&](gc::horse& m) { m.changeCondition(delta); }); }
void horse6::changeFitness(int delta) { mutate(*this, [&](gc::horse& m) { m.changeFitness(delta); }); }
void horse6::recordRun(const runResult& run, uint8_t flag) {
    mutate(*this, [&](gc::horse& m) { m.recordRun(run); });
    // The flag exists only in the old record, so the rule is not given it and it is stored here.
    eventFlag = flag;
}
void horse6::resetRaceRecord() { mutate(*this, [](gc::horse& m) { m.resetRaceRecord(); }); }
void horse6::clearRecord() { mutate(*this, [](gc::horse& m) { m.clearRecord(); }); }
void horse6::clearSeason(int which) { mutate(*this, [&](gc::horse& m) { m.clearSeason(which); }); }
void horse6::addPrizeMoney(int amount, int c) { mutate(*this, [&](gc::horse& m) { m.addPrizeMoney(amount, c); }); }
void horse6::dailyStep(int today) { mutate(*this, [&](gc::horse& m) { m.dailyStep(today); }); }
void horse6::restDay() { mutate(*this, [](gc::horse& m) { m.restDay(); }); }
void horse6::shiftTrip(int delta, int k) { mutate(*this, [&](gc::horse& m) { m.shiftTrip(delta, k); }); }
void horse6::yearlyAbilityStep(bool direct) { mutate(*this, [&](gc::horse& m) { m.yearlyAbilityStep(direct); }); }
void horse6::setCourseSpecialist(int courseNumber) {
    mutate(*this, [&](gc::horse& m) { m.setCourseSpecialist(courseNumber); });
}
// Takes back every shared field and not just the breeding block.
void horse6::snapshotBreedingValues(int reduction) {
    mutate(*this, [&](gc::horse& m) { m.snapshotBreedingValues(reduction); });
}

const char* horse6::formFigures(bool jumps) const {
    // The mirror is gone when the function returns, so the text is kept in a static string. The
    // next call, for any horse, overwrites it, so copy the text before asking for another.
    static std::string text;
    text = mirror().formFigures(jumps);
    return text.c_str();
}

// Nothing is copied here, so the text the rule answers must not be stored inside the horse.
const char* horse6::sexText() const { return mirror().sexText(); }

const char* horse6::conditionText() const {
    static std::string text;
    const char* t = mirror().conditionText();
    // A std::string cannot be made from a null pointer, so no text becomes an empty one. Callers
    // never receive null.
    text = t != nullptr ? t : "";
    return text.c_str();
}

bool horse6::wonLastTime() const { return mirror().wonLastTime(); }
int horse6::formScore(bool jumps) const { return mirror().formScore(jumps); }
bool horse6::isUnraced() const { return mirror().isUnraced(); }
int horse6::totalPrizeMoney() const { return mirror().totalPrizeMoney(); }
bool horse6::meetsConditions(int conditionCode, int c) const { return mirror().meetsConditions(conditionCode, c); }
bool horse6::isFemale() const { return mirror().isFemale(); }
bool horse6::isMale() const { return mirror().isMale(); }
bool horse6::isGelding() const { return mirror().isGelding(); }
bool horse6::isEntire() const { return mirror().isEntire(); }
bool horse6::sexIn(bool colt, bool gelding, bool entire, bool filly, bool mare) const {
    return mirror().sexIn(colt, gelding, entire, filly, mare);
}
int horse6::tripOf(int k, int q) const { return mirror().tripOf(k, q); }
int horse6::tripQ(int k) const { return mirror().tripQ(k); }
int horse6::bestTrip(int k) const { return mirror().bestTrip(k); }
int horse6::tripTolerance(int k, float x) const { return mirror().tripTolerance(k, x); }
bool horse6::tripSuits(int k, int furlongs) const { return mirror().tripSuits(k, furlongs); }
bool horse6::isSprinter() const { return mirror().isSprinter(); }
bool horse6::isStayer() const { return mirror().isStayer(); }
int horse6::ceilingBand() const { return mirror().ceilingBand(); }
int horse6::effectiveAbility(int r) const { return mirror().effectiveAbility(r); }
int horse6::reserveAt(int furlongs) const { return mirror().reserveAt(furlongs); }
int horse6::speedAtGoing(int going, bool allWeatherTrack, int furlongs) const {
    return mirror().speedAtGoing(going, allWeatherTrack, furlongs);
}
int horse6::goingMatch(int going) const { return mirror().goingMatch(going); }
bool horse6::hasLostHeart() const { return mirror().hasLostHeart(); }
bool horse6::breathingOperated() const { return mirror().breathingOperated(); }
// Asks the shared rule, whereas pacifierSide answers the stored requiresPacifier value as it
// stands.
int horse6::needsPacifier() const { return mirror().needsPacifier(); }
bool horse6::slowDeveloper() const { return mirror().slowDeveloper(); }
// The rule sees this record's age through the birth year that mirror() works out.
bool horse6::shouldRetireByAge() const { return mirror().shouldRetireByAge(); }
int horse6::jumpingAbility(bool ageAdjusted) const { return mirror().jumpingAbility(ageAdjusted); }
bool horse6::readyForFences() const { return mirror().readyForFences(); }
int horse6::fitnessBand() const { return mirror().fitnessBand(); }
int horse6::conditionLevel() const { return mirror().conditionLevel(); }
int horse6::fitnessValue() const { return mirror().fitnessValue(); }
int horse6::freshnessBand() const { return mirror().freshnessBand(); }
bool horse6::ailmentAllowsRacing() const { return mirror().ailmentAllowsRacing(); }
int horse6::ailmentSeverity() const { return mirror().ailmentSeverity(); }
bool horse6::shortLayoff() const { return mirror().shortLayoff(); }
bool horse6::longLayoff() const { return mirror().longLayoff(); }
int horse6::saleValue() const { return mirror().saleValue(); }
bool horse6::isFlatCareer() const { return mirror().isFlatCareer(); }
bool horse6::isJumpsCareer() const { return mirror().isJumpsCareer(); }
// Works on the mirror because both catalogue trips are among the shared fields; the catalogue
// grade is not and must be read from connections.
int horse6::catalogueTrip(int k) const { return mirror().catalogueTrip(k); }
bool horse6::hasPlayerTrainer() const { return mirror().hasPlayerTrainer(); }
bool horse6::isPlayerHorse() const { return mirror().isPlayerHorse(); }

}  // namespace gc
