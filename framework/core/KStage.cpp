// KStage: the window's 3D mode with the stage's matrices and lights.
#include "framework/core/KStage.h"

// Collects projection, view and light settings and applies them to a window in one go. The setters
// only store values, so a change made after beginStage reaches the window at the next beginStage.
// The window is not owned, must outlive its use here and may be null, in which case beginning and
// ending do nothing.
KStage::KStage(KWindow* window) : window_(window) {}

void KStage::setAmbientLight(float r, float g, float b) {
    ambient_[0] = r;
    ambient_[1] = g;
    ambient_[2] = b;
    ambientOn_ = true;
}

void KStage::clearAmbientLight() {
    ambient_[0] = ambient_[1] = ambient_[2] = 0.0f;
    ambientOn_ = false;
}

void KStage::setLight(std::int32_t index, std::int32_t type, float r, float g, float b, float x, float y, float z,
                      float dx, float dy, float dz, float parameter1, float parameter2, float parameter3) {
    if (index < 0 || index >= kStageLights) return;
    KLightRecord light;
    light.type = type;
    light.r = r;
    light.g = g;
    light.b = b;
    light.a = 1.0f;
    light.x = x;
    light.y = y;
    light.z = z;
    light.dx = dx;
    light.dy = dy;
    light.dz = dz;
    light.attenuation0 = parameter1;
    light.attenuation1 = parameter2;
    light.attenuation2 = parameter3;
    lights_[index] = light;
    lightEnabled_[index] = true;
}

void KStage::disableLight(std::int32_t index) {
    if (index >= 0 && index < kStageLights) lightEnabled_[index] = false;
}

void KStage::beginStage() {
    if (active_ || !window_) return;
    window_->begin3DMode(true, true, 2);
    // Lights are handed over under identity matrices, and projection (0) and view (1) follow
    // afterwards. Where light positions are transformed by the current matrices, as in
    // fixed-function OpenGL, the other order would move them. Matrix 2 stays identity.
    KMatrix identity = KMatrix::identity();
    window_->setMatrix(0, identity);
    window_->setMatrix(1, identity);
    window_->setMatrix(2, identity);
    if (ambientOn_) window_->setAmbientLight(ambient_[0], ambient_[1], ambient_[2], 0.0f);
    for (int i = 0; i < kStageLights; ++i)
        if (lightEnabled_[i]) window_->setLight(i, &lights_[i]);
    window_->setMatrix(0, projection_);
    window_->setMatrix(1, view_);
}

void KStage::endStage() {
    if (!window_) return;
    window_->end3DMode();
    window_->setWorldView(0, 0, 0, 1.0f, false);
}
