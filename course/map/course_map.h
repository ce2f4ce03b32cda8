// What a racecourse's .map file says: name, version, sky and overlay, terrain pieces, per track
// layout (course index 0..12) the waypoints, bend and align markers and fence points, and for the
// whole course the marker sets, rail groups, rail supports, placed entities and lights. The
// reader is tolerant: line breaks and tabs mean nothing, closing-tag names are not compared and
// unknown tags are skipped.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "course/text/parse_file.h"

namespace course {

struct RoutePoint;
class cCourseMapSource;

// Track layouts of a course, indexed 0..12 in lists; files and menus use index + 1.
constexpr int kCourseCount = 13;
// A waypoint, bend or align marker read without a y is only a course selector and is dropped.
constexpr float kNoHeight = 999999.0f;

struct Waypoint {
    float x = 0.0f, y = kNoHeight, z = 0.0f;
    std::int32_t wrap = -1;  // the point's own index when it is the wrap point
};
struct BendMarker {
    std::int32_t index = 0;
    float x = 0.0f, y = kNoHeight, z = 0.0f;
};
struct AlignMarker {
    std::int32_t index = 0;
    std::int32_t type = 0;
    float x = 0.0f, y = kNoHeight, z = 0.0f;
};
struct EntityDef {
    std::string type, file, dataFile;
    std::vector<std::string> links;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float scaleX = 0.0f, scaleY = 0.0f, scaleZ = 0.0f;
    float angleX = 0.0f, angleY = 0.0f, angleZ = 0.0f;  // degrees
    std::int32_t uniqueId = 0;
    bool onTerrain = true;
    std::vector<std::int32_t> terrain;
    std::vector<std::int32_t> courses;
};
struct LightDef {
    float x = 0.0f, y = 0.0f, z = 0.0f, angle = 0.0f, width = 0.0f, height = 0.0f;
};
struct TerrainPiece {
    std::string file;
    float x = 0.0f, y = 0.0f, z = 0.0f;
};
struct RailMarkerSet {
    bool join = false;
    std::int32_t side = 0;
    std::vector<float> coordinates;  // x, y, z per marker
};
struct CrowdMarkerSet {
    std::string type;  // "people" or "sprites"
    std::string id;
    std::vector<float> points, points1;
    float rotation = 0.0f;
    std::vector<std::int32_t> terrain;
};
struct ConeMarkerSet {
    std::int32_t course = 0;
    std::vector<float> points;  // x, y, z per spline point
    std::vector<float> cones;   // x, y, z, angle per cone
};
struct RailSupportGroup {
    std::int32_t group = 0;
    float centreX = 0.0f, centreY = 0.0f, centreZ = 0.0f;
    std::vector<float> values;  // x, y, z, angle, terrain per support
};
struct RailDef {
    std::string file;
    std::vector<std::int32_t> terrain;
};
struct RailCentre {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    std::vector<std::string> files;
};

class cCourseMap : private cParseFile {
public:
    cCourseMap();

    // Empties every list and text but the course folder.
    void clear();
    // Empties the map's content but keeps what names the course: the course and load folders,
    // the sky, the name and the loaded flag (the editor's objects hold the rest once it loaded).
    void releaseContent();
    void markLoaded() { loaded_ = true; }
    // parse, then loaded is set whatever the result; false only when the file cannot be opened.
    bool load(const std::string& folder, const std::string& fileName);
    bool parse(const std::string& folder, const std::string& fileName);
    bool isLoaded() const { return loaded_; }

    // The course folder becomes the path up to its last separator, unless that is the first
    // character.
    void setFolderFromPath(const std::string& path);
    const std::string& folder() const { return folder_; }
    const std::string& loadFolder() const { return loadFolder_; }
    // loadFolder (or the course folder when it is empty) followed by "terrain".
    const std::string& terrainFolder();
    // True when info.dat or _terrain.dat opens in the terrain folder.
    bool hasTerrain();

