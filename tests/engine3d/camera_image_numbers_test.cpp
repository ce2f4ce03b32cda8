// Every camera, image and light command with a number outside its range or naming nothing: no
// effect on the cameras and images that exist, no crash, getters 0 (image sizes -1) and success
// results false. The image table's numbering and course unloading run on the Direct3D 11 loader,
// whose records need no device.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "camera_fixture.h"
#include "engine3d/core/camera_placement.h"

namespace {

using enginetest::CameraTest;

// The state a stray command could change.
std::vector<float> cameraSnapshot() {
    // All values become floats so that one vector comparison covers counts, flags, colours and
    // matrices. The current camera is taken twice, from the table and from engineSettings, so a
    // command that moved just one of them would show as well.
    std::vector<float> s = {float(cameraCount()), float(currentCameraNumber()), float(engineSettings.backdropColour),
                            float(engineSettings.currentCamera)};
    // Both lookups are used without a null check, so cameras 0 and 1 must exist whenever a
    // snapshot is taken.
    for (int n : {0, 1}) {
        const cCameraBase* c = cameraGet(n);
        s.insert(s.end(), c->view.data(), c->view.data() + 16);
        s.insert(s.end(), c->projection.data(), c->projection.data() + 16);
        s.insert(s.end(), c->orientation.data(), c->orientation.data() + 16);
        for (float v : {c->position.x, c->position.y, c->position.z, c->angleX, c->angleY, c->angleZ, c->fieldOfView,
                        c->near, c->far, c->aspect})
            s.push_back(v);
        // The casts give the braced list a single element type, which a range-for over it needs.
        for (int v : {c->viewport.x, c->viewport.width, c->viewport.height, c->fullViewport.width, c->backdropOn,
                      c->targetImage, int(c->useOrientation), int(c->rotationOrderXYZ), int(c->customViewOn),
                      int(c->restoreTarget), int(c->backdropColour)})
            s.push_back(float(v));
    }
    return s;
}

// Leaves cameras 0 and 1 in the table, with 1 moved to (1, 2, 3) so that its placement differs
// from that of a fresh camera.
class CameraNumbers : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        cameraMake(1);
        cameraSetPosition(1, 1, 2, 3);
        cameraMake(9);
        // Number 9 has held a camera and lost it, which tests a different case from a number that
        // was never used.
        cameraDeleteChecked(9);
    }
};

