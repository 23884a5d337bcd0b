#include "Classes/AppController.h"

#include <gtest/gtest.h>

namespace
{
struct VersionCase
{
    const char* systemVersion;
    bool atLeast[kSystemVersionCount];
};

class SystemVersionFlags : public ::testing::TestWithParam<VersionCase>
{
};

TEST_P(SystemVersionFlags, AreSetUnlessTheSystemIsOlder)
{
    for (int version = 0; version < kSystemVersionCount; ++version)
        EXPECT_EQ(SystemVersionIsAtLeast(GetParam().systemVersion, static_cast<SystemVersion>(version)),
                  GetParam().atLeast[version])
            << GetParam().systemVersion << " against flag " << version;
}

INSTANTIATE_TEST_SUITE_P(Versions, SystemVersionFlags,
                         ::testing::Values(VersionCase{"4.2.1", {true, true, false, false}},
                                           VersionCase{"5.0", {true, true, true, true}},
                                           VersionCase{"3.0", {true, false, false, false}},
                                           VersionCase{"2.2", {false, false, false, false}},
                                           VersionCase{"4.10", {true, true, true, false}}));
}
