// The static 3D scene of one racecourse: the ground, the sky sphere, the scenery the course map
// places, the distance posts, boards and starting stalls, the rails, the crowd, the fences with
// the clearance around the start and the jumps, and the rain. The scene owns every engine object
// and image it makes and deletes them in clear. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "course/route/route_files.h"
#include "course/terrain/terrain_manager.h"
#include "engine3d/core/maths_vector.h"
#include "engine3d/render/render_world.h"

struct objectRecord;
class cParticleEmitter;

namespace course {

class cCourseMap;
class cCourseRoute;
class cRailGroup;
class cCrowdModelSet;
struct EntityDef;

// Scene record kinds.
constexpr int kRecordTrack = 1, kRecordStands = 2, kRecordTrees = 3, kRecordFoliage = 4, kRecordMisc = 5,
              kRecordVehicles = 6, kRecordBillboards = 10, kRecordPhotos = 11, kRecordWater = 12;

// Kind tags the object drawing reads per scenery category.
constexpr int kTagCrowdZone = 3, kTagCrowdShadow = 5, kTagStallShadow = 6, kTagSky = 8, kTagWater = 9,
              kTagTvScreen = 10, kTagStand = 11, kTagNightLight = 12, kTagPhoto = 14, kTagCone = 15,
              kTagMisc = 17, kTagTree = 18, kTagBuilding = 19, kTagFence = 21, kTagTrack = 22,
              kTagVehicle = 23, kTagFoliage = 24, kTagToteScreen = 30;

// User tags: rail geometry batched into one static batch, thinned scenery of the tile culling.
constexpr int kUserTagRail = 1, kUserTagBillboard = 33, kUserTagShadow = 66;
// The running rails' class: the object manager draws them as plain near objects (the rails shader
// under Direct3D 11), outside the scenery lists.
constexpr int kClassRails = 99;

// One entity object kept by the scene; destroying it deletes its image, then its object.
struct SceneRecord {
    SceneRecord(int object, int image, int kind) : object(object), image(image), kind(kind) {}
    ~SceneRecord();
    SceneRecord(const SceneRecord&) = delete;
    SceneRecord& operator=(const SceneRecord&) = delete;
    std::int32_t object = 0;
    std::int32_t image = 0;  // -1 or 0 for none
    std::int32_t kind = 0;
};

// One entry of a shadow list file: a .k3d model image under a name.
struct ShadowEntry {
    std::string name;
    std::vector<std::uint8_t> bytes;
};

struct PostEntry {
    std::int32_t object = 0;
    std::int32_t kind = 0;  // 0 the finishing post
    std::vector<int> digits;
    float angle = 0.0f;
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct BoardEntry {
    std::int32_t object = 0;
    std::int32_t number = 0;  // as shown
    std::vector<int> digits;  // left to right
    float angle = 0.0f;
    float x = 0.0f, y = 0.0f, z = 0.0f;
};

struct FenceRecord {
    std::int32_t object = 0;
    bool isModule04 = false;
    std::vector<std::int32_t> courses;
};

// Model files of the scene with a behaviour of their own.
constexpr const char* kToteBoardFile = "3D/entities/track/Tote board 01.k3d";
constexpr const char* kStandViewFile = "3D/entities/track/stand_view.k3d";
constexpr const char* kModule04File = "3D/entities/fences/Fence module 04.k3d";
constexpr const char* kTvScreenFile = "3D/entities/track/TV screen 01.k3d";
constexpr const char* kTreeTemplateFile = "3D/entities/3dtrees/tree1.k3d";

class cCourseScene : public K3D::cRenderScene, public cRouteScene {
public:
    cCourseScene(cCourseRoute* route, cCourseMap* map, bool metricDistances);
    ~cCourseScene() override;
    cCourseScene(const cCourseScene&) = delete;
    cCourseScene& operator=(const cCourseScene&) = delete;

    // Deletes everything the scene holds; the scene is empty afterwards.
    void clear();

    // Program assets ("3D/...") are looked up in this folder; empty means the program's folder.
    void setAssetFolder(const std::string& folder) { assetFolder_ = folder; }
    // The tile maker handed to the terrain manager (the render mode's tiles unless set).
    void setTerrainTileMaker(TerrainTileMaker maker) { tileMaker_ = std::move(maker); }

    // ---- build, in the course loader's order ----
    void loadPostModels();
    void createTerrain();
    void loadSky(const char* name);
    void setCloudShadows(const char* path, float a, float b, int c);
    void buildStalls(int runners);
    void buildRails();
    void buildEntities(bool fencesOnly);
    void buildCrowd();
    void setCrowdVisible(bool on);
    void clearStartArea(int courseNumber);
    void hideModule04Fences();
    void createRain(bool on);
    void batchRailGeometry();
    void orientPosts(bool flipped);
    void addAdvertImage(const char* path);

    // ---- the route loader's records ----
    void addPost(int kind, float x, float y, float z, float angleX, float angleY, float angleZ);
    void addDistanceBoard(int n, float x, float y, float z, float angleX, float angleY, float angleZ);
    void addPlacement(int index, float x, float y, float z, float angleX, float angleY, float angleZ);
    void addPost(const PostRecord& post) override;
    void addBoard(const PostRecord& board) override;
    void addFencePlacement(int index, const FencePlacement& placement) override;
    std::vector<PostRecord> postRecords() const override;
    std::vector<PostRecord> boardRecords() const override;
    std::vector<FencePlacement> fencePlacements() const override;

