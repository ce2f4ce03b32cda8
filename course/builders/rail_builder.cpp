/*
 * Builds the posts and the tube-shaped rail along one side of a course line, and saves the rail
 * objects. The line is the group's spline, and the results go into that cRailGroup; the builder
 * itself holds only levels_, the ring data waiting to become meshes. Posts go through
 * createSupports and then createSupportGroups, which empties the working list. Rails need one
 * createRailRings call per level of detail before createRailObjects turns the levels into objects,
 * and exportRails after that. The group's single probe object is moved about to work out side
 * positions, so its place means nothing between calls.
 */
#include "course/builders/rail_builder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "course/markers/markers.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/bounds.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/limb_commands.h"
#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/vertex_format.h"
#include "engine3d/services/file_pack.h"
#include "framework/core/KMiscTools.h"
#include "platform/win32/events.h"
#include "platform/win32/message_box.h"

namespace course {

namespace fs = std::filesystem;

namespace {

// Step sizes in the spline parameter, which createRailRings runs from 0 to 1; they are not
// distances.
constexpr double kSupportStep = 0.00001;
constexpr double kRingStep = 0.0001;
constexpr float kLookAhead = kSplineLookAhead;
constexpr float kPostBelowGround = 2.0f;
constexpr float kRingAboveGround = 5.0f;
constexpr float kGroupCentreHeight = 10.0f;
constexpr std::uint32_t kRailVertexFormat = 274;  // position, normal, one texture pair
constexpr int kRingPoints = 9;

// Ring points as (leftward, upward) moves from the centre; the ninth closes the ring.
constexpr float kRingShape[8][2] = {{0, 0.375f},      {-0.25f, 0.25f}, {-0.375f, 0}, {-0.25f, -0.25f},
                                    {0, -0.375f},     {0.25f, -0.25f}, {0.375f, 0},  {0.25f, 0.25f}};

// The box blocks until it is dismissed, but PostQuitMessage only queues the quit. Control returns
// to the caller, which still has to back out by itself.
void fail(const char* text) {
    MessageBoxA(nullptr, text, "Error", MB_OK);
    PostQuitMessage(0);
}

// The tube's outward normal at a ring point, from the ring's middle. Only some mesh classes
// recompute normals afterwards (not Direct3D 11's, which the course folders are made with), so
// these must be right as given.
Vec3 tubeNormal(const std::vector<Vec3>& ring, const Vec3& p) {
    // The ninth point repeats the first, so it is left out; counting it would pull the middle
    // towards that point.
    Vec3 centre(0, 0, 0);
    for (int k = 0; k + 1 < kRingPoints; ++k) centre += ring[static_cast<std::size_t>(k)];
    centre = centre * (1.0f / static_cast<float>(kRingPoints - 1));
    const Vec3 out = p - centre;
    const float length = vec3Length(out);
    // A point lying on the middle has no outward direction and gets an upward normal.
    return length > 0.0f ? out * (1.0f / length) : Vec3(0, 1, 0);
}

// The matrix is brought up to date before the normals are computed, and the meshes are marked for
// upload once their normals have changed.
void finishPost(int post) {
    if (objectRecord* o = objectGet(post)) objectUpdateMatrix(o);
    objectComputeNormals(post);
    if (objectRecord* o = objectGet(post))
        for (K3D::cMesh* m : o->meshes) m->uploadPending = 1;
    objectSetSmoothing(post, 100.0f);
    objectUpdateBounds(post);
}

}  // namespace

// The group is held by reference and must outlive the builder. An empty program folder means the
// folder of the executable, or the current folder when that is not known.
cRailBuilder::cRailBuilder(cRailGroup& group, std::string programFolder)
    : group_(group), programFolder_(std::move(programFolder)) {
    if (programFolder_.empty()) {
        const char* exe = KMiscTools::getExecutableFolder();
        programFolder_ = exe && *exe ? exe : ".";
    }
}

float cRailBuilder::ground(float x, float z) const { return groundHeight(group_.terrain, x, z); }

void cRailBuilder::addPoint(float x, float y, float z) { group_.spline.addPoint(Vec3(x, y, z)); }

// Puts an object beside the line at t, facing along or against the course, and leaves it shown.
// The return value is the course heading, not the object's final angle: with heading 90 on a
// non-zero side the object ends at -90 and 90 is returned.
float cRailBuilder::placeAtSide(int object, float t) {
    const Vec3 p = group_.spline.pointAt(t);
    const float heading = courseHeading(p, group_.spline.pointAt(t + kLookAhead));
    // The height is taken under the centre line, before the sideways move: with the ground at 12
    // there, the object sits at 10.
    objectPosition(object, p.x, ground(p.x, p.z) - kPostBelowGround, p.z);
    objectRotate(object, 0.0f, heading, 0.0f);
    objectShow(object);
    if (group_.side() != 0) {
        // The move follows the object's current heading, so the half turn has to come after it;
        // turned first, the object would go to the opposite side.
        objectMoveLeft(object, kSideOffset);
        objectRotate(object, 0.0f, heading - 180.0f, 0.0f);
    } else {
        objectMoveRight(object, kSideOffset);
    }
    return heading;
}

SupportPoint cRailBuilder::supportPointAt(float t) {
    const int probe = group_.probe();
    const float heading = placeAtSide(probe, t);
    // placeAtSide shows whatever it places, so the probe is hidden again.
    objectHide(probe);
    // The angle is turned half round from the course heading on both sides, unlike a post's own
    // angle on side 0.
    return {objectPositionX(probe), objectPositionY(probe), objectPositionZ(probe), heading - 180.0f};
}

// A rebuild replaces the posts and support points only; rails already made stay where they are.
// Without rebuild, or with an empty spline, just the side is stored.
bool cRailBuilder::setSide(int side, bool rebuild) {
    group_.setSide(side);
    if (!rebuild || group_.spline.count() < 1) return true;
    for (const SupportGroup& g : group_.supportGroups)
        for (int post : g.supports) objectDelete(post);
    group_.supportGroups.clear();
    const bool made = createSupports();
    // Runs even when createSupports failed, so that the posts made before the failure belong to a
    // group and can be deleted by a later rebuild.
    createSupportGroups();
    return made;
}

// Refills the support points and appends the posts to group_.supports, where they stay until
// createSupportGroups takes them. The template is fully prepared before the first copy, because
// scale, colour and limb choice are not set on the posts afterwards.
bool cRailBuilder::createSupports() {
    group_.rings.clear();
    group_.supportBases.clear();
    group_.supportPoints.clear();
    const int model = objectFreeNumber();
    const std::string path = programFolder_ + "/" + kRailPostModel;
    if (!objectLoad(path.c_str(), model) || !objectExists(model)) {
        fail("Failed to load support model");
        return false;
    }
    objectScale(model, 120.0f, 100.0f, 120.0f);
    objectHide(model);
    objectComputeNormals(model);
    objectSetSmoothing(model, 100.0f);
    objectSetDiffuse(model, rgb(0, 0, 0));
    // Of the first three limbs only limb 2 stays visible.
    for (int limb = 0; limb < 3; ++limb) limbHide(model, limb);
    limbShow(model, 2);

    // Support points and posts come from separate walks with their own spacing, so the two lists
    // do not match index by index.
    walkSpline(group_.spline, kSupportStep, kSupportPointSpacing,
               [&](float t, const Vec3&, float) { group_.supportPoints.push_back(supportPointAt(t)); });
    bool made = true;
    walkSpline(group_.spline, kSupportStep, kPostSpacing, [&](float t, const Vec3& p, float) {
        // The walk goes on after a failure; this makes the remaining steps do nothing, so the
        // message appears once.
        if (!made) return;
        group_.supportBases.push_back(Vec3(p.x, 0.0f, p.z));
        const int post = objectFreeNumber();
        if (!objectCopy(post, model) || !objectExists(post)) {
            fail("Failed to set up support model");
            made = false;
            return;
        }
        // Also shows the post, which was copied from a hidden template.
        placeAtSide(post, t);
        group_.supports.push_back(post);
    });
    // The posts are copies of their own; the template is not kept.
    objectDelete(model);
    return made;
}

// Cuts the posts into runs of kPostsPerGroup in line order; the last run may be shorter.
void cRailBuilder::createSupportGroups() {
    for (std::size_t first = 0; first < group_.supports.size(); first += kPostsPerGroup) {
        SupportGroup g;
        const std::size_t end = std::min(group_.supports.size(), first + kPostsPerGroup);
        Vec3 low(1e30f, 1e30f, 1e30f), high(-1e30f, -1e30f, -1e30f);
        for (std::size_t i = first; i < end; ++i) {
            const int post = group_.supports[i];
            Vec3 p;
            objectPositionVector(post, p);
            low = Vec3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
            high = Vec3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
            g.supports.push_back(post);
        }
        // The middle of the box around the posts, not their average. The height is then replaced
        // by a fixed one, so only x and z come from the posts.
        g.centre = low + (high - low) * 0.5f;
        g.centre.y = kGroupCentreHeight;
        group_.supportGroups.push_back(std::move(g));
    }
    for (const SupportGroup& g : group_.supportGroups)
        for (int post : g.supports) finishPost(post);
    // From here the support groups alone hold the post numbers, and a second call would not group
    // them again.
    group_.supports.clear();
}

// Adds one level of detail to levels_: a list of segments, each a list of rings. With fewer than
// two spline points nothing is added, and createRailObjects then makes no objects.
void cRailBuilder::createRailRings(float spacing, float offset) {
    group_.rings.clear();
    group_.segments.clear();
    const cSpline& spline = group_.spline;
    if (spline.count() < 2) return;
    const int probe = group_.probe();
    auto ringAt = [&](float t) {
        const Vec3 p = spline.pointAt(t);
        const float heading = courseHeading(p, spline.pointAt(t + kLookAhead));
        const Vec3 centre(p.x, ground(p.x, p.z) + kRingAboveGround, p.z);
        std::vector<Vec3> ring;
        // Moves add up, so the probe returns to the centre for every point. The ring lies across
        // the heading: with the ground at 10 the centre is at 15 and the top point at 15.375.
        for (const auto& move : kRingShape) {
            objectPosition(probe, centre.x, centre.y, centre.z);
            objectRotate(probe, 0.0f, heading, 0.0f);
            objectMoveLeft(probe, move[0]);
            objectMoveUp(probe, move[1]);
            objectMoveLeft(probe, offset);
            Vec3 at;
            objectPositionVector(probe, at);
            ring.push_back(at);
        }
        // The first point again, so that the strip closes and the seam can have a texture
        // coordinate of its own.
        ring.push_back(ring.front());
        return ring;
    };
    Segment rings;  // this segment's
    Level level;
    Vec3 previous = spline.pointAt(0.0f);
    float walked = 0.0f, length = 0.0f;
    // Step of the latest ring, used to avoid placing two rings on the same spot at a cut.
    long lastRingStep = -1;
    const long steps = static_cast<long>(std::lround(1.0 / kRingStep));
    // Counting whole steps and multiplying keeps rounding errors from piling up, and the 10000th
    // step lands on t = 1.
    for (long k = 0; k <= steps; ++k) {
        const float t = static_cast<float>(static_cast<double>(k) * kRingStep);
        const Vec3 q = spline.pointAt(t + kLookAhead);
        const float d = vec3Length(q - previous);
        previous = q;
        // walked measures since the last ring, length since the last cut. length does not depend
        // on spacing, so each level is cut at the same steps; createRailObjects relies on this
        // when it puts segment c of every level into one object.
        walked += d;
        length += d;
        // The second test places the ring that opens the first segment; later segments already
        // start with the closing ring of the one before.
        if (walked >= spacing || rings.empty()) {
            walked = 0.0f;
            rings.push_back(ringAt(t));
            lastRingStep = k;
        }
        const bool last = k == steps;
        if (length > kRailSegmentLength || last) {
            // The segment's end ring, which also opens the next segment.
            if (lastRingStep != k) rings.push_back(ringAt(t));
            lastRingStep = k;
            // Copied before rings is moved away. Neighbouring segments share this ring, which
            // leaves no gap between their tubes.
            Ring closing = rings.back();
            level.push_back(std::move(rings));
            rings.clear();
            if (!last) rings.push_back(std::move(closing));
            walked = 0.0f;
            length = 0.0f;
        }
    }
    objectHide(probe);
    levels_.push_back(std::move(level));
}

// Makes one object per segment, with one frame per level. Failure stops the loop, but rails
// finished earlier stay in the group.
bool cRailBuilder::createRailObjects() {
    bool made = true;
    const std::size_t count = levels_.empty() ? 0 : levels_.front().size();
    for (std::size_t c = 0; c < count && made; ++c) {
        const int number = objectFreeNumber();
        if (!objectMakeEmpty(number, "cylinder", static_cast<int>(levels_.size()))) break;
        objectRecord* o = objectGet(number);
        frameRecord* frame = o->rootFrame.get();
        // The frames form a chain, each level being the first child of the level before it.
        for (std::size_t j = 0; j < levels_.size() && made; ++j, frame = frame ? frame->firstChild.get() : nullptr) {
            K3D::cMesh* mesh = frame ? frame->mesh.get() : nullptr;
            const Segment empty;
            const Segment& rings = c < levels_[j].size() ? levels_[j][c] : empty;
            // Each pair of neighbouring rings becomes a band of 9 times 2 vertices: 5 rings give 4
            // bands, 72 vertices and 70 triangles. Fewer than two rings gives zero, which counts
            // as failure below.
            const int vertices = rings.size() < 2 ? 0 : static_cast<int>(rings.size() - 1) * kRingPoints * 2;
            if (!mesh || vertices == 0 || !meshSetupVertexFormat(mesh, kRailVertexFormat, vertices, 0)) {
                made = false;
                break;
            }
            int v = 0;
            for (std::size_t r = 0; r + 1 < rings.size(); ++r)
                for (int k = 0; k < kRingPoints; ++k) {
                    const float u = 1.0f - static_cast<float>(k) / 8.0f;
                    // Alternates between the two rings of a band to form one strip. A band ends
                    // and the next begins on the same point, since ring points 8 and 0 coincide,
                    // so the triangles joining them have no area. The even 18 vertices per band
                    // keep the winding the same throughout.
                    for (int side = 0; side < 2; ++side) {
                        const Ring& ring = rings[r + static_cast<std::size_t>(side)];
                        const Vec3& p = ring[static_cast<std::size_t>(k)];
                        const Vec3 n = tubeNormal(ring, p);
                        vertexWrite(kRailVertexFormat, mesh->vertices.data(), v++, p.x, p.y, p.z, n.x, n.y, n.z, 0, u,
                                    static_cast<float>(side));
                    }
                }
            mesh->primitiveType = K3D::kTriangleStrip;
            mesh->drawVertexCount = vertices;
            mesh->primitiveCount = vertices - 2;
        }
        if (!made) {
            objectDelete(number);
            break;
        }
        if (!objectFinishSetup(number)) {
            made = false;
            break;
        }
        objectTexture(number, 0);
        objectComputeNormals(number);
        objectSetSmoothing(number, 100.0f);
        objectSetDiffuse(number, rgb(0, 0, 0));
        objectUpdateBounds(number);
        // The order follows the segments along the line, and exportRails numbers the files by it.
        group_.rails.push_back(number);
    }
    // Leftover levels would otherwise be joined with those of the next build.
    levels_.clear();
    return made;
}

bool cRailBuilder::exportRails(const std::string& courseFolder) {
    std::error_code error;
    const fs::path folder = fs::path(courseFolder) / kRailsFolder;
    // The course folder itself must already exist; only the rails folder below it is created, so a
    // mistyped path does not grow a new course.
    if (!fs::is_directory(courseFolder, error)) return false;
    fs::create_directories(folder, error);
    if (!fs::is_directory(folder, error)) return false;
    bool written = true;
    for (std::size_t i = 0; i < group_.rails.size(); ++i) {
        const fs::path file = folder / group_.railFileName(static_cast<int>(i));
        // An existing file is kept as it is.
        if (fs::exists(file, error)) continue;
        written = objectSave(file.string().c_str(), group_.rails[i], false) && written;
    }
    return written;
}

// Fills a list of its own at the caller's spacing and leaves the support points from
// createSupports untouched. Each call replaces the previous result.
void cRailBuilder::computeSupportPoints(float spacing) {
    group_.exportSupportPoints.clear();
    walkSpline(group_.spline, kSupportStep, spacing,
               [&](float t, const Vec3&, float) { group_.exportSupportPoints.push_back(supportPointAt(t)); });
}

// Points are added to whatever the group's spline already holds, and they stay there even when the
// result is TooFewPoints.
RailBuildResult buildRail(cRailGroup& group, const std::vector<Vec3>& points, bool join,
                          const std::string& courseFolder, const std::string& programFolder) {
    cRailBuilder builder(group, programFolder);
    logWrite("Adding sub markers", true);
    for (const Vec3& p : points) builder.addPoint(p.x, p.y, p.z);
    // A centre line needs two points; one marker would make no curve to walk.
    if (points.size() < 2) return RailBuildResult::TooFewPoints;
    // Repeating the first point brings the line back to its start, closing the loop.
    if (join) builder.addPoint(points.front().x, points.front().y, points.front().z);
    logWrite("Creating supports", true);
    // A post failure does not stop the rails from being built and exported; it is reported at the
    // end, ahead of any rail or export failure.
    const bool posts = builder.createSupports();
    logWrite("Creating support groups", true);
    builder.createSupportGroups();
    const char* ringTitles[3] = {"Creating rail points 1", "Creating rail points 2", "Creating rail points 3"};
    for (int level = 0; level < 3; ++level) {
        logWrite(ringTitles[level], true);
        builder.createRailRings(kRingSpacings[level], 0.0f);
    }
    logWrite("Creating rails", true);
    const bool rails = builder.createRailObjects();
    logWrite("Setup rendering groups", true);
    k3dBatchTaggedObjects(1, 1000, 1000);
    logWrite("Export rails", true);
    const bool exported = builder.exportRails(courseFolder);
    logWrite("Export supports", true);
    if (!posts) return RailBuildResult::NoPostModel;
    return rails && exported ? RailBuildResult::Built : RailBuildResult::ExportFailed;
}

bool packRailsFolder(const std::string& courseFolder) {
    std::error_code error;
    const fs::path folder = fs::path(courseFolder) / kRailsFolder;
    if (!fs::is_directory(folder, error)) return false;
    K3D::cFilePack pack;
    pack.write(folder.string().c_str(), "_rails.dat", nullptr);
    return fs::exists(folder / "_rails.dat", error);
}

bool cleanRailsFolder(const std::string& courseFolder, bool deleteAll) {
    std::error_code error;
    if (!fs::is_directory(courseFolder, error)) return false;
    const fs::path folder = fs::path(courseFolder) / kRailsFolder;
    // With no rails folder there is nothing to clean, which counts as success, unlike a missing
    // course folder.
    if (!fs::exists(folder, error)) return true;
    if (deleteAll) {
        fs::remove_all(folder, error);
        return !error;
    }
    // Deepest entries first, so that emptied folders can go too; folders still holding the
    // pack stay.
    std::vector<fs::path> entries;
    // The paths are collected first, so that nothing is deleted from a tree still being walked.
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        entries.push_back(it->path());
    if (error) return false;
    // A folder's path is the beginning of its entries' paths and therefore sorts lower; in
    // descending order "rails/a/b" comes before "rails/a".
    std::sort(entries.begin(), entries.end(), [](const fs::path& a, const fs::path& b) { return a.string() > b.string(); });
    bool clean = true;
    for (const fs::path& entry : entries) {
        if (entry.filename() == "_rails.dat") continue;
        // The link test comes first because is_directory follows links; this way the link goes and
        // its target stays.
        if (fs::is_symlink(entry, error) || !fs::is_directory(entry, error)) {
            clean = fs::remove(entry, error) && clean;
        } else if (fs::is_empty(entry, error)) {
            clean = fs::remove(entry, error) && clean;
        }
    }
    return clean;
}

}  // namespace course
