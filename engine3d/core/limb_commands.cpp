// Limb commands and locked vertex access.
#include "engine3d/core/limb_commands.h"

#include <algorithm>
#include <cstring>

#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/bounds.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/limb_tree.h"
#include "engine3d/core/mesh_appearance.h"
#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/primitive_mesh.h"
#include "engine3d/core/skinning.h"
#include "engine3d/core/vertex_format.h"

namespace {

// Carries out commands on limbs named by object and limb number, and edits the vertices of one
// locked mesh. Most changes go through ownFrame and ownMesh, while world positions go through
// anyFrame, which also serves instances from their master's frames. limbLockVertexData fills the
// shared lock, the vertex functions work on its mesh, and limbUnlockVertexData or vertexLockForget
// empties it. Limb numbers are positions in the object's frame list, so functions that reshape the
// tree rebuild the lists afterwards.
struct vertexLock {
    K3D::cMesh* mesh = nullptr;
    objectRecord* object = nullptr;
    int mode = 0;
} lock;

// limbExists has to vouch for both the object and the index, as neither is checked again before
// use.
frameRecord* ownFrame(int object, int limb) {
    return limbExists(object, limb) ? objectGetOwn(object)->frames[limb] : nullptr;
}

K3D::cMesh* ownMesh(int object, int limb) {
    frameRecord* f = ownFrame(object, limb);
    return f ? f->mesh.get() : nullptr;
}

// The frame of a limb of an object or, for an instance, of its master.
frameRecord* anyFrame(int object, int limb) {
    objectRecord* o = objectGet(object);
    if (!o || limb < 0) return nullptr;
    // An object without a root frame is treated as an instance and borrows the frames of its
    // master.
    objectRecord* owner = o->rootFrame ? o : o->instanceOf;
    if (!owner || limb >= static_cast<int>(owner->frames.size())) return nullptr;
    return owner->frames[limb];
}

// Brings a limb's world matrix, position and angles up to date.
frameRecord* limbWorld(int object, int limb) {
    objectRecord* o = objectGet(object);
    frameRecord* f = anyFrame(object, limb);
    if (!o || !f) return nullptr;
    objectUpdateMatrix(o);
    // The world data of an instance's limb are its own, not those last made for the master.
    f->limbWorldValid = 0;
    limbUpdateWorldData(o, f);
    return f;
}

// Callers must have found f through ownFrame, because the object is used here without a null
// check.
void rebuildLimb(int object, frameRecord* f) {
    frameRebuildLimbTransform(f);
    f->combinedMatrix = f->baseMatrix;
    objectGetOwn(object)->frameChanged = 1;
}

// The member pointer lets one function read offsets, angles and scales. The factor turns a stored
// scale of 1.5 back into the 150 that limbSetScale takes. A missing limb reads as 0, also for
// scale.
float ownField(int object, int limb, Vec3 frameRecord::*field, int axis, float factor = 1.0f) {
    frameRecord* f = ownFrame(object, limb);
    if (!f) return 0.0f;
    limbWorld(object, limb);
    const Vec3& v = f->*field;
    return (axis == 0 ? v.x : axis == 1 ? v.y : v.z) * factor;
}

// For an instance the result is written into the master's frame record, which all its instances
// share. It therefore has to be recomputed for this object and read at once; a value left there
// may belong to another.
float worldPosition(int object, int limb, int axis) {
    frameRecord* f = anyFrame(object, limb);
    if (!f) return 0.0f;
    f->limbWorldValid = 0;
    limbWorld(object, limb);
    return axis == 0 ? f->limbWorldPosition.x : axis == 1 ? f->limbWorldPosition.y : f->limbWorldPosition.z;
}

float rootAngle(int object, int axis) {
    frameRecord* f = limbExists(object, 0) ? limbWorld(object, 0) : nullptr;
    if (!f) return 0.0f;
    return axis == 0 ? f->limbWorldAngles.x : axis == 1 ? f->limbWorldAngles.y : f->limbWorldAngles.z;
}

void markMeshesChanged(objectRecord* o) {
    o->boundsDirty = 1;
    o->geometryDirty = 1;
    if (objectManager) objectManager->meshesChanged = 1;
}

// The frame and mesh lists made again from the tree.
void rebuildLists(objectRecord* o) {
    o->meshCount = o->frameCount = 0;
    objectBuildLists(o);
}

vertexLayout lockedLayout() {
    vertexLayout layout;
    if (lock.mesh) lock.mesh->getVertexFormat(layout);
    return layout;
}

// Null unless a mesh is locked and the whole vertex lies inside its storage. The second check goes
// by the real byte count: with 32-byte vertices, vertex 2 needs 96 bytes. The pointer goes stale
// when the vertex array is resized.
float* lockedVertex(int vertex) {
    K3D::cMesh* m = lock.mesh;
    if (!m || vertex < 0 || vertex >= m->vertexCount || m->vertexSize <= 0) return nullptr;
    if (static_cast<size_t>(vertex + 1) * m->vertexSize > m->vertices.size()) return nullptr;
    return reinterpret_cast<float*>(m->vertices.data() + static_cast<size_t>(vertex) * m->vertexSize);
}

// A mesh without an FVF code counts as having no texture sets, so its coordinates read as 0.
int textureSets(const K3D::cMesh* m) { return m->fvf ? fvfTextureSets(m->fvf) : 0; }

float coordinate(int vertex, int set, int which) {
    float* v = lockedVertex(vertex);
    if (!v || set < 0 || set >= kMaxTextureSets || set >= textureSets(lock.mesh)) return 0.0f;
    // Layout offsets count floats, not bytes, as v is a float pointer.
    return v[lockedLayout().tex[set][which]];
}

// An instance keeps its own byte per limb of its master.
void setLimbVisible(int object, int limb, uint8_t shown) {
    objectRecord* o = objectGet(object);
    if (!o) return;
    if (!o->rootFrame) {
        // The limb must fit both the instance's own byte list and the master's present frames,
        // since the two sizes can differ.
        if (o->instanceOf && limb >= 0 && limb < static_cast<int>(o->limbVisibility.size()) &&
            limb < static_cast<int>(o->instanceOf->frames.size()))
            o->limbVisibility[limb] = shown;
        return;
    }
    // For an object with its own frames the flag sits on the mesh, so a limb without one ignores
    // hide and show and reads as not visible.
    if (K3D::cMesh* m = ownMesh(object, limb)) m->limbVisible = shown;
}

}  // namespace

