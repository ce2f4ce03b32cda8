// Frame lists, name look-ups, rest matrices and world matrices against hand-worked products.
#include <gtest/gtest.h>

#include <cstring>

#include "engine3d/core/frame_tree.h"
#include "engine_fixture.h"

namespace {

using enginetest::EngineTest;
using enginetest::TestMesh;

constexpr float kTol = 1e-5f;

// Compares element by element and names the failing one. Longer products pass a looser tolerance,
// since float rounding builds up with each factor.
void expectMat(const Mat4& m, const Mat4& want, float tol = kTol) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(m(r, c), want(r, c), tol) << "element " << r << "," << c;
}

// These helpers take degrees, as the angles in the records do. Vectors are rows, so a product
// reads left to right: the leftmost matrix acts first and translations sit in row 3.
Mat4 rx(float degrees) {
    Mat4 m;
    return mat4RotationX(m, degrees * kDegToRad);
}
Mat4 ry(float degrees) {
    Mat4 m;
    return mat4RotationY(m, degrees * kDegToRad);
}
Mat4 rz(float degrees) {
    Mat4 m;
    return mat4RotationZ(m, degrees * kDegToRad);
}
Mat4 translation(float x, float y, float z) {
    Mat4 m;
    return mat4Translation(m, x, y, z);
}
Mat4 scaling(float x, float y, float z) {
    Mat4 m;
    return mat4Scaling(m, x, y, z);
}
Mat4 identity() {
    Mat4 m;
    return mat4Identity(m);
}

// The copy is unchecked, so the name must fit the frame's array. Returning the frame lets the tree
// below name each child as it is added.
frameRecord* named(frameRecord* f, const char* name) {
    std::strcpy(f->name, name);
    return f;
}

// root { a { a1 }, b (mesh), c { c1 (mesh) } }
struct Tree {
    // The record owns the whole tree through rootFrame; the raw pointers are only shortcuts into
    // it and are valid as long as the record keeps its frames.
    objectRecord object;
    frameRecord *root, *a, *a1, *b, *c, *c1;
    Tree() {
        object.rootFrame = std::make_unique<frameRecord>();
        root = named(object.rootFrame.get(), "root");
        a = named(root->addChild(std::make_unique<frameRecord>()), "a");
        a1 = named(a->addChild(std::make_unique<frameRecord>()), "a1");
        b = named(root->addChild(std::make_unique<frameRecord>()), "b");
        c = named(root->addChild(std::make_unique<frameRecord>()), "c");
        // This frame is called "head" although the member is c1; the look-up test searches for
        // that name.
        c1 = named(c->addChild(std::make_unique<frameRecord>()), "head");
        b->mesh = std::make_unique<TestMesh>();
        c1->mesh = std::make_unique<TestMesh>();
    }
};

TEST(EngineFrameTree, ListsAreDepthFirstWithTheirIndices) {
    Tree t;
    objectBuildLists(&t.object);
    EXPECT_EQ(t.object.frames, (std::vector<frameRecord*>{t.root, t.a, t.a1, t.b, t.c, t.c1}));
    EXPECT_EQ(t.object.frameCount, 6);
    EXPECT_EQ(t.object.meshes, (std::vector<K3D::cMesh*>{t.b->mesh.get(), t.c1->mesh.get()}));
    EXPECT_EQ(t.object.meshCount, 2);
    EXPECT_EQ(t.b->index, 3);  // the frame pass writes over the mesh pass
    EXPECT_EQ(t.object.noMeshes, 0);
    // A negative count keeps the list as it is.
    t.object.frames.pop_back();
    // A real rebuild would find six frames again. Ending with five shows that the shortened vector
    // was kept and that the count came back positive.
    t.object.frameCount = -5;
    objectBuildLists(&t.object);
    EXPECT_EQ(t.object.frameCount, 5);
    EXPECT_EQ(t.object.frames.size(), 5u);

    objectRecord empty;
    empty.rootFrame = std::make_unique<frameRecord>();
    objectBuildLists(&empty);
    // A lone root without a mesh sets noMeshes but still counts as one frame.
    EXPECT_EQ(empty.noMeshes, 1);
    EXPECT_EQ(empty.frameCount, 1);
}

