// The per-frame steps of the course layout, entity, preview and marker-move modes, and the small
// operations every mode uses.
#include <algorithm>
#include <cmath>
#include <string>

#include "course/scene/entity_properties.h"
#include "editors/course_editor.h"
#include "editors/editor_list_panel.h"
#include "editors/entity_browser.h"
#include "editors/spray_points.h"
#include "editors/terrain_editor.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "framework/core/KMiscTools.h"
#include "framework/input/KInput.h"
#include "framework/text/KTrueText.h"
#include "platform/win32/files.h"

namespace {

// Framework key indices.
constexpr int kKeyLeft = 0, kKeyUp = 1, kKeyDown = 2, kKeyRight = 3, kKeySpace = 4, kKeyControl = 8;
constexpr int kKeyPad4 = 65, kKeyPad5 = 66, kKeyPad6 = 67, kKeyPad7 = 68, kKeyPad8 = 69, kKeyPad9 = 70;
constexpr int kKeyDelete = 95;

// The menu rows above this line of the screen take the mouse.
constexpr int kMenuBottom = 108;
// The three constants bound the distance counters: yards run 0, 55, 110, 165, one step short of
// the 220 that make a furlong, and furlongs stop at 7, one short of a mile.
constexpr int kYardStep = 55, kMostYards = 165, kMostFurlongs = 7;
constexpr float kMarkerSpeed = 4.0f;  // units a second
// Added once per call of previewStep, not scaled by time, so the preview moves faster at a higher
// frame rate.
constexpr float kPreviewStep = 0.2f;
constexpr const char* kWaterModel = "3D/entities/track/water.k3d";
constexpr float kWaterRaise = 100.0f;

enum PlaceTool { kPlaceSingle = 0, kPlaceSpray = 1, kPlaceClear = 2 };

// Without a terrain the ground is taken as height 0.
float groundAt(const cTerrainManager* terrain, float x, float z) { return terrain ? terrain->getHeight(x, z) : 0.0f; }

// The bounds are exclusive: x 209 counts as panel, x 210 does not.
bool overPanel(int x, int y) { return x < 210 && y > 90 && y < 610; }

// Null when there is no terrain, no tool, or a tool of another type, so callers test the result
// before using the brush.
TerrainEditor* terrainEditorOf(const cTerrainManager* terrain) {
    return terrain ? dynamic_cast<TerrainEditor*>(terrain->editorTool()) : nullptr;
}

// The working directory belongs to the whole process, so relative paths opened afterwards resolve
// from this folder. An empty folder leaves it unchanged.
void changeTo(const std::string& folder) {
    if (!folder.empty()) SetCurrentDirectoryA(folder.c_str());
}

}  // namespace

// Walks once round the circle in n equal angles, with a random distance at each. Distances are
// drawn from the radius, not the area, so points crowd towards the centre.
std::vector<SprayPoint> sprayPoints(float centreX, float centreZ, float radius) {
    const int n = static_cast<int>(randomInt(24, 360));
    std::vector<SprayPoint> points;
    points.reserve(static_cast<size_t>(n) + 1);
    // The bound is inclusive, giving n + 1 points; the first and last lie in the same direction
    // but at separately drawn distances.
    for (int k = 0; k <= n; ++k) {
        const float a = static_cast<float>(k) * 6.2831855f / static_cast<float>(n);
        const float d = randomFloat(0.0f, radius);
        SprayPoint p;
        p.x = centreX + d * std::sin(a);
        p.z = centreZ + d * std::cos(a);
        // About one candidate in 500 is marked. With a few hundred candidates at most, one call
        // often marks none, and density builds up over the frames the button is held.
        p.place = randomInt(0, 500) == 0;
        points.push_back(p);
    }
    return points;
}

// Turns button levels into states: 0 idle, 1 held, 2 released. A left release lasts for one call.
// A right release stays 2 until other code resets it or the button goes down again, so a step that
// uses it up sets rightClick to 0.
void CourseEditor::trackMouseButtons() {
    if (isLeftButtonDown()) leftClick = 1;
    // This must come before the test below; after it, a release would be wiped in the call that
    // detected it.
    if (leftClick == 2) leftClick = 0;
    if (leftClick == 1 && !isLeftButtonDown()) leftClick = 2;
    if (isRightButtonDown()) rightClick = 1;
    if (rightClick == 1 && !isRightButtonDown()) rightClick = 2;
}

// False without a terrain or a hit; with no terrain the outputs are left untouched, so callers use
// them only on success.
bool CourseEditor::pickGround(float& x, float& y, float& z) {
    return terrain && terrain->pickMouse(static_cast<float>(getMouseX()), static_cast<float>(getMouseY()), x, y, z);
}

