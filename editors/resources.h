// A catalogue of runtime models and pictures by resource type: every file of a type's folder that
// matches its mask, each with the key/value pairs of the data file beside it (name.dat for
// name.x, name.k3d ...).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum ResourceType : uint32_t {
    kResourceSkybox = 0,
    kResourceGround = 1,
    kResourceTree = 2,
    kResourceFoliage = 3,
    kResourceHorse = 4,
    kResourceShadow = 5,
    kResourceMarker = 6,
    kResourceDebug = 7,
    kResourceRail = 8,
    kResourceGrid = 10,
    kResourceBuilding = 11,
    kResourcePeople = 12,
    kResourceInvalid = 14,
};

struct ResourcePair {
    std::string key;
    std::string value;
};

struct ResourceEntry {
    uint32_t type = 0;
    std::string path;      // folder/file
    std::string dataPath;  // folder/data file; empty without one
    std::vector<ResourcePair> pairs;
};

class cResources {
public:
    static constexpr int kTypeCount = 20;
    // Keys, values and paths are cut to this many characters.
    static constexpr std::size_t kMaxText = 255;
    using EntryList = std::vector<std::unique_ptr<ResourceEntry>>;

    cResources();
    ~cResources();
    cResources(const cResources&) = delete;
    cResources& operator=(const cResources&) = delete;

    // Scans the runtime folders: sky, ground, trees, foliage, horses, buildings and people.
    void fill();
    // Every file of the folder (relative to the current folder) that matches the mask joins the
    // list, which becomes the type's list.
    void scanFolder(const char* folder, const char* mask, int type, EntryList& list);
    // One entry, with the pairs of its data file when that opens (from the current folder).
    void addEntry(const char* folder, const char* file, int type, EntryList& list);
    int countOfType(int type) const;
    // Empty texts and no pairs for an index outside the type's list.
    const char* entryPath(int type, int i) const;
    const char* entryDataPath(int type, int i) const;
    int propertyCount(int type, int i) const;
    const char* propertyKey(int type, int i, int k) const;
    const char* propertyValue(int type, int i, int k) const;
    // Index of the first entry of the type with that path, -1 for none.
    int findEntry(const char* path, int type) const;
    const ResourceEntry* entry(int type, int i) const;
    // "skybox", "ground", ... and back; an unknown name reports a failed check and gives 14, an
    // unknown number reports one and gives an empty text.
    static int typeFromName(const char* name);
    static const char* typeName(int type);
    // The pairs of a data file's text: tokens split at "=", tabs, spaces and line ends, taken two
    // by two; a last key without a value is dropped.
    static std::vector<ResourcePair> parsePairs(const std::string& text);

    std::array<EntryList, kTypeCount> lists;
    std::array<EntryList*, kTypeCount> byType{};  // set when a type's folder is scanned
};
