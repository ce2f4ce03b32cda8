/*
 * Turns a Model, a list of named parts with meshes, into the engine's object tree and writes that
 * as a model file. buildObject hangs one frame per part under a root frame, with the mesh stored
 * relative to the part's pivot, and adds an animation track for a part that has turn keys.
 * writeObject turns the tree into a file image in memory, saves it and adds to the caller's tally;
 * writeModel runs the two in that order.
 */
#include "tools/modelgen/model.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <system_error>

#include "engine3d/core/frame_record.h"
#include "engine3d/core/mesh_dx9.h"
#include "engine3d/core/model_files.h"
#include "engine3d/core/vertex_format.h"
#include "engine3d/services/k3d_file.h"
#include "tools/modelgen/object_build.h"

namespace modelgen {

Part& Model::add(const std::string& partName, const std::string& texture) {
    Part& p = parts.emplace_back();
    p.name = partName;
    p.texture = texture;
    return p;
}

int Model::triangles() const {
    int n = 0;
    for (const Part& p : parts) n += p.mesh.triangles();
    return n;
}

void Model::scale(P3 s) {
    for (Part& p : parts) {
        p.mesh.scale(s);
        // The pivot is in the same units as the vertices and meshOf subtracts it from them, so it
        // has to scale along or the part would turn about the wrong point.
        p.pivot = {p.pivot.x * s.x, p.pivot.y * s.y, p.pivot.z * s.z};
    }
}

namespace {

void copyName(char (&to)[256], const std::string& from) {
    // Names are cut to 255 characters. strncpy fills the rest of a shorter name with zeros but
    // leaves a full one unterminated, hence the closing zero set by hand.
    std::strncpy(to, from.c_str(), sizeof to - 1);
    to[sizeof to - 1] = 0;
}

std::unique_ptr<K3D::cMesh> meshOf(const Part& part) {
    auto m = std::make_unique<K3D::cMeshDX>();
    const std::vector<Vertex>& vs = part.mesh.vertices();
    m->fvf = m->baseFvf = kFvfPositionNormalUv;
    // This must come out as 32, the eight floats packed below: the buffer is sized by it, while
    // the copy steps by a fixed 32 bytes.
    m->vertexSize = fvfVertexSize(m->fvf);
    m->vertexCount = static_cast<int32_t>(vs.size());
    m->vertices.resize(vs.size() * static_cast<size_t>(m->vertexSize));
    for (size_t i = 0; i < vs.size(); ++i) {
        const Vertex& v = vs[i];
        // Built round the world origin; the frame's offset moves it back to the pivot.
        const float words[8] = {v.p.x - part.pivot.x, v.p.y - part.pivot.y, v.p.z - part.pivot.z, v.n.x, v.n.y, v.n.z,
                                v.u, v.v};
        std::memcpy(m->vertices.data() + i * 32, words, sizeof words);
    }
    m->indices = part.mesh.indices();
    m->indexCount = static_cast<int32_t>(m->indices.size());
    m->primitiveType = K3D::kTriangleList;
    m->drawVertexCount = m->vertexCount;
    // The builder's index list is a plain triangle list, three indices to a triangle, so it goes
    // over without conversion.
    m->primitiveCount = m->indexCount / 3;
    m->lighting = part.lit ? 1 : 0;
    m->culling = part.culling ? 1 : 0;
    m->materialSet = 1;
    m->diffuse = m->ambient = Colour4{1, 1, 1, 1};
    // A part without a texture name gets no stage at all rather than one with an empty name.
    if (!part.texture.empty()) {
        textureStage stage;
        copyName(stage.fileName, part.texture);
        m->stages.push_back(stage);
        m->stageCount = 1;
    }
    return m;
}

Quat turn(P3 axis, float degrees) {
    // A quaternion holds half the angle, so degrees are multiplied by pi / 360: 90 degrees about y
    // gives (0, 0.707, 0, 0.707).
    const float half = degrees * 3.14159265f / 360.0f, s = std::sin(half);
    const P3 a = normalised(axis);
    return Quat(a.x * s, a.y * s, a.z * s, std::cos(half));
}

std::unique_ptr<animationTrack> trackOf(const Part& part) {
    auto t = std::make_unique<animationTrack>();
    // The frame in buildObject takes its name from the same string through the same copyName, so
    // track and frame agree even when a long name is cut.
    copyName(t->name, part.name);
    for (const TurnKey& k : part.keys) {
        rotationKey r;
        r.time = k.time;
        r.value = turn(part.axis, k.degrees);
        t->rotationKeys.push_back(r);
    }
    // The keys hold the frame at its pivot; a position key carries the slope to the next one,
    // none here.
    positionKey p;
    p.value = Vec3(part.pivot.x, part.pivot.y, part.pivot.z);
    t->positionKeys.push_back(p);
    t->rotationKeyCount = static_cast<int32_t>(t->rotationKeys.size());
    t->positionKeyCount = 1;
    return t;
}

}  // namespace

std::unique_ptr<objectRecord> buildObject(const Model& model) {
    auto o = std::make_unique<objectRecord>();
    o->rootFrame = std::make_unique<frameRecord>();
    copyName(o->rootFrame->name, model.name);
    o->rootFrame->fileMatrix = mat4Identity();
    frameRecord* last = nullptr;
    std::unique_ptr<animationTrack> tracks;
    animationTrack* lastTrack = nullptr;
    // Ends as the latest key time over all the parts and becomes the animation's frame count:
    // parts ending at 40 and 60 give 60.
    int32_t length = 0;
    for (const Part& part : model.parts) {
        auto f = std::make_unique<frameRecord>();
        copyName(f->name, part.name);
        // Puts back what meshOf took off: with a pivot at x = 2, a corner built at x = 5 is stored
        // as 3 and the frame moves it to 5 again.
        mat4Translation(f->fileMatrix, part.pivot.x, part.pivot.y, part.pivot.z);
        f->mesh = meshOf(part);
        // The address is taken before f is moved into the tree, since f is null afterwards. The
        // first part becomes the root's child and later ones hang as siblings from the part
        // before, which keeps the model's order; the tracks are chained in the same way.
        frameRecord* placed = f.get();
        if (last)
            last->nextSibling = std::move(f);
        else
            o->rootFrame->firstChild = std::move(f);
        last = placed;
        if (!part.keys.empty()) {
            for (const TurnKey& k : part.keys) length = std::max(length, k.time);
            auto t = trackOf(part);
            animationTrack* at = t.get();
            if (lastTrack)
                lastTrack->next = std::move(t);
            else
                tracks = std::move(t);
            lastTrack = at;
        }
    }
    // Without a keyed part the object gets no animation set at all.
    if (tracks) {
        o->animation = std::make_unique<animationSet>();
        copyName(o->animation->name, model.animationName);
        o->animation->frameCount = length;
        o->animation->tracks = std::move(tracks);
    }
    return o;
}

bool writeObject(const objectRecord* object, const std::filesystem::path& root, const std::string& relative,
                 WriteTally& tally) {
    std::vector<uint8_t> image;
    // The image is finished in memory before the disk is touched, so an object that cannot be
    // built leaves neither folder nor file behind.
    if (!k3dBuildImage(object, image)) return false;
    const std::filesystem::path path = root / relative;
    std::error_code error;
    // Taking the error code keeps this call from throwing when the folder cannot be made; the
    // failure then shows when the file below cannot be written.
    std::filesystem::create_directories(path.parent_path(), error);
    if (!k3dWriteFile(image, path.string().c_str())) return false;
    // Counted once the file is written, so a failed one adds nothing.
    ++tally.files;
    tally.bytes += image.size();
    // Triangles are counted from the frames' meshes, because the function is given an object tree
    // and not the Model it may have come from.
    walkFrames(object->rootFrame.get(), [&](frameRecord* f) {
        if (f->mesh) tally.triangles += f->mesh->indexCount / 3;
    });
    return true;
}

bool writeModel(const Model& model, const std::filesystem::path& root, const std::string& relative,
                WriteTally& tally) {
    const std::unique_ptr<objectRecord> o = buildObject(model);
    return writeObject(o.get(), root, relative, tally);
}

}  // namespace modelgen
