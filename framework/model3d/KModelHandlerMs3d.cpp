// KModelHandlerMs3d: reading the file's tables, the joint tree, posing at each frame and skinning.
#include "framework/model3d/KModelHandlerMs3d.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/model3d/KModel.h"
#include "framework/model3d/KQuaternion.h"

namespace {

// Loads a file held in memory in two stages: readFile copies its tables into the member vectors,
// then fillModel poses the joints at every frame and bakes the moved vertices into plain position
// lists. buildHierarchy must run before pose, because pose walks the nodes it links. Joint i and
// node i share an index, and the root is the extra node at the end. Vertices are moved by inverse
// bind matrix times current matrix, so a skeleton at rest moves nothing. The member vectors serve
// one load and are emptied at its end, whatever the result.
constexpr std::size_t kMs3dVertexSize = 15;
// These sizes are the bytes the read loops consume per record: here 2 flags + 6 corners + 36
// normals + 12 s + 12 t + 1 + 1 = 70. A size must change together with its loop, because the count
// checks rely on it.
constexpr std::size_t kMs3dTriangleSize = 70;
// 32 for the name + 64 for four colours of four floats + 8 for shininess and transparency + 1 mode
// + 256 for two file names = 361.
constexpr std::size_t kMs3dMaterialSize = 361;
constexpr std::size_t kMs3dKeySize = 16;
constexpr std::size_t kMs3dFileNormalsSize = 36;
constexpr float kMs3dWeightScaleV1 = 255.0f;
constexpr float kMs3dWeightScaleV2 = 100.0f;

// A fixed-size text field: up to its first NUL, or all of it.
bool readName(KModelReadCursor& in, std::size_t size, std::string& out) {
    // The field need not contain a NUL, so the whole width must be present before strnlen looks at
    // it.
    if (in.left() < size) return false;
    const char* text = reinterpret_cast<const char*>(in.here());
    out.assign(text, strnlen(text, size));
    // The full width is consumed even for a short text: "arm" in a 32-byte field still advances 32
    // bytes, which keeps the next field aligned.
    return in.skip(size);
}

// The count is signed in the file, so a negative one is refused. Dividing the bytes left by the
// key size bounds the resize and lets the reads in the loop go unchecked. A count of zero gives an
// empty list.
bool readKeys(KModelReadCursor& in, std::int16_t count, std::vector<KModelHandlerMs3dKey>& keys) {
    if (count < 0 || in.left() / kMs3dKeySize < static_cast<std::size_t>(count)) return false;
    keys.resize(static_cast<std::size_t>(count));
    for (KModelHandlerMs3dKey& key : keys) {
        in.f32(key.time);
        in.f32(key.x);
        in.f32(key.y);
        in.f32(key.z);
    }
    return true;
}

// The keys around a time: the first key before the first one, the last after the last one.
void keySpan(const std::vector<KModelHandlerMs3dKey>& keys, float time, std::size_t& prev, std::size_t& next) {
    // The list must not be empty, since size() - 1 would wrap round; pose tests for that before
    // calling. This default covers times at or after the last key, and a list of one key.
    prev = next = keys.size() - 1;
    if (time < keys.front().time) {
        prev = next = 0;
        return;
    }
    // Finds the first key strictly later than the time. With keys at 0, 0.5 and 1 and time 0.5,
    // key 1 is not later but key 2 is, so prev = 1 and next = 2: a key takes effect exactly at its
    // own time.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i)
        if (keys[i + 1].time > time) {
            prev = i;
            next = i + 1;
            return;
        }
}

}  // namespace

KModelHandlerMs3d::KModelHandlerMs3d() = default;
KModelHandlerMs3d::~KModelHandlerMs3d() = default;

bool KModelHandlerMs3d::load(const char* /*path*/, const unsigned char* data, std::size_t size, KModel* model) {
    if (!model) return false;
    // The old content goes first, so a refused file leaves the model empty and not holding the
    // previous one.
    model->freeModel();
    KModelReadCursor in(data, size);
    bool ok = readFile(in) && fillModel(model);
    // Nothing here is needed once the model is filled. The nodes hold pointers into their own
    // vector, so they are dropped as a whole too.
    vertices_.clear();
    triangles_.clear();
    groups_.clear();
    materials_.clear();
    joints_.clear();
    nodes_.clear();
    if (!ok) model->freeModel();
    return ok;
}

