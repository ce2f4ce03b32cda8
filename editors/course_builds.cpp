// Crowd, rail and light builds, the light aids and the folder cleaners.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "course/builders/crowd_builder.h"
#include "course/scene/crowd_files.h"
#include "editors/course_editor.h"
#include "editors/terrain_editor.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/editor_commands.h"
#include "engine3d/core/editor_light_commands.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_record.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/core/vertex_format.h"
#include "platform/win32/message_box.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kFloodlightModel = "3D/entities/track/Floodlight 01.k3d";
constexpr uint32_t kLightObjectFormat = 274;  // position, normal, one texture coordinate set

bool startsWithNoCase(const std::string& name, const char* prefix) {
    // A null prefix matches no name, so a cleaner given null keeps nothing; an empty prefix
    // matches every name and keeps them all.
    if (!prefix) return false;
    for (size_t i = 0; prefix[i]; ++i)
        if (i >= name.size() || std::tolower(static_cast<unsigned char>(name[i])) !=
                                    std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

bool endsWith(const std::string& name, const std::string& tail) {
    return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

// Deletes the files of folder that pass the test, keeping those whose names begin with keepPrefix;
// folders stay, and a folder that cannot be read is left alone.
template <typename Test> void deleteFiles(const std::string& folder, const char* keepPrefix, Test test) {
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error)) return;
    // Paths are gathered first and removed after the walk, because it is unspecified whether an
    // open directory_iterator notices entries deleted under it.
    std::vector<fs::path> doomed;
    for (const fs::directory_entry& e : fs::directory_iterator(folder, error)) {
        const std::string name = e.path().filename().string();
        if (!e.is_regular_file(error) || startsWithNoCase(name, keepPrefix) || !test(name)) continue;
        doomed.push_back(e.path());
    }
    // The error code is ignored, so a file that cannot be removed is passed over and the rest
    // still go.
    for (const fs::path& p : doomed) fs::remove(p, error);
}

bool anyFile(const std::string&) { return true; }

void enterFolder(const std::string& folder) {
    std::error_code error;
    // This changes the current folder of the whole process, against which relative paths are
    // resolved. An empty name or a failed change leaves it as it was.
    if (!folder.empty()) fs::current_path(folder, error);
}

}  // namespace

// Rebuilds the crowd files from the zones. The order matters: the folder is emptied, the zones
// write their files, the list is written, the folder is packed, and only then are the loose files
// removed. An empty selection still clears the folder.
void CourseEditor::buildCrowds(bool selectedOnly) {
    logWrite("Build crowds", true);
    clearCrowdFolder(nullptr);
    const std::string folder = courseMap.folder();
    for (const auto& zone : crowdZones)
        if (zone && (!selectedOnly || zone->isSelected())) zone->buildZone(folder);
    // Without a course folder the zones wrote nothing and there is nowhere to write the list.
    std::error_code error;
    if (folder.empty() || !fs::is_directory(folder, error)) return;
    const fs::path crowd = fs::path(folder) / "crowd";
    fs::create_directories(crowd, error);
    course::writeCrowdList(crowd.string());
    course::packCrowdFolder(folder);
    // Runs after the packing, since it deletes the loose files; names beginning with _crowd.dat
    // are kept.
    clearCrowdFolder("_crowd.dat");
}

void CourseEditor::rebuildSelectedRails() {
    enterFolder(editorFolder);
    // Without a loaded course no rail is touched, though the current folder has already been
    // changed.
    if (!courseMap.isLoaded()) return;
    courseMap.cleanRailsFolder(false);
    for (course::cRailMarkers* set : railSets)
        if (set && set->isSelected()) set->buildRails(set->side(), courseMap.folder(), editorFolder);
}

void CourseEditor::changeDensity() {
    // The crowd builder fixes how many people a zone holds; there is nothing to change per zone.
}

