// KModel: loading by extension, creation from arrays, normals, two-sided copies and material
// order, the baked vertex buffer, textures and drawing.
#include "framework/model3d/KModel.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <numeric>
#include <strings.h>

#include "framework/core/KMiscTools.h"
#include "framework/core/KResource.h"
#include "framework/graphics/KBatch.h"
#include "framework/graphics/KGraphic.h"
#include "framework/model3d/KModelHandler3ds.h"
#include "framework/model3d/KModelHandlerMs3d.h"
#include "framework/model3d/KModelHandlerObj.h"
#include "framework/window/KWindow.h"

namespace {

KModel::PictureFactory g_pictureFactory = nullptr;
KModel::BatchFactory g_batchFactory = nullptr;

KGraphic* newPicture() { return g_pictureFactory ? g_pictureFactory() : createKGraphic(); }
KBatch* newBatch() { return g_batchFactory ? g_batchFactory() : createKBatch(); }

// The stored path's file name: what follows its last "/", or its last "\\" when it has no "/".
const char* fileNamePart(const char* path) {
    const char* slash = std::strrchr(path, '/');
    if (!slash) slash = std::strrchr(path, '\\');
    return slash ? slash + 1 : path;
}

}  // namespace

KModel::~KModel() {
    freeModel();
}

void KModel::setFactories(PictureFactory picture, BatchFactory batch) {
    g_pictureFactory = picture;
    g_batchFactory = batch;
}

bool KModel::fitsLimits(std::int64_t frames, std::int64_t vertices, std::int64_t triangles, std::int64_t otherWorkPerFrame) {
    if (frames < 0 || vertices < 0 || triangles < 0 || otherWorkPerFrame < 0) return false;
    if (frames > kModelMaxFrames) return false;
    // Each term is checked alone first so that the sums and products cannot overflow.
    if (vertices > kModelMaxFrameWork || triangles > kModelMaxBakedVertices || otherWorkPerFrame > kModelMaxFrameWork)
        return false;
    const std::int64_t bakedPerFrame = kModelStepsPerFrame * kModelVerticesPerStep * 2 * triangles;
    return frames * (1 + vertices + otherWorkPerFrame) <= kModelMaxFrameWork &&
           frames * bakedPerFrame <= kModelMaxBakedVertices;
}

bool KModel::loadModel(const char* path) {
    unsigned char* buffer = nullptr;
    std::size_t size = 0;
    if (!path || !KResource::loadResource(path, buffer, size)) return false;
    std::unique_ptr<unsigned char[]> data(buffer);
    return loadModelFromMemory(path, data.get(), size);
}

bool KModel::loadModelFromMemory(const char* path, const unsigned char* data, std::size_t size) {
    if (!path) return false;
    const char* dot = std::strrchr(path, '.');
    if (!dot) return false;
    std::unique_ptr<KModelHandler> reader;
    if (strcasecmp(dot, ".3ds") == 0)
        reader = std::make_unique<KModelHandler3ds>();
    else if (strcasecmp(dot, ".ms3d") == 0)
        reader = std::make_unique<KModelHandlerMs3d>();
    else if (strcasecmp(dot, ".obj") == 0)
        reader = std::make_unique<KModelHandlerObj>();
    else
        return false;
    return reader->load(path, data, size, this);
}