    // ---- per frame and during the race ----
    void cullByDistance(int camera) override;
    void updateRailGroups() override;
    void playAnimations();
    void hideStalls();
    void restoreHiddenObjects();
    // False (nothing written) when there is no such post or board.
    bool postPosition(int pair, int index, float& x, float& y, float& z) const;
    bool boardPosition(int i, float& x, float& y, float& z) const;
    // yaw 0 lays the digits out at the board's own angle.
    void layoutBoardDigits(BoardEntry& board, float yaw);
    void layoutBoardDigitsAt(BoardEntry& board, float yaw);

    // ---- the course editor ----
    void computeFenceMarks();
    void addEditorBoard(int object, int number, float yaw);
    void removePostsAndBoards();
    void placePostsAtRails(const std::vector<int>& rails);

    // ---- helpers of the entity build ----
    void readShadowList(const char* name, std::vector<ShadowEntry>& list);
    void attachBillboardShadow(const EntityDef& e, int object);
    static void resetObjectPose(int object);
    static void darkenForNight(int object);

    // ---- what the frame renderer asks ----
    int skyObject() override { return skyObject_; }
    cParticleEmitter* rainEmitter() override { return rain_.get(); }
    int rainImage() override { return rainImage_; }
    const std::vector<int>& nearRouteHidden() override;
    const std::vector<int>& shadowDecals() override { return shadowObjects; }
    const std::vector<int>& railPieces() override;
    void showRailGroups(bool on) override;

    cTerrainManager* terrain() const { return terrain_.get(); }
    bool metricDistances() const { return metricDistances_; }
    cCourseRoute* route() const { return route_; }
    cCourseMap* map() const { return map_; }

    // The player's display setting: no 3D trees and no tree pictures.
    bool no3DTrees = false;

    std::vector<Vec3> standPositions;
    bool crowdVisible = true;
    std::vector<FencePlacement> placements;
    int digitsImage = 0;
    bool animating = true;
    int skyImage = 0;
    int toteFrontImage = -1;
    std::vector<std::unique_ptr<SceneRecord>> transparentRecords, opaqueRecords;
    std::vector<std::unique_ptr<cRailGroup>> railGroups;
    std::vector<SceneRecord*> module04Records, railPieceRecords;
    bool hideModule04 = false;
    std::vector<int> hiddenObjects;
    std::vector<objectRecord*> hiddenLightMapped;
    std::vector<int> tvScreens;
    int lightImage = 0;
    std::vector<int> crowdZones;
    std::vector<int> stalls;
    std::vector<int> stallShadows;
    std::vector<int> waterObjects;
    std::vector<int> shadowObjects;
    std::vector<int> crowdShadows;
    std::vector<bool> billboardIsTree;
    std::vector<int> billboards;
    int stallShadowImage = 0;
    int shadowImage = 0;
    float startClearance = 0.0f;
    bool keepHidden = false;
    std::vector<FenceRecord> fences;
    std::vector<int> fenceObjects;
    std::vector<std::int32_t> fenceIds;
    int coneModel = 0;
    std::vector<int> cones;
    std::vector<int> nightLights;
    std::unique_ptr<cCrowdModelSet> crowd;
    int furlongPostModel = 0, finishingPostModel = 0;
    std::vector<PostEntry> posts;
    std::vector<BoardEntry> boards;
    int railSupportModel = 0;
    std::vector<ShadowEntry> shadowList;
    std::vector<ShadowEntry> crowdShadowList;
    bool postsFlipped = false;
    std::vector<int> treeImages;
    int cloudImage = 0;
    std::vector<int> adverts;
    std::vector<int> advertImages;

private:
    // A program asset's path in the asset folder (or the program's folder).
    std::string asset(const char* name) const;
    // A file of the course folder, relative to the program's folder as the map names it.
    std::string courseFile(const std::string& name) const;
    // A fresh object at the lowest free number from a .k3d image in memory; 0 when it fails.
    static int objectFromImage(const std::vector<std::uint8_t>& bytes);
    void attachToTiles(int object, const std::vector<std::int32_t>& tiles);
    // The stall meshes' plate numbers.
    void setStallPlateNumber(int object, int mesh, int m);
    static void deleteObjects(std::vector<int>& objects);
    static void deleteObject(int& object);
    static void deleteImage(int& image);
    void clearCrowd();
    // The billboards merged per texture into the object manager's groups.
    void batchBillboards();
    // Hides the rail pieces (and the terrain's small light-mapped objects) near an object.
    void hideNear(const std::vector<SceneRecord*>& pieces, int object, float reach);
    void hideLightMappedNear(int object, float reach, float largest);

    std::unique_ptr<cTerrainManager> terrain_;
    bool metricDistances_ = false;
    std::unique_ptr<cParticleEmitter> rain_;
    int rainImage_ = 0;
    int skyObject_ = 0;
    cCourseRoute* route_ = nullptr;
    cCourseMap* map_ = nullptr;
    std::string assetFolder_;
    TerrainTileMaker tileMaker_ = makeRenderModeTile;
    std::vector<std::array<float, 2>> plateTemplate_;
    std::vector<int> railPieceList_;
    std::vector<int> noObjects_;
    bool hiddenRestored_ = false;
};

}  // namespace course