void limbHide(int object, int limb) { setLimbVisible(object, limb, 0); }
void limbShow(int object, int limb) { setLimbVisible(object, limb, 1); }

int limbIsVisible(int object, int limb) {
    objectRecord* o = objectGet(object);
    if (!o) return 0;
    if (!o->rootFrame)
        return limb >= 0 && limb < static_cast<int>(o->limbVisibility.size()) && o->limbVisibility[limb] ? 1 : 0;
    K3D::cMesh* m = ownMesh(object, limb);
    return m && m->limbVisible ? 1 : 0;
}

// The switch is inverted: 1 leaves the limb out, 0 takes it in. It sits on the frame, so limbs
// without a mesh have it too.
void limbExclude(int object, int limb) {
    if (frameRecord* f = ownFrame(object, limb)) f->limbSwitch = 1;
}
void limbInclude(int object, int limb) {
    if (frameRecord* f = ownFrame(object, limb)) f->limbSwitch = 0;
}

void limbTexture(int object, int limb, int image) {
    if (K3D::cMesh* m = ownMesh(object, limb)) meshSetTexture(m, image);
}
// Given an instance, this reaches the master's mesh itself, unlike limbTexture, which goes through
// ownMesh.
void objectLimbTexture(int object, int limb, int image) {
    frameRecord* f = anyFrame(object, limb);
    if (f && f->mesh) meshLimbTexture(f->mesh.get(), image);
}

void limbTextureStage(int object, int limb, int stage, int image) {
    if (K3D::cMesh* m = ownMesh(object, limb)) meshSetStageTexture(m, stage, image);
}
void limbColour(int object, int limb, uint32_t argb) {
    if (K3D::cMesh* m = ownMesh(object, limb)) meshColour(m, argb);
}
void limbSetSmoothing(int object, int limb, float percent) {
    // Percent becomes a 0 to 1 factor: 25 gives 0.25, and 150 is held at 1.
    if (K3D::cMesh* m = ownMesh(object, limb)) meshSmoothNormals(m, std::clamp(percent, 0.0f, 100.0f) / 100.0f);
}
void limbComputeNormals(int object, int limb) {
    if (K3D::cMesh* m = ownMesh(object, limb)) meshComputeNormalsIfPossible(m);
}

void limbSetOffset(int object, int limb, float x, float y, float z, int updateBounds) {
    frameRecord* f = ownFrame(object, limb);
    if (!f) return;
    f->limbOffset = Vec3(x, y, z);
    rebuildLimb(object, f);
    // Nothing but exactly 1 recomputes the bounds here; limbSetOffsetOnly passes 0 and leaves that
    // step out.
    if (updateBounds == 1) objectComputeBounds(objectGetOwn(object));
}