// Runs each command on each bad number and compares the whole snapshot after every call. Nothing
// is reset in between, so once a command does change something, all later comparisons fail too and
// the first trace names the culprit.
TEST_F(CameraNumbers, CommandsOnAMissingCameraChangeNothing) {
    const std::vector<std::pair<const char*, std::function<void(int)>>> commands = {
        {"cameraSetRange", [](int n) { cameraSetRange(n, 5, 50); }},
        {"cameraSetFov", [](int n) { cameraSetFov(n, 10); }},
        {"cameraSetViewport", [](int n) { cameraSetViewport(n, 1, 2, 3, 4); }},
        {"cameraSetMatrices", [](int n) {
             // Twice the identity has 2 in its last element, where a view built from a placement
             // has 1 and a perspective projection has 0, so a stray write could not go unnoticed.
             const Mat4 m = mat4Identity() * 2.0f;
             cameraSetMatrices(n, m.data(), m.data());
         }},
        {"cameraBackdropOff", [](int n) { cameraBackdropOff(n); }},
        {"cameraSetBackdropColour", [](int n) { cameraSetBackdropColour(n, 0xFF123456); }},
        {"cameraClear", [](int n) { cameraClear(n, 0xFF123456); }},
        {"cameraClearRgb", [](int n) { cameraClearRgb(n, 1, 2, 3); }},
        {"cameraSetOrderXYZ", [](int n) { cameraSetOrderXYZ(n); }},
        {"cameraSetOrderZYX", [](int n) { cameraSetOrderZYX(n); }},
        {"cameraSetRenderTarget", [](int n) { EXPECT_FALSE(cameraSetRenderTarget(n, 5, 8, 8)); }},
        {"cameraCreateTarget", [](int n) { EXPECT_FALSE(cameraCreateTarget(n, 5, 8, 8, 0)); }},
        {"cameraSetRecreate", [](int n) { cameraSetRecreate(n, 1); }},
        {"cameraSetCurrent", [](int n) { EXPECT_FALSE(cameraSetCurrent(n)); }},
        {"cameraDeleteChecked", [](int n) { cameraDeleteChecked(n); }},
        {"cameraSetPosition", [](int n) { cameraSetPosition(n, 4, 5, 6); }},
        {"cameraMovePosition", [](int n) { cameraMovePosition(n, 4, 5, 6); }},
        {"cameraMove", [](int n) { cameraMove(n, 4); }},
        {"cameraMoveLeft", [](int n) { cameraMoveLeft(n, 4); }},
        {"cameraMoveRight", [](int n) { cameraMoveRight(n, 4); }},
        {"cameraMoveUp", [](int n) { cameraMoveUp(n, 4); }},
        {"cameraMoveDown", [](int n) { cameraMoveDown(n, 4); }},
        {"cameraSetAngles", [](int n) { cameraSetAngles(n, 4, 5, 6); }},
        {"cameraPointAt", [](int n) { cameraPointAt(n, 4, 5, 6); }},
        {"cameraPointAtSmooth", [](int n) { cameraPointAtSmooth(n, 4, 5, 6, 0.5f); }},
        {"cameraFollow", [](int n) { cameraFollow(n, 4, 5, 6, 90, 10, 5, 1); }},
        {"cameraUseCustomRotation", [](int n) { cameraUseCustomRotation(n); }},
        {"getters", [](int n) {
             // The getters share the command loop, so reading a missing camera is also checked for
             // leaving the snapshot as it was.
             EXPECT_FALSE(cameraExists(n));
             EXPECT_EQ(cameraGet(n), nullptr);
             EXPECT_EQ(cameraViewportX(n), 0);
             EXPECT_EQ(cameraViewportY(n), 0);
             EXPECT_EQ(cameraViewportWidth(n), 0);
             EXPECT_EQ(cameraViewportHeight(n), 0);
             EXPECT_EQ(cameraPositionX(n), 0.0f);
             EXPECT_EQ(cameraPositionY(n), 0.0f);
             EXPECT_EQ(cameraPositionZ(n), 0.0f);
             EXPECT_EQ(cameraAngleY(n), 0.0f);
             EXPECT_EQ(cameraLookX(n), 0.0f);
             EXPECT_EQ(cameraLookY(n), 0.0f);
             EXPECT_EQ(cameraLookZ(n), 0.0f);
         }},
    };
    const std::vector<float> before = cameraSnapshot();
    // In turn: below the range, just past it, never made, and made but deleted again.
    for (int n : {-1, kMaxCameraNumber + 1, 6, 9}) {
        for (const auto& [name, command] : commands) {
            // The trace also covers the expectations inside the lambdas, which could not otherwise
            // tell which number they were given.
            SCOPED_TRACE(testing::Message() << name << " on " << n);
            command(n);
            EXPECT_EQ(cameraSnapshot(), before);
        }
    }
    // Commands without a number act on nothing while the current camera is gone.
    ASSERT_TRUE(cameraSetCurrent(1));
    // The current number still says 1 after this, so the commands below look up a camera that is
    // gone. They must not fall back to camera 0.
    cameraDeleteChecked(1);
    // cameraSnapshot would dereference the deleted camera 1, so a few values of camera 0 are kept
    // instead.
    const std::vector<float> alone = {float(cameraCount()), cameraGet(0)->position.x, cameraGet(0)->angleY};
    currentCameraSetPosition(4, 5, 6);
    currentCameraSetAngles(4, 5, 6);
    currentCameraPointAt(4, 5, 6);
    currentCameraMove(3);
    currentCameraTurnPlus(30);
    currentCameraRollMinus(30);
    currentCameraFollow(4, 5, 6, 90, 10, 5, 1);
    currentCameraSetRange(2, 3);
    currentCameraSetFov(30);
    currentCameraSetAspect(3);
    currentCameraSetViewport(0, 0, 1, 1);
    currentCameraBackdropOn();
    currentCameraFromObject(1);
    cameraAutoPlace(0, 0, 0, 10);
    EXPECT_EQ(currentCameraPositionX(), 0.0f);
    EXPECT_EQ(currentCameraAngleY(), 0.0f);
    EXPECT_EQ(alone, (std::vector<float>{float(cameraCount()), cameraGet(0)->position.x, cameraGet(0)->angleY}));
    // The field of view is not part of the kept values; 61.962135 is what the set-up gives, so the
    // 30 set above did not land on camera 0.
    EXPECT_EQ(cameraGet(0)->fieldOfView, 61.962135f);
}

