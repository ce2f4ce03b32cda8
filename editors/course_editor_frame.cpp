// The editor frame: the mode step, the mode panels, menus, help and status line.
#include <algorithm>
#include <cstdio>
#include <string>

#include "editors/course_editor.h"
#include "editors/course_editor_steps.h"
#include "editors/editor_list_panel.h"
#include "editors/entity_browser.h"
#include "editors/terrain_editor.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/camera_placement.h"
#include "engine3d/core/editor_commands.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_record.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_objects.h"
#include "framework/graphics/KGraphic.h"
#include "framework/input/KInput.h"
#include "framework/text/KTrueText.h"

using namespace editorkeys;

namespace {

// The panels are laid out in fixed pixels for a screen 1024 wide. The help box ends at kBarTop,
// where the status bar begins, so the two meet at 740 and a change to one must keep the other in
// step.
constexpr int kScreenWidth = 1024;
constexpr int kBarTop = 740, kBarBottom = 768, kBarTextY = 741;
constexpr int kPanelFontHeight = 12, kPromptFontHeight = 32;
constexpr int kRow1 = 28, kRow2 = 56, kRow3 = 84, kRow4 = 112, kRow5 = 140;
// The status line's columns; the map name is cut to the room before the next one.
constexpr int kStatusFps = 150, kStatusPolygons = 230, kStatusEntity = 420, kStatusMode = 600, kStatusDistance = 830;
// viewStartPoints tries kStartDistances lengths in steps of one furlong, beginning at
// kShortestStartFurlongs: 5 to 24 furlongs, which is 0 miles 5 furlongs up to 3 miles 0 furlongs.
constexpr float kStartSphereSize = 10.0f, kStartSphereRaise = 20.0f, kFinishPostRaise = 20.0f;
constexpr int kStartDistances = 20, kShortestStartFurlongs = 5;

// The position in this table is the slot number that a click stores in currentCourse, so the order
// must match the course slots. A larger kCourseSlotCount without new names here would leave null
// labels at the end.
const char* const kCourseNames[kCourseSlotCount] = {"flat turf 1", "flat turf 2", "flat turf 3", "dirt 1",
                                                   "dirt 2",      "hurdles 1",   "hurdles 2",   "jumps 1",
                                                   "jumps 2",     "jumps cc",    "parade",      "end chute",
                                                   "end chute 2"};

struct Colour {
    float r, g, b;
};
constexpr Colour kGreen{0, 1, 0}, kBlue{0, 0, 1}, kRed{1, 0, 0}, kYellow{1, 1, 0}, kCyan{0, 1, 1};

// The editor's modes that show the menus and a status line name.
const char* modeName(int mode) {
    switch (mode) {
    case kModeCourseLayout: return "| mode = course layout";
    case kModeCreateRails: return "| mode = create rails";
    case kModePlaceEntities: return "| mode = place entities";
    case kModeCrowdZones: return "| mode = create crowd zones";
    // Modes such as lights and cone markers have no name here. drawStatus leaves the mode column
    // blank when it gets null.
    default: return nullptr;
    }
}

// With no font the call does nothing, so the callers need no check of their own before drawing.
void text(KTrueText* font, const char* line, int x, int y) {
    if (font) font->drawStringFromLeft(line, x, y);
}

void bottomBar(CourseEditor& editor) {
    if (editor.panelGraphic) editor.panelGraphic->drawRect(0, kBarTop, kScreenWidth, kBarBottom, 0.5f, 0.5f, 0.5f, 0.8f);
}

// Draws the button and tests it in one call, and moves penX on to the place of the next one. A
// button therefore has to be called on each frame it should be seen, not just when a click is
// expected.
bool pressed(CourseEditor& editor, const char* label, int& penX, int penY, Colour c) {
    return editor.button(label, penX, penY, c.r, c.g, c.b);
}

// Asks about each object by its own number and returns the first match in list order, which need
// not be the one nearest the camera. Entities whose object number is 0 or less have nothing to hit
// and are passed over.
course::PlacedEntity* firstUnderMouse(std::vector<course::PlacedEntity*>& list) {
    const int mx = getMouseX(), my = getMouseY();
    for (course::PlacedEntity* entity : list)
        if (entity->object() > 0 && pickObject(mx, my, entity->object(), entity->object()) == entity->object())
            return entity;
    return nullptr;
}

// Picks once for the whole scene and then looks for the picked number in the list. The loop
// doesn't stop at the hit, because it also has to clear the editing mark on the other entities; a
// click on nothing clears the mark on the whole list. The template serves both plain pointers and
// unique_ptr, as &*entity gives a plain pointer from either.
template <typename List>
course::PlacedEntity* pickFrom(List& list) {
    if (list.empty()) return nullptr;
    const int under = pickObjectUnder(getMouseX(), getMouseY());
    course::PlacedEntity* hit = nullptr;
    for (auto& entity : list) {
        // The test on hit keeps the mark on one entity at most, even if two share an object
        // number. Without the test for 0, a miss would match an entity that has no object.
        const bool isHit = !hit && under != 0 && entity->object() == under;
        entity->setEditing(isHit);
        if (isHit) hit = &*entity;
    }
    return hit;
}

// The scale prompt: typed digits, Backspace, and Return or Escape to close.
void scalePrompt(CourseEditor& editor) {
    KTrueText* font = editor.font.get();
    if (font) font->setHeight(kPromptFontHeight);
    text(font, "Enter original scale for map: ", 100, 100);
    text(font, editor.scaleText.c_str(), 100, 200);
    // Takes digits from the main row and from the keypad, and relies on the ten key codes of each
    // row following one another. The break leaves just the inner loop, so a frame adds at most one
    // digit from each row.
    for (int first : {kDigit0, kPad0})
        for (int digit = 0; digit < 10; ++digit)
            if (keyReleased(first + digit)) {
                editor.scaleText += static_cast<char>('0' + digit);
                break;
            }
    // pop_back on an empty string is undefined, so Backspace is ignored once the text has gone.
    if (keyReleased(kBackspace) && !editor.scaleText.empty()) editor.scaleText.pop_back();
    text(font, "Press return to scale", 100, 400);
    text(font, "Press escape to cancel", 100, 500);
    const bool done = keyReleased(kReturn) != 0;
    if (keyReleased(kEscape) || done) {
        // The panels share this font and button sizes its box from it, so the small height must be
        // back before the menus are drawn again.
        if (font) font->setHeight(kPanelFontHeight);
        editor.mode = kModeCourseLayout;
    }
}

// A prompt mode's bar and line; false in the other modes.
bool promptMode(CourseEditor& editor) {
    KTrueText* font = editor.font.get();
    // Declared outside the switch because, in the preview, prompt points into this buffer until
    // the text is drawn below.
    char line[160];
    const char* prompt = nullptr;
    const char* aside = nullptr;
    switch (editor.mode) {
    case kModePreview:
        std::snprintf(line, sizeof line,
                      "Percent: %.1f   Use up and down arrow keys to move horse. Right click to finish",
                      static_cast<double>(editor.previewState.percent));
        prompt = line;
        break;
    case kModeWrapPoint: prompt = "Select spline point directly before course wraps round (e.g. from chute)"; break;
    case kModeAddAlignMarker:
        // One mode covers both picks of the pair: alignPicking is 0 until the first point is
        // taken, and the panel's buttons set it back to 0 before they enter the mode.
        prompt = editor.alignPicking ? "Select second course point (right click)" : "Select first course point (right click)";
        aside = "Space to break out";
        break;
    case kModeAddBend:
        prompt = editor.bendPicking ? "Select bend exit point marker" : "Select bend entrance point marker";
        break;
    case kModeDeleteBend: prompt = "Select bend marker to delete (right click)"; break;
    case kModeDeleteAlignMarker:
        prompt = "Select align marker to delete (right click)";
        aside = "Space to break out";
        break;
    case kModeMoveMarkers: prompt = "Select align marker to modify (right click) and move with arrow keys"; break;
    case kModeEndPoint: prompt = "Press numkeys 4 and 1 to move end point. Right click to finish."; break;
    case kModeLinkCrowdToStand: prompt = "Select stand to link crowd to"; break;
    case kModeSelectWindows: prompt = "Select windows on entity. Right click to finish."; break;
    case kModeInsertRailMarker: prompt = "Right click to insert rail marker at position."; break;
    case kModeInsertCourseMarker: prompt = "Right click to insert course marker at position."; break;
    // Leaves before the bar is drawn, so handleInput goes on to the normal menus and panels.
    default: return false;
    }
    bottomBar(editor);
    text(font, prompt, 1, kBarTextY);
    if (aside) text(font, aside, 500, kBarTextY);
    // The menus aren't drawn while a prompt is up, so there is no Course button to leave by. This
    // mode gets its own Finish button at the top of the screen instead.
    if (editor.mode == kModeMoveMarkers) {
        int pen = 2;
        if (pressed(editor, "Finish", pen, 1, kGreen)) editor.mode = kModeCourseLayout;
    }
    return true;
}

void courseLayoutPanel(CourseEditor& editor) {
    CourseSlot& course = editor.courses[static_cast<size_t>(editor.currentCourse)];
    int pen = 2;
    // Each row starts again from a fresh pen, and each button moves the pen to the right. The red
    // label marks the current slot.
    for (int slot = 0; slot < kCourseSlotCount; ++slot)
        if (pressed(editor, kCourseNames[slot], pen, kRow1, slot == editor.currentCourse ? kRed : kBlue))
            editor.currentCourse = slot;

    pen = 2;
    // The hand in force is drawn at full red and the other at half. leftHanded changes at the
    // click, so the second button already shows the new state in the same frame.
    if (editor.button("Left handed course", pen, kRow2, course.leftHanded ? 1.0f : 0.5f, 0, 0)) course.leftHanded = 1;
    if (editor.button("Right handed course", pen, kRow2, course.leftHanded ? 0.5f : 1.0f, 0, 0)) course.leftHanded = 0;
    if (pressed(editor, "Show Furlong Posts", pen, kRow2, kGreen)) editor.showFurlongPosts();

    pen = 2;
    if (pressed(editor, "Build Course", pen, kRow3, kGreen)) editor.rebuildCourse();
    if (pressed(editor, "Insert Marker", pen, kRow3, kGreen)) editor.mode = kModeInsertCourseMarker;
    if (pressed(editor, "Wrap Point", pen, kRow3, kGreen)) editor.mode = kModeWrapPoint;
    if (pressed(editor, "End Point", pen, kRow3, kGreen)) editor.mode = kModeEndPoint;
    if (pressed(editor, "Add Bend", pen, kRow3, kGreen)) {
        // Starts again at the bend's entrance, even when an earlier pick was left after its first
        // marker.
        editor.bendPicking = 0;
        editor.mode = kModeAddBend;
    }
    if (pressed(editor, "Delete Bend", pen, kRow3, kGreen)) editor.mode = kModeDeleteBend;
    if (pressed(editor, "View Start Points", pen, kRow3, kGreen)) editor.viewStartPoints();
    if (pressed(editor, "Clear Start Points", pen, kRow3, kGreen)) editor.clearStartPoints();

    pen = 0;
    // Both marker kinds share one picking mode. alignKind carries the difference, 1 for align and
    // 2 for leave, and must be set before the points are picked.
    for (int kind : {1, 2})
        if (pressed(editor, kind == 1 ? "Add align marker" : "Add leave marker", pen, kRow4, kYellow)) {
            editor.alignPicking = 0;
            editor.alignKind = kind;
            editor.mode = kModeAddAlignMarker;
        }
    if (pressed(editor, "Delete align marker", pen, kRow4, kYellow)) editor.mode = kModeDeleteAlignMarker;
    if (pressed(editor, "Apply align markers", pen, kRow4, kYellow)) {
        // The wait screen has to come first, since the alignment runs inside this same frame.
        editor.showWaitScreen();
        editor.alignCourseToRails();
    }
    if (pressed(editor, "Manually move markers", pen, kRow4, kYellow)) editor.mode = kModeMoveMarkers;
    if (pressed(editor, "Update rotation", pen, kRow4, kYellow)) editor.refreshHeadings();

    pen = 0;
    if (pressed(editor, "Edit cone markers", pen, kRow5, kCyan)) editor.mode = kModeConeMarkers;
}

// The panel of the current mode; false when the panel step must end at once.
bool modePanel(CourseEditor& editor) {
    int pen = 2;
    switch (editor.mode) {
    case kModePlaceEntities: {
        const char* tools[3] = {"Single", "Spray", "Clear"};
        // placeState is the index into tools: 0 places single entities, 1 sprays and 2 clears.
        // Blue marks the tool in use.
        for (int tool = 0; tool < 3; ++tool)
            if (pressed(editor, tools[tool], pen, kRow1, tool == editor.placeState ? kBlue : kGreen))
                editor.placeState = tool;
        if (pressed(editor, "Select Windows", pen, kRow1, kGreen)) editor.mode = kModeSelectWindows;
        break;
    }
    case kModeLights:
        if (pressed(editor, "Build Lighting", pen, kRow1, kGreen)) {
            editor.startLightBuild();
            // A state other than -1 means that a build has begun. Returning false drops the rest
            // of this panel and the status line for the frame, and update then steps the build on
            // the following frames. If no build began, the panel is drawn on as usual.
            if (editor.lightBuildState != -1) return false;
        }
        pressed(editor, "Colour", pen, kRow1, kGreen);
        pressed(editor, "Direction", pen, kRow1, kGreen);
        break;
    case kModeCourseLayout: courseLayoutPanel(editor); break;
    case kModeCreateRails:
        if (pressed(editor, "Build Rails", pen, kRow1, kGreen)) editor.rebuildSelectedRails();
        if (pressed(editor, "Insert Marker", pen, kRow1, kGreen)) editor.mode = kModeInsertRailMarker;
        if (pressed(editor, "Split Markers", pen, kRow1, kGreen)) editor.mode = kModeSplitMarkers;
        if (pressed(editor, "Toggle Support Side", pen, kRow1, kGreen)) editor.toggleSupportSide();
        if (pressed(editor, "Join Rails", pen, kRow1, kGreen)) editor.setRailJoin(1);
        if (pressed(editor, "Split Rails", pen, kRow1, kGreen)) editor.setRailJoin(0);
        if (pressed(editor, "Finish Rail Set", pen, kRow1, kGreen)) editor.finishRailSet();
        break;
    case kModeConeMarkers:
        if (pressed(editor, "Build Cone Markers", pen, kRow1, kGreen)) editor.rebuildConeSets();
        if (pressed(editor, "Finish Cone Markers", pen, kRow1, kGreen)) editor.finishConeSet();
        break;
    case kModeCrowdZones:
        // Ground takes effect at once, while Stand first opens the mode in which a stand is
        // picked. crowdOnStand isn't changed by the Stand click itself.
        if (pressed(editor, "Ground", pen, kRow1, editor.crowdOnStand == 0 ? kBlue : kGreen)) editor.crowdOnStand = 0;
        if (pressed(editor, "Stand", pen, kRow1, editor.crowdOnStand == 1 ? kBlue : kGreen))
            editor.mode = kModeLinkCrowdToStand;
        if (pressed(editor, "Build Crowd", pen, kRow1, kGreen)) editor.buildCrowds(false);
        if (pressed(editor, "Finish Crowd Zone", pen, kRow1, kGreen)) editor.finishCrowdZone();
        if (pressed(editor, "Change Density", pen, kRow1, kGreen)) editor.changeDensity();
        break;
    default: break;
    }
    return true;
}

// A text cut with "..." to the width, for the status line's columns.
std::string fitted(KTrueText* font, const std::string& line, float width) {
    // A line that fits, or one that can't be measured for want of a font, comes back uncut.
    // Otherwise characters go from the end until the rest fits together with its dots; a width too
    // small for any character leaves the dots alone.
    if (!font || font->getStringWidth(line.c_str(), 0, 1) <= width) return line;
    std::string cut = line;
    while (!cut.empty() && font->getStringWidth((cut + "...").c_str(), 0, 1) > width) cut.pop_back();
    return cut + "...";
}

// Adds up the primitives of the object's meshes. An object number without a record counts as 0,
// and empty mesh entries are skipped.
int polygonsOf(int object) {
    const objectRecord* record = objectGet(object);
    if (!record) return 0;
    int sum = 0;
    for (const K3D::cMesh* mesh : record->meshes)
        if (mesh) sum += mesh->primitiveCount;
    return sum;
}

}  // namespace