void limbSetOffsetOnly(int object, int limb, float x, float y, float z) { limbSetOffset(object, limb, x, y, z, 0); }

void limbRotate(int object, int limb, float x, float y, float z) {
    frameRecord* f = ownFrame(object, limb);
    if (!f) return;
    f->limbAngles = Vec3(x, y, z);
    rebuildLimb(object, f);
}

void limbSetScale(int object, int limb, float x, float y, float z) {
    frameRecord* f = ownFrame(object, limb);
    if (!f) return;
    // Scales arrive in percent and are stored as factors: 150 becomes 1.5.
    f->limbScale = Vec3(x, y, z) / 100.0f;
    rebuildLimb(object, f);
}

float limbOffsetX(int o, int l) { return ownField(o, l, &frameRecord::limbOffset, 0); }
float limbOffsetY(int o, int l) { return ownField(o, l, &frameRecord::limbOffset, 1); }
float limbOffsetZ(int o, int l) { return ownField(o, l, &frameRecord::limbOffset, 2); }
float limbAngleX(int o, int l) { return ownField(o, l, &frameRecord::limbAngles, 0); }
float limbAngleY(int o, int l) { return ownField(o, l, &frameRecord::limbAngles, 1); }
float limbAngleZ(int o, int l) { return ownField(o, l, &frameRecord::limbAngles, 2); }
float limbScaleX(int o, int l) { return ownField(o, l, &frameRecord::limbScale, 0, 100.0f); }
float limbScaleY(int o, int l) { return ownField(o, l, &frameRecord::limbScale, 1, 100.0f); }
float limbScaleZ(int o, int l) { return ownField(o, l, &frameRecord::limbScale, 2, 100.0f); }
float limbPositionX(int o, int l) { return worldPosition(o, l, 0); }
float limbPositionY(int o, int l) { return worldPosition(o, l, 1); }
float limbPositionZ(int o, int l) { return worldPosition(o, l, 2); }
float objectRootAngleX(int o) { return rootAngle(o, 0); }
float objectRootAngleY(int o) { return rootAngle(o, 1); }
float objectRootAngleZ(int o) { return rootAngle(o, 2); }

// out is left untouched when the limb is not found.
bool limbGetWorldMatrix(int object, int limb, Mat4& out) {
    frameRecord* f = ownFrame(object, limb);
    if (!f) return false;
    objectRecord* o = objectGetOwn(object);
    objectUpdateMatrix(o);
    mat4Multiply(out, f->combinedMatrix, o->worldMatrix);
    return true;
}

// Accepts the limb numbers of an instance by looking at its master's frames, while limbExistsQuery
// asks limbExists alone.
int limbInRange(int object, int limb) { return anyFrame(object, limb) ? 1 : 0; }
int limbExistsQuery(int object, int limb) { return limbExists(object, limb) ? 1 : 0; }
frameRecord* limbGetFrame(int object, int limb) { return ownFrame(object, limb); }

int objectLimbCount(int object) {
    objectRecord* o = objectGetOwn(object);
    return o ? o->frameCount : 0;
}

int limbTextureImage(int object, int limb) {
    K3D::cMesh* m = ownMesh(object, limb);
    return m && !m->stages.empty() ? m->stages[0].image : 0;
}

void limbRemove(int object, int limb) {
    // Limb 0 is the root that holds the whole tree, so it is refused.
    frameRecord* f = limb != 0 ? ownFrame(object, limb) : nullptr;
    if (!f) return;
    objectRecord* o = objectGetOwn(object);
    // The lock keeps a plain mesh pointer that may belong to the limb about to go, so it is
    // dropped before the delete.
    vertexLockForget(o);
    if (!limbDelete(o, f)) return;
    // Must come before the bone calls, which work from o->meshes. Limb numbers held by a caller
    // may name other limbs afterwards.
    rebuildLists(o);
    // No bone may stay linked to a frame that went.
    meshAllocateBoneLinks(o->meshes);
    objectBindBones(o->meshes, o->rootFrame.get());
    markMeshesChanged(o);
}

void limbReparent(int object, int parentLimb, int childLimb) {
    frameRecord* parent = ownFrame(object, parentLimb);
    frameRecord* child = ownFrame(object, childLimb);
    // The root cannot be moved, and a limb cannot become its own parent.
    if (!parent || !child || childLimb == 0 || child == parent) return;
    // A parent inside the child's subtree would leave the subtree holding itself.
    if (walkFramesUntil(child->firstChild.get(), [parent](frameRecord* f) { return f == parent; })) return;
    objectRecord* o = objectGetOwn(object);
    // Owns the child and its subtree while they hang from no parent.
    std::unique_ptr<frameRecord> taken;
    if (limbUnlink(o->rootFrame, child, taken)) return;
    limbLink(std::move(taken), parent);
    rebuildLists(o);
    o->boundsDirty = 1;
}

