// KStage: puts a window into its 3D mode with a projection, a view, an ambient light and up to
// eight lights, and takes it out again.
#pragma once

#include <cstdint>

#include "framework/core/KMathTools.h"
#include "framework/core/KObjectBase.h"
#include "framework/window/KWindow.h"

constexpr int kStageLights = 8;

class KStage : public KObjectBase {
public:
    explicit KStage(KWindow* window);

    void setProjection(const KMatrix& projection) { projection_ = projection; }
    void setView(const KMatrix& view) { view_ = view; }
    void setAmbientLight(float r, float g, float b);
    void clearAmbientLight();
    // Index 0..7; a higher index does nothing.
    void setLight(std::int32_t index, std::int32_t type, float r, float g, float b, float x, float y, float z,
                  float dx, float dy, float dz, float parameter1, float parameter2, float parameter3);
    void disableLight(std::int32_t index);

    // 3D mode with depth, counter-clockwise culling, the stage's matrices and lights.
    void beginStage();
    // Back to the default 2D view.
    void endStage();

    const KMatrix& getProjection() const { return projection_; }
    const KMatrix& getView() const { return view_; }
    bool isLightEnabled(std::int32_t index) const { return index >= 0 && index < kStageLights && lightEnabled_[index]; }
    const KLightRecord& getLight(std::int32_t index) const { return lights_[index]; }

private:
    KWindow* window_;
    KMatrix projection_ = KMatrix::identity();
    KMatrix view_ = KMatrix::identity();
    bool active_ = false;   // never set: the setters store and the next beginStage applies
    bool ambientOn_ = false;
    float ambient_[3] = {0, 0, 0};
    bool lightEnabled_[kStageLights] = {};
    KLightRecord lights_[kStageLights];
};
