/*
 * Turns a course map's tag text into the lists and texts of the model, and works out the folders
 * that go with it. parse loads the whole file and hands it to the inherited parseText; onTag takes
 * a section's tag and either stores its value or runs an element reader over its children. Most
 * element readers fill a local record child by child and append it at the end. Waypoints, bends,
 * align markers and fences share currentCourse_, which outlives the element that set it, so their
 * order in the text matters. Reading adds to the lists, so a second map needs clear first.
 */
#include "course/map/course_map.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>

#include "engine3d/core/engine_commands.h"
#include "engine3d/services/file_data.h"
#include "framework/core/KMiscTools.h"
#include "platform/win32/files.h"

namespace course {

namespace {

// An optional sign and the leading digits; 0 when there are none. Out-of-range values are held
// at the int32 limits.
std::int32_t parseInteger(const std::string& text) {
    std::size_t k = 0;
    while (k < text.size() && text[k] == ' ') ++k;
    bool negative = false;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) negative = text[k++] == '-';
    long long v = 0;
    // Digits past 2^32 are stepped over but no longer added, so v stays below about 4.3e10 and
    // cannot overflow. "99999999999" stops growing at 9999999999, still far enough out for the
    // clamp below to return 2147483647.
    for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k)
        if (v < (1LL << 32)) v = v * 10 + (text[k] - '0');
    // Negating in 64 bits lets "-2147483648" through exactly, though its magnitude does not fit an
    // int32.
    if (negative) v = -v;
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// A decimal number with optional fraction and exponent; 0 when there is none (and for values
// no float holds).
float parseReal(const std::string& text) {
    std::size_t k = 0;
    while (k < text.size() && text[k] == ' ') ++k;
    const std::size_t start = k;
    if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
    // Counts digits on both sides of the point, so ".5" and "5." are numbers while "-" and "." are
    // not.
    std::size_t digits = 0;
    for (; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) ++digits;
    if (k < text.size() && text[k] == '.')
        for (++k; k < text.size() && text[k] >= '0' && text[k] <= '9'; ++k) ++digits;
    if (digits == 0) return 0.0f;
    // The exponent is taken only when a digit follows it: "2e5" gives 200000, while "2e" and "2e+"
    // leave k at the e and give 2.
    if (k < text.size() && (text[k] == 'e' || text[k] == 'E')) {
        std::size_t e = k + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
        if (e < text.size() && text[e] >= '0' && text[e] <= '9') {
            while (e < text.size() && text[e] >= '0' && text[e] <= '9') ++e;
            k = e;
        }
    }
    // strtod gets just the span checked above, so forms it would accept by itself, such as "inf",
    // "nan" or hexadecimal, do not reach it: "0x10" gives 0.
    const double v = std::strtod(text.substr(start, k - start).c_str(), nullptr);
    // The range is tested while the value is still a double, because converting one too large for
    // a float is undefined. "1e39" is finite here yet gives 0.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return 0.0f;
    return static_cast<float>(v);
}

// The folder that holds the file: the text between the last two separators, when there are
// two and the earlier is not the first character.
std::string folderOfFile(const std::string& file) {
    const std::size_t last = file.find_last_of("\\/");
    // A separator at 0 has to leave here, since last - 1 would wrap round and make the next search
    // cover the whole text.
    if (last == std::string::npos || last == 0) return {};
    const std::size_t before = file.find_last_of("\\/", last - 1);
    if (before == std::string::npos || before == 0) return {};
    // For "objects/trees/oak.x" the separators are at 7 and 13, so 5 characters from 8 are taken:
    // "trees".
    return file.substr(before + 1, last - before - 1);
}

}  // namespace

cCourseMap::cCourseMap() { clear(); }

// The four kept members are copied by value before clear wipes them, then put back. The course
// folder needs no copy because clear leaves it alone.
void cCourseMap::releaseContent() {
    const std::string loadFolder = loadFolder_, sky = sky_, name = name_;
    const bool loaded = loaded_;
    clear();
    loadFolder_ = loadFolder;
    sky_ = sky;
    name_ = name;
    loaded_ = loaded;
}