// ---------------------------------------------------------------- the mode step

void CourseEditor::update() {
    sceneHousekeeping();
    // One mode's step runs per frame. A step may change mode, but the new mode's own step waits
    // for the next update.
    switch (mode) {
    // Runs for a single frame, as it ends by switching to course layout. Later entries to the
    // layout skip this set-up.
    case kModeStart:
        loadPreviewActor();
        // A map can be loaded before the first update, as the session's open does, and such a map
        // must not be given the default sky.
        if (!courseMap.isLoaded()) loadSky("3D/sky/sky_englishspring.jpg");
        ensureTerrain();
        currentCameraSetPosition(0.0f, 100.0f, -100.0f);
        mode = kModeCourseLayout;
        break;
    case kModeScalePrompt: trackMouseButtons(); break;
    case kModeCreateRails:
    case kModeCourseLayout:
    case kModePlaceEntities:
    case kModeCrowdZones:
        updateCamera();
        trackMouseButtons();
        if (mode == kModeCreateRails) railSetStep();
        else if (mode == kModeCourseLayout) courseLayoutStep();
        else if (mode == kModePlaceEntities) entityStep();
        else crowdZoneStep();
        // The right click is taken away after the mode's step, so the step can still act on it. It
        // also ends the camera look.
        if (rightClick == 2) {
            cameraLook = 0;
            rightClick = 0;
        }
        break;
    case kModeLights:
        updateCamera();
        trackMouseButtons();
        // A running build takes the frame: the markers' own steps wait with it.
        if (lightBuildState != -1) {
            stepLightBuild();
            return;
        }
        break;
    case kModeCameraOnly:
    case kModeLinkCrowdToStand:
    case kModePreview:
    case kModeWrapPoint:
    case kModeEndPoint:
    case kModeAddBend:
    case kModeDeleteBend:
    case kModeTerrain:
    case kModeSelectWindows:
    case kModeInsertRailMarker:
    case kModeInsertCourseMarker:
    case kModeSplitMarkers:
    case kModeAddAlignMarker:
    case kModeDeleteAlignMarker:
    case kModeMoveMarkers:
    case kModeConeMarkers:
        updateCamera();
        trackMouseButtons();
        // Unlike the four main modes above, this group doesn't clear the right click here. A step
        // that uses one must reset rightClick itself, as moveFinishPoint and coneMarkersMode do,
        // or the value stays for later code in the frame. kModeCameraOnly has no step and just
        // moves the camera.
        switch (mode) {
        case kModeLinkCrowdToStand: linkCrowdToStand(); break;
        case kModePreview: previewStep(); break;
        case kModeWrapPoint: pickWrapPoint(); break;
        case kModeEndPoint: moveFinishPoint(); break;
        case kModeAddBend: pickBend(); break;
        case kModeDeleteBend: deleteBendAt(); break;
        case kModeTerrain: terrainStep(); break;
        case kModeSelectWindows: selectWindows(); break;
        case kModeInsertRailMarker: insertRailMarker(); break;
        case kModeInsertCourseMarker: insertCourseMarker(); break;
        case kModeSplitMarkers: splitMarkers(); break;
        case kModeAddAlignMarker: pickAlignPair(); break;
        case kModeDeleteAlignMarker: deleteAlignPairAt(); break;
        case kModeMoveMarkers: moveMarkersStep(); break;
        case kModeConeMarkers: coneMarkersMode(); break;
        default: break;
        }
        break;
    default: break;
    }
    // Rail sets and crowd zones are updated whatever the mode is, after its step has run. A
    // running light build is the exception, since it returns above.
    for (course::cRailMarkers* set : railSets) set->update();
    for (const auto& zone : crowdZones) zone->update();
}

