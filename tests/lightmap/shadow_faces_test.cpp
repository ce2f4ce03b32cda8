// Shadow-ray faces (opaque and transparent) and the face tree against a brute-force test.
#include <gtest/gtest.h>

#include <random>

#include "course/lightmap/shadow_tree.h"

namespace {

using lightmap::gShadowRay;
using lightmap::Rgb;
using lightmap::TextureTexels;
using lightmap::TransparentFace;
using lightmap::TreeFace;

// A face on y = 0 covering x, z in 0..1 (and more), with its plane set up.
template <typename Face>
std::unique_ptr<Face> floorFace() {
    auto f = std::make_unique<Face>();
    f->vertex = {Vec3(0, 0, 0), Vec3(0, 0, 4), Vec3(4, 0, 0)};
    // The plane is dot(normal, p) + planeOffset = 0, so a floor at height 0 has offset 0. The
    // triangle ends at the line x + z = 4.
    f->normal = Vec3(0, 1, 0);
    f->planeOffset = 0;
    return f;
}

TEST(ShadowFaces, SegmentsCrossingOrTouchingAFace) {
    const auto face = floorFace<TreeFace>();
    struct Case {
        const char* name;
        Vec3 origin, direction;
        bool hit;
    };
    // The ray is a segment from origin to origin + direction, so the length of the direction
    // matters: from height 1, -1 just reaches the floor and -0.5 does not. The point (3, 3) is
    // beside the triangle because 3 + 3 is more than 4.
    const Case cases[] = {
        {"through", {1, 1, 1}, {0, -2, 0}, true},
        {"ends on the plane", {1, 1, 1}, {0, -1, 0}, true},
        {"stops short", {1, 1, 1}, {0, -0.5f, 0}, false},
        {"beside the triangle", {3, 1, 3}, {0, -2, 0}, false},
        {"parallel, on the plane over the face", {1, 0, 1}, {1, 0, 0}, true},
        {"parallel above", {1, 0.5f, 1}, {1, 0, 0}, false},
    };
    for (const Case& c : cases) {
        // rayHit takes no ray as an argument; it reads this global one, which has to be set before
        // the call.
        gShadowRay.set(c.origin, c.direction);
        float shadow = 0;
        EXPECT_EQ(face->rayHit(nullptr, &shadow), c.hit) << c.name;
        EXPECT_EQ(shadow, c.hit ? 1.0f : 0.0f) << c.name;
    }
}

TEST(ShadowFaces, TransparentModesKeyFilterOrTint) {
    struct Case {
        const char* name;
        int mode;
        uint32_t texel;
        bool hit;
        float colour;  // of a light of 1 in every channel
        float shadow;  // from 0
    };
    // Mode 0 looks at the colour alone: full alpha over black passes, while alpha 0 with a trace
    // of red blocks. In modes 1 and 2 rayHit returns false even where no light is left, and the
    // loss shows in the colour and shadow. The shadow in mode 1 fits the alpha squared: 0x80 / 255
    // = 0.502 gives 0.252.
    const Case cases[] = {
        {"key over black lets light by", 0, 0xFF000000u, false, 1.0f, 0.0f},
        {"key over any colour blocks", 0, 0x00010000u, true, 1.0f, 1.0f},
        {"half alpha over white", 1, 0x80FFFFFFu, false, 1.0f, 0.25f},
        {"half alpha over black", 1, 0x80000000u, false, 0.5f, 0.25f},
        {"opaque alpha", 1, 0xFFFFFFFFu, false, 0.0f, 1.0f},
        {"tint by the texel", 2, 0x00808080u, false, 128.0f / 255, 0.0f},
    };
    for (const Case& c : cases) {
        auto face = floorFace<TransparentFace>();
        face->mode = c.mode;
        auto texels = std::make_shared<TextureTexels>();
        texels->width = texels->height = 2;
        // All four texels are alike, so it does not matter which one the ray lands on.
        texels->argb.assign(4, c.texel);
        face->texture = texels;
        gShadowRay.set({1, 1, 1}, {0, -2, 0});
        Rgb colour{1, 1, 1};
        float shadow = 0;
        EXPECT_EQ(face->rayHit(&colour, &shadow), c.hit) << c.name;
        EXPECT_NEAR(colour.g, c.colour, 0.01f) << c.name;
        EXPECT_NEAR(shadow, c.shadow, 0.01f) << c.name;
    }
    // Without a colour to tint, filtering faces never stop a ray.
    auto face = floorFace<TransparentFace>();
    face->mode = 1;
    gShadowRay.set({1, 1, 1}, {0, -2, 0});
    // The face was given no texture, so this answer has to come without reading one.
    EXPECT_FALSE(face->rayHit(nullptr, nullptr));
}

TEST(ShadowTree, AnswersAsTestingEveryFaceWould) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(-50, 50), size(-3, 3);
    std::vector<Vec3> corners;
    for (int i = 0; i < 400; ++i) {
        // Centres lie within 10 of height 0 and corners at most 3 further out, so the rays below,
        // from height 20 to -20, start and end clear of all faces.
        const Vec3 c(at(random), at(random) * 0.2f, at(random));
        for (int k = 0; k < 3; ++k) corners.push_back(c + Vec3(size(random), size(random), size(random)));
    }
    // These three points lie on one line and have no area, hence 400 faces from 401 triangles. The
    // loop below leaves them out with size() - 3, since their normal could not be normalised.
    corners.push_back({0, 0, 0}), corners.push_back({1, 0, 0}), corners.push_back({2, 0, 0});  // dropped
    lightmap::ShadowScene scene;
    scene.addTriangles(corners);
    EXPECT_EQ(scene.pendingCount(), 400);
    EXPECT_EQ(scene.build(2), 400);

    std::vector<std::unique_ptr<TreeFace>> faces;
    for (size_t i = 0; i + 2 < corners.size() - 3; i += 3) {
        auto f = std::make_unique<TreeFace>();
        f->vertex = {corners[i], corners[i + 1], corners[i + 2]};
        f->normal = lightmap::normalised(lightmap::cross(f->vertex[1] - f->vertex[0], f->vertex[2] - f->vertex[0]));
        // Any corner would do here, as all three lie on the plane.
        f->planeOffset = -lightmap::dot(f->normal, f->vertex[1]);
        faces.push_back(std::move(f));
    }
    int hits = 0;
    for (int r = 0; r < 2000; ++r) {
        const Vec3 from(at(random), 20, at(random)), to(at(random), -20, at(random));
        // Set once for both sides: the single faces and scene.test read the same global ray.
        gShadowRay.set(from, to - from);
        bool expected = false;
        for (const auto& f : faces) expected = expected || f->rayHit(nullptr, nullptr);
        const std::vector<std::unique_ptr<TreeFace>>* leaf = nullptr;
        ASSERT_EQ(scene.test(nullptr, nullptr, &leaf), expected) << "ray " << r;
        if (expected) {
            ++hits;
            ASSERT_NE(leaf, nullptr);
            bool leafHits = false;
            for (const auto& f : *leaf) leafHits = leafHits || f->rayHit(nullptr, nullptr);
            EXPECT_TRUE(leafHits) << "the stored leaf holds the face that was hit";
        }
    }
    // Both answers have to come up often, or a tree that gave the same answer to each ray could
    // pass.
    EXPECT_GT(hits, 100);
    EXPECT_LT(hits, 1900);
}

}  // namespace
