// Map saving and its build outputs, the editor's folders, the file chooser, the wait screen and
// the engine set-up.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "app/gui/screen_metrics.h"
#include "course/scene/rail_group.h"
#include "editors/course_editor.h"
#include "editors/terrain_editor.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/editor_commands.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/lights.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/services/file_pack.h"
#include "framework/core/KMiscTools.h"
#include "framework/graphics/KGraphic.h"
#include "framework/input/KInput.h"
#include "framework/text/KTrueText.h"
#include "framework/window/KWindow.h"
#include "platform/win32/message_box.h"

namespace fs = std::filesystem;

namespace {

// Width of the name field in both model packs. writeModelPack takes names of at most 255 bytes, so
// at least one zero byte ends the name inside the field.
constexpr size_t kPackNameSize = 256;
// Laid meshes float this far above the terrain. At zero lift they would share the terrain's depth
// and flicker against it.
constexpr float kShadowLift = 1.5f;
constexpr float kCrowdShadowLift = 0.1f;
// Side of the square drawn under one person. buildCrowdShadows puts half of it, 4 units, on each
// side of the person's x and z.
constexpr float kCrowdShadowSize = 8.0f;

// Appends the value low byte first, whatever the host's byte order: 300 is 0x12C and goes out as
// 2C 01 00 00. The shift works on the unsigned value, so negative numbers keep their bit pattern.
void put32(std::vector<char>& out, int32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
}

// Any earlier file at the path is truncated as soon as it opens, so a write that fails later does
// not bring the old content back.
bool writeWhole(const fs::path& path, const std::vector<char>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// Only the file's own extension is lowered, so ext must come in lower case and with its dot:
// "A.K3D" gives ".k3d" and matches ".k3d".
bool hasExtension(const fs::path& p, const char* ext) {
    std::string e = p.extension().string();
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return e == ext;
}

// The ".k3d" files of a folder, by name so that two saves write the same bytes.
std::vector<fs::path> modelFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    // The error_code forms keep a missing or unreadable folder from throwing. The loop then ends
    // at once and the caller gets an empty list, which is a normal result here.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && hasExtension(it->path(), ".k3d")) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    return files;
}

// shadows.dat and cshadows.dat: int32 count, then per model its name in 256 zero-padded bytes,
// int32 size and the bytes. Each model is deleted once it is in the pack.
bool writeModelPack(const fs::path& folder, const char* packName) {
    const std::vector<fs::path> files = modelFiles(folder);
    std::vector<char> out;
    std::vector<fs::path> packed;
    // Holds the place of the count, which is known only after the loop because files can be
    // skipped on the way.
    put32(out, 0);
    int32_t count = 0;
    for (const fs::path& file : files) {
        const std::string name = file.filename().string();
        // A longer name would not fit the fixed field with its ending zero. The model is left out
        // of the pack and, not being in packed, stays in the folder.
        if (name.size() >= kPackNameSize) continue;
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that could not be opened has its fail bit set without end of file. It is skipped
        // before anything reaches out, so no half entry breaks the layout.
        if (!in.eof() && in.fail()) continue;
        // Zeroed in full, so the bytes after the name are the same in each save.
        char padded[kPackNameSize] = {};
        std::memcpy(padded, name.data(), name.size());
        out.insert(out.end(), padded, padded + kPackNameSize);
        put32(out, static_cast<int32_t>(bytes.size()));
        out.insert(out.end(), bytes.begin(), bytes.end());
        packed.push_back(file);
        ++count;
    }
    // Writes the real count over the first four bytes, in the same byte order as put32.
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(count) >> (8 * i)) & 0xFF);
    // The models may go only after the pack is written. If it fails here, they all stay on disk
    // for another try.
    if (!writeWhole(folder / packName, out)) return false;
    std::error_code ec;
    for (const fs::path& file : packed) fs::remove(file, ec);
    return true;
}

// Without a terrain the ground counts as a flat plane at height 0, so the shadow builds still
// work.
float groundAt(cTerrainManager* terrain, float x, float z) { return terrain ? terrain->getHeight(x, z) : 0.0f; }

