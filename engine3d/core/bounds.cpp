// Mesh and object bounds, the per-frame bounds of animated objects and the world centre.
#include "engine3d/core/bounds.h"

#include <algorithm>
#include <cmath>

#include "engine3d/core/frame_tree.h"
#include "engine3d/core/mesh_buffers.h"

// Measures boxes, centres and radii by folding every vertex of a mesh through a matrix, first for
// the box and then for the radius about its midpoint. For an object it does this over the meshes
// on its frame list, posing an animated one through the two hooks below and storing a box and
// radius per animation frame. The world centre is worked out on demand from those bounds and
// cached behind flags in the bounds record. The centre getters and placement by centre build on
// that cached value.
void (*boundsPoseFrames)(objectRecord* object, float frame) = nullptr;
void (*boundsSkinMesh)(objectRecord* object, K3D::cMesh* mesh) = nullptr;

namespace {

// The box starts inside out, minimum at +1000000 and maximum at -1000000, so the first point
// folded in replaces both ends. This holds for coordinates within that range. With no vertices the
// midpoint is still 0, as the two ends cancel.
const Vec3 kResetMin(kBoundsReset, kBoundsReset, kBoundsReset);
const Vec3 kResetMax(-kBoundsReset, -kBoundsReset, -kBoundsReset);

struct frameMesh {
    frameRecord* frame;
    K3D::cMesh* mesh;
};

std::vector<frameMesh> meshesInFrameOrder(objectRecord* o) {
    std::vector<frameMesh> list;
    for (frameRecord* f : o->frames)
        if (f && f->mesh) list.push_back({f, f->mesh.get()});
    return list;
}

bool hasAnimation(const objectRecord* o) { return o->animation != nullptr; }

// On an animated object a mesh with bones is measured as its vertices stand, since the skin step
// has already placed them. Applying the frame's matrix as well would move them twice.
Mat4 meshMatrix(const objectRecord* o, const frameMesh& fm) {
    if (hasAnimation(o) && fm.mesh->boneCount > 0) return mat4Identity();
    return fm.frame->combinedMatrix;
}

// The order matters: the hook sets the local matrices, the walk from the root combines them, and
// the skin step comes last because it follows the posed frames. With no hooks set, just the
// combined matrices are refreshed.
void poseAt(objectRecord* o, float frame, bool skin) {
    if (boundsPoseFrames) boundsPoseFrames(o, frame);
    Mat4 id = mat4Identity();
    frameUpdateMatrices(o->rootFrame.get(), &id);
    if (!skin || !boundsSkinMesh) return;
    for (K3D::cMesh* m : o->meshes)
        if (m && m->boneCount > 0) boundsSkinMesh(o, m);
}

}  // namespace

void boundsFoldPoint(int mode, float x, float y, float z, Vec3& boxMin, Vec3& boxMax, Vec3& centre,
                     float& radiusSq) {
    Vec3 p(x, y, z);
    if (mode == kFoldBoxAndSum || mode == kFoldBoxAndRadius) {
        vec3Minimize(boxMin, boxMin, p);
        vec3Maximize(boxMax, boxMax, p);
    }
    if (mode == kFoldBoxAndSum) {
        centre += p;
        return;
    }
    radiusSq = std::max(radiusSq, vec3LengthSq(p - centre));
}

void boundsFold(int mode, const K3D::cMesh* mesh, const Mat4& matrix, Vec3& boxMin, Vec3& boxMax, Vec3& centre,
                float& radiusSq) {
    if (!mesh) return;
    for (int i = 0; i < mesh->vertexCount; ++i) {
        Vec3 p;
        vec3TransformCoord(p, meshVertexPosition(*mesh, i), matrix);
        boundsFoldPoint(mode, p.x, p.y, p.z, boxMin, boxMax, centre, radiusSq);
    }
}

// Two folds are needed because the radius is taken about the box midpoint, which is unknown until
// every vertex has been seen. A box from x = 2 to x = 6 gives centre 4, and the second fold
// measures distances from there.
bool meshComputeBounds(K3D::cMesh* mesh) {
    if (!mesh) return false;
    boundsRecord& b = mesh->bounds;
    b.boxMin = kResetMin;
    b.boxMax = kResetMax;
    b.centre = Vec3();
    b.radius = 0.0f;
    Vec3 sum;
    float radiusSq = 0.0f;
    Mat4 id = mat4Identity();
    boundsFold(kFoldBoxAndSum, mesh, id, b.boxMin, b.boxMax, sum, radiusSq);
    b.centre = (b.boxMin + b.boxMax) * 0.5f;
    boundsFold(kFoldRadius, mesh, id, b.boxMin, b.boxMax, b.centre, radiusSq);
    b.radius = std::sqrt(radiusSq);
    return true;
}