void cCourseMap::clear() {
    for (auto& l : waypoints_) l.clear();
    for (auto& l : bendMarkers_) l.clear();
    for (auto& l : alignMarkers_) l.clear();
    for (auto& l : fences_) l.clear();
    entities_.clear();
    lights_.clear();
    terrainPieces_.clear();
    railMarkerSets_.clear();
    crowdMarkerSets_.clear();
    coneMarkerSets_.clear();
    railSupportGroups_.clear();
    railFolderFiles_.clear();
    railCentres_.clear();
    rails_.clear();
    name_.clear();
    overlay_.clear();
    courseText_.clear();
    sky_.clear();
    terrainFolderPath_.clear();
    loadFolder_.clear();
    version_ = 0;
    // Layout 0 is selected until a course child says otherwise, so markers read before one go to
    // layout 0.
    currentCourse_ = 0;
    endPoint_.fill(0);
    leftHanded_.fill(0);
    overlayAlpha_ = -1.0f;
    loaded_ = false;
}

// A failed read still leaves isLoaded true; only the returned value tells the two cases apart.
bool cCourseMap::load(const std::string& folder, const std::string& fileName) {
    const bool read = parse(folder, fileName);
    loaded_ = true;
    return read;
}

bool cCourseMap::parse(const std::string& folder, const std::string& fileName) {
    // Set before the file is opened, so terrainFolder follows the new folder even when the read
    // fails. The path below is built from the uncut folder text.
    loadFolder_ = folder.substr(0, kMaxText);
    const std::string path = folder.empty() ? fileName : std::string(KMiscTools::makeFilePath(folder.c_str())) + fileName;
    std::int32_t size = 0;
    const std::unique_ptr<std::uint8_t[]> raw = K3D::readWholeFile(path.c_str(), size);
    if (!raw) return false;
    parseText(reinterpret_cast<const char*>(raw.get()), static_cast<std::size_t>(size));
    return true;
}

// The last separator is kept: "maps/a.map" gives "maps/". A path with no separator leaves the
// earlier folder in place.
void cCourseMap::setFolderFromPath(const std::string& path) {
    const std::size_t last = path.find_last_of("\\/");
    if (last == std::string::npos || last == 0) return;
    folder_ = path.substr(0, last + 1).substr(0, kMaxText);
}

// "terrain" is joined on directly, so the chosen folder must already end in a separator. The
// returned reference is to a member that the next call rewrites.
const std::string& cCourseMap::terrainFolder() {
    terrainFolderPath_ = (loadFolder_.empty() ? folder_ : loadFolder_) + "terrain";
    return terrainFolderPath_;
}

bool cCourseMap::hasTerrain() {
    bool found = false;
    if (k3dPushDirectory(terrainFolder().c_str())) {
        // These are bare names, found through the directory pushed above.
        for (const char* name : {"info.dat", "_terrain.dat"}) {
            if (std::FILE* f = platform::openFile(name, "rb")) {
                std::fclose(f);
                found = true;
                // Leaves the loop rather than the method, so the pop below still runs after a hit.
                break;
            }
        }
    }
    k3dPopDirectory();
    return found;
}

// ---- reading -----------------------------------------------------------------------------

std::string cCourseMap::value() {
    std::string text;
    readContent(text);
    return text;
}

std::int32_t cCourseMap::integerValue() { return parseInteger(value()); }

float cCourseMap::realValue() { return parseReal(value()); }

// Splits on spaces alone. For "3  7" the first word ends at 1, the skip moves k to 3, and 7 is the
// last word. Trailing spaces produce an empty word, which is dropped instead of being stored as 0.
std::vector<std::int32_t> cCourseMap::integerList() {
    std::vector<std::int32_t> out;
    const std::string text = value();
    std::size_t k = 0;
    while (k < text.size()) {
        while (k < text.size() && text[k] == ' ') ++k;
        const std::size_t end = text.find(' ', k);
        const std::string word = text.substr(k, end == std::string::npos ? std::string::npos : end - k);
        if (!word.empty()) out.push_back(parseInteger(word));
        k = end == std::string::npos ? text.size() : end;
    }
    return out;
}

// Adapts a reader taking just the child name to the callback's two arguments. The readers capture
// their record by reference, so no user pointer is needed.
template <typename Reader> void cCourseMap::readElement(Reader reader) {
    forEachChildCallback([&](const std::string& child, void*) { return reader(child); }, nullptr);
}

template <typename Reader> void cCourseMap::readList(const char* element, Reader reader) {
    forEachChild(element, [&] { (this->*reader)(); });
}