bool KModel::createModel(std::int32_t frameCount, std::int32_t vertexCount, const KVector3* const* framePositions,
                         std::int32_t triangleCount, const KModelTriangle* triangles, std::int32_t materialCount,
                         const KModelMaterial* materials) {
    freeModel();
    if (frameCount < 0 || vertexCount < 0 || triangleCount < 0 || materialCount < 0) return false;
    if (!fitsLimits(frameCount, vertexCount, triangleCount)) return false;
    if ((frameCount > 0 && vertexCount > 0 && !framePositions) || (triangleCount > 0 && !triangles) ||
        (materialCount > 0 && !materials))
        return false;
    for (std::int32_t t = 0; t < triangleCount; ++t) {
        const KModelTriangle& tri = triangles[t];
        if (tri.smoothingClass < 0 || tri.smoothingClass >= kModelSmoothingClasses) return false;
        for (std::int32_t v : tri.vertex)
            if (v < 0 || v >= vertexCount) return false;
    }
    std::vector<std::vector<KVector3>> positions(frameCount);
    for (std::int32_t f = 0; f < frameCount; ++f) {
        if (vertexCount > 0 && !framePositions[f]) return false;
        positions[f].assign(framePositions[f], framePositions[f] + vertexCount);
    }
    std::vector<KModelMaterial> copies(materials, materials + materialCount);
    for (KModelMaterial& m : copies) {
        m.ownsGraphic = false;
        if (!m.graphic) {
            m.graphic = newPicture();
            if (m.graphic) {
                m.graphic->setTextureQuality(true);
                m.ownsGraphic = true;
            }
        }
    }
    fill(vertexCount, std::move(positions), std::vector<KModelTriangle>(triangles, triangles + triangleCount),
         std::move(copies));
    return true;
}

void KModel::fill(std::int32_t vertexCount, std::vector<std::vector<KVector3>> framePositions,
                  std::vector<KModelTriangle> triangles, std::vector<KModelMaterial> materials) {
    // Pictures handed in with the materials survive the emptying: they are not the model's yet.
    std::vector<KModelMaterial> incoming = std::move(materials);
    freeModel();
    frameCount_ = static_cast<std::int32_t>(framePositions.size());
    vertexCount_ = vertexCount;
    frames_.resize(framePositions.size());
    for (std::size_t f = 0; f < framePositions.size(); ++f) frames_[f].positions = std::move(framePositions[f]);
    triangles_ = std::move(triangles);
    triangleCount_ = static_cast<std::int32_t>(triangles_.size());
    materials_ = std::move(incoming);
    materialCount_ = static_cast<std::int32_t>(materials_.size());
    prepare();
}

void KModel::prepare() {
    computeNormals();
    prepareTriangles();
    buildVertexBuffer();
}

void KModel::freeModel() {
    ranges_.clear();
    for (KModelMaterial& m : materials_)
        if (m.ownsGraphic) delete m.graphic;
    delete batch_;
    batch_ = nullptr;
    batchCapacity_ = 0;
    normalCounts_.clear();
    materials_.clear();
    triangles_.clear();
    frames_.clear();
    baked_.clear();
    frameCount_ = vertexCount_ = triangleCount_ = materialCount_ = 0;
    uvScaled_ = false;
}

bool KModel::getMaterial(std::int32_t index, KModelMaterial& out) const {
    if (index < 0 || index >= materialCount_) return false;
    out = materials_[index];
    return true;
}

const KModelMaterial* KModel::materialOf(const KModelTriangle& triangle) const {
    // A reader can leave a triangle naming no material (a MilkShape group without one): it is
    // then drawn opaque, white and untextured.
    if (triangle.material < 0 || triangle.material >= materialCount_) return nullptr;
    return &materials_[triangle.material];
}

