// The image table and its commands.
#include "engine3d/core/image_table.h"

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <strings.h>
#include <unordered_set>

#include "engine3d/core/mesh.h"
#include "engine3d/core/mesh_appearance.h"
#include "engine3d/core/object_table.h"
#include "framework/core/KMiscTools.h"
#include "framework/window/KWindowD3D11.h"
#include "platform/d3d11/d3d11.h"

namespace {

// Owns the image records by number and keeps meshes from pointing at freed ones. Loads and
// creations go through the one loader that imageSetup picks for the render mode, and the finished
// record moves into the map; callers get raw pointers that last until its number is erased or
// filled anew. Both imageErase and the bulk imageDeleteAll clear the mesh slots before they free
// anything. Numbers from 1 to kMaxImageNumber are the ones the checked commands accept, while
// negative ones are given to images loaded by name.
struct imageTableState {
    std::map<int32_t, std::unique_ptr<cImageData>> images;
    int32_t cachedNumber = 0;
    cImageData* cached = nullptr;
    int32_t nextAutomatic = -1;
    std::unique_ptr<cImage> loader;
} table;

constexpr int kTargetUsage = 1;
constexpr int kFormatArgb = 21;

cImageData* lookup(int n) {
    // Only a non-null record counts as a hit, so a remembered miss is searched again and finds a
    // record entered since.
    if (table.cached && table.cachedNumber == n) return table.cached;
    auto at = table.images.find(n);
    table.cachedNumber = n;
    table.cached = at == table.images.end() ? nullptr : at->second.get();
    return table.cached;
}

bool userNumber(int n) { return n >= 1 && n <= kMaxImageNumber; }

void copyName(char (&to)[256], const char* from) {
    std::strncpy(to, from ? from : "", sizeof to - 1);
    // strncpy writes no terminator when the name fills the space, so the last byte is set by hand;
    // longer names are cut to 255 characters.
    to[sizeof to - 1] = '\0';
}

// Puts a record under n, replacing what n held.
cImageData* enter(int n, std::unique_ptr<cImageData> record) {
    // Assigning over the entry alone would free the old record while meshes still point at it.
    imageErase(n);
    cImageData* raw = record.get();
    table.images[n] = std::move(record);
    return raw;
}

// A loaded record under n with both names and its flags cleared; false when loading failed.
bool store(int n, std::unique_ptr<cImageData> record, const char* name) {
    if (!record) return false;
    record->reservedFlag = record->userFlag = 0;
    copyName(record->fileName, name);
    copyName(record->lookupName, name);
    enter(n, std::move(record));
    return true;
}

bool keptAcrossCourses(const cImageData& image) {
    // Matches anywhere in the path, and case counts.
    return std::strstr(image.fileName, "horses") || std::strstr(image.fileName, "shadows.png");
}

// Clears every mesh texture slot and material whose record the test picks, in one walk.
template <typename Pick>
void forgetImages(Pick pick) {
    for (int number : k3dTables.objectNumbers) {
        objectRecord* o = objectGetOwn(number);
        if (!o) continue;
        for (K3D::cMesh* mesh : o->meshes) {
            if (!mesh) continue;
            for (textureStage& s : mesh->stages)
                if (s.texture && pick(s.texture)) {
                    s.texture = nullptr;
                    s.image = 0;
                }
            for (meshMaterial& m : mesh->subMaterials)
                if (m.texture && pick(m.texture)) m.texture = nullptr;
        }
    }
}

}  // namespace

void imageSetup() {
    table.loader.reset();
    // Under any other mode the loader stays null, and loading and creating then fail.
    if (renderMode == kRendererDirect3D9) table.loader = std::make_unique<cImageDX>();
    if (renderMode == kRendererDirect3D11) table.loader = std::make_unique<cImageDX11>();
    meshImages.data = imageData;
    meshImages.fileName = imageFileName;
    meshImages.findOrLoad = imageLoadNamed;
    meshImages.remove = [](int n) { imageDelete(n); };
}

cImage* imageLoader() { return table.loader.get(); }

bool imageExists(int n) { return lookup(n) != nullptr; }
bool imageExistsChecked(int n) { return userNumber(n) && imageExists(n); }
cImageData* imageData(int n) { return lookup(n); }

int imageWidth(int n) {
    cImageData* image = lookup(n);
    return image ? image->width : -1;
}

int imageHeight(int n) {
    cImageData* image = lookup(n);
    return image ? image->height : -1;
}

const char* imageFileName(int n) {
    // The pointer leads into the record, so it is good only until that image is erased or
    // replaced.
    cImageData* image = userNumber(n) ? lookup(n) : nullptr;
    return image ? image->lookupName : nullptr;
}

int imageFreeNumber() {
    int n = 1;
    // Counts up while the keys follow each other: with 1, 2 and 4 in use the answer is 3. A full
    // range answers kMaxImageNumber + 1, which the checked commands refuse.
    for (auto at = table.images.lower_bound(1); at != table.images.end() && at->first == n && n <= kMaxImageNumber;
         ++at)
        ++n;
    lookup(n <= kMaxImageNumber ? n : kMaxImageNumber);
    return n;
}

