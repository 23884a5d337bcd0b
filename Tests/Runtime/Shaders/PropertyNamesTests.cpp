#include <gtest/gtest.h>

#include "Runtime/GfxDevice/FastPropertyName.h"

namespace
{
struct PropertyNameCase
{
    const char* name;
    unsigned id;  // 0: a run-time ID is expected
    const char* readBack;
};

class PropertyNames : public ::testing::TestWithParam<PropertyNameCase>
{
};
}

TEST_P(PropertyNames, BuiltinNamesCarryTheirTableAndIndex)
{
    const PropertyNameCase& c = GetParam();
    const FastPropertyName name(c.name);
    if (c.id == 0)
    {
        EXPECT_FALSE(name.IsBuiltin()) << c.name;
        EXPECT_GE(name.index, 0);
    }
    else
        EXPECT_EQ(static_cast<unsigned>(name.index), c.id) << c.name;
    EXPECT_STREQ(name.GetName(), c.readBack);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PropertyNames,
    ::testing::Values(PropertyNameCase{"zorvo_LightColor0", 0x40000000u, "zorvo_LightColor0"},
                      PropertyNameCase{"glstate_light2_position", 0x40000006u, "zorvo_LightPosition2"},
                      PropertyNameCase{"_glesFogParams", 0x4000005Fu, "_glesFogParams"},
                      PropertyNameCase{"zorvo_World2Shadow", 0x80000002u, "_World2Shadow"},
                      PropertyNameCase{"_World2Shadow", 0x80000002u, "_World2Shadow"},
                      PropertyNameCase{"zorvo_World2Shadow3", 0x80000005u, "_World2Shadow3"},
                      PropertyNameCase{"_WorldToCamera", 0x80000000u, "_WorldToCamera"},
                      PropertyNameCase{"white", 0xC0000000u, "white"},
                      PropertyNameCase{"zorvo_RandomRotation16", 0xC000000Du, "zorvo_RandomRotation16"},
                      PropertyNameCase{"glstate_matrix_mvp", 0, "glstate_matrix_mvp"}));

TEST(PropertyNamesRegistry, ANameRegisteredTwiceKeepsItsIDAndTheCounter)
{
    const FastPropertyName first("_NamesTestFirst");
    const FastPropertyName again("_NamesTestFirst");
    const FastPropertyName next("_NamesTestNext");
    EXPECT_EQ(first, again);
    EXPECT_EQ(next.index, first.index + 1);
    // Run-time IDs sort after matrix and texture IDs and before vector IDs.
    EXPECT_LT(FastPropertyName("white"), first);
    EXPECT_LT(FastPropertyName("_WorldToCamera"), first);
    EXPECT_LT(first, FastPropertyName("zorvo_LightColor0"));
}
