// What every model-reader fuzz target shares: loads the input as a model file of one format and
// checks that whatever the reader accepted is a consistent model.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/model3d/KModel.h"

namespace fuzzmodel {

// The material library text the resource stub hands out (the Wavefront target fills it).
std::string& libraryText();

inline void check(bool condition) {
    if (!condition) std::abort();
}

// emptiedOnFailure: the reader empties the model when it refuses a file (the binary readers do;
// the Wavefront reader leaves the model as it was).
inline void loadAndCheck(const char* path, const std::uint8_t* data, std::size_t size, bool emptiedOnFailure) {
    KModel model;
    // Twice into one model: a reload must replace what the first load left.
    for (int pass = 0; pass < 2; ++pass) {
        if (!model.loadModelFromMemory(path, data, size)) {
            if (emptiedOnFailure) check(model.getTriangleCount() == 0 && model.getFrameCount() == 0);
            return;
        }
        const std::int64_t frames = model.getFrameCount();
        const std::int64_t triangles = model.getTriangleCount();
        check(static_cast<std::int64_t>(model.getFrames().size()) == frames);
        check(static_cast<std::int64_t>(model.getTriangles().size()) == triangles);
        check(static_cast<std::int64_t>(model.getBakedVertices().size()) == 12 * frames * triangles);
        for (const KModelTriangle& t : model.getTriangles()) {
            for (std::int32_t v : t.vertex) check(v >= 0 && v < model.getVertexCount());
            check(t.smoothingClass >= 0 && t.smoothingClass < kModelSmoothingClasses);
        }
        std::int64_t ranged = 0;
        for (const KModelRange& r : model.getRanges()) ranged += r.vertexCount;
        check(ranged == 3 * triangles);
        for (float frame : {-1.0f, 0.0f, 0.6f, static_cast<float>(frames), 1e30f}) {
            std::int64_t step = model.stepForFrame(frame);
            check(step >= 0 && (frames == 0 || step < 4 * frames));
        }
    }
}

}  // namespace fuzzmodel
