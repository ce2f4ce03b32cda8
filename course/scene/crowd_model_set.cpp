/*
 * Fills the public lists with engine object and image numbers for one of two kinds of crowd,
 * chosen by k3dAnimatedCrowd. The helpers turn a failed load into 0 and load skips zeros in the
 * lists. The set owns these numbers until unload deletes them; load appends without deleting, so
 * unload has to come before a second load.
 */
#include "course/scene/crowd_model_set.h"

#include <string>

#include "engine3d/core/engine_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/manager/object_manager.h"
#include "framework/core/KMiscTools.h"

namespace course {

namespace {

std::string crowdFile(const char* programFolder, const std::string& name) {
    // A null folder means the executable's folder, while an empty one becomes the current
    // directory.
    const char* root = programFolder ? programFolder : KMiscTools::getExecutableFolder();
    return std::string(root && *root ? root : ".") + "/3D/crowd/" + name;
}

// The image's number, or 0 when the picture does not load.
int loadImage(const std::string& path) {
    const int number = imageFreeNumber();
    // A free number past the table's limit counts as a failed load.
    return number <= kMaxImageNumber && imageLoad(path.c_str(), number) ? number : 0;
}

// A hidden template at 12 percent; 0 when the model does not load.
int loadTemplate(const std::string& path) {
    const int number = objectFreeNumber();
    if (!objectLoad(path.c_str(), number) || !objectExists(number)) return 0;
    objectHide(number);
    objectScale(number, kCrowdModelScale, kCrowdModelScale, kCrowdModelScale);
    return number;
}

}  // namespace

void cCrowdModelSet::load(const char* programFolder) {
    if (k3dAnimatedCrowd()) {
        // Drops the ids of an earlier crowd, since the pictures below are appended.
        if (objectManager) objectManager->instanceIdsClear();
        plainTexture = 0;
        for (int i = 1; i <= kAnimatedCrowdImages; ++i) {
            const int image = loadImage(crowdFile(programFolder, std::to_string(i) + ".png"));
            // Skipping closes the gap: with only 3.png missing, crowdImages[2] holds the image of
            // 4.png.
            if (image == 0) continue;
            crowdImages.push_back(image);
            if (objectManager) objectManager->instanceIdsAppend(image);
        }
        if (const int model = loadTemplate(crowdFile(programFolder, "animated_crowd.k3d"))) people.push_back(model);
        if (objectManager) objectManager->loadCrowdAnimation(crowdFile(programFolder, "animated_crowd.dat").c_str());
        return;
    }
    plainTexture = loadImage(crowdFile(programFolder, "man2.jpg"));
    for (int i = 1; i <= kPlainCrowdModels; ++i)
        if (const int model = loadTemplate(crowdFile(programFolder, std::to_string(i) + ".k3d"))) people.push_back(model);
}

// Emptying the lists and zeroing plainTexture lets a second call delete nothing, as when the
// destructor follows an explicit unload.
void cCrowdModelSet::unload() {
    for (int image : crowdImages) imageDelete(image);
    for (int model : people) objectDelete(model);
    if (plainTexture != 0) imageDelete(plainTexture);
    crowdImages.clear();
    people.clear();
    plainTexture = 0;
}

}  // namespace course
