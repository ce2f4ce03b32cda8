/*
 * Reads and writes the three files that hold a race's route: widths, reference points and one
 * variant per distance. A loader takes a whole file into memory and walks it with a ByteReader,
 * which keeps the position; the values go into the route and, through cRouteScene, into the scene.
 * The parts carry no tags and are known only by their order, so readVariantHead, readMarks and
 * saveRouteVariantFile must change together. Both loaders reset the route first, because race
 * path, bends and marks are appended. A load that fails leaves in the route what was read up to
 * then.
 */
#include "course/route/route_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "course/route/course_route.h"
#include "engine3d/services/file_data.h"
#include "engine3d/services/file_pack.h"
#include "framework/core/KMiscTools.h"
#include "platform/win32/files.h"

namespace course {

namespace {

// Reads little-endian values from a whole file; every read is checked against the bytes left,
// so a count the file cannot hold fails instead of reading past its end.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    // Copies sizeof(T) raw bytes, so T must be trivially copyable and laid out in memory just as
    // on file. On false, out keeps its old value.
    template <typename T> bool get(T& out) { return bytes(&out, sizeof(T)); }
    bool bytes(void* out, std::size_t n) {
        if (!fits(n, 1)) return false;
        std::memcpy(out, data_ + pos_, n);
        pos_ += n;
        return true;
    }
    bool skip(std::size_t n) {
        if (!fits(n, 1)) return false;
        pos_ += n;
        return true;
    }
    // True when count records of size bytes remain.
    bool fits(std::size_t count, std::size_t size) const { return count <= (size_ - pos_) / size; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    // Moves only after fits has agreed, so it never exceeds size_ and the subtraction in fits
    // cannot wrap. fits divides the bytes left instead of multiplying count by size, which could
    // overflow: 100 bytes left hold 3 records of 28.
    std::size_t pos_ = 0;
};

// One unsigned compare covers both ends: -1 becomes 4294967295 and fails like a count above
// kMaxRouteCount, while 0 passes.
bool countInRange(std::int32_t n) { return static_cast<std::uint32_t>(n) <= static_cast<std::uint32_t>(kMaxRouteCount); }

// A count read and checked: within the files' limit and held by the bytes left.
bool readCount(ByteReader& in, std::int32_t& n, std::size_t recordSize) {
    // The order matters: n is converted to size_t only once it is known not to be negative. As
    // fits covers all n records, the loops over them can ignore the result of get.
    return in.get(n) && countInRange(n) && in.fits(static_cast<std::size_t>(n), recordSize);
}

bool readPoints(ByteReader& in, std::vector<RoutePoint>& points) {
    std::int32_t n = 0;
    if (!readCount(in, n, sizeof(RoutePoint))) return false;
    // The points are read as one block, so the memory layout of RoutePoint is the file format.
    points.resize(static_cast<std::size_t>(n));
    return n == 0 || in.bytes(points.data(), points.size() * sizeof(RoutePoint));
}

// The race variant file from raceDistance up to and with the bends and the side; the checked
// reader of the race view and the editor's plain reader differ only after it.
bool readVariantHead(ByteReader& in, cCourseRoute& route, cRouteScene* scene, bool derivedBoards) {
    double raceDistance = 0.0;
    std::int32_t start = 0, end = 0, k = 0, n = 0, p = 0, q = 0, b = 0;
    if (!in.get(raceDistance)) return false;
    route.setRaceDistance(raceDistance);
    if (!in.get(start) || !countInRange(start) || !in.get(end) || !countInRange(end)) return false;
    route.setStartIndex(start);
    route.setEndIndex(end);
    if (!readCount(in, k, sizeof(double))) return false;
    auto& points = route.points();
    for (std::int32_t i = 0; i < k; ++i) {
        double length = 0.0;
        in.get(length);
        // Lengths for points the route does not have are read and dropped.
        if (static_cast<std::size_t>(i) < points.size()) points[static_cast<std::size_t>(i)].segmentLength = length;
    }
    if (!readCount(in, n, sizeof(std::int32_t))) return false;
    for (std::int32_t i = 0; i < n; ++i) {
        std::int32_t index = 0;
        in.get(index);
        route.racePath().push_back(index);
    }
    if (!readCount(in, p, sizeof(PostRecord))) return false;
    int board = 0;
    for (std::int32_t i = 0; i < p; ++i) {
        PostRecord post;
        in.get(post);
        // Without a scene the records must still be read, or the position would be wrong for the
        // parts that follow.
        if (!scene) continue;
        scene->addPost(post);
        // From the third post on each post also carries a board: two posts a board number.
        if (derivedBoards && i >= 2) {
            // The board stands where its post does, turned by 90 degrees. Posts 2 and 3 give
            // boards numbered 0, posts 4 and 5 boards numbered 1; the number goes up after the odd
            // post of each pair.
            PostRecord b2 = post;
            b2.kind = board;
            b2.angleY = post.angleY + 90.0f;
            scene->addBoard(b2);
            if (i % 2 == 1) ++board;
        }
    }
    if (!readCount(in, q, sizeof(PostRecord))) return false;
    for (std::int32_t i = 0; i < q; ++i) {
        PostRecord record;
        in.get(record);
        // With derived boards the stored ones are only read past, so the scene does not get both
        // sets.
        if (scene && !derivedBoards) scene->addBoard(record);
    }
    if (!readCount(in, b, sizeof(BendRecord))) return false;
    for (std::int32_t i = 0; i < b; ++i) {
        BendRecord bend;
        in.get(bend);
        route.bends().push_back(bend);
    }
    // Any byte but 0 counts as left-handed; the writer puts 1.
    std::uint8_t left = 0;
    if (!in.get(left)) return false;
    route.setLeftHanded(left != 0);
    return true;
}

// Marks are read field by field, as the writer puts them, since a struct may hold padding that the
// 12 bytes on file do not. With dropFinished a mark at 99.5 percent stays and one at 100 is left
// out.
bool readMarks(ByteReader& in, cCourseRoute& route, bool dropFinished) {
    std::int32_t m = 0;
    if (!readCount(in, m, 12)) return false;
    for (std::int32_t i = 0; i < m; ++i) {
        ObstacleMark mark;
        in.get(mark.percent);
        in.get(mark.number);
        if (!dropFinished || mark.percent < 100.0) route.obstacleMarks().push_back(mark);
    }
    return true;
}

// snprintf ignores arguments the pattern does not use, so one to four numbers will do. The longest
// name here, four ints of 11 characters with three underscores and ".dat", has 51 characters and
// fits buf.
std::string format(const char* pattern, int a, int b = 0, int c = 0, int d = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, a, b, c, d);
    return buf;
}

// Writes the bytes as they lie in memory, the counterpart of ByteReader::get. The type of value
// sets the width on file, which is why callers cast each count to std::int32_t.
template <typename T> void put(std::FILE* f, const T& value) { std::fwrite(&value, sizeof(T), 1, f); }

}  // namespace

