// Appearance and render-state commands by object number. Unless noted, a command acts only on
// an object with its own meshes (an instance is left alone) and on every one of its meshes.
#pragma once

#include <cstdint>

struct objectRecord;

void objectSetWireframe(int number, int on);
// Modes 0..7; also on an instance.
void objectSetTransparency(int number, int mode);
void objectApplyTransparencySort(objectRecord* object, int mode);
// Mode 0 turns culling off; any other chooses the winding by its low byte.
void objectSetCull(int number, int mode);
void objectSetFilter(int number, int filter);
void objectSetLight(int number, int on);
void objectSetFog(int number, int on);
void objectSetAmbient(int number, int on);
void objectDisableZRead(int number);
void objectEnableZRead(int number);
void objectDisableZWrite(int number);
void objectEnableZWrite(int number);
void objectSetDepthBias(int number, float slopeScale, float bias);
void objectClearDepthBias(int number);
// Limb -1 means every mesh.
void limbSetMipmapBias(int number, int limb, float bias);
void objectSetMipmapBias(int number, float bias);
void objectSetRenderFlags(int number, int solid, int transparency, int cull);
void objectSetRenderFlagsFilter(int number, int solid, int transparency, int cull, int filter);
void objectSetRenderFlagsLight(int number, int solid, int transparency, int cull, int filter, int light);
void objectSetRenderFlagsFog(int number, int solid, int transparency, int cull, int filter, int light, int fog);
void objectSetRenderFlagsAll(int number, int solid, int transparency, int cull, int filter, int light, int fog,
                             int ambient);

// Camera-locked and draw-last also act on an instance.
void objectLockToCamera(int number);
void objectUnlockFromCamera(int number);
void objectSetDrawLast(int number);
void objectClearDrawLast(int number);
void objectUpdateSortFlag(int number);

void objectColour(int number, uint32_t argb);
void objectColourMeshes(int number, uint32_t argb);
void objectTint(int number, uint32_t argb);
// On an instance the colour is kept in its user data.
void objectSetDiffuse(int number, uint32_t argb);
void objectSetAmbience(int number, uint32_t argb);
void objectSetSpecular(int number, uint32_t argb);
void objectSetEmissive(int number, uint32_t argb);
void objectSetSpecularPower(int number, float power);
void objectSetSpecularAndPower(int number, uint32_t argb, float power);
void objectSetBrightness(int number, float percent);
// Also on an instance.
void objectSetAlpha(int number, float percent);

// Image 0 removes the texture.
void objectTexture(int number, int image);
void objectTextureStage(int number, int stage, int image);
void limbSetSecondTexture(int number, int limb, int image);
void objectSetLightMap(int number, int image);
void objectSetDetailMap(int number, int image);
void objectSetAddMap(int number, int image);
void objectSetTextureStageEx(int number, int stage, int image, int coordinateMode, int colourOperation);
void objectSetTextureAddress(int number, int addressMode, int mipFilter);
void objectScaleTexCoords(int number, int set, float uScale, float vScale);

// Percent clamped to 0..100.
void objectSetSmoothing(int number, float percent);
void objectComputeNormals(int number);
void objectConvertVertexFormat(int number, uint32_t fvf);

void objectSetTag(int number, int tag);
// The manager's flush buffers for the tagged objects; 0 without a manager.
int k3dBatchTaggedObjects(int tag, int minimumVertices, int minimumIndices);
void objectSetShadowPass(int number, int value);
void objectSetWorldSpaceGeometry(int number, int on);
