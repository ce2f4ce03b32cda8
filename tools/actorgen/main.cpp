// actorgen: builds the race view's horse and jockey models, their named animations, the
// animation list and the baked files, into the data folder given as the only argument:
//   3D/race/horses/{051115_horse_n,111013_horse_n,111013_horse}.k3d, .../horse_information.txt
//   3D/race/jockeys/{051115_jockey_n,111013_jockey_n,111013_jockey}.k3d
//   3D/race/{vertices,matrix}_{horse,jockey}2.dat and 3D/race/{horse,jockey}.dat
// The poses are baked through the engine itself: each model file is loaded back and posed by its
// own keys at every sampled frame, so the baked data is what the engine's skeletal play shows.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine3d/core/animation.h"
#include "engine3d/core/model_files.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/skinning.h"
#include "engine3d/manager/bone_matrix_file.h"
#include "engine3d/manager/render_state.h"
#include "engine3d/services/k3d_file.h"
#include "framework/core/KMiscTools.h"
#include "race3d/actors/animation_file.h"
#include "race3d/actors/animation_manager.h"
#include "tools/actorgen/motion.h"

namespace fs = std::filesystem;
using namespace actorgen;

namespace {

// A clip with its place on the timeline. Both ends are inclusive: a clip of n steps has n + 1
// poses, the first at start and the last at end.
struct Placed {
    Clip clip;
    int start = 0, end = 0;
};

// The clips laid one after another on the source timeline, a sample step apart.
std::vector<Placed> layOut(const std::vector<Clip>& clips) {
    std::vector<Placed> out;
    // With a sample step of S, clips of 10 and 4 steps get 0 to 10S and 11S to 15S. The gap of one
    // step keeps the last pose of a clip and the first of the next from sharing a time, so the key
    // times that assemble derives from these starts keep rising.
    int at = 0;
    for (const Clip& c : clips) {
        out.push_back({c, at, at + animSampleStep * c.steps});
        at = out.back().end + animSampleStep;
    }
    return out;
}

// Writes the list from the placed clips. The baked numbers are looked up by the pair of start and
// end; a pair not in the map gets 0 for both, which lets main call this with an empty map before
// the numbers are known.
std::string listText(const std::vector<Placed>& placed, const std::map<std::pair<int, int>, std::pair<int, int>>& baked) {
    std::ostringstream o;
    const auto field = [&](const char* tag, long v) { o << "\t\t<" << tag << ">" << v << "</" << tag << ">\n"; };
    const auto range = [&](const Placed& p) {
        field("start", p.start);
        field("end", p.end);
        const auto b = baked.find({p.start, p.end});
        field("cstart", b == baked.end() ? 0 : b->second.first);
        field("cend", b == baked.end() ? 0 : b->second.second);
    };
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        // Transitions are written by the inner loop below, under the ordinary clip they follow.
        // The order of the clip table therefore decides which animation owns a transition, and one
        // placed before the first ordinary clip would not be listed.
        if (p.clip.transition) continue;
        o << "<animation>\n\t<anim>\n\t\t<name>" << p.clip.name << "</name>\n";
        field("horse", 1);
        field("jockey", 1);
        range(p);
        o << "\t</anim>\n</animation>\n";
        bool any = false;
        // Takes the unbroken run of transitions after clip i and stops at the next ordinary clip.
        // The opening tag waits for the first hit, so a clip without transitions gets no empty
        // block.
        for (size_t k = i + 1; k < placed.size() && placed[k].clip.transition; ++k) {
            if (!any) o << "<transitions>\n";
            any = true;
            o << "\t<tran>\n\t\t<name>" << placed[k].clip.name << "</name>\n";
            range(placed[k]);
            o << "\t</tran>\n";
        }
        if (any) o << "</transitions>\n";
    }
    return o.str();
}

std::unique_ptr<frameRecord> namedFrame(const std::string& name, const Vec3& offset) {
    auto f = std::make_unique<frameRecord>();
    // Copies at most one character less than the buffer holds. A longer bone name would be cut,
    // and bake, which compares the full name with the frame's, would then not find that bone and
    // fail.
    std::strncpy(f->name, name.c_str(), sizeof f->name - 1);
    mat4Translation(f->fileMatrix, offset.x, offset.y, offset.z);
    return f;
}

