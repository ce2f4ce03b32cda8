// How a textured mesh of a placed object shows its picture in the world: its centre, and the side
// it reads from (where the picture's u runs to the viewer's right and v downwards); a mirrored
// picture is one seen from the other side.
#pragma once

#include <cmath>
#include <cstddef>

#include "course/scene/scene_mesh.h"
#include "engine3d/core/frame_record.h"
#include "engine3d/core/frame_tree.h"
#include "engine3d/core/maths_matrix.h"
#include "engine3d/core/maths_vector.h"
#include "engine3d/core/object_table.h"
#include "engine3d/core/vertex_format.h"

namespace picturetest {

inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return Vec3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
inline float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 unit(const Vec3& v) {
    const float n = std::sqrt(dot(v, v));
    return n > 0.0f ? v / n : v;
}

inline Vec3 vertexAt(const K3D::cMesh& mesh, int i, const Mat4& world) {
    vertexLayout layout;
    fvfDecode(mesh.fvf, &layout);
    const float* w = reinterpret_cast<const float*>(mesh.vertices.data() +
                                                    static_cast<std::size_t>(i) * static_cast<std::size_t>(mesh.vertexSize));
    Vec3 out;
    vec3TransformCoord(out, Vec3(w[layout.x], w[layout.y], w[layout.z]), world);
    return out;
}

// The object's world transform brought up to date, through the frame that carries the mesh.
inline Mat4 meshWorld(int object, const K3D::cMesh& mesh) {
    objectRecord* o = objectGet(object);
    objectUpdateMatrix(o);
    Mat4 world = o->worldMatrix;
    for (frameRecord* f : o->frames)
        if (f && f->mesh.get() == &mesh) mat4Multiply(world, f->combinedMatrix, o->worldMatrix);
    return world;
}

struct PictureView {
    Vec3 centre;
    Vec3 facing;  // towards the side the picture reads from
};

inline PictureView pictureView(const K3D::cMesh& mesh, const Mat4& world) {
    PictureView p;
    Vec3 sum;
    for (int k = 0; k < mesh.vertexCount; ++k) sum += vertexAt(mesh, k, world);
    p.centre = sum / static_cast<float>(mesh.vertexCount);
    // The picture's directions over the first triangle: p = p0 + e1 du + e2 dv solved for the
    // world step of a unit of u and of v.
    const Vec3 p0 = vertexAt(mesh, 0, world), p1 = vertexAt(mesh, 1, world), p2 = vertexAt(mesh, 2, world);
    float u[3], v[3];
    for (int k = 0; k < 3; ++k) course::scenemesh::vertexUV(mesh, k, u[k], v[k]);
    const float du1 = u[1] - u[0], dv1 = v[1] - v[0], du2 = u[2] - u[0], dv2 = v[2] - v[0];
    const float det = du1 * dv2 - du2 * dv1;
    const Vec3 e1 = p1 - p0, e2 = p2 - p0;
    const Vec3 alongU = (e1 * dv2 - e2 * dv1) / det, alongV = (e2 * du1 - e1 * du2) / det;
    // Read from n, u runs to the right and v down: right = up x look with look = -n.
    p.facing = unit(cross(alongU, alongV));
    return p;
}

// The viewer's right when reading a picture that faces them along facing.
inline Vec3 readersRight(const Vec3& facing) { return unit(cross(Vec3(0.0f, 1.0f, 0.0f), facing * -1.0f)); }

}  // namespace picturetest
