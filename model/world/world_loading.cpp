// World loading: initWorld runs the database loaders in their fixed order over a fresh world, and
// the small steps around them (game-state start values, the bookmaker, tipster numbers, removing
// a player trainer); the loaders' shared path and fatal-stop helpers live here too.
#include "model/world/world_loading.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "model/betting/bookmaker.h"
#include "model/betting/tipster.h"
#include "model/core/fatal.h"
#include "model/core/random.h"
#include "model/core/text_stream.h"
#include "model/game/game_state.h"
#include "model/horse/horse.h"
#include "model/horse/horse_slot.h"
#include "model/news/newspaper.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/racing/racecourse.h"
#include "model/rules/racing_rules.h"
#include "model/stable/map_location.h"
#include "model/stable/stable.h"
#include "model/stable/stud_farm.h"
#include "model/world/world.h"

namespace {

// Builds a new world over gWorld and gGame, and can later take one player trainer out of it.
// initWorld first deletes the records of the previous world, then runs the loaders, and only
// afterwards places horses and numbers the people, because those steps work on filled lists.
// Removing a trainer goes the other way: his horses are placed elsewhere, pointers to him are
// cleared, and only then is he deleted and the players after him renumbered. The path helpers
// depend on the region descriptors, so region paths can be built only once these are loaded.
constexpr const char* kBookmakerName = "Bob the Bookie";
constexpr int kOwnerTrainerSlots = 3;

// Each T must be a complete type here, or delete could not run its destructor; the record headers
// are included for that. Clearing afterwards leaves no dangling pointers in the list.
template <typename T>
void deleteAll(std::vector<T*>& list) {
    for (T* p : list) delete p;
    list.clear();
}

}  // namespace

void databaseName(char* text) {
    if (text == nullptr) return;
    capitaliseName(text);
    // Measured after capitalising, so the limit applies to the final text. A text of blanks alone
    // ends up empty.
    std::size_t n = std::strlen(text);
    if (n > static_cast<std::size_t>(kDatabaseNameMax)) n = kDatabaseNameMax;
    // A cut can leave a blank at the end, which the capitalised form never has.
    while (n > 0 && text[n - 1] == ' ') --n;
    text[n] = '\0';
}

void databaseFatal(const char* message, const std::string& path) { LIB::fatalErrorFile(message, path.c_str()); }

void databaseFatalRef(const char* message, int ref, const std::string& path) {
    // The number is joined on directly, so the message must bring its own trailing space: "Course
    // " with 12 gives "Course 12".
    const std::string text = std::string(message) + std::to_string(ref);
    LIB::fatalErrorFile(text.c_str(), path.c_str());
}

std::string regionDbPath(int region, const char* name) {
    // regionFolder answers a static buffer, which is copied into the new string at once, so a
    // later call cannot change this path. No separator is added after kDataFolder.
    return std::string(kDataFolder) + "db/" + gWorld.regionFolder(region) + "/" + name;
}

std::string dbPath(const char* name) { return std::string(kDataFolder) + "db/" + name; }

namespace gc {

void world::prepareCodeTables(int /*code*/) {}

void world::releaseRecords() {
    for (horseSlot* slot : horseSlots) delete slot;
    horseSlots.clear();
    for (regionRecord& r : regions) {
        for (racecourse* c : r.courses) delete c;
        r.courses.clear();
        deleteAll(r.trainers);
        deleteAll(r.owners);
        deleteAll(r.jockeys);
        deleteAll(r.stables);
        deleteAll(r.studs);
    }
    // Must follow the loop above, since it drops the region lists that hold the pointers to
    // delete. It leaves the fields below untouched, so they are reset here.
    clear();
    namePoolNext.fill(0);
    defaultCourses.fill(0);
    defaultCoursesCopy.fill(0);
    prizePool = 0;
    prizePoolFlatShare = 0.0f;
    leadingRegion = 0;
    // The jumps paths of a new world are counted from its first horse.
    jumpsPathsAssigned = 0;
    jumpsPathCounts.fill(0);
}

}  // namespace gc

void resetGameState() {
    gGame.playerCount = 0;
    gGame.addedCount = 0;
    gGame.savedValueC = 0;
    // Reads the home region's season, so the region tables have to be there first; while they are
    // empty, as releaseRecords leaves them, the answer would be day 1.
    gGame.today = gWorld.seasonStart();
    gGame.yearNumber = 1;
    gGame.seasonCount = 1;
    gGame.worldBuilt = 1;
    gWorld.meetingCycleState = gc::kMeetingCycleStart;
    gGame.seasonBlock.fill(0);
    gNews.clearAll();
    gNewsB.clearAll();
}

void createBookmaker() {
    // Assigning the new object destroys any earlier bookmaker, so no raw pointer to that one may
    // be kept.
    gGame.bookmaker = std::make_unique<gc::bookmaker>();
    gGame.bookmaker->setName(kBookmakerName, false);
    gGame.bookmaker->setDecimalDisplay(gSiteSettings.metricDisplay);
}

void numberTipsters() {
    // An empty entry still uses up its number: with entries 0 and 2 filled, the ids are 1 and 3.
    for (std::size_t i = 0; i < gGame.tipsters.size(); ++i)
        if (gGame.tipsters[i]) gGame.tipsters[i]->id = static_cast<int>(i) + 1;
}

