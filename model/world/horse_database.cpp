// The horse database: its file and backup, entries and their copies, groups, and the checks
// callers make of an exported horse.
#include "model/world/horse_database.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <strings.h>

#include "model/core/zip_container.h"
#include "model/horse/horse.h"
#include "model/racing/run_history.h"
#include "model/world/side_files.h"
#include "model/world/world.h"

// Holds copies of exported horses in memory and mirrors them in one packed file per player.
// Entries are numbered from 1 and a horse's id is its entry number, so a removal renumbers the
// rest; sourcePaths runs parallel to the entries and loses the same index. load sets the path, and
// while there is none save writes nothing and still returns true. Adding a horse and removing an
// entry save at once, while trainer names and groups change memory only and wait for the next
// save.
gc::horseDatabase gHorseDatabase;

namespace gc {

namespace {

namespace fs = std::filesystem;

constexpr int kLayoutWord = 0;                    // first word of the current layout
constexpr std::size_t kMinStoredHorse = 16;       // guards the counts read from a file
constexpr int kFixedLastRunDay = 40;
// The plausibility limits of an exported horse.
constexpr int kTopSpeedLimit = 370;
constexpr int kAbilityCeilingLimit = 147;
constexpr int kReserveLimit = 800;

// The whole array is zeroed first, as it goes to the file in full and would otherwise carry old
// characters after the terminator. Longer text is cut to N - 1 characters; null gives an empty
// text.
template <std::size_t N>
void copyText(std::array<char, N>& out, const char* text) {
    out.fill('\0');
    if (text) std::snprintf(out.data(), N, "%s", text);
}

std::uintmax_t sizeOr0(const std::string& p) {
    std::error_code ec;
    const auto n = fs::file_size(p, ec);
    return ec ? 0 : n;
}

// An entry's 64 bytes and its horse's record with the name block; the file holds no link to a
// trainer of this world, so the link is cleared for the write.
void writeEntry(binaryWriter& out, const horseDatabaseEntry& e) {
    e.writeStored(out);
    if (!e.horse) return;
    gc::trainer* keep = e.horse->trainer();
    e.horse->setTrainer(nullptr);
    e.horse->write(out, false, 0, true);
    e.horse->setTrainer(keep);
}

}  // namespace

// The first word tells load whether a horse's record follows. readStored takes the same fields in
// the same order and drops the two zero bytes, so a change here needs the same change there.
void horseDatabaseEntry::writeStored(binaryWriter& out) const {
    out.u32(horse ? 1u : 0u);
    out.i32(group);
    out.bytes(trainerName.data(), trainerName.size());
    out.i32(exportChoice);
    out.bytes(options.data(), options.size());
    out.u8(0);
    out.i16(silksPattern);
    out.i16(silksColours);
    out.u8(viewByte);
    out.u8(0);
}

bool horseDatabaseEntry::readStored(binaryReader& in) {
    const bool hasHorse = in.u32() != 0;
    group = in.i32();
    in.bytes(trainerName.data(), trainerName.size());
    trainerName.back() = '\0';
    exportChoice = in.i32();
    in.bytes(options.data(), options.size());
    in.u8();
    silksPattern = in.i16();
    silksColours = in.i16();
    viewByte = in.u8();
    in.u8();
    return hasHorse;
}

// The program's end saves through the facade while the zip layer still exists; a process-wide
// destructor cannot rely on the order in which other files' objects are destroyed.
horseDatabase::~horseDatabase() { clear(); }

void horseDatabase::setCreator(const std::string& playerName, const std::string& idText) {
    creatorName_ = playerName;
    creatorId_ = idText;
}

void horseDatabase::clear() {
    entries.clear();
    sourcePaths.clear();
}

void horseDatabase::clearAll() {
    groups.clear();
    leagueEntries.clear();
    clear();
}

// The file holds no trainer, so the horse is tied to trainer 1 of the world now loaded, or to
// none. entry calls this again on each access because the world may have changed since.
void horseDatabase::relink(gc::horse& h) const {
    h.setTrainer(gWorld.isTrainerRef(1) ? gWorld.trainer(1) : nullptr);
}

void horseDatabase::renumber() {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].horse) entries[i].horse->id = static_cast<int32_t>(i) + 1;
}