// ---------------------------------------------------------------- the panel step

void CourseEditor::handleInput() {
    // The order decides who gets the frame. The scale prompt and the prompt modes return early and
    // so hide the menus; otherwise the lists come first, then menus, help, the mode's panel and
    // the status line, with later drawing on top.
    if (mode == kModeCourseLayout && waypointList) {
        waypointList->update();
        waypointList->draw();
    }
    if (mode == kModeScalePrompt) {
        scalePrompt(*this);
        return;
    }
    if (mode == kModeLights && lightBuildState != -1) {
        char line[64];
        std::snprintf(line, sizeof line, "progress = %i / %i", lightJobIndex, static_cast<int>(lightJobs.size()));
        text(font.get(), line, 0, 120);
    }
    if (promptMode(*this)) return;
    if (mode == kModePlaceEntities && entityBrowser) {
        entityBrowser->update();
        entityBrowser->draw();
    }
    // A click on a menu changes mode at once, so the help, panel and status below already belong
    // to the new mode, while the waypoint list or entity browser above was drawn for the old one.
    drawMenus();
    drawHelp();
    if (!modePanel(*this)) return;
    drawStatus();
}

// The result says whether Help was clicked in this frame; clicks on the other buttons are handled
// here and don't affect it.
bool CourseEditor::drawMenus() {
    int pen = 2;
    const int row = 2;
    if (pressed(*this, "New", pen, row, kRed)) newMap();
    if (pressed(*this, "Load", pen, row, kRed)) loadMapDialog();
    if (pressed(*this, "Save", pen, row, kRed)) saveMap(true);
    if (pressed(*this, "Export", pen, row, kRed)) exportCourse(true, true);
    if (pressed(*this, "Fast Export", pen, row, kRed)) exportCourse(true, false);
    if (pressed(*this, "Camera", pen, row, kRed)) {
        // Moves the mouse from the menu to the middle of the 1024 by 768 screen before the camera
        // look is switched.
        setMousePosition(512, 384);
        cameraLook = cameraLook ? 0 : 1;
    }
    // Without a ground there is nothing to edit and no Finish to leave the terrain mode by.
    if (pressed(*this, "Terrain", pen, row, kRed))
        if (TerrainEditor* editor = terrainEditor()) {
            mode = kModeTerrain;
            editor->setActive(true);
        }
    if (pressed(*this, "Course", pen, row, kRed)) {
        // Gives the cones in all the course slots their set's colour back on leaving the cone
        // mode. This must come before mode is assigned, because the test needs the mode being
        // left.
        if (mode == kModeConeMarkers)
            for (const CourseSlot& course : courses)
                for (const auto& set : course.coneSets)
                    for (int cone : set->cones()) objectColour(cone, set->colour());
        mode = kModeCourseLayout;
    }
    if (pressed(*this, "Rails", pen, row, kRed)) mode = kModeCreateRails;
    if (pressed(*this, "Entities", pen, row, kRed)) mode = kModePlaceEntities;
    if (pressed(*this, "Crowd", pen, row, kRed)) mode = kModeCrowdZones;
    if (pressed(*this, "Lights", pen, row, kRed)) mode = kModeLights;
    if (pressed(*this, "Overlay", pen, row, kRed)) {
        const std::optional<std::string> path =
            fileDialog("Load overlay", "Images\0*.png;*.jpg\0", tracksFolder.c_str(), false);
        // Cancelling the dialog passes an empty path on, so loadOverlay is called either way. Sky,
        // by contrast, leaves the current sky alone on a cancel.
        loadOverlay(path ? path->c_str() : "", false, 1.0f);
    }
    if (pressed(*this, "Sky", pen, row, kRed)) {
        const std::optional<std::string> path =
            fileDialog("Load sky", "Image Files (*.jpg)\0*.jpg\0", tracksFolder.c_str(), false);
        if (path && !path->empty()) loadSky(path->c_str());
    }
    // pressed stands before the route test so that the button is drawn even when the course has no
    // route; a click then does nothing. Swapping the two would make the button vanish.
    if (pressed(*this, "Preview", pen, row, kRed) && courses[static_cast<size_t>(currentCourse)].route) {
        startPreview();
        mode = kModePreview;
    }
    if (pressed(*this, "Scale", pen, row, kRed)) {
        // The prompt appends to this text, so digits from an earlier visit have to go first.
        scaleText.clear();
        mode = kModeScalePrompt;
    }
    pressed(*this, "Mirror", pen, row, kRed);
    if (button("Night Mode", pen, row, k3dNight() ? 1.0f : 0.5f, 0, 0)) k3dSetNight(!k3dNight());
    const bool help = pressed(*this, "Help", pen, row, kRed);
    if (help) showHelp = showHelp ? 0 : 1;
    return help;
}

