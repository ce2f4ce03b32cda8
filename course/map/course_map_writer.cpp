// cCourseMap::save and the rails-folder helpers: the map written back in the tag text that the
// reader takes, and the course's "rails" folder cleaned and listed.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "course/map/course_map.h"
#include "course/map/course_map_source.h"
#include "course/markers/rail_markers.h"
#include "course/scene/placed_entity.h"
#include "course/route/course_route.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"

namespace course {

namespace fs = std::filesystem;

namespace {

// Fence entities closer than this (x and z) to a route point mark that point.
constexpr double kFenceReach = 35.0;

// Appends printf-formatted text; the writer's lines are short, a text value at most 255.
template <typename... Args>
void put(std::string& out, const char* format, Args... args) {
    // Longer output is cut to 599 characters plus the closing null, so one call must stay well
    // below that; the long sections are therefore put together from many calls. The arguments
    // travel as C varargs, which is why callers hand over c_str() and not the std::string itself.
    char line[600];
    std::snprintf(line, sizeof line, format, args...);
    out += line;
}

// A text shorter than the prefix fails at its end: "Fences_long" starts with "fences", "fence"
// does not. The casts to unsigned char matter because tolower has undefined behaviour for negative
// char values.
bool startsWithNoCase(const std::string& text, const char* prefix) {
    for (std::size_t i = 0; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) !=
                                    std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// The map's lines end in CR LF, as the text-mode writer of the tools made them.
std::string withCrLf(const std::string& text) {
    // Expects bare line feeds, since a CR already in the text would be kept and get a second one
    // beside it. "a\nb\n" grows from 4 to 6 characters. The reserve allows for one line end in 16
    // characters; text with shorter lines just reallocates.
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The entries of folder, sorted by name so that listings come out the same on every machine.
std::vector<fs::directory_entry> sortedEntries(const fs::path& folder) {
    // A folder that is missing or can't be opened sets ec before the first step and gives an empty
    // list, and an error on the way ends the list early. Neither is reported, so callers that must
    // tell an empty folder from a missing one have to check first.
    std::vector<fs::directory_entry> entries;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) entries.push_back(*it);
    std::sort(entries.begin(), entries.end(),
              [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path() < b.path(); });
    return entries;
}

}  // namespace

// The sections that can come either from the model's own members or from the editor. It holds only
// references, so whatever it is filled from must outlive the writeMap call; both save overloads
// build it in the call itself for that reason.
struct cCourseMap::OwnedSections {
    const std::array<std::vector<Waypoint>, kCourseCount>& waypoints;
    const std::array<std::int32_t, kCourseCount>& endPoint;
    const std::array<std::uint8_t, kCourseCount>& leftHanded;
    const std::string& overlay;
    const std::vector<EntityDef>& entities;
    const std::vector<RailMarkerSet>& railMarkerSets;
};

// Builds the whole map in memory with bare line feeds and changes nothing in the model. What the
// editor may own is read through sections, the rest straight from the members. The local names
// hide no difference between the two save paths, so a section moved from one side to the other
// must also be moved in OwnedSections and in both save overloads.
std::string cCourseMap::mapText(const LayoutRoutes* routes, const OwnedSections& sections) const {
    const auto& waypoints = sections.waypoints;
    const auto& endPoint = sections.endPoint;
    const auto& leftHanded = sections.leftHanded;
    const std::string& overlay = sections.overlay;
    const auto& entities = sections.entities;
    const auto& railMarkerSets = sections.railMarkerSets;
    std::string out;
    // The name is never left blank: an empty one is written as zn6.
    put(out, "<name>%s</name>\n", name_.empty() ? "zn6" : name_.c_str());
    put(out, "<version>%i</version>\n", 1);
    if (!terrainPieces_.empty()) {
        out += "<terrain list>\n";
        for (const TerrainPiece& t : terrainPieces_) {
            out += "\t<terrain>\n";
            put(out, "\t\t<x>%f</x>\n", t.x);
            put(out, "\t\t<y>%f</y>\n", t.y);
            put(out, "\t\t<z>%f</z>\n", t.z);
            put(out, "\t\t<file>%s</file>\n", t.file.c_str());
            out += "\t</terrain>\n";
        }
        out += "</terrain list>\n";
    }
    put(out, "<sky>%s</sky>\n", sky_.c_str());
    // The alpha belongs to the overlay and is left out with it, even if overlayAlpha_ holds a
    // value.
    if (!overlay.empty()) {
        put(out, "<overlay>%s</overlay>\n", overlay.c_str());
        put(out, "<overlay alpha>%f</overlay alpha>\n", overlayAlpha_);
    }

    for (int c = 0; c < kCourseCount; ++c) {
        const auto& list = waypoints[at(c)];
        // A course without waypoints gets no section at all, so its end point and hand are not
        // written either.
        if (list.empty()) continue;
        out += "<waypoints>\n";
        // The first wp of a section is a header with the course, end point and hand; the ones
        // after it carry the positions in list order.
        put(out, "<wp><course>%i</course><end point>%i</end point><hand>%s</hand></wp>\n", c, endPoint[at(c)],
            leftHanded[at(c)] ? "left" : "right");
        for (std::size_t j = 0; j < list.size(); ++j) {
            const Waypoint& w = list[j];
            put(out, "<wp><x>%f</x><y>%f</y><z>%f</z>", w.x, w.y, w.z);
            // w.wrap serves only as a flag here. The number written is the waypoint's own place in
            // the list, so the wrap tag agrees with the order of the lines even if the stored
            // value differs.
            if (w.wrap != -1) put(out, "<wrap>%i</wrap>", static_cast<int>(j));
            out += "</wp>\n";
        }
        out += "</waypoints>\n";
    }

    for (const ConeMarkerSet& set : coneMarkerSets_) {
        // Fewer than three floats hold no full point, and then the set is dropped together with
        // its cones.
        if (set.points.size() < 3) continue;
        out += "<cone markers>\n";
        put(out, "\t<cm>\n\t<course>%i</course>\n", set.course);
        for (std::size_t i = 0; i + 2 < set.points.size(); i += 3)
            put(out, "\t<x>%f</x><y>%f</y><z>%f</z>\n", set.points[i], set.points[i + 1], set.points[i + 2]);
        // Each cone takes four floats: x, y, z and an angle. Testing i + 3 < size, rather than i <
        // size - 3, matters because size is unsigned and would wrap round for a short list. With
        // 10 floats, i = 0 and i = 4 pass, i = 8 fails, and the last two floats are ignored.
        for (std::size_t i = 0; i + 3 < set.cones.size(); i += 4)
            put(out, "\t<x1>%f</x1><y1>%f</y1><z1>%f</z1><angle1>%f</angle1>\n", set.cones[i], set.cones[i + 1],
                set.cones[i + 2], set.cones[i + 3]);
        out += "\t</cm>\n</cone markers>\n";
    }

    // Fence points are worked out afresh for each course whose route is given, from the entities
    // being saved. A route that is given but has no point near a fence yields no section; the
    // stored points are used only when there is no route pointer for the course.
    for (int c = 0; c < kCourseCount; ++c) {
        std::vector<std::int32_t> marked;
        const std::vector<RoutePoint>* points = routes ? (*routes)[at(c)] : nullptr;
        if (points) {
            for (const EntityDef& e : entities) {
                if (!startsWithNoCase(e.type, "fences")) continue;
                for (std::size_t i = 0; i < points->size(); ++i) {
                    const RoutePoint& p = (*points)[i];
                    // Takes the first route point within reach, not the nearest, and at most one
                    // for each fence entity. For a fence at x 100, z 100 and points at x 60, 70
                    // and 90 on the same z, the distances are 40, 30 and 10, so index 1 is marked.
                    // The indices follow the order of the entities, and two fences near one point
                    // mark it twice.
                    if (std::hypot(p.x - e.x, p.z - e.z) < kFenceReach) {
                        marked.push_back(static_cast<std::int32_t>(i));
                        break;
                    }
                }
            }
        } else {
            // Without the layout's route the fence points read with the map stand.
            marked = fences_[at(c)];
        }
        if (marked.empty()) continue;
        put(out, "<fences>\n<fp><course>%i</course></fp>\n", c);
        for (std::int32_t i : marked) put(out, "<fp><index>%i</index></fp>\n", i);
        out += "</fences>\n";
    }

    for (int c = 0; c < kCourseCount; ++c) {
        const auto& list = bendMarkers_[at(c)];
        // Bend markers count only in pairs, stored one after the other. Five markers give two
        // pairs, and the fifth is not written; a single marker gives no section.
        if (list.size() < 2) continue;
        out += "<bends>\n";
        for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
            // The course line is repeated before each pair, so it also separates one pair from the
            // next inside the section.
            put(out, "<bp><course>%i</course></bp>\n", c);
            for (const BendMarker& b : {list[i], list[i + 1]})
                put(out, "<bp><index>%i</index><x>%f</x><y>%f</y><z>%f</z></bp>\n", b.index, b.x, b.y, b.z);
        }
        out += "</bends>\n";
    }