void CourseEditor::courseLayoutStep() {
    if (cameraLook) return;
    CourseSlot& slot = courses[static_cast<size_t>(currentCourse)];

    // Kept to detect a change, so that the route is recomputed only on frames where a key altered
    // the distance.
    const int miles = distanceMiles, furlongs = distanceFurlongs, yards = distanceYards;
    if (keyReleased(kKeyPad7)) ++distanceMiles;
    if (keyReleased(kKeyPad4)) distanceMiles = std::max(0, distanceMiles - 1);
    // Going up wraps to 0 without a carry into miles, while going down stops at 0 without a
    // borrow. Yards behave the same way: 165 + 55 = 220 exceeds the limit and becomes 0.
    if (keyReleased(kKeyPad8) && ++distanceFurlongs > kMostFurlongs) distanceFurlongs = 0;
    if (keyReleased(kKeyPad5)) distanceFurlongs = std::max(0, distanceFurlongs - 1);
    if (keyReleased(kKeyPad9) && (distanceYards += kYardStep) > kMostYards) distanceYards = 0;
    if (keyReleased(kKeyPad6)) distanceYards = std::max(0, distanceYards - kYardStep);
    const bool changed = miles != distanceMiles || furlongs != distanceFurlongs || yards != distanceYards;
    // A distance of zero in all three parts is ignored, which leaves the start line where it was.
    if (changed && (distanceMiles > 0 || distanceFurlongs > 0 || distanceYards > 0) && slot.route) {
        course::cCourseRoute& route = *slot.route;
        course::cCourseRoute* chute = courses[kSlotEndChute].route.get();
        course::cCourseRoute* chute2 = courses[kSlotEndChute2].route.get();
        // The second chute is considered only when the first has no route at all. The sub-route is
        // attached before the start point is sought, so the search runs with it in place.
        if (chute) {
            if (joinsEndChute(currentCourse)) route.setSubRoute(chute);
        } else if (chute2 && joinsCourse(currentCourse, kSlotEndChute2)) {
            route.setSubRoute(chute2);
        }
        route.findStartPoint(distanceMiles, distanceFurlongs, distanceYards);
        route.computeRaceDistance();
        float x = 0, y = 0, z = 0, heading = 0;
        route.getStartPoint(x, y, z, heading);
        objectShow(slot.startLineObject);
        objectPosition(slot.startLineObject, x, y, z);
        objectRotate(slot.startLineObject, 0.0f, heading, 0.0f);
    }

    if (getMouseY() > kMenuBottom) {
        if (rightClick == 2) {
            clearSelectedEntity();
            float x = 0, y = 0, z = 0;
            if (pickGround(x, y, z)) {
                addWaypoint(x, y, z, -1);
                highlightWaypoint(slot.waypointEntities.back()->object());
            }
        }
        // Picking happens only while nothing is dragged, so a drag keeps its waypoint when the
        // cursor passes over another.
        if (leftClick == 1 && !draggedWaypoint) {
            if (course::PlacedEntity* hit = pickEntity(slot.waypointEntities)) {
                draggedWaypoint = hit;
                grabbedObject = hit->object();
                highlightWaypoint(grabbedObject);
            }
        }
        // Also runs in the frame of the pick, so the waypoint jumps to the ground under the cursor
        // at once; no grab offset is kept here.
        if (leftClick == 1 && draggedWaypoint) {
            float x = 0, y = 0, z = 0;
            if (pickGround(x, y, z)) {
                objectPosition(grabbedObject, x, y, z);
                highlightWaypoint(grabbedObject);
            }
        }
        if (leftClick == 2) {
            lastDraggedWaypoint = draggedWaypoint;
            draggedWaypoint = nullptr;
        }
    } else {
        // Moving up into the menu rows ends the drag without recording it in lastDraggedWaypoint.
        draggedWaypoint = nullptr;
    }

    auto& list = slot.waypointEntities;
    // The index advances only when nothing is erased, because erasing moves the next waypoint into
    // position i.
    for (size_t i = 0; i < list.size();) {
        course::PlacedEntity* w = list[i];
        if (w->object() != highlightedWaypoint) {
            ++i;
            continue;
        }
        w->editStep();
        if (!isKeyDown(kKeyDelete)) {
            ++i;
            continue;
        }
        // Copied first, because the list panel still needs the number after the object is gone.
        const int object = w->object();
        if (objectExists(object)) objectDelete(object);
        if (waypointList) waypointList->removeItem(object);
        // These are raw pointers to the record destroyed below, so each one that matches is
        // cleared before that happens.
        if (selectedEntity == w) selectedEntity = nullptr;
        if (draggedWaypoint == w) draggedWaypoint = nullptr;
        if (lastDraggedWaypoint == w) lastDraggedWaypoint = nullptr;
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        // The record itself belongs to the editor's aids.
        editorEntities.erase(std::remove_if(editorEntities.begin(), editorEntities.end(),
                                            [w](const auto& e) { return e.get() == w; }),
                             editorEntities.end());
    }
}

