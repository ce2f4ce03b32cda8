// The common part of every person and horse: name, age, big wins, race-record counters, saved form.
#include "model/life_form/life_form.h"

#include <cstring>

#include "model/core/binary_stream.h"
#include "model/core/random.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"

namespace gc {

namespace {

// Keeps what people and horses have in common: a name, a birth year from which the age is derived,
// a list of big wins and a table of one-byte race counters. Results enter through
// recordRaceResult, which can book one race in several triples, and the record queries read or add
// up those triples. The public record methods fold c to 0 or 1, which selects one of two parallel
// sets of triples. Saving and reading must keep the same field order, and a read changes the
// object only after the whole record has arrived.
constexpr int kBigWinSlots = 9;
constexpr int kBigWinBytes = 4 * kBigWinSlots;
constexpr int kGroupLevels = 3;
constexpr int kRaceClasses = 7;

int homeRegion() { return gGame.homeRegion; }
int yearNumber() { return gGame.yearNumber; }

// A stored name longer than 30 characters keeps its first 30, and then only what stands
// before the last "(" within them (with one blank in front of it dropped).
std::string cutStoredName(std::string text) {
    if (text.size() > static_cast<std::size_t>(kLifeFormNameKept)) text.resize(kLifeFormNameKept);
    std::size_t open = text.rfind('(');
    if (open != std::string::npos) {
        // A bracket at position 0 leaves an empty name; the test on open keeps the index from
        // going below 0.
        if (open > 0 && text[open - 1] == ' ') --open;
        text.resize(open);
    }
    return text;
}

}  // namespace

lifeForm::lifeForm() {
    region = static_cast<uint8_t>(homeRegion());
    // A record's region must not be 0, so a home region of 0 falls back to 1.
    if (region == 0) region = 1;
    birthYear = yearNumber() - randInt(70) - 25;
}

lifeForm::~lifeForm() = default;

bool lifeForm::setName(const char* text, bool allowEmpty) {
    if (text != nullptr && text[0] != '\0') {
        name = text;
    } else if (allowEmpty) {
        name.clear();
    } else {
        name = "-";
        // When an empty name is not allowed, the record also loses its age: the birth year becomes
        // the current year, so age() gives 0.
        birthYear = yearNumber();
    }
    return true;
}

bool lifeForm::isPlaceholder() const { return false; }

int lifeForm::ageInYear(int year) const { return year - birthYear; }

int lifeForm::age() const { return yearNumber() - birthYear; }

int lifeForm::setAge(int newAge) {
    // The age itself is not stored, so it goes on growing as the game's year number advances.
    birthYear = yearNumber() - newAge;
    return birthYear;
}

void lifeForm::yearlyUpdate() {}

bool lifeForm::setRegion(int r) {
    if (r < 1 || r > gWorld.regionCount()) return false;
    region = static_cast<uint8_t>(r);
    return true;
}

bool lifeForm::isForeign() const { return region != homeRegion(); }
bool lifeForm::isHome() const { return !isForeign(); }
bool lifeForm::isInRegion(int r) const { return region == r; }

const bigWinEntry* lifeForm::bigWinFromEnd(int n) const {
    if (n <= 0 || n > bigWinCount()) return nullptr;
    // With 5 wins, n = 1 gives index 4, the newest, and n = 5 gives index 0. The pointer must not
    // be kept across a change of the list.
    return &bigWins[bigWins.size() - static_cast<std::size_t>(n)];
}

void lifeForm::addBigWin(int raceRef, int raceFigure, int fieldSize, int horseFigure, const horse* h,
                         int programmeKey, int programmeValue) {
    bigWinEntry win;
    win.raceKey = programmeKey;
    win.raceRef = raceRef;
    win.raceValue = programmeValue;
    win.year = gGame.yearNumber;
    win.raceFigure = raceFigure;
    win.fieldSize = fieldSize;
    win.horseFigure = horseFigure;
    // Without a horse the name stays unset, which is not the same as an empty name, and the id
    // stays 0.
    if (h != nullptr) {
        win.horseName = h->name;
        win.horseId = h->id;
    }
    // Appending keeps the list in year order, and prizeMoneyInYear relies on that to stop early.
    bigWins.push_back(std::move(win));
}

void lifeForm::clearBigWins(bool /*freeTexts*/) { bigWins.clear(); }

int lifeForm::prizeMoneyInYear(int year) const {
    int total = 0;
    // Newest first: later years are skipped and the first earlier year ends the walk.
    for (auto it = bigWins.rbegin(); it != bigWins.rend(); ++it) {
        if (it->year > year) continue;
        if (it->year < year) break;
        // The prize is looked up at the time of the call for the present home region, not taken
        // from the stored win.
        total += gSchedule.racePrize(it->raceKey, gGame.homeRegion);
    }
    return total;
}

void lifeForm::bumpTriple(int t, int resultType) {
    auto bump = [this](int at) {
        // A full counter stays at 255, since one more step would wrap the byte to 0.
        if (raceRecord[at] < kCounterMax) ++raceRecord[at];
    };
    bump(3 * t);
    // Result type 1 adds a win, types 2 and 3 add a place, and other types add only the run.
    // Triple 5 occupies bytes 15, 16 and 17.
    if (resultType == 1) bump(3 * t + 1);
    else if (resultType == 2 || resultType == 3) bump(3 * t + 2);
}

void lifeForm::recordRaceResult(int resultType, int raceType, bool featureRace, int c) {
    if (c != 0) c = 1;
    const int level = gRules.patternLevel(raceType);
    // The branches exclude each other, so their order matters: a listed handicap that is also a
    // feature race is booked as listed, not as a feature handicap.
    if (level > 0) {
        bumpTriple(groupTriple(level, c), resultType);
        if (featureRace) bumpTriple(featureGroupTriple(c), resultType);
    } else if (raceType == racingRules::kListed || raceType == racingRules::kListedHandicap) {
        bumpTriple(listedTriple(c), resultType);
    } else if (featureRace && gRules.isHandicap(raceType)) {
        bumpTriple(featureHandicapTriple(c), resultType);
    }
    // Each result is also booked by class, whichever branch ran above. The class is held to 1 to 7
    // because class 8 with c = 0 would give triple 21, which belongs to class 1 with c = 1.
    int k = gRules.raceClass(raceType, c, featureRace ? 1 : 0);
    if (k < 1) k = 1;
    if (k > kRaceClasses) k = kRaceClasses;
    bumpTriple(classTriple(k, c), resultType);
}

int lifeForm::groupRecord(int& runs, int& places, int& wins, int level, int c, bool cumulative) const {
    runs = places = wins = 0;
    if (c != 0) c = 1;
    // Level 0 asks for all three levels together, whatever the caller passed as cumulative.
    if (level == 0) {
        level = kGroupLevels;
        cumulative = true;
    }
    if (level < 1 || level > kGroupLevels) return 0;
    // The walk goes down to level 1, so a cumulative level 2 adds levels 2 and 1 but not 3.
    for (int l = level; l >= 1; --l) {
        const int t = groupTriple(l, c);
        runs += tripleRuns(t);
        wins += tripleWins(t);
        places += triplePlaces(t);
        if (!cumulative) break;
    }
    return wins;
}

int lifeForm::classRecord(int& runs, int& places, int& wins, int raceClass, int c, bool cumulative) const {
    runs = places = wins = 0;
    if (c != 0) c = 1;
    // Class 0 answers zeros here; it is no request for a total, as level 0 is in groupRecord.
    if (raceClass < 1 || raceClass > kRaceClasses) return 0;
    for (int k = raceClass; k >= 1; --k) {
        const int t = classTriple(k, c);
        runs += tripleRuns(t);
        wins += tripleWins(t);
        places += triplePlaces(t);
        if (!cumulative) break;
    }
    return wins;
}

void lifeForm::listedRecord(int& runs, int& places, int& wins, int c) const {
    const int t = listedTriple(c != 0 ? 1 : 0);
    runs = tripleRuns(t);
    places = triplePlaces(t);
    wins = tripleWins(t);
}

int lifeForm::listedWins(int c) const { return tripleWins(listedTriple(c != 0 ? 1 : 0)); }

void lifeForm::featureGroupRecord(int& runs, int& places, int& wins, int c) const {
    const int t = featureGroupTriple(c != 0 ? 1 : 0);
    runs = tripleRuns(t);
    places = triplePlaces(t);
    wins = tripleWins(t);
}

void lifeForm::featureHandicapRecord(int& runs, int& places, int& wins, int c) const {
    const int t = featureHandicapTriple(c != 0 ? 1 : 0);
    runs = tripleRuns(t);
    places = triplePlaces(t);
    wins = tripleWins(t);
}

int lifeForm::groupWins(int c, int level) const {
    if (level < 1 || level > kGroupLevels) return 0;
    return tripleWins(groupTriple(level, c != 0 ? 1 : 0));
}

int lifeForm::bestGroupWin(int c) const {
    for (int level = 1; level <= kGroupLevels; ++level)
        if (groupWins(c, level) > 0) return level;
    return 0;
}

int lifeForm::bestGroupPlacing(int c) const {
    for (int level = 1; level <= kGroupLevels; ++level) {
        const int t = groupTriple(level, c != 0 ? 1 : 0);
        // Wins are tested too because a winning result does not raise the places counter.
        if (tripleWins(t) > 0 || triplePlaces(t) > 0) return level;
    }
    return 0;
}

void lifeForm::toggleGroupWin(int level, int c) {
    if (level < 1 || level > kGroupLevels) return;
    const int at = 3 * groupTriple(level, c != 0 ? 1 : 0);
    // The triple is overwritten, not added to: with any win present it becomes all zeros,
    // otherwise one run, one win and no place. Class and feature triples do not follow this
    // change.
    const bool hasWin = raceRecord[at + 1] != 0;
    raceRecord[at] = hasWin ? 0 : 1;
    raceRecord[at + 1] = hasWin ? 0 : 1;
    raceRecord[at + 2] = 0;
}

void lifeForm::randomiseRecord(bool fullHistory) {
    auto setTriple = [this](int t, int runs, int wins, int places) {
        raceRecord[3 * t] = static_cast<uint8_t>(std::min(runs, kCounterMax));
        raceRecord[3 * t + 1] = static_cast<uint8_t>(std::min(wins, kCounterMax));
        raceRecord[3 * t + 2] = static_cast<uint8_t>(std::min(places, kCounterMax));
    };
    int sumRuns = 0, sumWins = 0, sumPlaces = 0;
    for (int level = 1; level <= kGroupLevels; ++level) {
        int a = randInt(10) + 3;
        if (randInt(10) == 0) a = randInt(25) + 10;
        if (!fullHistory && randInt(12) != 0) a /= 2;
        // A base of 10 shrinks to 7 at level 2 and to 4 at level 3 before the draw is taken off.
        // The result can fall to 0 or below, which the check after these lines turns into an empty
        // triple.
        if (level == 2) a = static_cast<int>(0.75 * a) - randInt(5);
        if (level == 3) a = static_cast<int>(0.45 * a) - randInt(5);
        if (a <= 0) {
            setTriple(groupTriple(level, 0), 0, 0, 0);
            continue;
        }
        // Wins start above half the runs: 7 runs give 3 + 1 = 4, plus the draw.
        int wins = randInt(a / 2) + a / 2 + 1;
        if (randInt(20) == 0) wins = a;
        const int places = wins < a ? randInt(a - wins) : 0;
        setTriple(groupTriple(level, 0), a, wins, places);
        sumRuns += a;
        sumWins += wins;
        sumPlaces += places;
    }
    // The sums of the three levels go into both the feature-group triple and the class 1 triple.
    // Only triples for c = 0 are filled; the others keep their counts.
    setTriple(featureGroupTriple(0), sumRuns, sumWins, sumPlaces);
    setTriple(classTriple(1, 0), sumRuns, sumWins, sumPlaces);
    const int spans[] = {5, 4, 3, 2};
    for (int k = 2; k <= 5; ++k) {
        const int runs = randInt(spans[k - 2]);
        // A skipped class keeps the counts it had before, so a completely new roll needs
        // clearRaceRecord first.
        if (runs == 0) continue;
        const int x = randInt(runs / 2);
        setTriple(classTriple(k, 0), runs, runs - x, randInt(x + 1));
    }
    const int listedRuns = randInt(8);
    if (listedRuns > 0) {
        const int wins = randInt(listedRuns);
        setTriple(listedTriple(0), listedRuns, wins, randInt(listedRuns - wins));
    }
}

void lifeForm::write(binaryWriter& out, const char* nameOverride) const {
    std::string text = nameOverride != nullptr ? std::string(nameOverride) : name;
    // The name is held to the same limit that read passes to the reader.
    if (text.size() > static_cast<std::size_t>(kLifeFormNameMax)) text.resize(kLifeFormNameMax);
    out.text(text.c_str());
    out.i32(birthYear);
    out.i32(id);
    out.i32(number);
    out.u8(region);
    out.bytes(raceRecord.data(), raceRecord.size());
    out.i32(static_cast<int32_t>(bigWins.size()));
    for (const bigWinEntry& w : bigWins) {
        out.i32(w.raceKey);
        out.i32(w.raceRef);
        out.i32(w.raceValue);
        out.i32(w.year);
        out.i32(w.raceFigure);
        out.i32(w.fieldSize);
        out.i32(w.horseFigure);
        out.i32(0);  // the text slot: the text follows the entry
        out.i32(w.horseId);
        out.text(w.horseName);
    }
}

std::string lifeForm::nameAsRead(std::string text) {
    if (text.size() > static_cast<std::size_t>(kLifeFormNameMax)) text.resize(kLifeFormNameMax);
    // The cut applies to a stored length of 31 or more, that is 30 characters and the NUL.
    if (text.size() >= static_cast<std::size_t>(kLifeFormNameKept)) text = cutStoredName(std::move(text));
    return text;
}

bool lifeForm::read(binaryReader& in) {
    std::optional<std::string> storedName = in.text(kLifeFormNameMax, "name too long");
    std::string newName;
    if (storedName) newName = nameAsRead(std::move(*storedName));
    const int32_t newBirthYear = in.i32();
    const int32_t newId = in.i32();
    const int32_t newNumber = in.i32();
    const uint8_t newRegion = in.u8();
    std::array<uint8_t, kRaceRecordBytes> newRecord{};
    in.bytes(newRecord.data(), newRecord.size());
    // An entry needs at least nine 4-byte slots and 4 bytes for its text, 40 bytes in all.
    const int32_t n = in.count(kBigWinBytes + 4, "bad big-win count");
    std::vector<bigWinEntry> wins;
    wins.reserve(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n && in.ok(); ++i) {
        bigWinEntry w;
        w.raceKey = in.i32();
        w.raceRef = in.i32();
        w.raceValue = in.i32();
        w.year = in.i32();
        w.raceFigure = in.i32();
        w.fieldSize = in.i32();
        w.horseFigure = in.i32();
        in.i32();  // the text slot means nothing in the file
        w.horseId = in.i32();
        w.horseName = in.text(kLifeFormNameMax, "big-win text too long");
        wins.push_back(std::move(w));
    }
    if (!in.ok()) return false;
    name = std::move(newName);
    birthYear = newBirthYear;
    id = newId;
    number = newNumber;
    region = newRegion;
    raceRecord = newRecord;
    bigWins = std::move(wins);
    return true;
}

void lifeForm::copyFrom(const lifeForm& other) {
    // Only the common part is copied, so fields of a derived class stay as they are. The id is
    // copied as well, and both records then carry the same one.
    birthYear = other.birthYear;
    region = other.region;
    id = other.id;
    number = other.number;
    name = other.name;
    raceRecord = other.raceRecord;
    bigWins = other.bigWins;
}

int lifeForm::memoryFootprint() const {
    int size = 4 + static_cast<int>(name.size());
    for (const bigWinEntry& w : bigWins) size += 82 + (w.horseName ? static_cast<int>(w.horseName->size()) : 0);
    return size;
}

}  // namespace gc
