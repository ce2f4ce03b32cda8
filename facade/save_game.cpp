// The saved game: the game-state file's sections, its companion zip of the live horses, and
// GameFacade::saveGame / loadGame with their all-or-nothing handling.
//
// A save writes both files beside their final names, marks the pair complete, then renames
// them into place; a killed save therefore leaves either the old pair or (finished by the next
// save or load) the new one. A load reads both files into memory first, keeps an in-memory
// image of the game it replaces, and puts that image back when any section fails.
#include "facade/game_facade.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "facade/facade_state.h"
#include "facade/game_settings.h"
#include "facade/pending_calls.h"
#include "model/engine/race_engine.h"
#include "model/programme/legends_list.h"
#include "model/world/all_time_greats.h"
#include "model/world/horse_database.h"
#include "model/world/side_files.h"
#include "facade/save_sections.h"
#include "model/betting/bookmaker.h"
#include "model/betting/tipster.h"
#include "model/core/binary_stream.h"
#include "model/core/zip_container.h"
#include "model/game/game_state.h"
#include "model/game/play_clock.h"
#include "model/horse/horse.h"
#include "model/horse/old_horse.h"
#include "model/horse/horse_slot.h"
#include "model/horse/horse_summary.h"
#include "model/news/football_league.h"
#include "model/news/lifestyle_cards.h"
#include "model/news/newspaper.h"
#include "model/people/jockey.h"
#include "model/people/owner.h"
#include "model/people/trainer.h"
#include "model/racing/racecourse.h"
#include "model/stable/stable.h"
#include "model/stable/stud_farm.h"
#include "model/world/world.h"
#include "platform/win32/files.h"

namespace fs = std::filesystem;

