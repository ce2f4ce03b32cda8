// The framework's 4 x 4 matrices and 3-vectors (row-major, row vectors multiplied on the left, as
// Direct3D has them), small value records, and the framework's last-error text.
#pragma once

#include <cstdint>

struct KVector3 {
    float x = 0, y = 0, z = 0;

    KVector3() = default;
    KVector3(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}
    void set(float vx, float vy, float vz) {
        x = vx;
        y = vy;
        z = vz;
    }
    float length() const;
    float dot(const KVector3& other) const;
    KVector3 cross(const KVector3& other) const;
    // Unit length; a zero vector stays as it is.
    void normalize();
    // (a - b) x (c - b), not normalised.
    static KVector3 triangleNormal(const KVector3& a, const KVector3& b, const KVector3& c);
};

struct KMatrix {
    float m[4][4] = {};   // m[row][column]; a point p becomes p · M, translation in the fourth row

    static KMatrix identity();
    static KMatrix translation(float x, float y, float z);
    static KMatrix scaling(float x, float y, float z);
    // Rotations by an angle in radians.
    static KMatrix rotationX(float angle);
    static KMatrix rotationY(float angle);
    static KMatrix rotationZ(float angle);
    // Left-handed projections and view.
    static KMatrix orthographic(float width, float height, float zNear, float zFar);
    static KMatrix perspective(float fieldOfView, float aspect, float zNear, float zFar);
    static KMatrix lookAt(const KVector3& eye, const KVector3& target, const KVector3& up);
    // a · b: row i of the result is row i of a times b.
    static KMatrix multiply(const KMatrix& a, const KMatrix& b);

    float determinant() const;
    // The cofactor inverse; the identity when the determinant is not above 0.
    KMatrix inverse() const;
    // (x, y, z, 1) · M, divided by w unless w is 0.
    KVector3 transformPoint(const KVector3& p) const;
    // As above; w is returned, 1 when it came out 0 (x, y, z then undivided).
    KVector3 transformPoint(const KVector3& p, float& w) const;
};

inline KMatrix operator*(const KMatrix& a, const KMatrix& b) { return KMatrix::multiply(a, b); }

struct KVector2 {
    float x = 0, y = 0;
    void set(float vx, float vy) {
        x = vx;
        y = vy;
    }
};

struct KRectangle {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    void set(float left, float top, float right, float bottom) {
        x1 = left;
        y1 = top;
        x2 = right;
        y2 = bottom;
    }
};

struct KIntRecord {
    std::int32_t v[6] = {0, 0, 0, 0, 0, 0};
    void set(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t e, std::int32_t f) {
        v[0] = a;
        v[1] = b;
        v[2] = c;
        v[3] = d;
        v[4] = e;
        v[5] = f;
    }
};

// Keeps the text as the framework's last error and returns false, for "return kSetLastError(...)".
bool kSetLastError(const char* text);
const char* kGetLastError();