    for (int c = 0; c < kCourseCount; ++c) {
        // Paired in the same way as the bends, with the type of each marker added.
        const auto& list = alignMarkers_[at(c)];
        if (list.size() < 2) continue;
        out += "<align markers>\n";
        for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
            put(out, "<am><course>%i</course></am>\n", c);
            for (const AlignMarker& a : {list[i], list[i + 1]})
                put(out, "<am><index>%i</index><type>%i</type><x>%f</x><y>%f</y><z>%f</z></am>\n", a.index, a.type,
                    a.x, a.y, a.z);
        }
        out += "</align markers>\n";
    }

    for (const RailMarkerSet& set : railMarkerSets) {
        // Unlike the waypoints, each rail marker set gets a section of its own, so the order of
        // the sets in the file is the order of the list.
        if (set.coordinates.size() < 3) continue;
        out += "<rail markers>\n\t<rmarker>\n";
        put(out, "\t\t<side>%i</side>\n", set.side);
        out += set.join ? "\t\t<join>true</join>\n" : "\t\t<join>false</join>\n";
        for (std::size_t i = 0; i + 2 < set.coordinates.size(); i += 3) {
            put(out, "\t\t<x>%f</x>\n", set.coordinates[i]);
            put(out, "\t\t<y>%f</y>\n", set.coordinates[i + 1]);
            put(out, "\t\t<z>%f</z>\n", set.coordinates[i + 2]);
        }
        out += "\t</rmarker>\n</rail markers>\n";
    }
    if (!rails_.empty()) {
        out += "<rails>\n";
        for (const RailDef& r : rails_) {
            out += "\t<rg>\n";
            put(out, "\t\t<file>%s</file>\n", r.file.c_str());
            // The tiles of a rail share one tag, each number followed by a space: tiles 4 and 7
            // become "4 7 ". Entities instead write one terrain tag for each tile.
            if (!r.terrain.empty()) {
                out += "\t\t<terrain>";
                for (std::int32_t t : r.terrain) put(out, "%i ", t);
                out += "</terrain>\n";
            }
            out += "\t</rg>\n";
        }
        out += "</rails>\n";
    }
    for (const RailSupportGroup& g : railSupportGroups_) {
        out += "<rail support group>\n\t<rsg>\n";
        put(out, "\t\t<group>%i</group>\n", g.group);
        put(out, "\t\t<centre x>%f</centre x>\n", g.centreX);
        put(out, "\t\t<centre y>%f</centre y>\n", g.centreY);
        put(out, "\t\t<centre z>%f</centre z>\n", g.centreZ);
        // A support takes five floats: x, y, z, angle and its terrain tile, kept as a float and
        // cast back to int for the file. With 12 floats, i = 0 and i = 5 pass and i = 10 fails, so
        // two supports are written. The record has to keep this step of five, or later values land
        // under the wrong tags.
        for (std::size_t i = 0; i + 4 < g.values.size(); i += 5) {
            put(out, "\t\t<x>%f</x>\n", g.values[i]);
            put(out, "\t\t<y>%f</y>\n", g.values[i + 1]);
            put(out, "\t\t<z>%f</z>\n", g.values[i + 2]);
            put(out, "\t\t<angle>%f</angle>\n", g.values[i + 3]);
            put(out, "\t\t<terrain>%i</terrain>\n", static_cast<int>(g.values[i + 4]));
        }
        out += "\t</rsg>\n</rail support group>\n";
    }

