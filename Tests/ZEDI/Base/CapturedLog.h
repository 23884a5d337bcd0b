#pragma once
// The library's log captured for a test.

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Platform/KitDebugLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

// Sends the library's messages to stderr for the test's duration.
class CapturedLog {
public:
    CapturedLog()
    {
        KitLogInit();
        flags_ = GetKitLogger()->Flags();
        GetKitLogger()->SetFlags(0xFFFFFFFFu, 0);
        GetKitLogger()->SetFlags(kKitLogPlatform, 1);
        testing::internal::CaptureStderr();
    }
    ~CapturedLog()
    {
        if (!taken_) {
            testing::internal::GetCapturedStderr();
        }
        GetKitLogger()->SetFlags(0xFFFFFFFFu, 0);
        GetKitLogger()->SetFlags(flags_, 1);
    }
    std::string Take()
    {
        taken_ = true;
        return testing::internal::GetCapturedStderr();
    }

private:
    uint32_t flags_ = 0;
    bool taken_ = false;
};