bool objectComputeBounds(objectRecord* o) {
    if (!o) return false;
    boundsRecord& b = o->bounds;
    float largest = std::max({o->scale.x, o->scale.y, o->scale.z});
    b.boxMin = kResetMin;
    b.boxMax = kResetMax;
    b.centre = Vec3();
    b.radius = 0.0f;
    std::vector<frameMesh> meshes = meshesInFrameOrder(o);
    animationSet* set = o->animation.get();
    size_t frames = set ? static_cast<size_t>(std::max(set->frameCount, 1)) : 0;
    // Posing can change the playback state, so it is saved here and put back after each round of
    // posing.
    uint8_t playing = o->playing;
    float frame = o->frame;
    if (set) {
        set->frameMin.assign(frames, kResetMin);
        set->frameMax.assign(frames, kResetMax);
        set->frameCentre.assign(frames, Vec3());
        set->frameRadius.assign(frames, 0.0f);
        if (!meshes.empty()) poseAt(o, 0.0f, true);
        o->playing = playing;
        o->frame = frame;
    }

    // Pass 0: the box; its midpoint is the centre.
    Vec3 sum;
    float radiusSq = 0.0f;
    for (const frameMesh& fm : meshes) {
        meshComputeBounds(fm.mesh);
        boundsFold(kFoldBoxAndSum, fm.mesh, meshMatrix(o, fm), b.boxMin, b.boxMax, sum, radiusSq);
    }
    b.centre = (b.boxMin + b.boxMax) * 0.5f;
    const Vec3 centre = b.centre;

    // Pass 1: the sphere over the animation, or over the rest pose.
    if (!set) {
        for (const frameMesh& fm : meshes)
            boundsFold(kFoldBoxAndRadius, fm.mesh, meshMatrix(o, fm), b.boxMin, b.boxMax, b.centre, radiusSq);
    } else {
        o->playing = 1;
        // Steps straight from the first frame to the last: with 30 frames the step is 29 and
        // frames 0 and 29 are posed. With one frame the step is 1 and the loop runs once.
        size_t step = std::max<size_t>(frames > 1 ? frames - 1 : 1, 1);
        for (size_t f = 0; f < frames; f += step) {
            poseAt(o, static_cast<float>(f), o->animationMode != kAnimationNone);
            float frameRadiusSq = 0.0f;
            for (const frameMesh& fm : meshes)
                boundsFold(kFoldBoxAndRadius, fm.mesh, meshMatrix(o, fm), set->frameMin[f], set->frameMax[f],
                           set->frameCentre[f], frameRadiusSq);
            set->frameRadius[f] = std::sqrt(frameRadiusSq);
            if (f == 0) {
                b.boxMin = set->frameMin[0];
                b.boxMax = set->frameMax[0];
                b.centre = set->frameCentre[0];
                radiusSq = frameRadiusSq;
            }
        }
        // Returns to the frame 0 pose so that pass 2 measures the same vertices that gave the
        // centre in pass 0.
        poseAt(o, 0.0f, true);
        o->playing = playing;
        o->frame = frame;
    }
    b.sphereRadius = std::sqrt(radiusSq);
    // The sum must restart, and the centre from pass 0 come back, because pass 1 measured other
    // distances and may have replaced the centre.
    radiusSq = 0.0f;
    b.centre = centre;
    if (b.scaledSphereRadius > 0.0f) b.scaledSphereRadius = largest * b.sphereRadius;

    // Pass 2: the radius about the centre.
    for (const frameMesh& fm : meshes)
        boundsFold(kFoldRadius, fm.mesh, meshMatrix(o, fm), b.boxMin, b.boxMax, b.centre, radiusSq);
    b.radius = std::sqrt(radiusSq);
    b.scaledRadius = largest * b.radius;

    // Frames that were not posed still have radius 0 and take the bounds of the whole object, so a
    // lookup by frame finds usable values.
    if (set)
        for (size_t f = 0; f < frames; ++f)
            if (set->frameRadius[f] == 0.0f) {
                set->frameMin[f] = b.boxMin;
                set->frameMax[f] = b.boxMax;
                set->frameCentre[f] = b.centre;
                set->frameRadius[f] = b.radius;
            }
    return true;
}

bool objectWorldCentre(objectRecord* o) {
    if (!o) return false;
    if (o->boundsDirty) {
        o->boundsDirty = 0;
        objectUpdateMatrix(o);
        objectComputeBounds(o);
    }
    if (o->bounds.worldCentreValid) return true;
    o->bounds.worldCentreValid = 1;
    objectUpdateMatrix(o);
    // The result is an offset from the position, not a world point, because scaleRotation carries
    // no position; the callers add that themselves.
    vec3TransformCoord(o->bounds.worldCentre, o->bounds.centre, o->scaleRotation);
    return true;
}

// With no rotation, centre x 3 and scale 2, worldCentre.x is 6 and the result is 3. A null object
// gives 0.
float objectCentreOffsetX(objectRecord* o) { return o && objectWorldCentre(o) ? o->bounds.worldCentre.x / o->scale.x : 0; }
float objectCentreOffsetY(objectRecord* o) { return o && objectWorldCentre(o) ? o->bounds.worldCentre.y / o->scale.y : 0; }
float objectCentreOffsetZ(objectRecord* o) { return o && objectWorldCentre(o) ? o->bounds.worldCentre.z / o->scale.z : 0; }
float objectCentreX(objectRecord* o) { return o ? o->position.x + objectCentreOffsetX(o) : 0; }
float objectCentreY(objectRecord* o) { return o ? o->position.y + objectCentreOffsetY(o) : 0; }
float objectCentreZ(objectRecord* o) { return o ? o->position.z + objectCentreOffsetZ(o) : 0; }
float objectScaledRadius(objectRecord* o) { return o ? o->bounds.scaledRadius : 0; }

// Subtracts the same offset that objectCentreX, Y and Z add, so those return x, y and z
// afterwards.
void objectPlaceByCentre(objectRecord* o, float x, float y, float z) {
    if (!o) return;
    Vec3 offset(objectCentreOffsetX(o), objectCentreOffsetY(o), objectCentreOffsetZ(o));
    o->position = Vec3(x, y, z) - offset;
    o->bounds.moved = 1;
}
