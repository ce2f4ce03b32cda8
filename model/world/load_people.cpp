// The people databases: every region's trainers (_trainers.db) and owners (_owners.db, the home
// region's from db/_owners.db), the five tipsters of the home region, and the world's lists of them.
#include <array>
#include <cctype>
#include <memory>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/core/KResource.h"
#include "model/betting/tipster.h"
#include "model/core/random.h"
#include "model/core/text_stream.h"
#include "model/game/game_state.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/rules/racing_rules.h"
#include "model/stable/map_location.h"
#include "model/stable/stable.h"
#include "model/world/world.h"
#include "model/world/world_loading.h"

namespace {

// The same id layout as for studs and stables: region * 100000 + position from 1.
constexpr int kRegionFactor = 100000;
// Trainers taken per section of a file, flat and jumps counted apart. The home figure is high
// enough to act as no limit, while a foreign region gets at most 5 flat and 5 jumps trainers.
constexpr int kHomeQuota = 99999;
constexpr int kForeignTrainerQuota = 5;
// The stable facility that the first home trainers and every foreign trainer have.
constexpr int kStartFacility = 16;
constexpr int kStartFacilityBase = 20;
// Home trainers without a named jockey may retain one: the chances by trainer number.
constexpr int kFirstChanceLimit = 4;
constexpr int kSecondChanceLimit = 9;
constexpr int kThirdChanceLimit = 38;
constexpr int kRetainerDraws = 5;
// The last jockeys of each home section become apprentices; most join a trainer.
constexpr int kApprentices = 20;
constexpr int kClaimTrainerDraws = 1000;
// The owners' colours of a foreign region are shifted by this many per region.
constexpr int kOwnerColourShift = 5;
constexpr const char* kTipsterFileName = "_tipsters_xx.db";
constexpr std::array<const char*, 3> kLanguageCodes = {"uk", "fr", "ge"};

// The text must not be null. The whole of it has to be a number, blanks around it aside, since
// atoi alone would accept "12a" as 12.
bool isIntegerText(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    if (*text == '-' || *text == '+') ++text;
    if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
    while (std::isdigit(static_cast<unsigned char>(*text))) ++text;
    while (*text == ' ' || *text == '\t') ++text;
    return *text == '\0';
}

// Copies the line out of the stream, so it outlives the next read. At the end of the file out
// keeps its old value, which is why callers test the answer first.
bool takeLine(textStream& in, std::string& out) {
    const char* line = in.nextLine();
    if (line == nullptr) return false;
    out = line;
    return true;
}

// databaseName edits its text in place, so it gets a writable copy, cut to the buffer size and
// terminated by hand.
std::string nameOf(const std::string& line) {
    char name[kTextLineSize];
    std::strncpy(name, line.c_str(), sizeof name - 1);
    name[sizeof name - 1] = '\0';
    databaseName(name);
    return name;
}

// A detail line: the colour number before the comma and the jockey name after it (trimmed).
void splitDetail(const std::string& line, const std::string& path, int ref, int& colour, std::string& jockeyName) {
    // Callers pass only lines that contain a comma. "12,  abc " gives colour 12 and name "abc",
    // while "12," gives an empty name, which callers take as no jockey named.
    const auto comma = line.find(',');
    const std::string number = line.substr(0, comma);
    if (!isIntegerText(number.c_str()))
        databaseFatalRef("Fatal: a detail line's colour is not a number. Ref: ", ref, path);
    colour = std::atoi(number.c_str());
    jockeyName = line.substr(comma + 1);
    const auto first = jockeyName.find_first_not_of(" \t");
    jockeyName = first == std::string::npos ? std::string() : jockeyName.substr(first);
    const auto last = jockeyName.find_last_not_of(" \t");
    if (last != std::string::npos) jockeyName.resize(last + 1);
}

// Links a trainer and its first jockey, each leaving any earlier partner.
void linkFirstJockey(gc::trainer& t, gc::jockey& j) {
    // The jockey's old trainer is cleared only if it still points at this jockey, so a trainer who
    // has since taken another one keeps that link.
    if (j.retainer != nullptr && j.retainer->firstJockey() == &j) j.retainer->setFirstJockey(nullptr);
    j.setRetainer(nullptr);
    if (gc::jockey* old = t.firstJockey()) {
        if (old->retainer == &t) old->setRetainer(nullptr);
        t.setFirstJockey(nullptr);
    }
    // The jockey's side is set only when the trainer accepts, so a refusal leaves both without a
    // partner and not linked one way.
    if (t.setFirstJockey(&j)) j.setRetainer(&t);
}

// The three chances of a home trainer without a named jockey to retain one of its section.
void maybeRetainRandomJockey(gc::trainer& t, int region, int i, bool jumps) {
    // The chances add up for low numbers: trainers 1 to 4 get all three draws, 5 to 9 the last
    // two, 10 to 38 only the last. With even draws trainer 7 succeeds with 1 - 4/5 * 8/9, about 29
    // percent. The number i runs on into the jumps section, so later jumps trainers may get no
    // draw at all.
    bool chance = false;
    if (i <= kFirstChanceLimit && randInt(3) == 0) chance = true;
    if (!chance && i <= kSecondChanceLimit && randInt(5) == 0) chance = true;
    if (!chance && i <= kThirdChanceLimit && randInt(9) == 0) chance = true;
    if (!chance) return;
    for (int draw = 0; draw < kRetainerDraws; ++draw) {
        // A draw can miss, because no jockey is found or the jockey refuses the retainer. After
        // five misses the trainer stays without one.
        gc::jockey* j = gRules.randomJockey(region, jumps);
        if (j != nullptr && j->setRetainer(&t)) {
            // If the trainer refuses, the jockey's half of the link is taken back, and no further
            // jockey is drawn.
            if (!t.setFirstJockey(j)) j->setRetainer(nullptr);
            return;
        }
    }
}

// The last apprentices of one section of the home jockeys, from the last one backwards.
void makeApprentices(int region, bool jumps) {
    // The region's jockeys must be loaded by now. Flat jockeys fill positions 1 to flatJockeyCount
    // and jumps jockeys run from firstJumpsJockey to the end of the list, where 0 means there are
    // none.
    gc::regionRecord* tables = gWorld.regionTables(region);
    const int first = jumps ? tables->firstJumpsJockey : 1;
    if (jumps && first == 0) return;
    const int last = jumps ? static_cast<int>(tables->jockeys.size()) : gWorld.flatJockeyCount(region);
    // Walks down from the end of the section: with 50 flat jockeys, numbers 50 to 31 become
    // apprentices. The test against first keeps a short section from running into the other one.
    for (int n = last, made = 0; n >= first && made < kApprentices; --n, ++made) {
        gc::jockey* j = tables->jockeys[static_cast<std::size_t>(n) - 1];
        j->makeApprentice();
        if (randInt(5) != 0) {
            // randomClaimTrainer answers null when it finds no free trainer. The jockey is then an
            // apprentice without a trainer.
            if (gc::trainer* t = randomClaimTrainer(jumps)) t->setClaimingJockey(j);
        }
    }
}

std::string tipsterPath() {
    std::string name = kTipsterFileName;
    int language = gSiteSettings.country;
    // A country without a code in the table falls back to the first one, "uk", which also keeps
    // the index below in range.
    if (language < 1 || language > static_cast<int>(kLanguageCodes.size())) language = 1;
    // The sixth and fifth characters from the end carry the language code.
    name.replace(name.size() - 6, 2, kLanguageCodes[static_cast<std::size_t>(language) - 1]);
    return regionDbPath(gGame.homeRegion, name.c_str());
}

}  // namespace

