// A catalogue of runtime models and pictures by resource type, each entry with the key/value
// pairs of its data file.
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
    using EntryList = std::vector<std::unique_ptr<ResourceEntry>>;

    cResources();
    ~cResources();
    cResources(const cResources&) = delete;
    cResources& operator=(const cResources&) = delete;

    void fill();
    void scanFolder(const char* folder, const char* mask, int type, EntryList& list);
    void addEntry(const char* folder, const char* file, int type, EntryList& list);
    int countOfType(int type) const;
    const char* entryPath(int type, int i) const;
    const char* entryDataPath(int type, int i) const;
    int propertyCount(int type, int i) const;
    const char* propertyKey(int type, int i, int k) const;
    const char* propertyValue(int type, int i, int k) const;
    int findEntry(const char* path, int type) const;
    static int typeFromName(const char* name);
    static const char* typeName(int type);

    std::array<EntryList, kTypeCount> lists;
    std::array<EntryList*, kTypeCount> byType{};  // set when a type's folder is scanned
};
