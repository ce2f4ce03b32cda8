// The editor's scene: per-frame housekeeping, the camera, drawing, the labels, the marker, stand,
// window and terrain mode steps, and the blank terrain, sky and furlong-post preview.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "app/gui/gui_manager.h"
#include "course/scene/course_scene.h"
#include "course/scene/entity_properties.h"
#include "editors/course_editor.h"
#include "editors/course_editor_steps.h"
#include "editors/terrain_edit.h"
#include "editors/terrain_editor.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/camera_table.h"
#include "engine3d/core/editor_commands.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/lights.h"
#include "engine3d/core/limb_commands.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "framework/input/KInput.h"
#include "framework/text/KTrueText.h"
#include "framework/window/KWindow.h"
#include "framework/graphics/KGraphicD3D9.h"
#include "framework/window/KWindowD3D9.h"
#include "platform/d3d9/d3dx9.h"
#include "platform/win32/files.h"

extern IDirect3DDevice9* g_d3d9Device;

using namespace editorkeys;
using editorsteps::editSets;

namespace {

// The terrain editor's panel font: a small light grey GUI font.
constexpr int kTerrainPanelFont = 66;
// Rails and crowd markers take the mouse only below the menu rows.
constexpr int kMarkerMouseTop = 84;
// A route point this near a waypoint (or the mouse's ground point), in the x-z plane, stands for it.
constexpr float kNearRoutePoint = 10.0f;
// The sphere is centred at kSkyHeight: a radius of 50000 around 34000 reaches from -16000 up to
// 84000, so the ground area lies inside it.
constexpr float kSkyDiameter = 100000.0f, kSkyHeight = 34000.0f;
// Divides a billboard's height to get its raise above the ground. Slightly more than 2, so the
// lower edge sinks a little into the terrain.
constexpr float kBillboardRaise = 2.1f;

// Limits the pick to this one object by giving it as both ends of the range. Numbers of zero or
// below stand for no object.
bool underMouse(int object) {
    return object > 0 && pickObject(getMouseX(), getMouseY(), object, object) == object;
}

// A label at the marker's own screen position, when the marker is in view.
void markerLabel(KTrueText& font, int object, const char* text, int dx = 0, int dy = 0) {
    if (object <= 0 || !objectInScreen(object)) return;
    font.drawStringFromLeft(text, objectScreenX(object) + dx, objectScreenY(object) + dy);
}

// Height is left out, so two points above each other count as being in the same place.
float planeDistance(float ax, float az, float bx, float bz) { return std::hypot(ax - bx, az - bz); }

// An empty name leaves the current folder alone.
void changeFolder(const std::string& folder) {
    if (!folder.empty()) SetCurrentDirectoryA(folder.c_str());
}

}  // namespace

// Works in place. A null buffer or fewer than two bytes, negative lengths included, is left as it
// is.
void reverseBytes(uint8_t* buffer, int length) {
    if (!buffer || length < 2) return;
    std::reverse(buffer, buffer + length);
}

// ---------------------------------------------------------------- per-frame housekeeping

