// Finishing, joining and splitting the marker sets, and the queries the map writer asks.
#include "editors/course_editor.h"

#include "editors/resources.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/image_table.h"
#include "platform/win32/files.h"

namespace {

bool validSlot(int slot) { return slot >= 0 && slot < kCourseSlotCount; }

}  // namespace

void CourseEditor::finishRailSet() {
    if (!editorFolder.empty()) SetCurrentDirectoryA(editorFolder.c_str());
    courseMap.cleanRailsFolder(false);
    for (course::cRailMarkers* set : railSets) {
        if (!set) continue;
        // Rails are built for the selected sets alone, while the selection is dropped on all of
        // them. The build has to come first, as it depends on that selection.
        if (set->isSelected()) set->buildRails(set->side(), courseMap.folder());
        set->setSelected(false);
    }
    // Added after the loop, since growing the vector inside it would invalidate the iteration.
    // railSets holds plain pointers, so removing one from the vector doesn't free the set.
    railSets.push_back(new course::cRailMarkers(terrain.get()));
}

void CourseEditor::finishConeSet() {
    auto& sets = courses[static_cast<size_t>(currentCourse)].coneSets;
    for (auto& set : sets) {
        // Unlike finishRailSet, this works on all the sets of the current course, selected or not.
        set->placeCones();
        set->setSelected(false);
    }
    sets.push_back(std::make_unique<course::cConeMarkers>(terrain.get()));
}

void CourseEditor::finishCrowdZone() {
    // The crowds are built while the zones still have their selection; the new zone joins
    // afterwards and isn't part of this build.
    buildCrowds(true);
    for (auto& zone : crowdZones) zone->setSelected(false);
    crowdZones.push_back(std::make_unique<course::cCrowdMarkers>(terrain.get(), crowdPictures.get(), &railSets));
}

void CourseEditor::setRailJoin(uint8_t join) {
    // Selected sets without a group keep their join setting, but the rebuild below is called in
    // any case.
    for (course::cRailMarkers* set : railSets)
        if (set && set->isSelected() && set->group()) set->setJoin(join != 0);
    rebuildSelectedRails();
}

int CourseEditor::finishIndexOf(int slot) {
    if (!validSlot(slot)) return 0;
    const course::cCourseRoute* route = courses[static_cast<size_t>(slot)].route.get();
    // Reads the route's own end index, which the keys in moveFinishPoint change directly, and not
    // the slot's finishIndex. A bad slot or a missing route gives 0.
    return route ? route->endIndex() : 0;
}

bool CourseEditor::isLeftHanded(int slot) { return validSlot(slot) && courses[static_cast<size_t>(slot)].leftHanded != 0; }

int CourseEditor::waypointCount(int slot) {
    return validSlot(slot) ? static_cast<int>(courses[static_cast<size_t>(slot)].waypointEntities.size()) : 0;
}

course::PlacedEntity* CourseEditor::waypointEntity(int slot, int index) {
    // waypointCount gives 0 for a bad slot, so no index passes this test and the array below is
    // never read out of range.
    if (index < 0 || index >= waypointCount(slot)) return nullptr;
    return courses[static_cast<size_t>(slot)].waypointEntities[static_cast<size_t>(index)];
}

// A bad slot gives -1, which can't be mistaken for a wrap at index 0.
int CourseEditor::wrapIndexOf(int slot) { return validSlot(slot) ? courses[static_cast<size_t>(slot)].wrapIndex : -1; }

// Appends to out without clearing it. The pointers are borrowed from entities.
void CourseEditor::collectMapEntities(std::vector<course::PlacedEntity*>& out) {
    // Kind 4 records are the editor's own and never go into the map.
    for (const auto& e : entities)
        if (e->typeNumber() != 4) out.push_back(e.get());
}

// The pointer is into overlayPath and is good until that string changes.
const char* CourseEditor::overlayName() { return overlayPath.empty() ? nullptr : overlayPath.c_str(); }

course::cRailMarkers* CourseEditor::railSet(int index) {
    return index >= 0 && index < railSetCount() ? railSets[static_cast<size_t>(index)] : nullptr;
}

int CourseEditor::railSetCount() { return static_cast<int>(railSets.size()); }

void CourseEditor::setMapPath(const char* path) {
    courseMap.clear();
    // A null path is kept as an empty one, and that is also what gets written as the last map.
    mapPath = path ? path : "";
    setMapFileName(mapPath.c_str());
    writeLastMap(mapPath.c_str());
}

int CourseEditor::loadCatalogueImages(int catalogueType, std::vector<course::PlacedEntity*>& out) {
    if (!resources) return 0;
    const int count = resources->countOfType(catalogueType);
    for (int i = 0; i < count; ++i) {
        // A new number is asked for in each pass, after the previous image was loaded under its
        // own.
        const int image = imageFreeNumber();
        // The caller owns the records it is handed.
        auto* entry = new course::PlacedEntity(catalogueType, image, -1);
        imageLoad(resources->entryPath(catalogueType, i), image);
        out.push_back(entry);
    }
    return count;
}

// Call this only once resources is set; there is no empty answer as in loadCatalogueImages.
cResources& CourseEditor::resourceCatalogue() { return *resources; }

float CourseEditor::distanceBetween(float x1, float y1, float z1, float x2, float y2, float z2) {
    return pointDistance(x1, y1, z1, x2, y2, z2);
}
