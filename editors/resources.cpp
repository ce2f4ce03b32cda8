/*
 * Catalogues resource files on disk by type and answers lookups by type number and index. The fill
 * method runs a fixed table of folders through scanFolder, which passes each matching file to
 * addEntry; that reads a .dat file of the same base name, if one opens, and parsePairs splits its
 * text. scanFolder then records the list in byType. Lookups go through byType alone, so a type
 * reads as empty until its folder has been scanned.
 */
#include "editors/resources.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine3d/services/folder_change.h"
#include "platform/win32/files.h"

namespace {

// A failed check of the catalogue's own use: reported, never fatal.
void checkFailed(const char* condition) { std::fprintf(stderr, "check failed: %s\n", condition); }

struct TypeNameEntry {
    int type;
    const char* name;
};

// Serves both directions of the name lookup, by linear search. A type can have a name here without
// a folder in fill, as "shadow" and "rail" do.
constexpr TypeNameEntry kTypeNames[] = {
    {kResourceSkybox, "skybox"}, {kResourceGround, "ground"}, {kResourceTree, "tree"},
    {kResourceFoliage, "foliage"}, {kResourceHorse, "horse"}, {kResourceShadow, "shadow"},
    {kResourceMarker, "marker"}, {kResourceDebug, "debug"}, {kResourceRail, "rail"},
    {kResourceGrid, "grid"}, {kResourceBuilding, "building"}, {kResourcePeople, "people"},
};

// The limit counts bytes, not letters, and applies to the joined path as a whole.
std::string cut(std::string text) {
    if (text.size() > cResources::kMaxText) text.resize(cResources::kMaxText);
    return text;
}

}  // namespace

cResources::cResources() = default;
cResources::~cResources() = default;

void cResources::fill() {
    struct Folder {
        const char* folder;
        const char* mask;
        int type;
    };
    // Folders are relative to the current folder, and each type also serves as the index into
    // lists, so it must stay below kTypeCount.
    static const Folder folders[] = {
        {"runtime/sky", "*.x", kResourceSkybox},        {"runtime/ground", "*.jpg", kResourceGround},
        {"runtime/trees", "*.x", kResourceTree},        {"runtime/foliage", "*.x", kResourceFoliage},
        {"runtime/horses", "*.k3d", kResourceHorse},    {"runtime/buildings", "*.k3d", kResourceBuilding},
        {"runtime/people", "*.png", kResourcePeople},
    };
    for (const Folder& f : folders) scanFolder(f.folder, f.mask, f.type, lists[static_cast<size_t>(f.type)]);
}

void cResources::scanFolder(const char* folder, const char* mask, int type, EntryList& list) {
    // The type indexes byType below, so a number out of range has to be turned away before
    // anything is scanned.
    if (!folder || !mask || type < 0 || type >= kTypeCount) return;
    {
        // The mask and the bare file names used by addEntry resolve against the current folder, so
        // the whole search has to run while inFolder is alive.
        K3D::folderChange inFolder(folder);
        if (inFolder.entered()) {
            WIN32_FIND_DATAA found;
            HANDLE search = FindFirstFileA(mask, &found);
            if (search != INVALID_HANDLE_VALUE && search) {
                do {
                    // In a do-while loop, continue jumps to the condition, so FindNextFileA still
                    // advances past the directory.
                    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
                    addEntry(folder, found.cFileName, type, list);
                } while (FindNextFileA(search, &found));
                FindClose(search);
            }
        }
    }
    // Registered even when the folder could not be entered or held no match. Only the address is
    // kept: the caller's list must outlive its use here and must not move. Entries are appended,
    // so whatever the list held before stays in it.
    byType[static_cast<size_t>(type)] = &list;
}

void cResources::addEntry(const char* folder, const char* file, int type, EntryList& list) {
    if (!folder || !file) return;
    auto entry = std::make_unique<ResourceEntry>();
    entry->type = static_cast<uint32_t>(type);
    entry->path = cut(std::string(folder) + "/" + file);
    // Only the last dot counts: "oak.old.x" looks for "oak.old.dat". A name without a dot gets no
    // data file.
    if (const char* dot = std::strrchr(file, '.')) {
        const std::string dataName = std::string(file, dot) + ".dat";
        if (std::FILE* in = platform::openFile(dataName.c_str(), "rb")) {
            // Set only once the file has opened, so an empty dataPath means no data was read,
            // while a set one may still come with no pairs.
            entry->dataPath = cut(std::string(folder) + "/" + dataName);
            std::string text;
            char block[4096];
            for (size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;) text.append(block, n);
            std::fclose(in);
            entry->pairs = parsePairs(text);
        }
    }
    list.push_back(std::move(entry));
}

