// The runners' blob shadows under the day's cloud, on both render modes: they darken the ground in
// sun and keep a fifth of that under full cloud, as the shadow maps do. Read from a view looking
// down on the field out on a shipped course: the picture with the blobs left out against the
// pictures with them under a clear and an overcast sky.
#include <gtest/gtest.h>

#include <vector>

#include "engine3d/core/camera_placement.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/object_queries.h"
#include "scene_fixture.h"

namespace {

using namespace scenerun;

template <class Device>
class BlobShadowCloud : public SceneTest<Device> {
protected:
    // The picture from above the point under this cloud cover, the race's clock standing.
    std::vector<std::uint32_t> lookDown(const Vec3& at, float cover) {
        k3dSetCloudCover(cover);
        currentCameraSetPosition(at.x + 10.0f, at.y + 90.0f, at.z + 10.0f);
        currentCameraPointAt(at.x, at.y, at.z);
        this->drawFrame();
        this->drawFrame();
        return this->screen();
    }

    void TearDown() override {
        k3dSetCloudCover(0.0f);
        SceneTest<Device>::TearDown();
    }
};
TYPED_TEST_SUITE(BlobShadowCloud, Devices, DeviceNames);

// How much darker one picture is than the other, summed over its pixels.
long darkening(const std::vector<std::uint32_t>& without, const std::vector<std::uint32_t>& with) {
    long sum = 0;
    for (std::size_t i = 0; i < without.size() && i < with.size(); ++i) {
        sum += enginetest::brightness(without[i]) - enginetest::brightness(with[i]);
    }
    return sum;
}

TYPED_TEST(BlobShadowCloud, TheRunnersBlobsKeepAFifthOfTheirDarknessUnderFullCloud) {
    ASSERT_TRUE(this->load(kFlatRace, 8));
    // The field out on the course, clear of the stalls, its clock standing from here on.
    this->startRace(kFlatRace, 8, 7);
    ASSERT_FALSE(this->HasFatalFailure());
    for (int frame = 0; frame < 400; ++frame) this->raceFrame(false);
    std::vector<int> blobs;
    for (int i = 1; i <= 8; ++i)
        if (gRaceActors[i].shadowObj) blobs.push_back(gRaceActors[i].shadowObj);
    ASSERT_EQ(blobs.size(), 8u);
    const int place = gRaceActors[1].placeObj;
    const Vec3 at{objectPositionX(place), objectPositionY(place), objectPositionZ(place)};
    const std::vector<std::uint32_t> sun = this->lookDown(at, 0.0f);
    this->save("blob_runners_sun.bmp");
    const std::vector<std::uint32_t> overcast = this->lookDown(at, 1.0f);
    this->save("blob_runners_overcast.bmp");
    for (int n : blobs) objectExclude(n);
    const std::vector<std::uint32_t> bare = this->lookDown(at, 0.0f);
    this->save("blob_runners_none.bmp");
    for (int n : blobs) objectInclude(n);
    const long inSun = darkening(bare, sun), underCloud = darkening(bare, overcast);
    ASSERT_GT(inSun, 2000) << "the blobs darken the ground in sun";
    // Blending is linear in the alpha: a fifth of the alpha darkens by a fifth.
    const double share = static_cast<double>(underCloud) / static_cast<double>(inSun);
    EXPECT_GT(share, 0.1) << underCloud << " of " << inSun;
    EXPECT_LT(share, 0.32) << underCloud << " of " << inSun;
}

}  // namespace
