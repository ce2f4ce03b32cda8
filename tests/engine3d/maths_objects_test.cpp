// Numbered maths values: one table for the three kinds, the arithmetic against hand-worked
// values, float and bitwise equality, and numbers outside 1..5000 or of another kind.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine3d/core/maths_objects.h"

namespace {

// Checks a process-wide table of numbered vectors and matrices through its free functions. The
// fixture empties the table before and after a test, so the small numbers reused between tests
// start out free. A test makes its numbers first, fills them, then runs commands that name the
// destination before the operands, and reads results back by number. Because results stay in the
// table, later steps often use what earlier ones left there, so the order of statements matters.
// The last test instead feeds bad numbers to the commands and checks that three known values
// survive.
class MathsObjects : public ::testing::Test {
protected:
    void SetUp() override { mathsClearAll(); }
    void TearDown() override { mathsClearAll(); }
};

// Reads the components back through the four accessors and allows a small error, since results
// such as 0.2 have no exact binary form.
void expectVec4(int number, float x, float y, float z, float w, float tolerance = 1e-5f) {
    EXPECT_NEAR(vector4X(number), x, tolerance);
    EXPECT_NEAR(vector4Y(number), y, tolerance);
    EXPECT_NEAR(vector4Z(number), z, tolerance);
    EXPECT_NEAR(vector4W(number), w, tolerance);
}

TEST_F(MathsObjects, ANumberHoldsOneValueOfAnyKind) {
    ASSERT_TRUE(matrixMake(5));
    EXPECT_TRUE(mathsObjectIsKind(5, kKindMatrix));
    EXPECT_EQ(matrixElement(5, 0), 0.0f);  // zeros, not the identity
    // Making a vector under a number that holds a matrix succeeds and replaces it, which is why
    // the count below is 1 and not 2.
    ASSERT_TRUE(vector3Make(5));
    EXPECT_TRUE(mathsObjectIsKind(5, kKindVector3));
    EXPECT_EQ(mathsObjectCount(), 1);
    // Starts as the identity so that any write shows: matrixGet must leave its output alone when
    // the number holds another kind.
    Mat4 untouched = mat4Identity();
    matrixGet(5, untouched);
    EXPECT_EQ(untouched, mat4Identity());
    EXPECT_FALSE(matrixDelete(5));  // not a matrix
    EXPECT_FALSE(vector4Delete(5));
    EXPECT_TRUE(vector3Delete(5));
    EXPECT_FALSE(mathsObjectExists(5));
    EXPECT_FALSE(vector3Delete(5));
    vector3Make(1);
    vector4Make(2);
    mathsRefresh(2);  // nothing
    EXPECT_EQ(mathsObjectCount(), 2);
    // Of the arguments tried here, 0 is the one that empties the table; 2 has just left both
    // vectors in place.
    mathsRefresh(0);
    EXPECT_EQ(mathsObjectCount(), 0);
    mathsRefresh(1);
    EXPECT_TRUE(mathsReady());
}

TEST_F(MathsObjects, ThreeComponentArithmetic) {
    for (int n : {1, 2, 3, 4}) ASSERT_TRUE(vector3Make(n));
    vector3Set(1, 1, 2, 3);
    vector3Set(2, 4, 6, 8);
    vector3Add(3, 1, 2);
    EXPECT_EQ(vector3Get(3), Vec3(5, 8, 11));
    // Operand order counts: 2 minus 1 gives (4 - 1, 6 - 2, 8 - 3). The next two commands then
    // change number 3 in place.
    vector3Subtract(3, 2, 1);
    EXPECT_EQ(vector3Get(3), Vec3(3, 4, 5));
    vector3Multiply(3, 2);
    EXPECT_EQ(vector3Get(3), Vec3(6, 8, 10));
    vector3Divide(3, 4);
    EXPECT_EQ(vector3Get(3), Vec3(1.5f, 2, 2.5f));
    // a + f (b - a) + g (c - a) with a = (1, 2, 3), b = (4, 6, 8), c = (1.5, 2, 2.5).
    vector3BaryCentric(4, 1, 2, 3, 0.5f, 2.0f);
    // First component: 1 + 0.5 * 3 + 2 * 0.5 = 3.5. The inputs are exact in binary, so plain
    // equality holds.
    EXPECT_EQ(vector3Get(4), Vec3(3.5f, 4, 4.5f));
    vector3Copy(4, 1);
    EXPECT_TRUE(vector3Equal(4, 1));
    EXPECT_FALSE(vector3NotEqual(4, 1));
    EXPECT_FALSE(vector3Equal(4, 2));
    vector3Set(1, 0, 0, 0);
    vector3Set(2, -0.0f, 0, 0);
    EXPECT_TRUE(vector3Equal(1, 2));  // as floats, -0 equals 0
    // Number 9 was never made. A missing operand makes Equal false and NotEqual true, so the two
    // stay opposites.
    EXPECT_FALSE(vector3Equal(1, 9));
    EXPECT_TRUE(vector3NotEqual(1, 9));
    EXPECT_EQ(vector3X(9), 0.0f);
}

TEST_F(MathsObjects, FourComponentArithmetic) {
    for (int n = 1; n <= 9; ++n) ASSERT_TRUE(vector4Make(n));
    vector4Set(1, 1, 2, 2, 4);
    vector4Set(2, 3, 0, -2, 1);
    EXPECT_EQ(vector4Length(1), 5.0f);  // sqrt(1 + 4 + 4 + 16)
    EXPECT_EQ(vector4SquaredLength(1), 25.0f);
    vector4Add(3, 1, 2);
    expectVec4(3, 4, 2, 0, 5);
    vector4Subtract(3, 1, 2);
    expectVec4(3, -2, 2, 4, 3);
    vector4Lerp(3, 1, 2, 0.25f);
    // A quarter of the way from 1 to 2: 1 + 0.25 * 2 = 1.5 in x, 4 - 0.25 * 3 = 3.25 in w.
    expectVec4(3, 1.5f, 1.5f, 1, 3.25f);
    vector4Maximize(3, 1, 2);
    expectVec4(3, 3, 2, 2, 4);
    vector4Minimize(3, 1, 2);
    expectVec4(3, 1, 0, -2, 1);
    vector4Normalize(3, 1);
    expectVec4(3, 0.2f, 0.4f, 0.4f, 0.8f);
    vector4Scale(3, 1, -2);
    expectVec4(3, -2, -4, -4, -8);
    // Number 3 still holds the scaled (-2, -4, -4, -8) from above, so x is 3 - 2 - 1 = 0 and w is
    // 1 - 8 - 4 = -11.
    vector4BaryCentric(4, 1, 2, 3, 1, 1);  // a + (b - a) + (c - a) = b + c - a
    expectVec4(4, 0, -6, -8, -11);
    // The spline through the middle two points starts at the second and ends at the third.
    vector4CatmullRom(5, 4, 1, 2, 3, 0);
    expectVec4(5, 1, 2, 2, 4);
    vector4CatmullRom(5, 4, 1, 2, 3, 1);
    expectVec4(5, 3, 0, -2, 1);
    // Hermite at s = 0.5: weights 0.5, 0.125, 0.5, -0.125.
    vector4Set(6, 1, 0, 0, 0);
    // With a different unit axis in each of the four inputs, each component of the result is the
    // weight of one input.
    vector4Set(7, 0, 1, 0, 0);
    vector4Set(8, 0, 0, 1, 0);
    vector4Set(9, 0, 0, 0, 1);
    vector4Hermite(5, 6, 7, 8, 9, 0.5f);
    expectVec4(5, 0.5f, 0.125f, 0.5f, -0.125f);
    vector4Copy(5, 1);
    EXPECT_TRUE(vector4Equal(5, 1));
    vector4Multiply(5, 2);
    vector4Divide(5, 4);
    expectVec4(5, 0.5f, 1, 1, 2);
    vector4Divide(5, 0);  // no guard
    EXPECT_TRUE(std::isinf(vector4X(5)));
    // Zero over zero gives NaN, where the nonzero x above gave infinity.
    vector4Set(5, 0, 0, 0, 0);
    vector4Divide(5, 0);
    EXPECT_TRUE(std::isnan(vector4W(5)));
    EXPECT_EQ(vector4Get(12), Vec4());
}

TEST_F(MathsObjects, MatricesCombineAndCompareBitForBit) {
    for (int n : {1, 2, 3}) ASSERT_TRUE(matrixMake(n));
    EXPECT_TRUE(matrixEqual(1, 2));
    mat4Translation(matrixFind(1)->v, 1, 2, 3);
    mat4Scaling(matrixFind(2)->v, 2, 2, 2);
    // The translation sits in elements 12 to 14, so 1 and 3 become 2 and 6. With the factors
    // swapped they would stay 1 and 3.
    matrixMultiply(3, 1, 2);  // translate, then scale: the translation doubles
    EXPECT_EQ(matrixElement(3, 12), 2.0f);
    EXPECT_EQ(matrixElement(3, 14), 6.0f);
    EXPECT_EQ(matrixElement(3, 15), 1.0f);
    // Valid elements run from 0 to 15; an index on either side reads as 0.
    EXPECT_EQ(matrixElement(3, 16), 0.0f);
    EXPECT_EQ(matrixElement(3, -1), 0.0f);
    matrixAdd(3, 1, 2);
    EXPECT_EQ(matrixElement(3, 0), 3.0f);
    matrixSubtract(3, 1, 2);
    EXPECT_EQ(matrixElement(3, 0), -1.0f);
    matrixScale(3, 4);
    matrixDivide(3, 2);
    EXPECT_EQ(matrixElement(3, 0), -2.0f);
    matrixCopy(3, 1);
    Mat4 out;
    matrixGet(3, out);
    EXPECT_EQ(out, matrixFind(1)->v);
    // Negative zeros differ from zeros here.
    matrixFind(2)->v = matrixFind(1)->v;
    // This element was +0 in the copied translation, so the two matrices now differ in one sign
    // bit only.
    matrixFind(2)->v._21 = -0.0f;
    EXPECT_FALSE(matrixEqual(1, 2));
    EXPECT_TRUE(matrixNotEqual(1, 2));
}

TEST_F(MathsObjects, NumbersOutsideTheRangeOrOfAnotherKindDoNothing) {
    ASSERT_TRUE(vector3Make(1));
    ASSERT_TRUE(vector4Make(2));
    ASSERT_TRUE(matrixMake(3));
    vector3Set(1, 1, 2, 3);
    vector4Set(2, 1, 2, 3, 4);
    mat4Identity(matrixFind(3)->v);
    // Each entry puts the bad number in as a source, a destination or both. Where it is a source,
    // the destination is a live value, so a result computed from a missing operand would show up
    // as a change.
    const std::vector<std::pair<std::string, std::function<void(int)>>> commands = {
        {"vector3Set", [](int n) { vector3Set(n, 9, 9, 9); }},
        {"vector3Copy", [](int n) { vector3Copy(1, n); vector3Copy(n, 1); }},
        {"vector3Add", [](int n) { vector3Add(1, 1, n); vector3Add(n, 1, 1); }},
        {"vector3Subtract", [](int n) { vector3Subtract(1, n, 1); }},
        {"vector3Multiply", [](int n) { vector3Multiply(n, 9); }},
        {"vector3Divide", [](int n) { vector3Divide(n, 9); }},
        {"vector3BaryCentric", [](int n) { vector3BaryCentric(1, 1, n, 1, 1, 1); }},
        {"vector4Set", [](int n) { vector4Set(n, 9, 9, 9, 9); }},
        {"vector4Copy", [](int n) { vector4Copy(2, n); }},
        {"vector4Add", [](int n) { vector4Add(2, n, 2); }},
        {"vector4Lerp", [](int n) { vector4Lerp(2, 2, n, 0.5f); }},
        {"vector4Maximize", [](int n) { vector4Maximize(2, n, 2); }},
        {"vector4Normalize", [](int n) { vector4Normalize(2, n); vector4Normalize(n, 2); }},
        {"vector4Scale", [](int n) { vector4Scale(2, n, 2); }},
        {"vector4CatmullRom", [](int n) { vector4CatmullRom(2, 2, 2, n, 2, 0.5f); }},
        {"vector4Hermite", [](int n) { vector4Hermite(2, 2, 2, 2, n, 0.5f); }},
        {"vector4Divide", [](int n) { vector4Divide(n, 0); }},
        {"matrixCopy", [](int n) { matrixCopy(3, n); }},
        {"matrixMultiply", [](int n) { matrixMultiply(3, n, 3); }},
        {"matrixAdd", [](int n) { matrixAdd(3, 3, n); }},
        {"matrixScale", [](int n) { matrixScale(n, 0); }},
        {"deletes", [](int n) { vector3Delete(n); vector4Delete(n); matrixDelete(n); }},
        {"queries", [](int n) {
             EXPECT_FALSE(mathsObjectIsKind(n, kKindVector3));
             EXPECT_EQ(vector3Y(n), 0.0f);
             EXPECT_EQ(vector4Z(n), 0.0f);
             EXPECT_EQ(vector4Length(n), 0.0f);
             EXPECT_EQ(matrixElement(n, 0), 0.0f);
             EXPECT_FALSE(vector3Equal(1, n));
             EXPECT_FALSE(vector4Equal(n, 2));
             EXPECT_FALSE(matrixEqual(3, n));
         }},
    };
    // Two numbers below the range, one just above it, and 77, which is in range but was never
    // made.
    for (int n : {0, -1, kMaxMathsObjectNumber + 1, 77}) {
        for (const auto& [name, command] : commands) {
            SCOPED_TRACE(name + " on " + std::to_string(n));
            command(n);
            // Checked after every command, so the trace names the culprit. A count still at 3 also
            // shows that writing to a missing number does not create it.
            EXPECT_EQ(mathsObjectCount(), 3);
            EXPECT_EQ(vector3Get(1), Vec3(1, 2, 3));
            EXPECT_EQ(vector4Get(2), Vec4(1, 2, 3, 4));
            EXPECT_EQ(matrixFind(3)->v, mat4Identity());
        }
    }
    EXPECT_FALSE(vector3Make(0));
    EXPECT_FALSE(matrixMake(kMaxMathsObjectNumber + 1));
    // A value of another kind under the number counts as missing.
    vector4Copy(2, 1);
    matrixCopy(3, 2);
    vector3Add(1, 1, 3);
    EXPECT_EQ(vector4Get(2), Vec4(1, 2, 3, 4));
    EXPECT_EQ(vector3Get(1), Vec3(1, 2, 3));
}

}  // namespace
