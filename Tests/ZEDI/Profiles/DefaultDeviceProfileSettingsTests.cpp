#include "ZEDI/Profiles/DefaultDeviceProfileSettings.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

struct Sizes {
    CameraImageSize capture;
    CameraImageSize preview;
    CameraImageSize detection;
    CameraImageSize tracking;
};

void ExpectSet(const PerformanceSet& set, const Sizes& sizes, const char* label)
{
    SCOPED_TRACE(label);
    EXPECT_EQ(set.captureWidth, sizes.capture.width);
    EXPECT_EQ(set.captureHeight, sizes.capture.height);
    EXPECT_EQ(set.previewWidth, sizes.preview.width);
    EXPECT_EQ(set.previewHeight, sizes.preview.height);
    EXPECT_EQ(set.detectionWidth, sizes.detection.width);
    EXPECT_EQ(set.detectionHeight, sizes.detection.height);
    EXPECT_EQ(set.trackingWidth, sizes.tracking.width);
    EXPECT_EQ(set.trackingHeight, sizes.tracking.height);
}

Sizes Same(CameraImageSize size)
{
    return {size, size, size, size};
}

class DefaultSetsTest : public ::testing::Test {
protected:
    DeviceProfile document_;
};

}  // namespace

TEST_F(DefaultSetsTest, DeviceClassesAndTheNearestSizes)
{
    struct Case {
        const char* label;
        DefaultDeviceProfileSettings settings;
        std::vector<CameraImageSize> sizes;
        Sizes expected[3];
    };
    const Case cases[] = {
        {"two processors, Kestrel",
         DefaultDeviceProfileSettings(2, 1, 0),
         {{640, 480}, {800, 600}, {1280, 720}},
         {Same({640, 480}), Same({640, 480}), Same({640, 480})}},
        {"one slow processor",
         DefaultDeviceProfileSettings(1, 0, 810),
         {{176, 144}, {320, 240}, {480, 320}, {640, 480}},
         {Same({320, 240}), Same({320, 240}), Same({320, 240})}},
        {"one fast processor",
         DefaultDeviceProfileSettings(1, 0, 811),
         {{320, 240}, {480, 320}, {640, 480}},
         {Same({320, 240}), Same({480, 320}), {{640, 480}, {640, 480}, {640, 480}, {640, 480}}}},
        {"one processor, only VGA",
         DefaultDeviceProfileSettings(1, 0, 0),
         {{640, 480}},
         {{{640, 480}, {640, 480}, {320, 240}, {320, 240}},
          {{640, 480}, {640, 480}, {640, 480}, {320, 240}},
          Same({640, 480})}},
        {"one fast processor, halved previews",
         DefaultDeviceProfileSettings(1, 0, 1000),
         {{176, 144}, {480, 320}, {640, 480}},
         {Same({176, 144}), {{480, 320}, {240, 160}, {480, 320}, {480, 320}}, Same({640, 480})}},
        {"no processors counts as one, equally near sizes keep the first",
         DefaultDeviceProfileSettings(0, 0, 0),
         {{240, 320}, {320, 240}},
         {Same({240, 320}), Same({240, 320}), Same({240, 320})}},
    };
    for (const Case& c : cases) {
        CameraCapabilities capabilities;
        capabilities.sizes = c.sizes;
        capabilities.frameRates = {30.0f};
        c.settings.BuildPerformanceSets(document_, &capabilities);
        ASSERT_EQ(document_.performanceSets.size(), 3u) << c.label;
        for (int i = 0; i < 3; ++i) {
            ExpectSet(*document_.performanceSets[size_t(i)], c.expected[i], c.label);
        }
    }
}

TEST_F(DefaultSetsTest, FixedSizesWithoutCapabilities)
{
    struct Case {
        DefaultDeviceProfileSettings settings;
        CameraImageSize sizes[3];
    };
    const Case cases[] = {
        {DefaultDeviceProfileSettings(2, 0, 0), {{640, 480}, {640, 480}, {640, 480}}},
        {DefaultDeviceProfileSettings(4, 1, 0), {{800, 480}, {800, 480}, {800, 480}}},
        {DefaultDeviceProfileSettings(1, 1, 0), {{320, 240}, {480, 320}, {640, 480}}},
        {DefaultDeviceProfileSettings(1, 0, 0), {{320, 240}, {320, 240}, {320, 240}}},
    };
    const CameraCapabilities empty;
    for (const Case& c : cases) {
        for (const CameraCapabilities* capabilities : {static_cast<const CameraCapabilities*>(nullptr), &empty}) {
            c.settings.BuildPerformanceSets(document_, capabilities);
            ASSERT_EQ(document_.performanceSets.size(), 3u);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(document_.performanceSets[size_t(i)]->captureWidth, c.sizes[i].width);
                EXPECT_EQ(document_.performanceSets[size_t(i)]->captureHeight, c.sizes[i].height);
                EXPECT_FLOAT_EQ(document_.performanceSets[size_t(i)]->frameRate, 30.0f);
            }
        }
    }
}