void CourseEditor::sceneHousekeeping() {
    const bool night = k3dNight();
    if (TerrainEditor* editor = terrainEditor())
        for (const TerrainEditor::NightQuad& quad : editor->nightQuads()) objectSetVisible(quad.object, night ? 1 : 0);
    if (course::PlacedEntity* sky = findSceneEntity(kEntitySky)) objectSetLight(sky->object(), night ? 1 : 0);
    // All billboards get the camera's own heading, not a heading towards the camera's position, so
    // they stay parallel to each other as it turns.
    const float facing = currentCameraAngleY();
    for (const auto& entity : entities)
        if (entity->type == "billboards") objectRotate(entity->object(), 0.0f, facing, 0.0f);
    for (int32_t object : billboardObjects) objectRotate(object, 0.0f, facing, 0.0f);

    // The keys step by a hundredth; the clamps keep float drift from leaving 0..1.
    if (isKeyDown(kY)) {
        if (overlayAlpha < 0.99f) overlayAlpha = std::min(1.0f, overlayAlpha + 0.01f);
        if (terrain) terrain->setEditorParameterAll(overlayAlpha);
    }
    if (isKeyDown(kU)) {
        if (overlayAlpha > 0.01f) overlayAlpha = std::max(0.0f, overlayAlpha - 0.01f);
        if (terrain) terrain->setEditorParameterAll(overlayAlpha);
    }

    // Runs in every mode, so the cones of the other courses stay hidden outside the layout mode as
    // well.
    for (int slot = 0; slot < kCourseSlotCount; ++slot)
        for (const auto& set : courses[static_cast<size_t>(slot)].coneSets)
            for (int cone : set->cones()) objectSetVisible(cone, slot == currentCourse ? 1 : 0);

    if (mode == kModeCourseLayout && !hideOtherCourses) {
        for (int slot = 0; slot < kCourseSlotCount; ++slot) {
            CourseSlot& course = courses[static_cast<size_t>(slot)];
            if (!course.route) continue;
            // Everything that belongs to a slot gets the same flag, so a change of currentCourse
            // shows up in the next frame without any other code having to hide the old course.
            const int shown = slot == currentCourse ? 1 : 0;
            for (int object : course.route->pointObjects()) objectSetVisible(object, shown);
            for (course::PlacedEntity* waypoint : course.waypointEntities) objectSetVisible(waypoint->object(), shown);
            for (const AlignPair& pair : course.alignPairs) {
                objectSetVisible(pair.firstObject, shown);
                objectSetVisible(pair.secondObject, shown);
            }
            for (const Bend& bend : course.bends) {
                objectSetVisible(bend.firstObject, shown);
                objectSetVisible(bend.secondObject, shown);
            }
        }
    }

    // Set each frame from the mode alone, so the rail markers vanish as soon as the mode is left,
    // whichever step left it.
    const bool railsMode = mode == kModeCreateRails;
    for (course::cRailMarkers* set : railSets) set->setVisible(railsMode);
    // Waypoints would be in the way of the rail markers. They come back through the layout branch
    // above, which shows those of the current course again.
    if (railsMode)
        for (const CourseSlot& course : courses)
            if (course.route)
                for (course::PlacedEntity* waypoint : course.waypointEntities) objectHide(waypoint->object());
}

// ---------------------------------------------------------------- camera

void CourseEditor::updateCamera() {
    const int mouseX = getMouseX(), mouseY = getMouseY();
    // On the first call there is no earlier mouse position. Taking the present one makes the first
    // difference zero, so the camera does not jump.
    if (!cameraMouseTaken) {
        cameraMouseTaken = true;
        cameraLastMouseX = static_cast<int16_t>(mouseX);
        cameraLastMouseY = static_cast<int16_t>(mouseY);
    }
    // Tab slows the keys to a tenth of the normal speed. Scaling by the engine's time value makes
    // the distance depend on time, not on the number of frames.
    const float speed = k3dTimeSeconds() * (isKeyDown(kTab) ? 100.0f : 1000.0f);
    const float dx = static_cast<float>(cameraLastMouseX - mouseX), dy = static_cast<float>(cameraLastMouseY - mouseY);
    const int camera = currentCameraNumber();
    if (isKeyDown(kA)) cameraMoveLeft(camera, speed);
    if (isKeyDown(kD)) cameraMoveLeft(camera, -speed);
    if (isKeyDown(kW)) cameraMove(camera, speed);
    if (isKeyDown(kS)) cameraMove(camera, -speed);

    const bool shift = isKeyDown(kLeftShift);
    // Runs once as Shift goes down. The stored angles drift with the mouse even while looking is
    // off, so they are taken from the camera again here; otherwise the view would jump.
    if (shift && !shiftLatch) {
        shiftLatch = 1;
        cameraAngleX = currentCameraAngleX();
        cameraAngleY = currentCameraAngleY();
        cameraLook = 1;
    } else if (!shift && shiftLatch) {
        // Letting go of Shift ends looking even if F1 had switched it on.
        shiftLatch = 0;
        cameraLook = 0;
    }
    // The wheel belongs to the terrain tools and to the spray and clear brushes.
    if (mode != kModeTerrain && placeState != 1 && placeState != 2) {
        // Taken only in this branch, so in the terrain mode and with the brushes the wheel
        // movement is left for their own code to take.
        const int16_t wheel = takeMouseWheelDelta();
        if (wheel > 0) currentCameraMove(10.0f);
        if (wheel < 0) currentCameraMove(-10.0f);
    }
    if (isKeyDown(kF1)) {
        cameraAngleX = currentCameraAngleX();
        cameraAngleY = currentCameraAngleY();
        cameraLook = 1;
    }
    if (isKeyDown(kF2)) cameraLook = 0;

    // The differences are old minus new, so moving the mouse 10 pixels right gives dx = -10 and
    // adds 4 degrees to the heading. The wrap keeps the angles bounded however long the mouse
    // travels.
    cameraAngleX = angleWrap(cameraAngleX - dy * 0.4f);
    cameraAngleY = angleWrap(cameraAngleY - dx * 0.4f);
    if (cameraLook) {
        currentCameraSetAngleX(cameraAngleX);
        currentCameraSetAngleY(cameraAngleY);
    }
    // Must follow the use of dx and dy, or each difference would be lost. It also runs while
    // looking is off, so the movement does not pile up.
    cameraLastMouseX = static_cast<int16_t>(mouseX);
    cameraLastMouseY = static_cast<int16_t>(mouseY);

    // At night the three lights used here go off and the day lights below are not set. The camera
    // work is all done before this return.
    if (k3dNight()) {
        for (int light = 0; light < 3; ++light) lightEnable(light, 0);
        return;
    }
    lightEnable(0, 0);
    lightNormalizeNormals();
    // The day lights follow the camera's view, so what the user faces is lit from the viewer's
    // side. The second, much weaker one has its z turned round to give a little light from another
    // side.
    const float lx = cameraLookX(camera), lz = cameraLookZ(camera);
    lightSetDirectional(1, lx, -0.25f, lz, 0.65f, 0.65f, 0.65f, 500.0f, 1.0125f);
    lightSetDirectional(2, lx, -0.25f, -lz, 0.03f, 0.03f, 0.07f, 500.0f, 1.0f);
}