TEST_F(CameraNumbers, PassCommandsWithoutCamerasDoNothing) {
    // Removes even camera 0, which the set-up made, so the pass commands run on an empty table.
    cameraTableDestroy();
    EXPECT_EQ(cameraPassFirst(), -1);
    cameraPassBegin();
    // A result of 1 means that the passes are over; 0 would announce another camera to draw.
    EXPECT_EQ(cameraPassNext(), 1);
    cameraPassEnd(0);
    cameraPassEnd(1);
    EXPECT_EQ(currentCameraApply(), 0);
    // Having nothing to bind counts as success, so a caller does not take an empty table for a
    // failed target.
    EXPECT_TRUE(currentCameraBindTarget());
    cameraReleaseTargets();
    cameraRecreateTargets();
    cameraReleaseAllTargets();
    mainCameraReleaseDepth();
    mainCameraSetOrderZYX();
    EXPECT_EQ(mainCameraViewportMaxZ(), 0.0f);
    // Five times the identity serves as a marker: the pass getters leave the caller's matrix
    // alone, whereas cameraViewMatrix writes the identity for a missing camera.
    Mat4 m = mat4Identity() * 5.0f;
    passViewMatrix(m);
    passProjectionMatrix(m);
    EXPECT_EQ(m, mat4Identity() * 5.0f);
    cameraView view;
    EXPECT_FALSE(cameraCurrentView(view));
    EXPECT_EQ(cameraCount(), 0);
}

// Camera 0 is already made when the mode changes. The second imageSetup is needed because the
// loader is chosen there from renderMode.
class ImageNumbers : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        renderMode = kRendererDirect3D11;
        imageSetup();
    }
};

TEST_F(ImageNumbers, CommandsOnAMissingImageChangeNothing) {
    ASSERT_NE(imageCreate(1, 8, 8, 21, 0), nullptr);
    ASSERT_NE(imageCreate(3, 8, 8, 21, 0), nullptr);
    ASSERT_TRUE(imageErase(3));
    ASSERT_NE(imageCreate(kMaxImageNumber + 1, 8, 8, 21, 0), nullptr);  // reachable by number only
    // The address is compared after every call below, so replacing the record of image 1 would be
    // noticed even if the count stayed the same.
    cImageData* kept = imageData(1);
    // Zero, negative, erased, never made, and past the user range with no image there.
    // kMaxImageNumber + 1 is left out because it does hold an image.
    for (int n : {0, -5, 3, 12, kMaxImageNumber + 2}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(imageExists(n));
        EXPECT_FALSE(imageExistsChecked(n));
        EXPECT_EQ(imageData(n), nullptr);
        EXPECT_EQ(imageWidth(n), -1);
        EXPECT_EQ(imageHeight(n), -1);
        EXPECT_EQ(imageFileName(n), nullptr);
        EXPECT_FALSE(imageSave("unused.png", n));
        EXPECT_FALSE(imageErase(n));
        EXPECT_FALSE(imageDelete(n));
        imageDeleteChecked(n);
        imageSetFlag(n, 1);
        // Both directions matter: a missing source must not disturb image 1, and a missing target
        // must not come into being.
        imageCopy(n, 1);
        imageCopy(1, n);
        // The two are image 1 and the one at kMaxImageNumber + 1.
        EXPECT_EQ(imageCount(), 2);
        EXPECT_EQ(imageData(1), kept);
        EXPECT_EQ(kept->reservedFlag, 0);
    }
    // Past the user numbers: the checked forms leave the image alone.
    EXPECT_FALSE(imageExistsChecked(kMaxImageNumber + 1));
    EXPECT_EQ(imageFileName(kMaxImageNumber + 1), nullptr);
    EXPECT_FALSE(imageSave("unused.png", kMaxImageNumber + 1));
    imageDeleteChecked(kMaxImageNumber + 1);
    EXPECT_TRUE(imageExists(kMaxImageNumber + 1));
    EXPECT_TRUE(imageExistsChecked(1));
}