// The first mesh's vertex positions, moved by (dx, dz) and laid on the ground lift units above it.
void layOnGround(int object, cTerrainManager* terrain, float dx, float dz, float lift) {
    // An object without a first mesh is left as it is, transform included.
    objectRecord* o = objectGetOwn(object);
    if (!o || o->meshes.empty() || !o->meshes[0]) return;
    K3D::cMesh* m = o->meshes[0];
    for (int v = 0; v < m->vertexCount; ++v) {
        float p[3];
        // Steps by the mesh's own vertex size and treats the first three floats as the position.
        // The normals, colours or texture coordinates that may follow in the vertex are not
        // touched.
        char* at = reinterpret_cast<char*>(m->vertices.data()) + static_cast<size_t>(v) * m->vertexSize;
        std::memcpy(p, at, sizeof p);
        p[0] += dx;
        p[2] += dz;
        // Must come after x and z have moved: the height is that of the ground under the vertex's
        // final place, not under its place in the flat plane.
        p[1] = groundAt(terrain, p[0], p[2]) + lift;
        std::memcpy(at, p, sizeof p);
    }
    // The vertices now hold world positions, so the object's own position and rotation go to zero,
    // or they would be applied on top a second time. The bounds are computed last, from the new
    // vertices.
    o->geometryDirty = 1;
    objectPosition(object, 0, 0, 0);
    objectRotate(object, 0, 0, 0);
    objectUpdateBounds(object);
}

// Removes the file of an earlier build first, so that if the save fails no old model is left to be
// packed as if it were new.
bool saveModel(int object, const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    return objectSave(path.string().c_str(), object, false);
}

// The patterns of a filter: pairs of description and pattern texts (several patterns split by
// ';'), ended by an empty text. A filter of one text is taken as its own pattern.
std::vector<std::string> filterPatterns(const char* filter) {
    // Steps from one text to the next past each ending zero and stops at the empty text. A filter
    // without that second zero at its end would be read past its memory; a string literal ending
    // in \0 has it.
    std::vector<std::string> texts;
    for (const char* p = filter; p && *p; p += std::strlen(p) + 1) texts.emplace_back(p);
    std::vector<std::string> patterns;
    // Patterns sit at the odd places, after their descriptions. "Map Files (*.map)\0*.map\0" gives
    // two texts and the loop reads only text 1, "*.map".
    for (size_t i = texts.size() == 1 ? 0 : 1; i < texts.size(); i += 2) {
        size_t start = 0;
        const std::string& t = texts[i];
        // Cuts at each semicolon and drops empty pieces. For "*.bmp;*.png" the first piece ends at
        // 5 and the next starts at 6; start then becomes 12, past the size of 11, and the loop
        // ends.
        while (start <= t.size()) {
            size_t end = t.find(';', start);
            if (end == std::string::npos) end = t.size();
            if (end > start) patterns.push_back(t.substr(start, end - start));
            start = end + 1;
        }
    }
    return patterns;
}

// "*.map" style patterns: a star matches any run, the rest case-insensitively.
bool matches(const std::string& name, const std::string& pattern) {
    if (pattern.empty()) return false;
    if (pattern == "*" || pattern == "*.*") return true;
    // Only a leading star is a wildcard; the tail after it is compared with the end of the name.
    // "*.map" has the tail ".map", so "Ascot.MAP" matches. The length test keeps the iterator from
    // running off the front of a shorter name.
    if (pattern.rfind("*", 0) == 0) {
        const std::string tail = pattern.substr(1);
        if (name.size() < tail.size()) return false;
        return std::equal(tail.begin(), tail.end(), name.end() - static_cast<long>(tail.size()), [](char a, char b) {
            return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        });
    }
    return name == pattern;
}

std::string fileNamePart(const std::string& path) {
    const size_t at = path.find_last_of("/\\");
    return at == std::string::npos ? std::string() : path.substr(at + 1);
}

// The builds move the process's folder as they go and return to a known one at their end.
void enterFolder(const std::string& folder) {
    // Failures are dropped, and an empty folder name leaves the process where it is. Code that
    // follows with relative paths depends on this having worked.
    std::error_code ec;
    if (!folder.empty()) fs::current_path(folder, ec);
}

// Does nothing when the folder does not exist.
void packFolder(const fs::path& folder, const char* packName) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return;
    K3D::cFilePack pack;
    pack.write(folder.string().c_str(), packName, nullptr);
}

}  // namespace

// ---- the file chooser ----