void horseDatabase::prepareHorse(gc::horse& h, bool resetRecord) {
    if (resetRecord) {
        h.clearRecord();
        // A new history object instead of an emptied one: another holder of the shared history
        // keeps its runs. load passes false and so keeps the stored record.
        h.runHistory = std::make_shared<gc::runHistory>();
    }
    h.attributes.ailment = 0;
    h.attributes.ailmentDays = 0;
    h.attributes.playerRuns = 0;
    h.tail.lastRunDay = kFixedLastRunDay;
    h.attributes.peakForm = 0;
}

// ---- the file ------------------------------------------------------------------------------

void horseDatabase::writeLayout(binaryWriter& out) const {
    out.i32(kLayoutWord);
    out.i32(static_cast<int32_t>(entries.size()));
    creatorTag(creatorName_.c_str(), creatorId_.c_str()).write(out, false);
    for (const horseDatabaseEntry& e : entries) writeEntry(out, e);
    out.i32(static_cast<int32_t>(groups.size()));
    for (const horseDatabaseGroup& g : groups) {
        out.bytes(g.name.data(), g.name.size());
        out.zeros(horseDatabaseGroup::kStoredSize - horseDatabaseGroup::kNameSize);
    }
}

// Runs before the new file is written, so what it copies is the last saved state. With a backup of
// 40 KB, a file of 35 KB is not copied. A failed copy or rename is not reported, and save goes on.
void horseDatabase::backupFile() const {
    if (path.empty() || !fs::exists(path)) return;
    const std::string backup = path + ".bak";
    // The backup keeps the largest file saved so far.
    if (sizeOr0(backup) < sizeOr0(path)) {
        // Copied beside the backup and renamed over it, so that a failed copy keeps the old one.
        const std::string fresh = backup + ".new";
        std::error_code ec;
        fs::copy_file(path, fresh, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::rename(fresh, backup, ec);
        if (ec) fs::remove(fresh, ec);
    }
}

// True can also mean that nothing was written, with no path yet or a read-only database. dirty is
// cleared only after the file is replaced, so a failed save leaves the changes marked.
bool horseDatabase::save() {
    if (path.empty() || readOnly) return true;
    backupFile();
    binaryWriter out;
    writeLayout(out);
    // The old file stays until the new one is whole on the disk.
    if (!replaceContainer(out.buffer(), path)) return false;
    dirty = false;
    return true;
}

bool horseDatabase::load(const std::string& dataFolder, const std::string& playerName) {
    if (dataFolder.empty() || playerName.empty()) return false;
    readOnly = false;
    if (dirty && !entries.empty()) {
        save();
        return true;
    }
    // The path is kept even when there is no file yet: the first save creates it.
    path = dataFolder + "saves/hdb_" + playerName + ".db";
    dataFolder_ = dataFolder;
    if (!fs::is_regular_file(path)) return false;
    clear();
    // Inflated in memory: loading writes nothing.
    std::vector<uint8_t> bytes;
    if (gSaveZip.read(path, bytes, zipContainer::kRecordFileLimit) != zipReadResult::ok) return false;
    binaryReader in(std::move(bytes));
    if (!in.ok()) return false;

    // A count outside 0 to kMaxEntries is read as 0. A first word of 25 is then the count itself,
    // while 0 sends load to the second word for the count and to the creator after it.
    auto sane = [](int32_t n) { return n < 0 || n > kMaxEntries ? 0 : n; };
    int32_t count = sane(in.i32());
    if (count == 0) {
        count = sane(in.i32());
        if (count == 0 || !in.ok()) return false;
        if (!fileCreator.read(in)) return false;
    }
    // Every entry takes at least its fixed part, so 25 entries of 64 bytes need 1600 bytes left; a
    // smaller rest is refused before any entry is made.
    if (static_cast<std::size_t>(count) * horseDatabaseEntry::kStoredSize > in.remaining()) return false;

    // Once an entry's group number is out of range, the group list is not read at all and ends up
    // empty.
    bool damaged = false;
    for (int32_t n = 1; n <= count; ++n) {
        horseDatabaseEntry& e = entries.emplace_back();
        const bool hasHorse = e.readStored(in);
        if (!in.ok()) break;
        if (e.group < 0 || e.group > kMaxGroups) {
            e.group = 0;
            damaged = true;
        }
        if (!hasHorse) continue;
        auto h = std::make_unique<gc::horse>(gc::horse::blankTag{});
        if (!h->read(in, nullptr, true)) {
            entries.pop_back();   // a cut-off record ends the file's usable entries
            break;
        }
        relink(*h);
        h->id = n;
        h->entries.clear();
        prepareHorse(*h, false);
        e.horse = std::move(h);
    }
    if (!damaged && in.ok()) {
        groups.clear();
        const int32_t g = in.count(horseDatabaseGroup::kStoredSize, "bad group count");
        // Groups beyond kMaxGroups are left unread, which upsets nothing, as they are the last
        // part of the file.
        for (int32_t i = 0; in.ok() && i < g && i < kMaxGroups; ++i) {
            horseDatabaseGroup& group = groups.emplace_back();
            in.bytes(group.name.data(), group.name.size());
            group.name.back() = '\0';
            in.skip(horseDatabaseGroup::kStoredSize - horseDatabaseGroup::kNameSize);
        }
    } else {
        groups.clear();
    }
    // Also reached when a horse's record was cut off: the entries read before it are kept and the
    // result is true.
    dirty = false;
    return true;
}

// ---- entries -------------------------------------------------------------------------------

bool horseDatabase::addHorse(const gc::horse& h, const char* trainerName, int exportChoice, const uint8_t* options,
                             int silksPattern, int silksColours, uint8_t viewByte, bool clearForm) {
    // An entry with the same name and age is taken out first, so exporting a horse again replaces
    // it, and the new copy goes to the end with a fresh number.
    takeOutHorse(h, true);
    dirty = true;
    horseDatabaseEntry& e = entries.emplace_back();
    e.horse = std::make_unique<gc::horse>(h);   // own name, win texts and legend data
    e.horse->prepareExportCopy(clearForm);
    e.horse->id = static_cast<int32_t>(entries.size());
    copyText(e.trainerName, trainerName ? trainerName : "");
    e.exportChoice = exportChoice;
    e.silksPattern = static_cast<int16_t>(silksPattern);
    e.silksColours = static_cast<int16_t>(silksColours);
    e.viewByte = viewByte;
    e.group = 0;
    if (options) {
        std::copy(options, options + horseDatabaseEntry::kOptionBytes, e.options.begin());
        // Byte 0 is not kept from the caller but sums up the others: options that start 0, 0, 5
        // get a 1 there, and a 1 followed by zeros only becomes 0.
        e.options[0] = std::any_of(e.options.begin() + 1, e.options.end(), [](uint8_t b) { return b != 0; }) ? 1 : 0;
    }
    prepareHorse(*e.horse, true);
    // The result is not passed on: if the write fails, the entry stays in memory with dirty set.
    save();
    return true;
}

// With remove false this only asks whether the horse is there. The first entry of equal name and
// age counts; setting dirty and saving are left to the caller.
bool horseDatabase::takeOutHorse(const gc::horse& h, bool remove) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const gc::horse* mine = entries[i].horse.get();
        if (!mine || mine->age() != h.age() || mine->name != h.name) continue;
        if (remove) {
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < sourcePaths.size()) sourcePaths.erase(sourcePaths.begin() + static_cast<std::ptrdiff_t>(i));
            renumber();
        }
        return true;
    }
    return false;
}

