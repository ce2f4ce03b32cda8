/*
 * Marks mesh 0 of an object as its light-build caster and unmarks the others; unknown objects and
 * null meshes are skipped.
 */
#include "engine3d/core/editor_light_commands.h"

#include "engine3d/core/mesh.h"
#include "engine3d/core/object_table.h"

void objectFlagLightBuildCaster(int number) {
    objectRecord* object = objectGet(number);
    if (!object) return;
    for (size_t i = 0; i < object->meshes.size(); ++i)
        if (K3D::cMesh* mesh = object->meshes[i]) mesh->lightBuildCaster = i == 0 ? 1 : 0;
}
