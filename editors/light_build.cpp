// The light-map build, one step of its state machine per call: per terrain tile a pass with every
// shadow caster but the fences, then a pass per fence, each baking the shadowed part of the tile
// into an overlay object saved beside the tile.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "course/lightmap/light_mapper.h"
#include "editors/course_editor.h"
#include "editors/terrain_editor.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/bounds.h"
#include "engine3d/core/editor_commands.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"

namespace fs = std::filesystem;

LightBuildProgress gLightBuild;

namespace {

// The fence whose name the current fence pass added, so that a pass that saves nothing can take
// the name back.
course::PlacedEntity* gFenceInPass = nullptr;

void log(const char* text) { logWrite(text, false); }

void logf(const char* format, int value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    logWrite(text, false);
}

K3D::cMesh* firstMesh(int object) {
    objectRecord* o = objectGet(object);
    return o && !o->meshes.empty() ? o->meshes.front() : nullptr;
}

bool castsShadows(int object) {
    objectRecord* o = objectGet(object);
    if (!o) return false;
    K3D::cMesh* mesh = firstMesh(object);
    return !mesh || mesh->primitiveType == K3D::kTriangleList;
}

// Whether the caster may shade the tile: the engine's collision test, or its bounding sphere over
// the tile's rectangle. The engine probes an object of polygons only along lines through the other
// object's position, so rail pieces, which lie above the ground, never collide with a flat tile.
bool touchesTile(int caster, int tileObject, const cTerrain* tile) {
    if (objectCollision(caster, tileObject)) return true;
    objectRecord* o = objectGet(caster);
    if (!o || !tile) return false;
    objectWorldCentre(o);
    const Vec3 centre = o->position + o->bounds.worldCentre;
    const float radius = o->bounds.radius * std::max({o->scale.x, o->scale.y, o->scale.z});
    return circleOverlapsRect(tile->originX, tile->originZ, tile->width, tile->depth, centre.x, centre.z, radius);
}

// The texture-conversion switch of the light build: the terrain save's conversion, or the light
// switch that the batch job's builds run under.
bool conversionSwitch() { return gConvertTextures || gBuildLightMaps; }

// The entity whose object is n, or none.
const course::PlacedEntity* entityOf(const std::vector<std::unique_ptr<course::PlacedEntity>>& entities, int n) {
    for (const auto& e : entities)
        if (e && e->object() == n) return e.get();
    return nullptr;
}

}  // namespace

