/*
 * Converts marker sets between three forms: live sets in the editor, plain records, and the tag
 * text of the course map. The Record and Of functions read a live set into records, the Text
 * functions turn records into text, and the From functions make new live sets from records. The
 * SetText functions chain the first two steps. Coordinates travel as flat float lists whose fixed
 * step, three, four or five, has to match on both sides.
 */
#include "course/markers/marker_text.h"

#include <cstdio>

#include "course/markers/crowd_markers.h"
#include "course/markers/markers.h"
#include "course/markers/rail_markers.h"
#include "engine3d/core/object_placement.h"

namespace course {

namespace {

// 96 characters hold any float with %f: the largest, about 3.4e38, takes 39 digits, a point, six
// decimals and perhaps a sign, 47 in all.
std::string format(const char* pattern, double value) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// The name may contain a space, as in "centre x"; it is repeated unchanged in the closing tag.
std::string tag(const char* name, float value) {
    return std::string("<") + name + ">" + format("%f", value) + "</" + name + ">";
}

std::string tagInt(const char* name, int value) {
    return std::string("<") + name + ">" + std::to_string(value) + "</" + name + ">";
}

std::vector<float> coordinatesOf(const cMarkers& set) {
    std::vector<float> out;
    for (const Vec3& p : set.positions()) out.insert(out.end(), {p.x, p.y, p.z});
    return out;
}

}  // namespace

// A set without one full point gives an empty string, so callers can append the result without a
// test. An incomplete rest is ignored: 7 floats give two points.
std::string coneMarkersText(const ConeMarkerSet& set) {
    if (set.points.size() < 3) return {};
    std::string out = "<cone markers>\n\t<cm>\n\t" + tagInt("course", set.course) + "\n";
    for (std::size_t i = 0; i + 2 < set.points.size(); i += 3)
        out += "\t" + tag("x", set.points[i]) + tag("y", set.points[i + 1]) + tag("z", set.points[i + 2]) + "\n";
    for (std::size_t i = 0; i + 3 < set.cones.size(); i += 4)
        out += "\t" + tag("x1", set.cones[i]) + tag("y1", set.cones[i + 1]) + tag("z1", set.cones[i + 2]) +
               tag("angle1", set.cones[i + 3]) + "\n";
    return out + "\t</cm>\n</cone markers>\n";
}

std::string railMarkersText(const RailMarkerSet& set) {
    if (set.coordinates.size() < 3) return {};
    std::string out = "<rail markers>\n\t<rmarker>\n\t\t" + tagInt("side", set.side) + "\n\t\t<join>" +
                      (set.join ? "true" : "false") + "</join>\n";
    for (std::size_t i = 0; i + 2 < set.coordinates.size(); i += 3)
        out += "\t\t" + tag("x", set.coordinates[i]) + "\n\t\t" + tag("y", set.coordinates[i + 1]) + "\n\t\t" +
               tag("z", set.coordinates[i + 2]) + "\n";
    return out + "\t</rmarker>\n</rail markers>\n";
}

// Writes just one of two type words: anything but "sprites" becomes people. The terrain tiles of
// the record are not part of this text.
std::string crowdMarkersText(const CrowdMarkerSet& set) {
    if (set.points.size() < 3) return {};
    std::string out = "<crowd markers>\n\t<cmarker>\n\t\t<id>" + set.id + "</id>\n\t\t<type>" +
                      (set.type == "sprites" ? "sprites" : "people") + "</type>\n";
    for (std::size_t i = 0; i + 2 < set.points.size(); i += 3)
        out += "\t\t" + tag("x", set.points[i]) + "\n\t\t" + tag("y", set.points[i + 1]) + "\n\t\t" +
               tag("z", set.points[i + 2]) + "\n";
    return out + "\t</cmarker>\n</crowd markers>\n";
}

std::string railsText(const std::vector<RailDef>& rails) {
    if (rails.empty()) return {};
    std::string out = "<rails>\n";
    for (const RailDef& rail : rails) {
        out += "\t<rg>\n\t\t<file>" + rail.file + "</file>\n";
        // A rail without tiles gets no terrain tag, unlike a support below, whose tag is always
        // there.
        if (!rail.terrain.empty()) {
            out += "\t\t<terrain>";
            for (std::int32_t tile : rail.terrain) out += std::to_string(tile) + " ";
            out += "</terrain>\n";
        }
        out += "\t</rg>\n";
    }
    return out + "</rails>\n";
}

// Each run of five values is one support. With withTerrain false the terrain tag stays but is
// empty, so a tile of 0 that only fills the record is not written as if it were a real tile.
std::string railSupportGroupText(const RailSupportGroup& group, bool withTerrain) {
    std::string out = "<rail support group>\n\t<rsg>\n\t\t" + tagInt("group", group.group) + "\n\t\t" +
                      tag("centre x", group.centreX) + "\n\t\t" + tag("centre y", group.centreY) + "\n\t\t" +
                      tag("centre z", group.centreZ) + "\n";
    for (std::size_t i = 0; i + 4 < group.values.size(); i += 5) {
        out += "\t\t" + tag("x", group.values[i]) + "\n\t\t" + tag("y", group.values[i + 1]) + "\n\t\t" +
               tag("z", group.values[i + 2]) + "\n\t\t" + tag("angle", group.values[i + 3]) + "\n\t\t<terrain>";
        if (withTerrain) out += std::to_string(static_cast<int>(group.values[i + 4]));
        out += "</terrain>\n";
    }
    return out + "\t</rsg>\n</rail support group>\n";
}

ConeMarkerSet coneMarkerRecord(const cConeMarkers& set, int course) {
    ConeMarkerSet record;
    record.course = course;
    record.points = coordinatesOf(set);
    // The cones are scene objects, so their place and y angle are read as they are now. The four
    // values for each cone match the step of four in coneMarkersText.
    for (int cone : set.cones())
        record.cones.insert(record.cones.end(), {objectPositionX(cone), objectPositionY(cone), objectPositionZ(cone),
                                                 objectAngleY(cone)});
    return record;
}

RailMarkerSet railMarkerRecord(const cRailMarkers& set) {
    RailMarkerSet record;
    record.join = set.join();
    record.side = set.side();
    record.coordinates = coordinatesOf(set);
    return record;
}

CrowdMarkerSet crowdMarkerRecord(const cCrowdMarkers& set) {
    CrowdMarkerSet record;
    // The type is derived from whether the set has a surface; it is not stored in the set as text.
    record.type = set.sprites() ? "sprites" : "people";
    record.id = set.zoneId();
    record.points = coordinatesOf(set);
    return record;
}

std::vector<RailDef> railDefsOf(const cRailGroup& group) {
    std::vector<RailDef> rails;
    for (std::size_t i = 0; i < group.rails.size(); ++i) {
        RailDef rail;
        rail.file = group.railFileName(static_cast<int>(i));
        // railTerrain may be shorter than the list of rails; a rail beyond its end keeps an empty
        // tile list, and railsText then leaves out the tag.
        if (i < group.railTerrain.size()) rail.terrain = group.railTerrain[i];
        rails.push_back(std::move(rail));
    }
    return rails;
}

std::vector<RailSupportGroup> railSupportRecordsOf(const cRailGroup& group) {
    std::vector<RailSupportGroup> records;
    for (std::size_t g = 0; g < group.supportGroups.size(); ++g) {
        const SupportGroup& support = group.supportGroups[g];
        RailSupportGroup record;
        // The group number is the position in supportGroups, counted from 0, so removing a group
        // renumbers those after it.
        record.group = static_cast<std::int32_t>(g);
        record.centreX = support.centre.x, record.centreY = support.centre.y, record.centreZ = support.centre.z;
        for (std::size_t j = 0; j < support.supports.size(); ++j) {
            const int post = support.supports[j];
            // A support without a tile still gets a fifth value, 0, because a gap would shift all
            // later supports in the step of five. The tile is held as a float, which is exact for
            // whole numbers up to 16777216.
            const float tile = j < support.terrain.size() ? static_cast<float>(support.terrain[j]) : 0.0f;
            record.values.insert(record.values.end(), {objectPositionX(post), objectPositionY(post),
                                                       objectPositionZ(post), objectAngleY(post), tile});
        }
        records.push_back(std::move(record));
    }
    return records;
}

// Text of a whole rail set in file order: markers, rails, support groups. Without a built group,
// or when the markers are gone, the rails and supports are left out.
std::string railSetText(const cRailMarkers& set) {
    std::string out = railMarkersText(railMarkerRecord(set));
    const cRailGroup* group = set.group();
    if (!group || set.markerCount() == 0) return out;
    out += railsText(railDefsOf(*group));
    const std::vector<RailSupportGroup> records = railSupportRecordsOf(*group);
    // railSupportRecordsOf makes one record for each support group in the same order, so the index
    // g fits both lists. The terrain numbers are written only if that group has tiles.
    for (std::size_t g = 0; g < records.size(); ++g)
        out += railSupportGroupText(records[g], !group->supportGroups[g].terrain.empty());
    return out;
}

std::string crowdSetText(const cCrowdMarkers& set) { return crowdMarkersText(crowdMarkerRecord(set)); }

std::string coneSetText(const cConeMarkers& set, int course) { return coneMarkersText(coneMarkerRecord(set, course)); }

// Adds one marker for each full x, y, z and returns how many: 7 floats add two and leave the last
// one out. Markers already in the set stay.
int addMarkersFrom(cMarkers& set, const std::vector<float>& coordinates) {
    int added = 0;
    for (std::size_t i = 0; i + 2 < coordinates.size(); i += 3, ++added)
        set.addMarker(coordinates[i], coordinates[i + 1], coordinates[i + 2]);
    return added;
}

std::unique_ptr<cRailMarkers> railMarkersFrom(const RailMarkerSet& record, cTerrainManager* terrain) {
    auto set = std::make_unique<cRailMarkers>(terrain);
    set->restore(record.join, record.side);
    addMarkersFrom(*set, record.coordinates);
    return set;
}

// Only the id and the points are taken from the record. The type is not applied, because sprites()
// follows from a surface, and that has to be given through setSurface. The set keeps the railSets
// pointer, so the list must outlive it.
std::unique_ptr<cCrowdMarkers> crowdMarkersFrom(const CrowdMarkerSet& record, cTerrainManager* terrain,
                                                cCrowdModelSet* modelSet,
                                                const std::vector<cRailMarkers*>* railSets) {
    auto set = std::make_unique<cCrowdMarkers>(record.id, terrain, modelSet, railSets);
    addMarkersFrom(*set, record.points);
    return set;
}

// Takes only the points; the course number stays with the caller, who passes it again to
// coneSetText.
std::unique_ptr<cConeMarkers> coneMarkersFrom(const ConeMarkerSet& record, cTerrainManager* terrain) {
    auto set = std::make_unique<cConeMarkers>(terrain);
    addMarkersFrom(*set, record.points);
    return set;
}

}  // namespace course
