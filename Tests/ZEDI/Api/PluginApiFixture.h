#pragma once
// The public classes and their exports over a camera registry and tracker
// registry built from the built-in device profile and image-sequence
// cameras, with tracker factories registered and the plug-in's log printing.

#include "Tests/ZEDI/Camera/CameraDeviceTestSupport.h"
#include "ZEDI/Api/StateUpdater.h"
#include "ZEDI/Api/ZEDIZorvoPlayer.h"
#include "ZEDI/Include/TrackerManager.h"

#include <gtest/gtest.h>

#include <string>

namespace ZEDI {

class PluginApiTest : public Kit::CameraDeviceTest {
protected:
    void SetUp() override
    {
        Kit::CameraDeviceTest::SetUp();
        ASSERT_TRUE(RegisterTrackerFactories());
        SetPlatform(new PlatformiOS());
    }

    void TearDown() override
    {
        StateUpdater::getInstance().resetState();
        TrackerManager::destroyInstance();
        StateUpdater::destroyPool();
        DestroyPlatform();
        Kit::CameraDeviceTest::TearDown();
    }

    // The library's own factories unless a test stands in for trackers.
    virtual bool RegisterTrackerFactories() { return TrackerManager::registerTrackerFactories(); }

    // What the exports printed while calling.
    template <typename Call>
    static std::string Printed(Call call)
    {
        testing::internal::CaptureStdout();
        call();
        return testing::internal::GetCapturedStdout();
    }
};

}  // namespace ZEDI
