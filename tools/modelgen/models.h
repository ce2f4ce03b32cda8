// Every scenery model the generator writes, drawn in metres and stored in the units its user
// scales it from (posts at 14 %, cones at 11 %, crowd people at 12 %, the stall block at 60 x 40 x
// 30.7 %, autumn trees at about 10000 %; the rest at the world's scale 1). Fronts face -z (the
// side the engine's quads are read from) unless a model says otherwise.
#pragma once

#include "tools/modelgen/model.h"

namespace modelgen {

// Track furniture.
Model furlongPost();
Model finishingPost();
// The block of ten bays: meshes 0 to 9 the number plates (bays 1 to 8, 10, 9, each a quad of one
// layout over cell 1 of the plate picture), then the frame and the front gates, which open in
// the model's animation. Horses leave along +x.
Model stallBlock();
Model railSupport();
Model fenceModule04();
Model fenceModuleCap();
Model fenceModuleTile();
Model hurdle();
Model whiteRailPiece();
Model greyRailPiece();
Model trafficCone();
// The tote's screen is glued on by the scene at (7, 125, 0) facing -x, 460 x 110: the board
// stands behind it.
Model toteBoard();
Model standView();
// Mesh 0 is the screen: six vertices, two triangles, read from -z.
Model tvScreen();
Model water();
Model floodlight();
Model ambulance();

// Buildings.
Model grandstandLarge();
Model grandstandSmall();
Model weighingRoom();
Model stableBlock();

// Trees and hedges: trunks and crowns of many vertices (the scene hides meshes of fewer than 10).
Model oak();
Model poplar();
Model hedge();
// The autumn tree template, centred on its middle (the scene stands it on the ground by half its
// height), textured by one of the autumn pictures: bark in u 0..0.25, leaves beyond.
Model autumnTree();

// Crowd people: one mesh each, facing +z, coordinates u 0..1/3 and v 0..1 of one clothes cell of
// the crowd picture.
Model crowdPerson(int variant);
constexpr int kCrowdPeople = 13;

}  // namespace modelgen
