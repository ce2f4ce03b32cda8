// The numbered maths values.
#include "engine3d/core/maths_objects.h"

#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace {

// Keeps vectors and matrices in one table under numbers chosen by the caller, and offers
// arithmetic on them by number. The kinds share the numbers, so a number holds one value of one
// kind at a time. Typed access goes through get, which checks range, presence and kind; with and
// read build on it, so an operation on a missing or mismatched number changes nothing and a
// component query answers 0. A result number must therefore have been made beforehand with the
// right kind. The table owns the values, and pointers handed out last only until that number is
// made again, deleted or cleared.
std::map<int, std::unique_ptr<BaseVector>> values;
engineSettingsRecord* attachedSettings = nullptr;
// Set by mathsAttach or by mathsRefresh with mode 1; clearing the table leaves it as it is.
bool ready = false;

// Number 0 and negative numbers are never valid.
bool inRange(int number) { return number >= 1 && number <= kMaxMathsObjectNumber; }

// The kind is compared with that of a fresh T, and this check is what makes the static_cast below
// valid. Null stands for out of range, unused and another kind alike.
template <typename T>
T* get(int number) {
    if (!inRange(number)) return nullptr;
    auto at = values.find(number);
    if (at == values.end() || at->second->kind() != T().kind()) return nullptr;
    return static_cast<T*>(at->second.get());
}

// Replaces whatever the number held.
template <typename T>
bool make(int number) {
    if (!inRange(number)) return false;
    // Assigning destroys the previous value, of whatever kind, so a pointer found earlier for this
    // number dangles afterwards.
    values[number] = std::make_unique<T>();
    return true;
}

// Goes through get so that deleting with the wrong kind answers false and leaves the value in
// place.
template <typename T>
bool remove(int number) {
    if (!get<T>(number)) return false;
    values.erase(number);
    return true;
}

// f on the values when every number holds one of the kind.
template <typename T, typename F>
void with(int a, F f) {
    if (T* x = get<T>(a)) f(x->v);
}

// The same number may be given more than once; the references then name one value, so f must
// finish reading its inputs before it writes the result.
template <typename T, typename F>
void with(int a, int b, F f) {
    T *x = get<T>(a), *y = get<T>(b);
    if (x && y) f(x->v, y->v);
}

// All or nothing: one missing operand leaves the result as it was.
template <typename T, typename F>
void with(int a, int b, int c, F f) {
    T *x = get<T>(a), *y = get<T>(b), *z = get<T>(c);
    if (x && y && z) f(x->v, y->v, z->v);
}

template <typename T, typename F>
void with(int a, int b, int c, int d, F f) {
    T *x = get<T>(a), *y = get<T>(b), *z = get<T>(c), *w = get<T>(d);
    if (x && y && z && w) f(x->v, y->v, z->v, w->v);
}

template <typename T, typename F>
void with(int a, int b, int c, int d, int e, F f) {
    T *x = get<T>(a), *y = get<T>(b), *z = get<T>(c), *w = get<T>(d), *u = get<T>(e);
    if (x && y && z && w && u) f(x->v, y->v, z->v, w->v, u->v);
}

// The 0 for a missing value looks the same as a stored 0; mathsObjectIsKind tells them apart.
template <typename T, typename G>
float read(int number, G g) {
    T* x = get<T>(number);
    return x ? g(x->v) : 0.0f;
}

// A missing operand counts as not equal, even when both are missing, so the NotEqual queries
// answer true for it.
template <typename T>
bool equal(int a, int b) {
    bool same = false;
    with<T>(a, b, [&](const auto& x, const auto& y) { same = x == y; });
    return same;
}

// The exact type of pick selects the two-argument overload when std::max<float> or std::min<float>
// is passed.
Vec4 perComponent(const Vec4& a, const Vec4& b, const float& (*pick)(const float&, const float&)) {
    return Vec4(pick(a.x, b.x), pick(a.y, b.y), pick(a.z, b.z), pick(a.w, b.w));
}

// The D3DX operators and functions work in the base type; this brings their result back to a Vec4.
Vec4 vec4Of(const D3DXVECTOR4& v) { return Vec4(v.x, v.y, v.z, v.w); }

}  // namespace

// The table keeps ownership of what the three finders return.
Vector3* vector3Find(int number) { return get<Vector3>(number); }
Vector4* vector4Find(int number) { return get<Vector4>(number); }
Matrix* matrixFind(int number) { return get<Matrix>(number); }

// True for a value of any kind.
bool mathsObjectExists(int number) { return inRange(number) && values.count(number) != 0; }

bool mathsObjectIsKind(int number, int kind) {
    // An out-of-range number is turned into the end iterator, so that one test covers both it and
    // an unused number.
    auto at = inRange(number) ? values.find(number) : values.end();
    return at != values.end() && at->second->kind() == kind;
}

void mathsClearAll() { values.clear(); }

void mathsAttach(engineSettingsRecord* settings) {
    attachedSettings = settings;
    ready = true;
}