namespace gc {

// Slot 0 makes a computer trainer and ignores cash; another slot makes the trainer of that player.
// The region's list keeps the raw pointer, so release() gives up the smart pointer's ownership
// here.
trainer* world::newTrainer(int number, int slot, int cash, int region) {
    if (region == 0) region = currentRegion;
    regionRecord* tables = regionTables(region);
    if (tables == nullptr) return nullptr;
    gc::trainer* t = slot == 0 ? new gc::trainer(number) : gc::trainer::trainerForPlayer(static_cast<uint8_t>(slot), cash).release();
    tables->trainers.push_back(t);
    // A player's trainer gets its id at once. The formula is the one assignWorldIds uses, so a
    // later renumbering gives the same id while the list order is unchanged.
    if (slot != 0) t->id = region * kRegionFactor + static_cast<int>(tables->trainers.size());
    return t;
}

// The id is left to assignWorldIds, as it depends on the final place in the list.
owner* world::newOwner(int number, int region) {
    if (region == 0) region = currentRegion;
    regionRecord* tables = regionTables(region);
    if (tables == nullptr) return nullptr;
    auto* o = new gc::owner(number);
    o->setRegion(region);
    tables->owners.push_back(o);
    return o;
}

// n counts from 1 and null means no such trainer. trainerInit relies on this to see whether a
// region is already filled and to find the point where new trainers have to be made.
trainer* world::regionTrainer(int region, int n) const {
    const regionRecord* tables = regionTables(region);
    if (tables == nullptr || n < 1 || static_cast<std::size_t>(n) > tables->trainers.size()) return nullptr;
    return tables->trainers[static_cast<std::size_t>(n) - 1];
}

owner* world::regionOwner(int region, int n) const {
    const regionRecord* tables = regionTables(region);
    if (tables == nullptr || n < 1 || static_cast<std::size_t>(n) > tables->owners.size()) return nullptr;
    return tables->owners[static_cast<std::size_t>(n) - 1];
}

// Run this after the lists are filled, because an id is only a position: inserting or reordering
// entries changes the ids behind them. Trainer 3 and owner 3 of region 2 both get 200003, so an id
// is unique only within its own kind.
void world::assignWorldIds() {
    for (int region = 1; region <= regionCount(); ++region) {
        regionRecord* tables = regionTables(region);
        auto idOf = [region](std::size_t i) { return region * kRegionFactor + static_cast<int>(i) + 1; };
        for (std::size_t i = 0; i < tables->trainers.size(); ++i) tables->trainers[i]->id = idOf(i);
        for (std::size_t i = 0; i < tables->owners.size(); ++i) tables->owners[i]->id = idOf(i);
        for (std::size_t i = 0; i < tables->jockeys.size(); ++i) tables->jockeys[i]->id = idOf(i);
        for (std::size_t i = 0; i < tables->stables.size(); ++i) tables->stables[i]->id = idOf(i);
    }
}

namespace {
// The member pointer selects which list of each region is searched, so trainers and jockeys share
// one search. All regions are tried for a full match before the loose search starts, so a loose
// hit in region 1 can't hide an exact one in region 4.
template <typename T>
T* byName(const world& w, std::vector<T*> regionRecord::*list, const char* name, bool loose) {
    if (name == nullptr) return nullptr;
    for (int r = 1; r <= w.regionCount(); ++r)
        for (T* p : w.regionTables(r)->*list)
            if (equalNoCase(p->name.c_str(), name)) return p;
    // The loose search needs an initial, a blank and more text: "A Bcd" looks for "Bcd" inside the
    // names. This second search is case sensitive, unlike the first, and takes the first hit in
    // region order.
    if (!loose || std::strlen(name) <= 3 || name[1] != ' ') return nullptr;
    for (int r = 1; r <= w.regionCount(); ++r)
        for (T* p : w.regionTables(r)->*list)
            if (p->name.find(name + 2) != std::string::npos) return p;
    return nullptr;
}
}  // namespace

trainer* world::trainerByName(const char* name, bool loose) const { return byName(*this, &regionRecord::trainers, name, loose); }
jockey* world::jockeyByName(const char* name, bool loose) const { return byName(*this, &regionRecord::jockeys, name, loose); }

}  // namespace gc