bool horseDatabase::removeEntry(int n) {
    if (n < 1 || n > entryCount()) return false;
    dirty = true;
    entries.erase(entries.begin() + (n - 1));
    if (static_cast<std::size_t>(n) <= sourcePaths.size()) sourcePaths.erase(sourcePaths.begin() + (n - 1));
    renumber();
    save();
    return true;
}

horseDatabaseEntry* horseDatabase::entry(int n) {
    if (n < 1 || n > entryCount()) return nullptr;
    horseDatabaseEntry& e = entries[static_cast<std::size_t>(n) - 1];
    if (e.horse) relink(*e.horse);
    return &e;
}

gc::horse* horseDatabase::entryHorse(int n) {
    horseDatabaseEntry* e = entry(n);
    return e ? e->horse.get() : nullptr;
}

// Unlike takeOutHorse, this compares the name and six breeding values and leaves the age out. The
// result is an entry number from 1, or 0 for none.
int horseDatabase::findEntry(const gc::horse* h) const {
    if (!h) return 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const gc::horse* mine = entries[i].horse.get();
        if (!mine || mine->name != h->name) continue;
        const horseBreeding& a = mine->breeding;
        const horseBreeding& b = h->breeding;
        if (a.agility == b.agility && a.abilityFloor == b.abilityFloor && a.abilityCeiling == b.abilityCeiling &&
            a.ability == b.ability && a.reserve == b.reserve && a.improvementMature == b.improvementMature)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

bool horseDatabase::setTrainerName(int n, const char* text) {
    if (n < 1 || n > entryCount()) return false;
    copyText(entries[static_cast<std::size_t>(n) - 1].trainerName, text ? text : "");
    return true;
}

// ---- groups --------------------------------------------------------------------------------

int horseDatabase::addGroup(const char* name) {
    if (groupCount() >= kMaxGroups) return 0;
    horseDatabaseGroup fresh;
    copyText(fresh.name, name ? name : "");
    // Compared without regard to case and after the cut to the stored length, so two long names
    // that differ only past it count as one.
    for (const horseDatabaseGroup& g : groups)
        if (strcasecmp(g.name.data(), fresh.name.data()) == 0) return 0;
    groups.push_back(fresh);
    return groupCount();
}

bool horseDatabase::removeGroup(int g) {
    if (g < 1 || g > groupCount()) return false;
    for (horseDatabaseEntry& e : entries) {
        // Removing group 2 puts its members into 0, no group, and turns 3 into 2, so the numbers
        // still fit once the list has closed up.
        if (e.group == g) e.group = 0;
        else if (e.group > g) --e.group;
    }
    groups.erase(groups.begin() + (g - 1));
    return true;
}

bool horseDatabase::setEntryGroup(int n, int g) {
    if (g < 0 || g > groupCount() || n < 1 || n > entryCount()) return false;
    entries[static_cast<std::size_t>(n) - 1].group = g;
    return true;
}

int horseDatabase::groupMembers(int g) const {
    return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                          [g](const horseDatabaseEntry& e) { return e.group == g; }));
}