// Mode 0 empties the table and leaves the ready flag alone, mode 1 only sets the flag, and other
// values do nothing.
void mathsRefresh(int mode) {
    if (mode == 0) mathsClearAll();
    if (mode == 1) ready = true;
}

bool mathsReady() { return ready; }
// Counts vectors and matrices together.
int mathsObjectCount() { return static_cast<int>(values.size()); }

// ---- three components ----

bool vector3Make(int number) { return make<Vector3>(number); }
bool vector3Delete(int number) { return remove<Vector3>(number); }

// Sets an existing vector; it does not create one.
void vector3Set(int number, float x, float y, float z) {
    with<Vector3>(number, [&](Vec3& v) { v = Vec3(x, y, z); });
}

float vector3X(int number) { return read<Vector3>(number, [](const Vec3& v) { return v.x; }); }
float vector3Y(int number) { return read<Vector3>(number, [](const Vec3& v) { return v.y; }); }
float vector3Z(int number) { return read<Vector3>(number, [](const Vec3& v) { return v.z; }); }

Vec3 vector3Get(int number) {
    Vector3* x = get<Vector3>(number);
    return x ? x->v : Vec3();
}

void vector3Copy(int result, int source) {
    with<Vector3>(result, source, [](Vec3& r, const Vec3& s) { r = s; });
}

void vector3Add(int result, int a, int b) {
    with<Vector3>(result, a, b, [](Vec3& r, const Vec3& x, const Vec3& y) { r = x + y; });
}

void vector3Subtract(int result, int a, int b) {
    with<Vector3>(result, a, b, [](Vec3& r, const Vec3& x, const Vec3& y) { r = x - y; });
}

void vector3Multiply(int number, float s) {
    with<Vector3>(number, [&](Vec3& v) { v = v * s; });
}

// Multiplies by the reciprocal, without a guard: for s = 0 the factor is infinite, and a component
// that is 0 becomes not-a-number.
void vector3Divide(int number, float s) {
    with<Vector3>(number, [&](Vec3& v) { v = v * (1.0f / s); });
}

bool vector3Equal(int a, int b) { return equal<Vector3>(a, b); }
bool vector3NotEqual(int a, int b) { return !vector3Equal(a, b); }

// f weighs the edge from a to b and g the edge from a to c: both 0 gives a, f = 1 alone gives b, a
// third each gives the centroid. With x values 0, 4 and 8, f = 0.5 and g = 0.25 give 2 + 2 = 4.
void vector3BaryCentric(int result, int a, int b, int c, float f, float g) {
    with<Vector3>(result, a, b, c, [&](Vec3& r, const Vec3& x, const Vec3& y, const Vec3& z) {
        r = x + (y - x) * f + (z - x) * g;
    });
}

// ---- four components ----

bool vector4Make(int number) { return make<Vector4>(number); }
bool vector4Delete(int number) { return remove<Vector4>(number); }

void vector4Set(int number, float x, float y, float z, float w) {
    with<Vector4>(number, [&](Vec4& v) { v = Vec4(x, y, z, w); });
}

float vector4X(int number) { return read<Vector4>(number, [](const Vec4& v) { return v.x; }); }
float vector4Y(int number) { return read<Vector4>(number, [](const Vec4& v) { return v.y; }); }
float vector4Z(int number) { return read<Vector4>(number, [](const Vec4& v) { return v.z; }); }
float vector4W(int number) { return read<Vector4>(number, [](const Vec4& v) { return v.w; }); }

Vec4 vector4Get(int number) {
    Vector4* x = get<Vector4>(number);
    return x ? x->v : Vec4();
}

void vector4Copy(int result, int source) {
    with<Vector4>(result, source, [](Vec4& r, const Vec4& s) { r = s; });
}

void vector4Add(int result, int a, int b) {
    with<Vector4>(result, a, b, [](Vec4& r, const Vec4& x, const Vec4& y) { r = vec4Of(x + y); });
}

void vector4Subtract(int result, int a, int b) {
    with<Vector4>(result, a, b, [](Vec4& r, const Vec4& x, const Vec4& y) { r = vec4Of(x - y); });
}

void vector4Multiply(int number, float s) {
    with<Vector4>(number, [&](Vec4& v) { v = vec4Of(v * s); });
}

// No guard: a division by 0 gives infinities.
void vector4Divide(int number, float s) {
    with<Vector4>(number, [&](Vec4& v) { v = vec4Of(v * (1.0f / s)); });
}

bool vector4Equal(int a, int b) { return equal<Vector4>(a, b); }
bool vector4NotEqual(int a, int b) { return !vector4Equal(a, b); }

// w counts as a full component: (1, 2, 2, 4) gives 25, hence a length of 5.
float vector4SquaredLength(int number) {
    return read<Vector4>(number, [](const Vec4& v) { return v.x * v.x + v.y * v.y + v.z * v.z + v.w * v.w; });
}

