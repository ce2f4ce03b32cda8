// Ambient and directional lights of the Direct3D 9 device.
#include "engine3d/core/lights.h"

#include "framework/core/KMiscTools.h"
#include "framework/window/KWindowD3D9.h"

namespace {

// Keeps an ambient colour and level and sends them, with the directional lights, to the Direct3D 9
// device. Both ambient setters change these shared values, and applyAmbient combines them into one
// render state. Under another render mode device() is null and nothing is sent.
int ambientRed = 0, ambientGreen = 0, ambientBlue = 0;
int ambientPercent = 0;

IDirect3DDevice9* device() { return renderMode == kRendererDirect3D9 ? g_d3d9Device : nullptr; }

// A component of 200 at 50 percent gives 100. The mask keeps the result from spilling into the
// neighbouring channel.
DWORD scaled(int component) { return static_cast<DWORD>(component * ambientPercent / 100) & 0xFF; }

void applyAmbient() {
    device()->SetRenderState(D3DRS_AMBIENT,
                             0xFF000000u | scaled(ambientRed) << 16 | scaled(ambientGreen) << 8 | scaled(ambientBlue));
}

}  // namespace

void lightSetAmbient(int percent) {
    // Stored before the device check, so the level can be read back without a device; a colour set
    // without one is dropped.
    ambientPercent = percent;
    if (device()) applyAmbient();
}

int lightAmbientPercent() { return ambientPercent; }

void lightSetAmbientColour(uint32_t colour) {
    if (!device()) return;
    ambientRed = static_cast<int>((colour >> 16) & 0xFF);
    ambientGreen = static_cast<int>((colour >> 8) & 0xFF);
    ambientBlue = static_cast<int>(colour & 0xFF);
    applyAmbient();
}

void lightEnable(int slot, int on) {
    if (device() && slot >= 0) device()->LightEnable(static_cast<DWORD>(slot), on ? TRUE : FALSE);
}

void lightSetDirectional(int slot, float x, float y, float z, float red, float green, float blue, float range,
                         float attenuation) {
    // A negative slot would turn into a huge DWORD index.
    if (!device() || slot < 0) return;
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Direction = {x, y, z};
    light.Diffuse = {red, green, blue, 0.0f};
    light.Range = range;
    light.Attenuation0 = attenuation;
    device()->LightEnable(static_cast<DWORD>(slot), TRUE);
    device()->SetLight(static_cast<DWORD>(slot), &light);
}

void lightNormalizeNormals() {
    if (device()) device()->SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
}

void lightNormalizeNormalsOff() {
    if (device()) device()->SetRenderState(D3DRS_NORMALIZENORMALS, FALSE);
}

// Clears the kept values alone; the device holds its ambient state until the next ambient call.
void lightReset() { ambientRed = ambientGreen = ambientBlue = ambientPercent = 0; }
