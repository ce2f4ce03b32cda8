// The course editor's record of a placed object or marker: the engine object it stands for, the
// texts and lists the course map writes for an entity, and the keyboard step that moves, turns,
// raises, scales and restyles the selected object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace course {

// The record kind of a marker of a marker set.
constexpr int kMarkerRecordType = 9;

class PlacedEntity {
public:
    PlacedEntity(int typeNumber, int object, int link) : object_(object), link_(link), typeNumber_(typeNumber) {}

    int object() const { return object_; }
    void setObject(int n) { object_ = n; }
    int link() const { return link_; }
    int typeNumber() const { return typeNumber_; }
    void setEditing(bool on) { editing_ = on; }
    bool editing() const { return editing_; }
    // The per-frame keyboard step of the selected record.
    void editStep();

    std::string file, dataFile, type;
    std::vector<std::string> shadows;
    float heightOffset = 0.0f;  // units lowered with the keys (raising subtracts)
    std::vector<std::string> links;
    std::vector<std::int32_t> windows;  // limb numbers written as "window" lines
    bool untilted = true;
    bool onTerrain = true;
    bool showFootprint = true;  // the editor draws its footprint box while it is selected
    bool receivesShadows = false;
    std::int32_t uniqueId = 0;
    std::vector<std::int32_t> terrainTiles;
    std::vector<std::int32_t> courses;

private:
    int object_;
    int link_;
    int typeNumber_;
    bool editing_ = false;
};

}  // namespace course
