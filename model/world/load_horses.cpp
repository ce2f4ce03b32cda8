// The horse population of a new world: the colt and filly name lists, every horse created and
// named in one pass (the foreign ones given region, age, sex and trip), the home horses aged in
// blocks, and the world's horse slots and name pools.
#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/core/random.h"
#include "model/core/text_stream.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/programme/schedule.h"
#include "model/rules/racing_rules.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"

// Shared by every rotateInitial call and raised by one or two for each name changed, so the letter
// a name gets depends on how many names were changed before it.
int gInitialRotation = 1;

namespace {

constexpr int kShortestTrip = 5;     // furlongs of the distance tables
constexpr int kLongestTrip = 36;
constexpr int kTripRows = kLongestTrip - kShortestTrip + 1;
constexpr int kAgeSlots = 12;
constexpr int kOldestAge = 12;
constexpr int kFirstBlockAge = 3;
// The short-trip caps of the foreign two-year-olds, by the region's seven-step cycle.
constexpr std::array<int, 7> kShortTripCaps = {5, 6, 7, 8, 5, 6, 8};
constexpr int kSeedOffsetRange = 16;
constexpr const char* kRotationLetters = "ABCDEFGHIJLMNOPRST";
constexpr int kRotationLetterCount = 18;
constexpr int kOldHorseDraws = 10000;
constexpr int kOldHorseAge = 6;

// Regions are numbered from 1, so the step after the last one wraps to 1 and not to 0.
int nextRegion(int region) { return region >= gWorld.regionCount() ? 1 : region + 1; }

// The working tables of the creation pass, for one region.
struct regionPass {
    int created = 0;
    int ageCursor = 0;
    int lowAge = 2;
    int highAge = 6;
    std::array<int, kAgeSlots + 1> sexToggle{};   // by age 1..12: 1 male, 2 female
    std::array<int, kTripRows> tripsWanted{};     // foreign horses still to give each trip
    int juvenileCycle = 0;
};

// The first distance from start on with horses wanted, or a random one with races.
int tripFor(regionPass& pass, int region, int& searchFrom) {
    // searchFrom stays on the distance found, so successive calls fill one distance until its
    // count is used up and only then move on. Once nothing is wanted, each call falls through to
    // the random distance.
    for (int d = searchFrom; d <= kLongestTrip; ++d) {
        if (pass.tripsWanted[static_cast<std::size_t>(d - kShortestTrip)] != 0) {
            searchFrom = d;
            return d;
        }
    }
    return gSchedule.randomDistance(region);
}

// Sets up a foreign horse: age, sex and, when its region's programme has races, its trip.
void setUpForeignHorse(gc::horse& h, int region, regionPass& pass, int& searchFrom) {
    const int age = pass.ageCursor;
    // Ages are dealt in turn and not drawn: with a range of 2 to 6 the horses get 2, 3, 4, 5, 6, 2
    // and so on, which spreads a region evenly over its ages.
    pass.ageCursor = pass.ageCursor >= pass.highAge ? pass.lowAge : pass.ageCursor + 1;
    int& toggle = pass.sexToggle[static_cast<std::size_t>(std::clamp(age, 0, kAgeSlots))];
    // Each age has its own toggle, flipped before use, so the sexes alternate within an age. A
    // toggle that starts at 1 becomes 2 and gives a filly first.
    toggle = toggle >= 2 ? 1 : toggle + 1;
    if (gSchedule.racesAtDistance(region, 0) > 0) {
        const int e = tripFor(pass, region, searchFrom);
        int k = e;
        // About one horse in three from 7 furlongs up gets a trip of its own near the wanted one:
        // for e = 10 that is 9, 10 or 11.
        if (randInt(3) == 0 && e >= 7) k = e - 1 + randInt(3);
        const int cap = kShortTripCaps[static_cast<std::size_t>(pass.juvenileCycle)];
        h.makeImport(region, age, std::min(k, cap) != 0, k);
        if (e >= kShortestTrip && e <= kLongestTrip) {
            // The count is taken off the wanted distance e, not the varied trip k, so the
            // variation does not upset the quotas. A random distance may have nothing left to
            // give, hence the check that stops the count going below zero.
            int& wanted = pass.tripsWanted[static_cast<std::size_t>(e - kShortestTrip)];
            if (wanted > 0) --wanted;
        }
    }
    if (toggle == 1) h.makeColt();
    else h.makeFilly();
    // Only a two-year-old moves the cap cycle on; horses of other ages leave it where it is.
    if (h.age() == 2) pass.juvenileCycle = (pass.juvenileCycle + 1) % static_cast<int>(kShortTripCaps.size());
}

}  // namespace

