// What the race kit's tool screens change in the horse database beside the database screens'
// own operations: the entries' trainer names and the horse files read back from the exports
// folder. Horse files come from other players, so each is checked whole before it is taken.
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "facade/game_facade.h"
#include "model/core/binary_stream.h"
#include "model/core/user_folder.h"
#include "model/core/zip_container.h"
#include "model/horse/horse.h"
#include "model/programme/league_races.h"
#include "model/world/horse_database.h"

namespace {

namespace fs = std::filesystem;

// A packed horse file is a few kilobytes; anything this large is no horse file of ours.
constexpr std::uintmax_t kHorseFileLimit = std::uintmax_t{4} << 20;

// The entry and horse of one file, or false when any part of it is missing or damaged.
bool readHorseFile(const fs::path& file, gc::horseDatabaseEntry& entry, std::unique_ptr<gc::horse>& horse) {
    std::error_code ec;
    // The packed size is tested before anything is read, so an empty or oversized file is never
    // unpacked. A failed query sets ec and is refused as well.
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size == 0 || size > kHorseFileLimit) return false;
    std::vector<std::uint8_t> bytes;
    if (gSaveZip.read(file.string(), bytes, zipContainer::kRecordFileLimit) != zipReadResult::ok) return false;
    gc::binaryReader in(std::move(bytes));
    if (!entry.readStored(in) || !in.ok()) return false;
    // The entry comes first in the stream and the horse follows, so both use one reader and must
    // be read in this order. A horse without a name is refused even when its bytes all read well.
    horse = std::make_unique<gc::horse>(gc::horse::blankTag{});
    if (!horse->read(in, nullptr, true) || !in.ok() || horse->name.empty()) return false;
    return true;
}

}  // namespace

bool GameFacade::setDatabaseTrainerName(int n, const char* name) {
    // A null or refused name leaves before the dirty mark and the save, so neither happens without
    // a change.
    if (name == nullptr || !gHorseDatabase.setTrainerName(n, name)) return false;
    gHorseDatabase.dirty = true;
    gHorseDatabase.save();
    return true;
}

int GameFacade::readHorseFiles(const std::string& folder, std::vector<std::string>* refused) {
    std::vector<fs::path> files;
    std::error_code ec;
    // Takes plain files ending in exactly .hrs, from this folder and not from those below it.
    // is_regular_file follows links, hence the extra symlink test. An unreadable folder simply
    // gives a result of 0.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && !it->is_symlink(ec) && it->path().extension() == ".hrs") files.push_back(it->path());
    // Directory order is unspecified; sorting makes the order of adding, and of the refused names,
    // repeatable.
    std::sort(files.begin(), files.end());
    int added = 0;
    for (const fs::path& file : files) {
        gc::horseDatabaseEntry entry;
        std::unique_ptr<gc::horse> horse;
        if (!readHorseFile(file, entry, horse)) {
            if (refused != nullptr) refused->push_back(file.filename().string());
            continue;
        }
        // The array came from a file and is passed on as a C string, so its last place is forced
        // to a terminator. A horse that addHorse turns down is not counted, yet not listed in
        // refused either.
        entry.trainerName.back() = '\0';
        if (gHorseDatabase.addHorse(*horse, entry.trainerName.data(), entry.exportChoice, entry.options.data(),
                                    entry.silksPattern, entry.silksColours, entry.viewByte, false))
            ++added;
    }
    return added;
}

const char* GameFacade::databaseFolderName(int folder) {
    const gc::horseDatabaseGroup* g = folder > 0 ? databaseFolder(folder) : nullptr;
    return g != nullptr ? g->name.data() : "";
}

bool GameFacade::leagueRaceValues(int day, int meeting, int raceNumber, LeagueRaceValues* out, int* courseId,
                                  int* subCourse) {
    const gc::leagueRace* r = gLeague.race(day, meeting, raceNumber);
    if (r == nullptr) return false;
    if (out != nullptr) {
        out->region = r->region;
        out->going = r->going;
        out->raceType = r->raceType;
        out->distance = r->distance;
        out->ageCode = r->ageGroup;
        out->prize = r->prize;
        out->males = r->males;
        out->females = r->females;
        out->maxEntries = r->maxEntries;
    }
    if (courseId != nullptr) *courseId = r->courseId;
    if (subCourse != nullptr) *subCourse = r->subCourse;
    return true;
}

int GameFacade::leagueRaceCount(int day, int meeting) {
    const gc::leagueDay* d = gLeague.day(day);
    // Meetings count from 1 but are stored from 0, so meeting 2 is meetings[1]. An unknown day or
    // meeting has 0 races.
    if (d == nullptr || meeting < 1 || meeting > static_cast<int>(d->meetings.size())) return 0;
    return static_cast<int>(d->meetings[static_cast<std::size_t>(meeting) - 1].races.size());
}

int GameFacade::leagueDeclaredEntry(int day, int meeting, int raceNumber, int k) {
    const gc::leagueRace* r = gLeague.race(day, meeting, raceNumber);
    if (r == nullptr || k < 1 || k > static_cast<int>(r->declarations.size())) return 0;
    return r->declarations[static_cast<std::size_t>(k) - 1];
}

int GameFacade::declareQueuedEntries() {
    int declared = 0;
    // Entries that declare refuses are dropped with the accepted ones, since the whole queue is
    // cleared and saved afterwards. Clearing waits for the end of the loop because e refers into
    // the queue.
    for (const gc::leagueQueueEntry& e : gLeague.queue())
        if (gLeague.declare(e.day, e.meeting, e.race, e.horseIndex)) ++declared;
    gLeague.queue().clear();
    gLeague.saveQueue();
    return declared;
}

std::string GameFacade::keepDamagedLeagueFile() {
    const std::string path = LIB::userFolder() + gc::leagueRaces::kFileName;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return {};
    // The trial load goes into a separate object instead of gLeague. An empty result means there
    // was no file, the file loaded, or the rename failed; a rename that works replaces an earlier
    // .damaged file.
    gc::leagueRaces probe;
    if (probe.load()) return {};
    const std::string kept = path + ".damaged";
    fs::rename(path, kept, ec);
    return ec ? std::string() : kept;
}

bool GameFacade::kitHorseEligible(int entry, int trip, int code) {
    const gc::horse* h = gHorseDatabase.entryHorse(entry);
    if (h == nullptr) return true;
    // Codes 2 and 3 select hurdles and fences, other codes flat. Below, trip loses one before the
    // whole division by 4: 25 gives 24 / 4 = 6 furlongs, 24 gives 23 / 4 = 5.
    const int kind = code == 2 ? gc::kKindHurdles : code == 3 ? gc::kKindFences : gc::kKindFlat;
    // The value carries one quarter over the whole furlongs of the chosen distance.
    return h->tripSuits(kind, std::max(0, trip - 1) / 4);
}