void CourseEditor::drawHelp() {
    // handleInput returns early in the scale mode, so the second test matters in the one frame
    // where the Scale button has just been clicked and the help must not be drawn over the change.
    if (!showHelp || mode == kModeScalePrompt) return;
    if (panelGraphic) panelGraphic->drawRect(810, 430, kScreenWidth, kBarTop, 0.5f, 0.5f, 0.5f, 0.8f);
    struct Line {
        const char* text;
        int y;
    };
    static const Line common[] = {
        {"F1 - enable camera look", 431}, {"F2 - disable camera look", 456}, {"Y / U overlay alpha", 481}};
    static const Line layout[] = {{"b - build course", 506},      {"space - preview", 531},
                                  {"o - toggle overlay", 556},    {"numpad 7/4 - miles", 581},
                                  {"numpad 8/5 - furlongs", 606}, {"numpad 9/6 - yards", 631},
                                  {"hold tab - slow down camera", 656}};
    // These lines stand 23 pixels apart, not 25 as in the other lists, so that ten of them fit.
    // The last one starts at 506 + 9 * 23 = 713; at 25 it would start at 731 and its 12 high text
    // would run into the bar at 740.
    static const Line entityKeys[] = {{"num 5 - rotate +", 506},   {"num 6 - rotate -", 529},
                                      {"home - scale up", 552},    {"end - scale down", 575},
                                      {"u / j - scale x", 598},    {"i / k - scale y", 621},
                                      {"o / l - scale z", 644},    {"num 1 - move down", 667},
                                      {"num 4 - move up", 690},    {"space - save properties", 713}};
    static const Line crowd[] = {{"numpad 5 - rotate crowd", 506}};
    auto draw = [this](const auto& lines) {
        for (const Line& line : lines) text(font.get(), line.text, 811, line.y);
    };
    // The common keys end at 481, so each mode's own list starts at 506. At most one of the three
    // lists is drawn.
    draw(common);
    if (mode == kModeCourseLayout) draw(layout);
    if (mode == kModePlaceEntities) draw(entityKeys);
    if (mode == kModeCrowdZones) draw(crowd);
}