// Runs the tool chosen by placeState first, then placing, then selecting and dragging. Placing and
// spraying return early, so one frame does not both place an entity and pick another.
void CourseEditor::entityStep() {
    if (cameraLook) return;
    if (footprintBox && selectedEntity) objectRotate(footprintBox, 0.0f, objectAngleY(selectedEntity->object()), 0.0f);
    TerrainEditor* brush = terrainEditorOf(terrain.get());
    const bool browsing = entityBrowser && entityBrowser->hasSelection();
    // Layout: 0 to 2 are scale in percent, 3 to 5 the angles, 6 the height. The end of this
    // function refills it from the selected entity, so a new copy of the same model can take over
    // its look.
    float* remembered = placeValues.values.data();
    auto takeRemembered = [&](int object) {
        objectRotate(object, remembered[3], remembered[4], remembered[5]);
        objectScale(object, remembered[0], remembered[1], remembered[2]);
    };

    if (placeState == kPlaceClear && brush) {
        brush->circleBrush(true, false);
        if (rightClick == 1) {
            const Vec3 c = brush->cursor();
            const float r = brush->brushRadius();
            // Object numbers are collected first, so that removal does not change entities while
            // the loop is walking over it.
            std::vector<int> doomed;
            for (const auto& e : entities) {
                const int object = e->object();
                if (pointDistance(objectPositionX(object), objectPositionY(object), objectPositionZ(object), c.x, c.y,
                                  c.z) < r)
                    doomed.push_back(object);
            }
            for (int object : doomed) removeEntityObject(object);
            // While the button is held trackMouseButtons sets 1 again, so clearing goes on.
            // Resetting here keeps the release from becoming 2, which the placing code below would
            // take as a request for a new entity.
            rightClick = 0;
        }
    }

    if (placeState == kPlaceSpray) {
        if (brush) brush->circleBrush(true, false);
        // Spraying reads the button directly and works while it is held. The release is dropped so
        // that it does not place a single entity once the tool changes.
        if (rightClick == 2) rightClick = 0;
        if (browsing && brush && isRightButtonDown()) {
            changeTo(editorFolder);
            float gx = 0, gy = 0, gz = 0;
            if (!pickGround(gx, gy, gz)) return;
            const std::string model = entityBrowser->selectedModelPath();
            // A null path or category becomes an empty string, since std::string must not be built
            // from null.
            const std::string data = entityBrowser->selectedDataPath() ? entityBrowser->selectedDataPath() : "";
            const std::string category = entityBrowser->selectedCategoryName() ? entityBrowser->selectedCategoryName() : "";
            const Vec3 c = brush->cursor();
            for (const SprayPoint& p : sprayPoints(c.x, c.z, brush->brushRadius())) {
                if (!p.place) continue;
                course::PlacedEntity* e = addEntity(model.c_str(), data.c_str(), category.c_str());
                if (!e) continue;
                const int object = e->object();
                const bool billboard = category == "billboards";
                if (billboard) objectSetMipmapBias(object, 0.0f);
                // inputText holds the file of the entity last edited, so spraying that same model
                // repeats its rotation and scale.
                if (model == inputText) takeRemembered(object);
                float y = groundAt(terrain.get(), p.x, p.z);
                // Raised by half its height so that the lower edge meets the ground, the position
                // being taken as the middle of the billboard.
                if (billboard) y += objectSizeY(object, 1) * 0.5f;
                // A photo that is not on the terrain stays where addEntity put it.
                if (!(category == "photos" && !e->onTerrain)) objectPosition(object, p.x, y, p.z);
            }
        }
        return;
    }

    if (browsing && rightClick == 2) {
        // Makes the next drag measure a fresh grab offset.
        placeFlag = 1;
        const std::string model = entityBrowser->selectedModelPath();
        const std::string data = entityBrowser->selectedDataPath() ? entityBrowser->selectedDataPath() : "";
        const std::string category = entityBrowser->selectedCategoryName() ? entityBrowser->selectedCategoryName() : "";
        changeTo(editorFolder);
        float x = 0, y = 0, z = 0;
        if (!pickGround(x, y, z)) return;
        course::PlacedEntity* e = addEntity(model.c_str(), data.c_str(), category.c_str());
        if (!e) return;
        const int object = e->object();
        const bool billboard = category == "billboards", photo = category == "photos";
        y = groundAt(terrain.get(), x, z);
        if (billboard || photo) {
            y += objectSizeY(object, 1) * 0.5f;
            objectSetMipmapBias(object, 0.0f);
            objectPosition(object, x, y, z);
        }
        if (!photo) objectPosition(object, x, y, z);
        e->setEditing(true);
        selectedEntity = e;
        // Water is lifted off the ground: at ground height 12 it is placed at 112. Clearing
        // inputText makes the comparison below fail, so the remembered height does not replace
        // this one.
        if (model == kWaterModel) {
            e->untilted = false;
            e->onTerrain = false;
            e->showFootprint = false;
            objectPosition(object, x, y + kWaterRaise, z);
            inputText.clear();
        }
        // Entities of this category take the last angles whatever their model; scale and height
        // still need a matching model.
        if (category == "misc") objectRotate(object, remembered[3], remembered[4], remembered[5]);
        if (model == inputText) {
            takeRemembered(object);
            if (!billboard && !photo) objectPosition(object, x, remembered[6], z);
        }
        makeFootprintBox(e);
        // It is a true untilted flag that asks for alignment to the ground. The footprint box is
        // aligned too, so that it keeps matching the object.
        if (!photo && terrain && e->untilted && !e->onTerrain) {
            terrain->alignObjectToGround(object);
            if (footprintBox) terrain->alignObjectToGround(footprintBox);
        }
        return;
    }

    // Selection and drag.
    if (selectedEntity && keyReleased(kKeySpace))
        course::EntityProperties::write(*selectedEntity, selectedEntity->dataFile, selectedEntity->object());
    // Over the panel the rest of the step is skipped, including editing and the delete key.
    if (overPanel(getMouseX(), getMouseY())) return;
    // A press on empty ground drops the selection. As grabbedObject then stays 0, the pick is
    // repeated on each frame the button is held.
    if (leftClick == 1 && !grabbedObject) {
        selectedEntity = pickEntity(entities);
        if (selectedEntity) {
            grabbedObject = selectedEntity->object();
            makeFootprintBox(selectedEntity);
        }
    }
    float gx = 0, gy = 0, gz = 0;
    if (leftClick == 1 && isKeyDown(kKeyControl) && grabbedObject && terrain &&
        terrain->pickMouse(static_cast<float>(getMouseX()), static_cast<float>(getMouseY()), gx, gy, gz)) {
        const int object = grabbedObject;
        // Taken once per drag, so the object does not jump to the cursor. Grabbed at 53 with the
        // object at 50, the offset is 3; with the cursor at 60 the object goes to 57.
        if (placeFlag) {
            grabOffsetX = gx - objectPositionX(object);
            grabOffsetZ = gz - objectPositionZ(object);
            placeFlag = 0;
        }
        const std::string category = selectedEntity ? selectedEntity->type : "";
        const bool photo = category == "photos";
        const float x = gx - grabOffsetX, z = gz - grabOffsetZ;
        float h = groundAt(terrain.get(), x, z);
        if (category == "billboards") h += objectSizeY(object, 1) * 0.5f;
        // Photos and entities not on the terrain slide at their present height; others follow the
        // ground.
        const bool keepHeight = photo || (selectedEntity && !selectedEntity->onTerrain);
        const float y = keepHeight ? objectPositionY(object) : h;
        objectPosition(object, x, y, z);
        if (footprintBox) objectPosition(footprintBox, x, y, z);
        if (!photo && selectedEntity && selectedEntity->untilted) {
            terrain->alignObjectToGround(object);
            if (footprintBox) terrain->alignObjectToGround(footprintBox);
        }
    }
    if (leftClick == 2) {
        placeFlag = 1;
        grabbedObject = 0;
    }
    if (selectedEntity) {
        course::PlacedEntity& e = *selectedEntity;
        const int object = e.object();
        // May change the entity's settings, so the box visibility and the remembered values are
        // read after it.
        e.editStep();
        if (footprintBox) {
            if (e.showFootprint)
                objectShow(footprintBox);
            else
                objectHide(footprintBox);
        }
        // Reseats billboards each frame, overriding the height set by a drag. Dividing by 2.1
        // sinks them slightly: one 210 high is centred 100 above the ground, not 105, before
        // heightOffset is added.
        if (e.type == "billboards")
            objectPosition(object, objectPositionX(object),
                           groundAt(terrain.get(), objectPositionX(object), objectPositionZ(object)) +
                               objectSizeY(object, 1) / 2.1f + e.heightOffset,
                           objectPositionZ(object));
        inputText = e.file;
        // objectScale takes percent, so a factor of 1.5 is stored as 150.
        remembered[0] = objectScaleX(object) * 100.0f;
        remembered[1] = objectScaleY(object) * 100.0f;
        remembered[2] = objectScaleZ(object) * 100.0f;
        remembered[3] = objectAngleX(object);
        remembered[4] = objectAngleY(object);
        remembered[5] = objectAngleZ(object);
        remembered[6] = objectPositionY(object);
        if (isKeyDown(kKeyDelete)) {
            if (footprintBox && objectExists(footprintBox)) objectDelete(footprintBox);
            footprintBox = 0;
            // References to the object are dropped along with it, so the next frame neither drags
            // nor edits a deleted entity.
            if (grabbedObject == object) grabbedObject = 0;
            removeEntityObject(object);
            selectedEntity = nullptr;
        }
    }
}