// The object of a model: a root frame holding the bone tree and then one frame per mesh, and one
// animation set with a rotation and a position key per bone at every sampled frame.
std::unique_ptr<objectRecord> assemble(const Model& m, const std::string& rootName, Layout layout,
                                       const std::vector<Placed>& placed, const std::vector<std::vector<Pose>>& poses) {
    auto o = std::make_unique<objectRecord>();
    o->rootFrame = namedFrame(rootName, Vec3(0, 0, 0));
    const Skeleton& s = m.skeleton;
    // Borrowed pointers, indexed like the bones; the tree under the root frame owns the frames. A
    // bone must come after its parent in the skeleton, because the parent's entry is still null
    // until its own turn has passed.
    std::vector<frameRecord*> frames(s.bones.size(), nullptr);
    for (size_t b = 0; b < s.bones.size(); ++b) {
        const int parent = s.bones[b].parent;
        frameRecord* under = parent < 0 ? o->rootFrame.get() : frames[static_cast<size_t>(parent)];
        frames[b] = under->addChild(namedFrame(s.bones[b].name, s.restLocal(static_cast<int>(b))));
    }
    for (const MeshBuilder& mb : m.meshes) {
        auto f = namedFrame(mb.name(), Vec3(0, 0, 0));
        f->mesh = mb.toEngineMesh(s, layout);
        o->rootFrame->addChild(std::move(f));
    }
    auto set = animationSetNew();
    std::strncpy(set->name, "race", sizeof set->name - 1);
    // The length is the end of the last clip, which holds because layOut places the clips in
    // rising order.
    set->frameCount = placed.empty() ? 0 : placed.back().end;
    // The tracks form a singly linked list in which each one owns the next. Keeping the tail
    // appends them in bone order without walking the list.
    animationTrack* last = nullptr;
    for (size_t b = 0; b < s.bones.size(); ++b) {
        auto t = animationTrackNew();
        std::strncpy(t->name, s.bones[b].name.c_str(), sizeof t->name - 1);
        for (size_t c = 0; c < placed.size(); ++c)
            for (size_t k = 0; k < poses[c].size(); ++k) {
                // Pose k lies k sample steps after the clip's start, so the last pose falls
                // exactly on the clip's end. The outer index of poses must match that of placed.
                const int time = placed[c].start + animSampleStep * static_cast<int>(k);
                const BonePose& bp = poses[c][k].bones[b];
                rotationKey r;
                r.time = time;
                r.value = bp.rotation;
                t->rotationKeys.push_back(r);
                positionKey p;
                p.time = time;
                // The pose stores an offset from rest, while the key holds the full position
                // relative to the parent. A zero offset thus leaves the bone at its rest distance.
                p.value = s.restLocal(static_cast<int>(b)) + bp.offset;
                t->positionKeys.push_back(p);
            }
        t->rotationKeyCount = static_cast<int32_t>(t->rotationKeys.size());
        t->positionKeyCount = static_cast<int32_t>(t->positionKeys.size());
        keysPreparePosition(t.get());
        // Taken before the move below, which empties t; the tail pointer needs the address
        // afterwards.
        animationTrack* raw = t.get();
        if (last)
            last->next = std::move(t);
        else
            set->tracks = std::move(t);
        last = raw;
    }
    o->animation = std::move(set);
    return o;
}

// Replaces the whole file, creating its folder first because a file stream does not. A failed open
// or write returns false, but a folder that cannot be created throws.
bool writeBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

// Appends the value's bytes as they lie in memory, so the byte order is the host's and the type of
// the argument sets the width in the file. Suitable for plain data without pointers.
template <typename T>
void append(std::vector<uint8_t>& out, const T& v) {
    const auto* b = reinterpret_cast<const uint8_t*>(&v);
    out.insert(out.end(), b, b + sizeof v);
}

// What bake gathers for one model. Matrices run frame by frame with one per skeleton bone;
// vertices run frame by frame, then mesh by mesh, then vertex by vertex, three encoded coordinates
// each.
struct Baked {
    std::vector<uint8_t> vertices, matrices;
    K3D::boneMatrixSet palettes;
};

