// Save slots: backups and tags, labels, deleting a slot and the data clean.
#include "facade/save_slots.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>
#include <system_error>

#include "facade/save_sections.h"
#include "model/core/binary_stream.h"
#include "model/core/user_folder.h"
#include "model/world/side_files.h"
#include "platform/win32/files.h"

namespace fs = std::filesystem;

namespace {

constexpr double kBackupSizeRule = 0.85;
constexpr int kSlotsOfFullClean = 10;
constexpr int kRegions = 4;
constexpr const char* kEmptyTagText = "Backup";

bool validSlot(int slot) { return slot >= 0 && slot <= kLastSaveSlot; }

std::string savesFolder() { return LIB::userFolder() + "saves/"; }

void removeQuietly(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
}

bool fileSize(const std::string& path, std::uintmax_t& size) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    size = fs::file_size(path, ec);
    return !ec;
}

// Every plain file of the folder; subfolders are neither entered nor deleted.
void cleanFolder(const std::string& folder) {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
        if (!e.is_directory(ec)) removeQuietly(e.path().string());
}

// Copies through a file beside the target and renames it, so a failed copy leaves the old one.
bool copyOver(const std::string& from, const std::string& to) {
    gc::binaryReader in = gc::binaryReader::fromFile(from);
    if (!in.ok()) return false;
    std::string bytes(in.size(), '\0');
    in.bytes(bytes.data(), bytes.size());
    gc::binaryWriter out;
    out.bytes(bytes.data(), bytes.size());
    return out.saveToFile(to);
}

bool exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// Only regular files (or nothing) at the pair's names: a folder there could never be replaced.
bool filesOrMissing(const savefile::SlotFiles& files) {
    return platform::isRegularFileOrMissing(files.state) && platform::isRegularFileOrMissing(files.companion);
}

// Puts the state file at fromState and its companion, where it has one, in place of the pair
// at toState as a save does: both go beside their targets, the commit mark makes them the
// pair, and the renames follow. A kill leaves the old pair or, finished by the next save or
// load of the target, the new one; the source is only read.
bool copyPair(const std::string& fromState, const std::string& toState) {
    const savefile::SlotFiles from(fromState), to(toState);
    to.recover();
    if (!filesOrMissing(from) || !filesOrMissing(to)) return false;
    const bool withCompanion = exists(from.companion);
    const bool copied = copyOver(from.state, to.stateNew) && gc::syncFile(to.stateNew) &&
                        (!withCompanion || (copyOver(from.companion, to.companionNew) && gc::syncFile(to.companionNew)));
    if (!copied || !gc::binaryWriter{}.saveToFile(to.commitMark) || !gc::syncFile(to.commitMark)) {
        removeQuietly(to.stateNew);
        removeQuietly(to.companionNew);
        return false;
    }
    gc::syncFolderOf(to.state);
    if (!to.placeNew()) return false;
    // A companion the source lacks must not stay paired with its state file.
    if (!withCompanion) removeQuietly(to.companion);
    return true;
}

}  // namespace

std::string saveSlotPath(int slot, const char* suffix) {
    return savesFolder() + std::to_string(slot) + suffix;
}

bool isBackupSafe(int slot) {
    std::uintmax_t bak = 0, sav = 0;
    if (!fileSize(saveSlotPath(slot, ".bak"), bak) || !fileSize(saveSlotPath(slot, ".sav"), sav)) return true;
    return !(kBackupSizeRule * static_cast<double>(bak) > static_cast<double>(sav));
}

bool backupSaveSlot(int slot) {
    if (!validSlot(slot) || !isBackupSafe(slot)) return false;
    // The save's companion belongs to its state file: the two are backed up as one.
    if (!copyPair(saveSlotPath(slot, ".sav"), saveSlotPath(slot, ".bak"))) return false;
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char tag[64];
    const int n = std::snprintf(tag, sizeof tag, "Backup: %i-%i-%i", utc.tm_mday, utc.tm_mon + 1, utc.tm_year + 1900);
    gc::binaryWriter out;
    out.bytes(tag, static_cast<std::size_t>(n) + 1);   // with its closing zero
    out.saveToFile(saveSlotPath(slot, ".btag"));       // the backup stands without its tag
    return true;
}