// ---------------------------------------------------------------- drawing

void CourseEditor::render() {
    // Without a window the scene is still prepared and drawn, but the 2D steps at the end are
    // skipped.
    KWindow* window = g_gui ? g_gui->window() : nullptr;
    if (window) window->begin3DMode(true, true, 0);
    // The status line shows this frame's polygons.
    engineSettings.trianglesDrawn = 0;
    // The value -1 means no light build is running.
    if (lightBuildState == -1) {
        currentCameraSetRange(2.0f, 500000.0f);
        cameraSetCurrent(0);
        currentCameraApply();
        // The frame's object lists first: the animation step walks them, and last frame's may
        // still name objects that a build deleted since.
        k3dPrepareFrame();
        k3dAnimateObjects();
        // Has to come before k3dDrawObjects, so that the draw works with this frame's choice of
        // tiles.
        if (terrain) terrain->cullTiles();
        k3dDrawObjects();
    } else if (g_d3d9Device) {
        // The light build owns the frames: the scene stays black until it is done.
        g_d3d9Device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000u, 1.0f, 0);
    }
    if (!window) return;
    window->end3DMode();
    // The panels draw over the scene in the GUI's own 2D states.
    if (g_d3d9Device) {
        // The 3D pass leaves its own render states on the device. They are put back before the
        // panels are drawn, and the viewport is set to the game area again.
        KGraphicD3D9::restoreFixedFunction2D(g_d3d9Device);
        if (auto* d3d9 = dynamic_cast<KWindowD3D9*>(window)) d3d9->setGameAreaViewport();
    }
    window->setWorldView(0.0f, 0.0f, 0.0f, 1.0f, false);
}

// The terrain mode belongs wholly to the terrain editor: it returns before the labels and
// handleInput, so no other mode's keys or clicks act while it is on.
void CourseEditor::frame() {
    if (mode == kModeTerrain) {
        TerrainEditor* editor = terrainEditor();
        if (editor && g_gui) {
            g_gui->setFont(kTerrainPanelFont);
            editor->update(*g_gui);
        }
        return;
    }
    // The labels go first: the panels, drawn over them, stay readable where a label runs under one.
    // A running light build draws no scene, so nothing to label either.
    if (mode != kModePreview && mode != kModeScalePrompt && lightBuildState == -1 && font) drawLabels();
    // The labels leave their last colour in the shared font; white is the state the panels start
    // from.
    if (font) font->setColor(1, 1, 1, 1);
    handleInput();
}

