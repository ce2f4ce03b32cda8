// The people models of a course's crowd: hidden template objects that the crowd zones copy, and
// the textures they are drawn with. Plain people are thirteen models sharing "3D/crowd/man2.jpg";
// with the engine's animated-crowd setting one animated model with seven textures and its baked
// animation is used instead. Loading needs no window: a missing model or picture is left out.
#pragma once

#include <vector>

namespace course {

constexpr int kPlainCrowdModels = 13;
constexpr int kAnimatedCrowdImages = 7;
// Every people model is shown at this percentage of its file's size.
constexpr float kCrowdModelScale = 12.0f;

class cCrowdModelSet {
public:
    cCrowdModelSet() = default;
    ~cCrowdModelSet() { unload(); }
    cCrowdModelSet(const cCrowdModelSet&) = delete;
    cCrowdModelSet& operator=(const cCrowdModelSet&) = delete;

    // Loads from "3D/crowd/" under programFolder, the executable's folder when none is given.
    // Models and pictures that do not load are left out of the lists.
    void load(const char* programFolder = nullptr);
    // Deletes every object and image the set loaded; the set may be loaded again.
    void unload();

    // Object numbers of the people templates, in file order.
    std::vector<int> people;
    // Image of the merged zone meshes; 0 with animated people or when the picture is missing.
    int plainTexture = 0;
    // Images of the animated people, also handed to the object manager's crowd texture list.
    std::vector<int> crowdImages;
};

}  // namespace course
