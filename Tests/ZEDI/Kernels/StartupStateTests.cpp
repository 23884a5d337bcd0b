#include "ZEDI/Kernels/StartupState.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ZEDI::Kit
{
namespace
{

TEST(StartupState, InitMutexExistsBeforeMainAndLocks)
{
    KitMutexHandle* mutex = KitInitMutex();
    ASSERT_NE(mutex, nullptr);
    EXPECT_EQ(KitMutexLock(mutex), 0);
    EXPECT_EQ(KitMutexUnlock(mutex), 0);
}

TEST(StartupState, DeferredListsAreEmptyBeforeMainAndDistinct)
{
    EXPECT_EQ(KitPendingReleaseList().Count(), 0u);
    EXPECT_EQ(KitPendingReleaseList().Capacity(), 0u);
    EXPECT_EQ(KitPlatformObjectList().Count(), 0u);
    EXPECT_EQ(KitPlatformObjectList().Capacity(), 0u);
    EXPECT_NE(static_cast<void*>(&KitPendingReleaseList()), static_cast<void*>(&KitPlatformObjectList()));
}

// Filled lists go back at exit without a fault (a block freed twice or a
// list read after it went would abort the process under the sanitizers).
TEST(StartupStateDeathTest, FilledListsAreGivenBackAtExit)
{
    EXPECT_EXIT(
        {
            int object = 0;
            for (int i = 0; i < 20; ++i)
            {
                KitPendingReleaseList().Append(nullptr);
                KitPlatformObjectList().Append(&object);
            }
            std::exit(7);
        },
        ::testing::ExitedWithCode(7), "");
}

} // namespace
} // namespace ZEDI::Kit
