/*
 * Fixes the memory layout of the math types and the way values move between packed float records
 * and 16-byte vectors and matrices. The tests go from size and alignment, through construction and
 * element access, to loads and stores, and end with the angle constants. Values that are merely
 * copied are compared exactly, while the angle conversions allow for float rounding. Counting
 * sequences such as 1, 2, 3, 4 make a swapped or shifted component show up at once.
 */
#include "math_expectations.h"

#include <cstdint>
#include <memory>
#include <type_traits>

using namespace DirectX;

namespace {

// Holds when the address is a multiple of 16, the alignment that XMVECTOR and XMMATRIX need.
bool isAligned16(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer) % 16 == 0; }

TEST(MathTypes, LayoutMatchesTheShaderConstantAndVertexFormats) {
    EXPECT_EQ(alignof(XMVECTOR), 16u);
    EXPECT_EQ(alignof(XMMATRIX), 16u);
    EXPECT_EQ(sizeof(XMVECTOR), 16u);
    EXPECT_EQ(sizeof(XMMATRIX), 64u);
    EXPECT_EQ(sizeof(XMFLOAT2), 8u);
    EXPECT_EQ(sizeof(XMFLOAT3), 12u);
    EXPECT_EQ(sizeof(XMFLOAT4), 16u);
    EXPECT_EQ(sizeof(XMFLOAT4X4), 64u);
    // A stricter alignment would pad the record beyond 12 bytes and shift the fields that follow
    // it in a vertex.
    EXPECT_EQ(alignof(XMFLOAT3), alignof(float));
    // Matrices and records are copied byte for byte into mapped constant and vertex buffers.
    EXPECT_TRUE(std::is_trivially_copyable_v<XMMATRIX>);
    EXPECT_TRUE(std::is_trivially_copyable_v<XMFLOAT4X4>);
    EXPECT_TRUE(std::is_trivially_copyable_v<XMFLOAT3>);
}