// Every sampled frame of the range table, posed by the engine from the model file's own keys.
bool bake(const std::vector<uint8_t>& image, const Skeleton& s, const cAnimationManager& table, Baked& out,
          const cAnimationManager& coder) {
    constexpr int kNumber = 1;
    if (!objectLoadFromMemory(image.data(), image.data() + image.size(), kNumber)) return false;
    objectRecord* o = objectGet(kNumber);
    // Collected in skeleton order, so the matrix file follows the skeleton however the loaded
    // object orders its frames. If two frames shared a name, the later one would be taken.
    std::vector<frameRecord*> bones;
    for (const Bone& b : s.bones) {
        frameRecord* found = nullptr;
        for (frameRecord* f : o->frames)
            if (f && b.name == f->name) found = f;
        if (!found) return false;
        bones.push_back(found);
    }
    int frames = 0;
    for (const BakeRange& r : table.ranges)
        for (int32_t sample : cAnimationManager::samplesOf(r.start, r.end)) {
            o->frame = static_cast<float>(sample);
            // The timeline starts at 0, so -1 cannot equal a sampled time and the object does not
            // count as already posed at this one. The matrices and vertices below are read after
            // the update and belong to this sample.
            o->appliedFrame = -1.0f;
            objectUpdateFrameMatrices(o);
            for (frameRecord* f : bones) append(out.matrices, f->combinedMatrix);
            for (size_t k = 0; k < o->meshes.size(); ++k) {
                K3D::cMesh* m = o->meshes[k];
                for (int v = 0; v < m->vertexCount; ++v) {
                    // The stride is in bytes and comes from the loaded mesh; the position is read
                    // as the first three floats of the vertex.
                    const auto* p = reinterpret_cast<const float*>(m->vertices.data() + static_cast<size_t>(v) * m->vertexSize);
                    append(out.vertices, coder.encode(p[0]));
                    append(out.vertices, coder.encode(p[1]));
                    // The z coordinate is shifted before encoding, so a decoded value still
                    // contains the offset.
                    append(out.vertices, coder.encode(p[2] + kBakedZOffset));
                }
                // The palette of mesh k: its bones' skinning matrices, transposed as the
                // shaders take them.
                auto& set = out.palettes.sets[k];
                for (size_t b = 0; b < m->bones.size(); ++b) {
                    // The offset matrix comes first, then the posed bone. A bone without a frame
                    // gets the identity and keeps its offset matrix alone.
                    const Mat4 skin = m->bones[b].offsetMatrix * (m->boneFrames[b] ? m->boneFrames[b]->combinedMatrix : mat4Identity());
                    Mat4 t;
                    mat4Transpose(t, skin);
                    // Each frame adds one matrix per bone of this mesh, so bone b of frame f is at
                    // f times the bone count plus b. With 20 bones, bone 5 of frame 3 is entry 65.
                    set.push_back(t);
                }
                out.palettes.bonesPerFrame[k] = static_cast<int32_t>(m->bones.size());
            }
            ++frames;
        }
    out.palettes.header = {1, static_cast<int32_t>(s.bones.size()), frames};
    // Frees the number for the next model. The object and the frame pointers in bones must not be
    // used after this; the results are already copied into out.
    objectDelete(kNumber);
    return true;
}

}  // namespace