void KModel::computeNormals() {
    const std::size_t vertices = static_cast<std::size_t>(vertexCount_);
    normalCounts_.assign(kModelSmoothingClasses * vertices, 0);
    for (KModelFrame& frame : frames_) {
        frame.positions.resize(vertices);
        frame.faceNormals.assign(triangles_.size(), KVector3());
        frame.cornerNormals.assign(triangles_.size() * 3, KVector3());
        for (auto& table : frame.vertexNormals) table.assign(vertices, KVector3());
        std::fill(normalCounts_.begin(), normalCounts_.end(), 0);

        for (std::size_t t = 0; t < triangles_.size(); ++t) {
            const KModelTriangle& tri = triangles_[t];
            const KVector3& a = frame.positions[tri.vertex[0]];
            const KVector3& b = frame.positions[tri.vertex[1]];
            const KVector3& c = frame.positions[tri.vertex[2]];
            KVector3 n = KVector3(c.x - b.x, c.y - b.y, c.z - b.z).cross(KVector3(a.x - b.x, a.y - b.y, a.z - b.z));
            float length = n.length();
            if (length > 0.0f) n = KVector3(n.x / length, n.y / length, n.z / length);
            frame.faceNormals[t] = n;
            auto& table = frame.vertexNormals[tri.smoothingClass];
            for (std::int32_t v : tri.vertex) {
                table[v].x += n.x;
                table[v].y += n.y;
                table[v].z += n.z;
                normalCounts_[tri.smoothingClass * vertices + v]++;
            }
        }
        for (std::int32_t c = 0; c < kModelSmoothingClasses; ++c) {
            auto& table = frame.vertexNormals[c];
            for (std::size_t v = 0; v < vertices; ++v) {
                std::int32_t count = normalCounts_[c * vertices + v];
                if (count > 0) {
                    table[v].x /= count;
                    table[v].y /= count;
                    table[v].z /= count;
                }
                table[v].normalize();
            }
        }
        for (std::size_t t = 0; t < triangles_.size(); ++t) {
            const KModelTriangle& tri = triangles_[t];
            for (int k = 0; k < 3; ++k) frame.cornerNormals[t * 3 + k] = frame.vertexNormals[tri.smoothingClass][tri.vertex[k]];
        }
    }
}