// Needs a font, which frame tests before the call. The colour is set once for each group of
// labels, so a new label takes the colour of the group it is put in.
void CourseEditor::drawLabels() {
    CourseSlot& course = courses[static_cast<size_t>(currentCourse)];
    font->setColor(0, 0, 0, 1);
    drawLabel(course.startLineObject, "start line");
    drawLabel(course.finishLineObject, "finish line");

    font->setColor(0, 1, 1, 1);
    for (const Bend& bend : course.bends) {
        markerLabel(*font, bend.firstObject, "enter");
        markerLabel(*font, bend.secondObject, "exit");
    }
    char text[64];
    if (mode == kModeConeMarkers)
        for (size_t s = 0; s < course.coneSets.size(); ++s) {
            const std::vector<int>& cones = course.coneSets[s]->cones();
            for (size_t c = 0; c < cones.size(); ++c) {
                // Both numbers count from 1: the third cone of the first set reads "1:3".
                std::snprintf(text, sizeof text, "%i:%i", static_cast<int>(s) + 1, static_cast<int>(c) + 1);
                markerLabel(*font, cones[c], text);
            }
        }
    if (mode == kModeCourseLayout) {
        font->setColor(0, 1, 0, 1);
        for (size_t i = 0; i < course.alignPairs.size(); ++i) {
            std::snprintf(text, sizeof text, "a %i", static_cast<int>(i) + 1);
            markerLabel(*font, course.alignPairs[i].firstObject, text);
            markerLabel(*font, course.alignPairs[i].secondObject, text);
        }
        font->setColor(1, 0, 0, 1);
        for (size_t i = 0; i < course.waypointEntities.size(); ++i) {
            const int object = course.waypointEntities[i]->object();
            std::snprintf(text, sizeof text, "wp %i", static_cast<int>(i) + 1);
            markerLabel(*font, object, text);
            // wrapIndex counts from 1 like the label, so with wrapIndex 4 the waypoint at index 3
            // is marked. The word is moved up and left by 14 pixels to stay clear of the "wp 4"
            // text.
            if (static_cast<int>(i) + 1 == course.wrapIndex) markerLabel(*font, object, "wrap", -14, -14);
        }
        font->setColor(0, 1, 0, 1);
        for (const StartPoint& start : startPoints) {
            std::snprintf(text, sizeof text, "%im, %if, %iy", start.miles, start.furlongs, start.yards);
            markerLabel(*font, start.object, text);
        }
    }
    font->setColor(1, 1, 1, 1);
    if (mode == kModeCreateRails)
        for (course::cRailMarkers* set : railSets) set->drawLabels(font.get());
    if (mode == kModeCrowdZones)
        for (const auto& zone : crowdZones) zone->drawLabels(font.get());
}

// ---------------------------------------------------------------- marker, stand and window steps

namespace {

template <typename Sets>
void deselectAll(Sets& sets) {
    for (auto& set : sets) set->setSelected(false);
}

}  // namespace

void CourseEditor::railSetStep() {
    if (getMouseY() > kMarkerMouseTop) editSets(railSets, terrain.get(), leftClick, rightClick);
    if (keyReleased(kR)) {
        // Clears the old selection before the new set is added, so that earlier sets do not go on
        // taking clicks meant for the new one.
        deselectAll(railSets);
        railSets.push_back(new course::cRailMarkers(terrain.get()));
    }
    // Rails are written into the course folder: a map never saved has none yet.
    if (keyReleased(kB) && !courseMap.folder().empty()) {
        // Clears the rails folder once, before the loop. Inside the loop it would remove the rails
        // the earlier sets had just written.
        courseMap.cleanRailsFolder(false);
        for (course::cRailMarkers* set : railSets) set->buildRails(set->side(), courseMap.folder(), editorFolder);
    }
}

void CourseEditor::crowdZoneStep() {
    editSets(crowdZones, terrain.get(), leftClick, rightClick);
    if (keyReleased(kR)) {
        deselectAll(crowdZones);
        // The zone gets the address of railSets, not a copy, so it also sees rail sets that are
        // added later.
        crowdZones.push_back(std::make_unique<course::cCrowdMarkers>(terrain.get(), crowdPictures.get(), &railSets));
    }
}