std::string routeWidthName(int course) { return format("width%i.dat", course); }
std::string routeReferencesName(int course) { return format("references%i.dat", course); }
// Course 3 over 1 mile, 2 furlongs and 110 yards gives "3_1_2_110.dat". For the parade course the
// distance is ignored.
std::string routeVariantName(int course, int miles, int furlongs, int yards) {
    if (course == kParadeCourse) return "parade.dat";
    return format("%i_%i_%i_%i.dat", course, miles, furlongs, yards);
}

bool loadRouteData(const std::string& folder, int course, int miles, int furlongs, int yards, cCourseRoute& route,
                   cRouteScene* scene, bool routeOnly) {
    K3D::cFilePack pack;
    const bool packed = pack.open((folder + "db/_data.dat").c_str());
    // The source is chosen once for all three files: with an open pack, a name that cannot be read
    // from it fails the load, and no loose file is tried here.
    auto readFile = [&](const std::string& name, K3D::cFileData& file) {
        if (packed) return file.loadFrom(&pack, name.c_str());
        return file.load(KMiscTools::makeFilePath((folder + "/db/" + name).c_str()));
    };
    route.reset();
    route.setCourseIndex(course - 1);
    // Dropping the scene lets the later scene checks cover routeOnly as well. The variant file is
    // still read and checked through to its placements.
    if (routeOnly) scene = nullptr;

    K3D::cFileData widths;
    if (!readFile(routeWidthName(course), widths)) return false;
    {
        ByteReader in(widths.data(), static_cast<std::size_t>(widths.size()));
        float trackWidth = 0.0f;
        std::int32_t n = 0;
        if (!in.get(trackWidth)) return false;
        route.setTrackWidth(trackWidth);
        if (!readCount(in, n, sizeof(float))) return false;
        for (std::int32_t i = 0; i < n; ++i) {
            float w = 0.0f;
            in.get(w);
            route.pointWidths().push_back(w);
        }
    }

    K3D::cFileData references;
    if (!readFile(routeReferencesName(course), references)) return false;
    {
        ByteReader in(references.data(), static_cast<std::size_t>(references.size()));
        if (!readPoints(in, route.points())) return false;
        std::int32_t hasSubRoute = 0;
        // A value other than 0 and 1 fails the load instead of being taken as a yes.
        if (!in.get(hasSubRoute) || (hasSubRoute != 0 && hasSubRoute != 1)) return false;
        if (hasSubRoute == 1) {
            auto sub = std::make_unique<cCourseRoute>();
            // Taken before the move: sub is null afterwards, while the object itself stays where
            // it is and can still be filled.
            cCourseRoute& subRoute = *sub;
            route.adoptSubRoute(std::move(sub));
            if (!readPoints(in, subRoute.points())) return false;
        }
    }

    K3D::cFileData variant;
    if (!readFile(routeVariantName(course, miles, furlongs, yards), variant)) return false;
    ByteReader in(variant.data(), static_cast<std::size_t>(variant.size()));
    if (!readVariantHead(in, route, scene, true)) return false;
    if (!readMarks(in, route, true)) return false;
    std::int32_t s = 0;
    if (!readCount(in, s, sizeof(FencePlacement))) return false;
    for (std::int32_t i = 0; i < s; ++i) {
        FencePlacement placement;
        in.get(placement);
        // The index is the only link between a placement and its fence, so the file must keep the
        // scene's fence order.
        if (scene) scene->addFencePlacement(i, placement);
    }
    // Comes last, when points, race path and marks are all in the route; a failed load never gets
    // here.
    if (!routeOnly) route.createMarkerObject();
    return true;
}

