// The race's distance posts, the distance boards built from digit quads, and the starting stalls.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "course/route/course_route.h"
#include "course/scene/course_scene.h"
#include "course/scene/scene_mesh.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/image_table.h"
#include "engine3d/core/mesh.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/primitive_objects.h"
#include "engine3d/core/vertex_format.h"
#include "framework/core/KMiscTools.h"

namespace course {

using scenemesh::meshOf;
using scenemesh::setVertexUV;
using scenemesh::vertexUV;

namespace {

// Added to a board's height when it is built and taken off again in boardRecords, so both must use
// the same value.
constexpr float kBoardRaise = 12.5f;

// Quad size by the number of digits shown.
float digitSize(std::size_t digits) {
    if (digits <= 1) return 4.0f;
    if (digits == 2) return 3.0f;
    if (digits == 3) return 2.0f;
    return 1.5f;
}

// Lateral start offset and step between digits by their number.
void digitLayout(std::size_t digits, float& offset, float& step) {
    // Digits are set from offset downwards by step: three digits stand at 0.9, 0.1 and -0.7, two
    // at 0.8 and -0.4.
    if (digits <= 1) offset = -0.1f, step = 0.0f;
    else if (digits == 2) offset = 0.8f, step = 1.2f;
    else if (digits == 3) offset = 0.9f, step = 0.8f;
    else offset = 1.1f, step = 0.65f;
}

// The plane's six vertices show glyph g of the digits picture; -1 is the narrow zero of metres.
void setGlyph(int object, int g) {
    K3D::cMesh* m = meshOf(object, 0);
    if (!m) return;
    float ua, ub, va, vb;
    if (g >= 0) {
        // Glyphs from 0 up are cells an eighth of the picture wide in its top row: glyph 3 covers
        // u 0.375 to 0.5.
        ua = static_cast<float>(g) * 0.125f, ub = ua + 0.125f, va = 0.0f, vb = 0.125f;
    } else {
        ua = 0.175f, ub = 0.245f, va = 0.125f, vb = 0.25f;
    }
    // Two triangles that share the edge from top right to bottom left. The order has to match the
    // order of the plane's own vertices, or the glyph is torn.
    const float uv[6][2] = {{ua, va}, {ub, va}, {ua, vb}, {ua, vb}, {ub, va}, {ub, vb}};
    for (int i = 0; i < 6; ++i) setVertexUV(*m, i, uv[i][0], uv[i][1]);
    m->verticesChanged = 1;
}

// The y angle after a change of side: posts and boards stand in pairs facing the two sides.
float flippedAngle(float a, bool wasFlipped, bool flipped, bool even, bool left) {
    // The left and right variants differ by a full turn, so they face the same way; what matters
    // is that the way back undoes the same number. An even post at 30 on a left-handed course goes
    // to 300 and returns to 30, while an odd one goes to 120 and back.
    if (!wasFlipped && flipped) {
        if (even) return left ? a + 270.0f : a - 90.0f;
        return left ? a + 90.0f : a - 270.0f;
    }
    if (wasFlipped && !flipped) {
        if (even) return left ? a - 270.0f : a + 90.0f;
        return left ? a - 90.0f : a + 270.0f;
    }
    return a;
}

// A blob shadow box shows its picture on its top and bottom only: its thin sides take the
// picture's clear corner, or at a low eye they drew as dark lines round the blob.
void clearBoxSides(int object) {
    K3D::cMesh* m = meshOf(object, 0);
    vertexLayout layout;
    if (!m || !fvfDecode(m->fvf, &layout) || layout.ny <= 0) return;
    for (int i = 0; i < m->vertexCount; ++i) {
        float ny = 0.0f;
        std::memcpy(&ny, m->vertices.data() + static_cast<std::size_t>(i) * static_cast<std::size_t>(m->vertexSize) +
                             static_cast<std::size_t>(layout.ny) * 4, 4);
        // On an unrotated box the top and bottom normals have a y of 1 or -1 and the sides 0, so
        // 0.5 parts them clearly.
        if (std::fabs(ny) < 0.5f) setVertexUV(*m, i, 0.0f, 0.0f);
    }
}

}  // namespace

// The models are loaded once as hidden templates that addPost shows through instances. A model
// number of 0 means that the load failed, and addPost and addDistanceBoard test the furlong post's
// number before they build.
void cCourseScene::loadPostModels() {
    auto load = [&](const char* file, int& model) {
        model = objectFreeNumber();
        if (!objectLoad(asset(file).c_str(), model) || !objectExists(model)) {
            model = 0;
            return;
        }
        objectScale(model, 14.0f, 14.0f, 14.0f);
        objectHide(model);
        objectSetLight(model, 0);
    };
    load("3D/entities/track/Furlong post 01.k3d", furlongPostModel);
    load("3D/entities/track/Finishing post 01.k3d", finishingPostModel);
    const int image = imageFreeNumber();
    if (imageLoad(asset("3D/Numbers.png").c_str(), image)) digitsImage = image;
}

// Posts are kept in the order of the calls, and entries 2k and 2k + 1 count as a pair in
// postPosition and orientPosts, so the two posts of a pair must be added one after the other.
void cCourseScene::addPost(int kind, float x, float y, float z, float angleX, float angleY, float angleZ) {
    if (furlongPostModel == 0) return;
    // New posts come in unflipped, and the flag covers the whole list. Add the posts before
    // calling orientPosts, as a later flip turns every post from its present angle.
    postsFlipped = false;
    const int model = kind != 0 ? furlongPostModel : finishingPostModel;
    const int object = objectFreeNumber();
    if (!objectInstance(object, model)) return;
    objectPosition(object, x, y, z);
    objectRotate(object, angleX, angleY, angleZ);
    objectShow(object);
    if (objectRecord* o = objectGet(object)) o->shaderKind = kTagTrack;
    PostEntry post;
    post.object = object;
    post.kind = kind;
    post.x = x, post.y = y, post.z = z;
    posts.push_back(std::move(post));
}

void cCourseScene::addDistanceBoard(int n, float x, float y, float z, float, float angleY, float) {
    if (furlongPostModel == 0) return;
    // In metres n = 0 reads 200 and n = 4 reads 1000; otherwise n is the number itself.
    const int number = metricDistances_ ? n * 200 + 200 : n;
    const std::string text = std::to_string(number);
    const float size = digitSize(text.size());
    BoardEntry board;
    board.number = number;
    board.angle = angleY;
    board.x = x, board.y = y + kBoardRaise, board.z = z;
    for (char c : text) {
        // In metres the character 1 takes glyph 0 and the character 0 takes -1, the narrow zero.
        // So n = 1 gives 400, drawn with glyphs 3, -1, -1. Without metres the digit is the glyph
        // number.
        const int g = (c - '0') - (metricDistances_ ? 1 : 0);
        const int object = objectFreeNumber();
        // The narrow zero covers about half the picture width of the other glyphs, so its plane is
        // half as wide too, or it would look stretched.
        if (!objectMakePlane(object, g == -1 ? size * 0.5f : size, size)) continue;
        if (digitsImage) objectTexture(object, digitsImage);
        objectSetTransparency(object, 1);
        // The clear parts of the quad must not write depth, or they would hide what is drawn
        // behind them later.
        objectDisableZWrite(object);
        objectSetLight(object, 0);
        setGlyph(object, g);
        objectSetMipmapBias(object, -4.0f);
        board.digits.push_back(object);
    }
    // A yaw of 0 makes the layout use the board's own angle, which was set above.
    layoutBoardDigits(board, 0.0f);
    boards.push_back(std::move(board));
}

void cCourseScene::addPost(const PostRecord& p) { addPost(p.kind, p.x, p.y, p.z, p.angleX, p.angleY, p.angleZ); }

void cCourseScene::addBoard(const PostRecord& b) {
    addDistanceBoard(b.kind, b.x, b.y, b.z, b.angleX, b.angleY, b.angleZ);
}

std::vector<PostRecord> cCourseScene::postRecords() const {
    std::vector<PostRecord> out;
    for (const PostEntry& p : posts) {
        PostRecord r;
        r.kind = p.kind;
        r.x = p.x, r.y = p.y, r.z = p.z;
        // The angles are read from the object, so they include a turn made by orientPosts; the
        // position is the one stored with the entry.
        r.angleX = objectAngleX(p.object), r.angleY = objectAngleY(p.object), r.angleZ = objectAngleZ(p.object);
        out.push_back(r);
    }
    return out;
}

std::vector<PostRecord> cCourseScene::boardRecords() const {
    std::vector<PostRecord> out;
    for (const BoardEntry& b : boards) {
        PostRecord r;
        r.kind = b.number;
        // Gives back the height that was passed in, since building a board from this record adds
        // the raise again.
        r.x = b.x, r.y = b.y - kBoardRaise, r.z = b.z;
        r.angleY = b.angle;
        out.push_back(r);
    }
    return out;
}

void cCourseScene::layoutBoardDigits(BoardEntry& board, float yaw) {
    layoutBoardDigitsAt(board, yaw != 0.0f ? yaw : board.angle);
}

void cCourseScene::layoutBoardDigitsAt(BoardEntry& board, float used) {
    float offset = 0.0f, step = 0.0f;
    digitLayout(std::to_string(board.number).size(), offset, step);
    for (int digit : board.digits) {
        // Each digit goes back to the board's own position first, so repeated layouts do not add
        // up. The turn comes before the two moves because these shift the digit along its own
        // heading.
        objectPosition(digit, board.x, board.y, board.z);
        objectRotate(digit, 0.0f, used, 0.0f);
        objectMove(digit, -0.35f);
        objectMoveLeft(digit, offset);
        offset -= step;
    }
}

void cCourseScene::orientPosts(bool flipped) {
    // Without a route the course is taken as left-handed.
    const bool left = route_ ? route_->isLeftHanded() : true;
    for (std::size_t i = 0; i < posts.size(); ++i) {
        const int o = posts[i].object;
        const float a = flippedAngle(objectAngleY(o), postsFlipped, flipped, i % 2 == 0, left);
        objectRotate(o, objectAngleX(o), a, objectAngleZ(o));
    }
    for (std::size_t j = 0; j < boards.size(); ++j) {
        BoardEntry& b = boards[j];
        if (b.digits.empty()) continue;
        // All digits of a board share one angle, so the first speaks for them. It is the digits'
        // present angle, not board.angle, which stays as it was built.
        const float a = flippedAngle(objectAngleY(b.digits[0]), postsFlipped, flipped, j % 2 == 0, left);
        // The turned angle itself, even when it is 0 (which layoutBoardDigits reads as "none").
        layoutBoardDigitsAt(b, a);
    }
    // Set after both loops, since posts and boards alike need the previous side to work out their
    // turn. A second call with the same side leaves the angles alone.
    postsFlipped = flipped;
}

bool cCourseScene::postPosition(int pair, int index, float& x, float& y, float& z) const {
    // Pair 3, index 1 is entry 7. Outside the list the result is false and x, y and z are left
    // untouched.
    const long i = static_cast<long>(pair) * 2 + index;
    if (i < 0 || i >= static_cast<long>(posts.size())) return false;
    const PostEntry& p = posts[static_cast<std::size_t>(i)];
    x = p.x, y = p.y, z = p.z;
    return true;
}

bool cCourseScene::boardPosition(int i, float& x, float& y, float& z) const {
    if (i < 0 || i >= static_cast<int>(boards.size())) return false;
    const BoardEntry& b = boards[static_cast<std::size_t>(i)];
    // This height includes kBoardRaise, unlike the one from boardRecords.
    x = b.x, y = b.y, z = b.z;
    return true;
}

// Sets blocks of ten bays side by side across the start line, each with its blob shadow where one
// is wanted, and numbers their plates. Nothing is built without runners or a route.
void cCourseScene::buildStalls(int runners) {
    k3dSetKeepAnimation(true);
    if (runners <= 0 || !route_) return;
    const int shadowPicture = imageFreeNumber();
    if (imageLoad(asset("3D/race/horses/shadow.png").c_str(), shadowPicture)) stallShadowImage = shadowPicture;
    // Rounds up to whole blocks: 10 runners need one block, 11 need two.
    const int blocks = (runners - 1) / 10 + 1;
    float x = 0.0f, y = 0.0f, z = 0.0f, heading = 0.0f;
    route_->getStartPoint(x, y, z, heading);
    // One height, taken at the start point, serves all the blocks, so the row stays level where
    // the ground slopes across the track.
    const float ground = terrain_ ? terrain_->getHeight(x, z) : 0.0f;
    const bool left = route_->isLeftHanded();
    // Blocks go on outwards from here in steps of 31.8: 10.5, 42.3, 74.1 on a left-handed course
    // and -9.1, -40.9, -72.7 on a right-handed one.
    float side = left ? 10.5f : -9.1f;
    for (int b = 1; b <= blocks; ++b) {
        const int object = objectFreeNumber();
        if (!objectLoad(asset("3D\\entities\\track\\stall.k3d").c_str(), object) || !objectExists(object)) {
            // A block that fails to load still takes up its width, so the later ones keep their
            // places and numbers.
            side += left ? 31.8f : -31.8f;
            continue;
        }
        opaqueRecords.push_back(std::make_unique<SceneRecord>(object, 0, 0));
        int cursor = 0;
        // This gives the block the track's place and direction. The moves below rely on that
        // direction, so the block's own rotation has to wait until they are done.
        route_->positionAtPercent(&cursor, object, -1, 0.0, true, false);
        objectPosition(object, objectPositionX(object), ground, objectPositionZ(object));
        objectMoveLeft(object, side);
        objectMove(object, 4.5f);
        objectRotate(object, 0.0f, heading + 270.0f, 0.0f);
        objectScale(object, 60.0f, 40.0f, 30.7f);
        objectSetCull(object, 0);
        objectSetTransparency(object, 4);
        objectGet(object)->shaderKind = kTagTrack;
        // Direct3D 9's shadow maps take the runners alone, so there the blocks keep their blob
        // shadow with real-time shadows too; under cloud it is fainter.
        if (!k3dCore.realTimeShadowsOn || renderMode == kRendererDirect3D9) {
            const int shadow = objectFreeNumber();
            if (objectMakeBox(shadow, 40.0f, 0.1f, 80.0f)) {
                if (stallShadowImage) objectTexture(shadow, stallShadowImage);
                clearBoxSides(shadow);
                // Raised 1 above the ground so that the shadow and the turf do not flicker against
                // each other.
                objectPosition(shadow, objectPositionX(object), ground + 1.0f, objectPositionZ(object));
                objectDisableZWrite(shadow);
                objectRotate(shadow, 0.0f, heading + 270.0f, 0.0f);
                objectSetTransparency(shadow, 1);
                // A sun share of 1 gives the full 100, a share of 0.5 gives 70, and with none 40
                // is left.
                objectSetAlpha(shadow, 100.0f * (0.4f + 0.6f * k3dSunShadowShare()));
                objectGet(shadow)->shaderKind = kTagStallShadow;
                stallShadows.push_back(shadow);
            }
        }
        stalls.push_back(object);
        // Plates of bays 1 to 10; the last two meshes are swapped in the model.
        static constexpr int kPlates[10] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 8};
        // The template is taken from the first plate before any plate of this block is renumbered.
        // Read later, it would already hold an offset, and the next number would be added on top
        // of it.
        plateTemplate_.clear();
        if (K3D::cMesh* plate = meshOf(object, 0))
            for (int k = 0; k < plate->vertexCount; ++k) {
                float u = 0.0f, v = 0.0f;
                if (vertexUV(*plate, k, u, v)) plateTemplate_.push_back({u, v});
            }
        for (int k = 1; k <= 10; ++k) {
            // Bays count up on a left-handed course and down on a right-handed one: block 2 runs
            // from 11 to 20, or from 20 to 11.
            const int number = left ? 10 * (b - 1) + k : 10 * b + 1 - k;
            setStallPlateNumber(object, kPlates[k - 1], number);
        }
        side += left ? 31.8f : -31.8f;
    }
}