void CourseEditor::drawStatus() {
    bottomBar(*this);
    KTrueText* face = font.get();
    char line[96];
    // The name starts at x = 1 and may be 150 - 3 = 147 wide, so it ends by 148, just short of the
    // fps column.
    text(face, fitted(face, mapFileName, static_cast<float>(kStatusFps - 3)).c_str(), 1, kBarTextY);
    std::snprintf(line, sizeof line, "| fps = %i", framesPerSecond());
    text(face, line, kStatusFps, kBarTextY);
    std::snprintf(line, sizeof line, "| polygons = %i", k3dStatistic(1));
    text(face, line, kStatusPolygons, kBarTextY);
    if (selectedEntity) {
        std::snprintf(line, sizeof line, "| entity polys = %i", polygonsOf(selectedEntity->object()));
        text(face, line, kStatusEntity, kBarTextY);
    }
    if (const char* name = modeName(mode)) text(face, name, kStatusMode, kBarTextY);
    std::snprintf(line, sizeof line, "| distance = %im %if %iy", distanceMiles, distanceFurlongs, distanceYards);
    text(face, line, kStatusDistance, kBarTextY);
}

bool CourseEditor::button(const char* label, int& penX, int penY, float red, float green, float blue) {
    // The box leaves one pixel round the text. With a label 40 wide and the pen at 2, w is 42, the
    // box runs from 2 to 44 and the next button starts at 2 + 42 + 5 = 49. Without a font the box
    // shrinks to 2 by 2.
    const int w = (font ? static_cast<int>(font->getStringWidth(label, 0, 1)) : 0) + 2;
    const int h = (font ? static_cast<int>(font->getHeightPix()) : 0) + 2;
    if (panelGraphic)
        panelGraphic->drawRect(static_cast<float>(penX), static_cast<float>(penY), static_cast<float>(penX + w),
                               static_cast<float>(penY + h), red / 1.5f, green / 1.5f, blue / 1.5f, 1.0f);
    text(font.get(), label, penX + 1, penY + 1);
    const int mx = getMouseX(), my = getMouseY();
    // Both edges count as inside, and the gap of 5 keeps neighbours in a row from sharing a click.
    // The click isn't used up here: leftClick stays 2 for whatever is tested later in the frame.
    const bool hit = leftClick == 2 && mx >= penX && mx <= penX + w && my >= penY && my <= penY + h;
    penX += w + 5;
    return hit;
}