// Numbers 1, 2 and 4 are taken, so the search answers 3; once 3 is filled it passes 4 and answers
// 5.
TEST_F(ImageNumbers, TheFreeNumberIsTheLowestUserNumberWithoutAnImage) {
    EXPECT_EQ(imageFreeNumber(), 1);
    for (int n : {1, 2, 4}) imageCreate(n, 8, 8, 21, 0);
    EXPECT_EQ(imageLoadNamed("trees/oak.png", 0), -1);  // named images take no user number
    EXPECT_EQ(imageFreeNumber(), 3);
    EXPECT_EQ(imageWidth(3), -1);  // the probe left the cache on 3, which holds nothing
    imageCreate(3, 8, 8, 21, 0);
    EXPECT_EQ(imageWidth(3), 8);   // a new record under the cached number is found
    EXPECT_EQ(imageFreeNumber(), 5);
}

TEST_F(ImageNumbers, CourseUnloadKeepsTheHorsesAndTheShadowImage) {
    const char* kept[] = {"3D/horses/coat1.png", "gfx/shadows.png"};
    const char* dropped[] = {"course/grass.png", "course/shadow.png", "sky/clouds.dds"};
    ASSERT_TRUE(imageLoad(kept[0], 1));
    ASSERT_TRUE(imageLoad(dropped[0], 2));
    ASSERT_TRUE(imageLoad(kept[1], 3));
    ASSERT_TRUE(imageLoad(dropped[1], 4));
    EXPECT_EQ(imageLoadNamed(dropped[2], 0), -1);
    // Named images are numbered downward from -1, so the second one gets -2 and can be looked up
    // by that number later.
    EXPECT_EQ(imageLoadNamed("3D/horses/silks.png", 0), -2);
    imageDeleteAll();
    EXPECT_TRUE(imageExists(1));
    EXPECT_TRUE(imageExists(3));
    EXPECT_TRUE(imageExists(-2));
    EXPECT_FALSE(imageExists(2));
    EXPECT_FALSE(imageExists(4));
    EXPECT_FALSE(imageExists(-1));
    // Images 1 and 3 and the named image -2 remain.
    EXPECT_EQ(imageCount(), 3);
}

TEST_F(ImageNumbers, Direct3D11RecordsKeepTheirNumberWithoutAPicture) {
    EXPECT_TRUE(imageLoad("no/such/file.jpg", 2));  // the record stays, drawing as no texture
    EXPECT_EQ(imageWidth(2), 0);
    EXPECT_STREQ(imageFileName(2), "no/such/file.jpg");
    cImageData* target = imageCreateTarget(7, -1, -1, 21);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->width, 0);
    EXPECT_EQ(target->uScale, 1.0f);
    // The lock succeeds although there is no memory behind it, so a caller has to test bits() and
    // not just the result of lock().
    EXPECT_TRUE(target->lock());
    EXPECT_EQ(target->bits(), nullptr);
    EXPECT_TRUE(imageSave("unused.png", 7));  // this loader writes nothing and reports success
    EXPECT_FALSE(imageLoadFromMemory(8, "light.bmp", "xx", 2, 1));  // only PNG and JPEG decode
    // Data refused by the decoder leaves no record, unlike the missing file above, whose record
    // stays.
    EXPECT_FALSE(imageExists(8));
}

// The table is emptied before the mode changes, and imageSetup then finds no loader for it. A
// named load fails with 0, which cannot be mistaken for an image because named numbers are
// negative.
TEST_F(ImageNumbers, WithoutAnyLoaderNothingIsLoaded) {
    imageTableDestroy();
    renderMode = kRendererOpenGL;
    imageSetup();
    EXPECT_FALSE(imageLoad("a.png", 1));
    EXPECT_EQ(imageLoadNamed("a.png", 0), 0);
    EXPECT_EQ(imageCreate(1, 8, 8, 21, 0), nullptr);
    EXPECT_EQ(imageCount(), 0);
}

TEST_F(ImageNumbers, LightsWithoutADeviceKeepOnlyTheLevel) {
    lightSetAmbient(40);
    lightSetAmbientColour(0xFFFFFFFF);
    lightSetDirectional(0, 0, -1, 0, 1, 1, 1, 10, 1);
    lightEnable(0, 1);
    lightNormalizeNormals();
    // The white ambient colour set after the level does not alter it, and the remaining light
    // calls simply have to return without a device.
    EXPECT_EQ(lightAmbientPercent(), 40);
}

}  // namespace
