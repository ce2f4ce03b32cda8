/*
 * Fills a polygon with randomly placed people and bakes them into a few merged meshes. build runs
 * the chain: computeBounds gives the box that placePeople draws its places from, placePeople fills
 * people_ with copied model objects, and mergeGroups calls groupPeople until everyone is in a
 * group, then bakes each group. The steps hand their results on through members, so they depend on
 * that order. The people's objects last only until mergeGroups ends; afterwards remade_ holds the
 * live meshes, and batches_ holds the plain data that writeZoneFiles saves without touching engine
 * objects.
 */
#include "course/builders/crowd_builder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numeric>

#include "course/markers/markers.h"
#include "course/scene/crowd_model_set.h"
#include "course/scene/rail_group.h"
#include "engine3d/core/appearance_commands.h"
#include "engine3d/core/engine_commands.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/mesh_buffers.h"
#include "engine3d/core/object_lifecycle.h"
#include "engine3d/core/object_placement.h"
#include "engine3d/core/object_queries.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/vertex_format.h"
#include "engine3d/services/file_pack.h"

namespace course {

namespace fs = std::filesystem;

namespace {

constexpr float kPersonScale = 12.0f;
// Draws inside the outline that may miss the surface for one person; the draw after the 1000th
// puts that person on the ground instead.
constexpr int kSurfaceMissesBeforeGround = 1000;
// Draws that fall outside the outline before the builder gives up on an outline that encloses
// (almost) nothing.
constexpr long kOutsideDrawsBeforeGivingUp = 1000000;
// Start value of the search for the nearest support point; a point this far away or farther is
// ignored.
constexpr float kNoSupportNearer = 999999.0f;
// groupPeople measures in three dimensions, so with the probes at this fixed height a person's own
// height also counts in who is nearest.
constexpr float kProbeHeight = 50.0f;
constexpr int kProbedGroups = 5;
constexpr float kGroupRadiusStep = 10.0f;
// Height at which the downward ray to the surface object ends.
constexpr float kSurfaceRayEnd = 1.0f;

float distance(const Vec3& a, const Vec3& b) { return vec3Length(b - a); }

Vec3 positionOf(int object) {
    Vec3 p;
    objectPositionVector(object, p);
    return p;
}

}  // namespace

bool safeFileNamePart(const std::string& text) {
    // ".." is refused anywhere in the text, so a harmless "a..b" fails as well.
    if (text.empty() || text.size() > 200 || text == "." || text.find("..") != std::string::npos) return false;
    // The cast keeps bytes above 127, which are negative where char is signed, from being taken
    // for control characters.
    return std::none_of(text.begin(), text.end(), [](char c) {
        return c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 32;
    });
}

// Counts the edges that a ray from the point towards +x crosses; an odd count means inside. For
// the square (0,0) to (10,10) and the point (5,5), only the edge at x = 10 lies to the right, so
// the result flips once. An empty outline gives false: size() - 1 wraps round, but the loop body
// does not run.
bool cCrowdBuilder::insidePolygon(const std::vector<Vec3>& outline, float x, float z) {
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const Vec3& a = outline[i];
        const Vec3& b = outline[j];
        // Each edge owns its lower z end but not its upper one, so a corner shared by two edges is
        // not counted twice. An edge with equal z at both ends fails both tests, which also keeps
        // the division away from zero.
        if (((z >= a.z && z < b.z) || (z >= b.z && z < a.z)) && x < (b.x - a.x) * (z - a.z) / (b.z - a.z) + a.x)
            inside = !inside;
    }
    return inside;
}

// Shoelace sum on x and z; height plays no part. The sign depends on the winding, hence fabs, and
// the parts of an outline that crosses itself can cancel out.
float cCrowdBuilder::outlineArea(const std::vector<Vec3>& outline) {
    float sum = 0.0f;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
        sum += (outline[j].z - outline[i].z) * (outline[j].x + outline[i].x);
    return std::fabs(0.5f * sum);
}