// ---------------------------------------------------------------- small steps

void CourseEditor::pickWrapPoint() {
    if (leftClick != 2) return;
    CourseSlot& course = courses[static_cast<size_t>(currentCourse)];
    course::PlacedEntity* hit = firstUnderMouse(course.waypointEntities);
    if (!hit) return;
    const auto at = std::find(course.waypointEntities.begin(), course.waypointEntities.end(), hit);
    // The user picks the point just before the wrap, so the index kept is the one after it: a
    // click on the third waypoint, at position 2, stores 3. Picking the last waypoint stores the
    // waypoint count, one past the end.
    setWrapIndex(currentCourse, static_cast<int>(at - course.waypointEntities.begin()) + 1);
    mode = kModeCourseLayout;
    rebuildCourse();
}

namespace {

// The finish-line post stands over the route's finish point, turned to its heading.
void parkFinishPost(CourseSlot& course) {
    // The caller must have checked that the course has a route, since it is used here without a
    // test.
    float x, y, z, heading;
    course.route->getEndPoint(x, y, z, heading);
    objectPosition(course.finishLineObject, x, y + kFinishPostRaise, z);
    objectRotate(course.finishLineObject, 0.0f, heading, 0.0f);
}

}  // namespace

void CourseEditor::moveFinishPoint() {
    CourseSlot& course = courses[static_cast<size_t>(currentCourse)];
    if (course.route) {
        // The keys are read as held, so the end point moves one step in each frame until the key
        // is let go, and the post follows it at once.
        if (isKeyDown(kPad1)) course.route->stepEndIndex(false);
        if (isKeyDown(kPad4)) course.route->stepEndIndex(true);
        parkFinishPost(course);
    }
    if (rightClick == 2) {
        rightClick = 0;
        mode = kModeCourseLayout;
    }
}

