#include "ZEDI/Profiles/PlatformDeviceProfileSettings.h"

#include <gtest/gtest.h>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

CameraCapabilities Sizes(std::vector<CameraImageSize> sizes)
{
    CameraCapabilities capabilities;
    capabilities.sizes = std::move(sizes);
    return capabilities;
}

}  // namespace

TEST(PlatformDeviceProfileSettings, OneSizeForAllThreeSets)
{
    const struct {
        const char* label;
        int32_t processors;
        std::vector<CameraImageSize> sizes;
        CameraImageSize chosen;
    } cases[] = {
        {"one processor", 1, {{640, 480}, {480, 360}, {352, 288}}, {480, 360}},
        {"two processors", 2, {{640, 480}, {480, 360}, {352, 288}}, {640, 480}},
        {"nearest below", 1, {{400, 300}, {560, 420}}, {400, 300}},
        {"first of equals", 1, {{360, 480}, {480, 360}}, {360, 480}},
        {"no sizes, one processor", 1, {}, {480, 360}},
        {"no sizes, four processors", 4, {}, {640, 480}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        DeviceProfile document;
        for (int i = 0; i < 5; ++i) {
            document.performanceSets.push_back(std::make_unique<PerformanceSet>());
        }
        const PlatformDeviceProfileSettings settings(c.processors, 0, 0, 0);
        const CameraCapabilities capabilities = Sizes(c.sizes);
        settings.BuildPerformanceSets(document, &capabilities);
        ASSERT_EQ(document.performanceSets.size(), 3u);
        const int32_t modes[] = {kPerformanceModeSpeed, kPerformanceModeDefault, kPerformanceModeQuality};
        for (int i = 0; i < 3; ++i) {
            const PerformanceSet& set = *document.performanceSets[size_t(i)];
            EXPECT_EQ(set.modeCount, 1);
            EXPECT_EQ(set.modes[0], modes[i]);
            EXPECT_EQ(set.captureWidth, c.chosen.width);
            EXPECT_EQ(set.captureHeight, c.chosen.height);
            EXPECT_EQ(set.trackingWidth, c.chosen.width);
            EXPECT_EQ(set.detectionHeight, c.chosen.height);
            EXPECT_EQ(set.previewWidth, c.chosen.width);
            EXPECT_EQ(set.frameRate, 30.0f);
            EXPECT_EQ(set.pixelFormat, kProfilePixelFormatNv12);
            EXPECT_EQ(set.renderMethod, kRenderMethodNv12Texture);
            EXPECT_EQ(set.renderRateLimit, 30);
            EXPECT_EQ(set.renderThreshold, 15);
            EXPECT_FLOAT_EQ(set.calibration.principalPoint[0], float(c.chosen.width) / 2.0f);
            EXPECT_FLOAT_EQ(set.calibration.focalLength[1],
                            kDefaultFocalLengthFactor * float(std::max(c.chosen.width, c.chosen.height)));
            EXPECT_EQ(set.calibration.radialDistortion[0], 0.0f);
        }
        if (c.sizes.empty()) {
            EXPECT_STREQ(document.performanceSets[0]->preset.CStr(), "");
        }
    }
}

TEST(PlatformDeviceProfileSettings, ClonesKeepTheirKindAndDeviceClass)
{
    PlatformDeviceProfileSettings settings(1, 0, 0, 0);
    settings.SetDeviceClass(4, 1, 1800);
    settings.setFocalLengthFactor(1.0643f);
    const std::unique_ptr<DefaultDeviceProfileSettings> clone = settings.Clone();
    EXPECT_EQ(clone->processorCount(), 4);
    EXPECT_EQ(clone->kestrel(), 1);
    EXPECT_EQ(clone->maxCpuFrequency(), 1800);
    EXPECT_FLOAT_EQ(clone->focalLengthFactor(), 1.0643f);
    DeviceProfile document;
    clone->BuildPerformanceSets(document, nullptr);
    ASSERT_EQ(document.performanceSets.size(), 3u);
    EXPECT_EQ(document.performanceSets[0]->captureWidth, 640) << "the platform rule, through the base";
}