int cCrowdBuilder::peopleFor(const std::vector<Vec3>& outline) {
    // A 40 by 20 rectangle has area 800, so 800 / 80 + 1 = 11 people. The added one means that
    // even a zero area asks for a person.
    return static_cast<int>(outlineArea(outline) / kAreaPerPerson) + 1;
}

// The terrain, model set and rail groups are borrowed, not owned. The model set is read again in
// mergeGroups, so it must stay alive for as long as the steps are called.
void cCrowdBuilder::build(cTerrainManager* terrain, const cCrowdModelSet* modelSet,
                          const std::vector<const cRailGroup*>& rails) {
    terrain_ = terrain;
    modelSet_ = modelSet;
    rails_ = rails;
    // Must come before placePeople, which counts what is already in people_ towards the number
    // wanted.
    deleteObjects();
    batches_.clear();
    computeBounds();
    placePeople(surface_ == 0);
    mergeGroups();
}

void cCrowdBuilder::computeBounds() {
    // The box starts inside out so that the first outline point sets both corners.
    boxMin_ = Vec3(1000000, 1000000, 1000000);
    boxMax_ = Vec3(-1000000, -1000000, -1000000);
    for (const Vec3& p : outline_) {
        boxMin_ = Vec3(std::min(boxMin_.x, p.x), std::min(boxMin_.y, p.y), std::min(boxMin_.z, p.z));
        boxMax_ = Vec3(std::max(boxMax_.x, p.x), std::max(boxMax_.y, p.y), std::max(boxMax_.z, p.z));
    }
    centre_ = boxMin_ + (boxMax_ - boxMin_) * 0.5f;
}

void cCrowdBuilder::placePeople(bool onGround) {
    if (outline_.empty() || !modelSet_ || modelSet_->people.empty()) return;
    const int wanted = peopleFor(outline_);
    const int models = static_cast<int>(modelSet_->people.size());
    // Two separate counters: insideDraws runs since the last person placed, outsideDraws since the
    // last draw that fell inside. Only an unbroken run of outside draws ends the loop.
    int insideDraws = 0;
    long outsideDraws = 0;
    bool fallBack = false;
    while (static_cast<int>(people_.size()) < wanted) {
        // x is drawn before z. Swapping the draws, or adding another in between, changes the crowd
        // that a given seed produces.
        const float x = randomFloat(boxMin_.x, boxMax_.x);
        const float z = randomFloat(boxMin_.z, boxMax_.z);
        if (!insidePolygon(outline_, x, z)) {
            if (++outsideDraws > kOutsideDrawsBeforeGivingUp) return;
            continue;
        }
        outsideDraws = 0;
        // The fallback holds for one person: that person is placed with this very draw, and the
        // next one tries the surface again.
        if (++insideDraws > kSurfaceMissesBeforeGround) {
            fallBack = true;
            insideDraws = 0;
        }
        float y = 0.0f;
        if (onGround || fallBack) {
            y = groundHeight(terrain_, x, z);
        } else {
            // The ray starts at the height of the highest outline point and goes straight down,
            // and the distance is turned back into a height: with the top at 30 and a hit after
            // 12, the person stands at 18. Zero or less counts as a miss and costs one of the
            // inside draws.
            const float d = objectIntersect(surface_, x, boxMax_.y, z, x, kSurfaceRayEnd, z);
            if (d <= 0.0f) continue;
            y = boxMax_.y - d;
        }
        const int model = modelSet_->people[randomInt(0, static_cast<unsigned>(models - 1))];
        const int person = objectFreeNumber();
        // A template that cannot be copied will not copy on the next draw either.
        if (!objectCopy(person, model) || !objectExists(person)) return;
        objectScale(person, kPersonScale, kPersonScale, kPersonScale);
        objectPosition(person, x, y, z);
        objectShow(person);
        // Distance is taken on x and z only, and the strict comparison lets the first of several
        // equally near points win. The pointer refers into the rail group's own list, which does
        // not change during the loop.
        float nearest = kNoSupportNearer;
        const SupportPoint* towards = nullptr;
        for (const cRailGroup* rail : rails_) {
            if (!rail) continue;
            for (const SupportPoint& p : rail->supportPoints) {
                const float d = std::hypot(p.x - x, p.z - z);
                if (d < nearest) nearest = d, towards = &p;
            }
        }
        if (towards) {
            // With x as the first argument the angle is measured from the +z axis, and half a turn
            // is added: a point straight along +z gives 180, one along +x about 270. Without any
            // support point the person is not turned.
            const double heading = std::atan2(towards->x - x, towards->z - z) * 180.0 / 3.14 + 180.0;
            objectRotate(person, 0.0f, static_cast<float>(heading), 0.0f);
        }
        people_.push_back(person);
        insideDraws = 0;
        fallBack = false;
    }
}

