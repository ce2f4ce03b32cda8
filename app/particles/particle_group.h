// particleGroup: a small 2D spark fountain for the menus, emitting sprites at a fixed point that
// drift, spin, fade and die, drawn additively in one batch from one picture.
#pragma once

#include <cstdint>

#include "framework/core/KList.h"
#include "framework/core/KObjectListable.h"

class KBatch;
class KGraphic;

class particleGroup {
public:
    static constexpr int kBatchQuads = 128;
    static constexpr float kQuadSize = 64.0f;

    struct Particle : public KObjectListable {
        float x = 0, y = 0;
        float vx = 0, vy = 0;
        float red = 0, green = 0, blue = 0, alpha = 0;
        float scale = 0;
        float angle = 0;   // degrees
        float age = 0;     // dies at 1
        float ageRate = 0;
    };

    particleGroup() = default;
    ~particleGroup();
    particleGroup(const particleGroup&) = delete;
    particleGroup& operator=(const particleGroup&) = delete;

    // With a shared picture the group draws it and never frees it; otherwise the picture is
    // loaded from the path. False when that load fails.
    bool init(int id, const char* picturePath, int emitX, int emitY, KGraphic* shared);
    void emit(float x, float y);
    void drawAndUpdate();

    void setColours(float alphaBase, float redBase, float greenBase, float blueBase, float alphaRange,
                    float redRange, float greenRange, float blueRange);
    void setAgeRate(float rate) { ageRateBase_ = rate; }
    void setStartAge(float age) { startAge_ = age; }
    void setPerFrame(int n) { perFrame_ = n; }
    void setEmitPoint(int x, int y) {
        emitX_ = x;
        emitY_ = y;
    }

    int id() const { return id_; }
    int particleCount() const { return particles_.getCount(); }
    const KList<Particle>& particles() const { return particles_; }
    particleGroup* next = nullptr;   // the GUI's list

private:
    int id_ = 0;
    int emitX_ = 0, emitY_ = 0;
    KList<Particle> particles_;
    KBatch* batch_ = nullptr;
    KGraphic* picture_ = nullptr;
    bool sharedPicture_ = false;
    float alphaBase_ = 0.5f, redBase_ = 0.9f, greenBase_ = 0.4f, blueBase_ = 0.0f;
    float alphaRange_ = 0.4f, redRange_ = 0.1f, greenRange_ = 0.1f, blueRange_ = 0.15f;
    float ageRateBase_ = 0.01f;
    float startAge_ = 0.0f;
    int perFrame_ = 10;
};