    for (const CrowdMarkerSet& set : crowdMarkerSets_) {
        if (set.points.size() < 3) continue;
        out += "<crowd markers>\n\t<cmarker>\n";
        put(out, "\t\t<id>%s</id>\n", set.id.c_str());
        // Any type other than exactly "sprites" is written as people, so the file holds one of two
        // words whatever the record says.
        out += set.type == "sprites" ? "\t\t<type>sprites</type>\n" : "\t\t<type>people</type>\n";
        for (std::size_t i = 0; i + 2 < set.points.size(); i += 3) {
            put(out, "\t\t<x>%f</x>\n", set.points[i]);
            put(out, "\t\t<y>%f</y>\n", set.points[i + 1]);
            put(out, "\t\t<z>%f</z>\n", set.points[i + 2]);
        }
        if (!set.terrain.empty()) {
            out += "\t\t<terrain>";
            for (std::int32_t t : set.terrain) put(out, "%i ", t);
            out += "</terrain>\n";
        }
        out += "\t</cmarker>\n</crowd markers>\n";
    }

    if (!entities.empty()) {
        out += "<entities>\n";
        for (const EntityDef& e : entities) {
            out += "\t<entity>\n";
            put(out, "\t\t<file>%s</file>\n", e.file.c_str());
            put(out, "\t\t<data file>%s</data file>\n", e.dataFile.c_str());
            put(out, "\t\t<type>%s</type>\n", e.type.c_str());
            for (const std::string& link : e.links) put(out, "\t\t<link>%s</link>\n", link.c_str());
            put(out, "\t\t<x>%f</x>\n\t\t<y>%f</y>\n\t\t<z>%f</z>\n", e.x, e.y, e.z);
            put(out, "\t\t<scale x>%f</scale x>\n\t\t<scale y>%f</scale y>\n\t\t<scale z>%f</scale z>\n", e.scaleX,
                e.scaleY, e.scaleZ);
            put(out, "\t\t<angle x>%f</angle x>\n\t\t<angle y>%f</angle y>\n\t\t<angle z>%f</angle z>\n", e.angleX,
                e.angleY, e.angleZ);
            // The height tag appears only for an entity that is off the terrain; for one on the
            // terrain its absence carries the information.
            if (!e.onTerrain) out += "\t\t<height>0</height>\n";
            if (e.type == "fences") put(out, "\t\t<uniqueid>%i</uniqueid>\n", e.uniqueId);
            for (std::int32_t t : e.terrain) put(out, "\t\t<terrain>%i</terrain>\n", t);
            // An entity without a course list gets no courses tag rather than an empty one.
            if (!e.courses.empty()) {
                out += "\t\t<courses>";
                for (std::int32_t c : e.courses) put(out, "%i ", c);
                out += "</courses>\n";
            }
            out += "\t</entity>\n";
        }
        out += "</entities>\n";
    }

