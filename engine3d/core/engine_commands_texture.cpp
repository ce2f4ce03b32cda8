// The crowd animation texture: every bone's skinning matrix at every animation frame, four
// float texels a matrix, in a square power-of-two texture file.
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine3d/core/animation.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/object_table.h"
#include "platform/win32/files.h"

namespace {

// Bakes an object's whole animation into one float texture file. The object is posed at each frame
// in turn, its frame tree is recomposed, and one matrix per bone is appended to a single array,
// frame by frame, then mesh by mesh, then bone by bone. A reader has to step through it in that
// same order.
int textureSide(int64_t boneFrames) {
    // The added 1 covers the truncated root, so even an exact fit moves up: 64 matrices need 256
    // texels, least is 17 and the side becomes 32.
    const auto least = static_cast<int64_t>(std::sqrt(4.0 * static_cast<double>(boneFrames))) + 1;
    int64_t side = 1;
    while (side < least) side *= 2;
    return static_cast<int>(side);
}

void writeInt(FILE* file, int32_t value) { std::fwrite(&value, sizeof value, 1, file); }

}  // namespace

bool objectBakeAnimationTexture(int number, const char* fileName) {
    objectRecord* o = number >= 1 && number <= kMaxObjectNumber ? objectGetOwn(number) : nullptr;
    if (!o || !o->rootFrame || !o->animation || !fileName) return false;
    const int frames = o->animation->frameCount > 0 ? o->animation->frameCount : 0;
    int64_t bones = 0;
    for (const K3D::cMesh* mesh : o->meshes) bones += mesh ? static_cast<int64_t>(mesh->bones.size()) : 0;
    const int side = textureSide(frames * bones);
    // Texels past the last matrix stay zero.
    std::vector<float> texels(static_cast<size_t>(side) * side * 4, 0.0f);
    size_t at = 0;
    const Mat4 identity = mat4Identity();
    for (int f = 0; f < frames; ++f) {
        o->animationMode = 0;
        o->dynamicVertices = 1;
        o->frame = static_cast<float>(f);
        o->appliedFrame = -1.0f;  // pose this frame even when it was the last one shown
        objectAnimateFrames(o, o->frame);
        // Must follow the posing, since it composes the local matrices that skin reads. Starting
        // from identity leaves out the object's place in the world.
        frameUpdateMatrices(o->rootFrame.get(), &identity);
        for (const K3D::cMesh* mesh : o->meshes) {
            if (!mesh) continue;
            for (size_t b = 0; b < mesh->bones.size(); ++b) {
                const frameRecord* frame = b < mesh->boneFrames.size() ? mesh->boneFrames[b] : nullptr;
                const Mat4 skin = mesh->bones[b].offsetMatrix * (frame ? frame->combinedMatrix : identity);
                // Each texel holds one matrix column, so the translation sits in the fourth
                // component of the first three.
                for (int c = 0; c < 4; ++c)
                    for (int r = 0; r < 4; ++r) texels[at++] = skin.m[r][c];
            }
        }
    }
    FILE* file = platform::openFile(fileName, "wb");
    if (!file) return false;
    writeInt(file, side);
    writeInt(file, frames);
    // The data size in bytes, at four floats a texel.
    writeInt(file, side * side * 16);
    const bool written = std::fwrite(texels.data(), sizeof(float), texels.size(), file) == texels.size();
    // fclose comes first so that the file is closed even after a short write.
    return std::fclose(file) == 0 && written;
}