// Prepares a light build without lighting anything itself: it drops the previous results, resets
// the progress, gathers the rails, posts and entities into one LightJob and deletes the old light
// files. An unsaved map stops it before anything is deleted.
void CourseEditor::startLightBuild() {
    enterFolder(editorFolder);
    if (mapPath.empty()) {
        MessageBoxA(nullptr, "You must save before attempting to build lights", "Info", MB_OK | MB_ICONWARNING);
        return;
    }
    for (int32_t n : lightObjects) objectDelete(n);
    lightObjects.clear();
    // What an abandoned build left behind goes, so that this one starts at the first tile.
    if (gLightBuild.sectionObject) objectDelete(gLightBuild.sectionObject);
    if (gLightBuild.lightObject) objectDelete(gLightBuild.lightObject);
    // The two object numbers must be used before this reset, which forgets them; 0 means there is
    // no object.
    gLightBuild = LightBuildProgress{};
    gLightBuild.buildRunning = 1;
    lightJobIndex = 0;
    lightBuildState = 0;
    fencePass = 0;
    fenceCounter = 0;
    lightJobs.clear();

    LightJob job;
    if (terrain) terrain->deleteLightMappedObjects();
    lightBuildResults.clear();

    for (course::cRailMarkers* set : railSets) {
        // A slot may be null, and a marker set may have no rail group yet; both are passed over.
        course::cRailGroup* group = set ? set->group() : nullptr;
        if (!group) continue;
        for (int piece : group->rails) {
            objectFlagLightBuildCaster(piece);
            objectSetPolygonCollision(piece);
            job.objects.push_back(piece);
        }
        for (const course::SupportGroup& supports : group->supportGroups)
            for (int post : supports.supports) {
                objectFlagLightBuildCaster(post);
                // x and z get twice the factor of y, which thickens the post in relation to its
                // height.
                objectScale(post, 200.0f, 100.0f, 200.0f);
                objectSetPolygonCollision(post);
                job.objects.push_back(post);
            }
    }

    for (const auto& entity : entities) {
        if (!entity) continue;
        const std::string& type = entity->type;
        const std::string& file = entity->file;
        // These entities join no list of the job. Types and paths are compared exactly, so a path
        // with other capitals or slashes would be taken in.
        if (type == "billboards" || type == "photos" || type == "trees" || file == "3D/entities/track/water.k3d" ||
            file == "3D/entities/track/Fence_14.k3d" || file == "3D/entities/track/Rail_grey.k3d")
            continue;
        if (type == "fences") {
            objectSetBoxCollision(entity->object());
            // The job borrows the entity pointers, so the entities must outlive it. All four fence
            // lists are filled together, and index i means the same fence in each of them.
            job.fenceEntities.push_back(entity.get());
            job.fenceObjects.push_back(entity->object());
            // Shadows from an earlier build are dropped here, before the fence is baked again.
            entity->shadows.clear();
            job.allFenceEntities.push_back(entity.get());
            job.allFenceObjects.push_back(entity->object());
        } else {
            job.objects.push_back(entity->object());
        }
    }
    // Fences alone are worth a job too: each is baked in a pass of its own.
    if (!job.objects.empty() || !job.fenceObjects.empty()) lightJobs.push_back(std::move(job));

    enterFolder(editorFolder);
    showWaitScreen();
    clearTerrainLightFiles();
}

// Copies the engine's current triangle list into a new object and returns its number, which the
// caller then has to delete. An empty list or a failed step gives 0, and a failure after the
// object was made deletes it, so no half-built object stays behind.
int CourseEditor::makeLightObject() {
    const int count = triangleListCount();
    if (count <= 0) return 0;
    const int number = objectFreeNumber();
    if (!objectMakeEmpty(number, "light object", 1)) return 0;
    objectRecord* object = objectGet(number);
    K3D::cMesh* mesh = object && object->rootFrame ? object->rootFrame->mesh.get() : nullptr;
    if (!mesh || !meshSetupVertexFormat(mesh, kLightObjectFormat, count * 3, 0)) {
        objectDelete(number);
        return 0;
    }
    // Corners are not shared and there are no indices: triangle t fills vertices 3t to 3t + 2, so
    // triangle 2 writes 6, 7 and 8.
    for (int t = 0; t < count; ++t) {
        engineTriangle triangle;
        triangleListGet(t, triangle);
        for (int c = 0; c < 3; ++c) {
            const Vec3& p = triangle.corner[c];
            // The 0.1 lifts the copy just above its source triangles instead of leaving both in
            // one plane. The upward normal is a stopgap until objectComputeNormals runs below.
            vertexWriteByLayout(mesh->vertices.data(), mesh, t * 3 + c, p.x, p.y + 0.1f, p.z, 0, 1, 0, 0xFFFFFFFFu, 0,
                                0);
        }
    }
    mesh->primitiveType = K3D::kTriangleList;
    mesh->drawVertexCount = count * 3;
    mesh->primitiveCount = count;
    if (!objectFinishSetup(number)) {
        objectDelete(number);
        return 0;
    }
    objectTexture(number, 0);
    // Bounds and normals are worked out from the vertices, so these calls have to follow the loop
    // that fills them.
    objectUpdateBounds(number);
    objectComputeNormals(number);
    objectSetSmoothing(number, 100.0f);
    return number;
}