    if (!lights_.empty()) {
        out += "<lights>\n";
        for (const LightDef& l : lights_) {
            out += "\t<light>\n";
            put(out, "\t\t<x>%f</x>\n\t\t<y>%f</y>\n\t\t<z>%f</z>\n", l.x, l.y, l.z);
            put(out, "\t\t<angle>%f</angle>\n\t\t<width>%f</width>\n\t\t<height>%f</height>\n", l.angle, l.width,
                l.height);
            out += "\t</light>\n";
        }
        out += "</lights>\n";
    }
    return out;
}

// Saves the model as it stands: the references in the sections point at the members themselves, so
// nothing is copied.
bool cCourseMap::save(const std::string& path, const LayoutRoutes* routes) {
    return writeMap(path, routes, {waypoints_, endPoint_, leftHanded_, overlay_, entities_, railMarkerSets_});
}

// Saves with the editor's live state in place of the model's waypoints, end points, hands,
// overlay, entities and rail marker sets. These are gathered into locals, and the members of the
// same kind are neither read nor updated, so the model may differ from the file afterwards. Cones,
// bends, aligns, rails, supports, crowds and lights still come from the model.
bool cCourseMap::save(const std::string& path, cCourseMapSource& source, const LayoutRoutes* routes) {
    std::array<std::vector<Waypoint>, kCourseCount> waypoints;
    std::array<std::int32_t, kCourseCount> endPoint{};
    std::array<std::uint8_t, kCourseCount> leftHanded{};
    for (int c = 0; c < kCourseCount; ++c) {
        const int count = source.waypointCount(c);
        // The course keeps its empty list, and mapText then leaves out its section; the zeros in
        // endPoint and leftHanded are not written.
        if (count <= 0) continue;
        endPoint[at(c)] = source.finishIndexOf(c);
        leftHanded[at(c)] = source.isLeftHanded(c) ? 1 : 0;
        const int wrap = source.wrapIndexOf(c);
        for (int j = 0; j < count; ++j) {
            const PlacedEntity* e = source.waypointEntity(c, j);
            if (!e) continue;
            Waypoint w;
            // The position is read from the scene object at the time of saving, so a waypoint
            // dragged in the editor is saved where it now stands.
            w.x = objectPositionX(e->object());
            w.y = objectPositionY(e->object());
            w.z = objectPositionZ(e->object());
            // mapText writes a wrap tag for any value other than -1, so only the wrap point may be
            // given an index. When the source answers -1, no j matches and the course has no wrap
            // tag.
            if (j == wrap) w.wrap = j;
            waypoints[at(c)].push_back(w);
        }
    }

    std::vector<PlacedEntity*> placed;
    source.collectMapEntities(placed);
    std::vector<EntityDef> entities;
    entities.reserve(placed.size());
    for (const PlacedEntity* p : placed) {
        if (!p) continue;
        const int object = p->object();
        EntityDef e;
        e.type = p->type;
        e.file = p->file;
        e.dataFile = p->dataFile;
        e.links = p->links;
        // Place, scale and angle come from the scene object, while the type, files, links, tiles
        // and courses come from the placed entity's own fields.
        e.x = objectPositionX(object);
        e.y = objectPositionY(object);
        e.z = objectPositionZ(object);
        e.scaleX = objectScaleX(object);
        e.scaleY = objectScaleY(object);
        e.scaleZ = objectScaleZ(object);
        e.angleX = objectAngleX(object);
        e.angleY = objectAngleY(object);
        e.angleZ = objectAngleZ(object);
        e.uniqueId = p->uniqueId;
        e.onTerrain = p->onTerrain;
        e.terrain = p->terrainTiles;
        e.courses = p->courses;
        entities.push_back(std::move(e));
    }

    std::vector<RailMarkerSet> rails;
    for (int i = 0; i < source.railSetCount(); ++i) {
        const cRailMarkers* set = source.railSet(i);
        if (!set) continue;
        RailMarkerSet r;
        r.join = set->join();
        r.side = set->side();
        // Flattens the markers to x, y, z in a row, the layout mapText reads in steps of three:
        // two markers give six floats.
        for (const Vec3& p : set->positions()) r.coordinates.insert(r.coordinates.end(), {p.x, p.y, p.z});
        rails.push_back(std::move(r));
    }

    const char* overlayName = source.overlayName();
    // No overlay becomes an empty string, which makes mapText leave out the overlay and its alpha.
    // The name is copied and cut to 255 characters, so it fits the line buffer in put.
    const std::string overlay = overlayName ? std::string(overlayName).substr(0, 255) : std::string();
    return writeMap(path, routes, {waypoints, endPoint, leftHanded, overlay, entities, rails});
}

