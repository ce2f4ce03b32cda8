// The course editor's light-build commands on engine objects.
#pragma once

// Flags the object's first mesh as the one that casts its shadows in a light build, and clears
// the flag on its other meshes.
void objectFlagLightBuildCaster(int number);