void cCourseScene::setStallPlateNumber(int object, int mesh, int m) {
    K3D::cMesh* plate = meshOf(object, static_cast<std::size_t>(mesh));
    if (!plate || m < 1 || m > 64) return;
    // The numbers lie in rows of eight, so 12 is row 1, column 3, which moves the template by
    // 0.375 in u and 0.125 in v. Number 1 moves it by nothing, so the template must be a plate
    // that shows 1. Numbers beyond 64 have no cell, and the plate keeps what it has.
    const int r = (m - 1) / 8, c = (m - 1) % 8;
    // A plate with another vertex count than plate 1 is not supported: only the shared vertices
    // are set.
    const int n = std::min(plate->vertexCount, static_cast<int>(plateTemplate_.size()));
    for (int k = 0; k < n; ++k) {
        const auto& t = plateTemplate_[static_cast<std::size_t>(k)];
        // Starts from the template and not from the plate's present coordinates, so a plate can be
        // given another number at any time.
        setVertexUV(*plate, k, t[0] + static_cast<float>(c) * 0.125f, t[1] + static_cast<float>(r) * 0.125f);
    }
    plate->verticesChanged = 1;
}

// Builds a board of a single quad at an existing post, with the size and offsets that digitSize
// and digitLayout give for one digit. The number is used directly as the glyph, so 0 shows glyph
// 0.
void cCourseScene::addEditorBoard(int object, int number, float yaw) {
    const int digit = objectFreeNumber();
    if (!objectMakePlane(digit, 4.0f, 4.0f)) return;
    const float x = objectPositionX(object), y = objectPositionY(object) + kBoardRaise, z = objectPositionZ(object);
    objectPosition(digit, x, y, z);
    objectRotate(digit, 0.0f, yaw, 0.0f);
    objectMove(digit, -0.35f);
    objectMoveLeft(digit, -0.1f);
    if (digitsImage) objectTexture(digit, digitsImage);
    objectSetTransparency(digit, 1);
    objectSetLight(digit, 0);
    setGlyph(digit, number);
    objectSetMipmapBias(digit, -4.0f);
    BoardEntry board;
    board.object = digit;
    board.number = number;
    // The quad is listed among the digits as well, as orientPosts and removePostsAndBoards work
    // through that list.
    board.digits.push_back(digit);
    board.angle = yaw;
    board.x = x, board.y = y, board.z = z;
    boards.push_back(std::move(board));
}