void CourseEditor::linkCrowdToStand() {
    if (leftClick != 2) return;
    for (const auto& entity : entities) {
        if (entity->type != "stands" || !underMouse(entity->object())) continue;
        for (const auto& zone : crowdZones) {
            if (!zone->isSelected()) continue;
            // The link is kept on both sides: the stand stores the zone's number, and the zone
            // takes the stand as its surface. More than one selected zone can be linked with one
            // click.
            entity->links.push_back(zone->zoneId());
            zone->setSurface(entity->object());
        }
        // A hit on a stand ends the mode even if no zone was selected. A click beside the stands
        // leaves the mode as it is, so the user can try again.
        mode = kModeCrowdZones;
        crowdOnStand = 1;
    }
}

void CourseEditor::selectWindows() {
    // A right click ends the window selection. It is used up here, so that the mode it returns to
    // does not act on it too.
    if (rightClick == 2) {
        rightClick = 0;
        mode = kModePlaceEntities;
    }
    if (leftClick != 2) return;
    for (const auto& entity : entities) {
        if (entity->type != "stands" || !underMouse(entity->object())) continue;
        // Answers for the pick that underMouse has just made, so no other pick may come between
        // the two.
        const int limb = pickedLimb();
        entity->windows.push_back(limb);
        limbSetSecondTexture(entity->object(), limb, skyImage);
        // Written at once after each window, so the entity's data file has the new list without a
        // map save.
        course::EntityProperties::write(*entity, entity->dataFile, entity->object());
    }
}

void CourseEditor::insertRailMarker() {
    if (rightClick != 2) return;
    for (course::cRailMarkers* set : railSets) {
        float x, y, z;
        // The selection is tested first, so the ground is picked only for a set that will take the
        // marker. A click off the ground inserts nothing, but still goes back to the rail mode
        // below.
        if (set->isSelected() && pickGround(x, y, z)) set->insertMarker(x, y, z);
    }
    rightClick = 0;
    mode = kModeCreateRails;
}

void CourseEditor::insertCourseMarker() {
    if (rightClick != 2) return;
    CourseSlot& course = courses[static_cast<size_t>(currentCourse)];
    if (course.route) {
        const std::vector<course::RoutePoint>& points = course.route->points();
        // The route point each waypoint stands on, walking both in order.
        std::vector<int> recorded;
        size_t waypoint = 0;
        for (size_t i = 0; i < points.size() && waypoint < course.waypointEntities.size(); ++i) {
            const int object = course.waypointEntities[waypoint]->object();
            if (planeDistance(static_cast<float>(points[i].x), static_cast<float>(points[i].z), objectPositionX(object),
                              objectPositionZ(object)) < kNearRoutePoint) {
                recorded.push_back(static_cast<int>(i));
                ++waypoint;
            }
        }
        float x, y, z;
        int near = -1;
        // Takes the first route point near the mouse, not the nearest one. If the ground is not
        // hit, x, y and z are not read and near stays -1.
        if (pickGround(x, y, z))
            for (size_t i = 0; i < points.size() && near < 0; ++i)
                if (planeDistance(static_cast<float>(points[i].x), static_cast<float>(points[i].z), x, z) < kNearRoutePoint)
                    near = static_cast<int>(i);
        if (near >= 0) {
            // Finds the two recorded waypoints the click lies between. With recorded 0, 12 and 30
            // and near 20, after becomes 1 and the new waypoint is put at 2. With near 40 the last
            // entry takes it and it goes to 3, the end; ahead of the first entry, after stays -1
            // and it goes to 0.
            int after = -1;
            for (size_t e = 0; e < recorded.size() && after < 0; ++e) {
                const bool last = e + 1 == recorded.size();
                if (recorded[e] <= near && (last || near <= recorded[e + 1])) after = static_cast<int>(e);
            }
            addWaypoint(x, y, z, after + 1);
        }
    }
    rightClick = 0;
    mode = kModeCourseLayout;
}