TEST_F(DefaultSetsTest, FrameRateNearestThirtyKeepsTheFirst)
{
    CameraCapabilities capabilities;
    capabilities.sizes = {{640, 480}};
    capabilities.frameRates = {15.0f, 24.0f, 29.97f, 30.5f};
    DefaultDeviceProfileSettings().BuildPerformanceSets(document_, &capabilities);
    EXPECT_FLOAT_EQ(document_.performanceSets[0]->frameRate, 29.97f);

    capabilities.frameRates = {60.0f, 15.0f, 28.0f};
    DefaultDeviceProfileSettings().BuildPerformanceSets(document_, &capabilities);
    EXPECT_FLOAT_EQ(document_.performanceSets[2]->frameRate, 28.0f);
}

TEST_F(DefaultSetsTest, ReplacedSetsCarryTheFixedValues)
{
    for (int i = 0; i < 5; ++i) {
        document_.performanceSets.push_back(std::make_unique<PerformanceSet>());
    }
    DefaultDeviceProfileSettings(2, 1, 6, 0).BuildPerformanceSets(document_, nullptr);
    ASSERT_EQ(document_.performanceSets.size(), 3u);
    const int32_t modes[3] = {kPerformanceModeSpeed, kPerformanceModeDefault, kPerformanceModeQuality};
    for (int i = 0; i < 3; ++i) {
        const PerformanceSet& set = *document_.performanceSets[size_t(i)];
        ASSERT_EQ(set.modeCount, 1);
        EXPECT_EQ(set.modes[0], modes[i]);
        EXPECT_EQ(set.pixelFormat, kProfilePixelFormatNv21);
        EXPECT_EQ(set.rotate, 0);
        EXPECT_EQ(set.renderRateLimit, 30);
        EXPECT_EQ(set.renderThreshold, 15);
        EXPECT_EQ(set.renderMethod, 6);
        EXPECT_EQ(set.preset.Length(), 0u);
        EXPECT_EQ(set.calibration.width, 800);
        EXPECT_FLOAT_EQ(set.calibration.focalLength[1], 800.0f * kDefaultFocalLengthFactor);
    }
}

TEST(DefaultDeviceProfileSettings, ConstructorsAndCalibration)
{
    EXPECT_EQ(DefaultDeviceProfileSettings(2, 1, 1500).defaultRenderMethod(), 1);
    EXPECT_EQ(DefaultDeviceProfileSettings(2, 0, 1500).defaultRenderMethod(), 0);
    const DefaultDeviceProfileSettings settings;
    EXPECT_EQ(settings.processorCount(), 1);
    EXPECT_EQ(settings.kestrel(), 0);
    EXPECT_EQ(settings.maxCpuFrequency(), 0);
    uint32_t factorBits = 0;
    const float factor = settings.focalLengthFactor();
    std::memcpy(&factorBits, &factor, sizeof factorBits);
    EXPECT_EQ(factorBits, 0x3F7BCD36u);

    const CalibrationEntry calibration = settings.ComputeDefaultCalibration(640, 480);
    EXPECT_FLOAT_EQ(calibration.principalPoint[0], 320.0f);
    EXPECT_FLOAT_EQ(calibration.principalPoint[1], 240.0f);
    EXPECT_FLOAT_EQ(calibration.focalLength[0], 629.504f);
    EXPECT_FLOAT_EQ(calibration.focalLength[1], 629.504f);
    for (float coefficient : calibration.radialDistortion) {
        EXPECT_EQ(coefficient, 0.0f);
    }
    EXPECT_EQ(calibration.width, 640);
    EXPECT_EQ(calibration.height, 480);
    EXPECT_FLOAT_EQ(settings.ComputeDefaultCalibration(480, 640).focalLength[0], 629.504f);
}

TEST(DefaultDeviceProfileSettings, BuiltInDocument)
{
    DeviceProfile* document = NewBuiltInProfileDocument();
    document->AddRef();
    EXPECT_EQ(document->version, 0.0f);
    EXPECT_EQ(document->supported, 1);
    EXPECT_EQ(document->refreshRate, 0);
    EXPECT_STREQ(document->deviceName.CStr(), "default");
    EXPECT_EQ(document->requestUrl.Length(), 0u);
    EXPECT_EQ(document->acceleration, 0);
    EXPECT_EQ(document->tiling, kProfileFeatureOff);
    EXPECT_EQ(document->npotTexture, kProfileFeatureAuto);
    EXPECT_TRUE(document->performanceSets.empty());
    ASSERT_EQ(document->cameraEntries.size(), 1u);
    const CameraEntry& entry = *document->cameraEntries[0];
    EXPECT_EQ(entry.features, 0x30000022u);
    ASSERT_EQ(entry.directionCount, 1);
    EXPECT_EQ(entry.directions[0], kCameraDirectionAny);
    EXPECT_TRUE(entry.calibrations.empty());
    KitReleaseSlot(document);
}
