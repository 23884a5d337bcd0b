#include "Platform/GLES/GLESExtensions.h"

#include <gtest/gtest.h>

namespace
{
struct ListingCase
{
    const char* list;
    const char* name;
    bool listed;
};

class IsExtensionListedTest : public ::testing::TestWithParam<ListingCase>
{
};

TEST_P(IsExtensionListedTest, MatchesWholeWordsOnly)
{
    const ListingCase& c = GetParam();
    EXPECT_EQ(GLES::IsExtensionListed(c.list, c.name), c.listed)
        << "list '" << (c.list ? c.list : "(null)") << "' name '" << (c.name ? c.name : "(null)") << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IsExtensionListedTest,
    ::testing::Values(ListingCase{"GL_A GL_B GL_C", "GL_A", true}, ListingCase{"GL_A GL_B GL_C", "GL_B", true},
                      ListingCase{"GL_A GL_B GL_C", "GL_C", true}, ListingCase{"GL_A GL_B GL_C ", "GL_C", true},
                      ListingCase{"GL_OES_depth24", "GL_OES_depth", false},
                      ListingCase{"GL_X_OES_depth", "GL_OES_depth", false},
                      // A prefix occurrence before the whole word must not hide it.
                      ListingCase{"GL_OES_depth24 GL_OES_depth", "GL_OES_depth", true},
                      ListingCase{"GL_A GL_B", "GL_A GL_B", false}, ListingCase{"GL_A", "", false},
                      ListingCase{"GL_A", nullptr, false}, ListingCase{nullptr, "GL_A", false},
                      ListingCase{"", "GL_A", false}));
}
