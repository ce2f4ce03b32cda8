// The Direct3D 9 device's ambient light and its directional light slots. Without that device the
// ambient level is still kept.
#pragma once

#include <cstdint>

void lightSetAmbient(int percent);
int lightAmbientPercent();
void lightSetAmbientColour(uint32_t colour);
void lightEnable(int slot, int on);
void lightSetDirectional(int slot, float x, float y, float z, float red, float green, float blue, float range,
                         float attenuation);
void lightNormalizeNormals();
void lightNormalizeNormalsOff();
// Back to black at level 0.
void lightReset();
