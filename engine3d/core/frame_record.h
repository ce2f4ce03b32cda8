// A frame (limb) of an object: its matrices, user transform, mesh and place in the frame tree.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine3d/core/maths_matrix.h"
#include "engine3d/core/mesh.h"

struct frameRecord {
    frameRecord();
    // Deletes the mesh, the child tree and the sibling chain (siblings without recursion).
    ~frameRecord();
    frameRecord(const frameRecord&) = delete;
    frameRecord& operator=(const frameRecord&) = delete;

    // Hangs a frame under this one as its last child; returns it.
    frameRecord* addChild(std::unique_ptr<frameRecord> child);

    char name[256] = {};
    int32_t index = 0;                      // position in the object's frames list
    frameRecord* parent = nullptr;          // set on the first child of a parent
    std::unique_ptr<frameRecord> firstChild;
    std::unique_ptr<frameRecord> nextSibling;
    Mat4 fileMatrix;                        // local matrix as loaded
    Mat4 baseMatrix;                        // limbTransform x fileMatrix: the rest pose
    Mat4 localMatrix;                       // animated
    Mat4 combinedMatrix;                    // localMatrix x parent's combinedMatrix
    Mat4 referenceMatrix;
    Mat4 limbWorldMatrix;                   // combinedMatrix x the object's worldMatrix
    uint8_t managerFlag = 0;
    Mat4 extraMatrix;
    Mat4 limbTransform;                     // from limbScale, limbAngles, limbOffset
    Vec3 limbOffset;
    Vec3 limbScale{1, 1, 1};
    Vec3 limbAngles;                        // degrees
    Vec3 limbWorldPosition;
    Vec3 limbWorldAngles;
    uint8_t limbWorldValid = 0;
    std::unique_ptr<K3D::cMesh> mesh;
    uint8_t limbSwitch = 0;
    int32_t limbFlags = 0;
};

// Visits a subtree in depth-first order: the frame, its child subtree, its sibling subtree; a
// visitor answering true stops the walk there. An explicit stack keeps long sibling chains off
// the call stack.
template <typename Visit>
frameRecord* walkFramesUntil(frameRecord* start, Visit stop) {
    std::vector<frameRecord*> pending{start};
    while (!pending.empty()) {
        frameRecord* f = pending.back();
        pending.pop_back();
        if (!f) continue;
        if (stop(f)) return f;
        pending.push_back(f->nextSibling.get());
        pending.push_back(f->firstChild.get());
    }
    return nullptr;
}

template <typename Visit>
void walkFrames(frameRecord* start, Visit visit) {
    walkFramesUntil(start, [&](frameRecord* f) {
        visit(f);
        return false;
    });
}
