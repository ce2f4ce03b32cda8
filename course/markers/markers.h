// Marker sets of the course editor: ordered small spheres that a designer places on the ground to
// outline a rail, a crowd zone or a row of traffic cones. The base set places, drags, inserts and
// deletes markers with the mouse and labels them; the cone set lays traffic cones along a smooth
// path through its markers. Every operation works without a window; only edit reads the mouse and
// the Delete key when no input is handed in.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "course/route/spline.h"
#include "course/scene/placed_entity.h"
#include "engine3d/core/maths_vector.h"

class cTerrainManager;
class KTextFace;

namespace course {

// Button states handed to edit: held, and released on this frame.
constexpr int kButtonHeld = 1;
constexpr int kButtonReleased = 2;
// The framework's key indices of Delete, F3 and F4.
constexpr int kDeleteKey = 95;
constexpr int kRaiseKey = 12;
constexpr int kLowerKey = 13;

// What edit reads of the player's input this frame.
struct MarkerInput {
    int mouseX = 0, mouseY = 0;
    bool deleteHeld = false;
    bool raiseHeld = false, lowerHeld = false;  // F3 and F4: the spline tool's height keys
    // The mouse position and the keys from the framework.
    static MarkerInput current();
};

// The ground height under (x, z); 0 without a terrain.
float groundHeight(const cTerrainManager* terrain, float x, float z);

class cMarkers {
public:
    explicit cMarkers(cTerrainManager* terrain);
    virtual ~cMarkers();
    cMarkers(const cMarkers&) = delete;
    cMarkers& operator=(const cMarkers&) = delete;

    // Called once a frame by the editor.
    virtual void update() {}

    void addMarker(float x, float y, float z);
    // Before the previous marker, when it is still in the set; otherwise nothing.
    void insertMarker(float x, float y, float z);
    // Deletes the markers from index on (their objects too).
    void removeMarkersFrom(int index);
    int markerCount() const { return static_cast<int>(markers_.size()); }
    // False (outputs untouched) for an index outside the set.
    bool markerPosition(int i, float& x, float& y, float& z) const;
    std::vector<Vec3> positions() const;
    int markerObject(int i) const;
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    void setVisible(bool visible);
    void dropToGround(const cTerrainManager* terrain);
    // The ground the set follows from now on (a new ground replaced the old one).
    void setTerrain(cTerrainManager* terrain) { terrain_ = terrain; }
    // The per-frame mouse editing; true while the set holds the mouse (a drag or a current marker).
    bool edit(cTerrainManager* terrain, int primaryButton, int secondaryButton);
    bool edit(cTerrainManager* terrain, int primaryButton, int secondaryButton, const MarkerInput& input);
    // "%i - %i" with the set's id and the marker's place (from 1) over every marker in view.
    void drawLabels(KTextFace* face) const;

    int id() const { return id_; }
    std::uint32_t colour() const { return colour_; }
    float size() const { return size_; }
    int surface() const { return surface_; }
    const PlacedEntity* current() const { return current_; }
    const PlacedEntity* previous() const { return previous_; }
    int dragged() const { return dragged_; }

protected:
    // The place for a new or dragged marker under the mouse; false when nothing is hit.
    bool mousePlace(cTerrainManager* terrain, const MarkerInput& input, Vec3& out) const;
    // The first marker in view under the mouse (its keyboard editing turned on), or none.
    PlacedEntity* pickUnderMouse(const MarkerInput& input);
    void removeMarker(const PlacedEntity* marker);
    std::unique_ptr<PlacedEntity> makeMarker(float x, float y, float z);
    bool holds(const PlacedEntity* marker) const;

    cTerrainManager* terrain_;
    PlacedEntity* current_ = nullptr;
    PlacedEntity* previous_ = nullptr;
    int dragged_ = 0;
    bool selected_ = true;
    std::vector<std::unique_ptr<PlacedEntity>> markers_;
    int id_;
    std::uint32_t colour_;
    float size_ = 10.0f;
    int surface_ = 0;
};

class cConeMarkers : public cMarkers {
public:
    explicit cConeMarkers(cTerrainManager* terrain);
    ~cConeMarkers() override;

    // Replaces the placed cones by a fresh row along the markers: one at the start, then one
    // every 50 units travelled, each turned along the path. programFolder holds
    // "3d/entities/track/traffic_cone.k3d"; the executable's folder when none is given.
    void placeCones(const char* programFolder = nullptr);
    const std::vector<int>& cones() const { return cones_; }

private:
    void deleteCones();
    std::vector<int> cones_;
};

// The path of the traffic cones through the points: (x, z, heading) every 50 units travelled
// along the curve from its start, in order. Fewer than two points give one place at the point.
struct ConePlace {
    float x = 0.0f, z = 0.0f, heading = 0.0f;
};
std::vector<ConePlace> conePlaces(const std::vector<Vec3>& points);

// The heading of the step from a to b in degrees, as the course code reckons it (3.14, not pi).
float courseHeading(const Vec3& a, const Vec3& b);

// Headings along a curve look this far ahead in t.
constexpr float kSplineLookAhead = 0.001f;

// Walks the curve from t = 0 to 1 in counted steps, summing the distance between successive
// look-ahead points from the point at 0; calls visit(t, point, heading) at t = 0 and whenever
// the distance summed since the last call reaches spacing. Needs two points or more.
template <typename Visit> void walkSpline(const cSpline& spline, double step, float spacing, const Visit& visit) {
    if (spline.count() < 2) return;
    Vec3 previous = spline.pointAt(0.0f);
    float walked = 0.0f;
    // Counted steps: a float sum of small steps would drift away from the end of the curve.
    const long steps = static_cast<long>(1.0 / step + 0.5);
    for (long k = 0; k <= steps; ++k) {
        const float t = static_cast<float>(static_cast<double>(k) * step);
        const Vec3 p = spline.pointAt(t);
        const Vec3 q = spline.pointAt(t + kSplineLookAhead);
        walked += vec3Length(q - previous);
        previous = q;
        if (walked >= spacing || k == 0) {
            walked = 0.0f;
            visit(t, p, courseHeading(p, q));
        }
    }
}

}  // namespace course
