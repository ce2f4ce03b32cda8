// The horse database gHorseDatabase: frozen copies of horses the player exported, filed in
// named groups, kept per player name in "saves/hdb_<name>.db" of the per-user folder.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/core/binary_stream.h"
#include "model/horse/creator_tag.h"

namespace gc {

class horse;

// One exported horse and how it was exported. The 64 stored bytes are the same in every file;
// the first word there only says whether a horse record follows.
struct horseDatabaseEntry {
    static constexpr std::size_t kStoredSize = 64;
    static constexpr std::size_t kTrainerNameSize = 32;
    static constexpr std::size_t kOptionBytes = 13;

    std::unique_ptr<gc::horse> horse;
    int32_t group = 0;   // 0 none, else the 1-based group number
    std::array<char, kTrainerNameSize> trainerName{};
    int32_t exportChoice = 0;
    std::array<uint8_t, kOptionBytes> options{};
    int16_t silksPattern = 0;
    int16_t silksColours = 0;
    uint8_t viewByte = 0;

    void writeStored(binaryWriter& out) const;
    // Answers whether a horse record follows.
    bool readStored(binaryReader& in);
};

struct horseDatabaseGroup {
    static constexpr std::size_t kStoredSize = 44;
    static constexpr std::size_t kNameSize = 32;
    std::array<char, kNameSize> name{};
};

// The 56-byte header of a league entry file: for which league race a horse is entered and under
// which online trainer name.
struct leagueEntryHeader {
    static constexpr std::size_t kStoredSize = 56;
    static constexpr std::size_t kNameSize = 32;
    static constexpr int32_t kVersion = 1;

    std::array<char, kNameSize> onlineTrainerName{};
    int32_t version = kVersion;
    int32_t leagueNumber = 0;
    uint8_t leagueByte = 0;
    uint8_t leagueDay = 0;
    uint8_t leagueRace = 0;
    int32_t leagueValue = 0;

    void writeStored(binaryWriter& out) const;
    void readStored(binaryReader& in);
};

class horseDatabase {
public:
    static constexpr int kMaxGroups = 256;
    static constexpr int kMaxEntries = 99999;

    horseDatabase() = default;
    ~horseDatabase();
    horseDatabase(const horseDatabase&) = delete;
    horseDatabase& operator=(const horseDatabase&) = delete;

    // Who the saved file names as its writer: the game's player name and user id text.
    void setCreator(const std::string& playerName, const std::string& idText);

    bool load(const std::string& dataFolder, const std::string& playerName);
    // Writes the file (nothing to do without a path or while read-only); false, with the old file
    // kept, when it cannot be written.
    bool save();
    void backupFile() const;
    void clear();
    void clearAll();

    bool addHorse(const gc::horse& h, const char* trainerName, int exportChoice, const uint8_t* options,
                  int silksPattern, int silksColours, uint8_t viewByte, bool clearForm);
    bool takeOutHorse(const gc::horse& h, bool remove);
    bool removeEntry(int n);
    // The n-th entry, its horse relinked to trainer 1 of the world (or none); null outside.
    horseDatabaseEntry* entry(int n);
    gc::horse* entryHorse(int n);
    int entryCount() const { return static_cast<int>(entries.size()); }
    int findEntry(const gc::horse* h) const;
    bool setTrainerName(int n, const char* text);

    int addGroup(const char* name);
    bool removeGroup(int g);
    bool setEntryGroup(int n, int g);
    int groupCount() const { return static_cast<int>(groups.size()); }
    int groupMembers(int g) const;

    // The creator's player name of the n-th entry's horse, with its checksum and id text; null
    // and checksum 0 when it has no tag.
    const char* creatorInfo(int n, int32_t& checksum, std::string& idText) const;
    bool isWithinLimits(int n, const gc::horse* h) const;
    int writeSourceFiles();
    // Two queries that nothing asks: always 0.
    int entryQuery(int) const { return 0; }
    int raceQuery(int) const { return 0; }

    // ---- exchange files under "exports/horses/" of the per-user folder ----
    // One entry and its horse as an .hrs file at path; false when it cannot be written.
    bool writeExchangeFile(int n, const std::string& path);
    // Replaces the entries with every .hrs file of the folder (groups stay).
    bool readExchangeFiles();
    // One entry as a league entry (.ent) file; its path, empty when it cannot be written.
    std::string writeLeagueEntry(int n, bool ignored, int leagueValue, int leagueByte, int leagueNumber, int leagueDay,
                                 int leagueRace, const char* onlineTrainerName);
    static std::string leagueEntryFileName(const leagueEntryHeader& header, const char* creatorName);
    // Reads every .ent file of the folder in place of the entries; the database is then
    // read-only until the next load. Answers the number of files found.
    int readLeagueEntries();
    const leagueEntryHeader* leagueEntry(int n) const;
    const leagueEntryHeader* leagueEntryRace(int n, int& leagueNumber, int& day, int& race) const;
    // The folder the exchange files live in.
    std::string exchangeFolder() const { return dataFolder_ + "exports/horses/"; }
    // The per-user folder the database works in; load sets it.
    void setDataFolder(const std::string& folder) { dataFolder_ = folder; }

    // Fixed values of a database horse; with resetRecord its racing record starts afresh.
    static void prepareHorse(gc::horse& h, bool resetRecord);

    std::vector<horseDatabaseGroup> groups;
    gc::creatorTag fileCreator;
    std::vector<horseDatabaseEntry> entries;
    std::vector<leagueEntryHeader> leagueEntries;
    std::vector<std::string> sourcePaths;
    std::string path;
    bool dirty = false;
    bool readOnly = false;

private:
    // The bytes of the database file's entry (current layout).
    void writeLayout(binaryWriter& out) const;
    void renumber();
    void relink(gc::horse& h) const;

    std::string dataFolder_;
    std::string creatorName_;
    std::string creatorId_;
};

}  // namespace gc

extern gc::horseDatabase gHorseDatabase;
