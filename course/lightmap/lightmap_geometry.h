// Light-map geometry: world-space triangles of a queued limb, grouped into charts that share one
// grid of lumels.
#pragma once

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "engine3d/core/maths_vector.h"

namespace K3D {
class cMesh;
}
struct frameRecord;
struct objectRecord;
struct LightMapPage;

namespace lightmap {

inline float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(const Vec3& a) { return std::sqrt(dot(a, a)); }
inline Vec3 normalised(const Vec3& a) {
    const float l = length(a);
    return l > 0 ? a / l : a;
}

// A light-map triangle in world space, projected along its dominant axis.
struct LMPoly {
    virtual ~LMPoly() = default;
    virtual int kind() const { return 0; }
    virtual bool isCurved() const { return false; }
    virtual Vec3 normalAt(const Vec3&) const { return normal; }
    virtual Vec3 normalNear(const Vec3&) const { return normal; }

    void project();
    float area2D();
    bool inside(float u, float v) const;
    // Squared 2D distance to the nearest boundary point, written to (nu, nv); 0 inside.
    float nearestBoundary(float u, float v, float& nu, float& nv) const;
    Vec3 lift(float u, float v) const;
    float coordU(const Vec3& p) const { return p[axisU]; }
    float coordV(const Vec3& p) const { return p[axisV]; }

    float minU = 0, minV = 0, extentU = 0, extentV = 0;
    std::array<Vec3, 3> vertex;
    Vec3 normal;
    int axisU = 2, axisV = 1, axisW = 0;
    float area = -1.0f;
    float planeDistance = 0;
    int winding = 1;
    // Vertex numbers in the mesh whose light-map set receives the coordinates.
    std::array<int, 3> meshVertex{};
    float lumelSize = 1.0f;
};

// A triangle with a normal per vertex, blended across its face.
struct LMCurvedPoly : LMPoly {
    int kind() const override { return 1; }
    bool isCurved() const override { return true; }
    Vec3 normalAt(const Vec3& p) const override;
    Vec3 normalNear(const Vec3& p) const override { return normalAt(p); }
    std::array<Vec3, 3> vertexNormal;
};

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// Polygons sharing one lumel grid.
struct LightMapChart {
    float extentU = 0, extentV = 0;
    float unsnappedExtentU = 0, unsnappedExtentV = 0;
    float minU = 0, minV = 0;
    float unsnappedMinU = 0, unsnappedMinV = 0;
    int gridWidth = 0, gridHeight = 0;
    int pageX = 0, pageY = 0;
    std::vector<Rgb> colours;  // column-major: column i, row k at i * gridHeight + k
    float lumelSize = 1.0f;
    std::vector<std::unique_ptr<LMPoly>> polygons;
};

// The curved-surface refinement settings: a curved chart smaller than threshold lumels (or any
// curved chart when it is below 0) gets lumels factor times finer.
struct RefinementSettings {
    float threshold = -1.0f;
    float factor = 1.0f;
};

// One queued limb.
struct LightMapObject {
    K3D::cMesh* mesh = nullptr;
    frameRecord* limb = nullptr;
    objectRecord* object = nullptr;
    std::vector<std::unique_ptr<LMPoly>> polygons;  // newest first
    std::vector<std::unique_ptr<LightMapChart>> charts;
    int polygonCount = 0;
    int stage = 0;
    float lumelSize = 1.0f;
    bool isExplicit = false;
    int objectNumber = 0;
    int limbIndex = 0;
    int texCoordSet = 1;
    LightMapPage* page = nullptr;

    // Reads the limb's triangles into polygons (the mesh is turned into the light-map vertex
    // format first).
    void buildPolygons(const struct EngineOps& ops);
    void buildCharts(float lumelSize, int border, const RefinementSettings& refine);
    void sortCharts();
    void resizeCharts(float lumelSize, int border, const RefinementSettings& refine);
    bool fitsPage(int pageWidth, int pageHeight) const;
};

// Makes a polygon from three world positions and vertex normals; null for a degenerate one.
std::unique_ptr<LMPoly> makeCurvedPoly(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& na, const Vec3& nb,
                                       const Vec3& nc);
// Sizes a chart for lumel size q.
void sizeChart(LightMapChart& chart, float q, int border, const RefinementSettings& refine);

}  // namespace lightmap
