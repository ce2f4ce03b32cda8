// Frame lists, rest matrices, rotations and world matrices.
#include "engine3d/core/frame_tree.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

#include "engine3d/core/object_table.h"

namespace {

// Writes frame x parent into each frame's chosen matrix down the tree; finish adjusts each
// product before the children take it as their parent.
template <typename Target, typename Finish>
bool composeDown(frameRecord* frame, const Mat4* parent, Target target, Finish finish) {
    // A root still needs a parent matrix, normally identity; a null one writes nothing and returns
    // false.
    if (!frame || !parent) return false;
    struct Step {
        frameRecord* frame;
        // Held by value, because a sibling needs the matrix its parent had, not the product of the
        // frame before it.
        Mat4 parent;
    };
    std::vector<Step> pending{{frame, *parent}};
    while (!pending.empty()) {
        Step s = pending.back();
        pending.pop_back();
        Mat4& out = target(s.frame);
        mat4Multiply(out, s.frame->localMatrix, s.parent);
        finish(out);
        // The sibling goes on the stack first, so the child subtree is handled before it. The
        // starting frame's own siblings are composed too, against the same parent.
        if (s.frame->nextSibling) pending.push_back({s.frame->nextSibling.get(), s.parent});
        if (s.frame->firstChild) pending.push_back({s.frame->firstChild.get(), out});
    }
    return true;
}

// The point of a unit axis through the source matrix, with the homogeneous divide.
Vec3 axisThrough(const Mat4& m, int row) {
    // For a plain rotation, row 3 is 0, 0, 0, 1 and the result is simply the chosen row. Any
    // translation in the matrix is included in the point.
    float w = m(row, 3) + m(3, 3);
    return Vec3(m(row, 0) + m(3, 0), m(row, 1) + m(3, 1), m(row, 2) + m(3, 2)) / w;
}

}  // namespace

std::unique_ptr<K3D::cMesh> meshCreate() {
    const renderModeClasses* classes = currentRenderModeClasses();
    // Null when there is no current render mode or it has no mesh maker, so callers have to check.
    return classes && classes->mesh ? classes->mesh() : nullptr;
}

bool objectCreateWithMesh(const char* name, std::unique_ptr<objectRecord>& out) {
    out = std::make_unique<objectRecord>();
    out->rootFrame = std::make_unique<frameRecord>();
    // A name of 256 characters or more is dropped whole, not cut short, and the frame stays
    // unnamed.
    if (name && std::strlen(name) < sizeof out->rootFrame->name) std::strcpy(out->rootFrame->name, name);
    out->rootFrame->mesh = meshCreate();
    // On false, out still holds a new object whose root frame has no mesh; what it held before is
    // gone.
    return out->rootFrame->mesh != nullptr;
}

void objectBuildLists(objectRecord* object) {
    if (!object) return;
    // A negative count marks a list that is already filled: the sign is flipped and the list kept,
    // so -5 becomes 5. This works once, as the next call sees a positive count and rebuilds.
    // frameCount follows the same rule.
    if (object->meshCount < 0) {
        object->meshCount = -object->meshCount;
    } else {
        object->meshes.clear();
        walkFrames(object->rootFrame.get(), [&](frameRecord* f) {
            if (!f->mesh) return;
            // Provisional: when the frame list is rebuilt below, index is overwritten with the
            // position in frames.
            f->index = static_cast<int32_t>(object->meshes.size());
            object->meshes.push_back(f->mesh.get());
        });
        object->meshCount = static_cast<int32_t>(object->meshes.size());
    }
    if (object->frameCount < 0) {
        object->frameCount = -object->frameCount;
    } else {
        object->frames.clear();
        walkFrames(object->rootFrame.get(), [&](frameRecord* f) {
            f->index = static_cast<int32_t>(object->frames.size());
            object->frames.push_back(f);
        });
        object->frameCount = static_cast<int32_t>(object->frames.size());
    }
    if (object->meshes.empty()) {
        object->meshes.clear();
        object->meshes.shrink_to_fit();
        object->noMeshes = 1;
    } else {
        object->noMeshes = 0;
    }
}

