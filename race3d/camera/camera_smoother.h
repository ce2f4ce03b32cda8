// Follows one engine object's position and rotation with lag. The race camera smooths its eye and
// target markers with it; the actors smooth their placement objects.
#pragma once

#include <cstdint>

// The smoothing of the camera and of the runners' placement is tuned to frames of 16 ms. These
// give a frame of dt seconds the share of the way that covers the same path in the same time at
// any frame rate, and never more than the whole way, however long the frame: a slow machine
// shows where the runners are, not where a few frames of lag left them.
constexpr float kTunedFrameSeconds = 0.016f;
// A value that moves sharePerTunedFrame of its way in a frame of 16 ms.
float shareOfFrame(float sharePerTunedFrame, float dt);
// A value that closes ratePerSecond x dt of its way in a short frame (1 - e^(-rate dt)).
float shareAtRate(float ratePerSecond, float dt);

class cCameraSmoother {
public:
    // Starts at the object's current pose; with showMarker a red cube (side 5) shows the smoothed
    // pose in the scene.
    cCameraSmoother(int object, bool showMarker);
    ~cCameraSmoother();
    cCameraSmoother(const cCameraSmoother&) = delete;
    cCameraSmoother& operator=(const cCameraSmoother&) = delete;

    // Jumps to the object's current pose.
    void resync();
    // Moves each value the fraction factor of the way to the object's (factor 1 snaps); the marker
    // then takes the smoothed pose, shifted markerShift along its right vector.
    void update(float factor, float markerShift);

    float getX() const { return x; }
    float getY() const { return y; }
    float getZ() const { return z; }
    float getAngleX() const { return angleX; }
    float getAngleY() const { return angleY; }
    float getAngleZ() const { return angleZ; }
    int objectNumber() const { return object; }
    int markerNumber() const { return marker; }

private:
    int object = 0;
    int marker = 0;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float angleX = 0.0f, angleY = 0.0f, angleZ = 0.0f;
    std::uint8_t showMarker = 0;
};