float vector4Length(int number) { return std::sqrt(vector4SquaredLength(number)); }

// s is not clamped: from 2 to 6, 0.25 gives 3 and 1.5 gives 8, beyond b.
void vector4Lerp(int result, int a, int b, float s) {
    with<Vector4>(result, a, b, [&](Vec4& r, const Vec4& x, const Vec4& y) { r = vec4Of(x + (y - x) * s); });
}

// Chosen per component, so the result may equal neither input: (1, 5, 0, 0) and (3, 2, 0, 0) give
// (3, 5, 0, 0).
void vector4Maximize(int result, int a, int b) {
    with<Vector4>(result, a, b, [](Vec4& r, const Vec4& x, const Vec4& y) { r = perComponent(x, y, std::max<float>); });
}

void vector4Minimize(int result, int a, int b) {
    with<Vector4>(result, a, b, [](Vec4& r, const Vec4& x, const Vec4& y) { r = perComponent(x, y, std::min<float>); });
}

void vector4Normalize(int result, int source) {
    with<Vector4>(result, source, [](Vec4& r, const Vec4& s) {
        // Writing to a local first keeps the call correct when result and source are the same
        // number.
        D3DXVECTOR4 out;
        D3DXVec4Normalize(&out, &s);
        r = vec4Of(out);
    });
}

// Unlike vector4Multiply, leaves the source alone unless it is also the result.
void vector4Scale(int result, int source, float s) {
    with<Vector4>(result, source, [&](Vec4& r, const Vec4& v) { r = vec4Of(v * s); });
}

void vector4BaryCentric(int result, int a, int b, int c, float f, float g) {
    with<Vector4>(result, a, b, c, [&](Vec4& r, const Vec4& x, const Vec4& y, const Vec4& z) {
        r = vec4Of(x + (y - x) * f + (z - x) * g);
    });
}

// The curve runs from b at s = 0 to c at s = 1; a and d only shape the slope at its ends.
void vector4CatmullRom(int result, int a, int b, int c, int d, float s) {
    with<Vector4>(result, a, b, c, d, [&](Vec4& r, const Vec4& p0, const Vec4& p1, const Vec4& p2, const Vec4& p3) {
        D3DXVECTOR4 out;
        D3DXVec4CatmullRom(&out, &p0, &p1, &p2, &p3, s);
        r = vec4Of(out);
    });
}

// Each point is followed by its own tangent, the order D3DXVec4Hermite takes. s = 0 gives a and s
// = 1 gives b.
void vector4Hermite(int result, int a, int tangentA, int b, int tangentB, float s) {
    with<Vector4>(result, a, tangentA, b, tangentB,
                  [&](Vec4& r, const Vec4& p1, const Vec4& t1, const Vec4& p2, const Vec4& t2) {
                      D3DXVECTOR4 out;
                      D3DXVec4Hermite(&out, &p1, &t1, &p2, &t2, s);
                      r = vec4Of(out);
                  });
}

// ---- matrices ----

bool matrixMake(int number) { return make<Matrix>(number); }
bool matrixDelete(int number) { return remove<Matrix>(number); }

// out keeps its content when the number holds no matrix, so the caller should fill it beforehand.
void matrixGet(int number, Mat4& out) {
    with<Matrix>(number, [&](const Mat4& m) { out = m; });
}

// The index counts along the rows, row * 4 + column: 13 is row 3, column 1, the y translation. An
// index outside 0 to 15 reads as 0.
float matrixElement(int number, int index) {
    if (index < 0 || index > 15) return 0.0f;
    return read<Matrix>(number, [&](const Mat4& m) { return m.data()[index]; });
}

void matrixCopy(int result, int source) {
    with<Matrix>(result, source, [](Mat4& r, const Mat4& s) { r = s; });
}

void matrixAdd(int result, int a, int b) {
    with<Matrix>(result, a, b, [](Mat4& r, const Mat4& x, const Mat4& y) { r = x + y; });
}

void matrixSubtract(int result, int a, int b) {
    with<Matrix>(result, a, b, [](Mat4& r, const Mat4& x, const Mat4& y) { r = x - y; });
}

// Order matters: a applies first, then b.
void matrixMultiply(int result, int a, int b) {
    with<Matrix>(result, a, b, [](Mat4& r, const Mat4& x, const Mat4& y) { mat4Multiply(r, x, y); });
}

// Scales all 16 elements, the last one included, so this is not the geometric scaling that
// mat4Scaling builds.
void matrixScale(int number, float s) {
    with<Matrix>(number, [&](Mat4& m) { m *= s; });
}

// As with the vectors, s = 0 turns zero elements into not-a-number.
void matrixDivide(int number, float s) {
    with<Matrix>(number, [&](Mat4& m) { m *= 1.0f / s; });
}

// Compares bits, so matrices differing only in 0 against -0 are not equal.
bool matrixEqual(int a, int b) { return equal<Matrix>(a, b); }
bool matrixNotEqual(int a, int b) { return !matrixEqual(a, b); }