void frameRebuildLimbTransform(frameRecord* f) {
    if (!f) return;
    Mat4 s, rx, ry, rz, t;
    mat4Scaling(s, f->limbScale.x, f->limbScale.y, f->limbScale.z);
    mat4RotationX(rx, f->limbAngles.x * kDegToRad);
    mat4RotationY(ry, f->limbAngles.y * kDegToRad);
    mat4RotationZ(rz, f->limbAngles.z * kDegToRad);
    mat4Translation(t, f->limbOffset.x, f->limbOffset.y, f->limbOffset.z);
    // Vectors multiply from the left, so scale acts first, then the x, y and z turns, then the
    // offset. fileMatrix follows in baseMatrix. The animated localMatrix does not change until
    // frameResetLocals copies the rest pose into it.
    f->limbTransform = s * rx * ry * rz * t;
    mat4Multiply(f->baseMatrix, f->limbTransform, f->fileMatrix);
}

void frameResetLocals(frameRecord* frame) {
    walkFrames(frame, [](frameRecord* f) {
        // Drops any animated pose.
        f->localMatrix = f->baseMatrix;
        f->limbWorldValid = 0;
    });
}

bool frameUpdateMatrices(frameRecord* frame, const Mat4* parent) {
    // Reads localMatrix, so it has to run again after every change of pose before combinedMatrix
    // is used.
    return composeDown(frame, parent, [](frameRecord* f) -> Mat4& { return f->combinedMatrix; }, [](Mat4&) {});
}

bool frameReferencePass(frameRecord* frame, const Mat4* parent) {
    return composeDown(frame, parent, [](frameRecord* f) -> Mat4& { return f->referenceMatrix; }, [](Mat4& m) {
        // The corner is mended before the children multiply by this matrix, so a zero does not
        // spread down the tree.
        if (m(3, 3) == 0.0f) m(3, 3) = 1.0f;
    });
}

bool objectRebuildFrames(objectRecord* object) {
    if (!object || !object->rootFrame) return false;
    // The order matters: the lists supply the frames for the loop, the loop makes each baseMatrix,
    // the reset copies those into the locals, and the reference pass composes the locals.
    // combinedMatrix is not touched here.
    objectBuildLists(object);
    for (frameRecord* f : object->frames) frameRebuildLimbTransform(f);
    frameResetLocals(object->rootFrame.get());
    Mat4 id = mat4Identity();
    frameReferencePass(object->rootFrame.get(), &id);
    return true;
}

frameRecord* frameFind(const char* name, frameRecord* start) {
    // No name means the start frame itself. The search takes in the start frame's siblings and,
    // unlike animationSetFind, minds upper and lower case.
    if (!name) return start;
    return walkFramesUntil(start, [name](frameRecord* f) { return std::strcmp(f->name, name) == 0; });
}

animationSet* animationSetFind(objectRecord* object, const char* name) {
    if (!object || !name) return nullptr;
    for (animationSet* s = object->animation.get(); s; s = s->next.get())
        if (strcasecmp(s->name, name) == 0) return s;
    return nullptr;
}

void objectBuildRotation(objectRecord* o) {
    if (!o) return;
    const Vec3 a = o->angles * kDegToRad;
    // A glued object puts all three turns into rotationMatrix. Any other keeps only the y turn
    // there and holds the x and z turns apart in tiltMatrix, which objectComposeMatrix applies
    // separately.
    if (o->glued) {
        mat4RotationX(o->rotationX, a.x);
        mat4RotationY(o->rotationY, a.y);
        mat4RotationZ(o->rotationZ, a.z);
    } else {
        mat4RotationX(o->rotationX, 0.0f);
        mat4RotationY(o->rotationY, a.y);
        mat4RotationZ(o->rotationZ, 0.0f);
        mat4RotationX(o->tiltX, a.x);
        mat4Identity(o->tiltIdentity);
        mat4RotationZ(o->tiltZ, a.z);
        o->tiltMatrix = o->tiltX * o->tiltIdentity * o->tiltZ;
    }
    o->rotationMatrix = o->rotationX * o->rotationY * o->rotationZ;
}

void objectTakeRotation(objectRecord* o) {
    if (!o) return;
    if (o->freeRotation)
        o->rotationMatrix = o->freeRotationMatrix;
    else
        objectBuildRotation(o);
}

void objectUpdateDirections(objectRecord* o) {
    if (!o) return;
    // The free matrix is used as it stands; otherwise the rotation is rebuilt, so changed angles
    // count at once.
    if (!o->freeRotation) objectBuildRotation(o);
    const Mat4& m = o->freeRotation ? o->freeRotationMatrix : o->rotationMatrix;
    o->look = axisThrough(m, 2);
    o->up = axisThrough(m, 1);
    o->right = axisThrough(m, 0);
}

