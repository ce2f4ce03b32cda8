// Filling one crowd zone with people, headless (no window needed):
//
//   cCrowdBuilder builder;
//   for (const Vec3& p : outline) builder.addOutlinePoint(p.x, p.y, p.z);  // a closed polygon
//   builder.build(terrain, &modelSet, railGroups);  // terrain may be null: flat ground at 0
//   builder.writeZoneFiles(crowdFolder, zoneId);    // "<zoneId>_3D_%i.dat", one per group
//   writeCrowdList(crowdFolder);                    // "crowd.dat" (course/scene/crowd_files.h)
//
// build scatters one person per 80 square units of the outline (plus one) at random inside it,
// using the C library generator for places and the engine's generator for models and textures,
// so seeded runs repeat. People stand on the ground, or on the surface object when one is set,
// face the nearest support point of the rail groups given, and are merged into one "remade" mesh
// per group of at most 180 neighbours, textured from the model set's picture in a 4 x 4 grid of
// variations. The people's own objects are deleted once merged; each group's placements and
// merged bounds stay in batches for the zone files.
#pragma once

#include <string>
#include <vector>

#include "course/scene/crowd_files.h"
#include "engine3d/core/maths_vector.h"

class cTerrainManager;

namespace course {

class cCrowdModelSet;
class cRailGroup;

constexpr float kAreaPerPerson = 80.0f;
constexpr int kMaxGroupPeople = 180;

struct CrowdBatch {
    std::vector<CrowdPerson> people;
    Vec3 min, max, centre;
    float radius = 0.0f;
    bool onSurface = false;
};

class cCrowdBuilder {
public:
    cCrowdBuilder() = default;
    ~cCrowdBuilder() { deleteObjects(); }
    cCrowdBuilder(const cCrowdBuilder&) = delete;
    cCrowdBuilder& operator=(const cCrowdBuilder&) = delete;

    void setSurface(int object) { surface_ = object; }
    void addOutlinePoint(float x, float y, float z) { outline_.push_back(Vec3(x, y, z)); }
    const std::vector<Vec3>& outline() const { return outline_; }

    void build(cTerrainManager* terrain, const cCrowdModelSet* modelSet, const std::vector<const cRailGroup*>& rails);
    // One zone file per batch, "<name>_3D_%i.dat" in folder. Zone files of the name beyond the
    // batches (from a larger earlier build) are removed. False when the name could leave the
    // folder or a file cannot be written.
    bool writeZoneFiles(const std::string& folder, const std::string& name) const;
    // Deletes every person object and merged mesh still held.
    void deleteObjects();

    const std::vector<CrowdBatch>& batches() const { return batches_; }
    const std::vector<int>& remade() const { return remade_; }
    const std::vector<int>& people() const { return people_; }
    const std::vector<std::vector<int>>& groups() const { return groups_; }
    Vec3 boxMin() const { return boxMin_; }
    Vec3 boxMax() const { return boxMax_; }
    Vec3 centre() const { return centre_; }

    // Even-odd rule on x and z.
    static bool insidePolygon(const std::vector<Vec3>& outline, float x, float z);
    static float outlineArea(const std::vector<Vec3>& outline);
    // The number of people an outline holds: one per 80 square units, plus one.
    static int peopleFor(const std::vector<Vec3>& outline);

    // The steps of build, for callers that regroup people they placed themselves.
    void computeBounds();
    void placePeople(bool onGround);
    void groupPeople(int maximum);
    void mergeGroups();

private:
    cTerrainManager* terrain_ = nullptr;
    const cCrowdModelSet* modelSet_ = nullptr;
    std::vector<const cRailGroup*> rails_;
    std::vector<CrowdBatch> batches_;
    std::vector<int> remade_;
    std::vector<std::vector<int>> groups_;
    int groupCount_ = 0;
    Vec3 boxMin_, boxMax_, centre_;
    std::vector<Vec3> outline_;
    std::vector<int> people_;
    int surface_ = 0;
};

// Packs the zone list and zone files of a course's "crowd" folder into "crowd/_crowd.dat", which
// the course scene reads before loose files. False when the folder does not exist.
bool packCrowdFolder(const std::string& courseFolder);

// True when the text can name a file inside a folder: not empty, no separator, no "..", no
// drive or control character.
bool safeFileNamePart(const std::string& text);

}  // namespace course
