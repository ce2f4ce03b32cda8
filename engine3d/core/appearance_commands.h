// Appearance and render-state commands by object number.
#pragma once

// Image 0 removes the texture.
void objectTexture(int number, int image);
// Mode 0 turns culling off; any other chooses the winding by its low byte.
void objectSetCull(int number, int mode);
