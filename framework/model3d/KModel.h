// KModel: the framework's own small 3D model. A triangle mesh with per-frame vertex positions,
// materials with one picture each and an animation baked at load time into one static vertex
// buffer (every frame and three quarter-frame steps between frames), drawn by material ranges.
// It is filled by the 3D Studio, MilkShape or Wavefront reader, or from arrays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/KMathTools.h"
#include "framework/core/KObjectBase.h"

class KBatch;
class KGraphic;
class KWindow;

constexpr std::int32_t kModelSmoothingClasses = 4;
constexpr std::int32_t kModelStepsPerFrame = 4;         // the baked buffer holds quarter frames
constexpr std::int32_t kModelVerticesPerStep = 3;       // three corners per triangle and step
constexpr std::int32_t kModelDrawCullMode = 2;
constexpr std::size_t kModelNameSize = 256;
constexpr std::size_t kModelFileNameSize = 260;
constexpr std::uint32_t kModelTransparentKey = 0x80000000u;

// Files are refused beyond these sizes rather than baked into gigabytes: at most kModelMaxFrames
// frames; frames times the per-frame work (vertices and whatever a reader evaluates per frame) at
// most kModelMaxFrameWork; and a baked buffer, counting every triangle as two-sided, of at most
// kModelMaxBakedVertices (128 MB).
constexpr std::int64_t kModelMaxFrames = 65536;
constexpr std::int64_t kModelMaxFrameWork = std::int64_t(1) << 20;
constexpr std::int64_t kModelMaxBakedVertices = std::int64_t(1) << 22;

struct KModelTriangle {
    std::int32_t vertex[3] = {0, 0, 0};   // corners 0, 1, 2; the front face shows them in this order
    std::int32_t smoothingClass = 0;      // 0 to 3: the vertex-normal table it adds to and reads
    std::int32_t material = 0;            // index into the model's materials
    float uv[3][2] = {};                  // u, v of corners 0, 1, 2
};

struct KModelMaterial {
    char name[kModelNameSize] = {};
    char textureFile[kModelFileNameSize] = {};   // empty for none
    char alphaMapFile[kModelFileNameSize] = {};  // empty for none
    bool doubleSided = false;   // every triangle is also drawn from behind
    bool transparent = false;   // drawn after the opaque triangles, without depth writes
    float r = 0, g = 0, b = 0;  // diffuse colour, 0 to 1
    bool ownsGraphic = false;   // the model made the picture and deletes it
    KGraphic* graphic = nullptr;
};

// One animation frame: positions, the four smoothing-class vertex-normal tables, one normal per
// triangle and three corner normals per triangle.
struct KModelFrame {
    std::vector<KVector3> positions;
    std::vector<KVector3> vertexNormals[kModelSmoothingClasses];
    std::vector<KVector3> faceNormals;
    std::vector<KVector3> cornerNormals;
};

// A run of triangles of one material in the baked buffer (vertex numbers of step 0).
struct KModelRange {
    std::int32_t firstVertex = 0;
    std::int32_t vertexCount = 0;
    std::int32_t material = 0;
};

// One baked vertex in the batch's static 3D layout: position, normal, texture coordinates.
struct KModelVertex {
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
    float u = 0, v = 0;
};

class KModel : public KObjectBase {
public:
    using PictureFactory = KGraphic* (*)();
    using BatchFactory = KBatch* (*)();

    KModel() = default;
    ~KModel() override;
    KModel(const KModel&) = delete;
    KModel& operator=(const KModel&) = delete;