// Shared end of both save overloads: writes the text to disk and sets loaded_ only once the map is
// in place. False means an empty path, a side file that could not be opened or fully written, or a
// failed rename.
bool cCourseMap::writeMap(const std::string& path, const LayoutRoutes* routes, const OwnedSections& sections) {
    if (path.empty()) return false;
    setFolderFromPath(path);
    loadFolder_ = folder_;

    const fs::path target(path);
    std::error_code ec;

    // The whole text goes to a side file first; only a complete file replaces the map, and only
    // then does the map it replaces become the backup: a failed save leaves both as they were.
    const fs::path side(path + ".tmp");
    {
        // Binary mode, because withCrLf has already made the line ends; text mode on Windows would
        // turn each CR LF into CR CR LF.
        std::ofstream file(side, std::ios::binary | std::ios::trunc);
        if (!file) return false;
        const std::string text = withCrLf(mapText(routes, sections));
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Closing flushes what is still buffered, so a full disk may only show up here. The stream
        // has to be tested after the close, not just after the write, and on Windows the file must
        // be closed before it can be renamed.
        file.close();
        if (!file) {
            fs::remove(side, ec);
            return false;
        }
    }
    // The backup name swaps the last three characters of the path, so a map called a.map is kept
    // as a.bak; this relies on a three-letter extension. On a first save there is no target to
    // copy, and the step is passed over.
    if (path.size() >= 3 && fs::is_regular_file(target, ec)) {
        const fs::path backup(path.substr(0, path.size() - 3) + "bak");
        fs::copy_file(target, backup, fs::copy_options::overwrite_existing, ec);
    }
    // The side file lies beside the target, so the rename stays on one volume and replaces the old
    // map in one step.
    fs::rename(side, target, ec);
    if (ec) {
        fs::remove(side, ec);
        return false;
    }
    loaded_ = true;
    return true;
}