    const std::string& name() const { return name_; }
    std::int32_t version() const { return version_; }
    const std::string& overlay() const { return overlay_; }
    float overlayAlpha() const { return overlayAlpha_; }
    const std::string& courseText() const { return courseText_; }
    const std::string& sky() const { return sky_; }

    const Waypoint& waypoint(int course, int i) const { return waypoints_[at(course)][static_cast<std::size_t>(i)]; }
    int waypointCount(int course) const { return static_cast<int>(waypoints_[at(course)].size()); }
    const BendMarker& bendMarker(int course, int i) const { return bendMarkers_[at(course)][static_cast<std::size_t>(i)]; }
    int bendMarkerCount(int course) const { return static_cast<int>(bendMarkers_[at(course)].size()); }
    const AlignMarker& alignMarker(int course, int i) const { return alignMarkers_[at(course)][static_cast<std::size_t>(i)]; }
    int alignMarkerCount(int course) const { return static_cast<int>(alignMarkers_[at(course)].size()); }
    const std::vector<std::int32_t>& fences(int course) const { return fences_[at(course)]; }
    std::int32_t endPoint(int course) const { return endPoint_[at(course)]; }
    bool leftHanded(int course) const { return leftHanded_[at(course)] != 0; }

    const EntityDef& entity(int i) const { return entities_[static_cast<std::size_t>(i)]; }
    int entityCount() const { return static_cast<int>(entities_.size()); }
    const CrowdMarkerSet& crowdMarkerSet(int i) const { return crowdMarkerSets_[static_cast<std::size_t>(i)]; }
    int crowdMarkerSetCount() const { return static_cast<int>(crowdMarkerSets_.size()); }
    const RailMarkerSet& railMarkerSet(int i) const { return railMarkerSets_[static_cast<std::size_t>(i)]; }
    int railMarkerSetCount() const { return static_cast<int>(railMarkerSets_.size()); }
    const TerrainPiece& terrainPiece(int i) const { return terrainPieces_[static_cast<std::size_t>(i)]; }
    int terrainPieceCount() const { return static_cast<int>(terrainPieces_.size()); }
    const std::vector<LightDef>& lights() const { return lights_; }
    const std::vector<ConeMarkerSet>& coneMarkerSets() const { return coneMarkerSets_; }
    const std::vector<RailDef>& rails() const { return rails_; }
    const std::vector<RailSupportGroup>& railSupportGroups() const { return railSupportGroups_; }
    const std::vector<std::vector<std::string>>& railFolderFiles() const { return railFolderFiles_; }
    const std::vector<RailCentre>& railCentres() const { return railCentres_; }

    // ---- writing (the course tools) ----
    // Per course index, the reference points of the layout's route, or null; the fences section
    // of a course with a route is found from the fence entities near its points.
    using LayoutRoutes = std::array<const std::vector<RoutePoint>*, kCourseCount>;
    // Writes the map to path in the tag text the reader reads, keeping the previous file as
    // ".bak" (its last three characters replaced). The text goes to a side file that replaces
    // path only once it is complete, so a failed save leaves the last good map in place.
    bool save(const std::string& path, const LayoutRoutes* routes = nullptr);
    // The same, with the layouts' waypoints, end points and hands, the entities, the overlay name
    // and the rail marker sets asked of the editor instead of taken from the model.
    bool save(const std::string& path, cCourseMapSource& source, const LayoutRoutes* routes = nullptr);
    // Empties the course folder's "rails" folder: all of it with deleteAll, else every entry but
    // "_rails.dat" (folders that are not empty stay).
    bool cleanRailsFolder(bool deleteAll);
    // Lists the rail group folders under folder/rails into railFolderFiles and railCentres.
    bool scanRailsFolder(const std::string& folder);

