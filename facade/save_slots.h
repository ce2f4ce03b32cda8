// The files of the numbered save slots in the per-user folder's saves/: backups with their tags,
// slot labels, deleting a slot and the full and partial clean.
#pragma once

#include <cstdint>
#include <string>

constexpr int kFirstSaveSlot = 1;
constexpr int kLastSaveSlot = 15;
constexpr int kSlotLabelTextSize = 1024;
constexpr int kBackupTagMax = 128;

// The slot label of "saves/ln<n>.idx": the saved game's home region and the label text.
struct SaveSlotLabel {
    std::uint8_t homeRegion = 1;
    char text[kSlotLabelTextSize] = {};
};

// The file names of slot n: "<user folder>saves/<n>.sav" and its neighbours.
std::string saveSlotPath(int slot, const char* suffix);

// A save much smaller than the slot's backup (under 85 % of it) is not copied over it.
bool isBackupSafe(int slot);
// Copies the .sav and its companion .sax over the .bak and its companion .bax together, and
// writes the tag "Backup: d-m-y" (UTC); false when the size rule refuses or the copy fails (the
// old backup then stays as it was).
bool backupSaveSlot(int slot);
// The backup pair becomes the slot's save pair in one commit; the backup and its tag are removed.
// Only a pair that loads is put in place: a backup without its companion must match the save's
// companion. None on success, else the refusal for the player; the latest save then stays.
const char* restoreSaveSlot(int slot);
constexpr const char* kRestoreNoBackup = "There is no backup to restore.";
constexpr const char* kRestoreDamaged = "The backup is damaged and was not restored; the latest save is kept.";
constexpr const char* kRestoreUnpaired =
    "The backup does not match the saved horses and was not restored; the latest save is kept.";
constexpr const char* kRestoreFailed = "The backup could not be put in place; the latest save is kept.";
// Up to 128 bytes of the tag; "" without a tag file, "Backup" for an empty one. Static buffer.
const char* readBackupTag(int slot);
// Whether anything stands at the slot's .sav name; the name is never opened.
bool saveSlotExists(int slot);
// Makes the saves folder again when it is gone (a save needs it); false when it cannot be had.
bool makeSavesFolder();
// Whether the slot's saved game is known not to load: its files are missing, unreadable, of an
// unknown version or fail their checksum, or a load of them failed. Reads, never writes.
bool saveSlotDamaged(int slot);
// Deletes the slot's .sav, .bak, .bax, ext .sav, ln .idx, o .idx and .btag and every file of its
// form-book folder; the companion zip stays.
void deleteSaveSlot(int slot);
// The clean: with withSaves slots 1..10 are deleted as above; then the all-time greats, the
// edited-name files, genset.idx and bd.i go. A partial clean keeps every slot's files.
void resetAllData(bool withSaves);

// The label record: 1 byte home region, 1024 bytes zero-padded text.
bool writeSlotLabel(int slot, const SaveSlotLabel& label);
// A missing or short file gives false; a home region outside 1..4 reads as 1.
bool readSlotLabel(int slot, SaveSlotLabel& label);
