// The 3D side of the race view as one module: the one-time engine set-up for races, the load of
// a racecourse and its runners for one race, the unload after it, the rebuild after the graphics
// resources were lost, the Direct3D 9 device hooks and the frame's draw. Main thread only.
#pragma once

#include <cstdint>
#include <string>

class KGraphic;

namespace course {
class cCourseMap;
class cCourseRoute;
class cCourseScene;
}  // namespace course

namespace K3D {
class cRender;
}

// Sideways slots of the runners' smoothed offsets (the placement uses entries 1..40).
constexpr int kLateralOffsetSlots = 51;

// The race distance split as the route files name it.
struct RaceGeometry {
    int miles = 0;
    int furlongs = 0;
    double yards = 0.0;
    int runnerCount = 0;
};

// The display and general settings the scene reads; the race view fills it from the settings
// before the first race3dSetup and again before each course load.
struct RaceSceneOptions {
    bool shadows = false;          // real-time shadows and terrain normal maps
    bool normalMaps = false;       // horse and jockey normal maps
    bool depthOfField = false;
    int crowd = 1;                 // 0 none, 1 normal, 2 animated
    int detail = 2;                // handed to the renderer minus 1
    int shadowQuality = 2;         // 1..3
    bool headsetOption = false;
    bool weatherEffects = false;
    bool metricUnits = false;
    int silksCount = 82;
    bool trees3d = true;           // trees in 3D and their pictures; off, billboards only
    bool highDetailTerrain = true; // off, the terrain's small blend maps
    int screenWidth = 0;           // 0 keeps the engine's screen size
    int screenHeight = 0;
};
extern RaceSceneOptions gRaceSceneOptions;

// What the course load reads of the current race record and of the view.
struct RaceSceneRace {
    bool jumps = false;
    int extraStalls = 0;
    int routeWidth = 1;            // the race record's route width index (its course number)
    int raceType = 0;
    int watchedRunner = 0;         // the view's copy: the runner the player rides, 0 none
    bool replay = false;
    int ridingView = 8;
};
extern RaceSceneRace gRaceSceneRace;

extern course::cCourseMap* gRaceMap;
extern course::cCourseRoute* gRaceRoute;
extern course::cCourseScene* gCourseScene;
extern KGraphic* gRaceVeilGraphic;
extern double gLateralOffset[kLateralOffsetSlots];
extern double gCameraRouteDistance;
extern std::uint8_t gCourseLoaded;
// The folder of the course loaded last; empty once it is unloaded.
extern std::string gLoadedCourseFolder;
extern std::uint8_t gRaceRunning;
extern std::uint8_t gRouteOnly;
// The veil over the scene is due (the course scene keeps no flag of its own).
extern std::uint8_t gRaceVeilShown;
extern RaceGeometry gRaceGeometry;

// One-time set-up; does nothing after its first complete run.
void race3dSetup();
// The next set-up copies gRaceSceneOptions' shadows, normal maps and depth of field into the
// engine's shader options again (they are copied once per run otherwise).
void race3dReadOptionsAgain();
// The folder race3dLoadCourse reads a course from ("3D/courses/GB_Ascot/").
std::string race3dCourseFolder(int region, const char* courseName);
// Loads the course folder "3D/courses/<region tag>_<course>/" and places the runners for a race;
// true when the course is usable. widthOverride 0 takes the race record's route width index.
bool race3dLoadCourse(const char* courseName, int region, int runnerCount, float distanceFurlongs,
                      std::uint8_t routeOnly, int widthOverride, const char* screenImagePath,
                      std::uint8_t rain, std::uint8_t night);
// Unloads what race3dLoadCourse loaded.
void race3dCleanup();
// The GUI's graphics resources are rebuilt while a course is loaded: the race ends and the runner
// actors give up their objects (the next race3dSetup clones them again).
void endRaceAndResetActors();
// The view's forced end of the race, run first by endRaceAndResetActors (the view sets it).
extern void (*gRaceEndHook)();
// The runner actors give up their objects; the next race3dSetup makes them again (the second
// half of endRaceAndResetActors, also what a new device needs).
void releaseRaceActors();
// The race view is left: the course, the runners and their master, their pictures and the frame
// renderer go, and the freed memory is handed back to the system; the next race3dSetup loads
// them again.
void race3dReleaseAll();
// Direct3D 9 device hooks around a device reset.
void race3dOnDeviceLost();
void race3dOnDeviceReset();
// Draws one 3D frame through the frame renderer.
void race3dDrawFrame();
// The silks shader flag on every runner actor of the race.
void setSilksFlagAll();
// The grey veil over the screen while the course scene asks for it.
void race3dDrawVeil();

// The frame renderer of the render mode (none under other modes), kept between races.
void createRaceRenderer();
K3D::cRender* raceRenderer();
// Before the device goes (the program's end): the renderer and what it holds of the device.
void destroyRaceRenderer();

// x mapped from [a, b] onto [c, d].
double lerpRange(double x, double a, double b, double c, double d);
// Cosine blend of a towards b by t.
double cosineBlend(double a, double b, double t);