void CourseEditor::previewStep() {
    previewActor.setVisible(true);
    showCourseAids(false);
    if (isKeyDown(kKeyUp)) previewState.percent += kPreviewStep;
    if (isKeyDown(kKeyDown)) previewState.percent -= kPreviewStep;
    // Aids and actor are switched back because the lines above reset them on each call. The
    // release is used up here; otherwise the layout step would take it as a click for a new
    // waypoint.
    if (rightClick == 2) {
        showCourseAids(true);
        previewActor.setVisible(false);
        rightClick = 0;
        mode = kModeCourseLayout;
    }
}

void CourseEditor::moveMarkersStep() {
    if (grabbedMarker != -1) {
        // Scaled by frame time to keep the speed steady: a frame of 0.02 seconds moves the marker
        // 0.08 units.
        const float step = kMarkerSpeed * k3dTimeSeconds();
        if (isKeyDown(kKeyLeft)) objectMoveLeft(grabbedMarker, step);
        if (isKeyDown(kKeyRight)) objectMoveLeft(grabbedMarker, -step);
        if (isKeyDown(kKeyUp)) objectMove(grabbedMarker, step);
        if (isKeyDown(kKeyDown)) objectMove(grabbedMarker, -step);
        refreshHeadings();
    }
    const CourseSlot& slot = courses[static_cast<size_t>(currentCourse)];
    if (rightClick != 2 || !slot.route) return;
    for (int object : slot.route->pointObjects()) {
        // Passing the same number as both ends of the range limits the pick to this one marker.
        if (pickObject(getMouseX(), getMouseY(), object, object) != object) continue;
        // The old marker returns to yellow before the new one turns red, so picking the same
        // marker again leaves it red. -1 means that none was chosen yet.
        if (selectedMarker != -1) objectColour(selectedMarker, rgb(255, 255, 0));
        objectColour(object, rgb(255, 0, 0));
        grabbedMarker = selectedMarker = object;
        rightClick = 0;
    }
}