std::vector<std::string> fileChooserEntries(const std::string& folder, const char* filter) {
    // The patterns are split once, before the walk. A null or empty filter gives no patterns and
    // so an empty list.
    const std::vector<std::string> patterns = filterPatterns(filter);
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        for (const std::string& p : patterns)
            if (matches(name, p)) {
                // Stops at the first match, so a name that fits two patterns is listed once.
                names.push_back(name);
                break;
            }
    }
    std::sort(names.begin(), names.end());
    return names;
}

namespace {

// The chooser drawn in the editor window: the matching files of the folder, Up and Down (or the
// mouse) to choose, Return or a click to take one, Escape to cancel; a save may type a new name.
class FileChooser {
public:
    // names_ is built from the member folder_, because the parameter has already been moved from.
    // That holds only while folder_ is declared before names_, as members are initialised in
    // declaration order.
    FileChooser(KWindow* window, KTextFace* font, std::string title, std::string folder, const char* filter, bool save)
        : window_(window), font_(font), title_(std::move(title)), folder_(std::move(folder)), save_(save),
          names_(fileChooserEntries(folder_, filter)), patterns_(filterPatterns(filter)) {
        // With files the first one starts highlighted; without any, selected_ stays -1, which
        // step, draw and taken read as no choice.
        if (!names_.empty()) selected_ = 0;
    }

