// A scenery model as the generator holds it before writing: named parts (one frame and mesh each,
// under a root frame without a mesh, so that part i is the object's mesh i), each with its picture
// and switches, and optional turning keys per part; written as a .k3d file through the engine's
// own image builder.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/modelgen/geometry.h"

namespace modelgen {

// World units in a metre: the route's units are feet times 6 x 103 / 500.
constexpr float kMetre = 1.0f / (0.3048f * 500.0f / (6.0f * 103.0f));
// World units in a metre of the runners as the race view draws them (the actor models' 1.4 cm
// units at 10.8 per cent): what a horse jumps is built to their measure, or a fence the height
// of a real one would stand at the horses' knees.
constexpr float kRunnerMetre = 0.108f / 0.014f;

struct TurnKey {
    int32_t time = 0;
    float degrees = 0;  // about the part's axis
};

struct Part {
    std::string name;
    MeshBuilder mesh;
    std::string texture;  // file name beside the model; the loader looks it up in the model's folder
    P3 pivot;             // the frame's offset: the mesh is built round it
    bool lit = true;
    bool culling = true;
    P3 axis{0, 1, 0};     // what the keys turn about
    std::vector<TurnKey> keys;
};

struct Model {
    std::string name;
    std::deque<Part> parts;  // parts stay where they are as more are added
    std::string animationName = "open";

    Part& add(const std::string& partName, const std::string& texture);
    int triangles() const;
    // Every part and pivot scaled per axis: models are drawn in metres and stored in the units
    // their users scale them from.
    void scale(P3 s);
};

struct WriteTally {
    int files = 0;
    int triangles = 0;
    uintmax_t bytes = 0;
};

// Writes root/relative (folders made as needed); false when the engine's builder or the file
// write fails. The tally gains the file's triangles and bytes.
bool writeModel(const Model& model, const std::filesystem::path& root, const std::string& relative,
                WriteTally& tally);

}  // namespace modelgen