bool KModelHandlerMs3d::readFile(KModelReadCursor& in) {
    char identifier[kMs3dIdentifierSize];
    std::int32_t version = 0;
    // The identifier is stored without a terminator, hence memcmp over exactly ten bytes and not a
    // string comparison.
    if (!in.bytes(identifier, kMs3dIdentifierSize) || std::memcmp(identifier, kMs3dIdentifier, kMs3dIdentifierSize) != 0)
        return false;
    if (!in.i32(version) || (version != 3 && version != 4)) return false;

    std::uint16_t count = 0;
    // Fixed-size tables are checked once, before the resize: with 100 bytes left, 100 / 15 = 6, so
    // a count of 7 is refused. After that the reads in the loop cannot run out and their results
    // are ignored.
    if (!in.u16(count) || in.left() / kMs3dVertexSize < count) return false;
    vertices_.resize(count);
    for (KModelHandlerMs3dVertex& v : vertices_) {
        in.u8(v.flags);
        in.f32(v.position.x);
        in.f32(v.position.y);
        in.f32(v.position.z);
        // Only the first bone is stored here. The other three stay -1, and the weights stay 1, 0,
        // 0, 0, unless readExtras finds a weight section.
        in.i8(v.boneIds[0]);
        in.u8(v.referenceCount);
    }

    if (!in.u16(count) || in.left() / kMs3dTriangleSize < count) return false;
    triangles_.resize(count);
    for (KModelHandlerMs3dTriangle& t : triangles_) {
        in.u16(t.flags);
        for (std::uint16_t& v : t.vertices) in.u16(v);
        // The normals are not kept, but their bytes must be passed over to reach the texture
        // coordinates.
        in.skip(kMs3dFileNormalsSize);
        in.f32s(t.s, 3);
        in.f32s(t.t, 3);
        in.u8(t.smoothingGroup);
        in.u8(t.groupIndex);
    }

    if (!in.u16(count)) return false;
    groups_.resize(count);
    for (KModelHandlerMs3dGroup& g : groups_) {
        std::int16_t n = 0;
        // Groups vary in length, so no single check can cover the table as it does for vertices;
        // each read is tested as it happens.
        if (!in.u8(g.flags) || !readName(in, kMs3dNameSize, g.name) || !in.i16(n)) return false;
        // An index takes two bytes, so half of what is left is the largest count that can be true.
        if (n < 0 || in.left() / 2 < static_cast<std::size_t>(n)) return false;
        g.triangles.resize(static_cast<std::size_t>(n));
        for (std::uint16_t& t : g.triangles) in.u16(t);
        if (!in.i8(g.material)) return false;
    }

    if (!in.u16(count) || in.left() / kMs3dMaterialSize < count) return false;
    materials_.resize(count);
    for (KModelHandlerMs3dMaterial& m : materials_) {
        float ambient[4], specular[4], emissive[4], shininess = 0, transparency = 0;
        std::uint8_t mode = 0;
        readName(in, kMs3dNameSize, m.name);
        in.f32s(ambient, 4);
        in.f32s(m.diffuse, 4);
        in.f32s(specular, 4);
        in.f32s(emissive, 4);
        in.f32(shininess);
        in.f32(transparency);
        in.u8(mode);
        readName(in, kMs3dFileNameSize, m.textureFile);
        readName(in, kMs3dFileNameSize, m.alphaMapFile);
    }

    if (!in.f32(framesPerSecond_) || !in.f32(currentTime_) || !in.i32(totalFrames_)) return false;

    if (!in.u16(count)) return false;
    joints_.resize(count);
    for (KModelHandlerMs3dJoint& j : joints_) {
        std::int16_t rotationCount = 0, translationCount = 0;
        // Joints carry two key lists of their own length, so they too are checked field by field.
        // Both counts come before either list, rotation keys first.
        if (!in.u8(j.flags) || !readName(in, kMs3dNameSize, j.name) || !readName(in, kMs3dNameSize, j.parentName) ||
            !in.f32s(j.rotation, 3) || !in.f32s(j.position, 3) || !in.i16(rotationCount) || !in.i16(translationCount))
            return false;
        if (!readKeys(in, rotationCount, j.rotationKeys) || !readKeys(in, translationCount, j.translationKeys)) return false;
    }

    // A version 3 file ends with the joints; only version 4 goes on to the optional sections.
    return version == 3 || readExtras(in);
}

