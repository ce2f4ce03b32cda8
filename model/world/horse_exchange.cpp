// The horse database's exchange files: .hrs files of single horses and .ent league entries in
// "exports/horses/" of the per-user folder.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "model/core/zip_container.h"
#include "model/horse/horse.h"
#include "model/world/horse_database.h"
#include "model/world/side_files.h"
#include "model/world/world.h"

namespace gc {

namespace {

namespace fs = std::filesystem;

// The files of the folder with that extension, in name order (a stable listing order).
std::vector<fs::path> listFiles(const std::string& folder, const char* extension) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == extension) found.push_back(it->path());
    std::sort(found.begin(), found.end());
    return found;
}

// An exchange file inflated in memory into in, which stays failed when the file holds no readable
// entry; false only when it is no archive at all, which ends the folder's reading.
bool readExchangeFile(const fs::path& file, binaryReader& in) {
    std::vector<uint8_t> bytes;
    const zipReadResult read = gSaveZip.read(file.string(), bytes, zipContainer::kRecordFileLimit);
    if (read == zipReadResult::noArchive) return false;
    in = read == zipReadResult::ok ? binaryReader(std::move(bytes)) : binaryReader();
    if (read != zipReadResult::ok) in.fail("unreadable exchange file");
    return true;
}

// A name that goes into a file name: separators and dot runs would lead out of the folder.
std::string fileNamePart(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 32) c = '_';
    if (out.find_first_not_of('.') == std::string::npos) out.assign(out.size(), '_');
    return out;
}

// Exchange files come from other players: apostrophes and trailing blanks are dropped.
void cleanName(std::string& text) {
    std::erase(text, '\'');
    while (!text.empty() && text.back() == ' ') text.pop_back();
}

void cleanName(std::array<char, horseDatabaseEntry::kTrainerNameSize>& field) {
    std::string text = field.data();
    cleanName(text);
    field.fill('\0');
    text.copy(field.data(), field.size() - 1);
}

}  // namespace

void leagueEntryHeader::writeStored(binaryWriter& out) const {
    out.bytes(onlineTrainerName.data(), onlineTrainerName.size());
    out.i32(version);
    out.i32(leagueNumber);
    out.u8(leagueByte);
    out.u8(leagueDay);
    out.u8(leagueRace);
    out.u8(0);
    out.i32(leagueValue);
    out.zeros(8);
}

void leagueEntryHeader::readStored(binaryReader& in) {
    in.bytes(onlineTrainerName.data(), onlineTrainerName.size());
    onlineTrainerName.back() = '\0';
    version = in.i32();
    leagueNumber = in.i32();
    leagueByte = in.u8();
    leagueDay = in.u8();
    leagueRace = in.u8();
    in.u8();
    leagueValue = in.i32();
    in.skip(8);
}

bool horseDatabase::writeExchangeFile(int n, const std::string& target) {
    horseDatabaseEntry* e = entry(n);
    if (!e) return false;
    binaryWriter out;
    e->writeStored(out);
    if (e->horse) {
        // The reset and the tag stay on the database copy.
        e->horse->clearRecord();
        e->horse->setCreatorTag(creatorName_.c_str(), creatorId_.c_str());
        e->horse->write(out, false, 0, true);
    }
    return replaceContainer(out.buffer(), target);
}

bool horseDatabase::readExchangeFiles() {
    clear();
    const std::vector<fs::path> files = listFiles(exchangeFolder(), ".hrs");
    if (files.empty()) return false;
    int counter = 0;
    for (const fs::path& file : files) {
        ++counter;
        binaryReader in;
        if (!readExchangeFile(file, in)) return false;
        if (!in.ok()) continue;
        horseDatabaseEntry& e = entries.emplace_back();
        const bool hasHorse = e.readStored(in);
        cleanName(e.trainerName);
        if (!hasHorse || !in.ok()) continue;
        auto h = std::make_unique<gc::horse>(gc::horse::blankTag{});
        h->read(in, nullptr, true);   // a damaged record is read as far as it goes
        cleanName(h->name);
        relink(*h);
        h->id = counter;
        h->entries.clear();
        e.horse = std::move(h);
    }
    return true;
}

std::string horseDatabase::leagueEntryFileName(const leagueEntryHeader& header, const char* creatorName) {
    char name[512];
    std::snprintf(name, sizeof name, "%s_%i_%i_%i_%i_%i_%i.ent", creatorName ? creatorName : "", header.version,
                  header.leagueValue, static_cast<int8_t>(header.leagueByte), header.leagueNumber,
                  static_cast<int8_t>(header.leagueDay), static_cast<int8_t>(header.leagueRace));
    return fileNamePart(name);
}

std::string horseDatabase::writeLeagueEntry(int n, bool, int leagueValue, int leagueByte, int leagueNumber,
                                            int leagueDay, int leagueRace, const char* onlineTrainerName) {
    horseDatabaseEntry* e = entry(n);
    if (!e) return {};
    leagueEntryHeader header;
    std::snprintf(header.onlineTrainerName.data(), header.onlineTrainerName.size(), "%s",
                  onlineTrainerName ? onlineTrainerName : "");
    header.leagueValue = leagueValue;
    header.leagueByte = static_cast<uint8_t>(leagueByte);
    header.leagueNumber = leagueNumber;
    header.leagueDay = static_cast<uint8_t>(leagueDay);
    header.leagueRace = static_cast<uint8_t>(leagueRace);
    // The creator part comes from the database copy before it is given the player's tag; a
    // copy without a tag gives an empty part.
    const char* creator = e->horse ? e->horse->creatorName() : nullptr;
    const std::string horseName = e->horse ? e->horse->name : std::string();
    const std::string target = exchangeFolder() + fileNamePart(horseName) + "_" + leagueEntryFileName(header, creator);

    binaryWriter out;
    header.writeStored(out);
    e->writeStored(out);
    if (e->horse) {
        e->horse->setTrainer(nullptr);
        e->horse->setCreatorTag(creatorName_.c_str(), creatorId_.c_str());
        e->horse->write(out, false, 1, true);   // id text cut to its short form
        e->horse->deleteCreatorTag();
    }
    if (!replaceContainer(out.buffer(), target)) return {};
    return target;
}

int horseDatabase::readLeagueEntries() {
    groups.clear();
    leagueEntries.clear();
    clear();
    readOnly = true;
    const std::vector<fs::path> files = listFiles(exchangeFolder(), ".ent");
    if (files.empty()) return 0;
    int counter = 0;
    for (const fs::path& file : files) {
        ++counter;
        binaryReader in;
        if (!readExchangeFile(file, in)) return 0;
        if (!in.ok()) continue;
        leagueEntries.emplace_back().readStored(in);
        horseDatabaseEntry& e = entries.emplace_back();
        if (!e.readStored(in) || !in.ok()) continue;
        e.horse = std::make_unique<gc::horse>(gc::horse::blankTag{});
        e.horse->read(in, nullptr, true);
    }
    return counter;
}

const leagueEntryHeader* horseDatabase::leagueEntry(int n) const {
    if (n < 1 || n > static_cast<int>(leagueEntries.size())) return nullptr;
    return &leagueEntries[static_cast<std::size_t>(n) - 1];
}

const leagueEntryHeader* horseDatabase::leagueEntryRace(int n, int& leagueNumber, int& day, int& race) const {
    const leagueEntryHeader* h = leagueEntry(n);
    if (!h) return nullptr;
    leagueNumber = h->leagueNumber;
    day = h->leagueDay;
    race = h->leagueRace;
    return h;
}

}  // namespace gc
