// Fuzz target: the .k3d model parser. Whatever it accepts must be a consistent object whose
// image, written again, parses back to the same image.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine3d/services/k3d_file.h"

namespace {

// Aborting ends the process, which the fuzzer records as a crash. Unlike assert, it still works in
// builds that define NDEBUG.
void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::unique_ptr<objectRecord> o = k3dParseImage(data, size);
    // A refused input is a normal outcome, not a finding.
    if (!o) return 0;
    walkFrames(o->rootFrame.get(), [](frameRecord* f) {
        if (!f->mesh) return;
        const K3D::cMesh& m = *f->mesh;
        // Both factors are widened before they are multiplied, so a large count times a large
        // vertex size is not cut to 32 bits and cannot match by wrapping round.
        check(m.vertices.size() == static_cast<std::size_t>(m.vertexCount) * static_cast<std::size_t>(m.vertexSize));
        check(m.indices.size() == static_cast<std::size_t>(m.indexCount));
        for (std::uint16_t i : m.indices) check(i < m.vertexCount);
        check(m.boneCount == static_cast<std::int32_t>(m.bones.size()));
    });
    for (const animationSet* set = o->animation.get(); set; set = set->next.get())
        for (const animationTrack* t = set->tracks.get(); t; t = t->next.get())
            check(t->positionKeys.size() == static_cast<std::size_t>(t->positionKeyCount) &&
                  t->rotationKeys.size() == static_cast<std::size_t>(t->rotationKeyCount) &&
                  t->scaleKeys.size() == static_cast<std::size_t>(t->scaleKeyCount) &&
                  t->matrixKeys.size() == static_cast<std::size_t>(t->matrixKeyCount));
    std::vector<std::uint8_t> image;
    // An object that parses but that the writer declines ends the run quietly; only what was
    // written has to parse again.
    if (!k3dBuildImage(o.get(), image)) return 0;
    std::unique_ptr<objectRecord> again = k3dParseImage(image.data(), image.size());
    check(again != nullptr);
    std::vector<std::uint8_t> second;
    // The comparison is between two written images, not with the input, so input bytes that the
    // writer would lay out differently are no failure.
    check(k3dBuildImage(again.get(), second) && second == image);
    return 0;
}