TEST(EngineFrameTree, FindingFramesAndAnimationSets) {
    Tree t;
    EXPECT_EQ(frameFind("head", t.root), t.c1);
    // Frame names are matched with their case, unlike the animation set names further down.
    EXPECT_EQ(frameFind("Head", t.root), nullptr);
    EXPECT_EQ(frameFind("a1", t.root), t.a1);
    EXPECT_EQ(frameFind("a", t.b), nullptr);  // b's subtree and siblings only
    // A null name matches the frame the search starts from.
    EXPECT_EQ(frameFind(nullptr, t.b), t.b);
    EXPECT_EQ(frameFind("root", nullptr), nullptr);

    t.object.animation = std::make_unique<animationSet>();
    std::strcpy(t.object.animation->name, "Walk");
    t.object.animation->next = std::make_unique<animationSet>();
    std::strcpy(t.object.animation->next->name, "Gallop");
    // The match ignores case and follows the next links, since "Gallop" is the second set in the
    // list.
    EXPECT_EQ(animationSetFind(&t.object, "gallop"), t.object.animation->next.get());
    EXPECT_EQ(animationSetFind(&t.object, "WALK"), t.object.animation.get());
    EXPECT_EQ(animationSetFind(&t.object, "trot"), nullptr);
    EXPECT_EQ(animationSetFind(nullptr, "walk"), nullptr);
}

TEST(EngineFrameTree, RestMatricesAndCombinedMatrices) {
    Tree t;
    t.a->limbScale = Vec3(2, 2, 2);
    t.a->limbAngles = Vec3(10, 20, 30);
    t.a->limbOffset = Vec3(1, 2, 3);
    t.a->fileMatrix = translation(0, 5, 0);
    t.root->fileMatrix = translation(10, 0, 0);
    t.a1->fileMatrix = ry(90);
    ASSERT_TRUE(objectRebuildFrames(&t.object));
    // The limb transform is built as scale, then x, y and z rotation, then offset. All three
    // inputs differ from their defaults so that a changed order shows up in the product.
    Mat4 limb = scaling(2, 2, 2) * rx(10) * ry(20) * rz(30) * translation(1, 2, 3);
    expectMat(t.a->limbTransform, limb);
    // The limb transform acts ahead of the matrix from the file, so the file's translation is
    // neither scaled nor turned by it.
    expectMat(t.a->baseMatrix, limb * translation(0, 5, 0));
    expectMat(t.a->localMatrix, t.a->baseMatrix);
    // The reference matrix chains base matrices from the frame up to the root. a1 has no limb
    // values set, so its own base is just the quarter turn.
    expectMat(t.a1->referenceMatrix, ry(90) * limb * translation(0, 5, 0) * translation(10, 0, 0));
    EXPECT_FALSE(objectRebuildFrames(nullptr));

    // The point (0, 0, 1) of a1: turned to (1, 0, 0), then a's transform, then the root's.
    Mat4 id = identity();
    ASSERT_TRUE(frameUpdateMatrices(t.root, &id));
    Vec3 p;
    vec3TransformCoord(p, Vec3(0, 0, 1), t.a1->combinedMatrix);
    Vec3 want;
    // translation(10, 5, 0) joins a's file offset (0, 5, 0) and the root's (10, 0, 0); two
    // translations in a row simply add.
    vec3TransformCoord(want, Vec3(1, 0, 0), limb * translation(10, 5, 0));
    EXPECT_NEAR(p.x, want.x, kTol);
    EXPECT_NEAR(p.y, want.y, kTol);
    EXPECT_NEAR(p.z, want.z, kTol);
    // Siblings take the same parent; b has no transform of its own.
    expectMat(t.b->combinedMatrix, translation(10, 0, 0));
    // A parent matrix is required even for the root, which is why the identity was passed above.
    EXPECT_FALSE(frameUpdateMatrices(t.root, nullptr));
}

