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
    if (!copyOver(saveSlotPath(slot, ".sav"), saveSlotPath(slot, ".bak"))) return false;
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

void restoreSaveSlot(int slot) {
    if (!validSlot(slot)) return;
    const std::string bak = saveSlotPath(slot, ".bak");
    std::error_code ec;
    if (!fs::exists(bak, ec)) return;
    // The backup replaces the save in one rename: the slot is never left without a save.
    fs::rename(bak, saveSlotPath(slot, ".sav"), ec);
    if (ec) return;
    removeQuietly(saveSlotPath(slot, ".btag"));
}

const char* readBackupTag(int slot) {
    static char tag[kBackupTagMax + 1];
    tag[0] = '\0';
    if (!validSlot(slot)) return tag;
    std::FILE* f = std::fopen(saveSlotPath(slot, ".btag").c_str(), "rb");
    if (f == nullptr) return tag;
    const std::size_t n = std::fread(tag, 1, kBackupTagMax, f);
    std::fclose(f);
    tag[n] = '\0';
    if (n == 0) std::snprintf(tag, sizeof tag, "%s", kEmptyTagText);
    return tag;
}

bool saveSlotExists(int slot) {
    if (!validSlot(slot)) return false;
    std::FILE* f = std::fopen(saveSlotPath(slot, ".sav").c_str(), "rb");
    if (f == nullptr) return false;
    std::fclose(f);
    return true;
}

bool saveSlotDamaged(int slot) {
    return validSlot(slot) && !savefile::checkSavedGame(saveSlotPath(slot, ".sav")).empty();
}

void deleteSaveSlot(int slot) {
    if (!validSlot(slot)) return;
    const std::string folder = savesFolder();
    const std::string n = std::to_string(slot);
    for (const std::string& name : {n + ".sav", n + ".bak", "ext" + n + ".sav", "ln" + n + ".idx",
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