    // Reads the file whole through the resource layer and loads it by its extension.
    bool loadModel(const char* path);
    // Loads a file held in memory; the reader is chosen by the text from the path's last "."
    // (".3ds", ".ms3d" or ".obj", any case). Any other ending returns false and changes nothing.
    bool loadModelFromMemory(const char* path, const unsigned char* data, std::size_t size);
    // Fills the model from arrays (one positions array per frame) and prepares it. Materials keep
    // their pictures without owning them; a material without one gets a new picture of its own.
    // False, with the model left empty, when a count is negative, the model is too large, or a
    // triangle names a vertex outside the frames or a smoothing class outside 0 to 3.
    bool createModel(std::int32_t frameCount, std::int32_t vertexCount, const KVector3* const* framePositions,
                     std::int32_t triangleCount, const KModelTriangle* triangles, std::int32_t materialCount,
                     const KModelMaterial* materials);
    // Gives every material a fresh picture and loads its texture (from the folder when one is
    // given); true when every load that was attempted succeeded.
    bool loadTextures(const char* folder, long loadMode);
    // Draws the model at a frame position (in frames) through a window in 3D mode with depth writes
    // on, whose world matrix the caller has set.
    void draw(KWindow* window, float frame);
    void freeModel();

    std::int32_t getFrameCount() const { return frameCount_; }
    std::int32_t getVertexCount() const { return vertexCount_; }
    std::int32_t getTriangleCount() const { return triangleCount_; }
    std::int32_t getMaterialCount() const { return materialCount_; }
    // Copies material index whole; false when the index is out of range.
    bool getMaterial(std::int32_t index, KModelMaterial& out) const;

    const std::vector<KModelFrame>& getFrames() const { return frames_; }
    const std::vector<KModelTriangle>& getTriangles() const { return triangles_; }
    const std::vector<KModelRange>& getRanges() const { return ranges_; }
    // The baked vertices as the batch receives them: vertex 3 x (s x triangles + t) + k is corner
    // k of triangle t at quarter-frame step s.
    const std::vector<KModelVertex>& getBakedVertices() const { return baked_; }
    KBatch* getBatch() const { return batch_; }
    bool isUvScaled() const { return uvScaled_; }

    // The three preparation steps, in this order, after the frames, triangles and materials are in.
    void computeNormals();
    void prepareTriangles();
    void buildVertexBuffer();

    // The baked step that a frame position draws: the position clamped to the frames, times 4.
    std::int32_t stepForFrame(float frame) const;
    // The picture path built from a folder (may be null or empty) and a stored texture path: the
    // folder as given, then the stored path's file name in lower case, every "/" turned into "\\".
    static std::string makeTexturePath(const char* folder, const char* storedPath);
    // True when a model of these sizes stays within the limits above.
    static bool fitsLimits(std::int64_t frames, std::int64_t vertices, std::int64_t triangles,
                           std::int64_t otherWorkPerFrame = 0);
    // Where new pictures and batches come from (createKGraphic and createKBatch unless replaced,
    // as tests do); null restores the framework's factory.
    static void setFactories(PictureFactory picture, BatchFactory batch);

private:
    friend class KModelHandler3ds;
    friend class KModelHandlerMs3d;
    friend class KModelHandlerObj;

    // The readers' way in: empties the model, takes the frames' positions, the triangles and the
    // materials, then runs the three preparation steps.
    void fill(std::int32_t vertexCount, std::vector<std::vector<KVector3>> framePositions,
              std::vector<KModelTriangle> triangles, std::vector<KModelMaterial> materials);
    void prepare();
    const KModelMaterial* materialOf(const KModelTriangle& triangle) const;
    void uploadBakedVertices();
    void rescaleTextureCoordinates();

    std::int32_t frameCount_ = 0;
    std::int32_t vertexCount_ = 0;
    std::int32_t triangleCount_ = 0;
    std::int32_t materialCount_ = 0;
    std::vector<KModelFrame> frames_;
    std::vector<KModelTriangle> triangles_;
    std::vector<KModelMaterial> materials_;
    std::vector<std::int32_t> normalCounts_;   // scratch: 4 x vertexCount counters, class major
    KBatch* batch_ = nullptr;
    std::int32_t batchCapacity_ = 0;           // vertices the batch was given, 0 when it has none
    std::vector<KModelRange> ranges_;
    std::vector<KModelVertex> baked_;
    bool uvScaled_ = false;
};