TEST(EngineFrameTree, ReferenceMatrixLastElementIsForcedToOne) {
    frameRecord root;
    root.baseMatrix = Mat4();  // a zero rest pose
    frameRecord* child = root.addChild(std::make_unique<frameRecord>());
    mat4Identity(child->baseMatrix);
    frameResetLocals(&root);
    Mat4 id = identity();
    frameReferencePass(&root, &id);
    EXPECT_EQ(root.referenceMatrix(3, 3), 1.0f);
    // The child's product is taken with the forced parent.
    EXPECT_EQ(child->referenceMatrix(3, 3), 1.0f);
    // The child is an identity, so its product equals the root's forced matrix: zero at (0, 0) and
    // one only at (3, 3).
    EXPECT_EQ(child->referenceMatrix(0, 0), 0.0f);
}

// Glue names its target by object number, so the tests that use it need the fixture's place() to
// register objects.
class EngineWorldMatrix : public EngineTest {};

TEST_F(EngineWorldMatrix, UngluedObjectTiltsFirstAndTurnsAboutYAfterScale) {
    objectRecord o;
    o.rootFrame = std::make_unique<frameRecord>();
    o.angles = Vec3(30, 45, 60);
    o.scale = Vec3(2, 3, 4);
    o.position = Vec3(7, 8, 9);
    ASSERT_TRUE(objectUpdateMatrix(&o));
    expectMat(o.rotationMatrix, ry(45));
    expectMat(o.tiltMatrix, rx(30) * rz(60));
    // The tilt about x and z comes before the scale and the turn about y after it. With the
    // unequal scale 2, 3, 4 these do not commute, so the expected order is strict.
    expectMat(o.worldMatrix, rx(30) * rz(60) * scaling(2, 3, 4) * ry(45) * translation(7, 8, 9));
    expectMat(o.scaleRotation, scaling(2, 3, 4) * ry(45));

    // A pivot turns ahead of the rotation.
    o.usePivot = 1;
    o.pivotMatrix = rz(90);
    objectUpdateMatrix(&o);
    // The pivot sits between the scale and the turn about y; the other factors keep their places.
    expectMat(o.worldMatrix, rx(30) * rz(60) * scaling(2, 3, 4) * rz(90) * ry(45) * translation(7, 8, 9));

    // A locked matrix ignores a new position.
    Mat4 before = o.worldMatrix;
    o.lockedMatrix = 1;
    o.position = Vec3(100, 0, 0);
    objectUpdateMatrix(&o);
    // The comparison is exact, without a tolerance, because a locked matrix is not expected to be
    // recomputed at all.
    EXPECT_EQ(o.worldMatrix, before);
}

TEST_F(EngineWorldMatrix, FreeRotationReplacesTheAnglesButKeepsTheTilt) {
    objectRecord o;
    o.angles = Vec3(30, 45, 0);
    // This first update stores the tilt for 30 degrees. The second one runs with all angles zero
    // under free rotation, yet the world matrix still contains rx(30), so the stored tilt is left
    // as it was.
    objectUpdateMatrix(&o);
    o.freeRotation = 1;
    o.freeRotationMatrix = rz(90);
    o.angles = Vec3(0, 0, 0);
    objectUpdateMatrix(&o);
    expectMat(o.rotationMatrix, rz(90));
    expectMat(o.worldMatrix, rx(30) * rz(90));
}

TEST_F(EngineWorldMatrix, DirectionsFollowTheRotationWithoutTheTilt) {
    objectRecord o;
    // The 45 degrees about x would lift look off the horizontal if the tilt counted. Only the 90
    // about y acts: forward (0, 0, 1) becomes (1, 0, 0) and right (1, 0, 0) becomes (0, 0, -1).
    o.angles = Vec3(45, 90, 0);
    objectUpdateDirections(&o);
    EXPECT_NEAR(o.look.x, 1, kTol);
    EXPECT_NEAR(o.look.z, 0, kTol);
    EXPECT_NEAR(o.up.y, 1, kTol);
    EXPECT_NEAR(o.right.z, -1, kTol);
    o.freeRotation = 1;
    // Turning (0, 0, 1) by -90 degrees about x gives (0, 1, 0), so look points straight up.
    o.freeRotationMatrix = rx(-90);
    objectUpdateDirections(&o);
    EXPECT_NEAR(o.look.y, 1, kTol);
}

