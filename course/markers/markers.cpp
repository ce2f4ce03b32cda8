/*
 * Keeps ordered sets of marker spheres and the engine objects behind them, and turns a cone set's
 * markers into a row of traffic cones. The per-frame edit call adds, picks, drags or deletes, and
 * leaves its state in current_, previous_ and dragged_ for the next frame. Those pointers refer to
 * entities owned by markers_, so removal goes through removeMarker, which clears them. Cone
 * placing is separate: the marker positions feed conePlaces, whose results are loaded as models on
 * the ground.
 */
#include "course/markers/markers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "course/route/spline.h"
#include "course/terrain/terrain_manager.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "framework/core/KMiscTools.h"
#include "framework/input/KInput.h"
#include "framework/text/KTextFace.h"

namespace course {

namespace {

int g_markerSetCount = 0;

constexpr float kConeSpacing = 50.0f;
constexpr float kConeScale = 11.0f;
constexpr double kConeStep = 0.00001;

}  // namespace

MarkerInput MarkerInput::current() {
    return {getMouseX(), getMouseY(), isKeyDown(kDeleteKey), isKeyDown(kRaiseKey), isKeyDown(kLowerKey)};
}

float groundHeight(const cTerrainManager* terrain, float x, float z) { return terrain ? terrain->getHeight(x, z) : 0.0f; }

// Zero points along +z and the angle grows towards +x. Dividing by 3.14 makes a step straight
// along +x come out near 90.05 rather than 90.
float courseHeading(const Vec3& a, const Vec3& b) {
    return static_cast<float>(std::atan2(b.x - a.x, b.z - a.z) * 180.0 / 3.14);
}

cMarkers::cMarkers(cTerrainManager* terrain)
    : terrain_(terrain), id_(g_markerSetCount++), colour_(rgb(0, 255, 0)) {}

cMarkers::~cMarkers() {
    for (const auto& m : markers_) objectDelete(m->object());
}

std::unique_ptr<PlacedEntity> cMarkers::makeMarker(float x, float y, float z) {
    const int number = objectFreeNumber();
    if (!objectMakeSphere(number, size_)) return nullptr;
    auto marker = std::make_unique<PlacedEntity>(kMarkerRecordType, number, -1);
    objectPosition(number, x, y, z);
    objectSetAmbient(number, 0);
    objectColour(number, selected_ ? colour_ : rgb(255, 255, 255));
    marker->setEditing(true);
    return marker;
}

void cMarkers::addMarker(float x, float y, float z) {
    auto marker = makeMarker(x, y, z);
    if (!marker) return;
    // The entity lives on the heap, so this pointer stays valid when the vector grows or shifts.
    current_ = marker.get();
    markers_.push_back(std::move(marker));
}

void cMarkers::insertMarker(float x, float y, float z) {
    if (!previous_) return;
    const auto at = std::find_if(markers_.begin(), markers_.end(), [&](const auto& m) { return m.get() == previous_; });
    if (at == markers_.end()) return;
    // The new marker takes the previous marker's place and pushes it one further: A, B, C with B
    // previous becomes A, N, B, C.
    const auto index = at - markers_.begin();
    auto marker = makeMarker(x, y, z);
    if (!marker) return;
    current_ = marker.get();
    markers_.insert(markers_.begin() + index, std::move(marker));
}

// Index 2 in a set of five removes the fifth, fourth and third marker, in that order. A negative
// index counts as 0 and empties the set; one at or past the end does nothing.
void cMarkers::removeMarkersFrom(int index) {
    while (markerCount() > std::max(index, 0)) removeMarker(markers_.back().get());
}

bool cMarkers::holds(const PlacedEntity* marker) const {
    return marker && std::any_of(markers_.begin(), markers_.end(), [&](const auto& m) { return m.get() == marker; });
}

bool cMarkers::markerPosition(int i, float& x, float& y, float& z) const {
    if (i < 0 || i >= markerCount()) return false;
    const int n = markers_[static_cast<std::size_t>(i)]->object();
    x = objectPositionX(n), y = objectPositionY(n), z = objectPositionZ(n);
    return true;
}

std::vector<Vec3> cMarkers::positions() const {
    std::vector<Vec3> out;
    out.reserve(markers_.size());
    for (const auto& m : markers_) {
        Vec3 p;
        objectPositionVector(m->object(), p);
        out.push_back(p);
    }
    return out;
}

int cMarkers::markerObject(int i) const {
    return i >= 0 && i < markerCount() ? markers_[static_cast<std::size_t>(i)]->object() : 0;
}

void cMarkers::setSelected(bool selected) {
    selected_ = selected;
    for (const auto& m : markers_) objectColour(m->object(), selected ? colour_ : rgb(255, 255, 255));
}

void cMarkers::setVisible(bool visible) {
    for (const auto& m : markers_) {
        if (visible) objectShow(m->object());
        else objectHide(m->object());
    }
}

void cMarkers::dropToGround(const cTerrainManager* terrain) {
    for (const auto& m : markers_) {
        const int n = m->object();
        objectPosition(n, objectPositionX(n), groundHeight(terrain, objectPositionX(n), objectPositionZ(n)),
                       objectPositionZ(n));
    }
}

// With a surface object set, the point is the camera position plus the pick vector, and it counts
// only when that object was the one hit; with surface_ at 0 the terrain is asked instead. out may
// be overwritten even when the answer is false, so callers test the answer before using it.
bool cMarkers::mousePlace(cTerrainManager* terrain, const MarkerInput& input, Vec3& out) const {
    if (surface_ != 0) pickObject(input.mouseX, input.mouseY, surface_, surface_);
    cameraView view;
    if (currentCameraView && currentCameraView(view)) out = view.position + pickResultsAddress()->vector;
    bool hit = surface_ != 0 && pickResultsAddress()->object == surface_;
    if (surface_ == 0 && terrain) {
        float x = 0, y = 0, z = 0;
        if (terrain->pickMouse(static_cast<float>(input.mouseX), static_cast<float>(input.mouseY), x, y, z)) {
            out = Vec3(x, y, z);
            hit = true;
        }
    }
    return hit;
}

// Editing is switched off on every marker first, so at most one has it afterwards. Each sphere is
// tested alone, so where two overlap on screen the earlier one in the set wins, not the nearer.
PlacedEntity* cMarkers::pickUnderMouse(const MarkerInput& input) {
    for (const auto& m : markers_) m->setEditing(false);
    for (const auto& m : markers_) {
        const int n = m->object();
        if (objectInScreen(n) && pickObject(input.mouseX, input.mouseY, n, n) == n) {
            m->setEditing(true);
            return m.get();
        }
    }
    return nullptr;
}

void cMarkers::removeMarker(const PlacedEntity* marker) {
    const auto at = std::find_if(markers_.begin(), markers_.end(), [&](const auto& m) { return m.get() == marker; });
    if (at == markers_.end()) return;
    // References to the marker are dropped before the erase destroys it. The object number is read
    // from the entity, so the engine object also has to go first.
    if ((*at)->object() == dragged_) dragged_ = 0;
    objectDelete((*at)->object());
    if (previous_ == marker) previous_ = nullptr;
    if (current_ == marker) current_ = nullptr;
    markers_.erase(at);
}

bool cMarkers::edit(cTerrainManager* terrain, int primary, int secondary) {
    return edit(terrain, primary, secondary, MarkerInput::current());
}

// The steps run in a fixed order: add on secondary release, pick and drag while primary is held,
// pick again on primary release, then act on whichever marker is current.
bool cMarkers::edit(cTerrainManager* terrain, int primary, int secondary, const MarkerInput& input) {
    bool result = false;
    Vec3 place;
    if (selected_ && secondary == kButtonReleased) {
        current_ = nullptr;
        // Nothing under the mouse: no marker rather than one at a stale point.
        if (mousePlace(terrain, input, place)) addMarker(place.x, place.y, place.z);
    }
    if (primary == kButtonHeld) {
        // Picking is tried only until a marker is caught; from then on dragged_ keeps the same one
        // in hand even if the mouse passes over others.
        if (dragged_ == 0) {
            current_ = pickUnderMouse(input);
            if (current_) {
                dragged_ = current_->object();
                result = true;
            }
        }
        if (dragged_ != 0 && mousePlace(terrain, input, place)) objectPosition(dragged_, place.x, place.y, place.z);
    }
    if (primary == kButtonReleased) {
        previous_ = current_;
        dragged_ = 0;
        current_ = pickUnderMouse(input);
    }
    if (selected_ && current_) {
        result = true;
        current_->editStep();
        objectColour(current_->object(), rgb(255, 255, 0));
        // Deleting comes last because removeMarker destroys the entity and clears current_, which
        // the lines above still use.
        if (input.deleteHeld) removeMarker(current_);
    }
    return result;
}

void cMarkers::drawLabels(KTextFace* face) const {
    if (!face) return;
    for (std::size_t i = 0; i < markers_.size(); ++i) {
        const int n = markers_[i]->object();
        if (!objectInScreen(n)) continue;
        char text[64];
        // The second number is the place in the set, so inserting or removing a marker renumbers
        // those after it; the second marker of set 3 reads "3 - 2".
        std::snprintf(text, sizeof text, "%i - %i", id_, static_cast<int>(i) + 1);
        face->drawStringFromLeftF(text, static_cast<float>(objectScreenX(n)), static_cast<float>(objectScreenY(n)), 0, 1);
    }
}

cConeMarkers::cConeMarkers(cTerrainManager* terrain) : cMarkers(terrain) {
    colour_ = rgb(255, 100, 0);
    size_ = 5.0f;
}

cConeMarkers::~cConeMarkers() { deleteCones(); }

void cConeMarkers::deleteCones() {
    for (int cone : cones_) objectDelete(cone);
    cones_.clear();
}

std::vector<ConePlace> conePlaces(const std::vector<Vec3>& points) {
    std::vector<ConePlace> out;
    if (points.empty()) return out;
    if (points.size() == 1) {
        out.push_back({points[0].x, points[0].z, 0.0f});
        return out;
    }
    cSpline spline;
    for (const Vec3& p : points) spline.addPoint(p);
    // With this step the curve is sampled at 100,001 values of t. The first cone stands at the
    // start and the sum restarts at each cone, so a curve about 120 units long gets cones near 0,
    // 50 and 100, and none at its end.
    walkSpline(spline, kConeStep, kConeSpacing,
               [&](float, const Vec3& p, float heading) { out.push_back({p.x, p.z, heading}); });
    return out;
}

void cConeMarkers::placeCones(const char* programFolder) {
    // Without markers the call ends before anything is deleted, so a row placed earlier stays.
    if (markers_.empty()) return;
    deleteCones();
    const char* root = programFolder ? programFolder : KMiscTools::getExecutableFolder();
    const std::string model = std::string(root && *root ? root : ".") + "/3d/entities/track/traffic_cone.k3d";
    for (const ConePlace& c : conePlaces(positions())) {
        const int number = objectFreeNumber();
        // A cone that fails to load is skipped and the rest of the row is still tried.
        if (!objectLoad(model.c_str(), number) || !objectExists(number)) continue;
        objectScale(number, kConeScale, kConeScale, kConeScale);
        objectPosition(number, c.x, groundHeight(terrain_, c.x, c.z), c.z);
        objectRotate(number, 0.0f, c.heading, 0.0f);
        cones_.push_back(number);
    }
}

}  // namespace course