namespace gc {

void world::addHorseName(const char* name, int female) {
    namePools[female != 0 ? 1 : 0].emplace_back(name != nullptr ? name : "");
}

// Names are handed out in file order by a cursor and stay in the pool. An empty string means the
// pool is used up. The pointer refers to the pool's own string, so copy it before the pool is
// changed.
const char* world::nextHorseName(int female) {
    const std::size_t k = female != 0 ? 1 : 0;
    if (namePoolNext[k] >= namePools[k].size()) return "";
    return namePools[k][namePoolNext[k]++].c_str();
}

// Makes h's name available in one of two ways, ignoring case: another horse that bears it is
// renamed from the pool of its sex, or else the name is struck from the pools. The first match
// ends the work; false means that nobody had it or that h has no name.
bool world::freeHorseName(const gc::horse& h) {
    if (h.name.empty()) return false;
    for (horseSlot* slot : horseSlots) {
        gc::horse* other = slot != nullptr && slot->holdsHorse() ? slot->horse() : nullptr;
        if (other == nullptr || other == &h || !equalNoCase(other->name.c_str(), h.name.c_str())) continue;
        other->setName(nextHorseName(other->isFemale() ? 1 : 0), false);
        return true;
    }
    for (std::size_t k = 0; k < namePools.size(); ++k) {
        auto& pool = namePools[k];
        for (std::size_t i = 0; i < pool.size(); ++i) {
            if (!equalNoCase(pool[i].c_str(), h.name.c_str())) continue;
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(i));
            // Erasing a name already handed out shifts the rest down. With the cursor at 5 and
            // name 2 erased, the next unused name now sits at 4; without this step it would be
            // skipped.
            if (i < namePoolNext[k]) --namePoolNext[k];
            return true;
        }
    }
    return false;
}

// Region 0 stands for the current region and sex 0 keeps the sex the horse was built with. An
// unknown region gives null before anything is added, so callers that pass one must check the
// result.
horseSlot* world::newHorseSlot(int seed, int seedOffset, int region, int state, int sex, int option,
                               bool initialiseAge) {
    if (region == 0) region = currentRegion;
    if (regionTables(region) == nullptr) return nullptr;
    auto h = std::make_unique<gc::horse>(seed, seedOffset, region, option);
    h->setRegion(region);
    if (sex != 0) h->setSex(sex);
    if (initialiseAge) h->initialiseAsAge(0, false);
    auto* slot = new gc::horseSlot();
    horseSlots.push_back(slot);
    // Taken after the slot is appended, so ids are 1-based positions in horseSlots. It must also
    // come before setHorse, which moves h away.
    h->id = static_cast<int>(horseSlots.size());
    slot->setHorse(std::move(h), state);
    const int kind = state == kSlotBreeding ? kBreedingHorseList
                     : horseSlot::holdsSummaryState(state) ? kRetiredHorseList
                                                            : kRacingHorseList;
    addToRegionList(*slot, kind);
    return slot;
}

void world::addToRegionList(horseSlot& slot, int kind) {
    regionRecord* tables = regionTables(slot.region());
    if (tables == nullptr || kind < 0 || kind >= kHorseListKinds) return;
    tables->horseLists[static_cast<std::size_t>(kind)].push_back(slot.id());
    // Being on the retired list implies a finished state: any state other than retired or ended is
    // overwritten with retired.
    if (kind == kRetiredHorseList && slot.state != kSlotRetired && slot.state != kSlotEnded) slot.state = kSlotRetired;
}

