// The save of the terrain folder. Everything is written into a staging folder beside the terrain
// folder, packed there, and only then swapped in for the old folder, so that a failure at any
// step leaves the folder on disk as it was.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "editors/terrain_editor.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_table.h"
#include "engine3d/services/file_pack.h"

namespace fs = std::filesystem;

namespace {

class BinaryFile {
public:
    explicit BinaryFile(const fs::path& path) : file_(std::fopen(path.string().c_str(), "wb")) {}
    void put(int32_t v) { write(&v, 4); }
    void put(float v) { write(&v, 4); }
    // False when the file could not be made or a write failed. The handle is let go before it is
    // closed, so no later call, nor the destructor, can reach the closed file.
    bool close() {
        std::FILE* const file = file_.release();
        if (!file) return false;
        const bool closed = std::fclose(file) == 0;
        return ok_ && closed;
    }

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    void write(const void* p, size_t n) { ok_ = ok_ && file_ && std::fwrite(p, 1, n, file_.get()) == n; }
    std::unique_ptr<std::FILE, Closer> file_;
    bool ok_ = true;
};

bool fail(std::string* message, const std::string& text, const fs::path& staging) {
    std::error_code ignored;
    fs::remove_all(staging, ignored);
    if (message) *message = text;
    return false;
}

bool isGeneratedByTheSave(const std::string& name) {
    return name == "_terrain.dat" || name == "info.dat" || name == "markers.dat" || name == "splines.dat" ||
           name.find(".ter") != std::string::npos;
}

// Every picture of the folder (a name holding ".png" or ".jpg") becomes a compressed texture file
// beside it through the engine's image layer; the picture goes only once its texture is written.
void convertPictures(const fs::path& folder) {
    std::error_code error;
    std::vector<fs::path> pictures;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, error)) {
        const std::string name = e.path().filename().string();
        if (e.is_regular_file() && (name.find(".png") != std::string::npos || name.find(".jpg") != std::string::npos))
            pictures.push_back(e.path());
    }
    for (const fs::path& picture : pictures) {
        const int number = imageFreeNumber();
        if (!imageLoad(picture.string().c_str(), number)) continue;
        fs::path texture = picture;
        texture.replace_extension(".dds");
        const bool written = imageSave(texture.string().c_str(), number) && fs::file_size(texture, error) > 0;
        imageDelete(number);
        if (written) fs::remove(picture, error);
    }
}

}  // namespace

bool TerrainEditor::save(const char* workingFolder, const char* terrainFolder, std::string* message) {
    (void)workingFolder;
    if (!terrainFolder || !*terrainFolder) {
        if (message) *message = "No terrain folder to save into";
        return false;
    }
    const fs::path target = fs::path(terrainFolder).lexically_normal();
    const fs::path folder = target.has_filename() ? target : target.parent_path();
    const fs::path staging = folder.string() + ".saving";
    const fs::path old = folder.string() + ".old";
    std::error_code error;
    fs::remove_all(staging, error);
    if (!fs::create_directories(staging, error) || error)
        return fail(message, "Cannot save the terrain: the folder " + staging.string() + " cannot be made", staging);

    // Files of the folder that the save does not make itself (side pictures, light maps) go along.
    if (fs::is_directory(folder, error))
        for (const fs::directory_entry& e : fs::directory_iterator(folder, error)) {
            const std::string name = e.path().filename().string();
            if (!e.is_regular_file() || isGeneratedByTheSave(name)) continue;
            if (!fs::copy_file(e.path(), staging / name, fs::copy_options::overwrite_existing, error))
                return fail(message, "Cannot save the terrain: " + name + " cannot be copied", staging);
        }

    int largestColumn = 0, largestRow = 0;
    for (cTerrainEdit* t : tiles_) {
        char name[64];
        std::snprintf(name, sizeof name, "%i_%i.ter", t->column, t->row);
        largestColumn = std::max(largestColumn, t->column);
        largestRow = std::max(largestRow, t->row);
        if (!t->save(name, (staging / name).string().c_str()))
            return fail(message, std::string("Cannot save the terrain: the tile ") + name + " cannot be written", staging);
    }

    BinaryFile info(staging / "info.dat");
    info.put(static_cast<int32_t>(largestColumn + 1));
    info.put(static_cast<int32_t>(largestRow + 1));

    BinaryFile markers(staging / "markers.dat");
    markers.put(static_cast<int32_t>(zones_.size()));
    for (const auto& zone : zones_) {
        const std::vector<Vec3> points = zone->positions();
        markers.put(static_cast<int32_t>(points.size()));
        for (const Vec3& p : points) markers.put(p.x), markers.put(p.y), markers.put(p.z);
    }

    BinaryFile splines(staging / "splines.dat");
    splines.put(static_cast<int32_t>(splineSets_.size()));
    for (size_t k = 0; k < splineSets_.size(); ++k) {
        const course::cSplineMarkers& set = *splineSets_[k];
        splines.put(static_cast<int32_t>(set.markers().size()));
        for (int n : set.markers()) {
            const bool there = objectExists(n) != 0;
            splines.put(there ? objectPositionX(n) : 0.0f);
            splines.put(there ? objectPositionY(n) : 0.0f);
            splines.put(there ? objectPositionZ(n) : 0.0f);
        }
        int32_t pair = -1;
        for (size_t j = 0; j < splineSets_.size() && set.paired; ++j)
            if (j != k && splineSets_[j].get() == set.paired) {
                pair = static_cast<int32_t>(j);
                break;
            }
        splines.put(pair);
    }
    if (!info.close() || !markers.close() || !splines.close())
        return fail(message, "Cannot save the terrain: the marker and size files cannot be written", staging);

    if (gConvertTextures) convertPictures(staging);

    {
        K3D::cFilePack pack;
        pack.write(staging.string().c_str(), "_terrain.dat", "");
        pack.close();
    }
    if (!fs::exists(staging / "_terrain.dat", error) || fs::file_size(staging / "_terrain.dat", error) <= 4)
        return fail(message, "Cannot save the terrain: the pack cannot be written", staging);

    // The swap: the old folder steps aside, the new one takes its name, the old one goes.
    fs::remove_all(old, error);
    const bool hadFolder = fs::exists(folder, error);
    if (hadFolder) {
        fs::rename(folder, old, error);
        if (error) return fail(message, "Cannot save the terrain: " + folder.string() + " cannot be replaced", staging);
    }
    fs::rename(staging, folder, error);
    if (error) {
        std::error_code back;
        if (hadFolder) fs::rename(old, folder, back);
        return fail(message, "Cannot save the terrain: " + folder.string() + " cannot be replaced", staging);
    }
    fs::remove_all(old, error);
    if (message) message->clear();
    return true;
}