TEST_F(EngineWorldMatrix, GluedObjectsFollowTheirLimbFromTheFarEnd) {
    // Horse 1 at (100, 0, 0) turned 90 about y; its limb 1 sits 2 up and 1 forward.
    auto horse = meshObject(pointsMesh({{0, 0, 0}}));
    // The root is limb 0 and this child limb 1, the number the rider's glueLimb refers to. The
    // lists must be built after the child is added for that number to exist.
    frameRecord* saddle = horse->rootFrame->addChild(std::make_unique<frameRecord>());
    saddle->localMatrix = rx(20) * translation(0, 2, 1);
    objectBuildLists(horse.get());
    horse->position = Vec3(100, 0, 0);
    horse->angles = Vec3(0, 90, 0);
    // place() takes over the record, so from here on only the returned pointer may be used.
    objectRecord* h = place(1, std::move(horse));
    Mat4 id = identity();
    // Fills the combined matrices from the local ones; the saddle's world matrix is its combined
    // matrix times the horse's world matrix.
    frameUpdateMatrices(h->rootFrame.get(), &id);

    // Rider 2 glued to the saddle, itself carrying a flag 3 glued to its root.
    auto rider = std::make_unique<objectRecord>();
    rider->rootFrame = std::make_unique<frameRecord>();
    objectBuildLists(rider.get());
    rider->glued = 1;
    rider->glueObject = 1;
    rider->glueLimb = 1;
    rider->angles = Vec3(30, 45, 60);
    rider->position = Vec3(0, 0.5f, 0);
    objectRecord* r = place(2, std::move(rider));
    auto flag = std::make_unique<objectRecord>();
    flag->rootFrame = std::make_unique<frameRecord>();
    objectBuildLists(flag.get());
    flag->glued = 1;
    flag->glueObject = 2;
    flag->glueLimb = 0;
    flag->position = Vec3(0, 1, 0);
    objectRecord* f = place(3, std::move(flag));

    h->position = Vec3(200, 0, 0);  // only the far end's update sees the move
    // Only the flag is updated, yet the horse's new position must show in all three. The update
    // therefore has to go from flag to rider to horse and compute the horse first.
    ASSERT_TRUE(objectUpdateMatrix(f));
    Mat4 horseWorld = ry(90) * translation(200, 0, 0);
    expectMat(h->worldMatrix, horseWorld);
    Mat4 saddleWorld = rx(20) * translation(0, 2, 1) * horseWorld;
    expectMat(saddle->limbWorldMatrix, saddleWorld);
    // A glued object turns about x, y and z in that order, with no separate tilt, and its position
    // is measured in the limb's space.
    Mat4 riderWorld = rx(30) * ry(45) * rz(60) * translation(0, 0.5f, 0) * saddleWorld;
    expectMat(r->worldMatrix, riderWorld, 1e-4f);
    Mat4 noMove = riderWorld;
    // For a glued object scaleRotation is the world matrix with its translation row cleared.
    noMove(3, 0) = noMove(3, 1) = noMove(3, 2) = 0;
    expectMat(r->scaleRotation, noMove, 1e-4f);
    expectMat(f->worldMatrix, translation(0, 1, 0) * riderWorld, 1e-4f);
}

TEST_F(EngineWorldMatrix, GlueToANegativeLimbKeepsOnlyItsPosition) {
    auto horse = meshObject(pointsMesh({{0, 0, 0}}));
    frameRecord* head = horse->rootFrame->addChild(std::make_unique<frameRecord>());
    frameRecord* ear = horse->rootFrame->addChild(std::make_unique<frameRecord>());
    head->localMatrix = ear->localMatrix = ry(90) * translation(3, 4, 5);
    objectBuildLists(horse.get());
    objectRecord* h = place(1, std::move(horse));
    Mat4 id = identity();
    frameUpdateMatrices(h->rootFrame.get(), &id);

    auto hat = std::make_unique<objectRecord>();
    hat->rootFrame = std::make_unique<frameRecord>();
    hat->glued = 1;
    hat->glueObject = 1;
    // The sign only selects the position-only mode; the size is the limb number. -2 therefore
    // means limb 2, the ear, while the head is limb 1 and stays as it was.
    hat->glueLimb = -2;
    objectRecord* o = place(2, std::move(hat));
    objectUpdateMatrix(o);
    expectMat(o->worldMatrix, translation(3, 4, 5));
    expectMat(ear->combinedMatrix, translation(3, 4, 5));  // the target limb loses its rotation too
    expectMat(head->combinedMatrix, ry(90) * translation(3, 4, 5));
}