// k is a 1-based place in the region's racing list, not a horse id; the list holds the id, which
// is then looked up.
gc::horse* world::regionHorse(int k, int region) const {
    const regionRecord* tables = regionTables(region);
    if (tables == nullptr || k < 1) return nullptr;
    const auto& list = tables->horseLists[kRacingHorseList];
    if (static_cast<std::size_t>(k) > list.size()) return nullptr;
    return horse(list[static_cast<std::size_t>(k) - 1]);
}

}  // namespace gc

void readHorseNames(const char* fileName, int female) {
    const std::string path = dbPath(fileName);
    textStream in(false);
    if (!in.open(path.c_str(), "rb")) databaseFatal("Can't get horse file!", path);
    char line[kTextLineSize];
    if (!in.readLine(line, true)) databaseFatal("can't read horse line", path);
    const int count = std::atoi(line);
    // The first name is taken even when the count says none.
    for (int n = 0; n < std::max(count, 1); ++n) {
        // A file with fewer names than its count ends the reading quietly. The shortage shows only
        // when createHorses finds a pool used up.
        if (!in.readLine(line, true)) break;
        databaseName(line);
        gWorld.addHorseName(line, female);
    }
}

// Swaps the initial of names such as "A Bcd". Its length 5 plus a rotation of 1 gives index 6, so
// it becomes "G Bcd" and the rotation goes to 2. Names shorter than four characters, or without a
// letter and a space in front, stay as they are.
void rotateInitial(char* name) {
    if (name == nullptr || std::strlen(name) < 4 || !std::isalpha(static_cast<unsigned char>(name[0])) ||
        name[1] != ' ')
        return;
    const int length = static_cast<int>(std::strlen(name));
    int index = (length + gInitialRotation) % kRotationLetterCount;
    // The letters in the table are all different, so one further step is enough to guarantee a
    // changed initial.
    if (kRotationLetters[index] == name[0]) {
        ++gInitialRotation;
        index = (length + gInitialRotation) % kRotationLetterCount;
    }
    name[0] = kRotationLetters[index];
    ++gInitialRotation;
}

int randomOldHorseForTrip(bool male, int trip) {
    const gc::regionRecord* tables = gWorld.regionTables(gWorld.currentRegion);
    if (tables == nullptr || tables->horseLists[gc::kRacingHorseList].empty()) return 0;
    // The tolerance widens with the trip: 8 furlongs accepts 7 to 9, 12 accepts 10 to 14, and 20
    // accepts 17 to 23.
    const int window = trip < 10 ? 1 : trip < 16 ? 2 : 3;
    // Drawing at random avoids favouring horses early in the list. The limit on draws ends the
    // search when no horse fits, and the answer is then 0, which is no horse's id.
    for (int draw = 0; draw < kOldHorseDraws; ++draw) {
        gc::horse* h = gRules.randomRegionHorse(gWorld.currentRegion);
        if (h == nullptr || h->isFemale() == male) continue;
        if (std::abs(h->bestTrip(gc::kKindFlat) - trip) > window) continue;
        if (h->isPlayerTrained() || h->age() <= kOldHorseAge) continue;
        return h->id;
    }
    return 0;
}

int distanceAtCount(int region, int n) {
    // Without races the sum below would never grow and the endless loop would not reach n.
    if (gSchedule.racesAtDistance(region, 0) <= 0) return 0;
    int sum = 0;
    // Walks the distances as if the races were laid end to end. With 3 races at 5 furlongs and 4
    // at 6, n = 5 gives 6. An n beyond the total wraps round to the shortest distance and goes on
    // counting.
    for (int d = kShortestTrip;; d = d >= kLongestTrip ? kShortestTrip : d + 1) {
        sum += gSchedule.racesAtDistance(region, d);
        if (sum >= n) return d;
    }
}