void CourseEditor::splitMarkers() {
    // Taken before the loop because it appends to railSets. The new sets are not visited, so they
    // are not split again.
    const size_t setCount = railSets.size();
    for (size_t s = 0; s < setCount; ++s) {
        course::cRailMarkers* set = railSets[s];
        const course::PlacedEntity* selected = set->current();
        if (!set->isSelected() || !selected) continue;
        // Finds the selected marker's place by its object number. That marker stays as the last
        // one of the old set: with six markers and k = 2, markers 0 to 2 stay and 3 to 5 move.
        int k = -1;
        for (int i = 0; i < set->markerCount() && k < 0; ++i)
            if (set->markerObject(i) == selected->object()) k = i;
        if (k < 0) continue;
        // The positions are copied out before removeMarkersFrom, as they are read from the objects
        // of the markers being removed. Each is moved 5 units along z, so the new row does not
        // continue exactly on the old line.
        std::vector<Vec3> moved;
        for (int i = k + 1; i < set->markerCount(); ++i) {
            const int object = set->markerObject(i);
            moved.emplace_back(objectPositionX(object), objectPositionY(object), objectPositionZ(object) + 5.0f);
        }
        set->removeMarkersFrom(k + 1);
        const std::string folder = courseMap.folder();
        // Both halves are built again, as the old set's rails still ran through the markers it has
        // lost. Without a course folder only the markers are split.
        if (!folder.empty()) set->buildRails(set->side(), folder, editorFolder);
        auto* split = new course::cRailMarkers(terrain.get());
        railSets.push_back(split);
        for (const Vec3& p : moved) split->addMarker(p.x, p.y, p.z);
        if (!folder.empty()) split->buildRails(split->side(), folder, editorFolder);
    }
    mode = kModeCreateRails;
}

void CourseEditor::terrainStep() {
    if (!terrain) return;
    // The terrain is brought up to date first, so that everything dropped below lands on this
    // frame's heights.
    terrain->update();
    for (const auto& entity : entities) {
        const int object = entity->object();
        if (entity->type != "photos" && entity->onTerrain) terrain->dropObjectToGround(object);
        if (entity->type == "billboards") {
            terrain->dropObjectToGround(object);
            // A billboard is raised from a fresh drop each time, so the raise does not add up from
            // frame to frame. A height of 210 lifts it by 210 / 2.1 = 100.
            objectPosition(object, objectPositionX(object),
                           objectPositionY(object) + objectSizeY(object, 1) / kBillboardRaise, objectPositionZ(object));
        }
    }
    for (course::cRailMarkers* set : railSets) set->dropToGround(terrain.get());
    TerrainEditor* editor = terrainEditor();
    // Everything below runs only in the frame in which the terrain editor reports that it is
    // finished.
    if (!editor || !editor->takeFinished()) return;
    changeFolder(editorFolder);
    showWaitScreen();
    editor->setActive(false);
    if (courseMap.isLoaded()) editor->save(editorFolder.c_str(), courseMap.terrainFolder().c_str());
    // Clears the clicks that ended the terrain work, so the placing mode does not act on them.
    leftClick = rightClick = 0;
    mode = kModePlaceEntities;
    changeFolder(editorFolder);
}

// ---------------------------------------------------------------- scene utilities

void CourseEditor::ensureTerrain() {
    // Can be called as often as needed; only the first call creates the terrain and the first rail
    // set and crowd zone.
    if (terrain) return;
    auto owned = std::make_unique<TerrainEditor>(1000.0f, 1000.0f);
    // Taken before owned is moved from. The manager then owns the editor, while the tile maker and
    // attach go on using this plain pointer, so it must not be kept beyond the terrain's life.
    TerrainEditor* editor = owned.get();
    auto maker = [editor](cTerrainTextureCache* cache) -> std::unique_ptr<cTerrain> {
        return std::make_unique<cTerrainEdit>(cache, editor);
    };
    terrain = std::make_unique<cTerrainManager>(1, 1, 1000.0f, 1000.0f, maker, std::move(owned));
    // Has to wait until the manager exists, since the editor is given a pointer to it.
    editor->attach(terrain.get());
    railSets.push_back(new course::cRailMarkers(terrain.get()));
    crowdZones.push_back(std::make_unique<course::cCrowdMarkers>(terrain.get(), crowdPictures.get(), &railSets));
}