// ---- queries of an exported horse ----------------------------------------------------------

const char* horseDatabase::creatorInfo(int n, int32_t& checksum, std::string& idText) const {
    checksum = 0;
    idText.clear();
    if (n < 1 || n > entryCount()) return nullptr;
    const gc::horse* h = entries[static_cast<std::size_t>(n) - 1].horse.get();
    if (!h || !h->creatorTag) return nullptr;
    checksum = h->creatorTag->checksum();
    if (h->creatorTag->idText()) idText = h->creatorTag->idText();
    return h->creatorTag->playerName();
}

bool horseDatabase::isWithinLimits(int n, const gc::horse* h) const {
    if (!h) {
        if (n < 1 || n > entryCount()) return false;
        h = entries[static_cast<std::size_t>(n) - 1].horse.get();
    }
    if (!h) return false;
    const int speed = h->attributes.topSpeed;
    const int ceiling = h->attributes.abilityCeiling;
    const int reserve = h->reserveAt(0);
    // Each limit may be reached, but not all three at once: 370, 147 and 800 together fail, while
    // 370, 147 and 799 pass.
    if (speed == kTopSpeedLimit && ceiling == kAbilityCeilingLimit && reserve == kReserveLimit) return false;
    return speed <= kTopSpeedLimit && ceiling <= kAbilityCeilingLimit && reserve <= kReserveLimit;
}

// Writes each entry that has a path into its own container, without the layout word, creator or
// groups. A target that no longer exists is passed over, not created. The result is the count of
// all entries, not of files written.
int horseDatabase::writeSourceFiles() {
    for (std::size_t i = 0; i < entries.size() && i < sourcePaths.size(); ++i) {
        const std::string& target = sourcePaths[i];
        if (target.empty() || !fs::exists(target)) continue;
        const horseDatabaseEntry& e = entries[i];
        binaryWriter out;
        writeEntry(out, e);
        replaceContainer(out.buffer(), target);
    }
    return entryCount();
}

}  // namespace gc
