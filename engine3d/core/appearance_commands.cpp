// Appearance and render-state commands.
#include "engine3d/core/appearance_commands.h"

#include "engine3d/core/mesh_appearance.h"
#include "engine3d/core/object_table.h"

namespace {

// Clears the first pending index change and asks for the object's buffers again.
void flagMeshesChanged(objectRecord* o) {
    for (K3D::cMesh* m : o->meshes) {
        if (!m || !m->indicesChanged) continue;
        m->indicesChanged = 0;
        o->geometryDirty = 1;
        if (objectManager) objectManager->meshesChanged = 1;
        return;
    }
}

void listsDirty() {
    if (objectManager) objectManager->listsDirty = 1;
}

}  // namespace

void objectTexture(int number, int image) {
    objectRecord* o = objectGetOwn(number);
    if (!o) return;
    for (K3D::cMesh* m : o->meshes) meshSetTexture(m, image);
    flagMeshesChanged(o);
    listsDirty();
}

void objectSetCull(int number, int mode) {
    objectRecord* o = objectGetOwn(number);
    if (!o) return;
    for (K3D::cMesh* m : o->meshes) {
        if (!m) continue;
        if (mode == 0) {
            m->culling = 0;
        } else {
            m->culling = 1;
            m->cullMode = mode & 0xFF;
        }
    }
}
