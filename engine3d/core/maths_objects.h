// Numbered maths values 1..5000: three- and four-component vectors and 4 x 4 matrices in one
// table (a number holds one value of any kind), made, filled, combined and read by command.
#pragma once

#include <algorithm>

#include "engine3d/core/maths_matrix.h"

constexpr int kMaxMathsObjectNumber = 5000;
constexpr int kKindVector3 = 2;
constexpr int kKindVector4 = 3;
constexpr int kKindMatrix = 4;

class Vector3 : public BaseVector {
public:
    int kind() const override { return kKindVector3; }
    Vec3 v;
};

class Vector4 : public BaseVector {
public:
    int kind() const override { return kKindVector4; }
    Vec4 v;
};

class Matrix : public BaseVector {
public:
    Matrix() { std::fill(v.data(), v.data() + 16, 0.0f); }
    int kind() const override { return kKindMatrix; }
    Mat4 v;
};

struct engineSettingsRecord;

// Lookup by kind: none when the number is empty or holds another kind.
Vector3* vector3Find(int number);
Vector4* vector4Find(int number);
Matrix* matrixFind(int number);
bool mathsObjectExists(int number);
bool mathsObjectIsKind(int number, int kind);
void mathsClearAll();
void mathsAttach(engineSettingsRecord* settings);
// 0 clears every value, 1 marks the module ready.
void mathsRefresh(int mode);
bool mathsReady();
int mathsObjectCount();

bool vector3Make(int number);
bool vector3Delete(int number);
void vector3Set(int number, float x, float y, float z);
float vector3X(int number);
float vector3Y(int number);
float vector3Z(int number);
// (0, 0, 0) when missing.
Vec3 vector3Get(int number);
void vector3Copy(int result, int source);
void vector3Add(int result, int a, int b);
void vector3Subtract(int result, int a, int b);
void vector3Multiply(int number, float s);
void vector3Divide(int number, float s);
bool vector3Equal(int a, int b);
bool vector3NotEqual(int a, int b);
void vector3BaryCentric(int result, int a, int b, int c, float f, float g);

bool vector4Make(int number);
bool vector4Delete(int number);
void vector4Set(int number, float x, float y, float z, float w);
float vector4X(int number);
float vector4Y(int number);
float vector4Z(int number);
float vector4W(int number);
// All 0 when missing.
Vec4 vector4Get(int number);
void vector4Copy(int result, int source);
void vector4Add(int result, int a, int b);
void vector4Subtract(int result, int a, int b);
void vector4Multiply(int number, float s);
void vector4Divide(int number, float s);
bool vector4Equal(int a, int b);
bool vector4NotEqual(int a, int b);
float vector4Length(int number);
float vector4SquaredLength(int number);
void vector4Lerp(int result, int a, int b, float s);
void vector4Maximize(int result, int a, int b);
void vector4Minimize(int result, int a, int b);
void vector4Normalize(int result, int source);
void vector4Scale(int result, int source, float s);
void vector4BaryCentric(int result, int a, int b, int c, float f, float g);
void vector4CatmullRom(int result, int a, int b, int c, int d, float s);
void vector4Hermite(int result, int a, int tangentA, int b, int tangentB, float s);

bool matrixMake(int number);
bool matrixDelete(int number);
// out untouched when missing.
void matrixGet(int number, Mat4& out);
// Element 0..15, row-major; 0 when missing or past 15.
float matrixElement(int number, int index);
void matrixCopy(int result, int source);
void matrixAdd(int result, int a, int b);
void matrixSubtract(int result, int a, int b);
void matrixMultiply(int result, int a, int b);
void matrixScale(int number, float s);
void matrixDivide(int number, float s);
// Bit for bit.
bool matrixEqual(int a, int b);
bool matrixNotEqual(int a, int b);
