#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Tests/Runtime/Serialize/TransferTestHelpers.h"

namespace
{
// Little-endian bytes of small floats.
#define F_0 0x00, 0x00, 0x00, 0x00
#define F_HALF 0x00, 0x00, 0x00, 0x3F
#define F_1 0x00, 0x00, 0x80, 0x3F
#define F_2 0x00, 0x00, 0x00, 0x40
#define F_3 0x00, 0x00, 0x40, 0x40
#define F_4 0x00, 0x00, 0x80, 0x40
#define F_5 0x00, 0x00, 0xA0, 0x40
#define F_6 0x00, 0x00, 0xC0, 0x40

struct MathRecords
{
    Vector2f m_Vector2{1, 2};
    Vector3f m_Vector3{1, 2, 3};
    Vector4f m_Vector4{4, 3, 2, 1};
    Quaternionf m_Rotation{0, 0, 0, 1};
    ColorRGBAf m_Color{0.5f, 1, 0, 2};
    ColorRGBA32 m_Packed{1, 2, 3, 4};
    Rectf m_Rect{1, 2, 3, 4};
    AABB m_Bounds{Vector3f(1, 2, 3), Vector3f(4, 5, 6)};

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Vector2, "m_Vector2");
        transfer.Transfer(m_Vector3, "m_Vector3");
        transfer.Transfer(m_Vector4, "m_Vector4");
        transfer.Transfer(m_Rotation, "m_Rotation");
        transfer.Transfer(m_Color, "m_Color");
        transfer.Transfer(m_Packed, "m_Packed");
        transfer.Transfer(m_Rect, "m_Rect");
        transfer.Transfer(m_Bounds, "m_Bounds");
    }
    static const char* GetTypeString() { return "MathRecords"; }
};

const std::vector<uint8_t> kMathRecordsBytes = {
    F_1, F_2,                     // m_Vector2 x, y
    F_1, F_2, F_3,                // m_Vector3 x, y, z
    F_4, F_3, F_2, F_1,           // m_Vector4 x, y, z, w
    F_0, F_0, F_0, F_1,           // m_Rotation x, y, z, w
    F_HALF, F_1, F_0, F_2,        // m_Color r, g, b, a
    0x01, 0x02, 0x03, 0x04,       // m_Packed rgba
    F_1, F_2, F_3, F_4,           // m_Rect x, y, width, height
    F_1, F_2, F_3, F_4, F_5, F_6, // m_Bounds m_Center, m_Extent
};

TEST(MathTransferTests, RecordsAreTheirFloatsInMemberOrder)
{
    MathRecords value;
    EXPECT_EQ(WriteToBytes(value), kMathRecordsBytes);
}

TEST(MathTransferTests, RecordsReadBack)
{
    MathRecords read;
    std::memset(static_cast<void*>(&read), 0, sizeof(read));
    EXPECT_EQ(ReadFromBytes(read, kMathRecordsBytes), kMathRecordsBytes.size());
    const MathRecords expected;
    EXPECT_EQ(std::memcmp(&read, &expected, sizeof(read)), 0);
}

