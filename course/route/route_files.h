// The route data files of a race: the track widths and the reference points of one track layout,
// and one race variant file per race distance with the race path, the posts and boards, the
// bends, the obstacle marks and the fence placements. Little-endian, no headers; counts stand
// before their arrays. Read from the course's db/_data.dat pack when it has them, else loose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace course {

class cCourseRoute;
struct RoutePoint;

// A distance post or board: 28 bytes on file.
struct PostRecord {
    std::int32_t kind = 0;  // posts: 0 the finishing post, else a furlong post; boards: the number
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float angleX = 0.0f, angleY = 0.0f, angleZ = 0.0f;
};
static_assert(sizeof(PostRecord) == 28);

// The position and rotation of one fence object for this race distance: 24 bytes on file.
struct FencePlacement {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float angleX = 0.0f, angleY = 0.0f, angleZ = 0.0f;
};
static_assert(sizeof(FencePlacement) == 24);

// What the route files hand to (and take from) the course scene.
class cRouteScene {
public:
    virtual ~cRouteScene() = default;
    virtual void addPost(const PostRecord& post) = 0;
    virtual void addBoard(const PostRecord& board) = 0;
    // The placement of the index-th fence object of the scene, in the scene's order.
    virtual void addFencePlacement(int index, const FencePlacement& placement) = 0;
    // For the writer: the posts, boards and fence objects as they stand.
    virtual std::vector<PostRecord> postRecords() const = 0;
    virtual std::vector<PostRecord> boardRecords() const = 0;
    virtual std::vector<FencePlacement> fencePlacements() const = 0;
};

// The course number of the parade layout, whose variant file is "parade.dat".
constexpr int kParadeCourse = 11;
// The largest count any route file may give.
constexpr std::int32_t kMaxRouteCount = 2000000;

// The three files' names for course number C (1..13) and a distance.
std::string routeWidthName(int course);
std::string routeReferencesName(int course);
std::string routeVariantName(int course, int miles, int furlongs, int yards);

// Reads a race's route (and, unless routeOnly, its posts, boards and placements into the
// scene). False on a missing file, a count out of range or a file shorter than its counts.
bool loadRouteData(const std::string& folder, int course, int miles, int furlongs, int yards, cCourseRoute& route,
                   cRouteScene* scene, bool routeOnly);
// Writes the track widths of a layout: the smallest width (9999999 without any), the count and
// every width. False when the file cannot be written.
bool saveRouteWidthFile(const std::string& path, const std::vector<float>& widths);
// Writes the reference points of a layout and, when there is one, the sub-route it runs into.
bool saveRouteReferencesFile(const std::string& path, const std::vector<RoutePoint>& points,
                             const std::vector<RoutePoint>* subRoute);
// Writes the race variant file of the route as it stands.
bool saveRouteVariantFile(const std::string& path, const cCourseRoute& route, const cRouteScene& scene);
// Reads a race variant file from a plain path; a missing file changes nothing but the reset.
void loadRouteVariantFile(const std::string& path, cCourseRoute& route, cRouteScene& scene);

}  // namespace course
