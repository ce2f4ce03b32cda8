// A crowd marker set: the outline of one crowd zone, its identity (a random UUID for a new zone,
// the stored text for one read from the course map), the scenery object its people stand on,
// and the zone's last build, whose zone files go to the course's "crowd" folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "course/builders/crowd_builder.h"
#include "course/markers/markers.h"

namespace course {

class cCrowdModelSet;
class cRailMarkers;

// A zone outline needs this many markers.
constexpr int kMinimumZoneMarkers = 4;

enum class ZoneBuildResult {
    Built,
    TooFewMarkers,  // no builder is kept
    UnsafeId,       // built, but the id cannot name a file in the crowd folder: nothing written
    WriteFailed,
};

class cCrowdMarkers : public cMarkers {
public:
    // A zone read from the course map, with its stored id.
    cCrowdMarkers(const std::string& id, cTerrainManager* terrain, cCrowdModelSet* modelSet,
                  const std::vector<cRailMarkers*>* railSets);
    // A new zone with a fresh UUID (empty when the system gives none).
    cCrowdMarkers(cTerrainManager* terrain, cCrowdModelSet* modelSet, const std::vector<cRailMarkers*>* railSets);
    ~cCrowdMarkers() override;

    // Marks the object with a magenta sphere on its top; the people will stand on it.
    void setSurface(int object);
    // Without a surface, a selected set's markers follow the ground.
    void update() override;
    // Builds the zone from the markers and writes its zone files and the zone list into the
    // course folder's "crowd" sub-folder.
    ZoneBuildResult buildZone(const std::string& courseFolder);
    // Writes the last build's files again; false without a build.
    bool writeZone(const std::string& courseFolder);

    const std::string& zoneId() const { return zoneId_; }
    // Stored as "sprites" in the course map when the people stand on an object.
    bool sprites() const { return surface_ != 0; }
    int surfaceMarker() const { return surfaceMarker_; }
    const cCrowdBuilder* builder() const { return builder_.get(); }

    // The terrain tiles under the zone: one list per person, or one for a zone standing on an
    // entity. The course export fills them for the map.
    std::vector<std::vector<std::int32_t>> tileLists;

private:
    ZoneBuildResult writeFiles(const std::string& courseFolder);

    std::unique_ptr<cCrowdBuilder> builder_;
    const std::vector<cRailMarkers*>* railSets_;
    std::string zoneId_;
    cCrowdModelSet* modelSet_;
    int surfaceMarker_ = 0;
};

}  // namespace course
