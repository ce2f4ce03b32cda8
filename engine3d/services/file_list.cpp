// Folder listings: the system's wildcard listing, the game's plain-text listing and the tree walk.
#include "engine3d/services/file_list.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <strings.h>

#include "engine3d/services/folder_change.h"
#include "framework/core/KMiscTools.h"
#include "platform/win32/files.h"

namespace K3D {

// Collects files and folders into a list of fixed-size entries, read back by index. One folder is
// listed either by the system's wildcard search or by the game's enumeration with plain text
// matching, as this flag selects; a tree walk always uses the system search. Listings append to
// what is already held, so a caller wanting a fresh list clears it first.
bool fileSystemListing = false;

namespace {

// As much of the text as fits, always ended: a found name (up to MAX_PATH) is cut to the field.
void copyText(char* dst, size_t size, const char* text) {
    if (size == 0) return;
    // Stops one short of the field to leave room for the ending zero; null text becomes an empty
    // string.
    const size_t n = text ? strnlen(text, size - 1) : 0;
    if (n != 0) std::memcpy(dst, text, n);
    dst[n] = '\0';
}

bool isDots(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

}  // namespace

void cFileList::add(int32_t kind, const char* name, const char* path) {
    entry e;
    e.kind = kind;
    copyText(e.name, sizeof e.name, name);
    copyText(e.path, sizeof e.path, path);
    entries_.push_back(e);
}

bool cFileList::gameListingEntry(const char* name, bool isFolder, void* user) {
    cFileList* self = static_cast<cFileList*>(user);
    // Returning true for a rejected name too keeps the answer to the enumeration the same for
    // every name.
    if (isFolder || !name || !name[0]) return true;
    // The mask is a piece of text, not a pattern: ".txt" also accepts "a.txt.bak", an empty mask
    // accepts every name, and a star would have to occur in the name itself.
    if (!std::strstr(name, self->mask_)) return true;
    if (self->filter_[0] && !std::strstr(name, self->filter_)) return true;
    // This listing stores the bare name as the path, without the folder in front.
    self->add(1, name, name);
    return true;
}

bool cFileList::list(const char* folder, const char* mask, const char* contains) {
    if (!folder) folder = "";
    if (!mask) mask = "";
    // A null contains leaves the filter of an earlier call in place, and the game listing goes on
    // applying it until clear.
    if (contains) copyText(filter_, sizeof filter_, contains);
    if (fileSystemListing) {
        std::unique_ptr<folderChange> inFolder;
        if (folder[0]) {
            inFolder = std::make_unique<folderChange>(folder);
            // The search below uses the mask alone, without the folder, so it depends on the
            // folder having been entered.
            if (!inFolder->entered()) return false;
        }
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA(mask, &found);
        if (search != INVALID_HANDLE_VALUE && search) {
            do {
                const char* name = found.cFileName;
                // In a do loop continue jumps to the condition, so the next name is still fetched.
                if (isDots(name) || (contains && !std::strstr(name, contains))) continue;
                char path[512];
                if (folder[0])
                    std::snprintf(path, sizeof path, "%s/%s", folder, name);
                else
                    copyText(path, sizeof path, name);
                add(found.dwFileAttributes == FILE_ATTRIBUTE_DIRECTORY ? 0 : 1, name, path);
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
    } else {
        // The callback sees only this object, so the mask has to be stored before the enumeration
        // starts.
        copyText(mask_, sizeof mask_, mask);
        KMiscTools::enumerateFolder(folder, gameListingEntry, this);
    }
    // Kind 0 sorts before kind 1, which puts folders first; being stable, the sort keeps the order
    // found within each kind.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const entry& a, const entry& b) { return a.kind < b.kind; });
    return true;
}

void cFileList::scanTree(const char* root, const char* extension, const char* contains, bool withFolders) {
    if (!root) return;
    if (!extension) extension = "";
    if (!contains) contains = "";
    // The text the names contain is the listing's name suffix, as list() keeps it.
    copyText(filter_, sizeof filter_, contains);
    const size_t extensionLength = std::strlen(extension);
    // An explicit stack instead of recursion: the folder found last is walked next.
    std::vector<std::string> pending{root};
    std::vector<std::string> folders;
    while (!pending.empty()) {
        const std::string folder = pending.back();
        pending.pop_back();
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folder + "\\*.*").c_str(), &found);
        if (search == INVALID_HANDLE_VALUE || !search) break;
        do {
            const char* name = found.cFileName;
            if (isDots(name)) continue;
            const std::string path = folder + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                // Queued for the walk and also remembered separately, since pending is emptied as
                // it goes.
                pending.push_back(path);
                folders.push_back(path);
                continue;
            }
            entry e;
            e.kind = 1;
            copyText(e.name, sizeof e.name, name);
            copyText(e.path, sizeof e.path, path.c_str());
            const char* dot = std::strrchr(name, '.');
            // A name whose only dot comes first, such as ".cfg", gets no extension.
            if (dot && dot != name) {
                copyText(e.ext, sizeof e.ext, dot + 1);
                // The cast to unsigned char is needed because tolower is undefined for negative
                // values other than EOF.
                for (char* c = e.ext; *c; ++c) *c = static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
            }
            // Compares only as many characters as the wanted extension has, so "tx" also accepts
            // "txt".
            if (extensionLength &&
                (strncasecmp(e.ext, extension, extensionLength) != 0 || (contains[0] && !std::strstr(name, contains))))
                continue;
            entries_.push_back(e);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    // Folders go in after the files with an empty name and just a path; root itself is not among
    // them.
    if (withFolders)
        for (const std::string& f : folders) add(0, "", f.c_str());
}

// The one range check behind the getters, which turn its null into 0 or an empty string.
const cFileList::entry* cFileList::at(int i) const {
    return i >= 0 && i < count() ? &entries_[static_cast<size_t>(i)] : nullptr;
}

int cFileList::entryKind(int i) const { return at(i) ? at(i)->kind : 0; }
const char* cFileList::entryName(int i) const { return at(i) ? at(i)->name : ""; }
const char* cFileList::entryPath(int i) const { return at(i) ? at(i)->path : ""; }
const char* cFileList::entryExt(int i) const { return at(i) ? at(i)->ext : ""; }

void cFileList::copyEntryName(int i, char* dst) const {
    // The copy is unbounded, so dst must hold a full 256-byte field.
    if (dst) std::strcpy(dst, entryName(i));
}

void cFileList::copyEntryPath(int i, char* dst) const {
    if (dst) std::strcpy(dst, entryPath(i));
}

void cFileList::entryFolder(int i, char* dst) const {
    if (!dst) return;
    const char* path = entryPath(i);
    // For "data/a.txt" the last separator is at 4, so n is 5 and dst becomes "data/".
    const size_t n = std::string_view(path).find_last_of("/\\") + 1;  // npos + 1 is 0
    std::memcpy(dst, path, n);
    dst[n] = 0;
}

int cFileList::countFolders() const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [](const entry& e) { return e.kind == 0; }));
}

void cFileList::clear() {
    mask_[0] = 0;
    filter_[0] = 0;
    entries_.clear();
}

// Asks for the memory back as well, and unlike clear keeps the mask and the filter.
void cFileList::freeEntries() {
    entries_.clear();
    entries_.shrink_to_fit();
}

}  // namespace K3D
