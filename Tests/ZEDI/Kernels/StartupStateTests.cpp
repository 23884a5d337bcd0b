#include "ZEDI/Kernels/StartupState.h"

#include <gtest/gtest.h>

namespace ZEDI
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

} // namespace
} // namespace ZEDI
