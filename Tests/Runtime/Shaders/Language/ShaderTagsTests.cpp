#include "Runtime/Shaders/Language/ShaderTags.h"

#include <gtest/gtest.h>

#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Language/ShaderKeywords.h"

namespace
{
class ShaderTagsTest : public ::testing::Test
{
protected:
    void SetUp() override { Vantrel::CleanupShaderGlobals(); }
    void TearDown() override { Vantrel::CleanupShaderGlobals(); }
};
}

TEST_F(ShaderTagsTest, NamesDifferingInCaseShareTheFirstFormsID)
{
    const int queue = GetShaderTagID("Queue");
    EXPECT_EQ(queue, 0);
    EXPECT_EQ(GetShaderTagID("QUEUE"), queue);
    EXPECT_STREQ(GetShaderTagName(queue), "Queue");
    EXPECT_EQ(GetShaderTagID("RenderType"), 1);
    EXPECT_EQ(GetShaderTagID("renderTYPE"), 1);
    EXPECT_EQ(GetShaderTagID("Opaque"), 2);
}

TEST_F(ShaderTagsTest, UnknownIDsHaveNoName)
{
    GetShaderTagID("LightMode");
    EXPECT_STREQ(GetShaderTagName(12345), "<unknown tag>");
    EXPECT_STREQ(GetShaderTagName(-1), "<unknown tag>");
}

TEST_F(ShaderTagsTest, CleanupEmptiesTheTagAndKeywordRegistries)
{
    GetShaderTagID("Queue");
    GetShaderTagID("Transparent");
    const int custom = GetOrCreateShaderKeyword("TAGS_TEST_KEYWORD");
    ASSERT_EQ(custom, 19);
    Vantrel::CleanupShaderGlobals();
    EXPECT_STREQ(GetShaderTagName(1), "<unknown tag>");
    EXPECT_EQ(GetShaderTagID("Transparent"), 0);
    EXPECT_EQ(GetOrCreateShaderKeyword("OTHER_TAGS_TEST_KEYWORD"), 19);
}