// Appends one group of at most maximum people not yet in groups_. When nobody is left the group
// appended is empty, which mergeGroups uses as its stop sign.
void cCrowdBuilder::groupPeople(int maximum) {
    std::vector<bool> grouped(people_.size(), false);
    for (const auto& g : groups_)
        for (int person : g) {
            const auto at = std::find(people_.begin(), people_.end(), person);
            if (at != people_.end()) grouped[static_cast<std::size_t>(at - people_.begin())] = true;
        }
    std::vector<Vec3> places;
    places.reserve(people_.size());
    for (int person : people_) places.push_back(positionOf(person));

    // people_.size() stands for "no seed found".
    std::size_t seed = people_.size();
    // The first five groups grow from the person nearest to each corner of the box and then to its
    // centre; later ones start from the first ungrouped person in placing order. groupCount_ picks
    // the probe, so it has to be reset together with groups_.
    if (groupCount_ < kProbedGroups) {
        const Vec3 probes[kProbedGroups] = {{boxMin_.x, kProbeHeight, boxMin_.z}, {boxMin_.x, kProbeHeight, boxMax_.z},
                                            {boxMax_.x, kProbeHeight, boxMin_.z}, {boxMax_.x, kProbeHeight, boxMax_.z},
                                            {centre_.x, kProbeHeight, centre_.z}};
        const Vec3& probe = probes[groupCount_];
        float best = 0.0f;
        for (std::size_t i = 0; i < people_.size(); ++i)
            if (!grouped[i] && (seed == people_.size() || distance(places[i], probe) < best))
                seed = i, best = distance(places[i], probe);
    } else {
        for (std::size_t i = 0; i < people_.size() && seed == people_.size(); ++i)
            if (!grouped[i]) seed = i;
    }
    ++groupCount_;
    std::vector<int> group;
    if (seed < people_.size()) {
        // The walk over the people, cycling with the radius growing by 10 a round, takes each
        // person in the round its distance first falls inside the radius, in placing order.
        std::vector<std::pair<long, std::size_t>> order;
        for (std::size_t i = 0; i < people_.size(); ++i) {
            if (grouped[i]) continue;
            // Round r covers distances from 10r up to, but not including, 10r + 10: someone 37
            // away falls in round 3. The two loops after the division correct a float quotient
            // that lands just across a boundary.
            const float d = distance(places[i], places[seed]);
            long round = static_cast<long>(std::floor(d / kGroupRadiusStep));
            while (round > 0 && d < kGroupRadiusStep * static_cast<float>(round)) --round;
            while (!(d < kGroupRadiusStep + kGroupRadiusStep * static_cast<float>(round))) ++round;
            order.push_back({round, i});
        }
        // Sorts by round, then by placing index. The seed is in round 0 but has no reserved place
        // there: if enough earlier people are also within 10 units of it, it waits for a later
        // group.
        std::sort(order.begin(), order.end());
        for (std::size_t k = 0; k < order.size() && static_cast<int>(group.size()) < maximum; ++k)
            group.push_back(people_[order[k].second]);
    }
    groups_.push_back(std::move(group));
}

