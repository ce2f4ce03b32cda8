// The marker sets' sections of a course's .map tag text, as the course map reader takes them
// back: cone markers ("cm"), rail markers ("rmarker") with their built rails ("rg") and support
// groups ("rsg"), and crowd markers ("cmarker"). Reals are written with six decimals.
//
// Reading goes through cCourseMap; the *From functions turn its records back into live sets,
// taking only whole x, y, z triples, so a cut or damaged file gives fewer markers, never a
// half-made one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "course/map/course_map.h"

class cTerrainManager;

namespace course {

class cMarkers;
class cConeMarkers;
class cRailMarkers;
class cCrowdMarkers;
class cCrowdModelSet;
class cRailGroup;

// Sections of map records; empty text for a set without points.
std::string coneMarkersText(const ConeMarkerSet& set);
std::string railMarkersText(const RailMarkerSet& set);
std::string crowdMarkersText(const CrowdMarkerSet& set);
std::string railsText(const std::vector<RailDef>& rails);
std::string railSupportGroupText(const RailSupportGroup& group, bool withTerrain);

// Records of live sets.
ConeMarkerSet coneMarkerRecord(const cConeMarkers& set, int course);
RailMarkerSet railMarkerRecord(const cRailMarkers& set);
CrowdMarkerSet crowdMarkerRecord(const cCrowdMarkers& set);

// Every section of a rail set: its markers and, when built, its rails and support groups.
// A built rail group's rail files and its posts' groups as the map stores them.
std::vector<RailDef> railDefsOf(const cRailGroup& group);
std::vector<RailSupportGroup> railSupportRecordsOf(const cRailGroup& group);
std::string railSetText(const cRailMarkers& set);
std::string crowdSetText(const cCrowdMarkers& set);
std::string coneSetText(const cConeMarkers& set, int course);

// Adds a marker per whole triple of the coordinates; answers how many were added.
int addMarkersFrom(cMarkers& set, const std::vector<float>& coordinates);
std::unique_ptr<cRailMarkers> railMarkersFrom(const RailMarkerSet& record, cTerrainManager* terrain);
std::unique_ptr<cCrowdMarkers> crowdMarkersFrom(const CrowdMarkerSet& record, cTerrainManager* terrain,
                                                cCrowdModelSet* modelSet,
                                                const std::vector<cRailMarkers*>* railSets);
std::unique_ptr<cConeMarkers> coneMarkersFrom(const ConeMarkerSet& record, cTerrainManager* terrain);

}  // namespace course
