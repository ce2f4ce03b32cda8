// One continuous running rail of a course: its rail objects (tubes of about 500 units with three
// levels of detail) and its clusters of posts. Each frame the group picks, for the camera, which
// level of each rail object and which posts are drawn.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "course/route/spline.h"
#include "engine3d/core/maths_vector.h"

class cTerrainManager;

namespace course {

struct SupportGroup {
    Vec3 centre;
    std::vector<int> supports;        // post objects
    std::vector<std::int32_t> terrain;  // the terrain tile of each post
};

struct SupportPoint {
    float x = 0.0f, y = 0.0f, z = 0.0f, heading = 0.0f;
};

// Distances of the rails' levels of detail and of the posts.
constexpr float kRailFineLevel = 1000.0f;
constexpr float kRailMiddleLevel = 1500.0f;
constexpr float kRailFarthest = 2500.0f;
constexpr float kPostFarMesh = 400.0f;
constexpr float kPostAll = 500.0f;
constexpr float kPostOdd = 800.0f;

class cRailGroup {
public:
    explicit cRailGroup(cTerrainManager* terrain);
    ~cRailGroup();
    cRailGroup(const cRailGroup&) = delete;
    cRailGroup& operator=(const cRailGroup&) = delete;

    void update() {}
    void setVisible(bool visible);
    bool visible() const { return visible_; }
    // The drawn level of each rail and the drawn posts for the camera's distance.
    void cullByDistance(int camera);
    // Only the finest level of every rail and post: the editor's view of a fresh build.
    void showFinestLevel();
    int side() const { return side_; }
    void setSide(int side) { side_ = side; }
    int number() const { return number_; }
    // "%i_%i_rail.k3d" with the group's number and the rail's index.
    std::string railFileName(int index) const;
    int probe() const { return probe_; }

    std::vector<Vec3> supportBases;
    std::vector<int> rails;  // rail objects in order along the rail
    std::vector<std::vector<std::int32_t>> railTerrain;
    std::vector<SupportGroup> supportGroups;
    cSpline spline;
    std::vector<int> supports;
    std::vector<SupportPoint> supportPoints;
    std::vector<SupportPoint> exportSupportPoints;
    cTerrainManager* terrain = nullptr;
    std::vector<std::vector<Vec3>> rings, segments, levels;

private:
    bool visible_ = true;
    int probe_ = 0;
    int side_ = 0;
    int number_ = 0;
};

}  // namespace course