// Draws from the home region only, and answers null if the section is empty or no free trainer
// turns up within the draws.
gc::trainer* randomClaimTrainer(bool jumps) {
    const int home = gGame.homeRegion;
    const gc::regionRecord* tables = gWorld.regionTables(home);
    if (tables == nullptr) return nullptr;
    const int size = static_cast<int>(tables->trainers.size());
    // Players' trainers stand at the end of the home list and are left out of the count. In jockey
    // career mode there are none to leave out.
    const int players = gGame.gameMode == gc::kJockeyCareerMode ? 0 : gGame.playerCount;
    int start = 1;
    // With 60 trainers, the first jumps trainer at 41 and 2 players, the flat section is 1 to 40
    // and the jumps section 41 to 58. Without a jumps section, everything before the players is
    // flat.
    int count = tables->firstJumpsTrainer != 0 ? tables->firstJumpsTrainer - 1 : size - players;
    if (jumps) {
        if (tables->firstJumpsTrainer == 0) return nullptr;
        start = tables->firstJumpsTrainer;
        count = size - players - start + 1;
    }
    if (count < 1) return nullptr;
    // Bounded: a section whose trainers all have a claiming jockey answers none.
    for (int draw = 0; draw < kClaimTrainerDraws; ++draw) {
        // Six draws in seven look only at the first half of the section, so trainers early in the
        // file are favoured. max keeps the span at 1 when the section has a single trainer, since
        // count / 2 would be 0.
        const int span = randInt(7) != 0 ? std::max(1, count / 2) : count;
        gc::trainer* t = gWorld.regionTrainer(home, start + randInt(span));
        if (t != nullptr && t->claimingJockey() == nullptr) return t;
    }
    return nullptr;
}