const char* restoreSaveSlot(int slot) {
    if (!validSlot(slot)) return kRestoreNoBackup;
    const savefile::SlotFiles backup(saveSlotPath(slot, ".bak"));
    // A backup killed before its renames is finished (or dropped) first.
    backup.recover();
    if (!exists(backup.state)) return kRestoreNoBackup;
    // The slot holds its save or the backup's pair at every moment; the backup goes after. Only
    // a pair that loads replaces the latest save.
    const savefile::SlotFiles save(saveSlotPath(slot, ".sav"));
    if (exists(backup.companion)) {
        if (!savefile::checkPair(backup.state, backup.companion).empty()) return kRestoreDamaged;
        if (!copyPair(backup.state, save.state)) return kRestoreFailed;
        removeQuietly(backup.state);
    } else {
        // A backup made before companions were backed up meets the save's companion: it is
        // put in place, in one rename, only when the two make a pair.
        save.recover();
        if (!savefile::checkPair(backup.state, save.companion).empty()) return kRestoreUnpaired;
        std::error_code ec;
        fs::rename(backup.state, save.state, ec);
        if (ec) return kRestoreFailed;
    }
    removeQuietly(backup.companion);
    removeQuietly(saveSlotPath(slot, ".btag"));
    return nullptr;
}

const char* readBackupTag(int slot) {
    static char tag[kBackupTagMax + 1];
    tag[0] = '\0';
    if (!validSlot(slot)) return tag;
    std::FILE* f = platform::openRegularFile(saveSlotPath(slot, ".btag").c_str());
    if (f == nullptr) return tag;
    const std::size_t n = std::fread(tag, 1, kBackupTagMax, f);
    std::fclose(f);
    tag[n] = '\0';
    if (n == 0) std::snprintf(tag, sizeof tag, "%s", kEmptyTagText);
    return tag;
}

bool saveSlotExists(int slot) {
    if (!validSlot(slot)) return false;
    // Looked at, never opened: whatever stands at the name (a FIFO would block an open) makes the
    // slot one in use, and saveSlotDamaged says whether it loads.
    std::error_code ec;
    return fs::exists(fs::symlink_status(saveSlotPath(slot, ".sav"), ec));
}

bool makeSavesFolder() {
    std::error_code ec;
    fs::create_directories(savesFolder(), ec);
    return fs::is_directory(savesFolder(), ec);
}

bool saveSlotDamaged(int slot) {
    return validSlot(slot) && !savefile::checkSavedGame(saveSlotPath(slot, ".sav")).empty();
}

void deleteSaveSlot(int slot) {
    if (!validSlot(slot)) return;
    const std::string folder = savesFolder();
    const std::string n = std::to_string(slot);
    for (const std::string& name : {n + ".sav", n + ".bak", n + ".bax", "ext" + n + ".sav", "ln" + n + ".idx",
                                    "o" + n + ".idx", n + ".btag"})
        removeQuietly(folder + name);
    cleanFolder(folder + "fbr/" + n + "/");
}

void resetAllData(bool withSaves) {
    if (withSaves)
        for (int slot = kFirstSaveSlot; slot <= kSlotsOfFullClean; ++slot) deleteSaveSlot(slot);
    const std::string user = LIB::userFolder();
    for (const char* name : {"saves/atg.dat", "saves/atg1.dat", "saves/ttf.dat", "saves/genset.idx", "saves/bd.i"})
        removeQuietly(user + name);
    for (int region = 1; region <= kRegions; ++region) {
        const std::string names = user + "db/" + std::to_string(region) + "/edited names//";
        removeQuietly(names + "jockeys.txt");
        removeQuietly(names + "trainers.txt");
    }
    // The export folders and the rest of saves/ are left as they are: the player's exports
    // and slots 11..15 survive every clean.
}

bool writeSlotLabel(int slot, const SaveSlotLabel& label) {
    if (!validSlot(slot)) return false;
    gc::binaryWriter out;
    out.u8(label.homeRegion);
    SaveSlotLabel padded = label;
    padded.text[kSlotLabelTextSize - 1] = '\0';
    out.bytes(padded.text, kSlotLabelTextSize);
    return out.saveToFile(savesFolder() + "ln" + std::to_string(slot) + ".idx");
}

bool readSlotLabel(int slot, SaveSlotLabel& label) {
    if (!validSlot(slot)) return false;
    gc::binaryReader in = gc::binaryReader::fromFile(savesFolder() + "ln" + std::to_string(slot) + ".idx");
    SaveSlotLabel fresh;
    fresh.homeRegion = in.u8();
    in.bytes(fresh.text, kSlotLabelTextSize);
    if (!in.ok()) return false;
    if (fresh.homeRegion < 1 || fresh.homeRegion > kRegions) fresh.homeRegion = 1;
    fresh.text[kSlotLabelTextSize - 1] = '\0';
    label = fresh;
    return true;
}