void loadRouteVariantFile(const std::string& path, cCourseRoute& route, cRouteScene& scene) {
    route.reset();
    K3D::cFileData file;
    if (!file.load(path.c_str())) return;
    // The editor's own files: read as far as they hold together, without the race view's limits
    // on marks.
    ByteReader in(file.data(), static_cast<std::size_t>(file.size()));
    // Here the stored boards are used and marks at 100 percent or more are kept. Reading stops at
    // the first part that fails, and what came before it stays in the route and the scene.
    if (readVariantHead(in, route, &scene, false) && readMarks(in, route, false)) {
        std::int32_t s = 0;
        // The placements are stepped over and not handed to the scene.
        if (readCount(in, s, sizeof(FencePlacement))) in.skip(static_cast<std::size_t>(s) * sizeof(FencePlacement));
    }
    // Runs even when the file broke off early, on whatever the route holds by then.
    route.createMarkerObject();
}

bool saveRouteWidthFile(const std::string& path, const std::vector<float>& widths) {
    std::FILE* f = platform::openFile(path.c_str(), "wb");
    if (!f) return false;
    // The smallest width goes first, where loadRouteData reads the track width. Widths 20, 18 and
    // 22 are written as 18, 3, 20, 18, 22.
    float smallest = 9999999.0f;
    for (float w : widths) smallest = std::min(smallest, w);
    put(f, smallest);
    put(f, static_cast<std::int32_t>(widths.size()));
    for (float w : widths) put(f, w);
    return std::fclose(f) == 0;
}

bool saveRouteReferencesFile(const std::string& path, const std::vector<RoutePoint>& points,
                             const std::vector<RoutePoint>* subRoute) {
    std::FILE* f = platform::openFile(path.c_str(), "wb");
    if (!f) return false;
    put(f, static_cast<std::int32_t>(points.size()));
    if (!points.empty()) std::fwrite(points.data(), sizeof(RoutePoint), points.size(), f);
    // The flag tells a missing sub-route from an empty one: null writes 0 and ends the file, an
    // empty vector writes 1 and a count of 0 and loads as a sub-route without points.
    put(f, static_cast<std::int32_t>(subRoute ? 1 : 0));
    if (subRoute) {
        put(f, static_cast<std::int32_t>(subRoute->size()));
        if (!subRoute->empty()) std::fwrite(subRoute->data(), sizeof(RoutePoint), subRoute->size(), f);
    }
    return std::fclose(f) == 0;
}

bool saveRouteVariantFile(const std::string& path, const cCourseRoute& route, const cRouteScene& scene) {
    std::FILE* f = platform::openFile(path.c_str(), "wb");
    if (!f) return false;
    put(f, route.raceDistance());
    put(f, static_cast<std::int32_t>(route.startIndex()));
    put(f, static_cast<std::int32_t>(route.endIndex()));
    // Must equal the size of points(), since readVariantHead expects just this many lengths to
    // follow.
    put(f, static_cast<std::int32_t>(route.pointCount()));
    for (const RoutePoint& p : route.points()) put(f, p.segmentLength);
    put(f, static_cast<std::int32_t>(route.racePath().size()));
    for (std::int32_t index : route.racePath()) put(f, index);
    // Posts go before boards, as readVariantHead expects. The boards serve loadRouteVariantFile;
    // loadRouteData derives its own from the posts.
    for (const auto& records : {scene.postRecords(), scene.boardRecords()}) {
        put(f, static_cast<std::int32_t>(records.size()));
        for (const PostRecord& r : records) put(f, r);
    }
    put(f, static_cast<std::int32_t>(route.bends().size()));
    for (const BendRecord& b : route.bends()) put(f, b);
    put(f, static_cast<std::uint8_t>(route.isLeftHanded() ? 1 : 0));
    put(f, static_cast<std::int32_t>(route.obstacleMarks().size()));
    for (const ObstacleMark& m : route.obstacleMarks()) {
        put(f, m.percent);
        put(f, m.number);
    }
    // Held in a local so that the count and the records come from the same call.
    const std::vector<FencePlacement> fences = scene.fencePlacements();
    put(f, static_cast<std::int32_t>(fences.size()));
    for (const FencePlacement& p : fences) put(f, p);
    return std::fclose(f) == 0;
}

}  // namespace course
