// Building a running rail from its centre points, headless (no window needed):
//
//   cRailGroup group(terrain);                    // terrain may be null: flat ground at 0
//   buildRail(group, points, join, courseFolder);  // supports, posts, rail objects, export
//
// buildRail lays a Catmull-Rom centre line through the points (5 units above them; a closed rail
// when join is set), support points every 20 units and posts every 43.75 units 2 units to one
// side (the group's side: right of the line on side 0, left on any other), clusters of ten posts,
// and rail objects of about 500 units with three levels of detail (a ring every 20, 100 and 800
// units). The rail objects are saved as "<courseFolder>/rails/%i_%i_rail.k3d" (group number,
// rail index); an existing file is never overwritten. The post model "3D/test250214.k3d" is read
// from the program folder (the executable's unless one is given).
//
// cRailBuilder holds the single steps for callers that rebuild part of a rail (the editor's side
// switch) or want the export support points.
#pragma once

#include <string>
#include <vector>

#include "course/scene/rail_group.h"
#include "engine3d/core/maths_vector.h"

namespace course {

constexpr const char* kRailPostModel = "3D/test250214.k3d";
constexpr const char* kRailsFolder = "rails";
constexpr float kSupportPointSpacing = 20.0f;
constexpr float kPostSpacing = 43.75f;
constexpr float kSideOffset = 2.0f;
constexpr int kPostsPerGroup = 10;
constexpr float kRailSegmentLength = 500.0f;
constexpr float kRingSpacings[3] = {20.0f, 100.0f, 800.0f};

enum class RailBuildResult {
    Built,
    TooFewPoints,       // fewer than two centre points: the group stays empty
    NoPostModel,        // the post model would not load or copy: no posts
    ExportFailed,       // the rails folder could not be made or a file not written
};

class cRailBuilder {
public:
    explicit cRailBuilder(cRailGroup& group, std::string programFolder = {});

    void addPoint(float x, float y, float z);
    // Stores the side; with rebuild on and a centre line, makes the posts again on that side.
    bool setSide(int side, bool rebuild);
    // Support points and posts; false (with a message box and the quit message, as the editor
    // expects) when the post model is missing or cannot be copied.
    bool createSupports();
    void createSupportGroups();
    void createRailRings(float spacing, float offset);
    // False when a mesh cannot be set up; the rails made before stay.
    bool createRailObjects();
    // False when the folder's "rails" sub-folder cannot be made or a new file not written.
    bool exportRails(const std::string& courseFolder);
    void computeSupportPoints(float spacing);
    void clearSupportPoints() { group_.exportSupportPoints.clear(); }

    // The point beside the line at parameter t, as a post stands: 2 units below the ground and 2
    // to the group's side, facing heading - 180.
    SupportPoint supportPointAt(float t);

private:
    // Places the probe at t as a post stands; returns the heading at t.
    float placeAtSide(int object, float t);
    float ground(float x, float z) const;

    using Ring = std::vector<Vec3>;
    using Segment = std::vector<Ring>;
    using Level = std::vector<Segment>;

    cRailGroup& group_;
    std::string programFolder_;
    // The ring levels made so far, one per createRailRings call; emptied by createRailObjects.
    std::vector<Level> levels_;
};

// The whole build: centre line, supports, groups, rings, rail objects and export.
RailBuildResult buildRail(cRailGroup& group, const std::vector<Vec3>& points, bool join,
                          const std::string& courseFolder, const std::string& programFolder = {});

// Packs the rail files of the course's rails folder into "rails/_rails.dat", which the course
// scene reads before loose files. False when the folder does not exist.
bool packRailsFolder(const std::string& courseFolder);

// Empties a course's rails folder: with deleteAll the folder goes with everything in it,
// otherwise every file and empty folder in it but the pack "_rails.dat". False when the course
// folder does not exist or something could not be removed.
bool cleanRailsFolder(const std::string& courseFolder, bool deleteAll);

}  // namespace course