void CourseEditor::setFinishIndex(int slot, int index) {
    if (slot < 0 || slot >= kCourseSlotCount) return;
    CourseSlot& course = courses[static_cast<size_t>(slot)];
    // Without a route or with an empty spline there is no finish to stand the post on, so nothing
    // changes, finishIndex included.
    if (!course.route || course.route->spline().count() == 0) return;
    course.route->setEndIndex(index);
    parkFinishPost(course);
    course.finishIndex = index;
}

void CourseEditor::setWrapIndex(int slot, int index) {
    // Just stores the index. The course keeps its old shape until it is rebuilt, which
    // pickWrapPoint does right after this call.
    if (slot >= 0 && slot < kCourseSlotCount) courses[static_cast<size_t>(slot)].wrapIndex = index;
}

void CourseEditor::startPreview() {
    CourseSlot& course = courses[static_cast<size_t>(currentCourse)];
    if (!course.route) return;
    // A fresh state drops the progress of the last preview. The cursor cube is then set on the
    // route's start and turned to its heading; the caller switches the mode.
    previewState = PreviewState{};
    float x, y, z, heading;
    course.route->getStartPoint(x, y, z, heading);
    objectPosition(cursorCube, x, y, z);
    objectRotate(cursorCube, 0.0f, heading, 0.0f);
    objectShow(cursorCube);
}