// A repeated text or number tag replaces the earlier value, while a repeated list section adds to
// its list. The tag names must match exactly, and false reports a tag as unknown.
bool cCourseMap::onTag(const std::string& tag) {
    if (tag == "name") name_ = value();
    else if (tag == "version") version_ = integerValue();
    else if (tag == "course") courseText_ = value();
    else if (tag == "overlay") overlay_ = value();
    else if (tag == "overlay alpha") overlayAlpha_ = realValue();
    else if (tag == "sky") sky_ = value();
    else if (tag == "terrain list") readList("terrain", &cCourseMap::readTerrainPiece);
    else if (tag == "waypoints") readList("wp", &cCourseMap::readWaypoint);
    else if (tag == "bends") readList("bp", &cCourseMap::readBend);
    else if (tag == "cone markers") readList("cm", &cCourseMap::readCones);
    else if (tag == "align markers") readList("am", &cCourseMap::readAlign);
    else if (tag == "entities") readList("entity", &cCourseMap::readEntity);
    else if (tag == "lights") readList("light", &cCourseMap::readLight);
    else if (tag == "rail markers") readList("rmarker", &cCourseMap::readRailMarkers);
    else if (tag == "crowd markers") readList("cmarker", &cCourseMap::readCrowd);
    else if (tag == "fences") readList("fp", &cCourseMap::readFence);
    else if (tag == "rails") readList("rg", &cCourseMap::readRail);
    else if (tag == "rail support group") readList("rsg", &cCourseMap::readRailSupports);
    else return false;
    return true;
}

// A course number outside the 13 layouts selects nothing: what follows it is dropped rather
// than written past the per-course lists.
void cCourseMap::readWaypoint() {
    // A wp holding only course 2 selects index 2 and adds nothing; the wp elements after it, with
    // a y, go to waypoints_[2] until another course child is read. Children act in file order, so
    // an end point or hand placed before course in the same element applies to the previous
    // selection.
    Waypoint w;
    readElement([&](const std::string& c) {
        if (c == "course") currentCourse_ = integerValue();
        else if (c == "end point") {
            // Read before the check, so the child's content is consumed even when no valid layout
            // is selected.
            const std::int32_t v = integerValue();
            if (courseSelected()) endPoint_[current()] = v;
        } else if (c == "hand") {
            const bool left = value() == "left";
            if (courseSelected()) leftHanded_[current()] = left ? 1 : 0;
        } else if (c == "x") w.x = realValue();
        else if (c == "y") w.y = realValue();
        else if (c == "z") w.z = realValue();
        else if (c == "wrap") w.wrap = integerValue();
        else return false;
        return true;
    });
    // The exact float comparison is sound because an unread y still holds the very constant it is
    // compared with.
    if (w.y != kNoHeight && courseSelected()) waypoints_[current()].push_back(w);
}

void cCourseMap::readBend() {
    BendMarker b;
    readElement([&](const std::string& c) {
        if (c == "course") currentCourse_ = integerValue();
        else if (c == "index") b.index = integerValue();
        else if (c == "x") b.x = realValue();
        else if (c == "y") b.y = realValue();
        else if (c == "z") b.z = realValue();
        else return false;
        return true;
    });
    if (b.y != kNoHeight && courseSelected()) bendMarkers_[current()].push_back(b);
}

void cCourseMap::readAlign() {
    AlignMarker a;
    readElement([&](const std::string& c) {
        if (c == "course") currentCourse_ = integerValue();
        else if (c == "type") a.type = integerValue();
        else if (c == "index") a.index = integerValue();
        else if (c == "x") a.x = realValue();
        else if (c == "y") a.y = realValue();
        else if (c == "z") a.z = realValue();
        else return false;
        return true;
    });
    if (a.y != kNoHeight && courseSelected()) alignMarkers_[current()].push_back(a);
}

// Indices are appended as they are met, so one fp may carry several, and a course child affects
// those after it. There is no y to test here.
void cCourseMap::readFence() {
    readElement([&](const std::string& c) {
        if (c == "course") currentCourse_ = integerValue();
        else if (c == "index") {
            const std::int32_t v = integerValue();
            if (courseSelected()) fences_[current()].push_back(v);
        } else return false;
        return true;
    });
}

// The course is stored in the set itself and not in currentCourse_, so it is not range-checked
// here and does not disturb the layout selection.
void cCourseMap::readCones() {
    ConeMarkerSet s;
    readElement([&](const std::string& c) {
        // Coordinates are stored flat in reading order, whatever their names, so the file must
        // give x, y, z and x1, y1, z1, angle1 in that order and complete. Cone 1 then occupies
        // cones[4] to cones[7].
        if (c == "course") s.course = integerValue();
        else if (c == "x" || c == "y" || c == "z") s.points.push_back(realValue());
        else if (c == "x1" || c == "y1" || c == "z1" || c == "angle1") s.cones.push_back(realValue());
        else return false;
        return true;
    });
    coneMarkerSets_.push_back(std::move(s));
}

