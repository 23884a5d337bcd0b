// Start-up over the built-in profile with each acceleration mode a profile
// may name: every one starts, a second start-up keeps one archive storage,
// and shut-down does its work with or without that storage.

#include "Tests/ZEDI/Host/KitCameraTestFixture.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Camera/CameraDeviceRegistry.h"
#include "ZEDI/Camera/KitStartUp.h"
#include "ZEDI/Kernels/KernelDispatchTable.h"
#include "ZEDI/Profiles/ActiveDeviceProfile.h"
#include "ZEDI/Profiles/DeviceProfile.h"

#include <gtest/gtest.h>

namespace ZEDI::Kit {
namespace {

class KitStartUpTest : public KitCameraTest {
protected:
    void SetUp() override
    {
        KitCameraTest::SetUp();
        profile_ = CreateBuiltInDeviceProfile();
        profile_->AddRef();
    }
    void TearDown() override
    {
        KitShutDown();
        KitApplyInitParameters(nullptr);
        KitReleaseSlot(profile_);
        KitCameraTest::TearDown();
    }

    ActiveDeviceProfile* profile_ = nullptr;
};

TEST_F(KitStartUpTest, EveryAccelerationModeOfAProfileStarts)
{
    struct Case {
        int32_t mode;
        uint32_t kernelCode;
    };
    for (const Case& c : {Case{1, 0x80000002u}, Case{2, 0x80000004u}, Case{3, 0x80000008u}, Case{4, 0x80000020u},
                          Case{5, 0x80000040u}, Case{7, 0x80000001u}}) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(uint32_t(KernelCodeForAcceleration(c.mode)), c.kernelCode);
        ASSERT_NE(profile_->GetDocument(), nullptr);
        profile_->GetDocument()->acceleration = c.mode;
        const KitInitRecord record = {0, 2, profile_};
        KitApplyInitParameters(&record);
        EXPECT_EQ(KitStartUp(), 1);
        EXPECT_EQ(KitSetDeviceProfile(profile_), 1);
        KitShutDown();
    }
}

TEST_F(KitStartUpTest, ASecondStartUpKeepsOneArchiveStorage)
{
    const KitInitRecord record = {0, 2, profile_};
    KitApplyInitParameters(&record);
    ASSERT_EQ(KitStartUp(), 1);
    KitStorage* zip = GetKitStorageManager()->FindStorage("ZIP");
    ASSERT_NE(zip, nullptr);
    KitShutDown();
    EXPECT_EQ(GetKitStorageManager()->FindStorage("ZIP"), nullptr) << "shut-down removes it";
    KitApplyInitParameters(&record);
    ASSERT_EQ(KitStartUp(), 1);
    zip = GetKitStorageManager()->FindStorage("ZIP");
    ASSERT_NE(zip, nullptr);
    EXPECT_EQ(KitStartUp(), 1);
    EXPECT_EQ(GetKitStorageManager()->FindStorage("ZIP"), zip) << "a start-up that finds one keeps it";
    GetKitStorageManager()->RemoveStorage(zip);
    EXPECT_EQ(GetKitStorageManager()->FindStorage("ZIP"), nullptr) << "and adds no other";
    GetKitStorageManager()->AddStorage(zip);
}

TEST_F(KitStartUpTest, AShutDownWithoutTheArchiveStorageStillReleasesTheCameras)
{
    const KitInitRecord record = {0, 2, profile_};
    KitApplyInitParameters(&record);
    ASSERT_EQ(KitStartUp(), 1);
    ASSERT_NE(GetCameraDeviceRegistry()->getCameraCount(), 0u);
    KitStorage* zip = GetKitStorageManager()->FindStorage("ZIP");
    ASSERT_NE(zip, nullptr);
    GetKitStorageManager()->RemoveStorage(zip);
    delete zip;
    KitShutDown();
    EXPECT_EQ(GetCameraDeviceRegistry()->getCameraCount(), 0u);
    EXPECT_EQ(KitCurrentDeviceProfile(), nullptr);
    EXPECT_EQ(GetKitStorageManager()->FindStorage("ZIP"), nullptr);
}

}  // namespace
}  // namespace ZEDI::Kit