    void setName(const std::string& name) { name_ = name.substr(0, 255); }
    void setVersion(std::int32_t version) { version_ = version; }
    void setSky(const std::string& sky) { sky_ = sky.substr(0, 255); }
    void setOverlay(const std::string& overlay, float alpha) {
        overlay_ = overlay.substr(0, 255);
        overlayAlpha_ = alpha;
    }
    void setEndPoint(int course, std::int32_t point) { endPoint_[at(course)] = point; }
    void setLeftHanded(int course, bool left) { leftHanded_[at(course)] = left ? 1 : 0; }
    std::vector<Waypoint>& waypoints(int course) { return waypoints_[at(course)]; }
    std::vector<BendMarker>& bendMarkers(int course) { return bendMarkers_[at(course)]; }
    std::vector<AlignMarker>& alignMarkers(int course) { return alignMarkers_[at(course)]; }
    std::vector<std::int32_t>& fences(int course) { return fences_[at(course)]; }
    std::vector<EntityDef>& entities() { return entities_; }
    std::vector<LightDef>& lights() { return lights_; }
    std::vector<TerrainPiece>& terrainPieces() { return terrainPieces_; }
    std::vector<RailMarkerSet>& railMarkerSets() { return railMarkerSets_; }
    std::vector<CrowdMarkerSet>& crowdMarkerSets() { return crowdMarkerSets_; }
    std::vector<ConeMarkerSet>& coneMarkerSets() { return coneMarkerSets_; }
    std::vector<RailSupportGroup>& railSupportGroups() { return railSupportGroups_; }
    std::vector<RailDef>& rails() { return rails_; }

private:
    // The sections that either the model or the editor holds.
    struct OwnedSections;
    std::string mapText(const LayoutRoutes* routes, const OwnedSections& sections) const;
    bool writeMap(const std::string& path, const LayoutRoutes* routes, const OwnedSections& sections);
    static std::size_t at(int course) { return static_cast<std::size_t>(course); }
    bool onTag(const std::string& name) override;
    // The course the last course child selected, when it names one of the 13 layouts.
    bool courseSelected() const { return currentCourse_ >= 0 && currentCourse_ < kCourseCount; }
    std::size_t current() const { return static_cast<std::size_t>(currentCourse_); }

    std::string value();
    std::int32_t integerValue();
    float realValue();
    std::vector<std::int32_t> integerList();
    // The element rule: each child name handed to reader; a false answer skips the child.
    template <typename Reader> void readElement(Reader reader);
    // The list rule: every child named element read by reader, any other skipped.
    template <typename Reader> void readList(const char* element, Reader reader);

    void readWaypoint();
    void readBend();
    void readAlign();
    void readFence();
    void readCones();
    void readCrowd();
    void readEntity();
    void readLight();
    void readRailMarkers();
    void readRailSupports();
    void readRail();
    void readTerrainPiece();

    std::string name_;
    std::int32_t version_ = 0;
    std::string overlay_;
    float overlayAlpha_ = -1.0f;
    std::string courseText_;
    std::string folder_;
    std::string terrainFolderPath_;
    std::string loadFolder_;
    std::array<std::int32_t, kCourseCount> endPoint_{};
    std::array<std::uint8_t, kCourseCount> leftHanded_{};
    bool loaded_ = false;
    std::array<std::vector<Waypoint>, kCourseCount> waypoints_;
    std::array<std::vector<BendMarker>, kCourseCount> bendMarkers_;
    std::array<std::vector<AlignMarker>, kCourseCount> alignMarkers_;
    std::vector<EntityDef> entities_;
    std::vector<LightDef> lights_;
    std::vector<TerrainPiece> terrainPieces_;
    std::vector<RailMarkerSet> railMarkerSets_;
    std::vector<CrowdMarkerSet> crowdMarkerSets_;
    std::vector<ConeMarkerSet> coneMarkerSets_;
    std::vector<RailSupportGroup> railSupportGroups_;
    std::vector<std::vector<std::string>> railFolderFiles_;
    std::vector<RailCentre> railCentres_;
    std::array<std::vector<std::int32_t>, kCourseCount> fences_;
    std::vector<RailDef> rails_;
    std::int32_t currentCourse_ = 0;
    std::string sky_;
};

}  // namespace course