void KModel::prepareTriangles() {
    // Two-sided copies, appended in triangle order, facing the other way.
    const std::size_t original = triangles_.size();
    std::vector<std::size_t> sources;
    for (std::size_t t = 0; t < original; ++t) {
        const KModelMaterial* m = materialOf(triangles_[t]);
        if (m && m->doubleSided) sources.push_back(t);
    }
    if (!sources.empty()) {
        triangles_.reserve(original + sources.size());
        for (std::size_t s : sources) {
            KModelTriangle copy = triangles_[s];
            std::swap(copy.vertex[0], copy.vertex[2]);
            std::swap(copy.uv[0][0], copy.uv[2][0]);
            std::swap(copy.uv[0][1], copy.uv[2][1]);
            triangles_.push_back(copy);
        }
        for (KModelFrame& frame : frames_) {
            frame.faceNormals.reserve(triangles_.size());
            frame.cornerNormals.reserve(triangles_.size() * 3);
            for (std::size_t s : sources) {
                const KVector3 face = frame.faceNormals[s];
                frame.faceNormals.push_back(KVector3(-face.x, -face.y, -face.z));
                // The copy's corner k is the source's corner 2 - k, with its normal negated.
                for (int k = 0; k < 3; ++k) {
                    const KVector3 n = frame.cornerNormals[s * 3 + (2 - k)];
                    frame.cornerNormals.push_back(KVector3(-n.x, -n.y, -n.z));
                }
            }
        }
        triangleCount_ = static_cast<std::int32_t>(triangles_.size());
    }

    // Stable order by material, every transparent material after all opaque ones. Each triangle
    // takes its own face and corner normals along in every frame.
    auto keyOf = [this](const KModelTriangle& tri) {
        const KModelMaterial* m = materialOf(tri);
        std::uint32_t key = static_cast<std::uint32_t>(tri.material) & ~kModelTransparentKey;
        if (m && m->transparent) key |= kModelTransparentKey;
        return key;
    };
    std::vector<std::uint32_t> keys(triangles_.size());
    for (std::size_t t = 0; t < triangles_.size(); ++t) keys[t] = keyOf(triangles_[t]);
    std::vector<std::size_t> order(triangles_.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    if (!std::is_sorted(keys.begin(), keys.end())) {
        std::vector<KModelTriangle> sorted(triangles_.size());
        for (std::size_t i = 0; i < order.size(); ++i) sorted[i] = triangles_[order[i]];
        triangles_ = std::move(sorted);
        for (KModelFrame& frame : frames_) {
            std::vector<KVector3> faces(order.size());
            std::vector<KVector3> corners(order.size() * 3);
            for (std::size_t i = 0; i < order.size(); ++i) {
                faces[i] = frame.faceNormals[order[i]];
                for (int k = 0; k < 3; ++k) corners[i * 3 + k] = frame.cornerNormals[order[i] * 3 + k];
            }
            frame.faceNormals = std::move(faces);
            frame.cornerNormals = std::move(corners);
        }
    }

    // One draw range per run of one material.
    ranges_.clear();
    for (std::size_t t = 0; t < triangles_.size();) {
        std::size_t end = t + 1;
        while (end < triangles_.size() && triangles_[end].material == triangles_[t].material) ++end;
        KModelRange range;
        range.firstVertex = static_cast<std::int32_t>(kModelVerticesPerStep * t);
        range.vertexCount = static_cast<std::int32_t>(kModelVerticesPerStep * (end - t));
        range.material = triangles_[t].material;
        ranges_.push_back(range);
        t = end;
    }
}

void KModel::buildVertexBuffer() {
    const std::size_t triangles = triangles_.size();
    const std::int32_t steps = kModelStepsPerFrame * frameCount_;
    baked_.assign(static_cast<std::size_t>(steps) * triangles * kModelVerticesPerStep, KModelVertex());
    for (std::int32_t s = 0; s < steps; ++s) {
        float p = static_cast<float>(s) * 0.25f;
        std::int32_t base = static_cast<std::int32_t>(p);
        if (!(p < static_cast<float>(frameCount_))) base = frameCount_ - 1;
        std::int32_t next = base + 1 < frameCount_ ? base + 1 : base;
        float w = p - static_cast<float>(base);
        const KModelFrame& f0 = frames_[base];
        const KModelFrame& f1 = frames_[next];
        for (std::size_t t = 0; t < triangles; ++t) {
            const KModelTriangle& tri = triangles_[t];
            for (int k = 0; k < 3; ++k) {
                const KVector3& p0 = f0.positions[tri.vertex[k]];
                const KVector3& p1 = f1.positions[tri.vertex[k]];
                const KVector3& n0 = f0.cornerNormals[t * 3 + k];
                const KVector3& n1 = f1.cornerNormals[t * 3 + k];
                KModelVertex& out = baked_[(static_cast<std::size_t>(s) * triangles + t) * 3 + k];
                out.x = (1.0f - w) * p0.x + w * p1.x;
                out.y = (1.0f - w) * p0.y + w * p1.y;
                out.z = (1.0f - w) * p0.z + w * p1.z;
                out.nx = (1.0f - w) * n0.x + w * n1.x;
                out.ny = (1.0f - w) * n0.y + w * n1.y;
                out.nz = (1.0f - w) * n0.z + w * n1.z;
                out.u = tri.uv[k][0];
                out.v = tri.uv[k][1];
            }
        }
    }
    uploadBakedVertices();
}

void KModel::uploadBakedVertices() {
    const auto needed = static_cast<std::int32_t>(baked_.size());
    if (!batch_) batch_ = newBatch();
    // A batch is given its buffer once; it gets a new one only when the model's size changed.
    if (batch_ && batchCapacity_ != needed) {
        batchCapacity_ = 0;
        if (batch_->allocateVertexBuffer(needed, kBatchLayoutSTAT3D)) batchCapacity_ = needed;
    }
    if (!batch_ || batchCapacity_ != needed) {
        KMiscTools::log("Model: failed to allocate vertex buffer, nothing will be drawn, WARNING");
        return;
    }
    batch_->beginVertexUpdate();
    for (std::size_t i = 0; i < baked_.size(); ++i) {
        const KModelVertex& v = baked_[i];
        batch_->setVertex(static_cast<std::int32_t>(i), v.x, v.y, v.z, v.nx, v.ny, v.nz, v.u, v.v);
    }
    batch_->endVertexUpdate();
}

bool KModel::loadTextures(const char* folder, long loadMode) {
    bool allLoaded = true;
    for (KModelMaterial& m : materials_) {
        if (m.ownsGraphic) delete m.graphic;
        m.graphic = newPicture();
        m.ownsGraphic = m.graphic != nullptr;
        if (m.graphic) {
            m.graphic->setTextureQuality(true);
            m.graphic->setTextureWrap(kWrapRepeat);
        }
        if (m.textureFile[0] == '\0') continue;
        if (!m.graphic) {
            allLoaded = false;
            continue;
        }
        const std::string path = makeTexturePath(folder, m.textureFile);
        m.graphic->setMipmaps(true);
        bool loaded;
        if (m.alphaMapFile[0])
            loaded = m.graphic->loadPictureWithMask(path.c_str(), makeTexturePath(folder, m.alphaMapFile).c_str(), true,
                                                    false, loadMode, nullptr);
        else
            loaded = m.graphic->loadPicture(path.c_str(), true, true, false, loadMode, nullptr);
        if (!loaded) allLoaded = false;
    }
    if (!uvScaled_) {
        rescaleTextureCoordinates();
        uvScaled_ = true;
        buildVertexBuffer();
    }
    return allLoaded;
}

void KModel::rescaleTextureCoordinates() {
    for (KModelTriangle& tri : triangles_) {
        const KModelMaterial* m = materialOf(tri);
        if (!m || !m->graphic) continue;
        // A picture without a texture has no divisor to scale by: its coordinates stay as read.
        const float divisorU = m->graphic->getTexCoordDivisorX();
        const float divisorV = m->graphic->getTexCoordDivisorY();
        const float scaleU = divisorU > 0.0f ? m->graphic->getWidth() / divisorU : 1.0f;
        const float scaleV = divisorV > 0.0f ? m->graphic->getHeight() / divisorV : 1.0f;
        for (int k = 0; k < 3; ++k) {
            tri.uv[k][0] *= scaleU;
            tri.uv[k][1] *= scaleV;
        }
    }
}

std::string KModel::makeTexturePath(const char* folder, const char* storedPath) {
    std::string path;
    if (folder && folder[0]) path.assign(folder, strnlen(folder, kModelFileNameSize - 1));
    const char* name = fileNamePart(storedPath ? storedPath : "");
    for (const char* c = name; *c && path.size() < kModelFileNameSize - 1; ++c)
        path.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*c))));
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