void initWorld(int shuffleHorses, const char* customSchedule, int /*unused*/) {
    gInitialRotation = 1;
    reseedRandom();
    gGame.currentDay = nullptr;
    // A world is always built afresh: the records of any earlier world go first.
    gWorld.releaseRecords();
    for (auto& t : gGame.tipsters) t.reset();

    loadModelTexts();
    loadLocalities();
    resetGameState();
    loadRacecourses();
    loadStuds();
    // Ids come from list positions, so the courses must be loaded by now: the third course of
    // region 2 gets 200003.
    gWorld.setCourseWorldIds();
    // releaseRecords emptied the descriptors, so before loadLocalities the count would be 0 and
    // this loop would do nothing.
    for (int region = 1; region <= gWorld.regionCount(); ++region) loadFeatureRaces(region);
    loadSchedule(customSchedule);
    loadStables();
    loadJockeys();
    loadTrainers();
    gWorld.prepareCodeTables(gc::kFlatCode);
    gWorld.prepareCodeTables(gc::kJumpsCode);
    createHorses(shuffleHorses);
    loadAllOwners();
    tipsterInit();
    createBookmaker();
    // The reset left this at 1; from here on plain ids are looked up in the home region.
    gWorld.currentRegion = gGame.homeRegion;

    const bool ownerGame = gRules.isGameMode3or4();
    if (ownerGame) {
        placeOwnersHorses();
        placeOwnersWithTrainers();
    } else {
        placeHomeHorses();
    }
    // Runs after the horses are placed, and for the home region's AI trainers only.
    if (gc::regionRecord* home = gWorld.regionTables(gGame.homeRegion))
        for (gc::trainer* t : home->trainers)
            if (!t->isPlayer()) t->initialYardKnowledge();
    // Numbers people by list position, so a record added or removed later does not fit the ids
    // without further work, as removePlayerTrainer shows.
    gWorld.assignWorldIds();
    numberTipsters();
    if (!ownerGame) placeForeignHorses();
    retainForeignJockeys();
}

// Takes the 1-based player number n. False means that nothing was changed; the jockey career
// answers true and also changes nothing.
bool removePlayerTrainer(int n) {
    if (gGame.playerCount <= 0 || n <= 0 || n > gGame.playerCount) return false;
    if (gGame.gameMode == gc::kJockeyCareerMode) return true;
    const int home = gGame.homeRegion;
    gc::regionRecord* tables = gWorld.regionTables(home);
    // Players stand together from firstPlayerTrainer on: if that is 41, player 2 is at position
    // 42, which is index 41 of the vector.
    const int position = gWorld.firstPlayerTrainer + n - 1;
    gc::trainer* t = gWorld.regionTrainer(home, position);
    if (tables == nullptr || t == nullptr) return false;

    // The yard is copied first, so that removals cannot shift the positions still being read.
    std::vector<gc::horse*> yard;
    for (int k = 1; k <= t->yardSize(); ++k) yard.push_back(t->yardHorse(k));
    for (gc::horse* h : yard) {
        if (h == nullptr) continue;
        t->removeHorse(h, 0, false);
        placeHorseWithTrainer(*h);
    }
    // Nothing may keep pointing at the trainer once it is gone.
    for (const gc::studListEntry& e : t->studList)
        if (e.horse != nullptr && e.horse->trainer() == t) e.horse->setTrainer(nullptr);
    // Foals are held by id, so each is looked up and skipped when its slot has no horse. One that
    // has since gone to another trainer keeps him.
    for (int id : t->foals)
        if (gc::horse* foal = gWorld.horse(id); foal != nullptr && foal->trainer() == t) foal->setTrainer(nullptr);
    // Every region is searched, not just the home one, since an owner or jockey elsewhere may
    // point at this trainer too.
    for (int region = 1; region <= gWorld.regionCount(); ++region) {
        for (gc::owner* o : gWorld.regionTables(region)->owners)
            for (int slot = 1; slot <= kOwnerTrainerSlots; ++slot)
                if (gRules.ownerTrainerInSlot(*o, slot) == t) o->setTrainerSlot(slot, nullptr);
        for (gc::jockey* j : gWorld.regionTables(region)->jockeys) {
            // The two links are tested separately because one jockey may have both to the same
            // trainer.
            if (j->retainer == t) j->setRetainer(nullptr);
            if (j->attachedTrainer == t) j->setAttachedTrainer(nullptr);
        }
    }
    // The stable itself stays in its region's list, only without a trainer.
    if (gc::stable* s = t->stable()) s->trainer = nullptr;

    tables->trainers.erase(tables->trainers.begin() + (position - 1));
    delete t;
    // Lowered before the loop, whose end depends on it. With players at 41 to 43 and the first
    // removed, the count becomes 2 and k runs over 41 and 42, where the other two now stand; each
    // id drops by one to match its new position. Removing the last player leaves nothing to
    // renumber.
    --gGame.playerCount;
    for (int k = position; k < gWorld.firstPlayerTrainer + gGame.playerCount; ++k)
        if (gc::trainer* later = gWorld.regionTrainer(home, k)) later->id -= 1;
    return true;
}
