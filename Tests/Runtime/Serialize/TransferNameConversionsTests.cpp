#include "Runtime/Serialize/TransferNameConversions.h"

#include <gtest/gtest.h>

namespace
{
class TransferNameConversionsTests : public ::testing::Test
{
protected:
    void SetUp() override { ClearTransferNameConversionsForTests(); }
    void TearDown() override { ClearTransferNameConversionsForTests(); }
};

TEST_F(TransferNameConversionsTests, OldFieldNamesAreKeptPerClassAndNewName)
{
    RegisterFieldRename("MeshFilter", "m_LodMesh", "m_Mesh");
    RegisterFieldRename("MeshFilter", "m_OldMesh", "m_Mesh");
    const std::set<std::string>* renames = GetFieldRenames("MeshFilter", "m_Mesh");
    ASSERT_NE(renames, nullptr);
    EXPECT_EQ(*renames, (std::set<std::string>{"m_LodMesh", "m_OldMesh"}));
    EXPECT_EQ(GetFieldRenames("MeshFilter", "m_LodMesh"), nullptr);
    EXPECT_EQ(GetFieldRenames("MeshRenderer", "m_Mesh"), nullptr);
}

TEST_F(TransferNameConversionsTests, TypeEquivalenceGoesFromOldToNewOnly)
{
    RegisterTypeNameEquivalence("map", "vector");
    RegisterTypeNameEquivalence("set", "vector");
    RegisterTypeNameEquivalence("map", "vector");
    EXPECT_TRUE(AreTypeNamesEquivalent("map", "vector"));
    EXPECT_TRUE(AreTypeNamesEquivalent("set", "vector"));
    EXPECT_FALSE(AreTypeNamesEquivalent("vector", "map"));
    EXPECT_FALSE(AreTypeNamesEquivalent("map", "set"));
}
}