void createHorses(int shuffleHorses) {
    gRules.intakeQuota(0, true);
    readHorseNames("colts.db", 0);
    readHorseNames("fillies.db", 1);

    const int regions = gWorld.regionCount();
    const int home = gGame.homeRegion;
    int leading = 0;
    int best = -1;
    for (int r = 1; r <= regions; ++r) {
        const int share = gSchedule.regionShare(r);
        // The strict comparison lets the lowest region number win a tie, and starting from -1 lets
        // a region with share 0 still lead.
        if (share > best) {
            best = share;
            leading = r;
        }
    }
    gWorld.leadingRegion = leading;

    // One extra element lets region numbers index the table directly; element 0 is unused.
    std::vector<regionPass> passes(static_cast<std::size_t>(regions) + 1);
    for (int r = 1; r <= regions; ++r) {
        regionPass& p = passes[static_cast<std::size_t>(r)];
        gWorld.regionAgeRange(r, p.lowAge, p.highAge);
        p.ageCursor = p.lowAge;
        for (int a = 1; a <= kAgeSlots; ++a) p.sexToggle[static_cast<std::size_t>(a)] = randInt(2) + 1;
        const int share = gSchedule.regionShare(r);
        for (int d = kShortestTrip; d <= kLongestTrip; ++d)
            p.tripsWanted[static_cast<std::size_t>(d - kShortestTrip)] = gSchedule.distanceNeed(r, d, share);
    }

    // Horse s always has seed s, so this offset is what varies the seeding between worlds. Without
    // shuffling it is 0.
    const int seedOffset = shuffleHorses == 1 ? randInt(kSeedOffsetRange) + 1 : 0;
    const int total = gWorld.horseTotal();
    const int foreign = gWorld.foreignHorseTotal();
    int region = home;
    bool foreignPhase = false;
    bool backHome = false;
    int searchFrom = kShortestTrip;
    for (int s = 1; s <= total; ++s) {
        if (!backHome) {
            // The foreign horses are the last ones created: with 100 in total and 30 foreign, this
            // holds at s = 71. The home horses therefore come first in the slots.
            if (s == total - foreign + 1) {
                foreignPhase = true;
                region = nextRegion(region);
                searchFrom = kShortestTrip;
            }
            // Skips regions that already have their share, and several in a row if need be. Home
            // ends the walk: after one round any horses left over are created there, and backHome
            // stops further changes of region.
            while (foreignPhase && region != home &&
                   passes[static_cast<std::size_t>(region)].created >= gSchedule.regionShare(region)) {
                region = nextRegion(region);
                // The search position is shared by all regions while the wanted trips are per
                // region, so it must restart with each new one.
                searchFrom = kShortestTrip;
            }
            if (foreignPhase && region == home) backHome = true;
        }
        gc::horseSlot* slot = gWorld.newHorseSlot(s, seedOffset, region, gc::kSlotRacing, 0, 0, false);
        gc::horse& h = *slot->horse();
        regionPass& pass = passes[static_cast<std::size_t>(region)];
        ++pass.created;
        // This has to precede the naming, because it settles the sex that decides which name list
        // is used.
        if (region != home) setUpForeignHorse(h, region, pass, searchFrom);
        const char* name = gWorld.nextHorseName(h.isFemale() ? 1 : 0);
        if (name[0] == '\0')
            databaseFatalRef("Fatal: Can't set horse name (the name lists are used up). Ref: ", s,
                             dbPath(h.isFemale() ? "fillies.db" : "colts.db"));
        if (!h.setName(name, false)) databaseFatalRef("Fatal: Can't set horse name. Ref: ", s, dbPath("colts.db"));
    }

    // The home horses after the two-year-olds are aged in blocks by the age quotas.
    gWorld.currentRegion = home;
    const gc::regionRecord* tables = gWorld.regionTables(home);
    if (tables == nullptr) return;
    const std::vector<int>& list = tables->horseLists[gc::kRacingHorseList];
    // Skips the two-year-olds' quota at the front of the list. With quotas of 40 for age two and
    // 30 for age three, places 0 to 39 are passed over and 40 to 69 are aged three. Horses beyond
    // the last quota stay as created.
    std::size_t next = static_cast<std::size_t>(std::max(0, gRules.intakeQuota(2, false)));
    for (int age = kFirstBlockAge; age <= kOldestAge && next < list.size(); ++age) {
        const int quota = gRules.intakeQuota(age, false);
        for (int k = 0; k < quota && next < list.size(); ++k, ++next) {
            gc::horse* h = gWorld.horse(list[next]);
            if (h == nullptr) continue;
            h->initialiseAsAge(age, false);
            if (gGame.racingCode == gc::kJumpsOnly) gWorld.assignJumpsPath(*h);
        }
    }
}
