// The runners' coats, hair, numbers and silks images (see coats_silks.h).
#include "race3d/actors/coats_silks.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "engine3d/core/image_table.h"
#include "framework/core/KMiscTools.h"

cRaceTextureSet& gRaceTextures = *new cRaceTextureSet;

namespace {

// Kinds 1..10 in order.
constexpr const char* kLoadedPaths[] = {
    "3D/race/horses/Horse_black_01_D.jpg", "3D/race/horses/Horse_brown_01_D.jpg", "3D/race/horses/Horse_brown_02_D.jpg",
    "3D/race/horses/Horse_brown_03_D.jpg", "3D/race/horses/Horse_brown_04_D.jpg", "3D/race/horses/Horse_brown_05_D.jpg",
    "3D/race/horses/Horse_grey_01_D.jpg",  "3D/race/horses/Horse_grey_02_D.jpg",  "3D/race/horses/Hair_D.png",
    "3D/race/horses/Numbers.png"};

void silksPath(char (&to)[256], std::int32_t kind, std::int32_t set) {
    std::snprintf(to, sizeof to, kind == cRaceTextureSet::kSilksBody ? "3D/race/jockeys/Jockey_body_D_%i.jpg"
                                                                      : "3D/race/jockeys/Jockey_head_D_%i.jpg",
                  static_cast<int>(set));
}

// The lowest free image number holding the picture, or 0 when it does not load: a missing file
// leaves its texture off rather than sharing the number with the next image loaded.
std::int32_t loadImage(const char* path) {
    const int n = imageFreeNumber();
    if (n > kMaxImageNumber || !imageLoad(KMiscTools::makeFilePath(path), n)) return 0;
    return n;
}

}  // namespace

cRaceTextureSet::~cRaceTextureSet() { unload(); }

// The kind decides both the list and the moment of loading. A null path is stored as an empty one,
// and a path over 255 characters is cut.
void cRaceTextureSet::addTexture(std::int32_t kind, const char* path) {
    auto e = std::make_unique<entry>();
    e->kind = kind;
    std::snprintf(e->path, sizeof e->path, "%s", path ? path : "");
    // The raw pointer is taken before the move. It stays valid afterwards because the entry itself
    // lives on the heap and does not move when silksEntries grows.
    if (kind == kSilksBody || kind == kSilksHead) {
        (kind == kSilksBody ? bodyEntries : headEntries).push_back(e.get());
        silksEntries.push_back(std::move(e));
        return;
    }
    e->image = loadImage(e->path);
    loadedEntries.push_back(std::move(e));
}

void cRaceTextureSet::loadAll() {
    if (!coatsLoaded) {
        for (std::int32_t kind = kCoatFirst; kind <= kNumbers; ++kind) addTexture(kind, kLoadedPaths[kind - 1]);
        coatsLoaded = 1;
    }
    char path[256];
    // This part stands outside the coatsLoaded guard because release empties the silks lists
    // between races. It records paths without reading a picture.
    for (std::int32_t set = 1; set <= silksCount; ++set) {
        silksPath(path, kSilksBody, set);
        addTexture(kSilksBody, path);
        silksPath(path, kSilksHead, set);
        addTexture(kSilksHead, path);
    }
}

std::int32_t cRaceTextureSet::imageOfKind(std::int32_t kind) const {
    // An entry whose picture failed to load holds 0 and is passed over, so a later entry of the
    // same kind can still answer.
    for (const auto& e : loadedEntries)
        if (e->kind == kind && e->image > 0) return e->image;
    return 0;
}

std::int32_t cRaceTextureSet::silksImage(std::vector<entry*>& entries, std::int32_t n) {
    // A silks number from a record may lie outside the sets there are.
    if (n < 0 || static_cast<std::size_t>(n) >= entries.size()) return 0;
    entry* e = entries[static_cast<std::size_t>(n)];
    // A failed load stores 0 in place of -1, so the file is tried once and not again at each
    // request.
    if (e->image < 0) e->image = loadImage(e->path);
    return e->image;
}

std::int32_t cRaceTextureSet::bodyImage(std::int32_t n) { return silksImage(bodyEntries, n); }
std::int32_t cRaceTextureSet::headImage(std::int32_t n) { return silksImage(headEntries, n); }

void cRaceTextureSet::release() {
    // The images go first, while the entries still hold their numbers. The body and head lists
    // must be emptied along with silksEntries, since they point at the entries it owns.
    for (const auto& e : silksEntries)
        if (e->image > 0) imageDelete(e->image);
    silksEntries.clear();
    bodyEntries.clear();
    headEntries.clear();
}

void cRaceTextureSet::forget() {
    loadedEntries.clear();
    coatsLoaded = 0;
}

// The image numbers are needed for the deletion, so forget comes last; it also clears coatsLoaded,
// which lets loadAll read the coats again.
void cRaceTextureSet::unload() {
    release();
    for (const auto& e : loadedEntries)
        if (e->image > 0) imageDelete(e->image);
    forget();
}

// coatsLoaded is left as it was. In empty lists silks set 1 lands at index 0, so bodyImage(0) and
// headImage(0) find it.
void cRaceTextureSet::loadPreviewSet() {
    addTexture(2, kLoadedPaths[1]);
    addTexture(kHair, kLoadedPaths[kHair - 1]);
    addTexture(kNumbers, kLoadedPaths[kNumbers - 1]);
    char path[256];
    silksPath(path, kSilksBody, 1);
    addTexture(kSilksBody, path);
    silksPath(path, kSilksHead, 1);
    addTexture(kSilksHead, path);
}