void CourseEditor::loadSky(const char* path) {
    if (!path || !*path) return;
    const std::string file(path);
    const size_t slash = file.find_last_of("/\\");
    // The map keeps only the file name; the picture itself is loaded below from the full path.
    courseMap.setSky(slash == std::string::npos ? file : file.substr(slash + 1));
    course::PlacedEntity* sky = findSceneEntity(kEntitySky);
    if (sky) {
        // The image number is read from the object, so this has to come before objectDestroy. The
        // entity stays and its object number is used again for the new sphere.
        const int image = limbTextureImage(sky->object(), 0);
        if (image > 0) imageDelete(image);
        objectDestroy(sky->object());
    } else {
        overlayEntities.push_back(std::make_unique<course::PlacedEntity>(kEntitySky, objectFreeNumber(), -1));
        sky = overlayEntities.back().get();
    }
    const int image = imageFreeNumber();
    imageLoad(path, image);
    const int object = sky->object();
    if (!objectMakeSphereEx(object, kSkyDiameter, 10, 10)) return;
    objectTexture(object, image);
    // The camera is inside the sphere and sees its back faces, so culling has to be off or the sky
    // would not show.
    objectSetCull(object, 0);
    objectSetLight(object, 0);
    objectPosition(object, 0.0f, kSkyHeight, 0.0f);
}

// Members are destroyed in reverse order, so the scene goes first. It holds pointers to the route
// and the map, and a new member order would have to keep that.
struct CourseEditor::FurlongPreview {
    std::unique_ptr<course::cCourseMap> map;
    std::unique_ptr<course::cCourseRoute> route;
    std::unique_ptr<course::cCourseScene> scene;
};

namespace {

// The preview lays its posts along this course of the saved map, for a race of this length.
constexpr int kPreviewCourse = 4, kPreviewMiles = 2, kPreviewFurlongs = 4;

}  // namespace

void CourseEditor::showFurlongPosts() {
    // The rails' supports as boxes, for the posts to keep clear of.
    std::vector<int> supports;
    for (course::cRailMarkers* set : railSets)
        if (const course::cRailGroup* group = set->group())
            for (const course::SupportPoint& post : group->supportPoints) {
                const int box = objectFreeNumber();
                // Only boxes that were made are put in supports, so the clean-up at the end
                // deletes nothing else.
                if (!objectMakeBox(box, 5.0f, 60.0f, 5.0f)) continue;
                objectPosition(box, post.x, post.y, post.z);
                objectRotate(box, 0.0f, post.heading, 0.0f);
                supports.push_back(box);
            }
    // The posts come from the saved map: a course never saved has none to show.
    if (!mapPath.empty()) {
        auto owned = std::make_unique<FurlongPreview>();
        FurlongPreview& preview = *owned;
        preview.map = std::make_unique<course::cCourseMap>();
        preview.map->load("", mapPath);
        preview.route = std::make_unique<course::cCourseRoute>();
        course::cCourseRoute& route = *preview.route;
        int mapCourses = 0;
        // Counts the saved map's courses that have waypoints. With exactly one, the handedness and
        // the chute from the editor's slots are not applied.
        for (int c = 0; c < course::kCourseCount; ++c) mapCourses += preview.map->waypointCount(c) > 0 ? 1 : 0;
        if (mapCourses != 1)
            for (int c = 0; c + 1 < kCourseSlotCount; ++c) {
                if (courses[static_cast<size_t>(c)].waypointEntities.empty()) continue;
                route.setLeftHanded(courses[static_cast<size_t>(c)].leftHanded != 0);
                for (int chute : {kSlotEndChute, kSlotEndChute2})
                    if (courses[static_cast<size_t>(chute)].route && joinsCourse(c, chute)) {
                        // The first of the two end chutes that has a route and joins this course
                        // is used. The route is borrowed from the editor's slot and stays owned
                        // there.
                        route.setSubRoute(courses[static_cast<size_t>(chute)].route.get());
                        break;
                    }
            }
        preview.scene = std::make_unique<course::cCourseScene>(&route, preview.map.get(), false);
        preview.scene->setAssetFolder(editorFolder);
        preview.scene->loadPostModels();
        // The terrain has to be known before the route is built, and the distance table before the
        // posts are placed along it.
        route.setTerrain(terrain.get());
        // A course too short for the preview's race shows no posts rather than ending the editor.
        route.setQuietStartSearch(true);
        route.buildFromMap(*preview.map, kPreviewCourse, kPreviewMiles, kPreviewFurlongs, 0);
        route.buildDistanceTable();
        preview.scene->placePostsAtRails(supports);
        // The deleter travels with the pointer, so the holder can be destroyed where
        // FurlongPreview is only declared. Assigning it also frees an earlier preview.
        furlongPreview = {owned.release(), [](FurlongPreview* p) { delete p; }};
    }
    // The boxes serve only while the posts are being placed. They are deleted also when no map was
    // saved and no posts were made.
    for (int box : supports) objectDelete(box);
}
