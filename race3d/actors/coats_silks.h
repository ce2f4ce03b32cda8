// cRaceTextureSet: the images that dress the runners: eight horse coats, the mane and tail hair,
// the saddle-cloth number atlas, and one body and one head image per silks set. Coats, hair and
// numbers are loaded when the set is first filled and kept between races; the silks images only
// when an actor first asks for them, since a race uses a handful of the sets.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class cRaceTextureSet {
public:
    enum kind : std::int32_t {
        kCoatFirst = 1,
        kCoatLast = 8,
        kHair = 9,
        kNumbers = 10,
        kSilksBody = 11,
        kSilksHead = 12,
    };
    static constexpr std::int32_t kDefaultSilksCount = 82;

    struct entry {
        std::int32_t image = -1;   // -1 not loaded yet, 0 loaded without a picture
        std::int32_t kind = 0;
        char path[256] = {};
    };

    cRaceTextureSet() = default;
    ~cRaceTextureSet();
    cRaceTextureSet(const cRaceTextureSet&) = delete;
    cRaceTextureSet& operator=(const cRaceTextureSet&) = delete;

    // Silks sets are loaded on demand; any other kind at once into the lowest free image number.
    void addTexture(std::int32_t kind, const char* path);
    // Coats, hair and numbers once; a body and a head entry for every silks set each time.
    void loadAll();
    // The image of the first loaded entry of the kind; 0 when there is none.
    std::int32_t imageOfKind(std::int32_t kind) const;
    // The body or head image of silks set n + 1, loaded on first use; 0 without one.
    std::int32_t bodyImage(std::int32_t n);
    std::int32_t headImage(std::int32_t n);
    // Drops the silks entries and their images; coats, hair and numbers stay for the next race.
    void release();
    // The graphics resources were rebuilt and the old image numbers are gone: drops the coat,
    // hair and number entries without touching the images, so that loadAll loads them again.
    void forget();
    // Every image of the set goes (the race view is left); the next loadAll loads them again.
    void unload();
    // The course editor's preview actor: coat 2, hair, numbers and silks set 1.
    void loadPreviewSet();

    // The number of silks sets, from the settings block at start-up.
    std::int32_t silksCount = kDefaultSilksCount;
    std::uint8_t coatsLoaded = 0;
    std::vector<std::unique_ptr<entry>> loadedEntries;   // kinds 1..10, images loaded
    std::vector<entry*> headEntries;                     // kind 12, in set order
    std::vector<entry*> bodyEntries;                     // kind 11, in set order
    std::vector<std::unique_ptr<entry>> silksEntries;    // every kind 11 and 12 entry

private:
    static std::int32_t silksImage(std::vector<entry*>& entries, std::int32_t n);
};

// The race view's one set. It lives to the end of the process, so that no image command runs after
// the engine's tables are gone; the engine's tear-down frees its images.
extern cRaceTextureSet& gRaceTextures;
