/*
 * Defines the process-wide terrain switches and renderer inputs, plain globals shared without
 * locking.
 */
#include "course/terrain/terrain_settings.h"

namespace {
bool lowDetailTerrain = false;
}

terrainRendererInputs terrainRenderer;
bool terrainCloudFirstTile = false;

void k3dSetLowDetailTerrain(bool on) { lowDetailTerrain = on; }
bool k3dLowDetailTerrain() { return lowDetailTerrain; }
