#include "ZEDI/ImageTargets/KitStartUp.h"

#include "Tests/ZEDI/Base/CapturedLog.h"

#include <gtest/gtest.h>

#include <string>

using namespace ZEDI::Kit;

// Every acceleration mode a valid device profile can name selects kernels,
// so none of them makes the start-up fail; modes whose kernels are missing
// fall back to the plain ones and say so.
TEST(KitStartUpTest, F4_EveryAccelerationModeSelectsKernels)
{
    for (int32_t mode = 0; mode <= 7; ++mode) {
        SCOPED_TRACE(mode);
        CapturedLog log;
        EXPECT_EQ(KitSelectKernels(mode), 0);
        const bool missing = mode >= 2 && mode <= 5;
        const std::string said = log.Take();
        EXPECT_EQ(said.find("acceleration mode " + std::to_string(mode) + " is not available") != std::string::npos,
                  missing)
            << said;
    }
}
