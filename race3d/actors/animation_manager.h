// The runners' baked animations: whole vertex files (16-bit coordinates per vertex per baked
// frame) and bone-matrix files (64 bytes per bone per baked frame), and the range table that
// says which source frames were baked. Playback into the models comes with the actors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class cAnimationFile;
struct objectRecord;

// Source frames between two baked samples.
extern std::int32_t animSampleStep;

struct BakeRange {
    std::int32_t start = 0, end = 0;
    std::int32_t firstSample = 0, lastSample = 0;  // baked frame numbers
};

// The z offset the baking tools add to every stored vertex.
constexpr float kBakedZOffset = 80.0f;
// Bones in the horse's and the jockey's skeletons.
constexpr int kHorseBones = 35;
constexpr int kJockeyBones = 53;
// The horse's body mesh, whose vertices the actor reads.
constexpr std::size_t kHorseBodyMeshIndex = 13;

class cAnimationManager {
public:
    cAnimationManager();

    // The vertex files, read only where the models play baked vertices (not under Direct3D 11).
    void LoadVertexData(const std::string& horseFile, const std::string& jockeyFile);
    void loadMatrixData(const std::string& horseFile, const std::string& jockeyFile);
    void setForceUpdate(bool on) { forceUpdate = on ? 1 : 0; }
    // Hands each model its baked matrices from the first frame on.
    void AssignMatrices(objectRecord* horse, objectRecord* jockey);
    // Brings the model to the frame its record holds: baked vertices written into its meshes in
    // the processor's baked state, the engine's posing flagged in the skeletal state, nothing for
    // the object manager's baked state; a ragdoll is left alone.
    void apply(objectRecord* model, bool isHorse);
    void applyBakedFrame(objectRecord* model, bool isHorse);

    // v x 1000 / scale model units; a coordinate stored rounded, halves away from zero.
    float decode(std::int16_t v) const { return static_cast<float>(v) * 1000.0f / static_cast<float>(scale); }
    std::int16_t encode(float x) const;
    // The baked frames a vertex file of a model with vertexCount vertices holds.
    static std::int32_t bakedFrameCount(std::int32_t values, std::int32_t vertexCount);

    // The source frames sampled from a range: start, every sample step, end.
    static std::vector<std::int32_t> samplesOf(std::int32_t start, std::int32_t end);
    // Every anim and transition range of the list, sorted, with their baked frame numbers.
    void buildRangeTable(const cAnimationFile& list);

    // A whole file as 16-bit values (count = size / 2, one zero value after them); a missing
    // file or one under 3 bytes leaves both empty.
    static void readInt16File(const std::string& path, std::vector<std::int16_t>& out, std::int32_t& count);

    const cAnimationFile* bakeList = nullptr;
    std::int32_t scale = 20000;
    std::int32_t horseVertexValues = 0, jockeyVertexValues = 0;
    std::vector<std::int16_t> horseVertexData, jockeyVertexData;
    std::vector<std::uint8_t> horseMatrixData, jockeyMatrixData;
    std::uint8_t forceUpdate = 0;
    std::vector<BakeRange> ranges;
};

// The race view's one manager, made by the race set-up.
extern cAnimationManager* g_pAnimationManager;
