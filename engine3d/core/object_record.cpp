// Object construction and teardown.
#include "engine3d/core/object_record.h"

#include <algorithm>

objectRecord::objectRecord() {
    mat4Identity(worldMatrix);
    mat4Identity(freeRotationMatrix);
}

objectRecord::~objectRecord() {
    // The meshes a frame carries die with the frame tree; the rest are owned by the list. The
    // tree is walked rather than the frames list, which may be stale.
    std::vector<K3D::cMesh*> carried;
    walkFrames(rootFrame.get(), [&](frameRecord* f) {
        if (f->mesh) carried.push_back(f->mesh.get());
    });
    std::vector<K3D::cMesh*> own;
    for (K3D::cMesh* m : meshes)
        if (m && std::find(carried.begin(), carried.end(), m) == carried.end() &&
            std::find(own.begin(), own.end(), m) == own.end())
            own.push_back(m);
    limbVisibility.clear();
    rootFrame.reset();
    animation.reset();
    frames.clear();
    for (K3D::cMesh* m : own) delete m;
    meshes.clear();
}