// Returns the frame itself, not a limb number. An instance is refused for want of a root frame,
// and withMesh false adds a frame that has no mesh.
frameRecord* limbAddNamed(objectRecord* object, const char* name, bool withMesh) {
    if (!object || !object->rootFrame) return nullptr;
    frameRecord* added = limbAdd(object, withMesh ? meshCreate() : nullptr, name);
    rebuildLists(object);
    markMeshesChanged(object);
    return added;
}

// Builds a new object from one limb, taking the master's limb when source is an instance. The
// source and limb are checked before the new object is created, so a bad number there creates
// nothing.
bool objectMakeFromLimb(int number, int source, int limb) {
    objectRecord* given = objectGet(source);
    if (!given) return false;
    objectRecord* master = given->rootFrame ? given : given->instanceOf;
    if (!master || limb < 0 || limb >= static_cast<int>(master->frames.size())) return false;
    if (!objectCreateNamed(number, "limbmesh")) return false;
    objectRestoreVertices(master);
    objectUpdateMatrix(master);
    frameRecord* f = master->frames[limb];
    // A limb without a mesh falls back to the first mesh of the master.
    K3D::cMesh* from = f->mesh ? f->mesh.get() : (master->meshes.empty() ? nullptr : master->meshes[0]);
    if (!from) return false;
    // Bakes the limb's place in the object and the master's scaleRotation into the copied
    // vertices, instead of using the full worldMatrix.
    Mat4 through = f->combinedMatrix * master->scaleRotation;
    K3D::cMesh* to = objectGetOwn(number)->rootFrame->mesh.get();
    if (!meshCopyTransformed(to, from, &through, from->vertexCount, from->indexCount)) return false;
    if (!objectFinishSetup(number)) return false;
    objectTexture(number, 0);
    // Copied after objectTexture, so the stages of the source mesh are what the new object ends up
    // with.
    if (objectRecord* made = objectGetOwn(number)) meshCopyStages(made->rootFrame->mesh.get(), from);
    return true;
}

bool objectMakeFromMesh(int, int, int) { return false; }
bool limbAddFromMesh(int, int) { return false; }
int meshExists(int) { return 0; }

bool objectReplaceMesh(int object, uint32_t fvf, int vertexCount, int indexCount) {
    objectRecord* o = objectGetOwn(object);
    if (!o) return false;
    // The locked mesh may be one of those replaced below, so the lock must not outlive them.
    if (lock.object == o) lock = vertexLock();
    // The new root is set up in full before the old tree is touched, so a failed mesh or vertex
    // format leaves the object's geometry as it was.
    auto root = std::make_unique<frameRecord>();
    root->mesh = meshCreate();
    if (!root->mesh) return false;
    K3D::cMesh* m = root->mesh.get();
    if (!meshSetupVertexFormat(m, fvf, vertexCount, indexCount)) return false;
    m->primitiveType = K3D::kTriangleList;
    m->drawVertexCount = vertexCount;
    // A triangle list takes three indices per triangle: 36 indices make 12.
    m->primitiveCount = indexCount / 3;
    // Both lists hold plain pointers into the old tree, which is destroyed when rootFrame is
    // replaced, so they are emptied first.
    o->meshes.clear();
    o->frames.clear();
    o->meshCount = o->frameCount = 0;
    o->rootFrame = std::move(root);
    if (!objectFinishSetup(object)) return false;
    o->bounds.collisionType = kCollisionBox;
    o->bounds.axisAligned = 0;
    objectTexture(object, 0);
    return true;
}

// Hands out the mesh's own storage, not a copy, and through primitiveCount the caller can change
// the count itself. Writes made this way set no flag, so objectRootMeshChanged has to follow. The
// vertex pointer holds until the array is resized; on false the outputs are unchanged.
bool objectRootMeshArrays(int object, uint8_t*& vertices, int& vertexCount, int32_t*& primitiveCount) {
    K3D::cMesh* m = ownMesh(object, 0);
    if (!m) return false;
    vertices = m->vertices.data();
    vertexCount = m->vertexCount;
    primitiveCount = &m->primitiveCount;
    return true;
}

void objectRootMeshChanged(int object) {
    if (K3D::cMesh* m = ownMesh(object, 0)) m->verticesChanged = 1;
}