namespace {

constexpr int kOptionBytes = 6;
constexpr int kHeadPadding = 3;
constexpr int kCalendarWords = 4;
constexpr int kRegionLists = 6;
// A list longer than this in a state file is taken as a corrupted size.
constexpr int kMaxListSize = 100000;
constexpr int kMaxHorseSlots = 1000000;
constexpr int kMaxNameText = 255;
constexpr int kMaxDatabaseName = 255;
// A real companion holds about 2 MB of horse records; one stating more than this is refused
// before anything of it is inflated.
constexpr std::size_t kMaxCompanionBytes = std::size_t{64} << 20;
constexpr const char* kCompanionTooLarge = "the companion file holds more than 64 MB of horse records";
// A state file larger than this is refused before it is read: a real one holds some tens of MB.
constexpr std::uintmax_t kMaxStateBytes = std::uintmax_t{256} << 20;
constexpr const char* kStateTooLarge = "the game-state file is larger than 256 MB";
// The companion's side entry with the lengths and checksums of the state file and of the horse
// records. Saves of this version carry it; saves of older versions have none and load unchecked.
// Its first form covered the state file alone; saves written with it still load.
constexpr const char* kStateCheckEntry = "state.sum";
constexpr const char* kNoStateCheck = "the companion file has no checksum of the game-state file";
constexpr std::int32_t kStateCheckFormat = 1;
constexpr std::int32_t kPairCheckFormat = 2;
// This version's companions say so in their archive comment, which stays when an entry is taken
// out of the archive: a companion of this version never takes the unchecked older path.
const std::string& companionMark() {
    static const std::string mark = "save version " + std::to_string(GameFacade::kSaveVersion);
    return mark;
}
constexpr const char* kVersionsDisagree = "the game-state file's version does not match its companion's";
constexpr const char* kStrangeCompanion = "the companion file holds an unexpected or doubled entry";
// The oldest saves whose sections the readers still know (older offspring lists, no bet balance).
constexpr int kOldestSaveVersion = 1001;
constexpr const char* kNoMemory = "not enough memory to load the game";
constexpr const char* kDefaultCourseName = "Kempton";

std::string gLoadError;
std::string gSaveError;

bool failWith(const char* reason) {
    if (gLoadError.empty()) gLoadError = reason;
    return false;
}

// ---- game root -----------------------------------------------------------------------------

void writeHead(gc::binaryWriter& out) {
    const gc::gameState& g = gGame;
    for (std::int32_t v : {g.gameMode, g.homeRegion, g.modeFlag, g.playerCount, g.addedCount,
                           g.racingCode, g.transferClaims, g.colourCount})
        out.i32(v);
    out.u8(g.smallFields);
    out.zeros(kHeadPadding);
}

void readHead(gc::binaryReader& in) {
    gc::gameState& g = gGame;
    for (std::int32_t* v : {&g.gameMode, &g.homeRegion, &g.modeFlag, &g.playerCount,
                            &g.addedCount, &g.racingCode, &g.transferClaims, &g.colourCount})
        *v = in.i32();
    g.smallFields = in.u8();
    in.skip(kHeadPadding);
}

// The state byte a slot is saved with: its state while it holds the object of that state.
int writtenState(const gc::horseSlot* slot) {
    if (slot == nullptr) return gc::kSlotEmpty;
    if (gc::horseSlot::holdsHorseState(slot->state))
        return slot->horse() != nullptr ? slot->state : gc::kSlotEmpty;
    if (gc::horseSlot::holdsSummaryState(slot->state))
        return slot->summary() != nullptr ? slot->state : gc::kSlotEmpty;
    return gc::kSlotEmpty;
}

// ---- the regions' six lists ------------------------------------------------------------

std::array<int, kRegionLists> listSizes(const gc::regionRecord& r) {
    return {static_cast<int>(r.jockeys.size()), static_cast<int>(r.owners.size()),
            static_cast<int>(r.trainers.size()), static_cast<int>(r.courses.size()),
            static_cast<int>(r.stables.size()), static_cast<int>(r.studs.size())};
}

// Surplus records at the end are deleted, missing ones created empty.
template <typename T, typename Make>
void resizeList(std::vector<T*>& list, int size, Make make) {
    while (static_cast<int>(list.size()) > size) {
        delete list.back();
        list.pop_back();
    }
    while (static_cast<int>(list.size()) < size) list.push_back(make());
}

void resizeRegion(gc::regionRecord& r, const std::array<int, kRegionLists>& sizes, int region) {
    resizeList(r.jockeys, sizes[0], [] { return new gc::jockey(0, 0, false); });
    resizeList(r.owners, sizes[1], [region] {
        auto* o = new gc::owner(0);
        o->setRegion(region);
        return o;
    });
    resizeList(r.trainers, sizes[2], [] { return new gc::trainer(0); });
    resizeList(r.courses, sizes[3], [region] {
        auto* c = new gc::racecourse();
        c->setRegion(region);
        return c;
    });
    resizeList(r.stables, sizes[4], [region] {
        auto* s = new gc::stable("", "", 0);
        s->setRegion(region);
        return s;
    });
    resizeList(r.studs, sizes[5], [region] {
        auto* s = new gc::studFarm();
        s->setRegion(region);
        return s;
    });
}

// The fewest bytes a record of each list takes in the file: a blank one's. Lists are sized (and
// their records made) before they are read, so sizes the rest of the file cannot hold are
// refused first: a damaged size must not cost gigabytes.
const std::array<std::size_t, kRegionLists>& fewestRecordBytes() {
    static const std::array<std::size_t, kRegionLists> fewest = [] {
        std::array<gc::binaryWriter, kRegionLists> out;
        gc::jockey(0, 0, false).write(out[0]);
        gc::owner(0).write(out[1], false);
        gc::trainer(0).write(out[2], false);
        gc::racecourse().write(out[3]);
        gc::stable("", "", 0).write(out[4]);
        gc::studFarm().write(out[5]);
        std::array<std::size_t, kRegionLists> bytes{};
        for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = std::max<std::size_t>(out[k].size(), 1);
        return bytes;
    }();
    return fewest;
}

// Likewise a live horse's record in the companion.
std::size_t fewestHorseBytes() {
    static const std::size_t fewest = [] {
        gc::horseSlot slot;
        slot.setHorse(std::make_unique<gc::horse>(gc::horse::blankTag{}), gc::kSlotYoung);
        gc::binaryWriter out;
        slot.writeHorse(out);
        return std::max<std::size_t>(out.size(), 1);
    }();
    return fewest;
}

bool sizesFit(const std::vector<std::array<int, kRegionLists>>& sizes, std::size_t remaining) {
    std::size_t need = 0;
    for (const auto& region : sizes)
        for (std::size_t k = 0; k < region.size(); ++k) need += static_cast<std::size_t>(region[k]) * fewestRecordBytes()[k];
    return need <= remaining;
}

bool readSizes(gc::binaryReader& in, std::array<int, kRegionLists>& sizes) {
    for (int& s : sizes) {
        s = in.i32();
        if (s < 0 || s > kMaxListSize) return failWith("bad list size");
    }
    return in.ok() || failWith("short list sizes");
}

template <typename T>
bool readAll(const std::vector<T*>& list, gc::binaryReader& in) {
    for (T* record : list)
        if (!record->read(in)) return false;
    return true;
}

// ---- horse slots ----------------------------------------------------------------------------

// The slot states of section 18: the world gets exactly that many slots, and a slot that will
// hold a horse gets a blank one now, so that people's records can link to it before the
// companion fills it in.
bool readSlotStates(gc::binaryReader& in, std::size_t companionBytes) {
    const int count = in.count(1, "bad horse-slot count");
    if (!in.ok() || count > kMaxHorseSlots) return failWith("bad horse-slot count");
    std::vector<std::uint8_t> states(static_cast<std::size_t>(count));
    if (!in.bytes(states.data(), states.size())) return failWith("short horse-slot states");
    std::size_t live = 0;
    for (std::uint8_t s : states) {
        if (s > gc::kSlotLastState) return failWith("bad horse-slot state");
        live += gc::horseSlot::holdsHorseState(s) ? 1 : 0;
    }
    // Every live horse gets a blank record now: no more than the companion can fill.
    if (live > companionBytes / fewestHorseBytes()) return failWith("more live horses than the companion holds");
    auto& slots = gWorld.horseSlots;
    while (slots.size() > states.size()) {
        delete slots.back();
        slots.pop_back();
    }
    while (slots.size() < states.size()) slots.push_back(new gc::horseSlot());
    for (std::size_t i = 0; i < states.size(); ++i) {
        gc::horseSlot& slot = *slots[i];
        const int s = states[i];
        if (gc::horseSlot::holdsHorseState(s)) {
            if (slot.horse() == nullptr) {
                auto blank = std::make_unique<gc::horse>(gc::horse::blankTag{});
                blank->id = static_cast<int>(i) + 1;
                slot.setHorse(std::move(blank), s);
            }
            slot.state = static_cast<std::uint8_t>(s);
        } else if (gc::horseSlot::holdsSummaryState(s)) {
            slot.state = static_cast<std::uint8_t>(s);   // the summary follows in section 21
        } else {
            slot.init();
        }
    }
    return true;
}

bool readSlotSummaries(gc::binaryReader& in) {
    for (gc::horseSlot* slot : gWorld.horseSlots) {
        if (slot->state == gc::kSlotEmpty) continue;
        const int expected = slot->state;
        if (!slot->readSummaryOnly(in)) return failWith("bad horse summary");
        if (slot->state != expected) return failWith("horse summaries disagree with the slot states");
        if (gc::horseSlot::holdsSummaryState(expected) && slot->summary() == nullptr)
            return failWith("missing horse summary");
    }
    return true;
}

// ---- files ----------------------------------------------------------------------------------

// Writes the bytes and flushes them to the disk before answering.
bool writeFileSynced(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

// The whole file in one buffer sized from the file; a buffer that cannot be had is a refusal.
bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
    if (!platform::isRegularFileOrMissing(path)) return failWith("the game-state file is not a regular file");
    const int fd = platform::openRegularForReading(path);
    if (fd < 0) return failWith("cannot open the game-state file");
    struct stat info {};
    bool good = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (good && static_cast<std::uintmax_t>(info.st_size) > kMaxStateBytes) {
        ::close(fd);
        return failWith(kStateTooLarge);
    }
    if (good) {
        try {
            out.resize(static_cast<std::size_t>(info.st_size));
        } catch (const std::bad_alloc&) {
            ::close(fd);
            return failWith(kNoMemory);
        }
    }
    std::size_t done = 0;
    while (good && done < out.size()) {
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n <= 0) good = false;
        else done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return good || failWith("cannot read the game-state file");
}

void removeQuietly(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

// The companion's side entry for a save: format, then length and checksum of the state file
// and of the horse records.
std::string stateCheckOf(const std::string& state, const std::string& horses) {
    gc::binaryWriter out;
    out.i32(kPairCheckFormat);
    out.i64(static_cast<std::int64_t>(state.size()));
    out.u32(ZipArchive::checksum(state.data(), state.size()));
    out.i64(static_cast<std::int64_t>(horses.size()));
    out.u32(ZipArchive::checksum(horses.data(), horses.size()));
    return out.buffer();
}

struct PartCheck {
    std::int64_t size = 0;
    std::uint32_t sum = 0;
    bool matches(const std::vector<std::uint8_t>& bytes) const {
        return size == static_cast<std::int64_t>(bytes.size()) && sum == ZipArchive::checksum(bytes.data(), bytes.size());
    }
};

struct SaveCheck {
    PartCheck state;
    bool coversHorses = false;
    PartCheck horses;
};

bool parseCheck(const std::vector<std::uint8_t>& bytes, SaveCheck& out) {
    gc::binaryReader in{bytes};
    const std::int32_t format = in.i32();
    if (format != kStateCheckFormat && format != kPairCheckFormat) return false;
    out.state.size = in.i64();
    out.state.sum = in.u32();
    out.coversHorses = format == kPairCheckFormat;
    if (out.coversHorses) {
        out.horses.size = in.i64();
        out.horses.sum = in.u32();
    }
    return in.ok() && in.atEnd();
}

bool knownVersion(int version) { return version >= kOldestSaveVersion && version <= GameFacade::kSaveVersion; }

int versionAtHead(const std::vector<std::uint8_t>& state) {
    gc::binaryReader head{std::string_view(reinterpret_cast<const char*>(state.data()), std::min<std::size_t>(state.size(), 4))};
    const int version = head.i32();
    return head.ok() ? version : 0;
}

bool knownVersionAtHead(const std::vector<std::uint8_t>& state) {
    return knownVersion(versionAtHead(state)) || failWith("wrong save version");
}

bool companionRead(zipReadResult result) {
    switch (result) {
    case zipReadResult::ok: return true;
    case zipReadResult::noArchive: return failWith("cannot open the companion file");
    case zipReadResult::tooLarge: return failWith(kCompanionTooLarge);
    case zipReadResult::noMemory: return failWith(kNoMemory);
    case zipReadResult::noEntry:
    case zipReadResult::damaged: break;
    }
    return failWith("cannot read the companion file");
}

std::string fileNameOf(const std::string& path) { return fs::path(path).filename().string(); }

// The companion holds one entry of horses ("save.txt", or one named like the archive), at most
// one check entry and nothing else: a doubled horse entry could hand the reader another game's
// horses. What the archive says of its version comes with it.
bool companionLayout(const std::string& companionPath, bool& ofThisVersion) {
    int horseEntries = 0, checkEntries = 0;
    for (const std::string& name : gSaveZip.lastEntryNames()) {
        if (name == zipContainer::kEntryName || name == fileNameOf(companionPath)) ++horseEntries;
        else if (name == kStateCheckEntry) ++checkEntries;
        else return failWith(kStrangeCompanion);
    }
    if (horseEntries != 1 || checkEntries > 1) return failWith(kStrangeCompanion);
    ofThisVersion = checkEntries == 1 || gSaveZip.lastComment() == companionMark();
    return true;
}

// The older, unchecked path is only for a state file and a companion that are both older.
bool versionsAgree(const std::vector<std::uint8_t>& state, bool companionOfThisVersion, bool checked) {
    if (versionAtHead(state) == GameFacade::kSaveVersion) return checked || failWith(kNoStateCheck);
    return !companionOfThisVersion || failWith(kVersionsDisagree);
}

bool checkMatches(const std::vector<std::uint8_t>& state, const std::vector<std::uint8_t>& horses,
                  const std::vector<std::uint8_t>& checkBytes, bool withHorses) {
    SaveCheck check;
    if (!parseCheck(checkBytes, check) || !check.state.matches(state))
        return failWith("the game-state file does not match its checksum");
    if (withHorses && check.coversHorses && !check.horses.matches(horses))
        return failWith("the companion's horses do not match their checksum");
    return true;
}

// A state file and the companion beside it read into memory, neither written nor copied on the
// way, and judged as a pair: the state file whole and of a known version, the companion's entries
// as a save writes them, both of one version, and the state file (with withHorses also the
// inflated horses) matching the companion's check. False with the reason in gLoadError.
bool readPair(const std::string& statePath, const std::string& companionPath, bool withHorses,
              std::vector<std::uint8_t>& state, std::vector<std::uint8_t>& horses) {
    if (!readWholeFile(statePath, state) || !knownVersionAtHead(state)) return false;
    if (!platform::isRegularFileOrMissing(companionPath)) return failWith("the companion file is not a regular file");
    std::vector<std::uint8_t> check;
    bool checked = false;
    if (withHorses) {
        if (!companionRead(gSaveZip.read(companionPath, horses, kMaxCompanionBytes, false, kStateCheckEntry, &check,
                                         &checked)))
            return false;
    } else {
        const zipReadResult read = gSaveZip.readSide(companionPath, kStateCheckEntry, check);
        // Without the entry the companion may be an older version's.
        if (read != zipReadResult::noEntry && !companionRead(read)) return false;
        checked = read == zipReadResult::ok;
    }
    bool ofThisVersion = false;
    if (!companionLayout(companionPath, ofThisVersion) || !versionsAgree(state, ofThisVersion, checked)) return false;
    return !checked || checkMatches(state, horses, check, withHorses);
}

// readPair's judgement alone, with the caller's error text kept: "" when nothing speaks against
// the pair.
std::string pairProblem(const std::string& statePath, const std::string& companionPath, bool withHorses) {
    const std::string outerError = gLoadError;
    gLoadError.clear();
    std::string problem;
    try {
        std::vector<std::uint8_t> state, horses;
        if (!readPair(statePath, companionPath, withHorses, state, horses) && gLoadError.empty()) gLoadError = "bad save";
        problem = gLoadError;
    } catch (const std::bad_alloc&) {
        problem = kNoMemory;
    }
    gLoadError = outerError;
    return problem;
}

// The whole game as a save would write it, kept in memory.
struct GameImage {
    std::string state;
    std::string horses;
};

GameImage captureGame(bool clearAuctionAfter) {
    // The buffers start at the last image's size and a little more: an old game's state runs to
    // tens of megabytes, which growing by doubling would copy and fault in several times over.
    static std::size_t lastState = 0, lastHorses = 0;
    gc::binaryWriter state;
    state.reserve(lastState + lastState / 8);
    savefile::writeState(state, clearAuctionAfter);
    gc::binaryWriter horses;
    horses.reserve(lastHorses + lastHorses / 8);
    savefile::writeLiveHorses(horses);
    lastState = state.size();
    lastHorses = horses.size();
    return {state.take(), horses.take()};
}

bool readImage(gc::binaryReader& in, gc::binaryReader& horseIn, int clockMilliseconds) {
    const int version = in.i32();
    if (!in.ok() || !knownVersion(version)) return failWith("wrong save version");
    // The previous edition's record readers ask which version they read.
    gc::horse6::readingSaveVersion = version;
    const bool read = savefile::readState(in, version, clockMilliseconds, horseIn.size());
    gc::horse6::readingSaveVersion = 0;
    if (!read) {
        if (!in.ok()) failWith(in.error());
        return failWith("bad game-state file");
    }
    if (!savefile::readLiveHorses(horseIn)) {
        if (!horseIn.ok()) failWith(horseIn.error());
        return failWith("bad companion file");
    }
    return true;
}

// The readers take the buffers over; a failed allocation on the way is a refused load.
bool applyImage(gc::binaryReader in, gc::binaryReader horseIn, int clockMilliseconds) {
    try {
        return readImage(in, horseIn, clockMilliseconds);
    } catch (const std::bad_alloc&) {
        gc::horse6::readingSaveVersion = 0;
        return failWith(kNoMemory);
    }
}

bool applyImage(const GameImage& image, int clockMilliseconds) {
    return applyImage(gc::binaryReader(std::string_view(image.state)),
                      gc::binaryReader(std::string_view(image.horses)), clockMilliseconds);
}

// The companion of a state image, with the pair's check beside the horses and the version mark.
bool writeCompanion(const std::string& path, const GameImage& image) {
    return gSaveZip.storeBytes(image.horses, path, kStateCheckEntry, stateCheckOf(image.state, image.horses),
                               companionMark());
}

int findCourseByName(int region, const char* name) {
    const gc::regionRecord* r = gWorld.regionTables(region);
    if (r == nullptr) return 0;
    for (std::size_t i = 0; i < r->courses.size(); ++i)
        if (std::strcmp(r->courses[i]->name, name) == 0)
            return region * GameFacade::kRegionFactor + static_cast<int>(i) + 1;
    return 0;
}

// A file as a check last saw it: a rewritten file differs in size or time.
struct FileStamp {
    bool exists = false;
    std::uintmax_t size = 0;
    fs::file_time_type time{};
    bool operator==(const FileStamp&) const = default;
};

FileStamp stampOf(const std::string& path) {
    FileStamp stamp;
    std::error_code ec;
    stamp.size = fs::file_size(path, ec);
    if (ec) return FileStamp{};
    stamp.time = fs::last_write_time(path, ec);
    stamp.exists = !ec;
    return stamp;
}

struct CheckedSave {
    FileStamp state, companion;
    std::string problem;
};

// The answers of checkSavedGame and of failed loads, by state-file path.
std::map<std::string, CheckedSave>& checkedSaves() {
    static std::map<std::string, CheckedSave> saves;
    return saves;
}

void rememberProblem(const savefile::SlotFiles& files, const std::string& problem) {
    // Memory that ran short says nothing about the files.
    if (problem == kNoMemory) return;
    checkedSaves()[files.state] = CheckedSave{stampOf(files.state), stampOf(files.companion), problem};
}

// The checks of the load short of inflating the horses. A finished save still waiting for its
// renames is judged by its new pair, which the next load puts in place when it holds.
std::string findProblem(const savefile::SlotFiles& files) {
    if (files.pendingPairHolds()) return "";
    return pairProblem(files.state, files.companion, false);
}

}  // namespace

namespace savefile {

SlotFiles::SlotFiles(const std::string& statePath) : state(statePath), companion(statePath) {
    if (!companion.empty()) companion.back() = 'x';
    stateNew = state + ".new";
    companionNew = companion + ".new";
    commitMark = state + ".commit";
}

bool SlotFiles::pendingPairHolds() const {
    std::error_code ec;
    if (!fs::exists(commitMark, ec)) return false;
    const bool stateWaits = fs::exists(stateNew, ec), companionWaits = fs::exists(companionNew, ec);
    if (!stateWaits && !companionWaits) return false;
    // A rename already done leaves its new file in the old one's place.
    return pairProblem(stateWaits ? stateNew : state, companionWaits ? companionNew : companion, true).empty();
}

bool SlotFiles::placeNew() const {
    std::error_code ec;
    // The mark stays until both are in place, so a failed rename is tried again by the next
    // save or load.
    bool placed = true;
    for (const auto& [from, to] : {std::pair{companionNew, companion}, std::pair{stateNew, state}}) {
        if (!fs::exists(from, ec)) continue;
        fs::rename(from, to, ec);
        placed = placed && !ec;
    }
    gc::syncFolderOf(state);
    if (placed) removeQuietly(commitMark);
    return placed;
}

void SlotFiles::dropNew() const {
    removeQuietly(stateNew);
    removeQuietly(companionNew);
    removeQuietly(commitMark);
}

bool SlotFiles::recover() const {
    gc::removePackerLeftovers(companionNew);
    std::error_code ec;
    // A marked pair is put in place only when it reads whole and holds its check: a mark whose
    // files a crash or a full disk left short must not replace a good save.
    if (fs::exists(commitMark, ec) && pendingPairHolds()) return placeNew();
    dropNew();
    return true;
}

std::string checkSavedGame(const std::string& statePath) {
    const SlotFiles files(statePath);
    const FileStamp state = stampOf(files.state), companion = stampOf(files.companion);
    auto known = checkedSaves().find(files.state);
    if (known != checkedSaves().end() && known->second.state == state && known->second.companion == companion)
        return known->second.problem;
    const std::string problem = findProblem(files);
    // Memory that ran short says nothing of the files: they are asked again next time.
    if (problem != kNoMemory) checkedSaves()[files.state] = CheckedSave{state, companion, problem};
    return problem;
}

std::string checkPair(const std::string& statePath, const std::string& companionPath) {
    return pairProblem(statePath, companionPath, true);
}

void writeState(gc::binaryWriter& out, bool clearAuctionAfter) {
    out.i32(GameFacade::kSaveVersion);
    const std::string& db = gFacadeState.databaseName;
    out.i32(static_cast<std::int32_t>(db.size()));
    if (!db.empty()) out.bytes(db.c_str(), db.size() + 1);
    out.i32(gameSettings.textKind);
    for (const auto& pool : gWorld.namePools) {
        out.i32(static_cast<std::int32_t>(pool.size()));
        for (const std::string& name : pool) out.text(name.c_str());
    }
    for (std::uint8_t b : {gameSettings.simpleTraining, gameSettings.decimalOdds,
                           gameSettings.metricDistances, gameSettings.weightUnits,
                           gameSettings.difficulty, gameSettings.fourPlacesForm})
        out.u8(b);
    writeHead(out);
    out.i32(gGame.savedValueA);
    out.u8(gGame.worldBuilt);
    out.zeros(kHeadPadding);
    out.i32(gGame.savedValueB);
    out.i16(gGame.currentMeeting);
    out.bytes(gFacadeState.reserved.data(), gFacadeState.reserved.size());
    out.u16(gWorld.meetingCycleState);
    for (std::int32_t v : {gGame.yearNumber, gGame.today, gFacadeState.ageYear, gGame.savedValueC})
        out.i32(v);
    out.bytes(gFacadeState.playerFlags.data(), gFacadeState.playerFlags.size());
    out.bytes(gGame.seasonBlock.data(), gGame.seasonBlock.size());
    out.i32(gGame.seasonCount);
    pending::writeGameRootTexts(out);

    // Horse-slot states, list sizes, then every region's records.
    out.i32(static_cast<std::int32_t>(gWorld.horseSlots.size()));
    for (const gc::horseSlot* slot : gWorld.horseSlots) out.u8(static_cast<std::uint8_t>(writtenState(slot)));
    for (const gc::regionRecord& r : gWorld.regions)
        for (int s : listSizes(r)) out.i32(s);
    // Records name people of their own region by plain ids, as the reader reads them back.
    const int current = gWorld.currentRegion;
    for (const gc::regionRecord& r : gWorld.regions) {
        gWorld.currentRegion = static_cast<int>(&r - gWorld.regions.data()) + 1;
        for (int s : listSizes(r)) out.i32(s);
        for (const gc::jockey* j : r.jockeys) j->write(out);
        for (const gc::owner* o : r.owners) o->write(out, false);
        for (const gc::trainer* t : r.trainers) t->write(out, false);
        for (const gc::racecourse* c : r.courses) c->write(out);
        for (const gc::stable* s : r.stables) s->write(out);
        for (const gc::studFarm* s : r.studs) s->write(out);
    }
    gWorld.currentRegion = current;
    for (const gc::horseSlot* slot : gWorld.horseSlots)
        if (writtenState(slot) != gc::kSlotEmpty) slot->writeSummaryOnly(out);

    gEntries.save(out);
    for (const auto& t : gGame.tipsters)
        if (t) t->save(out);
    if (gGame.bookmaker) gGame.bookmaker->save(out);
    gFormBook.save(out);
    gGame.auction.save(out, clearAuctionAfter);
    gNews.save(out);
    gNewsB.save(out);
    gSchedule.save(out);
    writeWorldTail(out);
    for (std::int64_t v : gFacadeState.cashSnapshots) out.i64(v);
    gLegends.writeGameSection(out);
    if (gGame.gameMode != gc::kBettingLifeMode) return;
    gLifestyleCards.save(out);
    gFootballLeague.write(out);
    const playClock& c = gPlayClock;
    out.u32(c.elapsedMs);
    for (std::int32_t v : {c.lastTick, c.hours, c.minutes, c.seconds, c.reserved[0], c.reserved[1],
                           c.reserved[2], c.stopped})
        out.i32(v);
}

void writeLiveHorses(gc::binaryWriter& out) {
    for (const gc::horseSlot* slot : gWorld.horseSlots)
        if (gc::horseSlot::holdsHorseState(writtenState(slot))) slot->writeHorse(out);
}

bool readState(gc::binaryReader& in, int version, int clockMilliseconds, std::size_t companionBytes) {
    const std::int32_t dbLength = in.i32();
    if (dbLength < 0 || dbLength > kMaxDatabaseName) return failWith("bad database name");
    std::string db;
    if (dbLength > 0) {
        std::vector<char> bytes(static_cast<std::size_t>(dbLength) + 1);
        in.bytes(bytes.data(), bytes.size());
        db.assign(bytes.data(), static_cast<std::size_t>(dbLength));
    }
    const std::int32_t textKind = in.i32();
    std::array<std::vector<std::string>, 2> pools;
    for (auto& pool : pools) {
        const int count = in.count(4, "bad name-list count");
        for (int i = 0; i < count && in.ok(); ++i) {
            std::optional<std::string> name = in.text(kMaxNameText);
            pool.push_back(name.value_or(""));
        }
    }
    std::uint8_t options[kOptionBytes] = {};
    in.bytes(options, sizeof options);
    if (!in.ok()) return false;
    gFacadeState.databaseName = db;
    gameSettings.textKind = textKind;
    gWorld.namePools = std::move(pools);
    gameSettings.simpleTraining = options[0];
    gameSettings.decimalOdds = options[1];
    gameSettings.metricDistances = options[2];
    gameSettings.weightUnits = options[3];
    gameSettings.difficulty = options[4];
    gameSettings.fourPlacesForm = options[5];

    readHead(in);
    gGame.savedValueA = in.i32();
    gGame.worldBuilt = in.u8();
    in.skip(kHeadPadding);
    gGame.savedValueB = in.i32();
    gGame.currentMeeting = in.i16();
    in.bytes(gFacadeState.reserved.data(), gFacadeState.reserved.size());
    gWorld.meetingCycleState = in.u16();
    for (std::int32_t* v : {&gGame.yearNumber, &gGame.today, &gFacadeState.ageYear, &gGame.savedValueC})
        *v = in.i32();
    in.bytes(gFacadeState.playerFlags.data(), gFacadeState.playerFlags.size());
    in.bytes(gGame.seasonBlock.data(), gGame.seasonBlock.size());
    gGame.seasonCount = in.i32();
    if (!in.ok() || !pending::readGameRootTexts(in)) return false;
    if (gGame.homeRegion < 1 || gGame.homeRegion > gWorld.regionCount())
        return failWith("bad home region");

    if (!readSlotStates(in, companionBytes)) return false;
    const int regions = gWorld.regionCount();
    std::vector<std::array<int, kRegionLists>> sizes(static_cast<std::size_t>(regions));
    for (auto& s : sizes)
        if (!readSizes(in, s)) return false;
    if (!sizesFit(sizes, in.remaining())) return failWith("list sizes larger than the file");
    for (int r = 1; r <= regions; ++r) resizeRegion(gWorld.regions[static_cast<std::size_t>(r - 1)], sizes[static_cast<std::size_t>(r - 1)], r);
    for (int r = 1; r <= regions; ++r) {
        gc::regionRecord& tables = gWorld.regions[static_cast<std::size_t>(r - 1)];
        gWorld.currentRegion = r;
        std::array<int, kRegionLists> again{};
        if (!readSizes(in, again)) return false;
        if (again != sizes[static_cast<std::size_t>(r - 1)]) return failWith("list sizes disagree");
        if (!readAll(tables.jockeys, in) || !readAll(tables.owners, in) || !readAll(tables.trainers, in))
            return failWith("bad people record");
        if (!readAll(tables.courses, in) || !readAll(tables.stables, in) || !readAll(tables.studs, in))
            return failWith("bad course, stable or stud record");
        for (gc::trainer* t : tables.trainers)
            if (t->stable() != nullptr) t->stable()->trainer = t;
    }
    gc::regionRecord& home = gWorld.regions[static_cast<std::size_t>(gGame.homeRegion - 1)];
    if (gGame.playerCount < 0 || gGame.playerCount > kMaxPlayers) return failWith("bad player count");
    if (gGame.gameMode == gc::kJockeyCareerMode)
        gWorld.firstPlayerJockey = static_cast<int>(home.jockeys.size()) - gGame.playerCount + 1;
    else
        gWorld.firstPlayerTrainer = static_cast<int>(home.trainers.size()) - gGame.playerCount + 1;

    if (!readSlotSummaries(in)) return false;
    if (!gEntries.load(in)) return failWith("bad entries window");
    for (auto& t : gGame.tipsters)
        if (t && !t->load(in)) return failWith("bad tipster");
    if (gGame.bookmaker && !gGame.bookmaker->load(in)) return failWith("bad bookmaker");
    if (!gFormBook.load(in)) return failWith("bad form book");
    if (!gGame.auction.load(in)) return failWith("bad auction");
    if (!gNews.load(in) || !gNewsB.load(in)) return failWith("bad newspaper");
    if (!gSchedule.load(in)) return failWith("bad programme");
    if (!readWorldTail(in)) return failWith("bad world tail");
    for (std::int64_t& v : gFacadeState.cashSnapshots) v = in.i64();
    if (!in.ok() || !gLegends.readGameSection(in)) return failWith("bad legends");
    if (gGame.gameMode == gc::kBettingLifeMode) {
        if (!gLifestyleCards.load(in, version)) return failWith("bad life statistics");
        if (!gFootballLeague.read(in)) return failWith("bad football league");
        playClock c;
        c.elapsedMs = in.u32();
        for (std::int32_t* v : {&c.lastTick, &c.hours, &c.minutes, &c.seconds, &c.reserved[0],
                                &c.reserved[1], &c.reserved[2], &c.stopped})
            *v = in.i32();
        if (!in.ok()) return failWith("short play clock");
        // The clock runs on from now, as the record's own reader restarts it.
        c.lastTick = clockMilliseconds;
        c.stopped = 0;
        gPlayClock = c;
    }
    if (!in.ok()) return false;
    if (!in.atEnd()) return failWith("bytes after the last section");
    gWorld.currentRegion = gGame.homeRegion;
    return true;
}

bool readLiveHorses(gc::binaryReader& in) {
    for (gc::horseSlot* slot : gWorld.horseSlots)
        if (gc::horseSlot::holdsHorseState(slot->state) && !slot->readHorse(in))
            return failWith("bad horse record");
    if (!in.ok()) return false;
    return in.atEnd() || failWith("bytes after the last horse");
}

}  // namespace savefile

const std::string& GameFacade::lastLoadError() { return gLoadError; }

const std::string& GameFacade::lastSaveError() { return gSaveError; }

namespace {

bool saveFailsWith(std::string reason) {
    gSaveError = std::move(reason);
    return false;
}

// What stands in the way of putting a new pair at the slot's names, before anything is written.
std::string placeProblem(const savefile::SlotFiles& files) {
    for (const std::string& path : {files.state, files.companion}) {
        std::error_code ec;
        const fs::file_status status = fs::status(path, ec);
        if (fs::is_directory(status)) return fileNameOf(path) + " is a folder, not a save file";
        if (fs::exists(status) && !fs::is_regular_file(status)) return fileNameOf(path) + " is not a save file";
    }
    return "";
}

}  // namespace

bool GameFacade::saveGame(const char* path, const char* dataFolder, int auctionArg) {
    gSaveError.clear();
    if (path == nullptr || *path == '\0') return saveFailsWith("no file name");
    const savefile::SlotFiles files(path);
    // A save that could not be put in place would leave the slot stuck on its mark.
    if (std::string why = placeProblem(files); !why.empty()) return saveFailsWith(std::move(why));
    // A pending pair that cannot be placed now is overtaken by this save's.
    files.recover();
    // The state and the horses are made in memory first, since the companion carries the state's
    // check. The companion's deflate is the save's longest step: it runs on a second thread while
    // the state file goes to the disk. Nothing else uses the zip layer until it has finished.
    const GameImage image = captureGame(auctionArg != 0);
    removeQuietly(files.companionNew);
    int companionError = 0;
    std::future<bool> companion = std::async(std::launch::async | std::launch::deferred, [&files, &image, &companionError] {
        const bool packed = writeCompanion(files.companionNew, image) && gc::syncFile(files.companionNew);
        companionError = errno;
        return packed;
    });
    const bool stateWritten = writeFileSynced(files.stateNew, image.state);
    const int stateError = errno;
    const bool companionPacked = companion.get();
    // From the mark on, the new pair is the slot's save.
    const bool marked = stateWritten && companionPacked && writeFileSynced(files.commitMark, "");
    if (!marked) {
        const int why = !stateWritten ? stateError : !companionPacked ? companionError : errno;
        removeQuietly(files.stateNew);
        removeQuietly(files.companionNew);
        return saveFailsWith(std::string("saves folder: ") + std::strerror(why));
    }
    gc::syncFolderOf(files.state);
    if (!files.placeNew()) return saveFailsWith("the new save could not be put in place");

    const std::string folder = dataFolder != nullptr ? dataFolder : "";
    // The horse database and the all-time greats keep their own files beside the slots; the save
    // is reported whole only when both were written.
    const bool databaseSaved = gHorseDatabase.save();
    const bool greatsSaved = gAllTimeGreats.save(folder);
    if (!databaseSaved) return saveFailsWith("the horse database could not be written");
    return greatsSaved || saveFailsWith("the all-time greats could not be written");
}

bool GameFacade::loadGame(const char* path, std::uint8_t weightUnits, std::uint8_t decimalOdds,
                          std::uint8_t metricDistances, const char* dataFolder,
                          std::uint8_t* difficultyOut, int* gameModeOut, int clockMilliseconds) {
    gLoadError.clear();
    if (path == nullptr || *path == '\0') return failWith("no file name");
    const std::uint8_t fourPlacesForm = gameSettings.fourPlacesForm;
    const savefile::SlotFiles files(path);
    if (!files.recover()) return failWith("an unfinished save could not be put in place");

    // Both files are read whole before the game is touched.
    std::vector<std::uint8_t> state, horses;
    if (!readPair(files.state, files.companion, true, state, horses)) {
        rememberProblem(files, gLoadError);
        return false;
    }
    peekSaveVersion(files.state.c_str());
    // The handicapper's scale is not saved: it is held at the level the loaded horses show.
    resetRatingScales();

    GameImage before;
    try {
        before = captureGame(false);
    } catch (const std::bad_alloc&) {
        return failWith(kNoMemory);
    }
    const playClock clockBefore = gPlayClock;
    if (!applyImage(gc::binaryReader(std::move(state)), gc::binaryReader(std::move(horses)), clockMilliseconds)) {
        const std::string reason = gLoadError;
        const bool hadDay = gGame.currentDay != nullptr;
        applyImage(before, clockBefore.lastTick);
        gPlayClock = clockBefore;
        // The entries window was read again, so the current day is looked up afresh.
        gGame.currentDay = hadDay ? gEntries.firstDay() : nullptr;
        gLoadError = reason;
        rememberProblem(files, reason);
        return false;
    }

    // What the file does not hold is worked out again.
    gGame.currentDay = gEntries.firstDay();
    gameSettings.decimalOdds = decimalOdds;
    if (gGame.bookmaker) gGame.bookmaker->setDecimalDisplay(decimalOdds != 0);
    gameSettings.weightUnits = weightUnits;
    gameSettings.metricDistances = metricDistances;
    pending::clearEngineAuxList();
    gAllTimeGreats.load(dataFolder != nullptr ? dataFolder : "");
    pending::workOutLeaders();
    gFacadeState.singleRaceFlag = 0;
    gRaceFileFlag = false;
    gameSettings.fourPlacesForm = fourPlacesForm;
    if (const int kempton = findCourseByName(1, kDefaultCourseName); kempton != 0) {
        gWorld.defaultCourses.fill(kempton);
        gWorld.defaultCoursesCopy = gWorld.defaultCourses;
    }
    for (int player = 1; player <= gGame.playerCount; ++player)
        if (gc::trainer* t = playerTrainer(player)) t->clearTransientCounter();
    applySettingsMirrors();
    if (difficultyOut != nullptr) *difficultyOut = gameSettings.difficulty;
    if (gameModeOut != nullptr) *gameModeOut = gGame.gameMode;
    return true;
}
