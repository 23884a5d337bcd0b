#include "Runtime/Serialize/TypeTree.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Math/Vector3.h"
#include "Tests/Runtime/Serialize/TransferTestHelpers.h"

namespace
{
TEST(TypeTreeTests, AlignmentIsMarkedOnTheLastFieldAndItsFather)
{
    BoolAndByte value;
    const TypeTree tree = BuildTypeTree(value);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "BoolAndByte");
    EXPECT_EQ(tree.m_ByteSize, 2);
    EXPECT_EQ(tree.m_MetaFlag, static_cast<uint32_t>(kAnyChildUsesAlignBytesFlag));
    EXPECT_EQ(tree.m_Father, nullptr);
    const TypeTree* level = TypeTree::FindChild(tree, "m_Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->m_Type, "UInt8");
    EXPECT_EQ(level->m_ByteSize, 1);
    EXPECT_EQ(level->m_MetaFlag, static_cast<uint32_t>(kAlignBytesFlag));
    EXPECT_EQ(level->m_Father, &tree);
    const TypeTree* enabled = TypeTree::FindChild(tree, "m_Enabled");
    ASSERT_NE(enabled, nullptr);
    EXPECT_EQ(enabled->m_Type, "bool");
    EXPECT_EQ(enabled->m_MetaFlag, 0u);
}

struct Inner
{
    int32_t m_Count = 0;
    std::vector<Vector3f> m_Points;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(3);
        transfer.Transfer(m_Count, "m_Count");
        transfer.Transfer(m_Points, "m_Points");
    }
    static const char* GetTypeString() { return "Inner"; }
};

struct Outer
{
    float m_Speed = 0;
    Inner m_Inner;
    std::string m_Label;
    PPtr<Object> m_Target;
    uint16_t m_Hidden = 0;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Speed, "m_Speed");
        transfer.Transfer(m_Inner, "m_Inner");
        transfer.Transfer(m_Label, "m_Label");
        transfer.Transfer(m_Target, "m_Target");
        transfer.Transfer(m_Hidden, "m_Hidden", kDebugPropertyMask);
    }
    static const char* GetTypeString() { return "Outer"; }
};

// One line per node in pre-order: depth, type, name, byte size, index, array flag, meta flags.
void Describe(const TypeTree& node, int depth, std::vector<std::string>& lines)
{
    char line[256];
    std::snprintf(line, sizeof(line), "%d %s %s %d %d %d 0x%x", depth, node.m_Type.c_str(), node.m_Name.c_str(),
                  node.m_ByteSize, node.m_Index, node.m_IsArray, node.m_MetaFlag);
    lines.push_back(line);
    for (const TypeTree& child : node.m_Children)
    {
        EXPECT_EQ(child.m_Father, &node);
        Describe(child, depth + 1, lines);
    }
}

