#include "ZEDI/Platform/KitPlatform.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class KitErrorTest : public ::testing::Test {
protected:
    void SetUp() override { KitErrorInit(); }
};

TEST_F(KitErrorTest, StoresCodesUpToSevenAndMapsOthersToInvalidHandle)
{
    struct Case {
        int32_t given;
        int expectedResult;
        int32_t expectedStored;
    };
    const Case cases[] = {{0, 0, 0}, {5, 0, 5}, {7, 0, 7}, {8, -1, 4}, {9, -1, 4}, {-1, -1, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(KitSetError(c.given), c.expectedResult);
        EXPECT_EQ(KitTakeError(), c.expectedStored);
    }
}

TEST_F(KitErrorTest, TakeResetsTheCode)
{
    KitSetError(6);
    EXPECT_EQ(KitTakeError(), 6);
    EXPECT_EQ(KitTakeError(), 0);
}

TEST_F(KitErrorTest, InitClearsTheCode)
{
    KitSetError(3);
    EXPECT_EQ(KitErrorInit(), 0);
    EXPECT_EQ(KitTakeError(), 0);
}

TEST_F(KitErrorTest, CodeSetOnOneThreadIsTakenOnAnother)
{
    std::thread setter([] { KitSetError(5); });
    setter.join();
    EXPECT_EQ(KitTakeError(), 5);
}

}  // namespace