void CourseEditor::coneMarkersMode() {
    editorsteps::editSets(courses[static_cast<size_t>(currentCourse)].coneSets, terrain.get(), leftClick, rightClick);
    if (rightClick == 2) {
        cameraLook = 0;
        rightClick = 0;
    }
}

void CourseEditor::toggleSupportSide() {
    for (course::cRailMarkers* set : railSets)
        if (set->isSelected()) set->toggleSide(editorFolder);
}

void CourseEditor::highlightWaypoint(int object) {
    // Paints the whole course blue first, which also wipes the previous highlight. The chosen
    // object must be coloured after the loop, or the loop would paint over it.
    for (course::PlacedEntity* waypoint : courses[static_cast<size_t>(currentCourse)].waypointEntities)
        objectColour(waypoint->object(), rgb(0, 0, 255));
    objectColour(object, rgb(128, 255, 224));
    highlightedWaypoint = object;
}

course::PlacedEntity* CourseEditor::pickEntity(std::vector<course::PlacedEntity*>& list) { return pickFrom(list); }

// The same pick for a list that owns its entities. The pointer returned is borrowed and lasts only
// as long as the list keeps the entity.
course::PlacedEntity* CourseEditor::pickEntity(std::vector<std::unique_ptr<course::PlacedEntity>>& list) {
    return pickFrom(list);
}

course::PlacedEntity* CourseEditor::pickWaypoint() {
    return pickEntity(courses[static_cast<size_t>(currentCourse)].waypointEntities);
}

void CourseEditor::clearSelectedEntity() { selectedEntity = nullptr; }

void CourseEditor::clearCourse(bool deleteWaypoints) {
    CourseSlot& course = courses[static_cast<size_t>(currentCourse)];
    course.courseSpline.clear();
    // With false, just the spline is emptied and the waypoints stay, ready for a new spline.
    if (!deleteWaypoints) return;
    for (course::PlacedEntity* waypoint : course.waypointEntities) {
        // The list knows the waypoint by its object number, so it is told before the object goes.
        // The three pointers must also be dropped before the record is erased below, or they would
        // point at freed memory.
        if (waypointList) waypointList->removeItem(waypoint->object());
        objectDestroy(waypoint->object());
        if (selectedEntity == waypoint) selectedEntity = nullptr;
        if (draggedWaypoint == waypoint) draggedWaypoint = nullptr;
        if (lastDraggedWaypoint == waypoint) lastDraggedWaypoint = nullptr;
        // The record goes too: its object number is free for the next object made.
        std::erase_if(editorEntities, [waypoint](const auto& owned) { return owned.get() == waypoint; });
    }
    // After the loop these are pointers to records already freed, so they must go before anything
    // reads the list.
    course.waypointEntities.clear();
}

void CourseEditor::clearEntities() {
    for (const auto& entity : entities) {
        objectDestroy(entity->object());
        // The selection is borrowed from this list, and clear below frees the entities.
        if (selectedEntity == entity.get()) selectedEntity = nullptr;
    }
    entities.clear();
}

void CourseEditor::viewStartPoints() {
    // Comes before the route test, so old spheres go even when the course has no route, and
    // repeated clicks don't pile up new ones.
    clearStartPoints();
    CourseSlot& course = courses[static_cast<size_t>(currentCourse)];
    if (!course.route) return;
    for (int k = 0; k < kStartDistances; ++k) {
        // Splits a length in furlongs at 8 to the mile: k = 0 gives 0 miles 5 furlongs, k = 3
        // gives 8 furlongs or 1 mile 0, and k = 19 gives 24 or 3 miles 0.
        const int miles = (kShortestStartFurlongs + k) / 8, furlongs = (kShortestStartFurlongs + k) % 8;
        // Sets the start on the route itself and reads its position back below. A distance the
        // route can't place gets no sphere.
        if (!course.route->placeStart(miles, furlongs, 0)) continue;
        course.route->computeRaceDistance();
        float x, y, z, heading;
        course.route->getStartPoint(x, y, z, heading);
        const int sphere = objectFreeNumber();
        // A sphere that can't be made is left out of startPoints, so clearStartPoints deletes just
        // the objects that were made here.
        if (!objectMakeSphere(sphere, kStartSphereSize)) continue;
        // The sphere stands 20 above the ground at that spot, or at height 20 when there is no
        // terrain.
        objectPosition(sphere, x, (terrain ? terrain->getHeight(x, z) : 0.0f) + kStartSphereRaise, z);
        startPoints.push_back(StartPoint{miles, furlongs, 0, sphere});
    }
}

void CourseEditor::clearStartPoints() {
    // The objects are deleted first, because clearing the list discards their numbers.
    for (const StartPoint& start : startPoints) objectDelete(start.object);
    startPoints.clear();
}