TEST_F(EngineWorldMatrix, AGlueLoopStopsWhereItCloses) {
    for (int n : {1, 2}) {
        auto o = std::make_unique<objectRecord>();
        o->rootFrame = std::make_unique<frameRecord>();
        objectBuildLists(o.get());
        o->glued = 1;
        // 3 - n glues object 1 to object 2 and object 2 to object 1.
        o->glueObject = 3 - n;
        o->position = Vec3(float(n), 0, 0);
        place(n, std::move(o));
    }
    // Coming back at all is the point here: following the glue without a stop would go round
    // forever.
    EXPECT_TRUE(objectUpdateMatrix(objectGet(1)));
}

TEST_F(EngineWorldMatrix, SkinnedMeshesUseTheOwnersWorldMatrix) {
    objectRecord o;
    o.position = Vec3(1, 2, 3);
    objectUpdateMatrix(&o);
    frameRecord f;
    f.combinedMatrix = translation(0, 10, 0);
    TestMesh plain, skinned;
    // A bone count above zero is what marks this mesh as skinned.
    skinned.boneCount = 2;
    limbUpdateWorld(&o, &f, &plain);
    // The plain mesh adds the frame's (0, 10, 0) to the object's (1, 2, 3), giving (1, 12, 3). The
    // skinned one below leaves the frame's matrix out and stays at (1, 2, 3).
    expectMat(f.limbWorldMatrix, translation(1, 12, 3));
    limbUpdateWorld(&o, &f, &skinned);
    expectMat(f.limbWorldMatrix, translation(1, 2, 3));
}

TEST_F(EngineWorldMatrix, CreatingWithAMeshNeedsTheRenderModesMeshClass) {
    std::unique_ptr<objectRecord> o;
    renderMode = kRendererOpenGL;
    // The call fails for want of a mesh class, but the object and its named root frame have been
    // created by then.
    EXPECT_FALSE(objectCreateWithMesh("horse", o));
    ASSERT_TRUE(o && o->rootFrame);
    EXPECT_STREQ(o->rootFrame->name, "horse");
    renderMode = kRendererDirect3D9;
    // Entry 0 of the class table serves the Direct3D 9 mode. The lambda captures nothing, so it
    // can stand in for a plain function pointer.
    renderModeClassTable[0].mesh = []() -> std::unique_ptr<K3D::cMesh> { return std::make_unique<TestMesh>(); };
    EXPECT_TRUE(objectCreateWithMesh(nullptr, o));
    EXPECT_STREQ(o->rootFrame->name, "");
    std::string longName(300, 'x');
    EXPECT_TRUE(objectCreateWithMesh(longName.c_str(), o));
    // A name of 300 characters is dropped as a whole rather than cut short, and the creation still
    // succeeds.
    EXPECT_STREQ(o->rootFrame->name, "");
    renderMode = kRendererDirect3D11;
    // Filling entry 0 does not help Direct3D 11, which looks for a mesh class of its own.
    EXPECT_FALSE(objectCreateWithMesh(nullptr, o));
}

TEST(EngineFrameTree, FileExists) {
    // The source directory is a macro joined to the rest as adjacent string literals at compile
    // time.
    EXPECT_TRUE(objectFileExists(CORVANEL_SOURCE_DIR "/CMakeLists.txt"));
    EXPECT_FALSE(objectFileExists(CORVANEL_SOURCE_DIR "/no such file.k3d"));
    EXPECT_FALSE(objectFileExists(nullptr));
}

}  // namespace