bool KModelHandlerMs3d::readComments(KModelReadCursor& in, int table) {
    std::int32_t count = 0;
    if (!in.i32(count)) return false;
    // A count of zero or less skips the loop and is accepted as an empty table.
    for (std::int32_t c = 0; c < count; ++c) {
        std::int32_t index = 0, length = 0;
        if (!in.i32(index) || !in.i32(length) || length < 0 || in.left() < static_cast<std::size_t>(length)) return false;
        std::string* comment = nullptr;
        // A comment whose index names no entry is still a valid record: its target stays null and
        // its text is passed over.
        if (index >= 0) {
            const auto i = static_cast<std::size_t>(index);
            if (table == 0 && i < groups_.size()) comment = &groups_[i].comment;
            if (table == 1 && i < materials_.size()) comment = &materials_[i].comment;
            if (table == 2 && i < joints_.size()) comment = &joints_[i].comment;
        }
        if (comment)
            comment->assign(reinterpret_cast<const char*>(in.here()),
                            std::min(static_cast<std::size_t>(length), kMs3dCommentSize - 1));
        // Skips the stored length, not the shortened one. A text of 300 bytes keeps 255 but must
        // advance 300, or the next record would be read from the middle of this one.
        in.skip(static_cast<std::size_t>(length));
    }
    return true;
}

bool KModelHandlerMs3d::readExtras(KModelReadCursor& in) {
    // Each section is optional at its start: a file that ends there is complete. A section that
    // starts and breaks off is not.
    std::int32_t subVersion = 0;
    if (in.left() == 0) return true;
    if (!in.i32(subVersion)) return false;
    // The layout of another subversion is not known, so nothing after this point can be located.
    // The file is accepted with the defaults for weights and colours.
    if (subVersion != 1) return true;
    // The tables follow in a fixed order: groups, materials, joints.
    for (int table = 0; table < 3; ++table)
        if (!readComments(in, table)) return false;
    std::int32_t hasModelComment = 0;
    if (!in.i32(hasModelComment)) return false;
    if (hasModelComment != 0) {
        std::int32_t index = 0, length = 0;
        // The model's own comment has the same index and length header, but its text is not
        // stored.
        if (!in.i32(index) || !in.i32(length) || length < 0 || !in.skip(static_cast<std::size_t>(length))) return false;
    }

    if (in.left() == 0) return true;
    if (!in.i32(subVersion)) return false;
    if (subVersion != 1 && subVersion != 2) return true;
    // Three bone ids and three weights make 6 bytes; subversion 2 adds 4 more, which are skipped
    // below.
    const std::size_t recordSize = subVersion == 2 ? 10 : 6;
    if (in.left() / recordSize < vertices_.size()) return false;
    const float scale = subVersion == 1 ? kMs3dWeightScaleV1 : kMs3dWeightScaleV2;
    for (KModelHandlerMs3dVertex& v : vertices_) {
        std::uint8_t weights[3] = {0, 0, 0};
        in.i8(v.boneIds[1]);
        in.i8(v.boneIds[2]);
        in.i8(v.boneIds[3]);
        in.bytes(weights, 3);
        if (subVersion == 2) in.skip(4);
        // In subversion 2, weights 50, 30 and 20 with all bones named give 0.5, 0.3 and 0.2.
        v.weights[0] = static_cast<float>(weights[0]) / scale;
        v.weights[1] = v.boneIds[1] == -1 ? 0.0f : static_cast<float>(weights[1]) / scale;
        v.weights[2] = v.boneIds[2] == -1 ? 0.0f : static_cast<float>(weights[2]) / scale;
        // The file stores three weights; the fourth is what remains, so the four add up to one and
        // the skinned sum stays a weighted average.
        v.weights[3] = 1.0f - v.weights[0] - v.weights[1] - v.weights[2];
    }

    if (in.left() == 0) return true;
    if (!in.i32(subVersion)) return false;
    if (subVersion != 1) return true;
    if (in.left() / 12 < joints_.size()) return false;
    for (KModelHandlerMs3dJoint& j : joints_) in.f32s(j.colour, 3);
    return true;
}