TEST(TypeTreeTests, NestedRecordsArraysStringsAndReferences)
{
    Outer value;
    const TypeTree tree = BuildTypeTree(value);
    std::vector<std::string> lines;
    Describe(tree, 0, lines);
    const std::vector<std::string> expected = {
        "0 Outer Base -1 0 0 0x8000",
        "1 float m_Speed 4 1 0 0x0",
        "1 Inner m_Inner -1 2 0 0x0",
        "2 int m_Count 4 3 0 0x0",
        "2 vector m_Points -1 4 0 0x0",
        "3 Array Array -1 5 1 0x0",
        "4 SInt32 size 4 6 0 0x0",
        "4 Vector3f data 12 7 0 0x200000",
        "5 float x 4 8 0 0x200000",
        "5 float y 4 9 0 0x200000",
        "5 float z 4 10 0 0x200000",
        "1 string m_Label -1 11 0 0x8000",
        "2 Array Array -1 12 1 0x4000",
        "3 SInt32 size 4 13 0 0x0",
        "3 char data 1 14 0 0x0",
        "1 PPtr<Object> m_Target 8 15 0 0x0",
        "2 SInt32 m_FileID 4 16 0 0x1",
        "2 SInt32 m_PathID 4 17 0 0x1",
        "1 UInt16 m_Hidden 2 18 0 0x1000",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(TypeTree::FindChild(tree, "m_Inner")->m_Version, 3);
    EXPECT_EQ(tree.m_Version, 1);
}

TEST(TypeTreeTests, DebugFieldsGetNoIndexWhenAsked)
{
    Outer value;
    const TypeTree tree = BuildTypeTree(value, kIgnoreDebugPropertiesForIndex);
    EXPECT_EQ(TypeTree::FindChild(tree, "m_Hidden")->m_Index, -1);
    EXPECT_EQ(TypeTree::FindChild(tree, "m_Target.m_PathID")->m_Index, 17);
}

TEST(TypeTreeTests, OffsetsLocateFieldsInsideTheObject)
{
    Outer value;
    const TypeTree tree = BuildTypeTree(value);
    EXPECT_EQ(tree.m_ByteOffset, 0);
    EXPECT_EQ(TypeTree::FindChild(tree, "m_Speed")->m_ByteOffset, static_cast<int32_t>(offsetof(Outer, m_Speed)));
    EXPECT_EQ(TypeTree::FindChild(tree, "m_Inner.m_Count")->m_ByteOffset,
              static_cast<int32_t>(offsetof(Outer, m_Inner) + offsetof(Inner, m_Count)));
    EXPECT_EQ(TypeTree::FindChild(tree, "m_Hidden")->m_DirectPtr, &value.m_Hidden);
    // Array elements are samples outside the object.
    EXPECT_EQ(TypeTree::FindChild(tree, "m_Inner.m_Points.Array.data")->m_ByteOffset, -1);
}

TEST(TypeTreeTests, FindChildFollowsDottedPaths)
{
    Outer value;
    const TypeTree tree = BuildTypeTree(value);
    struct Case
    {
        const char* path;
        const char* type;
    };
    const Case cases[] = {
        {"m_Inner", "Inner"},
        {"m_Inner.m_Count", "int"},
        {"m_Inner.m_Points.Array.size", "SInt32"},
        {"m_Inner.m_Missing", nullptr},
        {"m_Inne", nullptr},
        {"m_Inner.m_Count.x", nullptr},
    };
    for (const Case& c : cases)
    {
        const TypeTree* found = TypeTree::FindChild(tree, c.path);
        if (c.type == nullptr)
            EXPECT_EQ(found, nullptr) << c.path;
        else
        {
            ASSERT_NE(found, nullptr) << c.path;
            EXPECT_EQ(found->m_Type, c.type) << c.path;
        }
    }
}

TEST(TypeTreeTests, CopiesAreDeepAndRepointFathers)
{
    Outer value;
    TypeTree copy;
    {
        const TypeTree tree = BuildTypeTree(value);
        copy = tree;
    }
    std::vector<std::string> lines;
    Describe(copy, 0, lines);
    EXPECT_EQ(lines.size(), 19u);
    const TypeTree* data = TypeTree::FindChild(copy, "m_Label.Array.data");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->m_Father->m_Father->m_Father, &copy);
}

struct Typeless
{
    std::vector<uint8_t> m_Bytes;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        unsigned size = 0;
        transfer.TransferTypeless(&size, "m_Bytes");
        transfer.TransferTypelessData(size, nullptr);
    }
    static const char* GetTypeString() { return "Typeless"; }
};

TEST(TypeTreeTests, RawBlocksAreTypelessDataArrays)
{
    Typeless value;
    const TypeTree tree = BuildTypeTree(value);
    std::vector<std::string> lines;
    Describe(tree, 0, lines);
    const std::vector<std::string> expected = {
        "0 Typeless Base -1 0 0 0x8000",
        "1 TypelessData m_Bytes -1 1 1 0x4000",
        "2 SInt32 size 4 2 0 0x0",
        "2 UInt8 data 1 3 0 0x0",
    };
    EXPECT_EQ(lines, expected);
}

struct Associative
{
    std::map<int32_t, float> m_Map;
    std::set<uint8_t> m_Set;
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Map, "m_Map");
        transfer.Transfer(m_Set, "m_Set");
    }
    static const char* GetTypeString() { return "Associative"; }
};

TEST(TypeTreeTests, MapsHoldPairsOfFirstAndSecond)
{
    Associative value;
    const TypeTree tree = BuildTypeTree(value);
    std::vector<std::string> lines;
    Describe(tree, 0, lines);
    const std::vector<std::string> expected = {
        "0 Associative Base -1 0 0 0x0",
        "1 map m_Map -1 1 0 0x0",
        "2 Array Array -1 2 1 0x0",
        "3 SInt32 size 4 3 0 0x0",
        "3 pair data 8 4 0 0x0",
        "4 int first 4 5 0 0x0",
        "4 float second 4 6 0 0x0",
        "1 set m_Set -1 7 0 0x0",
        "2 Array Array -1 8 1 0x0",
        "3 SInt32 size 4 9 0 0x0",
        "3 UInt8 data 1 10 0 0x0",
    };
    EXPECT_EQ(lines, expected);
}
}