void objectComposeMatrix(objectRecord* o, frameRecord* limb) {
    // A locked object keeps its worldMatrix as it is, and its limbs keep their valid marks.
    if (!o || o->lockedMatrix) return;
    mat4Scaling(o->scaleMatrix, o->scale.x, o->scale.y, o->scale.z);
    mat4Translation(o->translationMatrix, o->position.x, o->position.y, o->position.z);
    objectTakeRotation(o);
    // The pivot turns the object before its own rotation does. objectTakeRotation has just
    // assigned rotationMatrix afresh, so repeated calls do not pile up pivots.
    if (o->usePivot) o->rotationMatrix = o->pivotMatrix * o->rotationMatrix;
    mat4Multiply(o->scaleRotation, o->scaleMatrix, o->rotationMatrix);
    mat4Multiply(o->worldMatrix, o->scaleRotation, o->translationMatrix);
    // Multiplied from the left, the tilt acts on the model before scale, heading and position. The
    // destination is also an operand here and in the limb product below.
    if (!o->glued) mat4Multiply(o->worldMatrix, o->tiltMatrix, o->worldMatrix);
    if (o->glued && limb) {
        mat4Multiply(o->worldMatrix, o->worldMatrix, limb->limbWorldMatrix);
        o->scaleRotation = o->worldMatrix;
        // Clearing the translation row leaves only the turn and scale, now including the limb's.
        o->scaleRotation(3, 0) = o->scaleRotation(3, 1) = o->scaleRotation(3, 2) = 0.0f;
    }
    // The object may have moved, so world values worked out earlier for its limbs no longer hold.
    for (frameRecord* f : o->frames)
        if (f) f->limbWorldValid = 0;
}

void limbUpdateWorld(objectRecord* owner, frameRecord* frame, K3D::cMesh* mesh) {
    if (!owner || !frame) return;
    // A mesh with bones takes the owner's matrix alone, leaving out its frame's combinedMatrix.
    // Both inputs must be up to date before this call.
    if (mesh && mesh->boneCount > 0)
        frame->limbWorldMatrix = owner->worldMatrix;
    else
        mat4Multiply(frame->limbWorldMatrix, frame->combinedMatrix, owner->worldMatrix);
}

bool objectUpdateMatrix(objectRecord* o) {
    if (!o) return false;
    // Most objects are glued to nothing: no chain to walk.
    if (!o->glueObject) {
        objectComposeMatrix(o, nullptr);
        return true;
    }
    // Chains of glue resolve from the far end; a loop of glue stops where it closes.
    std::vector<objectRecord*> chain{o};
    for (objectRecord* at = o; at->glueObject;) {
        objectRecord* target = objectGet(at->glueObject);
        // The search also catches an object glued to itself. If A is glued to B and B to C, the
        // chain is A, B, C and is composed as C, B, A.
        if (!target || std::find(chain.begin(), chain.end(), target) != chain.end()) break;
        chain.push_back(target);
        at = target;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        objectRecord* obj = *it;
        objectRecord* target = obj->glueObject ? objectGet(obj->glueObject) : nullptr;
        frameRecord* limb = nullptr;
        if (target) {
            // The sign is a switch and the size is the index: -3 means frame 3, position only. An
            // index past the list leaves limb null, and the object is composed from its own
            // values.
            int index = std::abs(obj->glueLimb);
            if (index < static_cast<int>(target->frames.size())) limb = target->frames[index];
        }
        if (limb) {
            if (obj->glueLimb < 0) {
                // A reference, so the limb itself loses its turn and scale until
                // frameUpdateMatrices composes it again.
                Mat4& c = limb->combinedMatrix;
                Mat4 translationOnly;
                mat4Translation(translationOnly, c(3, 0), c(3, 1), c(3, 2));
                c = translationOnly;
            }
            // Has to come before objectComposeMatrix, which multiplies by this limb's
            // limbWorldMatrix. The target's own worldMatrix was dealt with on an earlier pass of
            // the loop.
            limbUpdateWorld(target, limb, limb->mesh.get());
        }
        objectComposeMatrix(obj, limb);
    }
    return true;
}

bool objectFileExists(const char* path) {
    if (!path) return false;
    // Tests by opening for reading, so a file that is present but cannot be opened also counts as
    // missing.
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}