void CourseEditor::addLightAid(float x, float y, float z) {
    const int object = objectFreeNumber();
    objectMakeSphere(object, 10.0f);
    objectPosition(object, x, y, z);
    objectSetAmbient(object, 0);
    objectColour(object, rgb(0, 255, 0));
    auto aid = std::make_unique<course::PlacedEntity>(kEntityLightAid, object, -1);
    aid->setEditing(true);
    // editorEntities becomes the owner; the selection and lightEntities hold plain pointers, taken
    // before the move empties aid. Whoever removes the entity must clear those as well.
    selectedEntity = aid.get();
    lightEntities.push_back(aid.get());
    editorEntities.push_back(std::move(aid));
}

// Replaces the terrain editor's lights with the placement of the course's floodlights, then starts
// its night lighting. Entities whose object no longer exists are left out, and with no floodlight
// the lighting is still rebuilt, from an empty list.
void CourseEditor::handFloodlightsToTerrainEditor() {
    TerrainEditor* editor = terrainEditor();
    if (!editor) return;
    editor->lights.clear();
    for (const auto& entity : entities)
        if (entity && entity->type == "track" && entity->file == kFloodlightModel)
            if (const objectRecord* o = objectGet(entity->object()))
                editor->lights.push_back({o->position, o->scale, o->up, o->right, o->angles.y});
    editor->buildNightLighting();
}

void CourseEditor::clearCrowdFolder(const char* keepPrefix) {
    // With an empty course folder the path would be just "crowd", taken from the current folder,
    // and the wrong files would go. The name is joined without a slash, so folder() has to end in
    // one.
    if (courseMap.folder().empty()) return;
    deleteFiles(courseMap.folder() + "crowd", keepPrefix, anyFile);
}

void CourseEditor::clearDataFolder(const char* keepPrefix) {
    // Without a course the data folder would be the program's own database folder.
    if (courseMap.folder().empty() && courseMap.loadFolder().empty()) return;
    // The ending is compared with its case, so "A.DAT" stays, while keepPrefix ignores case.
    deleteFiles(dataFolder(), keepPrefix, [](const std::string& name) { return endsWith(name, ".dat"); });
}

void CourseEditor::clearRailModels(const char* keepPrefix) {
    // An empty course folder would make this "/rails" at the root of the drive.
    if (courseMap.folder().empty()) return;
    deleteFiles(courseMap.folder() + "/rails", keepPrefix, [](const std::string& name) { return endsWith(name, ".k3d"); });
}

void CourseEditor::clearTerrainFolder(const char* keepPrefix) {
    // Without this test "/terrain" at the drive's root would be emptied. Every regular file goes,
    // tile files and pack alike, unless its name begins with keepPrefix.
    if (courseMap.folder().empty()) return;
    deleteFiles(courseMap.folder() + "/terrain", keepPrefix, anyFile);
}

void CourseEditor::clearTreeFolder(const char* keepPrefix) {
    // As with the crowd folder, an empty course folder would point at a "trees" folder in the
    // current one.
    if (courseMap.folder().empty()) return;
    deleteFiles(courseMap.folder() + "trees", keepPrefix, anyFile);
}

void CourseEditor::clearTerrainLightFiles() {
    // Without a map folder the terrain folder would be one beside the editor's own files.
    if (courseMap.folder().empty() && courseMap.loadFolder().empty()) return;
    const std::string folder = courseMap.terrainFolder();
    // "k3d" may stand anywhere in the name, so "a.k3d.bak" is deleted as well as "a.k3d".
    deleteFiles(folder, nullptr, [](const std::string& name) { return name.find("k3d") != std::string::npos; });
    // Without a terrain there are no tile numbers to go through, so the picture files stay.
    const int tiles = terrain ? terrain->tileCount() : 0;
    std::error_code error;
    char name[64];
    // Tile 3 loses 3.png and 3_0_f.png to 3_49_f.png; names with another ending, such as the
    // _l.png blend maps, are not touched. Removing a file that does not exist is no error, so
    // nothing is looked up first.
    for (int i = 0; i < tiles; ++i) {
        std::snprintf(name, sizeof name, "%i.png", i);
        fs::remove(fs::path(folder) / name, error);
        for (int k = 0; k < 50; ++k) {
            std::snprintf(name, sizeof name, "%i_%i_f.png", i, k);
            fs::remove(fs::path(folder) / name, error);
        }
    }
}