// The leading char pushes the matrices to offset 16, and the whole Holder takes 16 + 3 * 64 = 208
// bytes. That is a multiple of 16, so if the first array element is aligned, the others are too.
TEST(MathTypes, MatricesAreAlignedOnTheStackInArraysAndOnTheHeap) {
    struct Holder {
        char padding;
        XMMATRIX matrices[3];
    } holder{};
    for (const XMMATRIX& matrix : holder.matrices)
        EXPECT_TRUE(isAligned16(&matrix));
    const auto heap = std::make_unique<Holder[]>(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(isAligned16(&heap[i].matrices[0]));
}

TEST(MathTypes, FloatRecordsConstructFromComponentsAndArrays) {
    const float values[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const XMFLOAT2 two(values);
    const XMFLOAT3 three(values);
    const XMFLOAT4 four(values);
    EXPECT_EQ(two.x, 1.0f);
    EXPECT_EQ(two.y, 2.0f);
    EXPECT_EQ(three.z, 3.0f);
    EXPECT_EQ(four.w, 4.0f);
    // Being constexpr, this line compiles only if the component constructor can run at compile
    // time.
    constexpr XMFLOAT3 fromComponents(7.0f, 8.0f, 9.0f);
    EXPECT_EQ(fromComponents.y, 8.0f);

    const XMFLOAT4X4 matrix(values);
    // Named elements count from 1 and the index forms from 0, row before column. So _12 is
    // values[1], _21 is values[4], m[3][2] is values[14] and matrix(2, 3) is values[11].
    EXPECT_EQ(matrix._12, 2.0f);
    EXPECT_EQ(matrix._21, 5.0f);
    EXPECT_EQ(matrix.m[3][2], 15.0f);
    EXPECT_EQ(matrix(2, 3), 12.0f);
    expectMatrixNear(XMMATRIX(values), XMMatrixSet(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16), 0.0f);
}

TEST(MathTypes, VectorConstantConvertsToVectorAndFloats) {
    static const XMVECTORF32 constant = {{{1.0f, 2.0f, 3.0f, 4.0f}}};
    const XMVECTOR vector = constant;
    expectVectorNear(vector, {1.0f, 2.0f, 3.0f, 4.0f}, 0.0f);
    const float* floats = constant;
    EXPECT_EQ(floats[3], 4.0f);
    // Both operands have to convert implicitly to XMVECTOR for the sum to compile.
    expectVectorNear(constant + constant, {2.0f, 4.0f, 6.0f, 8.0f}, 0.0f);
}

// A loaded XMFLOAT3 has w = 0, not 1. Code that goes on to a transform which reads w must set it
// to 1 first if the record is a position.
TEST(MathLoads, MissingComponentsLoadAsZero) {
    const XMFLOAT2 two(1.0f, 2.0f);
    const XMFLOAT3 three(1.0f, 2.0f, 3.0f);
    const XMFLOAT4 four(1.0f, 2.0f, 3.0f, 4.0f);
    expectVectorNear(XMLoadFloat2(&two), {1.0f, 2.0f, 0.0f, 0.0f}, 0.0f);
    expectVectorNear(XMLoadFloat3(&three), {1.0f, 2.0f, 3.0f, 0.0f}, 0.0f);
    expectVectorNear(XMLoadFloat4(&four), {1.0f, 2.0f, 3.0f, 4.0f}, 0.0f);
}

TEST(MathLoads, StoresWriteOnlyTheRecordsComponents) {
    const XMVECTOR vector = XMVectorSet(1.0f, 2.0f, 3.0f, 4.0f);
    // The guards sit between the records to catch stores that run too far. Writing four floats
    // into two would put 3 into its guard, and doing so for three would put 4 into the other.
    struct {
        XMFLOAT2 two;
        float guardAfterTwo = -1.0f;
        XMFLOAT3 three;
        float guardAfterThree = -1.0f;
        XMFLOAT4 four;
    } records;
    XMStoreFloat2(&records.two, vector);
    XMStoreFloat3(&records.three, vector);
    XMStoreFloat4(&records.four, vector);
    EXPECT_EQ(records.two.y, 2.0f);
    EXPECT_EQ(records.three.z, 3.0f);
    EXPECT_EQ(records.four.w, 4.0f);
    EXPECT_EQ(records.guardAfterTwo, -1.0f);
    EXPECT_EQ(records.guardAfterThree, -1.0f);
}

TEST(MathLoads, MatrixStoreIsRowMajorAndLoadRoundTrips) {
    const XMMATRIX translation = XMMatrixTranslation(5.0f, 6.0f, 7.0f);
    XMFLOAT4X4 stored;
    XMStoreFloat4x4(&stored, translation);
    // Row vectors keep the translation in the fourth row, so the offsets land in _41 to _43. A
    // column-major store would put the 5 in _14 instead.
    EXPECT_EQ(stored._41, 5.0f);
    EXPECT_EQ(stored._42, 6.0f);
    EXPECT_EQ(stored._43, 7.0f);
    EXPECT_EQ(stored._14, 0.0f);
    expectMatrixNear(XMLoadFloat4x4(&stored), translation, 0.0f);
}

TEST(MathLoads, ComponentAccessorsReadAndReplaceOneLane) {
    using Getter = float (*)(FXMVECTOR);
    using Setter = XMVECTOR (*)(FXMVECTOR, float);
    // Pairs the getter and setter of each lane so that one loop covers x, y, z and w. Using them
    // as function pointers also requires their signatures to match the aliases exactly.
    const struct {
        Getter get;
        Setter set;
    } lanes[] = {{XMVectorGetX, XMVectorSetX}, {XMVectorGetY, XMVectorSetY},
                 {XMVectorGetZ, XMVectorSetZ}, {XMVectorGetW, XMVectorSetW}};
    const XMVECTOR vector = XMVectorSet(1.0f, 2.0f, 3.0f, 4.0f);
    for (int lane = 0; lane < 4; ++lane) {
        SCOPED_TRACE(lane);
        EXPECT_EQ(lanes[lane].get(vector), static_cast<float>(lane + 1));
        std::array<float, 4> expected = {1.0f, 2.0f, 3.0f, 4.0f};
        // The other three values stay as they were, so a setter that touches a neighbouring lane
        // fails.
        expected[lane] = 9.0f;
        expectVectorNear(lanes[lane].set(vector, 9.0f), expected, 0.0f);
    }
    expectVectorNear(XMVectorZero(), {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f);
    expectVectorNear(XMVectorReplicate(2.5f), {2.5f, 2.5f, 2.5f, 2.5f}, 0.0f);
}

// EXPECT_FLOAT_EQ accepts a few units in the last place, which leaves room for the rounding in
// each multiplication.
TEST(MathAngles, ConstantsAndConversionsAgree) {
    EXPECT_FLOAT_EQ(XMConvertToRadians(180.0f), XM_PI);
    EXPECT_FLOAT_EQ(XMConvertToRadians(90.0f), XM_PIDIV2);
    EXPECT_FLOAT_EQ(XMConvertToDegrees(XM_PIDIV4), 45.0f);
    EXPECT_FLOAT_EQ(XMConvertToDegrees(XMConvertToRadians(-37.5f)), -37.5f);
    EXPECT_FLOAT_EQ(XM_2PI, 2.0f * XM_PI);
    EXPECT_FLOAT_EQ(XM_1DIVPI * XM_PI, 1.0f);
}

} // namespace