bool CourseEditor::stepLightBuild() {
    LightBuildProgress& b = gLightBuild;
    LightJob* job = lightJobIndex >= 0 && lightJobIndex < static_cast<int>(lightJobs.size())
                        ? &lightJobs[static_cast<size_t>(lightJobIndex)]
                        : nullptr;
    if (lightBuildState == 0) {
        log("********************** STATE = 0 **********************\n");
        b.lightMapBuilt = 0;
        log("ClearPolygonList\n");
        triangleListClear();
        log("Clear collision objects\n");
        lmClearCollisionObjects();
        log("Clear light map objects\n");
        lmClearLightMapObjects();
        log("Clear textures\n");
        lmClearTextures();
        log("Clear lights\n");
        lmClearLights();
        logf("Converting terrain section to K3D = %i\n", b.section);
        b.sectionObject = terrain ? terrain->buildTileObject(b.section) : 0;
        objectSetPolygonCollision(b.sectionObject);

        const std::vector<int32_t>* casters = nullptr;
        if (job) {
            log("Getting objects\n");
            casters = &job->objects;
            if (fencePass == 1) {
                log("Getting fences\n");
                casters = &job->fenceObjects;
            }
        }
        int count = 0;
        gFenceInPass = nullptr;
        // Object 0 would be tested against every object: without a tile nothing is baked.
        for (size_t i = 0; casters && b.sectionObject && i < casters->size(); ++i) {
            const int u = (*casters)[i];
            if (!touchesTile(u, b.sectionObject, terrain->tile(b.section))) continue;
            if (const course::PlacedEntity* e = entityOf(entities, u)) {
                if (e->type == "trees") {
                    ++count;
                    continue;
                }
                if (e->type == "billboards") continue;
            }
            ++count;
            log("Adding collision object\n");
            if (castsShadows(u)) lmAddCollisionObject(u);
            if (fencePass == 1) {
                char name[256];
                std::snprintf(name, sizeof name, "%i_%i_f.k3d", b.section, fenceCounter);
                log(name);
                log("\n");
                course::PlacedEntity* fence = i < job->fenceEntities.size() ? job->fenceEntities[i] : nullptr;
                if (fence) fence->shadows.emplace_back(name);
                gFenceInPass = fence;
                job->fenceObjects.erase(job->fenceObjects.begin() + static_cast<std::ptrdiff_t>(i));
                if (i < job->fenceEntities.size())
                    job->fenceEntities.erase(job->fenceEntities.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        if (count > 0) {
            log("Adding light map object - the terrain\n");
            lmAddLightMapObject(b.sectionObject);
            log("Build collision data\n");
            lmBuildCollisionData();
            lmAddDirectionalLight(0.25f, -0.25f, 0.4f, 3, 3, 3);
            log("Build light maps\n");
            lmBuildLightMaps(lightMapSizes[0], 100000.0f, 1);
            b.lightMapBuilt = 1;
            lightBuildState = 1;
        } else {
            b.lightMapBuilt = 0;
            log("Deleting terrain\n");
            objectDelete(b.sectionObject);
            b.sectionObject = 0;
            lightBuildState = 2;
        }
        return true;
    }

    if (lightBuildState == 1) {
        if (!lmGetComplete()) return false;
        log("********************** STATE = 1 **********************\n");
        log("Creating light object\n");
        b.lightObject = makeLightObject();
        log("Deleting terrain\n");
        objectDelete(b.sectionObject);
        b.sectionObject = 0;
        log("Clear light map objects\n");
        lmClearLightMapObjects();
        lmSetShadowExponent(0.5f);
        // No shadowed polygon, no overlay: the pass saves nothing.
        if (b.lightObject) {
            log("Add light map objects\n");
            lmAddLightMapObject(b.lightObject);
            if (fencePass == 1) {
                log("Build light maps - fences\n");
                lmBuildLightMaps(lightMapSizes[2], 10000.0f, 3);
            } else {
                log("Build light maps - no fences\n");
                lmBuildLightMaps(lightMapSizes[1], 10000.0f, 2);
            }
            objectSetTransparency(b.lightObject, 1);
            log("Push light object into list\n");
            lightBuildResults.push_back(b.lightObject);
        }
        lightBuildState = 2;
        return true;
    }

    if (lightBuildState != 2 || !lmGetComplete()) return false;
    log("********************** STATE = 2 **********************\n");
    log("Reset light mapper\n");
    lmReset();
    const bool fence = fencePass == 1;
    bool saved = false;
    K3D::cMesh* mesh = b.lightObject ? firstMesh(b.lightObject) : nullptr;
    if (b.lightMapBuilt && triangleListCount() > 0 && mesh && !mesh->stages.empty()) {
        log("Light map created\n");
        std::error_code error;
        const fs::path source = fs::current_path(error) / mesh->stages[0].fileName;
        char bare[64];
        if (fence)
            std::snprintf(bare, sizeof bare, "%i_%i_f", b.section, fenceCounter);
        else
            std::snprintf(bare, sizeof bare, "%i", b.section);
        const fs::path terrainFolder = fs::path(courseMap.folder() + "terrain");
        const std::string picture = (terrainFolder / (std::string(bare) + ".png")).string();
        const std::string model = (terrainFolder / (std::string(bare) + ".k3d")).string();
        log(fence ? "Fence = " : "No fence = ");
        log(picture.c_str());
        log("\n");

        log("Copy file\n");
        fs::create_directories(terrainFolder, error);
        fs::copy_file(source, picture, fs::copy_options::overwrite_existing, error);
        const int image = imageFreeNumber();
        log(fence ? "Load fence image\n" : "Load no fence image\n");
        const bool loaded = imageLoadEx(picture.c_str(), image, fence || conversionSwitch() ? 4 : 2, 0, 0);
        if (loaded) {
            fs::remove(picture, error);
            log("Save image\n");
            imageSave(picture.c_str(), image);
            imageDelete(image);
        }

        std::snprintf(mesh->stages[0].fileName, sizeof mesh->stages[0].fileName, "%s.png", bare);
        if (fence) ++fenceCounter;
        fencePass = 0;
        fs::remove(model, error);
        log("Save K3D\n");
        // As the light mapper left it: its copy of the vertices as made lacks the light-map coordinates.
        objectSave(model.c_str(), b.lightObject, false);
        log("Delete light object\n");
        objectDelete(b.lightObject);
        b.lightObject = 0;
        const int reloaded = objectFreeNumber();
        if (objectLoad(model.c_str(), reloaded)) {
            objectSetTransparency(reloaded, 1);
            objectDisableZWrite(reloaded);
            lightObjects.push_back(reloaded);
            logf("iNew = %i\n", reloaded);
        }
        saved = true;
    }
    if (b.lightObject) {
        // An overlay that was not saved has no file to stand for it.
        objectDelete(b.lightObject);
        b.lightObject = 0;
    }
    if (fence && !saved && gFenceInPass && !gFenceInPass->shadows.empty()) {
        // The name was given for a file that was not written, and the number goes to the next fence.
        gFenceInPass->shadows.pop_back();
        fencePass = 0;
    }
    gFenceInPass = nullptr;

    if (fencePass == 0 && job && !job->fenceObjects.empty()) {
        log("Found fence\n");
        fencePass = 1;
        lightBuildState = 0;
    } else if (terrain && b.section < terrain->tileCount() - 1) {
        log("Moving to the next terrain\n");
        if (job) {
            job->fenceEntities = job->allFenceEntities;
            job->fenceObjects = job->allFenceObjects;
        }
        ++b.section;
        fencePass = 0;
        lightBuildState = 0;
    } else {
        log("FINISHED\n");
        for (course::cRailMarkers* set : railSets)
            if (course::cRailGroup* group = set ? set->group() : nullptr)
                for (const course::SupportGroup& supports : group->supportGroups)
                    for (int post : supports.supports) objectScale(post, 120.0f, 100.0f, 120.0f);
        if (b.sectionObject) objectDelete(b.sectionObject);
        b = LightBuildProgress{};
        lightJobs.clear();
        lightBuildState = -1;
        fencePass = 0;
        // No box to wait on when the build runs for the batch job.
        saveMap(!conversionSwitch());
    }
    return true;
}
