/*
 * Keeps spline points as plain engine object numbers, with 0 standing for none, and edits them
 * against one terrain tile. Each edit call handles adding first, then dragging, then the height
 * and Delete keys, and remembers the marker in hand between frames. Before a marker is highlighted
 * the whole set is set back to the normal colour, so the highlight moves rather than spreads.
 */
#include "course/markers/spline_markers.h"

#include <algorithm>
#include <cstdio>

#include "course/terrain/terrain.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "framework/text/KTextFace.h"

namespace course {

namespace {

int g_splineSetCount = 0;

constexpr float kSphereDiameter = 20.0f;
constexpr int kSphereDetail = 12;
constexpr float kHeightStep = 0.05f;

}  // namespace

cSplineMarkers::cSplineMarkers() : id_(g_splineSetCount++) {}

cSplineMarkers::~cSplineMarkers() {
    for (int n : markers_) objectDelete(n);
}

void cSplineMarkers::setColours(std::uint32_t normal, std::uint32_t highlight) {
    normalColour_ = normal;
    highlightColour_ = highlight;
}

int cSplineMarkers::makeSphere(float x, float y, float z, std::uint32_t colour) {
    const int number = objectFreeNumber();
    // The number is stored only once the sphere exists, so a failure returns 0 and leaves the set
    // unchanged.
    if (!objectMakeSphereEx(number, kSphereDiameter, kSphereDetail, kSphereDetail)) return 0;
    objectColour(number, colour);
    objectPosition(number, x, y, z);
    markers_.push_back(number);
    return number;
}

void cSplineMarkers::addMarker(float x, float y, float z) { makeSphere(x, y, z, normalColour_); }

int cSplineMarkers::pickMarker(cTerrain* tile, const MarkerInput& input) {
    if (markers_.empty() || !tile) return 0;
    const auto overTile = [&](int n) {
        const float x = objectPositionX(n), z = objectPositionZ(n);
        return x >= tile->originX && x <= tile->originX + tile->width && z >= tile->originZ &&
               z <= tile->originZ + tile->depth;
    };
    // The set can be picked only when at least one of its markers stands over the tile, edges
    // included; then every marker is tried, also those beyond it. Failing this test leaves the
    // colours as they were.
    if (std::none_of(markers_.begin(), markers_.end(), overTile)) return 0;
    for (int n : markers_) objectColour(n, normalColour_);
    for (int n : markers_)
        if (pickObject(input.mouseX, input.mouseY, n, n) == n) {
            objectColour(n, highlightColour_);
            return n;
        }
    return 0;
}

bool cSplineMarkers::edit(cTerrain* tile, int primary, int secondary, bool allowMove) {
    return edit(tile, primary, secondary, allowMove, MarkerInput::current());
}

bool cSplineMarkers::edit(cTerrain* tile, int primary, int secondary, bool allowMove, const MarkerInput& input) {
    bool result = false;
    const auto tileHit = [&] {
        return tile && tile->pickScreen(static_cast<float>(input.mouseX), static_cast<float>(input.mouseY));
    };
    if (active_ && secondary == kButtonReleased) {
        current_ = 0;
        if (tileHit()) {
            for (int n : markers_) objectColour(n, normalColour_);
            const Vec3 p = tile->getPickPoint();
            current_ = makeSphere(p.x, p.y, p.z, highlightColour_);
            // Returning here keeps the drag and key steps off the new marker until the next call.
            return true;
        }
    }
    if (primary == kButtonHeld) {
        if (dragged_ == 0) {
            current_ = pickMarker(tile, input);
            dragged_ = current_;
            if (current_ != 0) {
                lastTouched_ = current_;
                result = true;
            }
        }
        if (dragged_ != 0 && allowMove && tileHit()) {
            const Vec3 p = tile->getPickPoint();
            // Only x and z follow the mouse; keeping y preserves a height set with the raise and
            // lower keys.
            objectPosition(dragged_, p.x, objectPositionY(dragged_), p.z);
        }
    }
    if (primary == kButtonReleased && dragged_ != 0) {
        dragged_ = 0;
        current_ = pickMarker(tile, input);
    }
    if (active_ && current_ != 0) {
        lastTouched_ = current_;
        const float x = objectPositionX(current_), z = objectPositionZ(current_);
        // The step is applied once per call, so 20 calls with the key held raise the marker by 1
        // unit. With both keys held the second line reads the already raised height and brings it
        // back.
        if (input.raiseHeld) objectPosition(current_, x, objectPositionY(current_) + kHeightStep, z);
        if (input.lowerHeld) objectPosition(current_, x, objectPositionY(current_) - kHeightStep, z);
        if (input.deleteHeld) {
            objectDelete(current_);
            markers_.erase(std::remove(markers_.begin(), markers_.end(), current_), markers_.end());
            if (lastTouched_ == current_) lastTouched_ = 0;
            if (dragged_ == current_) dragged_ = 0;
            // Cleared last, because the erase and the comparisons above still need the number.
            current_ = 0;
        }
    }
    return result;
}

void cSplineMarkers::drawLabels(KTextFace* face) const {
    if (!face) return;
    char text[64];
    for (std::size_t i = 0; i < markers_.size(); ++i) {
        const int n = markers_[i];
        if (!objectInScreen(n)) continue;
        const float x = static_cast<float>(objectScreenX(n)), y = static_cast<float>(objectScreenY(n));
        // The pairing is shown once per set, at the first marker; the smaller y keeps it apart
        // from that marker's own label.
        if (paired && i == 0) {
            std::snprintf(text, sizeof text, "paired with %i", paired->id());
            face->drawStringFromLeftF(text, x, y - 30.0f, 0, 1);
        }
        std::snprintf(text, sizeof text, "%i - %i", id_, static_cast<int>(i) + 1);
        face->drawStringFromLeftF(text, x, y, 0, 1);
    }
}

}  // namespace course