bool imageLoad(const char* fileName, int n) { return imageLoadEx(fileName, n, 0, 0, 0); }

bool imageLoadEx(const char* fileName, int n, int mode, int reserved, int divisor) {
    // The old image is gone even if the load then fails, whereas imageCreate keeps it until the
    // new record has been made.
    imageErase(n);
    if (!table.loader || !fileName) return false;
    return store(n, table.loader->load(fileName, n, mode, reserved, divisor), fileName);
}

bool imageLoadFromMemory(int n, const char* name, const void* data, int size, int mipLevels) {
    imageErase(n);
    if (!table.loader) return false;
    return store(n, table.loader->loadFromMemory(name, n, data, size, mipLevels), name);
}

bool imageFindByName(const char* name, int& number) {
    if (name && *name) {
        for (auto& [n, image] : table.images) {
            // The map is sorted, so negative numbers come first and the search can end at 0;
            // images under positive numbers are not matched.
            if (n >= 0) break;
            if (strcasecmp(image->lookupName, name) == 0) {
                number = n;
                return true;
            }
        }
    }
    // With -1 and -2 taken the answer is -3. The number is not reserved: until an image is entered
    // under it, the next search that finds nothing gives it again.
    int n = table.nextAutomatic;
    while (table.images.count(n)) {
        --n;
        if (n > 0) n = -1;
    }
    table.nextAutomatic = n;
    number = n;
    return false;
}

int imageLoadNamed(const char* fileName, int option) {
    int n = 0;
    // An image already loaded under this name is shared, whatever option says; otherwise option
    // becomes the size divisor. Automatic numbers are negative, so 0 can stand for failure.
    if (imageFindByName(fileName, n)) return n;
    return imageLoadEx(fileName, n, 0, 1, option) ? n : 0;
}

cImageData* imageCreate(int n, int width, int height, int format, int usage) {
    if (!table.loader) return nullptr;
    std::unique_ptr<cImageData> record = table.loader->createTexture(width, height, 1, format, usage);
    if (!record) return nullptr;
    record->number = n;
    record->reservedFlag = 0;
    return enter(n, std::move(record));
}

cImageData* imageCreateTarget(int n, int width, int height, int format) {
    return imageCreate(n, width, height, format, kTargetUsage);
}

cImageData* imageCreateArgb(int n, int width, int height) { return imageCreate(n, width, height, kFormatArgb, 0); }

void imageCopy(int destination, int source) {
    if (renderMode != kRendererDirect3D11 || !g_d3d11Context) return;
    auto* to = dynamic_cast<cImageDataDX11*>(imageData(destination));
    auto* from = dynamic_cast<cImageDataDX11*>(imageData(source));
    if (!to || !from || !to->view || !from->view) return;
    ID3D11Resource *a = nullptr, *b = nullptr;
    // Each GetResource adds a reference, given back below. CopyResource expects two different
    // resources of the same type and size with compatible formats.
    to->view->GetResource(&a);
    from->view->GetResource(&b);
    if (a && b) g_d3d11Context->CopyResource(a, b);
    if (a) a->Release();
    if (b) b->Release();
}

bool imageSave(const char* fileName, int n) {
    cImageData* image = userNumber(n) ? lookup(n) : nullptr;
    return image && table.loader && table.loader->save(fileName, image, 0);
}

void imageSetFlag(int n, int value) {
    if (cImageData* image = lookup(n)) image->reservedFlag = static_cast<uint8_t>(value);
}

bool imageErase(int n) {
    auto at = table.images.find(n);
    if (at == table.images.end()) return false;
    // A mesh must never keep a freed record, whichever command frees it.
    objectsForgetImage(at->second.get());
    // The remembered pointer has to go as well, or the next lookup of this number would hand out a
    // freed record.
    if (table.cachedNumber == n) {
        table.cachedNumber = 0;
        table.cached = nullptr;
    }
    table.images.erase(at);
    return true;
}

bool imageDelete(int n) { return n != 0 && imageExists(n) && imageErase(n); }

void imageDeleteChecked(int n) {
    if (userNumber(n)) imageDelete(n);
}

void imageDeleteAll() {
    table.cachedNumber = 0;
    table.cached = nullptr;
    // Gathering the records first lets a single walk over the meshes serve them all. That walk
    // must come before the erase, while the addresses it compares still belong to these images.
    std::unordered_set<const cImageData*> dropped;
    for (auto& [n, image] : table.images)
        if (!keptAcrossCourses(*image)) dropped.insert(image.get());
    if (dropped.empty()) return;
    forgetImages([&](const cImageData* t) { return dropped.count(t) != 0; });
    std::erase_if(table.images, [&](const auto& entry) { return dropped.count(entry.second.get()) != 0; });
}

void imageTableDestroy() {
    while (!table.images.empty()) imageErase(table.images.begin()->first);
    // The images are already gone, each with its mesh slots cleared. This also drops the loader
    // and restarts automatic numbers at -1, so imageSetup is needed before the next load.
    table = imageTableState();
}

int imageCount() { return static_cast<int>(table.images.size()); }

void objectsForgetImage(const cImageData* image) {
    if (!image) return;
    forgetImages([&](const cImageData* t) { return t == image; });
}