// Works on the rails folder under folder_, so a folder must be known from an earlier load or save.
// With deleteAll the whole rails folder goes; otherwise files go and emptied folders with them,
// but files called _rails.dat stay. A missing rails folder counts as success in both cases.
bool cCourseMap::cleanRailsFolder(bool deleteAll) {
    std::error_code ec;
    if (folder_.empty() || !fs::is_directory(folder_, ec)) return false;
    const fs::path rails = fs::path(folder_) / "rails";
    if (deleteAll) {
        fs::remove_all(rails, ec);
        return !ec;
    }
    if (!fs::is_directory(rails, ec)) return true;
    // Deepest entries first, so that folders emptied on the way can go too.
    std::vector<fs::path> listed;
    // The paths are listed before any is deleted, because removing entries during a directory walk
    // leaves it unspecified what the walk still visits.
    for (fs::recursive_directory_iterator it(rails, ec), end; !ec && it != end; it.increment(ec))
        listed.push_back(it->path());
    // Descending text order puts a path after everything inside it, since a prefix sorts below any
    // longer text that starts with it: rails/a/b.txt is handled before rails/a.
    std::sort(listed.begin(), listed.end(), [](const fs::path& a, const fs::path& b) { return a.native() > b.native(); });
    bool ok = !ec;
    for (const fs::path& p : listed) {
        if (p.filename() == "_rails.dat") continue;
        std::error_code one;
        if (fs::is_directory(p, one)) {
            // A folder that still holds something, such as a kept _rails.dat, stays, and that is
            // not counted as a failure. Only a file that can't be removed turns the result to
            // false.
            if (fs::is_empty(p, one)) fs::remove(p, one);
        } else {
            fs::remove(p, one);
            if (one) ok = false;
        }
    }
    return ok;
}

// Reads the layout under rails: each sub-folder is a group, its direct files form one list, and
// each folder inside it gives one centre with files. Results are appended to railFolderFiles_ and
// railCentres_. False means only that folder itself is missing; without a rails folder the answer
// is true and nothing is added.
bool cCourseMap::scanRailsFolder(const std::string& folder) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return false;
    const auto named = [](const fs::directory_entry& e) { return e.path().filename().string(); };
    // Matches any name that contains centre.txt, so the position file never shows up among the
    // listed files.
    const auto isCentre = [](const std::string& name) { return name.find("centre.txt") != std::string::npos; };
    for (const fs::directory_entry& group : sortedEntries(fs::path(folder) / "rails")) {
        if (!group.is_directory(ec)) continue;
        std::vector<std::string> files;
        for (const fs::directory_entry& e : sortedEntries(group.path())) {
            if (e.is_directory(ec)) continue;
            if (!isCentre(named(e))) files.push_back(named(e));
        }
        // One list is added for each group folder, even an empty one, so the index of a list is
        // the group's place in name order.
        railFolderFiles_.push_back(std::move(files));
        for (const fs::directory_entry& sub : sortedEntries(group.path())) {
            if (!sub.is_directory(ec)) continue;
            RailCentre centre;
            std::ifstream in(sub.path() / "centre.txt");
            float* fields[3] = {&centre.x, &centre.y, &centre.z};
            std::string line;
            // The first three lines of centre.txt are x, y and z. If the file is missing or
            // shorter, the loop stops and the remaining fields keep the values RailCentre starts
            // with.
            for (float* f : fields) {
                if (!std::getline(in, line)) break;
                *f = std::strtof(line.c_str(), nullptr);
            }
            for (const fs::directory_entry& e : sortedEntries(sub.path()))
                if (!isCentre(named(e))) centre.files.push_back(named(e));
            // The centres of all groups go into one flat list, group after group in name order,
            // with no note of the group they came from.
            railCentres_.push_back(std::move(centre));
        }
    }
    return true;
}

}  // namespace course