void cCrowdBuilder::mergeGroups() {
    groups_.clear();
    groupCount_ = 0;
    std::size_t grouped = 0;
    while (grouped < people_.size()) {
        groupPeople(kMaxGroupPeople);
        // An empty group means no progress, so without this exit the loop would not end.
        if (groups_.back().empty()) break;
        grouped += groups_.back().size();
    }
    const int texture = modelSet_ ? modelSet_->plainTexture : 0;
    batches_.clear();
    for (const auto& group : groups_) {
        // The group's people in world space, with their texture variations.
        struct Vertex {
            Vec3 p, n;
            float u, v;
        };
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        for (int person : group) {
            objectRecord* o = objectGet(person);
            if (!o || o->meshes.empty()) continue;
            // The world matrix is read directly below, so it has to reflect the scale, place and
            // turn set in placePeople first.
            objectUpdateMatrix(o);
            K3D::cMesh* source = o->meshes[0];
            vertexLayout layout;
            const bool haveLayout = source->getVertexFormat(layout);
            // Drawn once per person and not per vertex, so that a whole body keeps one variation.
            const float column = 0.25f * static_cast<float>(randomInt(0, 3));
            const float row = 0.25f * static_cast<float>(randomInt(0, 3));
            // Source indices count from this person's first vertex; adding first shifts them to
            // the merged list. If 500 vertices are already there, source index 3 becomes 503.
            const auto first = static_cast<std::uint32_t>(vertices.size());
            for (int v = 0; v < source->vertexCount; ++v) {
                const float* f = reinterpret_cast<const float*>(source->vertices.data() +
                                                                static_cast<std::size_t>(v) * source->vertexSize);
                // The normal points up unless the source format supplies one.
                Vertex out{{}, Vec3(0, 1, 0), 0.0f, 0.0f};
                vec3TransformCoord(out.p, meshVertexPosition(*source, v), o->worldMatrix);
                if (haveLayout && layout.nx) {
                    // The world matrix carries the person's scale, so the normal has to be brought
                    // back to length one. A zero normal is left as it is to avoid dividing by
                    // zero.
                    vec3TransformNormal(out.n, Vec3(f[layout.nx], f[layout.ny], f[layout.nz]), o->worldMatrix);
                    const float length = vec3Length(out.n);
                    if (length > 0.0f) out.n = out.n * (1.0f / length);
                }
                if (haveLayout && layout.tex[0][0]) out.u = f[layout.tex[0][0]], out.v = f[layout.tex[0][1]];
                out.u = 0.75f * out.u + column;
                // The v range 0 to 1 shrinks to a quarter and moves to the chosen row: v = 0.8
                // with row 0.25 gives 0.45.
                out.v = 0.25f * out.v + row;
                vertices.push_back(out);
            }
            for (int i = 0; i < source->indexCount; ++i)
                indices.push_back(first + (source->indices32.empty() ? source->indices[static_cast<std::size_t>(i)]
                                                                     : source->indices32[static_cast<std::size_t>(i)]));
        }

        // The bounds the zone file keeps: the box, its middle and the farthest vertex from it. Worked
        // out here so that they hold also where the engine cannot make the merged mesh (a group of
        // more than 65535 indices without 32-bit index support, as in a tool without a device).
        CrowdBatch batch;
        batch.min = Vec3(1e30f, 1e30f, 1e30f);
        batch.max = Vec3(-1e30f, -1e30f, -1e30f);
        for (const Vertex& v : vertices) {
            batch.min = Vec3(std::min(batch.min.x, v.p.x), std::min(batch.min.y, v.p.y), std::min(batch.min.z, v.p.z));
            batch.max = Vec3(std::max(batch.max.x, v.p.x), std::max(batch.max.y, v.p.y), std::max(batch.max.z, v.p.z));
        }
        // Without vertices the inside-out start values would otherwise end up in the zone file.
        if (vertices.empty()) batch.min = batch.max = Vec3();
        batch.centre = (batch.min + batch.max) * 0.5f;
        for (const Vertex& v : vertices) batch.radius = std::max(batch.radius, vec3Length(v.p - batch.centre));
        batch.onSurface = surface_ != 0;
        // Placements are read from the live objects, so this has to happen before the people are
        // deleted at the end.
        for (int person : group) {
            const Vec3 p = positionOf(person);
            batch.people.push_back({p.x, p.y, p.z, objectAngleY(person)});
        }
        // Stored before the mesh is attempted, so a group whose mesh fails still gets its zone
        // file. batches_ can therefore be longer than remade_, and the two must not be paired by
        // index.
        batches_.push_back(std::move(batch));

        const int number = objectFreeNumber();
        if (!objectMakeEmpty(number, "remade", 1)) continue;
        K3D::cMesh* mesh = objectGet(number)->rootFrame->mesh.get();
        const int vertexCount = static_cast<int>(vertices.size()), indexCount = static_cast<int>(indices.size());
        if (!mesh || !meshSetupVertexFormat32(mesh, kFvfPositionNormalUv, vertexCount, indexCount)) {
            objectDelete(number);
            continue;
        }
        for (int v = 0; v < vertexCount; ++v) {
            const Vertex& x = vertices[static_cast<std::size_t>(v)];
            vertexWrite(kFvfPositionNormalUv, mesh->vertices.data(), v, x.p.x, x.p.y, x.p.z, x.n.x, x.n.y, x.n.z, 0, x.u,
                        x.v);
        }
        std::copy(indices.begin(), indices.end(), mesh->indices32.begin());
        mesh->primitiveType = K3D::kTriangleList;
        mesh->drawVertexCount = vertexCount;
        mesh->primitiveCount = indexCount / 3;
        if (!objectFinishSetup(number)) continue;
        objectUpdateBounds(number);
        objectTexture(number, texture);
        // The vertices are already in world space; any other position would shift the crowd.
        objectPosition(number, 0.0f, 0.0f, 0.0f);
        remade_.push_back(number);
    }
    // groups_ keeps the numbers of these deleted objects, so after this point it tells who was
    // together but must not be used to reach objects. Clearing people_ stops deleteObjects from
    // deleting the same numbers again.
    for (int person : people_) objectDelete(person);
    people_.clear();
}