// Returns the first match or null; overlayEntities keeps ownership, so the pointer is valid only
// while the entity stays there.
course::PlacedEntity* CourseEditor::findSceneEntity(int kind) {
    for (const auto& e : overlayEntities)
        if (e->typeNumber() == kind) return e.get();
    return nullptr;
}

// Counts its own calls, so it must be called once per frame; a second caller would inflate the
// rate. It answers 0 until the first full second has passed, then the count of the last completed
// window.
int CourseEditor::framesPerSecond() {
    static bool started = false;
    static uint32_t start = 0;
    static int frames = 0, rate = 0;
    const uint32_t now = KMiscTools::getMilliseconds();
    if (!started) {
        started = true;
        start = now;
    }
    ++frames;
    // Unsigned subtraction stays correct when the millisecond counter wraps round.
    if (now - start >= 1000u) {
        start = now;
        rate = frames;
        frames = 0;
    }
    return rate;
}

void CourseEditor::drawLabel(int object, const char* text) {
    // An object off the screen or hidden gets no label, so its screen position is not used.
    if (!font || !text || !objectInScreen(object) || !objectVisible(object)) return;
    font->drawStringFromLeftF(text, static_cast<float>(objectScreenX(object)),
                              static_cast<float>(objectScreenY(object) - 40), 0, 1.0f);
}