// Returns 2 for wrong usage, 1 when a step fails and 0 on success. Files written before a failure
// stay on disk.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: actorgen <data folder>\n");
        return 2;
    }
    const fs::path data = argv[1];
    const fs::path race = data / "3D" / "race";
    // Meshes of the Direct3D 11 class keep the layout they are built with; no device is needed.
    // No object manager either: the tool only poses and reads back meshes.
    renderMode = kRendererDirect3D11;
    renderModeClassTable[1].renderStateReset = [] { return std::unique_ptr<cRenderStateBase>(); };
    K3D::Setup(0);

    const Model horse = buildHorse();
    const Model jockey = buildJockey();
    const std::vector<Placed> placed = layOut(clipTable());
    std::vector<std::vector<Pose>> horsePoses, jockeyPoses;
    for (const Placed& p : placed) {
        horsePoses.emplace_back();
        jockeyPoses.emplace_back();
        // The bound is inclusive: a clip of 10 steps is sampled 11 times, matching the span layOut
        // gave it. Horse and jockey come from the same call, so their poses agree in index and
        // time.
        for (int k = 0; k <= p.clip.steps; ++k) {
            const PosePair pair = posesAt(horse, jockey, p.clip, static_cast<float>(k));
            horsePoses.back().push_back(pair.horse);
            jockeyPoses.back().push_back(pair.jockey);
        }
    }

    // The list, its range table and the baked frame numbers of each range.
    const fs::path listPath = race / "horses" / "horse_information.txt";
    fs::create_directories(listPath.parent_path());
    std::map<std::pair<int, int>, std::pair<int, int>> baked;
    {
        // The first pass, with zeros for the baked numbers, because the range table is built from
        // the list as read from disk. The stream is a temporary, closed at the end of the
        // statement, so the file is complete before it is loaded.
        std::ofstream(listPath, std::ios::binary | std::ios::trunc) << listText(placed, baked);
    }
    cAnimationFile list;
    if (!list.load(listPath.string())) {
        std::fprintf(stderr, "actorgen: cannot read back %s\n", listPath.string().c_str());
        return 1;
    }
    cAnimationManager table;
    table.buildRangeTable(list);
    // Keyed by start and end, the same pair listText looks up. Ranges with equal ends share one
    // entry.
    for (const BakeRange& r : table.ranges) baked[{r.start, r.end}] = {r.firstSample, r.lastSample};
    std::ofstream(listPath, std::ios::binary | std::ios::trunc) << listText(placed, baked);

    // Holds references to the models and poses above, which must outlive it.
    struct Output {
        const Model& model;
        const char* root;
        const std::vector<std::vector<Pose>>& poses;
        fs::path folder;
        const char* stem;
        const char* bakedName;
        const char* paletteName;
    };
    const Output outputs[2] = {{horse, "Horse", horsePoses, race / "horses", "horse", "horse2", "horse.dat"},
                               {jockey, "Jockey", jockeyPoses, race / "jockeys", "jockey", "jockey2", "jockey.dat"}};
    size_t bakedBytes = 0;
    for (const Output& out : outputs) {
        std::vector<uint8_t> skinned, plain;
        // Both objects come from the same model and poses and differ only in the vertex layout of
        // their meshes.
        const auto o88 = assemble(out.model, out.root, Layout::Skinned88, placed, out.poses);
        const auto o32 = assemble(out.model, out.root, Layout::Plain32, placed, out.poses);
        if (!k3dBuildImage(o88.get(), skinned) || !k3dBuildImage(o32.get(), plain)) {
            std::fprintf(stderr, "actorgen: the %s model does not fit the model format\n", out.stem);
            return 1;
        }
        const std::string stem = out.stem;
        // Direct3D 11 takes the skinned layout; Direct3D 9 the plain one, which its effects extend.
        if (!writeBytes(out.folder / ("051115_" + stem + "_n.k3d"), skinned) ||
            !writeBytes(out.folder / ("111013_" + stem + "_n.k3d"), plain) ||
            !writeBytes(out.folder / ("111013_" + stem + ".k3d"), plain))
            return 1;
        Baked b;
        // The table serves twice: its ranges choose the samples, and its encode packs the
        // coordinates.
        if (!bake(plain, out.model.skeleton, table, b, table)) {
            std::fprintf(stderr, "actorgen: the %s model does not load back\n", out.stem);
            return 1;
        }
        if (!writeBytes(race / (std::string("vertices_") + out.bakedName + ".dat"), b.vertices) ||
            !writeBytes(race / (std::string("matrix_") + out.bakedName + ".dat"), b.matrices) ||
            !K3D::boneMatrixFileWrite(b.palettes, (race / out.paletteName).string().c_str()))
            return 1;
        // The palette's size is read from disk, since its writer takes a path and gives back no
        // bytes; the file must be written by now.
        bakedBytes += b.vertices.size() + b.matrices.size() + fs::file_size(race / out.paletteName);
        std::printf("actorgen: %s %zu triangles, %zu bones, %zu meshes, model %zu bytes\n", out.stem,
                    out.model.triangleCount(), out.model.skeleton.bones.size(), out.model.meshes.size(), plain.size());
    }
    // Samples are numbered from 0, so a last sample of 119 means 120 frames. An empty table is
    // caught first, as it has no last range.
    std::printf("actorgen: %zu baked frames, baked files %zu bytes\n",
                table.ranges.empty() ? size_t{0} : static_cast<size_t>(table.ranges.back().lastSample + 1), bakedBytes);
    return 0;
}
