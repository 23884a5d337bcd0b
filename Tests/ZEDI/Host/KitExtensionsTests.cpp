#include "ZEDI/Host/KitExtensions.h"

#include "ZEDI/Host/KitCamera.h"
#include "ZEDI/Platform/KitDeviceInfo.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class KitExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override { KitTakeError(); }
    void TearDown() override
    {
        const KitRenderingApi none = {0, kKitRenderingApiNone};
        KitSetRenderingApi(&none);
    }
};

TEST_F(KitExtensionsTest, IdentificationStrings)
{
    ASSERT_NE(arGetString(kKitStringVendor), nullptr);
    EXPECT_GT(std::strlen(arGetString(kKitStringVendor)), 0u);
    EXPECT_STREQ(arGetString(kKitStringVersion), "0.8");
    EXPECT_STREQ(arGetString(kKitStringExtensions), "AR_EXT_ZEDI");
    EXPECT_EQ(KitTakeError(), kKitErrorNone);
    EXPECT_EQ(arGetString(0x10001003), nullptr);
    EXPECT_EQ(KitTakeError(), kKitErrorOutOfRange);
}

TEST_F(KitExtensionsTest, LookupFindsExactNamesOnly)
{
    EXPECT_EQ(LookupExtensionFunction("arInfoGetModelName"),
              reinterpret_cast<KitExtensionFunction>(&arInfoGetModelName));
    EXPECT_EQ(LookupExtensionFunction("arInfoGetMarketID"), reinterpret_cast<KitExtensionFunction>(&arInfoGetMarketID));
    EXPECT_EQ(LookupExtensionFunction("arCameraGetAvailableCameraImageSizes"),
              reinterpret_cast<KitExtensionFunction>(&arCameraGetAvailableCameraImageSizes));
    EXPECT_EQ(KitTakeError(), kKitErrorNone);
    for (const char* absent : {"arinfogetmodelname", "arRenderingSetTiling", "arInfoGetModelNam", ""}) {
        EXPECT_EQ(LookupExtensionFunction(absent), nullptr) << absent;
        EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument) << absent;
    }
    EXPECT_EQ(LookupExtensionFunction(nullptr), nullptr);
    EXPECT_EQ(KitTakeError(), kKitErrorInvalidArgument);
}

TEST_F(KitExtensionsTest, CameraImageSizesAreFoundThroughTheTable)
{
    KitCameraImageSizes sizes{};
    ASSERT_EQ(KitQueryCameraImageSizes(&sizes), 1);
    KitCameraImageSizes direct{};
    ASSERT_EQ(arCameraGetAvailableCameraImageSizes(&direct), 0);
    EXPECT_EQ(sizes.count, direct.count);
    EXPECT_EQ(sizes.sizes, direct.sizes);
}

TEST_F(KitExtensionsTest, RenderingApiCodes)
{
    EXPECT_EQ(KitGetRenderingApi()->code, kKitRenderingApiNone);
    const KitRenderingApi gles2 = {7, kKitRenderingApiGles2};
    EXPECT_EQ(KitSetRenderingApi(&gles2), 0);
    EXPECT_EQ(KitGetRenderingApi()->value, 7u);
    EXPECT_EQ(KitGetRenderingApi()->code, kKitRenderingApiGles2);

    const KitRenderingApi unknown = {1, 0x40000003};
    EXPECT_EQ(KitSetRenderingApi(&unknown), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorOutOfRange);
    EXPECT_EQ(KitGetRenderingApi()->code, 0x40000003u);

    EXPECT_EQ(KitSetRenderingApi(nullptr), -1);
    EXPECT_EQ(KitTakeError(), kKitErrorOutOfRange);
}

}  // namespace
