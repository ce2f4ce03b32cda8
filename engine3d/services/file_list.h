// Folder listings: one folder by mask (the system's listing for the editors, the game's plain
// text match otherwise) and a walk of a whole tree by extension.
#pragma once

#include <cstdint>
#include <vector>

namespace K3D {

// Set by the course editor's start-up: folders are listed by the system's wildcard search.
extern bool fileSystemListing;

class cFileList {
public:
    struct entry {
        int32_t kind = 0;  // 1 a file, 0 a folder
        char name[256] = {};
        char path[256] = {};
        char ext[12] = {};  // scanTree only
    };

    // Fills the list with one folder's entries, folders first; false when the folder cannot be
    // entered (system listing).
    bool list(const char* folder, const char* mask, const char* contains);
    bool scanFolder(const char* folder, const char* mask) { return list(folder, mask, nullptr); }
    // Every file below root; withFolders appends the folders found, in the order found.
    void scanTree(const char* root, const char* extension, const char* contains, bool withFolders);

    int count() const { return static_cast<int>(entries_.size()); }
    int entryKind(int i) const;
    const char* entryName(int i) const;
    const char* entryPath(int i) const;
    const char* entryExt(int i) const;
    void copyEntryName(int i, char* dst) const;
    void copyEntryPath(int i, char* dst) const;
    // The path up to and including its last separator; empty without one.
    void entryFolder(int i, char* dst) const;
    int countFolders() const;
    const char* filterText() const { return filter_; }
    const char* maskText() const { return mask_; }
    void clear();
    void freeEntries();

private:
    const entry* at(int i) const;
    void add(int32_t kind, const char* name, const char* path);
    static bool gameListingEntry(const char* name, bool isFolder, void* list);

    char mask_[256] = {};
    std::vector<entry> entries_;
    char filter_[256] = {};
};

}  // namespace K3D
