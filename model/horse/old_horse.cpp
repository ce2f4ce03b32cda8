// The previous edition's base record (gc::lifeForm6) with its saved form, and the
// construction, release and newborn roll of the old horse record (gc::horse6).
#include "model/horse/old_horse.h"

#include "model/core/binary_stream.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/creator_tag.h"
#include "model/horse/legend_data.h"
#include "model/racing/run_history.h"
#include "model/world/world.h"

namespace gc {

namespace {

constexpr int kNumberModulus = 100000;
constexpr int kFirstAge = 25;
constexpr int kAgeRange = 70;

// Falls back to region 1 when no home region is set, since region numbers start at 1 and setRegion
// refuses 0.
int homeRegionOrOne() { return gGame.homeRegion > 0 ? gGame.homeRegion : 1; }

}  // namespace

int horse6::readingSaveVersion = 0;

// ---- the old base part ---------------------------------------------------------------------

lifeForm6::lifeForm6() : age(kFirstAge + randInt(kAgeRange)), region(homeRegionOrOne()) {}

// Returns true in every case, so the result doesn't tell whether the text was used. Null counts as
// empty. A refused empty name becomes "-" and the age drops to 0, which makes isNewborn answer
// true.
bool lifeForm6::setName(const char* text, bool allowEmpty) {
    if (text != nullptr && text[0] != '\0') {
        name = text;
    } else {
        name.clear();
        if (!allowEmpty) {
            name = "-";
            age = 0;
        }
    }
    return true;
}

// Returns the age asked for, not the one stored: setAge(1000) stores 0 and returns 1000.
int lifeForm6::setAge(int a) {
    age = a < 0 || a > kMaxAge ? 0 : a;
    return a;
}

// The flag changes nothing, because each entry owns its text and frees it with the list.
void lifeForm6::clearBigWins(bool /*keepTexts*/) { bigWins.clear(); }

// Takes over the name and big wins only; age, id, number and region stay as they were. The list is
// emptied before the loop reads the source, so other must be a different record.
void lifeForm6::copyFrom(const lifeForm6& other) {
    name = other.name;
    clearBigWins(true);
    for (const bigWinEntry6& w : other.bigWins) {
        bigWinEntry6 copy = w;
        copy.spare = 0;   // the spare word is not copied
        bigWins.push_back(std::move(copy));
    }
}

bool lifeForm6::isForeign() const { return region != gGame.homeRegion; }

bool lifeForm6::setRegion(int r) {
    if (r < 1 || r > gWorld.regionCount()) return false;
    region = r;
    return true;
}

// Counts back from the newest win, so with five wins n = 1 gives index 4 and n = 5 gives index 0.
const bigWinEntry6* lifeForm6::bigWinFromEnd(int n) const {
    if (n <= 0 || n > bigWinCount()) return nullptr;
    return &bigWins[bigWins.size() - static_cast<std::size_t>(n)];
}

int lifeForm6::prizeMoneyInYear(int year) const {
    int total = 0;
    // Relies on the oldest-first order: for year 4 in a list of years 3, 4, 4, 5 it skips the 5,
    // adds both 4s and stops at the 3.
    for (auto it = bigWins.rbegin(); it != bigWins.rend(); ++it) {
        if (it->year > year) continue;
        if (it->year < year) break;
        total += gSchedule.racePrize(it->raceKey, gGame.homeRegion);
    }
    return total;
}

std::string lifeForm6::stripApostrophes(const char* text) {
    std::string out;
    for (const char* p = text; p != nullptr && *p != '\0'; ++p)
        if (*p != '\'') out += *p;
    return out;
}

void lifeForm6::write(binaryWriter& out, const char* nameOverride, bool idWithinRegion) const {
    std::string text = nameOverride != nullptr ? std::string(nameOverride) : name;
    // Cut to the same limit that read passes for the name.
    if (text.size() > static_cast<std::size_t>(kLifeFormNameMax)) text.resize(kLifeFormNameMax);
    out.text(text.c_str());
    out.i32(age);
    // Keeps the last five digits, so id 200045 is written as 45.
    out.i32(idWithinRegion ? id % kNumberModulus : id);
    out.i32(number);
    out.i32(region);
    out.i32(static_cast<int32_t>(bigWins.size()));
    for (const bigWinEntry6& w : bigWins) {
        for (int32_t v : {w.raceKey, w.raceRef, w.raceValue, w.year, w.raceFigure, w.fieldSize, w.horseFigure})
            out.i32(v);
        // Keeps the entry at ten slots; read skips this one in the same place.
        out.i32(0);   // the text slot: the text follows the entry
        out.i32(w.horseId);
        out.i32(w.spare);
        out.text(w.horseName);
    }
}

bool lifeForm6::read(binaryReader& in) {
    std::optional<std::string> stored = in.text(kLifeFormNameMax, "name too long");
    std::string newName = stored ? lifeForm::nameAsRead(std::move(*stored)) : std::string();
    const int32_t newAge = in.i32();
    const int32_t newId = in.i32();
    const int32_t newNumber = in.i32();
    const int32_t newRegion = in.i32();
    const int32_t n = in.count(bigWinEntry6::kBytes + 4, "bad big-win count");
    std::vector<bigWinEntry6> wins;
    for (int32_t i = 0; i < n && in.ok(); ++i) {
        bigWinEntry6 w;
        for (int32_t* v : {&w.raceKey, &w.raceRef, &w.raceValue, &w.year, &w.raceFigure, &w.fieldSize, &w.horseFigure})
            *v = in.i32();
        in.i32();   // the text slot means nothing in the file
        w.horseId = in.i32();
        w.spare = in.i32();
        w.horseName = in.text(kLifeFormNameMax, "big-win text too long");
        wins.push_back(std::move(w));
    }
    // Everything so far went into locals, so a failure at any point leaves the record untouched.
    if (!in.ok()) return false;
    name = std::move(newName);
    age = newAge;
    id = newId;
    number = newNumber;
    region = newRegion;
    bigWins = std::move(wins);
    return true;
}

// ---- the old horse: construction and release ---------------------------------------------

horse6::horse6(int seed, int sexSeed, int birthRegion) {
    // The base constructor has already drawn an age and region here. The second modulus wraps the
    // sum: seed 199999 with sexSeed 1 gives 99999 + 1, stored as 0.
    number = ((seed % kNumberModulus) + sexSeed) % kNumberModulus;
    career.originFlag = 0;
    attributes.ailment = 0;
    attributes.ailmentDays = 0;
    tail.sexSeed = static_cast<uint8_t>(sexSeed);
    tail.birthRegion = static_cast<uint8_t>(birthRegion);
    resetRaceRecord();
    randomiseNewborn(seed % kNumberModulus, false, 0);
}

horse6::horse6(blankTag) : lifeForm6(noRollTag{}) {}

// Defined here because the header only forward-declares the types its unique pointers delete.
horse6::~horse6() = default;

void horse6::release(bool keepLineage) {
    freeLineage(keepLineage);
    freeName();
    offspring.reset();
    runHistory.reset();
    legendData.reset();
    creatorTag.reset();
}

void horse6::detachOwned() {
    // A member-wise copy of an old record never shares these (they are unique pointers and
    // ancestor copies take fields one by one), so dropping them cannot free another's.
    pLinage.reset();
    offspring.reset();
    legendData.reset();
    runHistory.reset();
    creatorTag.reset();
    freeName();
}

void horse6::rollTag() {
    int v = 0;
    // Draws again on 0 or 1, so a rolled tag never equals the field's start value of 0.
    do {
        v = randInt(65534) - 32767;
    } while (v == 0 || v == 1);
    tag = v;
}

void horse6::clearPairing() {
    connections.mateId = 0;
    connections.matingDays = 0;
    connections.inFoal = 0;
    connections.matingKind = 0;
}

}  // namespace gc
