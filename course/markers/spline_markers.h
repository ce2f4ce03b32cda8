// The terrain editor's spline points: a set of spheres edited against one terrain tile, added
// under the mouse, dragged across the tile, raised and lowered with F3 and F4, and paired with
// another set by the editor's spline tool.
#pragma once

#include <cstdint>
#include <vector>

#include "course/markers/markers.h"

class cTerrain;
class KTextFace;

namespace course {

class cSplineMarkers {
public:
    cSplineMarkers();
    virtual ~cSplineMarkers();
    cSplineMarkers(const cSplineMarkers&) = delete;
    cSplineMarkers& operator=(const cSplineMarkers&) = delete;

    virtual void update() {}

    void setColours(std::uint32_t normal, std::uint32_t highlight);
    bool isActive() const { return active_; }
    void setActive(bool active) { active_ = active; }
    int markerCount() const { return static_cast<int>(markers_.size()); }
    const std::vector<int>& markers() const { return markers_; }
    void addMarker(float x, float y, float z);
    bool edit(cTerrain* tile, int primaryButton, int secondaryButton, bool allowMove);
    bool edit(cTerrain* tile, int primaryButton, int secondaryButton, bool allowMove, const MarkerInput& input);
    // The marker under the mouse over the tile, highlighted; 0 when none.
    int pickMarker(cTerrain* tile, const MarkerInput& input);
    void drawLabels(KTextFace* face) const;

    int id() const { return id_; }
    int current() const { return current_; }
    int dragged() const { return dragged_; }
    int lastTouched() const { return lastTouched_; }

    cSplineMarkers* paired = nullptr;
    bool processed = false;

private:
    int makeSphere(float x, float y, float z, std::uint32_t colour);

    std::uint32_t normalColour_ = 0;
    std::uint32_t highlightColour_ = 0;
    int current_ = 0;
    int dragged_ = 0;
    bool active_ = true;
    std::vector<int> markers_;
    int id_;
    int lastTouched_ = 0;
};

}  // namespace course