TEST(MathTransferTests, MatricesAreWrittenRowByRow)
{
    // Arguments are given row by row; storage is column-major.
    Matrix4x4f matrix(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    const std::vector<uint8_t> bytes = WriteToBytes(matrix);
    ASSERT_EQ(bytes.size(), 64u);
    for (int i = 0; i < 16; ++i)
    {
        float value = 0;
        std::memcpy(&value, bytes.data() + 4 * i, 4);
        EXPECT_EQ(value, static_cast<float>(i + 1)) << "e" << i / 4 << i % 4;
    }
    Matrix4x4f read(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    ReadFromBytes(read, bytes);
    EXPECT_EQ(std::memcmp(read.m_Data, matrix.m_Data, sizeof(matrix.m_Data)), 0);
}

TEST(MathTransferTests, TypeTreesKeepMemberNames)
{
    MathRecords value;
    const TypeTree tree = BuildTypeTree(value);
    struct Case
    {
        const char* path;
        const char* type;
        int byteSize;
    };
    const Case cases[] = {
        {"m_Vector2", "Vector2f", 8},          {"m_Vector2.y", "float", 4},
        {"m_Vector3", "Vector3f", 12},         {"m_Vector3.z", "float", 4},
        {"m_Vector4.w", "float", 4},           {"m_Rotation", "Quaternionf", 16},
        {"m_Color", "ColorRGBA", 16},          {"m_Color.a", "float", 4},
        {"m_Packed", "ColorRGBA", 4},          {"m_Packed.rgba", "UInt32", 4},
        {"m_Rect", "Rectf", 16},               {"m_Rect.height", "float", 4},
        {"m_Bounds", "AABB", 24},              {"m_Bounds.m_Extent", "Vector3f", 12},
    };
    for (const Case& c : cases)
    {
        const TypeTree* node = TypeTree::FindChild(tree, c.path);
        ASSERT_NE(node, nullptr) << c.path;
        EXPECT_EQ(node->m_Type, c.type) << c.path;
        EXPECT_EQ(node->m_ByteSize, c.byteSize) << c.path;
    }
    EXPECT_EQ(TypeTree::FindChild(tree, "m_Packed")->m_Version, 2);
    EXPECT_EQ(TypeTree::FindChild(tree, "m_Color")->m_Version, 1);
    EXPECT_NE(TypeTree::FindChild(tree, "m_Bounds.m_Center")->m_MetaFlag & kVector3fNodeFlag, 0u);
    EXPECT_EQ(TypeTree::FindChild(tree, "m_Vector4")->m_MetaFlag & kVector3fNodeFlag, 0u);
}

TEST(MathTransferTests, MatrixTypeTreeNamesEveryElement)
{
    Matrix4x4f matrix(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    const TypeTree tree = BuildTypeTree(matrix);
    EXPECT_EQ(tree.m_Type, "Matrix4x4f");
    EXPECT_EQ(tree.m_ByteSize, 64);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    const std::vector<std::string> expected = {"e00", "e01", "e02", "e03", "e10", "e11", "e12", "e13",
                                               "e20", "e21", "e22", "e23", "e30", "e31", "e32", "e33"};
    EXPECT_EQ(names, expected);
    // e01 is row 0, column 1.
    EXPECT_EQ(TypeTree::FindChild(tree, "e01")->m_DirectPtr, &matrix.Get(0, 1));
}
TEST(MathTransferTests, PointSequencesAreCountThenCoordinates)
{
    std::vector<Vector3f> points = {Vector3f(1, 2, 3), Vector3f(4, 5, 6)};
    const std::vector<uint8_t> expected = {LE32(2) /* count */, F_1, F_2, F_3 /* x, y, z */, F_4, F_5, F_6};
    EXPECT_EQ(WriteToBytes(points), expected);
    dynamic_array<Vector3f> read;
    EXPECT_EQ(ReadFromBytes(read, expected), expected.size());
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(std::memcmp(read.data(), points.data(), sizeof(Vector3f) * 2), 0);
}

TEST(MathTransferTests, PointSequencesLongerThanTheStreamAreRefused)
{
    std::vector<Vector3f> read(3);
    // Two points announced, one present.
    ReadFromBytes(read, {LE32(2), F_1, F_2, F_3});
    EXPECT_TRUE(read.empty());
}
// Sequences of plain records move as one block; that block must equal the records written one by one.
template<class T>
class PlainRecordSequenceTests : public ::testing::Test
{
};
using PlainRecords = ::testing::Types<Vector2f, Vector3f, Vector4f, Quaternionf, ColorRGBAf, ColorRGBA32, Rectf, AABB>;
TYPED_TEST_SUITE(PlainRecordSequenceTests, PlainRecords);

TYPED_TEST(PlainRecordSequenceTests, BlockEqualsElementByElement)
{
    std::vector<TypeParam> records(2);
    for (size_t i = 0; i < sizeof(TypeParam) * 2; ++i)
        reinterpret_cast<uint8_t*>(records.data())[i] = static_cast<uint8_t>(i + 1);
    std::vector<uint8_t> expected = {LE32(2)};
    for (TypeParam& record : records)
    {
        const std::vector<uint8_t> one = WriteToBytes(record);
        expected.insert(expected.end(), one.begin(), one.end());
    }
    EXPECT_EQ(WriteToBytes(records), expected);
}
}