// Null comes back for a missing name or region. A name that isn't found gives a random trainer
// instead, even without loose, so the result does not tell whether the name matched.
gc::trainer* findTrainerByName(const char* name, int region, bool loose) {
    const gc::regionRecord* tables = gWorld.regionTables(region);
    if (tables == nullptr || name == nullptr) return nullptr;
    for (gc::trainer* t : tables->trainers)
        if (equalNoCase(t->name.c_str(), name)) return t;
    if (loose) {
        // Loose matching uses the last word of the name, or the whole name if it has no blank, and
        // looks for it case sensitively.
        const char* blank = std::strrchr(name, ' ');
        const char* part = blank != nullptr ? blank + 1 : name;
        for (gc::trainer* t : tables->trainers)
            if (t->name.find(part) != std::string::npos) return t;
    }
    return gRules.randomTrainer(region);
}

// Stables and jockeys of the region must be loaded first: trainer i takes stable i, and detail
// lines look up jockeys by name. A trainer is a name line, optionally followed by a detail line
// with a comma. An empty line ends the list.
void trainerInit(int region) {
    const std::string path = regionDbPath(region, "_trainers.db");
    textStream in(false);
    if (!in.open(path.c_str(), "rb") && !in.open(path.c_str(), "rb")) {
        KResource::reportIfMissing(path.c_str());
        return;
    }
    gc::regionRecord* tables = gWorld.regionTables(region);
    // When the region already has trainers they are refilled by number instead of created, so
    // pointers held elsewhere stay good.
    const bool rebuild = gWorld.regionTrainer(region, 1) != nullptr;
    const bool home = region == gGame.homeRegion;
    // Cleared first, so a file without a jumps section, or a flat only game that stops at its
    // marker, leaves 0, which other code reads as no jumps trainers.
    tables->firstJumpsTrainer = 0;
    gWorld.currentRegion = region;
    const int fullQuota = home ? kHomeQuota : kForeignTrainerQuota;
    int quota = fullQuota;
    bool jumps = false;
    int i = 0;

    std::string line;
    bool haveLine = takeLine(in, line);
    while (haveLine && !line.empty()) {
        if (line.find("_jumps") != std::string::npos) {
            // The jumps section comes last in the file, so a flat only game can stop reading at
            // the marker.
            if (gGame.racingCode == gc::kFlatOnly) break;
            jumps = true;
            quota = fullQuota;
            // i counts trainers taken, not lines read. A foreign region that filled its flat quota
            // has its first jumps trainer at 6; in a jumps only game the skipped flat trainers
            // don't count and the value is 1.
            tables->firstJumpsTrainer = i + 1;
            if (!takeLine(in, line) || line.empty())
                databaseFatalRef("Fatal: Can't get valid trainer name/NAT. Ref: ", i + 1, path);
        }
        // Skipped lines, detail lines included, don't raise i. The scan goes on after the quota is
        // used up because the jumps marker, which renews it, may still follow.
        if ((gGame.racingCode == gc::kJumpsOnly && !jumps) || quota <= 0) {
            haveLine = takeLine(in, line);
            continue;
        }
        if (!startsNameLine(line.c_str()))
            databaseFatalRef("Fatal: Can't get valid trainer name/NAT. Ref: ", i + 1, path);

        ++i;
        gc::trainer* t = rebuild ? gWorld.regionTrainer(region, i) : nullptr;
        // Covers both a first load and a rebuild whose file has more trainers than the old list.
        if (t == nullptr) t = gWorld.newTrainer(i, 0, 0, region);
        t->setRegion(region);
        t->setName(nameOf(line).c_str(), false);
        // Gives default colours from the trainer's number. A detail line with a colour other than
        // 0 replaces them below, so this has to come first.
        t->setColoursFromNumber();
        // The stables file must hold at least as many stables as trainers are taken here,
        // otherwise loading stops.
        if (!gc::trainer::attachStable(gWorld.regionStable(region, i), t))
            databaseFatalRef("trainerinit::cant allocate trainers stables. Ref: ", i,
                             regionDbPath(region, "_stables.db") + " has too few stables for " + path);
        t->setFlatTrainer(!jumps);
        // Taking the draw as 0 to 19, home trainers up to 19 always have the facility, trainer 30
        // needs a draw of 11 or more, and from 39 on none has it. Foreign trainers skip the draw.
        if (!home || randInt(kStartFacilityBase) + kStartFacilityBase >= i + 1)
            t->stable()->setFacility(kStartFacility, 1);

        haveLine = takeLine(in, line);
        // The comma is what tells a detail line from the next trainer's name. Without one the line
        // stays in hand and starts the next round.
        if (haveLine && line.find(',') != std::string::npos) {
            int colour = 0;
            std::string jockeyName;
            splitDetail(line, path, i, colour, jockeyName);
            if (colour != 0) t->setColours(colour, 0);
            gWorld.pickLocalCourse(*t);
            // A named jockey rules out the random retainer, even if the name isn't found in the
            // region.
            if (!jockeyName.empty()) {
                if (gc::jockey* j = gRules.findJockeyByName(jockeyName.c_str(), region, true)) linkFirstJockey(*t, *j);
            } else if (home) {
                maybeRetainRandomJockey(*t, region, i, jumps);
            }
            haveLine = takeLine(in, line);
        }
        --quota;
    }

    // Comes after the loop because apprentices are handed to trainers drawn from the finished
    // list, using the section border set above.
    if (home) {
        if (gGame.racingCode != gc::kJumpsOnly) makeApprentices(region, false);
        if (gGame.racingCode != gc::kFlatOnly) makeApprentices(region, true);
    }
}

