/*
 * Loads the baked vertex and matrix files into buffers, numbers the baked frames of the animation
 * ranges, and writes a chosen frame into a model's meshes. LoadVertexData and loadMatrixData have
 * to fill the buffers before playback. AssignMatrices then lends the models pointers into the
 * matrix buffers, while apply branches on the record's animationMode and lets applyBakedFrame
 * decode vertices for mode 2. The range table does not touch these buffers: buildRangeTable works
 * from the animation list and the shared animSampleStep alone.
 */
#include "race3d/actors/animation_manager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine3d/core/mesh.h"
#include "engine3d/core/object_record.h"
#include "engine3d/core/vertex_format.h"
#include "engine3d/services/file_data.h"
#include "framework/core/KMiscTools.h"
#include "race3d/actors/animation_file.h"

std::int32_t animSampleStep = 60;
cAnimationManager* g_pAnimationManager = nullptr;

namespace {

void readWhole(const std::string& path, std::vector<std::uint8_t>& out) {
    out.clear();
    std::int32_t size = 0;
    const std::unique_ptr<std::uint8_t[]> raw = K3D::readWholeFile(KMiscTools::makeFilePath(path.c_str()), size);
    if (raw) out.assign(raw.get(), raw.get() + size);
}

}  // namespace

cAnimationManager::cAnimationManager() { animSampleStep = 60; }

std::int16_t cAnimationManager::encode(float x) const {
    // At the default scale of 20000 one model unit is 20 steps: 1.5 is stored as 30 and decode
    // gives 1.5 back. The clamp comes before the cast because a value beyond about 1638 units does
    // not fit in 16 bits.
    const double v = std::round(static_cast<double>(x) * scale / 1000.0);
    return static_cast<std::int16_t>(std::clamp(v, -32768.0, 32767.0));
}

void cAnimationManager::readInt16File(const std::string& path, std::vector<std::int16_t>& out, std::int32_t& count) {
    out.clear();
    count = 0;
    std::vector<std::uint8_t> bytes;
    readWhole(path, bytes);
    if (bytes.size() < 3) return;
    count = static_cast<std::int32_t>(bytes.size() / 2);
    out.assign(static_cast<std::size_t>(count) + 1, 0);
    // The low byte comes first in the file, so bytes 34 12 (hex) give 0x1234 on a processor of
    // either byte order. An odd last byte is dropped by the halved count.
    for (std::size_t k = 0; k < static_cast<std::size_t>(count); ++k)
        out[k] = static_cast<std::int16_t>(bytes[2 * k] | (bytes[2 * k + 1] << 8));
}

void cAnimationManager::LoadVertexData(const std::string& horseFile, const std::string& jockeyFile) {
    if (renderMode == kRendererDirect3D11 || renderMode == kRendererOpenGLAlt) return;
    readInt16File(horseFile, horseVertexData, horseVertexValues);
    readInt16File(jockeyFile, jockeyVertexData, jockeyVertexValues);
}

void cAnimationManager::loadMatrixData(const std::string& horseFile, const std::string& jockeyFile) {
    readWhole(horseFile, horseMatrixData);
    readWhole(jockeyFile, jockeyMatrixData);
}

std::int32_t cAnimationManager::bakedFrameCount(std::int32_t values, std::int32_t vertexCount) {
    // Three values make a vertex, and the division drops an incomplete last frame: 650 values for
    // 100 vertices give 2 frames.
    return vertexCount > 0 ? values / (3 * vertexCount) : 0;
}

std::vector<std::int32_t> cAnimationManager::samplesOf(std::int32_t start, std::int32_t end) {
    std::vector<std::int32_t> samples{start};
    // The inner samples stop at least one step before the end, so the end is not stored twice.
    // With step 60, the range 0 to 200 gives inner = 2 and the samples 0, 60, 120, 200. A range
    // shorter than two steps yields just its start and end, even when they are equal.
    const std::int32_t inner = (end - start - animSampleStep) / animSampleStep;
    for (std::int32_t k = 1; k <= inner; ++k) samples.push_back(start + animSampleStep * k);
    samples.push_back(end);
    return samples;
}