// Pairing goes by position alone, since line ends separate like spaces do: "height=12\nwidth 3"
// gives height/12 and width/3. Runs of separators produce no empty tokens.
std::vector<ResourcePair> cResources::parsePairs(const std::string& text) {
    std::vector<std::string> tokens;
    std::string token;
    for (char c : text) {
        if (c == '=' || c == '\t' || c == ' ' || c == '\r' || c == '\n') {
            if (!token.empty()) tokens.push_back(cut(token));
            token.clear();
        } else {
            token += c;
        }
    }
    // Text that does not end in a separator still has its last token pending here.
    if (!token.empty()) tokens.push_back(cut(token));
    std::vector<ResourcePair> pairs;
    for (size_t i = 0; i + 1 < tokens.size(); i += 2) pairs.push_back({tokens[i], tokens[i + 1]});
    return pairs;
}

// The one bounds check behind the path and property getters. The pointer stays owned by the list;
// growth of the list does not move the entry, because the list holds unique_ptrs.
const ResourceEntry* cResources::entry(int type, int i) const {
    if (type < 0 || type >= kTypeCount) return nullptr;
    const EntryList* list = byType[static_cast<size_t>(type)];
    if (!list || i < 0 || static_cast<size_t>(i) >= list->size()) return nullptr;
    return (*list)[static_cast<size_t>(i)].get();
}

// Counts by each entry's own type rather than by list size, as a list handed to scanFolder may
// already hold entries of another type.
int cResources::countOfType(int type) const {
    if (type < 0 || type >= kTypeCount || !byType[static_cast<size_t>(type)]) return 0;
    const EntryList& list = *byType[static_cast<size_t>(type)];
    return static_cast<int>(std::count_if(list.begin(), list.end(),
                                          [&](const auto& e) { return e->type == static_cast<uint32_t>(type); }));
}

// The text belongs to the entry and lasts only as long as it does.
const char* cResources::entryPath(int type, int i) const {
    const ResourceEntry* e = entry(type, i);
    return e ? e->path.c_str() : "";
}

const char* cResources::entryDataPath(int type, int i) const {
    const ResourceEntry* e = entry(type, i);
    return e ? e->dataPath.c_str() : "";
}

int cResources::propertyCount(int type, int i) const {
    const ResourceEntry* e = entry(type, i);
    return e ? static_cast<int>(e->pairs.size()) : 0;
}

const char* cResources::propertyKey(int type, int i, int k) const {
    const ResourceEntry* e = entry(type, i);
    if (!e || k < 0 || static_cast<size_t>(k) >= e->pairs.size()) return "";
    return e->pairs[static_cast<size_t>(k)].key.c_str();
}

const char* cResources::propertyValue(int type, int i, int k) const {
    const ResourceEntry* e = entry(type, i);
    if (!e || k < 0 || static_cast<size_t>(k) >= e->pairs.size()) return "";
    return e->pairs[static_cast<size_t>(k)].value.c_str();
}

// Compares the exact, case-sensitive "folder/file" text built by addEntry, so the separator before
// the file name must be a forward slash. The result is a position in the list and fits entry and
// the getters.
int cResources::findEntry(const char* path, int type) const {
    if (!path || type < 0 || type >= kTypeCount || !byType[static_cast<size_t>(type)]) return -1;
    const EntryList& list = *byType[static_cast<size_t>(type)];
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->type == static_cast<uint32_t>(type) && list[i]->path == path) return static_cast<int>(i);
    return -1;
}

// Null takes the same path as an unknown name.
int cResources::typeFromName(const char* name) {
    if (name)
        for (const TypeNameEntry& t : kTypeNames)
            if (std::strcmp(name, t.name) == 0) return t.type;
    checkFailed("iInvalidString != 0");
    return kResourceInvalid;
}

// Numbers without a row, such as 9, 13 or kResourceInvalid itself, count as unknown.
const char* cResources::typeName(int type) {
    for (const TypeNameEntry& t : kTypeNames)
        if (t.type == type) return t.name;
    checkFailed("iInvalidType != 0");
    return "";
}