void loadTrainers() {
    for (int region = 1; region <= gWorld.regionCount(); ++region) trainerInit(region);
    const gc::regionRecord* home = gWorld.regionTables(gGame.homeRegion);
    // Computer trainers fill the front of the home list, so with 60 of them the first player's
    // trainer will be number 61.
    gWorld.firstPlayerTrainer = home != nullptr ? static_cast<int>(home->trainers.size()) + 1 : 1;
}

namespace {

// One pass over an owners file. The first pass creates (or reuses) the owners; a second pass
// renames, recolours and re-links the same owners by number and creates none.
void readOwners(int region, const std::string& path, bool secondPass) {
    textStream in(false);
    if (!in.open(path.c_str(), "rb")) {
        KResource::reportIfMissing(path.c_str());
        return;
    }
    gc::regionRecord* tables = gWorld.regionTables(region);
    // Reused owners are found by number, so names, colours and jockeys change while the objects
    // stay the same.
    const bool reuse = secondPass || gWorld.regionOwner(region, 1) != nullptr;
    if (!secondPass) tables->firstJumpsOwner = 0;
    bool jumps = false;
    int i = 0;

    std::string line;
    bool haveLine = takeLine(in, line);
    while (haveLine && !line.empty()) {
        if (line.find("_jumps") != std::string::npos) {
            jumps = true;
            // The second file may list fewer flat owners than the first. Jumping to the border set
            // by the first pass keeps its jumps names on the jumps owners: with a border of 31,
            // the next owner is 31 however many flat names came before.
            if (secondPass && tables->firstJumpsOwner != 0) i = tables->firstJumpsOwner - 1;
            else tables->firstJumpsOwner = i + 1;
            if (!takeLine(in, line) || line.empty())
                databaseFatalRef("Fatal: Can't get valid trainer name/NAT. Ref: ", i + 1, path);
        }
        if (!startsNameLine(line.c_str()))
            databaseFatalRef("Fatal: Can't get valid owner name. Ref: ", i + 1, path);
        ++i;
        gc::owner* o = reuse ? gWorld.regionOwner(region, i) : nullptr;
        if (o == nullptr && !secondPass) o = gWorld.newOwner(i, region);
        if (o != nullptr) {
            // Which code an owner races under is settled in the first pass: the section it stands
            // in switches the other code off.
            if (!secondPass) {
                if (jumps) o->racesFlat = 0;
                else o->racesJumps = 0;
            }
            if (region == 1) o->setColoursFromNumber();
            else o->setColoursFromNumberPlus(kOwnerColourShift * region);
            o->setName(nameOf(line).c_str(), false);
        }
        haveLine = takeLine(in, line);
        if (haveLine && line.find(',') != std::string::npos) {
            int colour = 0;
            std::string jockeyName;
            splitDetail(line, path, i, colour, jockeyName);
            // In a second pass there may be no owner for this number. The detail line is still
            // read and checked, so the next line in hand is a name again.
            if (o != nullptr) {
                if (colour != 0) o->setColours(colour);
                // An empty name clears the preference, so a second pass can also remove a jockey
                // set by the first.
                o->preferredJockey = jockeyName.empty() ? nullptr : gRules.findJockeyByName(jockeyName.c_str(), region, true);
                gWorld.pickOwnerCourse(*o);
            }
            haveLine = takeLine(in, line);
        }
    }
}

}  // namespace