std::int32_t KModel::stepForFrame(float frame) const {
    if (frameCount_ <= 0) return 0;
    // Written so that a NaN position lands on the first frame.
    if (!(frame >= 0.0f)) frame = 0.0f;
    if (frame >= static_cast<float>(frameCount_)) frame = static_cast<float>(frameCount_ - 1);
    return static_cast<std::int32_t>(static_cast<float>(kModelStepsPerFrame) * frame);
}

void KModel::draw(KWindow* window, float frame) {
    if (!window) return;
    if (!batch_ || batch_->isVertexBufferLost()) buildVertexBuffer();
    const std::int32_t offset = kModelVerticesPerStep * stepForFrame(frame) * triangleCount_;
    bool depthWrites = true;
    for (const KModelRange& range : ranges_) {
        if (!batch_) break;
        const KModelMaterial* m =
            range.material >= 0 && range.material < materialCount_ ? &materials_[range.material] : nullptr;
        bool transparent = m && m->transparent;
        if (transparent && depthWrites) {
            window->begin3DMode(false, false, kModelDrawCullMode);
            depthWrites = false;
        } else if (!transparent && !depthWrites) {
            window->begin3DMode(false, true, kModelDrawCullMode);
            depthWrites = true;
        }
        if (m)
            window->setMaterial(m->r, m->g, m->b, 1.0f);
        else
            window->setMaterial(1.0f, 1.0f, 1.0f, 1.0f);
        batch_->drawVertices(range.firstVertex + offset, range.vertexCount, m ? m->graphic : nullptr);
    }
    window->setMaterial(1.0f, 1.0f, 1.0f, 1.0f);
}