bool cCrowdBuilder::writeZoneFiles(const std::string& folder, const std::string& name) const {
    if (!safeFileNamePart(name)) return false;
    bool written = true;
    for (std::size_t i = 0; i < batches_.size(); ++i) {
        const CrowdBatch& b = batches_[i];
        CrowdZoneGroup zone{b.centre, b.radius, b.max, b.min, b.people};
        // The write stands to the left of &&, so one failed file does not keep the rest from being
        // written.
        written = writeCrowdZone((fs::path(folder) / crowdZoneFileName(name, static_cast<int>(i))).string(), zone) &&
                  written;
    }
    // A smaller rebuild leaves no stale group of the zone for the list to name.
    std::error_code error;
    // Walks upwards from the first unused number and stops at the first gap: after a build of 3
    // groups it tries 3, 4 and so on. With no batches it starts at 0.
    for (int i = static_cast<int>(batches_.size());; ++i) {
        const fs::path stale = fs::path(folder) / crowdZoneFileName(name, i);
        if (!fs::exists(stale, error) || !fs::remove(stale, error)) break;
    }
    return written;
}

bool packCrowdFolder(const std::string& courseFolder) {
    std::error_code error;
    const fs::path folder = fs::path(courseFolder) / "crowd";
    if (!fs::is_directory(folder, error)) return false;
    K3D::cFilePack pack;
    pack.write(folder.string().c_str(), "_crowd.dat", nullptr);
    // Success is judged by the pack being in the folder after the write.
    return fs::exists(folder / "_crowd.dat", error);
}

// Called by build and by the destructor; emptying both lists makes a repeated call do nothing.
// Batches and groups are left alone.
void cCrowdBuilder::deleteObjects() {
    for (int person : people_) objectDelete(person);
    for (int mesh : remade_) objectDelete(mesh);
    people_.clear();
    remade_.clear();
}

}  // namespace course