// Jockeys must be loaded first, as the detail lines look them up by name.
void Ownerinit(int region) {
    gWorld.currentRegion = region;
    const bool home = region == gGame.homeRegion;
    readOwners(region, home ? dbPath("_owners.db") : regionDbPath(region, "_owners.db"), false);
    // The common file supplies the home owners, and a home region other than 1 then lays its own
    // file over them. The order matters, as the second pass creates no owners.
    if (home && region != 1) readOwners(region, regionDbPath(region, "_owners.db"), true);
}

// Each tipster takes four lines: name, style number, skill number and column. A short file stops
// the program, while a missing one is only reported and leaves the tipsters as they were.
void tipsterInit() {
    const std::string path = tipsterPath();
    textStream in(false);
    if (!in.open(path.c_str(), "rb")) {
        KResource::reportIfMissing(path.c_str());
        return;
    }
    for (int i = 1; i <= gc::kTipsterCount; ++i) {
        std::string name;
        if (!takeLine(in, name) || name.empty())
            databaseFatalRef("Fatal: Can't get valid tipster name. Ref: ", i, path);
        std::string styleLine;
        std::string skillLine;
        std::string column;
        // The conditions run from left to right, so the lines are read in file order and each
        // number is checked before the next line is taken. The column may be empty but its line
        // must exist.
        if (!takeLine(in, styleLine) || !isIntegerText(styleLine.c_str()) || !takeLine(in, skillLine) ||
            !isIntegerText(skillLine.c_str()) || !takeLine(in, column))
            databaseFatalRef("Fatal: Can't get valid tipster numbers and column. Ref: ", i, path);
        const std::string stored = nameOf(name);
        auto t = std::make_unique<gc::tipster>(stored.c_str(), column.c_str(), std::atoi(styleLine.c_str()),
                                               std::atoi(skillLine.c_str()));
        t->setName(stored.c_str(), false);
        // Tipster i sits at index i - 1, and the assignment passes ownership to the game state.
        gGame.tipsters[static_cast<std::size_t>(i) - 1] = std::move(t);
    }
}