// There is a single lock: a new one replaces the last without marking that mesh as changed. When
// the limb has no mesh, the earlier lock stays in force.
void limbLockVertexData(int object, int limb) {
    K3D::cMesh* m = ownMesh(object, limb);
    if (!m) return;
    lock = {m, objectGetOwn(object), 1};
}

// To be called before an object's meshes are freed. A lock on another object is left alone.
void vertexLockForget(const objectRecord* object) {
    if (object && lock.object == object) lock = vertexLock();
}

void meshLockVertexData(int) {}

void limbUnlockVertexData() {
    // Marks the mesh even if no vertex was written, which covers writes that set no flag
    // themselves.
    if (lock.mode == 1 && lock.mesh) lock.mesh->verticesChanged = 1;
    lock = vertexLock();
}

K3D::cMesh* lockedMesh() { return lock.mesh; }

void vertexSetPosition(int vertex, float x, float y, float z) {
    // Used purely as a range check here; the position itself is written through the mesh.
    if (!lockedVertex(vertex)) return;
    meshSetVertexPosition(*lock.mesh, vertex, Vec3(x, y, z));
    lock.mesh->verticesChanged = 1;
}

void lockedVertexSetPosition(int vertex, float x, float y, float z) { vertexSetPosition(vertex, x, y, z); }

void vertexSetNormal(int vertex, float nx, float ny, float nz) {
    if (lock.mesh) meshVertexSetNormal(lock.mesh, vertex, nx, ny, nz);
}

void vertexSetDiffuse(int vertex, uint32_t argb) {
    if (lock.mesh) meshVertexSetDiffuse(lock.mesh, vertex, argb);
}

void vertexSetUV(int vertex, float u, float v) {
    float* at = lockedVertex(vertex);
    if (!at) return;
    // Without a texture set nothing is written, as the offsets would not point at coordinates, yet
    // the mesh is still marked as changed.
    if (textureSets(lock.mesh) >= 1) {
        vertexLayout l = lockedLayout();
        at[l.tex[0][0]] = u;
        at[l.tex[0][1]] = v;
    }
    lock.mesh->verticesChanged = 1;
}

void vertexSetUVSet(int vertex, int set, float u, float v) {
    if (set < 0 || set >= kMaxTextureSets || !lockedVertex(vertex)) return;
    K3D::cMesh* m = lock.mesh;
    if (textureSets(m) < set + 1) {
        // Replaces the four-bit set count and keeps the other format bits. The old count must be
        // cleared first: going from 1 set to 2, a bare OR would give 3.
        const uint32_t raised = (m->fvf & ~(0xFu << kFvfTexCountShift)) | (static_cast<uint32_t>(set + 1) << kFvfTexCountShift);
        m->convertFvf(raised);
        if (textureSets(m) < set + 1) return;  // the class could not convert
    }
    // Fetched again because a conversion changes the vertex size and can move the storage; a
    // pointer or layout taken earlier would be wrong.
    float* at = lockedVertex(vertex);
    if (!at) return;
    vertexLayout l = lockedLayout();
    at[l.tex[set][0]] = u;
    at[l.tex[set][1]] = v;
    m->verticesChanged = 1;
}

void vertexSetPointSize(int vertex, float size) {
    float* at = lockedVertex(vertex);
    vertexLayout l = lockedLayout();
    // Offset 0 stands for no point size, which is free for that use because the position comes
    // first in an FVF vertex.
    if (!at || !l.pointSize) return;
    at[l.pointSize] = size;
    lock.mesh->verticesChanged = 1;
}

int lockedVertexCount() { return lock.mesh ? lock.mesh->vertexCount : 0; }
int lockedIndexCount() { return lock.mesh ? lock.mesh->indexCount : 0; }
// The coordinate readers return 0 for a missing lock, vertex or set, which looks the same as a
// stored 0.
float vertexU(int vertex) { return coordinate(vertex, 0, 0); }
float vertexV(int vertex) { return coordinate(vertex, 0, 1); }
float vertexUSet(int vertex, int set) { return coordinate(vertex, set, 0); }
float vertexVSet(int vertex, int set) { return coordinate(vertex, set, 1); }

int indexValue(int position) {
    K3D::cMesh* m = lock.mesh;
    // Checked against both the stated count and the real array size, since the two are kept
    // separately. A refused position returns 0, which is also a valid index, so loops should be
    // bounded by lockedIndexCount.
    if (!m || position < 0 || position >= m->indexCount || position >= static_cast<int>(m->indices.size())) return 0;
    return m->indices[position];
}