void KModelHandlerMs3d::buildHierarchy() {
    const std::size_t joints = joints_.size();
    // All nodes are made at once because parent and child links are raw pointers into this vector;
    // growing it later would leave them dangling.
    nodes_.assign(joints + 1, KModelHandlerMs3dNode());
    KModelHandlerMs3dNode& root = nodes_[joints];
    for (std::size_t i = 0; i < joints; ++i) {
        KModelHandlerMs3dNode& node = nodes_[i];
        node.joint = static_cast<std::int32_t>(i);
        KModelHandlerMs3dNode* parent = nullptr;
        if (joints_[i].parentName.empty()) {
            parent = &root;
        } else {
            for (std::size_t j = 0; j < joints; ++j)
                if (joints_[j].name == joints_[i].parentName) {
                    parent = &nodes_[j];
                    break;
                }
        }
        // A joint whose parent is not found is never posed. One that names itself, or any loop,
        // is attached but cannot be reached from the root, so it is never posed either.
        if (parent) {
            node.parent = parent;
            parent->children.push_back(&node);
        }
    }
}

// Sets the bind and current matrices of every node reachable from the root, for a time in seconds.
// An explicit stack replaces recursion, so a long joint chain cannot exhaust the call stack.
void KModelHandlerMs3d::pose(float time) {
    std::vector<KModelHandlerMs3dNode*> stack;
    const KModelHandlerMs3dNode& root = nodes_.back();
    // Pushed in reverse, so that children are popped in attachment order.
    for (auto child = root.children.rbegin(); child != root.children.rend(); ++child) stack.push_back(*child);
    while (!stack.empty()) {
        KModelHandlerMs3dNode* node = stack.back();
        stack.pop_back();
        const KModelHandlerMs3dJoint& joint = joints_[static_cast<std::size_t>(node->joint)];
        const KMatrix local = KMatrix::rotationX(joint.rotation[0]) * KMatrix::rotationY(joint.rotation[1]) *
                              KMatrix::rotationZ(joint.rotation[2]) *
                              KMatrix::translation(joint.position[0], joint.position[1], joint.position[2]);
        // A child is pushed only after its parent is finished, so the parent's matrices are ready
        // here. The root's are identity.
        node->bindMatrix = node->parent ? local * node->parent->bindMatrix : local;
        KMatrix current = KMatrix::identity();
        if (!joint.rotationKeys.empty()) {
            // No blending between rotation keys: the one in force holds.
            std::size_t prev, next;
            keySpan(joint.rotationKeys, time, prev, next);
            const KModelHandlerMs3dKey& key = joint.rotationKeys[prev];
            KQuaternion qx, qy, qz, qyx, q;
            qx.fromAxisAngle(key.x, 1.0f, 0.0f, 0.0f);
            qy.fromAxisAngle(key.y, 0.0f, 1.0f, 0.0f);
            qz.fromAxisAngle(key.z, 0.0f, 0.0f, 1.0f);
            // The result is the first argument: qyx comes from qy and qx, then q from qz and qyx.
            qy.multiply(qyx, qx);
            qz.multiply(q, qyx);
            KMatrix rotation;
            q.toMatrix(rotation);
            current = current * rotation;
        }
        if (!joint.translationKeys.empty()) {
            std::size_t prev, next;
            keySpan(joint.translationKeys, time, prev, next);
            const KModelHandlerMs3dKey& a = joint.translationKeys[prev];
            const KModelHandlerMs3dKey& b = joint.translationKeys[next];
            float span = b.time - a.time;
            // Outside the key range both keys are the same one, so span is 0 and w stays 0 without
            // a division. Otherwise, for keys at 1 s with x = 2 and at 3 s with x = 6, time 1.5
            // gives w = 0.25 and x = 3.
            float w = span > 0.0f ? (time - a.time) / span : 0.0f;
            current = current * KMatrix::translation(a.x + (b.x - a.x) * w, a.y + (b.y - a.y) * w, a.z + (b.z - a.z) * w);
        }
        // Keys are offsets from the joint's rest transform, so they come before local in the
        // product. Without keys current equals local, as in the bind pose.
        current = current * local;
        if (node->parent) current = current * node->parent->currentMatrix;
        node->currentMatrix = current;
        for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) stack.push_back(*child);
    }
}