void cAnimationManager::buildRangeTable(const cAnimationFile& list) {
    // Only the address is kept, so the list must outlive the use of bakeList.
    bakeList = &list;
    ranges.clear();
    for (const auto& entry : list.entries()) {
        ranges.push_back({entry->start, entry->end, 0, 0});
        for (const auto& clip : entry->transitions) ranges.push_back({clip->start, clip->end, 0, 0});
    }
    // A range comes first when both its start and its end are smaller; by start, then end, which
    // keeps that order and is a strict ordering the sort can rely on.
    std::stable_sort(ranges.begin(), ranges.end(), [](const BakeRange& a, const BakeRange& b) {
        return a.start != b.start ? a.start < b.start : a.end < b.end;
    });
    // Baked frames are numbered in one run over the sorted ranges. If 0 to 200 comes first with 4
    // samples it takes frames 0 to 3, and a following 200 to 260 takes 4 and 5. Equal ranges each
    // get frames of their own.
    std::int32_t frame = 0;
    for (BakeRange& r : ranges) {
        const auto n = static_cast<std::int32_t>(samplesOf(r.start, r.end).size());
        r.firstSample = frame;
        r.lastSample = frame + n - 1;
        frame += n;
    }
}

void cAnimationManager::AssignMatrices(objectRecord* horse, objectRecord* jockey) {
    const auto assign = [](objectRecord* o, const std::vector<std::uint8_t>& data) {
        if (!o) return;
        // The record points into the vector's storage, so loading the matrix files again calls for
        // another AssignMatrices. Data too short for one matrix gives null.
        o->bakedMatrices = data.size() >= sizeof(Mat4) ? reinterpret_cast<const Mat4*>(data.data()) : nullptr;
        o->bakedIndex = 0;
    };
    assign(horse, horseMatrixData);
    assign(jockey, jockeyMatrixData);
}

void cAnimationManager::apply(objectRecord* model, bool isHorse) {
    if (!model) return;
    // A mode 2 model outside the view list skips the vertex decoding unless forceUpdate is set.
    if (!forceUpdate && model->animationMode == 2 && !model->inViewList) return;
    switch (model->animationMode) {
    case 0:
    case 1: model->frameChanged = 1; break;
    case 2: applyBakedFrame(model, isHorse); break;
    case 4: model->frameChanged = 0; break;
    default: break;  // 3: the object manager plays the baked matrices itself
    }
}

void cAnimationManager::applyBakedFrame(objectRecord* model, bool isHorse) {
    if (!model) return;
    const std::vector<std::int16_t>& data = isHorse ? horseVertexData : jockeyVertexData;
    const std::int32_t values = isHorse ? horseVertexValues : jockeyVertexValues;
    std::int64_t total = 0;
    for (const K3D::cMesh* m : model->meshes)
        if (m) total += m->vertexCount;
    const std::int32_t frames = bakedFrameCount(values, static_cast<std::int32_t>(total));
    // Without data the model keeps the pose it has; a frame past the data holds the last one.
    if (frames <= 0) return;
    // The fraction is cut, not blended: frame 7.9 plays baked frame 7.
    const auto f = std::clamp(static_cast<std::int64_t>(std::floor(std::max(model->frame, 0.0f))), std::int64_t{0},
                              static_cast<std::int64_t>(frames - 1));
    // A frame holds the vertices of the model's meshes one after another, so frame 2 of a
    // 100-vertex model starts at value 600.
    std::size_t p = static_cast<std::size_t>(f * total * 3);
    for (std::size_t k = 0; k < model->meshes.size(); ++k) {
        K3D::cMesh* m = model->meshes[k];
        if (!m) continue;
        const std::size_t span = static_cast<std::size_t>(m->vertexCount) * 3;
        // The horse's body is posed while a far runner hides it: the leg probes and the hoof dust
        // read its vertices. Hidden, it is not sent to the device; shown again, it is at once.
        // The shadow meshes are never shown but posed all the same: they cast the runner's shadow.
        const bool readHidden = (isHorse && k == kHorseBodyMeshIndex) || m->shadowStandIn == 2;
        vertexLayout layout;
        if ((!m->limbVisible && !readHidden) || !m->getVertexFormat(layout) || m->vertexSize <= 0 ||
            m->vertices.size() < static_cast<std::size_t>(m->vertexCount) * static_cast<std::size_t>(m->vertexSize)) {
            // A skipped mesh still owns its part of the frame; without this step the meshes after
            // it would read its coordinates.
            p += span;
            continue;
        }
        std::uint8_t* out = m->vertices.data();
        for (std::int32_t v = 0; v < m->vertexCount; ++v, p += 3) {
            const float xyz[3] = {decode(data[p]), decode(data[p + 1]), decode(data[p + 2])};
            std::uint8_t* at = out + static_cast<std::size_t>(v) * static_cast<std::size_t>(m->vertexSize);
            // The layout counts offsets in floats, hence the factor of 4 to reach bytes.
            std::memcpy(at + layout.x * 4, &xyz[0], 4);
            std::memcpy(at + layout.y * 4, &xyz[1], 4);
            std::memcpy(at + layout.z * 4, &xyz[2], 4);
        }
        if (m->limbVisible || m->shadowStandIn == 2) m->verticesChanged = 1;
    }
}