    // Runs its own loop until a choice, a cancel or the window's closing, drawing and reading the
    // keys about a hundred times a second at most. An empty string means nothing was chosen.
    std::string run() {
        std::unique_ptr<KGraphic> panel(createKGraphic());
        // The key or click that opened the chooser may still be down. Latching it first keeps it
        // from counting as a press here and closing the chooser in its first round.
        latchKeys();
        while (!window_->isQuit()) {
            draw(panel.get());
            window_->flipBackBuffer(false);
            if (pressed(kEscape)) return {};
            if (pressed(kReturn)) return taken();
            step();
            if (accepted_) return taken();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

private:
    static constexpr int kEscape = 0x1B, kReturn = 0x0D, kUp = 0x26, kDown = 0x28, kBack = 0x08;
    static constexpr int kRowTop = 150, kRowHeight = 20, kRows = 25;

    bool down(int virtualKey) const { return isKeyDown(virtualKeyToKey(virtualKey)); }
    void latchKeys() {
        for (int k = 0; k < 256; ++k) held_[static_cast<size_t>(k)] = down(k);
        mouseHeld_ = isLeftButtonDown();
    }
    // True once per press.
    bool pressed(int virtualKey) {
        // Compares with the state stored at the last call for this key and then stores the new
        // one. A second call for the same key in one round therefore returns false, so each key
        // has one place that polls it.
        const bool now = down(virtualKey);
        const bool was = held_[static_cast<size_t>(virtualKey)];
        held_[static_cast<size_t>(virtualKey)] = now;
        return now && !was;
    }

    void step() {
        const int n = static_cast<int>(names_.size());
        if (n > 0 && pressed(kUp)) selected_ = std::max(0, selected_ - 1);
        if (n > 0 && pressed(kDown)) selected_ = std::min(n - 1, selected_ + 1);
        // Scrolls the list just enough to keep the highlight in view. With 25 rows, selecting
        // entry 30 from the top sets first_ to 30 - 25 + 1 = 6, so entries 6 to 30 show.
        if (selected_ >= 0) {
            if (selected_ < first_) first_ = selected_;
            if (selected_ >= first_ + kRows) first_ = selected_ - kRows + 1;
        }
        const bool mouse = isLeftButtonDown();
        // Acts on the moment the button goes down, not while it is held.
        if (mouse && !mouseHeld_) {
            const int row = (getMouseY() - kRowTop) / kRowHeight;
            const int index = first_ + row;
            // The test on the mouse height is needed besides the row: integer division rounds
            // towards zero, so y = 140 gives -10 / 20 = 0 and would hit the first row from above
            // the list.
            if (getMouseY() >= kRowTop && row < kRows && index < n) {
                // The first click on a row highlights it and a click on the highlighted row takes
                // it. The typed name is cleared in both cases, so that taken returns the clicked
                // file.
                if (index == selected_) accepted_ = true;
                selected_ = index;
                typed_.clear();
            }
        }
        mouseHeld_ = mouse;
        // Opening a file needs no name, so the typing below is for saving only.
        if (!save_) return;
        if (pressed(kBack) && !typed_.empty()) typed_.pop_back();
        for (int k = '0'; k <= '9'; ++k)
            if (pressed(k)) typed_ += static_cast<char>(k);
        // Letters always come out in lower case; Shift changes only the minus key, into an
        // underscore.
        for (int k = 'A'; k <= 'Z'; ++k)
            if (pressed(k)) typed_ += static_cast<char>(k - 'A' + 'a');
        if (pressed(0xBD)) typed_ += down(0x10) ? '_' : '-';
        if (pressed(0xBE)) typed_ += '.';
    }

    // A typed name goes before the highlighted file. Without either the result is empty, the same
    // as a cancel.
    std::string taken() const {
        if (save_ && !typed_.empty()) {
            std::string name = typed_;
            // A name without a dot gets the first pattern's extension: "oaks" with "*.map" becomes
            // "oaks.map". A name that has a dot is kept as typed.
            if (name.find('.') == std::string::npos && !patterns_.empty() && patterns_[0].rfind("*.", 0) == 0)
                name += patterns_[0].substr(1);
            return (fs::path(folder_) / name).string();
        }
        if (selected_ < 0 || selected_ >= static_cast<int>(names_.size())) return {};
        return (fs::path(folder_) / names_[static_cast<size_t>(selected_)]).string();
    }

    void draw(KGraphic* panel) {
        if (panel) {
            panel->drawRect(0, 0, 1024, 768, 0.1f, 0.1f, 0.15f, 1.0f);
            // The highlight is drawn only while its row is in view, and before the texts so that
            // they stay readable on it. Entry 8 with first_ at 6 is row 2, from 150 + 40 = 190 to
            // 210.
            if (selected_ >= first_ && selected_ < first_ + kRows)
                panel->drawRect(90, static_cast<float>(kRowTop + (selected_ - first_) * kRowHeight), 700,
                                static_cast<float>(kRowTop + (selected_ - first_ + 1) * kRowHeight), 0.2f, 0.2f, 0.6f,
                                1.0f);
        }
        if (!font_) return;
        font_->drawStringFromLeft(title_.c_str(), 100, 80);
        font_->drawStringFromLeft(folder_.c_str(), 100, 110);
        for (int r = 0; r < kRows && first_ + r < static_cast<int>(names_.size()); ++r)
            font_->drawStringFromLeft(names_[static_cast<size_t>(first_ + r)].c_str(), 100, kRowTop + r * kRowHeight);
        if (names_.empty()) font_->drawStringFromLeft("(no files)", 100, kRowTop);
        if (save_) font_->drawStringFromLeft(("New name: " + typed_ + "_").c_str(), 100, 680);
        font_->drawStringFromLeft("Up and Down to choose, Return or a click to take, Escape to cancel", 100, 710);
    }

    // The window and the font belong to the caller and must outlive the chooser. A null font is
    // allowed and leaves only the panel; the window must be there.
    KWindow* window_;
    KTextFace* font_;
    std::string title_, folder_;
    bool save_;
    std::vector<std::string> names_;
    std::vector<std::string> patterns_;
    // selected_ and first_ index names_, not rows on the screen: the row is selected_ - first_.
    int selected_ = -1, first_ = 0;
    std::string typed_;
    bool accepted_ = false;
    bool mouseHeld_ = false;
    // Key states at the last poll, by virtual key code. latchKeys fills all 256 and pressed
    // updates them one at a time.
    std::array<bool, 256> held_{};
};

}  // namespace

// ---- map save ----

void CourseEditor::fillMapModel() {
    // Starts from an emptied model, because everything below is appended: filling over old content
    // would write each marker twice.
    courseMap.releaseContent();
    // The waypoints, entities, rail markers and overlay name the writer asks of the editor itself.
    courseMap.setOverlay("", overlayAlpha);

    // Bends, align pairs, cones, crowd zones and the rails' tile lists live only in the editor
    // once a map is loaded: they go into the model, or a save and a load would lose them.
    for (int slot = 0; slot < kCourseSlotCount; ++slot) {
        const CourseSlot& s = courses[static_cast<size_t>(slot)];
        auto& bends = courseMap.bendMarkers(slot);
        // Each bend gives two markers, first then second, with positions read from the placed
        // objects. The order in the list is what keeps a pair together; the align pairs below work
        // the same way.
        for (const Bend& b : s.bends)
            for (auto [index, object] : {std::pair{b.firstIndex, b.firstObject}, std::pair{b.secondIndex, b.secondObject}})
                bends.push_back({index, objectPositionX(object), objectPositionY(object), objectPositionZ(object)});
        auto& aligns = courseMap.alignMarkers(slot);
        for (const AlignPair& a : s.alignPairs)
            for (auto [index, object] : {std::pair{a.firstIndex, a.firstObject}, std::pair{a.secondIndex, a.secondObject}})
                aligns.push_back(
                    {index, a.kind, objectPositionX(object), objectPositionY(object), objectPositionZ(object)});
        for (const auto& cones : s.coneSets) {
            if (!cones) continue;
            course::ConeMarkerSet set;
            set.course = slot;
            for (const Vec3& p : cones->positions()) set.points.insert(set.points.end(), {p.x, p.y, p.z});
            for (int c : cones->cones())
                set.cones.insert(set.cones.end(),
                                 {objectPositionX(c), objectPositionY(c), objectPositionZ(c), objectAngleY(c)});
            // A set without points is not stored, even if it has cones.
            if (!set.points.empty()) courseMap.coneMarkerSets().push_back(std::move(set));
        }
    }

    for (int i = 0; i < railSetCount(); ++i) {
        const course::cRailMarkers* set = railSet(i);
        const course::cRailGroup* group = set ? set->group() : nullptr;
        // A rail set whose rails have not been built has no group and adds nothing to the map.
        if (!group) continue;
        for (size_t r = 0; r < group->rails.size(); ++r) {
            course::RailDef rail;
            rail.file = group->railFileName(static_cast<int>(r));
            // The terrain lists can be shorter than the rail list; a rail beyond their end keeps
            // the RailDef default.
            if (r < group->railTerrain.size()) rail.terrain = group->railTerrain[r];
            courseMap.rails().push_back(std::move(rail));
        }
        for (const course::SupportGroup& g : group->supportGroups) {
            course::RailSupportGroup out;
            out.group = group->number();
            out.centreX = g.centre.x;
            out.centreY = g.centre.y;
            out.centreZ = g.centre.z;
            for (size_t k = 0; k < g.supports.size(); ++k) {
                const int post = g.supports[k];
                // Each support adds five numbers: x, y, z, heading and terrain tile. A support
                // without a recorded tile gets -1, so that the groups of five stay in step.
                const float tile = k < g.terrain.size() ? static_cast<float>(g.terrain[k]) : -1.0f;
                out.values.insert(out.values.end(), {objectPositionX(post), objectPositionY(post),
                                                     objectPositionZ(post), objectAngleY(post), tile});
            }
            courseMap.railSupportGroups().push_back(std::move(out));
        }
    }
    for (const auto& zone : crowdZones) {
        if (!zone) continue;
        course::CrowdMarkerSet set;
        set.id = zone->zoneId();
        set.type = zone->sprites() ? "sprites" : "people";
        for (const Vec3& p : zone->positions()) set.points.insert(set.points.end(), {p.x, p.y, p.z});
        // The map keeps one tile list a zone: every tile the export found under its people.
        for (const auto& tiles : zone->tileLists)
            for (int32_t tile : tiles)
                if (std::find(set.terrain.begin(), set.terrain.end(), tile) == set.terrain.end()) set.terrain.push_back(tile);
        courseMap.crowdMarkerSets().push_back(std::move(set));
    }
}

// Fills the model, saves it with the editor as the source for the rest, and empties it again
// whether or not the save worked. The folder names are still read from courseMap afterwards.
bool CourseEditor::writeMapFile(const std::string& path) {
    fillMapModel();
    course::cCourseMap::LayoutRoutes routes{};
    // The routes are passed as pointers to the point lists, null for a slot without a route. They
    // are borrowed for this one call and must not change during it.
    for (size_t i = 0; i < courses.size(); ++i)
        routes[i] = courses[i].route ? &courses[i].route->points() : nullptr;
    const bool saved = courseMap.save(path, *this, &routes);
    // The editor's objects stay the truth: the model keeps only what names the course.
    courseMap.releaseContent();
    return saved;
}

// The map file goes first, and nothing else is built if it fails. A quick save adds only the
// terrain; a full one also writes the lightmap list, the shadow and tree packs and the crowd
// zones. The editor folder is entered again on each way out, since the builds leave the process in
// the course folder.
bool CourseEditor::saveMap(bool showBox) {
    showWaitScreen();
    lastSaveError.clear();
    if (!mapPath.empty()) {
        if (!writeMapFile(mapPath)) {
            // The side file never replaced the map: the last good map and its .bak stay.
            lastSaveError = "The map could not be written to " + mapPath;
            logWrite(lastSaveError.c_str(), true);
            if (showBox) MessageBoxA(nullptr, lastSaveError.c_str(), "Info", MB_OK);
            enterFolder(editorFolder);
            return false;
        }
    } else {
        const std::optional<std::string> chosen = fileDialog("Save map", "Map Files (*.map)\0*.map\0", tracksFolder.c_str(), true);
        // A cancelled chooser comes back as an empty name and a folder error as no value. Both
        // return false with lastSaveError empty; only a failed write sets a message.
        if (!chosen || chosen->empty() || !writeMapFile(*chosen)) {
            if (chosen && !chosen->empty()) lastSaveError = "The map could not be written to " + *chosen;
            enterFolder(editorFolder);
            return false;
        }
        // The new path is taken over only after the write worked, so a failed first save leaves
        // the map unnamed and the next one asks again.
        mapPath = *chosen;
        setMapFileName(mapPath.c_str());
    }
    if (!quickSave) saveLightmapList();
    if (TerrainEditor* editor = terrainEditor()) {
        std::string message;
        // A terrain that fails to save is logged and does not fail the save: the map file is
        // already written by then.
        if (!editor->save(editorFolder.c_str(), courseMap.terrainFolder().c_str(), &message))
            logWrite(("Terrain not saved: " + message).c_str(), true);
    }
    // The two shadow builds share the "shadows" folder, and each packs every model it finds there.
    // Each must finish its own pack before the other writes models, or they would end up in the
    // wrong pack.
    if (!quickSave) {
        buildShadowsAndTrees();
        buildCrowdShadows();
        for (const auto& zone : crowdZones)
            if (zone) zone->writeZone(courseMap.folder());
    }
    if (showBox) MessageBoxA(nullptr, "Map saved", "Info", MB_OK);
    enterFolder(editorFolder);
    return true;
}

void CourseEditor::buildShadowsAndTrees() {
    const fs::path course(courseMap.folder());
    if (courseMap.folder().empty()) return;
    std::error_code ec;
    fs::create_directories(course / "shadows", ec);
    fs::create_directories(course / "trees", ec);
    int billboards = 0, trees = 0;
    for (const auto& e : entities) {
        const bool billboard = e->type == "billboards";
        if (!billboard && e->type != "trees") continue;
        const int o = e->object();
        // The square is 1.3 times the object's width. For a width of 100 at x = 500, s is 130 and
        // the plane is shifted to start at 500 - 65 = 435.
        const float s = objectSizeX(o, 1) * 1.3f;
        const float x = objectPositionX(o), z = objectPositionZ(o);
        const int plane = objectFreeNumber();
        // The grid of segments gives the plane inner vertices, so layOnGround can bend it over
        // uneven ground instead of only moving its corners.
        if (!objectMakeSegmentedPlane(plane, s, s, 5, 5)) continue;
        layOnGround(plane, terrain.get(), x - s / 2, z - s / 2, kShadowLift);
        objectDisableZWrite(plane);
        char name[32];
        // Billboards and trees are numbered apart, each from 0, and only for planes that were
        // made, so the file numbers have no gaps.
        std::snprintf(name, sizeof name, "%i.k3d", billboard ? billboards++ : trees++);
        saveModel(plane, course / (billboard ? "shadows" : "trees") / name);
        objectDestroy(plane);
    }
    // The trees pack, then the loose models go.
    const fs::path treeFolder = course / "trees";
    packFolder(treeFolder, "_trees.dat");
    clearTreeFolder("_trees.dat");
    writeModelPack(course / "shadows", "shadows.dat");
    enterFolder(courseMap.folder());
}

void CourseEditor::buildCrowdShadows() {
    if (courseMap.folder().empty()) return;
    const fs::path course(courseMap.folder());
    const int shadowImage = imageFreeNumber();
    // Built from the editor folder because the process may stand in the course folder at this
    // point.
    imageLoad((fs::path(editorFolder) / "3d/race/horses/shadow.png").string().c_str(), shadowImage);
    std::error_code ec;
    fs::create_directories(course / "shadows", ec);
    int counter = 0;
    for (const auto& zone : crowdZones) {
        if (!zone || !zone->builder()) continue;
        for (const course::CrowdBatch& area : zone->builder()->batches()) {
            // The quads are laid on the terrain, so people placed on a surface such as a stand are
            // left out: their shadows would land on the ground below it.
            if (area.onSurface || area.people.empty()) continue;
            // One quad of 8 x 8 under every person, merged into one mesh on the ground.
            const size_t quads = area.people.size();
            const int merged = objectFreeNumber();
            if (!objectMakeEmpty(merged, "remade", 1)) continue;
            K3D::cMesh* mesh = objectGetOwn(merged)->rootFrame->mesh.get();
            const int vertices = static_cast<int>(quads * 4), indices = static_cast<int>(quads * 6);
            // A 16-bit index cannot reach past vertex 65535. 16383 people need 65532 vertices and
            // stay with 16 bits; 16384 people need 65536 and switch to 32. The index writing below
            // must follow the same choice.
            const bool wide = vertices > 65535;
            if (!(wide ? meshSetupVertexFormat32(mesh, kFvfPositionUv, vertices, indices)
                       : meshSetupVertexFormat(mesh, kFvfPositionUv, vertices, indices))) {
                objectDestroy(merged);
                continue;
            }
            char* at = reinterpret_cast<char*>(mesh->vertices.data());
            for (size_t q = 0; q < quads; ++q) {
                const course::CrowdPerson& p = area.people[q];
                const float corners[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
                for (const auto& c : corners) {
                    const float x = p.x - kCrowdShadowSize / 2 + c[0] * kCrowdShadowSize;
                    const float z = p.z - kCrowdShadowSize / 2 + c[1] * kCrowdShadowSize;
                    // Height is taken at each corner rather than once for the person, so the quad
                    // follows a slope. The five floats are the position and the texture
                    // coordinates that kFvfPositionUv stands for.
                    const float v[5] = {x, groundAt(terrain.get(), x, z) + kCrowdShadowLift, z, c[0], c[1]};
                    std::memcpy(at, v, sizeof v);
                    at += mesh->vertexSize;
                }
                const uint32_t b = static_cast<uint32_t>(q * 4);
                // Two triangles share the diagonal from corner 0 to corner 2. For the second
                // person b is 4, giving 4, 5, 6 and 4, 6, 7.
                const uint32_t tri[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
                for (int k = 0; k < 6; ++k) {
                    const size_t i = q * 6 + static_cast<size_t>(k);
                    if (wide)
                        mesh->indices32[i] = tri[k];
                    else
                        mesh->indices[i] = static_cast<uint16_t>(tri[k]);
                }
            }
            mesh->primitiveType = K3D::kTriangleList;
            mesh->primitiveCount = indices / 3;
            objectFinishSetup(merged);
            objectDisableZWrite(merged);
            objectTexture(merged, shadowImage);
            objectSetTransparency(merged, 1);
            objectSetAlpha(merged, 40);
            objectUpdateBounds(merged);
            objectPosition(merged, 0, 0, 0);
            // The counter runs on across all zones, so no batch overwrites the file of another.
            char name[32];
            std::snprintf(name, sizeof name, "c%i.k3d", counter++);
            saveModel(merged, course / "shadows" / name);
        }
    }
    writeModelPack(course / "shadows", "cshadows.dat");
    enterFolder(courseMap.folder());
}

// Writes an int32 count, then for each terrain model an int32 name length and the name without an
// ending zero: "a.k3d" is 5 followed by five bytes. Nothing is written when the terrain folder
// does not exist.
void CourseEditor::saveLightmapList() {
    if (courseMap.folder().empty()) return;
    const fs::path folder = fs::path(courseMap.folder()) / "terrain";
    std::vector<char> out;
    const std::vector<fs::path> files = modelFiles(folder);
    put32(out, static_cast<int32_t>(files.size()));
    for (const fs::path& f : files) {
        const std::string name = f.filename().string();
        put32(out, static_cast<int32_t>(name.size()));
        out.insert(out.end(), name.begin(), name.end());
    }
    std::error_code ec;
    if (fs::is_directory(folder, ec)) writeWhole(folder / "lightmaps.dat", out);
    enterFolder(courseMap.folder());
}

// Stores the bare path, without an ending zero or line break, so the file's size is the path's
// length.
void CourseEditor::writeLastMap(const char* path) {
    if (path && path[0] && !tracksFolder.empty())
        writeWhole(fs::path(tracksFolder) / "last_map.dat", std::vector<char>(path, path + std::strlen(path)));
    enterFolder(editorFolder);
}

// Takes the folder the process starts in as the editor folder, so it has to run before anything
// changes the current folder.
void CourseEditor::setupFolders() {
    std::error_code ec;
    const fs::path here = fs::current_path(ec);
    if (ec) return;
    editorFolder = here.string();
    const char* documents = KMiscTools::getDocumentsFolder();
    if (!documents || !documents[0]) return;
    // Set first as a fallback: if the base folder cannot be made, tracksFolder stays at the
    // documents folder. The subfolders are added only at the end.
    tracksFolder = documents;
    const fs::path base = fs::path(documents) / "Trevassa6";
    if (!fs::is_directory(base, ec) && !fs::create_directory(base, ec)) return;
    const fs::path tracks = base / "tracks";
    if (!fs::is_directory(tracks, ec)) fs::create_directory(tracks, ec);
    tracksFolder += "/Trevassa6/tracks/";
}

void CourseEditor::setMapFileName(const char* path) { mapFileName = fileNamePart(path ? path : ""); }

void CourseEditor::setupEngine() {
    engineSettings.screenWidth = 1024;
    engineSettings.screenHeight = 768;
    K3D::Setup(0);
    cameraSetup();
    imageSetup();
    // A starting range only; render sets a much wider one in each frame that draws the scene.
    currentCameraSetRange(0.1f, 1000.0f);
    cameraAutoOff();
    currentCameraSetBackdropColour(0);
    lightSetAmbient(50);
}

void CourseEditor::showWaitScreen() {
    KWindow* window = g_gameWindow;
    if (!window) return;
    // The pictures are named relative to the editor folder. Without a window the function has
    // already returned and the current folder is unchanged.
    enterFolder(editorFolder);
    std::unique_ptr<KGraphic> back(createKGraphic()), front(createKGraphic());
    const bool haveBack = back && back->loadPicture("3d/editor/wp2.bmp", true, false, false, 0, 0);
    const bool haveFront = front && front->loadPicture("3d/editor/wp2.png", true, true, false, 0, 0);
    if (haveBack)
        back->stretchAlphaRect(0, 0, back->getWidth(), back->getHeight(), 0, 0, 1024, 768, 1.0f, 0, false, false);
    if (haveFront) {
        // Centres the front picture on the 1024 by 768 area: one 400 wide starts at 512 - 200 =
        // 312. The back picture is stretched over the whole area instead.
        const float w = front->getWidth(), h = front->getHeight();
        front->blitAlphaRect(0, 0, w, h, static_cast<int16_t>(512 - w / 2), static_cast<int16_t>(384 - h / 2), false,
                             false);
    }
    window->flipBackBuffer(false);
}

// No value means the current folder could not be read or restored; an empty string means
// cancelled. Callers have to test for both.
std::optional<std::string> CourseEditor::fileDialog(const char* title, const char* filter, const char* initialFolder,
                                                    bool save) {
    std::error_code ec;
    const fs::path remembered = fs::current_path(ec);
    if (ec) return std::nullopt;
    const std::string folder = initialFolder && initialFolder[0] ? initialFolder : remembered.string();
    std::string chosen;
    // Without a window, or where no one can answer (the tests), the chooser is cancelled.
    if (g_gameWindow && !std::getenv("CORVANEL_NO_DIALOGS"))
        chosen = FileChooser(g_gameWindow, font.get(), title ? title : "", folder, filter, save).run();
    // Puts the process back in the folder it had before the dialog, also after a cancel.
    fs::current_path(remembered, ec);
    if (ec) return std::nullopt;
    return chosen;
}
