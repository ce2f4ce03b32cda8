// What the frame renderer asks of the world it draws. The terrain, the course scene, the race
// camera and the runners live above the engine; the course layer hands the renderer objects of
// these interfaces. Any of them may be missing: the steps that need one are skipped.
#pragma once

#include <memory>
#include <vector>

#include "engine3d/core/maths_vector.h"

class cParticleEmitter;
class cWeather;

namespace K3D {

// The ground of the course: updated and culled (which draws the tiles) in each scene pass.
class cRenderTerrain {
public:
    virtual ~cRenderTerrain() = default;
    virtual void update() = 0;
    virtual void cullTiles() = 0;
    virtual float getHeight(float x, float z) = 0;
    // The tiles are drawn only while this is on (the depth-of-field pass turns it off).
    virtual void setDrawTiles(bool on) = 0;
    // Culls the objects that cast shadows for the Direct3D 11 shadow maps.
    virtual void cullShadowObjects() {}
    // The ground's world-space extent, which bounds the light's depth range; false when unknown.
    virtual bool bounds(Vec3& minimum, Vec3& maximum) {
        (void)minimum, (void)maximum;
        return false;
    }
};

// The static scene of the course.
class cRenderScene {
public:
    virtual ~cRenderScene() = default;
    virtual void cullByDistance(int camera) = 0;
    // Once per drawn scene, after the camera walk.
    virtual void updateRailGroups() = 0;
    // The sky object; 0 when there is none.
    virtual int skyObject() = 0;
    virtual cParticleEmitter* rainEmitter() = 0;
    // The picture the rain emitter's particles are drawn with; 0 for none.
    virtual int rainImage() { return 0; }
    // Objects near the route hidden while the scene is drawn.
    virtual const std::vector<int>& nearRouteHidden() = 0;
    // Shadow decals, left out of the depth pass.
    virtual const std::vector<int>& shadowDecals() = 0;
    // Every rail piece object of every rail group.
    virtual const std::vector<int>& railPieces() = 0;
    virtual void showRailGroups(bool on) = 0;
};

// The camera of the race, whose smoothed eye and target place the big-screen camera.
class cRenderRaceCamera {
public:
    virtual ~cRenderRaceCamera() = default;
    virtual Vec3 eye() = 0;
    virtual Vec3 target() = 0;
    // True while a race is being run (the big-screen feed is drawn only then).
    virtual bool raceRunning() = 0;
};

// One runner: the horse and jockey objects and their emitters (the dust first).
struct cRenderActor {
    int horseObject = 0;
    int jockeyObject = 0;
    cParticleEmitter* dust = nullptr;
    std::vector<cParticleEmitter*> emitters;
};

// The weather of the render mode at the screen size (cWeatherDX or cWeatherDX11) and its deletion
// through that class; a test may put its own pair in.
extern cWeather* (*weatherMaker)(int renderMode, int width, int height);
extern void (*weatherDeleter)(cWeather* weather);

// The sound listener follows the current camera each frame; none until the sound installs it.
extern void (*renderListenerHook)(const Vec3& position, const Vec3& angles);

}  // namespace K3D