void cCourseMap::readCrowd() {
    CrowdMarkerSet s;
    readElement([&](const std::string& c) {
        if (c == "type") s.type = value();
        else if (c == "id") s.id = value();
        else if (c == "x" || c == "y" || c == "z") s.points.push_back(realValue());
        else if (c == "x1" || c == "y1" || c == "z1") s.points1.push_back(realValue());
        else if (c == "rotation") s.rotation = realValue();
        else if (c == "terrain") {
            const auto list = integerList();
            // Appended rather than assigned, so several terrain children build up one list.
            s.terrain.insert(s.terrain.end(), list.begin(), list.end());
        } else return false;
        return true;
    });
    crowdMarkerSets_.push_back(std::move(s));
}

void cCourseMap::readEntity() {
    EntityDef e;
    readElement([&](const std::string& c) {
        if (c == "type") e.type = value();
        else if (c == "file") e.file = value();
        else if (c == "data file") e.dataFile = value();
        else if (c == "link") e.links.push_back(value());
        else if (c == "x") e.x = realValue();
        else if (c == "y") e.y = realValue();
        else if (c == "z") e.z = realValue();
        else if (c == "scale x") e.scaleX = realValue();
        else if (c == "scale y") e.scaleY = realValue();
        else if (c == "scale z") e.scaleZ = realValue();
        else if (c == "angle x") e.angleX = realValue();
        else if (c == "angle y") e.angleY = realValue();
        else if (c == "angle z") e.angleZ = realValue();
        else if (c == "uniqueid") e.uniqueId = integerValue();
        else if (c == "height") {
            // The presence of height is what counts: its number is read and discarded, and the
            // entity is marked as not on the terrain.
            value();
            e.onTerrain = false;
        } else if (c == "terrain") e.terrain.push_back(integerValue());
        else if (c == "courses") {
            const auto list = integerList();
            e.courses.insert(e.courses.end(), list.begin(), list.end());
        } else if (c == "shadow") value();
        else return false;
        return true;
    });
    // Done after all children are read, so type and file may come in either order. A file path
    // with fewer than two separators leaves the type empty.
    if (e.type.empty()) e.type = folderOfFile(e.file);
    entities_.push_back(std::move(e));
}

void cCourseMap::readLight() {
    LightDef l;
    readElement([&](const std::string& c) {
        if (c == "x") l.x = realValue();
        else if (c == "y") l.y = realValue();
        else if (c == "z") l.z = realValue();
        else if (c == "angle") l.angle = realValue();
        else if (c == "width") l.width = realValue();
        else if (c == "height") l.height = realValue();
        else return false;
        return true;
    });
    lights_.push_back(l);
}

void cCourseMap::readRailMarkers() {
    RailMarkerSet s;
    readElement([&](const std::string& c) {
        if (c == "side") s.side = integerValue();
        else if (c == "join") s.join = value() == "true";
        else if (c == "x" || c == "y" || c == "z") s.coordinates.push_back(realValue());
        else return false;
        return true;
    });
    railMarkerSets_.push_back(std::move(s));
}

void cCourseMap::readRailSupports() {
    RailSupportGroup g;
    readElement([&](const std::string& c) {
        if (c == "group") g.group = integerValue();
        else if (c == "centre x") g.centreX = realValue();
        else if (c == "centre y") g.centreY = realValue();
        else if (c == "centre z") g.centreZ = realValue();
        else if (c == "x" || c == "y" || c == "z" || c == "angle" || c == "terrain") g.values.push_back(realValue());
        else return false;
        return true;
    });
    railSupportGroups_.push_back(std::move(g));
}

void cCourseMap::readRail() {
    RailDef r;
    readElement([&](const std::string& c) {
        if (c == "file") r.file = value();
        else if (c == "terrain") {
            const auto list = integerList();
            r.terrain.insert(r.terrain.end(), list.begin(), list.end());
        } else return false;
        return true;
    });
    // Appended even when no file child was read, so users of the list can meet an empty name.
    // Terrain pieces behave the same way.
    rails_.push_back(std::move(r));
}

void cCourseMap::readTerrainPiece() {
    TerrainPiece t;
    readElement([&](const std::string& c) {
        if (c == "file") t.file = value();
        else if (c == "x") t.x = realValue();
        else if (c == "y") t.y = realValue();
        else if (c == "z") t.z = realValue();
        else return false;
        return true;
    });
    terrainPieces_.push_back(std::move(t));
}

}  // namespace course