void cCourseScene::removePostsAndBoards() {
    for (PostEntry& p : posts) objectDelete(p.object);
    for (BoardEntry& b : boards) deleteObjects(b.digits);
    posts.clear();
    boards.clear();
}

// For each furlong point, two wide boxes find the rails on either side, the stretches between
// neighbouring rails are sampled, and a post goes to the nearest sample on each side. The rails
// must be listed in order along the track, because successive ones are joined by a line.
void cCourseScene::placePostsAtRails(const std::vector<int>& rails) {
    if (!route_) return;
    int number = 0;
    const auto& points = route_->furlongPoints();
    for (std::size_t k = 0; k < points.size(); ++k) {
        const FurlongPoint& fp = points[k];
        const float x = static_cast<float>(fp.x), z = static_cast<float>(fp.z);
        const float heading = static_cast<float>(fp.heading);
        int a = 0, b = objectFreeNumber();
        if (k == 0) {
            a = finishingPostModel;
            objectInstance(b, finishingPostModel);
        } else {
            objectInstance(b, furlongPostModel);
            a = objectFreeNumber();
            objectInstance(a, furlongPostModel);
        }
        for (int post : {a, b}) {
            objectPosition(post, x, 0.0f, z);
            objectRotate(post, 0.0f, heading + 180.0f, 0.0f);
        }
        std::vector<int> temporary;
        auto probe = [&](float shift) {
            const int n = objectFreeNumber();
            objectMakeBox(n, 450.0f, 800.0f, 100.0f);
            objectPosition(n, x, 0.0f, z);
            objectRotate(n, 0.0f, heading + 180.0f, 0.0f);
            objectMoveLeft(n, shift);
            temporary.push_back(n);
            return n;
        };
        // The boxes are 450 wide, so a shift of -225 puts one edge on the point's centre line,
        // while 230.625 leaves a gap of 5.625 on the left.
        const int leftProbe = probe(230.625f), rightProbe = probe(-225.0f);
        std::vector<int> leftCubes, rightCubes;
        for (int rail : rails) {
            if (objectDistance(rail, a) >= 1000.0f) continue;
            // A rail that touches both boxes counts as left, because that box is tested first; one
            // that touches neither is passed over.
            std::vector<int>* list = objectCollision(rail, leftProbe) ? &leftCubes
                                     : objectCollision(rail, rightProbe) ? &rightCubes
                                                                           : nullptr;
            if (!list) continue;
            const int cube = objectFreeNumber();
            objectMakeCube(cube, 2.5f);
            objectPosition(cube, objectPositionX(rail), objectPositionY(rail) + 30.0f, objectPositionZ(rail));
            list->push_back(cube);
            temporary.push_back(cube);
        }
        auto samples = [&](const std::vector<int>& cubes) {
            std::vector<int> out;
            // One rail alone makes no stretch and so gives no samples. Writing i + 1 on the left
            // also keeps an empty list from wrapping below zero.
            for (std::size_t i = 0; i + 1 < cubes.size(); ++i)
                for (int s = 0; s < 20; ++s) {
                    float sx, sy, sz;
                    pointAlongLine(objectPositionX(cubes[i]), 0.0f, objectPositionZ(cubes[i]), objectPositionX(cubes[i + 1]),
                                   0.0f, objectPositionZ(cubes[i + 1]), static_cast<float>(s) * 5.0f, sx, sy, sz);
                    const int n = objectFreeNumber();
                    objectMakeCube(n, 1.5f);
                    objectPosition(n, sx, terrain_ ? terrain_->getHeight(sx, sz) : 100.0f, sz);
                    out.push_back(n);
                    temporary.push_back(n);
                }
            return out;
        };
        auto nearest = [&](const std::vector<int>& list, int post, float shift) {
            if (list.empty()) {
                // With no samples on this side, the post is put far below the scene.
                objectPosition(post, 0.0f, -10000.0f, 0.0f);
                return;
            }
            float best = 9999999.0f;
            int found = list[0];
            for (int s : list) {
                // Both heights are 0, so the distance is measured in plan. It runs to post a
                // whichever post is being placed.
                const float d = pointDistance(objectPositionX(s), 0.0f, objectPositionZ(s), objectPositionX(a), 0.0f,
                                              objectPositionZ(a));
                if (d < best) best = d, found = s;
            }
            objectPosition(post, objectPositionX(found), objectPositionY(found), objectPositionZ(found));
            objectMoveLeft(post, shift);
        };
        const std::vector<int> leftSamples = samples(leftCubes), rightSamples = samples(rightCubes);
        // The left post has to go first: by the second call a already stands at its rail, so b
        // takes the right-hand sample nearest to a, not to the route point. The shifts depend on
        // the heading given to both posts above, which is why the final rotations come last.
        nearest(leftSamples, a, 3.0f);
        nearest(rightSamples, b, -4.0f);
        // The helpers above list each probe, cube and sample they make in temporary, and all are
        // removed before the next point.
        for (int n : temporary) objectDelete(n);
        if (terrain_)
            for (int post : {a, b}) terrain_->dropObjectToGround(post);
        if (k > 0) {
            if (fp.kind == 0) {
                // The boards read their place from the posts, so the posts must already be on the
                // ground.
                addEditorBoard(a, number, heading + 90.0f);
                addEditorBoard(b, number, heading - 90.0f);
                objectHide(a);
            }
            // Counts points without a board too, so a skipped one still uses up its number.
            ++number;
        }
        objectRotate(b, 0.0f, heading + 180.0f, 0.0f);
        objectRotate(a, 0.0f, heading, 0.0f);
        for (int post : {a, b}) {
            PostEntry entry;
            entry.object = post;
            // The number has been raised by now, so the first furlong post has kind 1 and its
            // board number 0. Kind 0 stays with the finishing posts, as in addPost.
            entry.kind = k == 0 ? 0 : number;
            entry.x = objectPositionX(post), entry.y = objectPositionY(post), entry.z = objectPositionZ(post);
            posts.push_back(std::move(entry));
        }
    }
}

}  // namespace course