bool KModelHandlerMs3d::fillModel(KModel* model) {
    std::int32_t frameCount = totalFrames_;
    float rate = framesPerSecond_;
    // Written as a negation so that a NaN rate is caught as well as zero and negative ones. The
    // file then becomes a single frame at time 0.
    if (!(rate > 0.0f)) {
        frameCount = 1;
        rate = 1.0f;
    }
    // pose visits the joints and keySpan scans their keys again for every frame, so keys count
    // towards the work that is limited.
    std::int64_t keyWork = 0;
    for (const KModelHandlerMs3dJoint& j : joints_)
        keyWork += static_cast<std::int64_t>(j.rotationKeys.size() + j.translationKeys.size());
    if (!KModel::fitsLimits(frameCount, static_cast<std::int64_t>(vertices_.size()),
                            static_cast<std::int64_t>(triangles_.size()),
                            static_cast<std::int64_t>(joints_.size()) + keyWork))
        return false;
    // Corners index the vertex list when the model is used, so one bad index refuses the whole
    // file before any posing is done.
    for (const KModelHandlerMs3dTriangle& t : triangles_)
        for (std::uint16_t v : t.vertices)
            if (v >= vertices_.size()) return false;

    buildHierarchy();
    const std::size_t joints = joints_.size();
    std::vector<KMatrix> inverseBind(joints);
    std::vector<KMatrix> skin(joints);
    std::vector<std::vector<KVector3>> positions(static_cast<std::size_t>(frameCount));
    for (std::int32_t f = 0; f < frameCount; ++f) {
        // Frames become seconds: at a rate of 30, frame 15 is posed at 0.5 s.
        pose(static_cast<float>(f) / rate);
        // The bind pose is the same at every frame.
        if (f == 0)
            for (std::size_t j = 0; j < joints; ++j) inverseBind[j] = nodes_[j].bindMatrix.inverse();
        // The inverse bind takes a vertex into the joint's space and the current matrix brings it
        // back out posed. An unreachable joint keeps identity for both, so its vertices stay put.
        for (std::size_t j = 0; j < joints; ++j) skin[j] = inverseBind[j] * nodes_[j].currentMatrix;
        std::vector<KVector3>& out = positions[static_cast<std::size_t>(f)];
        out.resize(vertices_.size());
        for (std::size_t v = 0; v < vertices_.size(); ++v) {
            const KModelHandlerMs3dVertex& vertex = vertices_[v];
            const KVector3& p = vertex.position;
            // Without a first bone the vertex is fixed, and its other bones and weights are not
            // looked at.
            if (vertex.boneIds[0] < 0) {
                out[v] = p;
                continue;
            }
            KVector3 sum;
            for (int k = 0; k < kMs3dBones; ++k) {
                const int bone = vertex.boneIds[k];
                // A bone id that names no joint leaves the vertex where it is, like no bone.
                KVector3 pk = bone < 0 || static_cast<std::size_t>(bone) >= joints ? p : skin[bone].transformPoint(p);
                sum.x += vertex.weights[k] * pk.x;
                sum.y += vertex.weights[k] * pk.y;
                sum.z += vertex.weights[k] * pk.z;
            }
            out[v] = sum;
        }
    }

    std::vector<KModelMaterial> materials(materials_.size());
    for (std::size_t m = 0; m < materials_.size(); ++m) {
        // snprintf cuts a name that is too long and still terminates it.
        std::snprintf(materials[m].name, sizeof materials[m].name, "%s", materials_[m].name.c_str());
        std::snprintf(materials[m].textureFile, sizeof materials[m].textureFile, "%s", materials_[m].textureFile.c_str());
        std::snprintf(materials[m].alphaMapFile, sizeof materials[m].alphaMapFile, "%s", materials_[m].alphaMapFile.c_str());
        materials[m].r = materials_[m].diffuse[0];
        materials[m].g = materials_[m].diffuse[1];
        materials[m].b = materials_[m].diffuse[2];
    }

    std::vector<KModelTriangle> tris(triangles_.size());
    for (std::size_t t = 0; t < triangles_.size(); ++t) {
        const KModelHandlerMs3dTriangle& in = triangles_[t];
        for (int k = 0; k < 3; ++k) {
            // The file's corners in reverse order.
            tris[t].vertex[k] = in.vertices[2 - k];
            // Texture coordinates are reversed with the same index as the corners, so they stay
            // with their vertex.
            tris[t].uv[k][0] = in.s[2 - k];
            tris[t].uv[k][1] = in.t[2 - k];
        }
    }
    // Materials belong to groups, not triangles. If two groups list a triangle the later one wins,
    // and an index past the triangle table is ignored.
    for (const KModelHandlerMs3dGroup& g : groups_)
        for (std::uint16_t t : g.triangles)
            if (t < tris.size()) tris[t].material = g.material;

    const auto vertexCount = static_cast<std::int32_t>(vertices_.size());
    model->fill(vertexCount, std::move(positions), std::move(tris), std::move(materials));
    return true;
}
