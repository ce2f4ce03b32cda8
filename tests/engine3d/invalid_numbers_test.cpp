// Every object command with a number outside its range or naming nothing: no effect, no crash,
// getters 0 and success results false.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commands_fixture.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/limb_commands.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/primitive_objects.h"

namespace {

using enginetest::CommandTest;

// Supplies the bad numbers for the tests of this class; the commands run against the state that
// CommandTest prepares.
class InvalidNumbers : public CommandTest {
protected:
    // 0, negative, past the range, inside the table but empty, a deleted object.
    std::vector<int> badNumbers() {
        // Number 7 is really used and then freed, which differs from a number that was never used:
        // a command that kept a stale record or list entry would be caught by it. After the call
        // the object table holds nothing more than it did before.
        EXPECT_TRUE(objectMakeCube(7, 1));
        objectDelete(7);
        // 0 and -1 lie below the valid range and kMaxObjectNumber + 1 just above it. Testing the
        // exact neighbour of the limit catches a comparison that is off by one.
        return {0, -1, kMaxObjectNumber + 1, 3, 7, 499999};
    }
};

// Runs every setter with every bad number first, then the getters, and finally looks at object 1,
// the one real object. A setter that fell back to some other record would show there, because
// nearly all the arguments differ from the defaults.
TEST_F(InvalidNumbers, SettersDoNothingAndGettersAnswerZero) {
    ASSERT_TRUE(objectMakeCube(1, 1));
    // The position is given three different values that are not zero, so that a stray
    // objectPosition(n, 1, 1, 1) or a reset to the origin could not go unnoticed.
    objectPosition(1, 1, 2, 3);
    // Each command is wrapped in a function that takes the object number alone, with plausible
    // values for the rest, so the number is the thing that is wrong. Commands with two object
    // numbers appear twice: objectGlue and objectCopyTransform get the bad number once as the
    // object changed and once as the other one. A new object command belongs in this table or in
    // the getters below.
    const std::vector<std::pair<const char*, std::function<void(int)>>> setters = {
        {"objectPosition", [](int n) { objectPosition(n, 1, 1, 1); }},
        {"objectPositionFloat", [](int n) { objectPositionFloat(n, 1, 1, 1); }},
        {"objectRotate", [](int n) { objectRotate(n, 1, 1, 1); }},
        {"objectRotateFloat", [](int n) { objectRotateFloat(n, 1, 1, 1); }},
        {"objectRotateX", [](int n) { objectRotateX(n, 1); }},
        {"objectRotateY", [](int n) { objectRotateY(n, 1); }},
        {"objectRotateZ", [](int n) { objectRotateZ(n, 1); }},
        {"objectPointAt", [](int n) { objectPointAt(n, 1, 1, 1); }},
        {"objectScale", [](int n) { objectScale(n, 50, 50, 50); }},
        {"objectMove", [](int n) { objectMove(n, 1); }},
        {"objectMoveLeft", [](int n) { objectMoveLeft(n, 1); }},
        {"objectMoveRight", [](int n) { objectMoveRight(n, 1); }},
        {"objectMoveUp", [](int n) { objectMoveUp(n, 1); }},
        {"objectMoveDown", [](int n) { objectMoveDown(n, 1); }},
        {"objectTurnLeft", [](int n) { objectTurnLeft(n, 1); }},
        {"objectTurnRight", [](int n) { objectTurnRight(n, 1); }},
        {"objectPitchUp", [](int n) { objectPitchUp(n, 1); }},
        {"objectPitchDown", [](int n) { objectPitchDown(n, 1); }},
        {"objectRollLeft", [](int n) { objectRollLeft(n, 1); }},
        {"objectRollRight", [](int n) { objectRollRight(n, 1); }},
        {"objectSetWireframe", [](int n) { objectSetWireframe(n, 1); }},
        {"objectSetTransparency", [](int n) { objectSetTransparency(n, 2); }},
        {"objectSetCull", [](int n) { objectSetCull(n, 2); }},
        {"objectSetFilter", [](int n) { objectSetFilter(n, 2); }},
        {"objectSetLight", [](int n) { objectSetLight(n, 0); }},
        {"objectSetFog", [](int n) { objectSetFog(n, 0); }},
        {"objectSetAmbient", [](int n) { objectSetAmbient(n, 0); }},
        {"objectDisableZRead", [](int n) { objectDisableZRead(n); }},
        {"objectEnableZRead", [](int n) { objectEnableZRead(n); }},
        {"objectDisableZWrite", [](int n) { objectDisableZWrite(n); }},
        {"objectEnableZWrite", [](int n) { objectEnableZWrite(n); }},
        {"objectSetDepthBias", [](int n) { objectSetDepthBias(n, 1, 1); }},
        {"objectClearDepthBias", [](int n) { objectClearDepthBias(n); }},
        {"limbSetMipmapBias", [](int n) { limbSetMipmapBias(n, 0, 1); }},
        {"objectSetMipmapBias", [](int n) { objectSetMipmapBias(n, 1); }},
        {"objectSetRenderFlagsAll", [](int n) { objectSetRenderFlagsAll(n, 0, 1, 0, 1, 0, 0, 0); }},
        {"objectLockToCamera", [](int n) { objectLockToCamera(n); }},
        {"objectSetDrawLast", [](int n) { objectSetDrawLast(n); }},
        {"objectUpdateSortFlag", [](int n) { objectUpdateSortFlag(n); }},
        {"objectColour", [](int n) { objectColour(n, 0xFF00FF00); }},
        {"objectTint", [](int n) { objectTint(n, 0xFF00FF00); }},
        {"objectSetDiffuse", [](int n) { objectSetDiffuse(n, 0xFF00FF00); }},
        {"objectSetAmbience", [](int n) { objectSetAmbience(n, 0xFF00FF00); }},
        {"objectSetSpecularAndPower", [](int n) { objectSetSpecularAndPower(n, 0xFF00FF00, 3); }},
        {"objectSetEmissive", [](int n) { objectSetEmissive(n, 0xFF00FF00); }},
        {"objectSetBrightness", [](int n) { objectSetBrightness(n, 20); }},
        {"objectSetAlpha", [](int n) { objectSetAlpha(n, 20); }},
        {"objectTexture", [](int n) { objectTexture(n, 1); }},
        {"objectTextureStage", [](int n) { objectTextureStage(n, 1, 1); }},
        {"limbSetSecondTexture", [](int n) { limbSetSecondTexture(n, 0, 1); }},
        {"objectSetLightMap", [](int n) { objectSetLightMap(n, 1); }},
        {"objectSetTextureStageEx", [](int n) { objectSetTextureStageEx(n, 1, 1, 1, 1); }},
        {"objectSetTextureAddress", [](int n) { objectSetTextureAddress(n, 3, 1); }},
        {"objectScaleTexCoords", [](int n) { objectScaleTexCoords(n, 0, 2, 2); }},
        {"objectSetSmoothing", [](int n) { objectSetSmoothing(n, 50); }},
        {"objectComputeNormals", [](int n) { objectComputeNormals(n); }},
        {"objectConvertVertexFormat", [](int n) { objectConvertVertexFormat(n, 258); }},
        {"objectSetTag", [](int n) { objectSetTag(n, 3); }},
        {"objectSetShadowPass", [](int n) { objectSetShadowPass(n, 1); }},
        {"objectSetWorldSpaceGeometry", [](int n) { objectSetWorldSpaceGeometry(n, 1); }},
        {"limbHide", [](int n) { limbHide(n, 0); }},
        {"limbShow", [](int n) { limbShow(n, 0); }},
        {"limbExclude", [](int n) { limbExclude(n, 0); }},
        {"limbTexture", [](int n) { limbTexture(n, 0, 1); }},
        {"limbColour", [](int n) { limbColour(n, 0, 1); }},
        {"limbSetSmoothing", [](int n) { limbSetSmoothing(n, 0, 50); }},
        {"limbSetOffset", [](int n) { limbSetOffset(n, 0, 1, 1, 1, 1); }},
        {"limbRotate", [](int n) { limbRotate(n, 0, 1, 1, 1); }},
        {"limbSetScale", [](int n) { limbSetScale(n, 0, 50, 50, 50); }},
        {"limbLockVertexData", [](int n) { limbLockVertexData(n, 0); }},
        {"objectRootMeshChanged", [](int n) { objectRootMeshChanged(n); }},
        {"objectCollisionOff", [](int n) { objectCollisionOff(n); }},
        {"objectCollisionPolygons", [](int n) { objectCollisionPolygons(n); }},
        {"objectSetCollisionSize", [](int n) { objectSetCollisionSize(n, 3); }},
        {"objectExclude", [](int n) { objectExclude(n); }},
        {"objectHide", [](int n) { objectHide(n); }},
        {"objectUpdateBounds", [](int n) { objectUpdateBounds(n); }},
        {"objectFixPivot", [](int n) { objectFixPivot(n); }},
        {"objectCopyTransform", [](int n) { objectCopyTransform(n, 1, 1); }},
        {"objectCopyTransformInto", [](int n) { objectCopyTransform(1, n, 1); }},
        {"objectSetWorldMatrix", [](int n) { objectSetWorldMatrix(n, Mat4()); }},
        {"objectGlue", [](int n) { objectGlue(n, 1, 0); }},
        {"objectGlueOnto", [](int n) { objectGlue(1, n, 0); }},
        {"objectUnglue", [](int n) { objectUnglue(n); }},
        {"objectDelete", [](int n) { objectDelete(n); }},
        {"objectDeleteAndRefresh", [](int n) { objectDeleteAndRefresh(n); }},
        {"objectDeleteRange", [](int n) { objectDeleteRange(n, n); }},
        {"objectAddDeleteCallback", [](int n) { objectAddDeleteCallback(n, nullptr, nullptr); }},
    };
    // Results are converted to float so that one loop can compare integer, flag and float getters
    // with 0. Plain functions that already take an int and return a float are listed without a
    // wrapper. The entry lockedVertexCount ignores the number: it runs after the setters and shows
    // that limbLockVertexData left nothing locked.
    const std::vector<std::pair<const char*, std::function<float(int)>>> getters = {
        {"limbIsVisible", [](int n) { return static_cast<float>(limbIsVisible(n, 0)); }},
        {"limbOffsetX", [](int n) { return limbOffsetX(n, 0); }},
        {"limbAngleY", [](int n) { return limbAngleY(n, 0); }},
        {"limbScaleZ", [](int n) { return limbScaleZ(n, 0); }},
        {"limbPositionX", [](int n) { return limbPositionX(n, 0); }},
        {"objectRootAngleY", [](int n) { return objectRootAngleY(n); }},
        {"limbInRange", [](int n) { return static_cast<float>(limbInRange(n, 0)); }},
        {"objectLimbCount", [](int n) { return static_cast<float>(objectLimbCount(n)); }},
        {"limbTextureImage", [](int n) { return static_cast<float>(limbTextureImage(n, 0)); }},
        {"lockedVertexCount", [](int) { return static_cast<float>(lockedVertexCount()); }},
        {"objectScreenX", [](int n) { return static_cast<float>(objectScreenX(n)); }},
        {"objectInScreen", [](int n) { return static_cast<float>(objectInScreen(n)); }},
        {"objectIntersect", [](int n) { return objectIntersect(n, -9, 0, 0, 9, 0, 0); }},
        {"objectCollision", [](int n) { return static_cast<float>(objectCollision(n, 1)); }},
        {"objectCollisionStart", [](int n) { return static_cast<float>(objectCollisionStart(n, 1)); }},
        {"objectSizeX", [](int n) { return objectSizeX(n, 1); }},
        {"objectRadius", [](int n) { return objectRadius(n, 1); }},
        {"objectScaledRadiusOf", [](int n) { return objectScaledRadiusOf(n); }},
        {"objectVisible", [](int n) { return static_cast<float>(objectVisible(n)); }},
        {"objectScaleX", [](int n) { return objectScaleX(n); }},
        {"objectPositionX", objectPositionX},       {"objectPositionY", objectPositionY},
        {"objectPositionZ", objectPositionZ},       {"objectPositionRawX", objectPositionRawX},
        {"objectPositionRawY", objectPositionRawY}, {"objectPositionRawZ", objectPositionRawZ},
        {"objectAngleX", objectAngleX},             {"objectAngleY", objectAngleY},
        {"objectAngleZ", objectAngleZ},
    };
    // badNumbers is evaluated once before the loop, so number 7 is made and deleted a single time
    // and is already empty when the first command runs.
    for (int n : badNumbers()) {
        // Gives limbGetWorldMatrix a valid matrix to write to, so the one reason for it to fail is
        // the object number.
        Mat4 untouched = mat4Identity();
        EXPECT_FALSE(limbGetWorldMatrix(n, 0, untouched)) << n;
        // Unlike the numeric getters, this one answers with a null pointer, which callers have to
        // test before using the frame.
        EXPECT_EQ(limbGetFrame(n, 0), nullptr) << n;
        // The target number 2 is valid and free, so the refusal must come from the source. The
        // list of object numbers checked at the end confirms that no half-made object 2 was left
        // behind.
        EXPECT_FALSE(objectMakeFromLimb(2, n, 0)) << n;
        for (const auto& [name, call] : setters) {
            // The trace adds the command's name and the number to a failure reported during the
            // call, which otherwise would point at the same line for the whole table.
            SCOPED_TRACE(std::string(name) + " " + std::to_string(n));
            call(n);
        }
        // The getters run after all the setters for the same number, so they would also see a
        // record that a setter had created by accident.
        for (const auto& [name, get] : getters) EXPECT_EQ(get(n), 0.0f) << name << " " << n;
        // The vector starts at nines: a result of zeros then proves that the command cleared it,
        // rather than returning early and leaving the caller's values in place.
        Vec3 v(9, 9, 9);
        objectPositionVector(n, v);
        EXPECT_EQ(v, Vec3());
        // Set to nines again, because the first call has just zeroed it and the second check would
        // otherwise pass without any write.
        v = Vec3(9, 9, 9);
        objectAngleVector(n, v);
        EXPECT_EQ(v, Vec3());
    }
    // The one real object is untouched by all of it.
    objectRecord* o = objectGet(1);
    // Stops here if the object is gone, for instance through objectDeleteRange or objectDelete,
    // since the checks below follow the pointer.
    ASSERT_NE(o, nullptr);
    // The position given at the start must still be there, although five of the commands in the
    // table would have moved an object to or by other values.
    EXPECT_EQ(o->position, Vec3(1, 2, 3));
    EXPECT_EQ(o->angles, Vec3());
    // The scale is still 1, not the 0.5 that a scale of 50 percent would have left.
    EXPECT_EQ(o->scale, Vec3(1, 1, 1));
    EXPECT_EQ(o->meshes[0]->wireframe, 0);
    // The setter in the table asked for 2, so 1 shows that the mesh kept its default.
    EXPECT_EQ(o->meshes[0]->culling, 1);
    EXPECT_EQ(o->meshes[0]->zTest, 1);
    // Compared with objectSetDrawLast and objectUpdateSortFlag, which would have changed the pass
    // in which the object is drawn.
    EXPECT_EQ(o->sortedPass, 0);
    // objectGlue(1, n, 0) names this object as the one to be glued. With a parent that does not
    // exist it must stay free, or its placement would depend on an object nobody can find.
    EXPECT_EQ(o->glued, 0);
    // objectSetWorldMatrix was called with each bad number; this object must go on computing its
    // matrix from position, angles and scale.
    EXPECT_EQ(o->lockedMatrix, 0);
    EXPECT_EQ(o->excluded, 0);
    // Hiding and excluding were both tried, and neither may reach the real object.
    EXPECT_EQ(o->visible, 1);
    EXPECT_EQ(o->usePivot, 0);
    // The box is the collision type a new cube has; the table tried to switch to polygons, to
    // another size and to no collision at all.
    EXPECT_EQ(o->bounds.collisionType, kCollisionBox);
    EXPECT_EQ(o->tag, 0);
    // The list of live numbers holds exactly object 1. An entry for a deleted or refused number
    // would make any walk over the list look up an object that is not there.
    EXPECT_EQ(k3dTables.objectNumbers, std::vector<int32_t>{1});
    EXPECT_EQ(k3dBatchTaggedObjects(1, 10000, 10000), 0);  // no manager
}

// Creating commands report refusal through their result, so they are tested apart from the
// setters. The test covers the number to be made first, then the sources to copy, save or destroy,
// and ends by checking that object 1 and the list of numbers are unchanged.
TEST_F(InvalidNumbers, CreationAndCopiesRefuseBadNumbers) {
    installImageReader();
    // Object 1 serves two purposes: it is the valid source for the copying commands and the number
    // that is already taken.
    ASSERT_TRUE(objectMakeCube(1, 1));
    // Every maker gets sizes that would work, so a false result can be put down to the number. The
    // three copying commands at the end use object 1 as a source that exists.
    const std::vector<std::pair<const char*, std::function<bool(int)>>> makers = {
        {"objectCreateNamed", [](int n) { return objectCreateNamed(n, "x"); }},
        {"objectMakeEmpty", [](int n) { return objectMakeEmpty(n, "x", 2); }},
        {"objectMakeSphereEx", [](int n) { return objectMakeSphereEx(n, 1, 4, 4); }},
        {"objectMakeSphere", [](int n) { return objectMakeSphere(n, 1); }},
        {"objectMakeBox", [](int n) { return objectMakeBox(n, 1, 1, 1); }},
        {"objectMakeCube", [](int n) { return objectMakeCube(n, 1); }},
        {"objectMakeBoxHalfExtents", [](int n) { return objectMakeBoxHalfExtents(n, 1, 1, 1); }},
        {"objectMakeBoxAlt", [](int n) { return objectMakeBoxAlt(n, 1, 1, 1); }},
        {"objectMakeQuad", [](int n) { return objectMakeQuad(n, 1, 1); }},
        {"objectMakeSquarePlane", [](int n) { return objectMakeSquarePlane(n, 1); }},
        {"objectMakePlane", [](int n) { return objectMakePlane(n, 1, 1); }},
        {"objectMakePlaneFacing", [](int n) { return objectMakePlaneFacing(n, 1, 1, 1); }},
        {"objectMakeQuadXZ", [](int n) { return objectMakeQuadXZ(n, 1, 1, false); }},
        {"objectMakeQuadXY", [](int n) { return objectMakeQuadXY(n, 1, 1); }},
        {"objectMakeIntQuad", [](int n) { return objectMakeIntQuad(n, 1, 1); }},
        {"objectMakeCellPlane", [](int n) { return objectMakeCellPlane(n, 1, 1, 1, 1); }},
        {"objectMakePlaneGrid", [](int n) { return objectMakePlaneGrid(n, 1, 1, 1, 1); }},
        {"objectMakeLineGrid", [](int n) { return objectMakeLineGrid(n, 1); }},
        {"objectMakeTriangle", [](int n) { return objectMakeTriangle(n, 0, 0, 0, 1, 0, 0, 0, 1, 0); }},
        {"objectMakeCylinder", [](int n) { return objectMakeCylinder(n, 1); }},
        {"objectMakeCone", [](int n) { return objectMakeCone(n, 1); }},
        {"objectCopy", [](int n) { return objectCopy(n, 1); }},
        {"objectClone", [](int n) { return objectClone(n, 1); }},
        {"objectInstance", [](int n) { return objectInstance(n, 1); }},
    };
    // Besides the numbers out of range, the list has 1, which is in use: a maker refuses an
    // occupied number and does not replace the object. For objectCopy, objectClone and
    // objectInstance the same number also means copying an object onto itself.
    for (int n : {0, -1, kMaxObjectNumber + 1, 1})
        for (const auto& [name, make] : makers) EXPECT_FALSE(make(n)) << name << " " << n;
    // Here 5 takes the place of 1: it is a valid number with no object. objectFinishSetup has
    // nothing to finish there.
    for (int n : {0, -1, kMaxObjectNumber + 1, 5}) {
        EXPECT_FALSE(objectFinishSetup(n)) << n;
        // The file does not exist, so the load has to fail for the free number 5 as well and must
        // leave it empty.
        EXPECT_FALSE(objectLoad("none.k3d", n)) << n;
    }
    // From sources that name nothing.
    for (int s : {0, -1, kMaxObjectNumber + 1, 5}) {
        EXPECT_FALSE(objectCopy(2, s)) << s;
        EXPECT_FALSE(objectClone(2, s)) << s;
        EXPECT_FALSE(objectInstance(2, s)) << s;
        // A refused save must not create the file either, which the check after the loop makes
        // sure of.
        EXPECT_FALSE(objectSave("never.k3d", s, false)) << s;
        // objectDestroy reports whether there was an object to destroy, in contrast to
        // objectDelete, which returns nothing that the setter table looks at.
        EXPECT_FALSE(objectDestroy(s)) << s;
    }
    EXPECT_FALSE(objectFileExists("never.k3d"));
    // Object 1 still has its own single mesh after all the attempts to build over it or copy onto
    // it.
    EXPECT_EQ(objectGetOwn(1)->meshCount, 1);
    // Neither the targets 2 and 5 nor the numbers out of range have got into the list.
    EXPECT_EQ(k3dTables.objectNumbers, std::vector<int32_t>{1});
}

// The numbers 1, 2 and 3 are valid and free and the sizes are usable, so the missing mesh class is
// the one cause of failure left.
TEST_F(InvalidNumbers, WithoutAMeshClassNothingIsMade) {
    // Emptying the entry removes the function that creates meshes for the render mode. The
    // commands have to check for it before calling, since calling an empty function would fail at
    // run time.
    renderModeClassTable[0] = {};
    EXPECT_FALSE(objectMakeSphere(1, 1));
    EXPECT_FALSE(objectMakeCube(2, 1));
    // An empty object is refused as well, because it too is asked for with a number of limbs, each
    // needing a mesh.
    EXPECT_FALSE(objectMakeEmpty(3, "x", 3));
}

}  // namespace
