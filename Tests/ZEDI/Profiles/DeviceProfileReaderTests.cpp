#include "ZEDI/Profiles/DeviceProfileReader.h"

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Profiles/DeviceProfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace ZEDI;

using namespace ZEDI::Kit;

namespace {

// Null when the reader refuses the text.
DeviceProfile* ReadProfile(const std::string& text)
{
    KitMemoryStream* stream = KitMemoryStream::Create(uint32_t(text.size()), 1);
    stream->AddRef();
    if (!text.empty()) {
        std::memcpy(stream->Data(), text.data(), text.size());
    }
    DeviceProfile* document = nullptr;
    {
        DeviceProfileReader reader(stream);
        if (!reader.Read(&document)) {
            document = nullptr;
        }
    }
    EXPECT_EQ(stream->GetRefCount(), 1u) << "the reader keeps no reference";
    KitReleaseSlot(stream);
    if (document != nullptr) {
        document->AddRef();
    }
    return document;
}

std::string Profile(const std::string& body)
{
    return "<ZEDIDeviceProfile version=\"2.5\">" + body + "</ZEDIDeviceProfile>";
}

std::string Parameters(const std::string& body)
{
    return Profile("<DeviceParameters>" + body + "</DeviceParameters>");
}

std::string Set(const std::string& body)
{
    return Profile("<ZEDIPerformanceSet mode=\"MODE_DEFAULT\">" + body + "</ZEDIPerformanceSet>");
}

class DeviceProfileReaderTest : public ::testing::Test {
protected:
    void TearDown() override { KitReleaseSlot(document_); }

    DeviceProfile& Accept(const std::string& text)
    {
        KitReleaseSlot(document_);
        document_ = ReadProfile(text);
        EXPECT_NE(document_, nullptr) << text;
        static DeviceProfile empty;
        return document_ == nullptr ? empty : *document_;
    }

    DeviceProfile* document_ = nullptr;
};

}  // namespace

TEST_F(DeviceProfileReaderTest, DefaultsOfAnEmptyProfile)
{
    DeviceProfile& profile = Accept(Profile(""));
    EXPECT_FLOAT_EQ(profile.version, 2.5f);
    EXPECT_EQ(profile.supported, 1);
    EXPECT_EQ(profile.refreshRate, 0);
    EXPECT_EQ(profile.acceleration, 0);
    EXPECT_EQ(profile.tiling, kProfileFeatureOff);
    EXPECT_EQ(profile.npotTexture, kProfileFeatureAuto);
    EXPECT_TRUE(profile.performanceSets.empty());
    EXPECT_TRUE(profile.cameraEntries.empty());
    EXPECT_EQ(profile.GetRefCount(), 1u);
}

TEST_F(DeviceProfileReaderTest, DeviceParameters)
{
    DeviceProfile& profile = Accept(Parameters("<Device name=\"Phone X\"/><DeviceSupported supported=\"trueish\"/>"
                                               "<ProfileRefresh rate=\"14\"/><RequestURL url=\"https://a.test/p\"/>"
                                               "<Acceleration mode=\"NEON\"/><GPUFeatures tiling=\"AUTO\" npot_texture=\"ON\"/>"));
    EXPECT_STREQ(profile.deviceName.CStr(), "Phone X");
    EXPECT_EQ(profile.supported, 1);
    EXPECT_EQ(profile.refreshRate, 14);
    EXPECT_STREQ(profile.requestUrl.CStr(), "https://a.test/p");
    EXPECT_EQ(profile.acceleration, 2);
    EXPECT_EQ(profile.tiling, kProfileFeatureAuto);
    EXPECT_EQ(profile.npotTexture, kProfileFeatureOn);

    EXPECT_EQ(Accept(Parameters("<DeviceSupported supported=\"TRUE\"/>")).supported, 0);
}

TEST_F(DeviceProfileReaderTest, PerformanceSetValues)
{
    DeviceProfile& profile = Accept(Profile(
        "<ZEDIPerformanceSet mode=\"MODE_OPTIMIZE_SPEED MODE_OPTIMIZE_QUALITY\" size=\"1 1\">"
        "<CameraCaptureMode size=\"640 480\" framerate=\"29.5\" format=\"RGB565\" rotate=\"90\" preset=\"fast\">"
        "<VideoPreviewMode size=\"320 240\" rendermethod=\"YUVNV21_TEXTURE_PLUS_CAMERASURFACE\"/></CameraCaptureMode>"
        "<RefreshMode render_rate_limit=\"60\" render_threshold=\"5\"/>"
        "</ZEDIPerformanceSet>"
        "<ZEDIPerformanceSet mode=\"MODE_DEFAULT\"><CameraCaptureMode format=\"YV12_AS_NV21\"/></ZEDIPerformanceSet>"));
    ASSERT_EQ(profile.performanceSets.size(), 2u);
    const PerformanceSet& set = *profile.performanceSets[0];
    ASSERT_EQ(set.modeCount, 2);
    EXPECT_EQ(set.modes[0], kPerformanceModeSpeed);
    EXPECT_EQ(set.modes[1], kPerformanceModeQuality);
    EXPECT_EQ(set.captureWidth, 640);
    EXPECT_EQ(set.captureHeight, 480);
    EXPECT_FLOAT_EQ(set.frameRate, 29.5f);
    EXPECT_EQ(set.pixelFormat, kProfilePixelFormatRgb565);
    EXPECT_EQ(set.rotate, 90);
    EXPECT_STREQ(set.preset.CStr(), "fast");
    EXPECT_EQ(set.previewWidth, 320);
    EXPECT_EQ(set.previewHeight, 240);
    EXPECT_EQ(set.renderMethod, 3);
    EXPECT_EQ(set.renderRateLimit, 60);
    EXPECT_EQ(set.renderThreshold, 5);
    EXPECT_EQ(profile.performanceSets[1]->pixelFormat, kProfilePixelFormatUnknown);
    EXPECT_EQ(profile.performanceSets[1]->renderRateLimit, 30);
    EXPECT_EQ(profile.performanceSets[1]->renderThreshold, 15);
}

TEST_F(DeviceProfileReaderTest, VisionSizesAgainstTheCaptureSize)
{
    struct Case {
        const char* body;
        int32_t detection[2];
        int32_t tracking[2];
    };
    const Case cases[] = {
        {"<CameraCaptureMode size=\"640 480\"/><Vision detection_size=\"320 240\" tracking_size=\"160 120\"/>",
         {320, 240},
         {160, 120}},
        {"<CameraCaptureMode size=\"640 480\"/>", {640, 480}, {640, 480}},
        {"<Vision detection_size=\"320 240\"/><CameraCaptureMode size=\"640 480\"/>", {320, 240}, {640, 480}},
    };
    for (const Case& c : cases) {
        const DeviceProfile& profile = Accept(Set(c.body));
        ASSERT_EQ(profile.performanceSets.size(), 1u);
        const PerformanceSet& set = *profile.performanceSets[0];
        EXPECT_EQ(set.detectionWidth, c.detection[0]) << c.body;
        EXPECT_EQ(set.detectionHeight, c.detection[1]) << c.body;
        EXPECT_EQ(set.trackingWidth, c.tracking[0]) << c.body;
        EXPECT_EQ(set.trackingHeight, c.tracking[1]) << c.body;
    }
}

TEST_F(DeviceProfileReaderTest, CameraDirections)
{
    struct Case {
        const char* camera;
        std::vector<int32_t> directions;
    };
    const Case cases[] = {
        {"<Camera/>", {kCameraDirectionAny}},
        {"<Camera orientation=\"BACK\"/>", {kCameraDirectionBack}},
        {"<Camera orientation=\"BACK DEFAULT\"/>", {kCameraDirectionBack, kCameraDirectionAny}},
    };
    for (const Case& c : cases) {
        const DeviceProfile& profile = Accept(Parameters(c.camera));
        ASSERT_EQ(profile.cameraEntries.size(), 1u);
        const CameraEntry& entry = *profile.cameraEntries[0];
        ASSERT_EQ(entry.directionCount, int32_t(c.directions.size())) << c.camera;
        for (size_t i = 0; i < c.directions.size(); ++i) {
            EXPECT_EQ(entry.directions[i], c.directions[i]) << c.camera;
        }
    }
}

TEST_F(DeviceProfileReaderTest, CameraCalibrationsAndFeatures)
{
    const DeviceProfile& profile = Accept(Parameters(
        "<Camera orientation=\"BACK\" unknown=\"x\">"
        "<Calibration principal_point=\"320 240\" focal_length=\"600.5 601\" radial_distortion=\"0.1 -0.2 0 0.01\" "
        "size=\"640 480\"><CameraFeatures flash=\"OFF\" exposure=\"ON\"/></Calibration>"
        "<Calibration size=\"1280 720\"/>"
        "</Camera>"));
    ASSERT_EQ(profile.cameraEntries.size(), 1u);
    const CameraEntry& entry = *profile.cameraEntries[0];
    EXPECT_EQ(entry.features, 0x30000020u | kCameraFeatureExposure);
    ASSERT_EQ(entry.calibrations.size(), 2u);
    const CalibrationEntry& first = *entry.calibrations[0];
    EXPECT_FLOAT_EQ(first.principalPoint[0], 320.0f);
    EXPECT_FLOAT_EQ(first.focalLength[0], 600.5f);
    EXPECT_FLOAT_EQ(first.focalLength[1], 601.0f);
    EXPECT_FLOAT_EQ(first.radialDistortion[1], -0.2f);
    EXPECT_FLOAT_EQ(first.radialDistortion[3], 0.01f);
    EXPECT_EQ(first.width, 640);
    EXPECT_EQ(first.height, 480);
    EXPECT_EQ(entry.calibrations[1]->width, 1280);
    EXPECT_FLOAT_EQ(entry.calibrations[1]->focalLength[0], 0.0f);

    EXPECT_EQ(Accept(Parameters("<Camera><CameraFeatures flash=\"NONE\" autofocus=\"OFF\"/></Camera>"))
                  .cameraEntries[0]
                  ->features,
              kCameraFeaturesAlways);
}

TEST_F(DeviceProfileReaderTest, AttributesIgnoredWhereTheFormatAllows)
{
    Accept(Profile("<DeviceParameters anything=\"1\" rate=\"3\"/>"));
    EXPECT_FLOAT_EQ(Accept("<ZEDIDeviceProfile unknown=\"1\" version=\"3\"/>").version, 3.0f);
    Accept(Parameters("<Camera orientation=\"BACK\"><Calibration whatever=\"1\"/></Camera>"));
    Accept(Set("<CameraCaptureMode rotate=\"1\" supported=\"true\"/><Vision mode=\"x\"/>"));
    Accept("<?xml version=\"1.0\"?><Other/>" + Profile("<!-- note -->"));
}

TEST(DeviceProfileReader, RefusedDocuments)
{
    const std::string refused[] = {
        "",
        "<ZEDIDeviceProfile version=\"1\"><Device",
        "<Other version=\"1\"/>",
        "<ZEDIDeviceProfile><DeviceParameters/></ZEDIDeviceProfile>",
        Profile("<Unknown/>"),
        Profile("<Device name=\"x\"/>"),
        Parameters("<Device name=\"x\"><Device name=\"y\"/></Device>"),
        Parameters("<Device model=\"x\"/>"),
        Parameters("<Device url=\"x\"/>"),
        Parameters("<Acceleration mode=\"FAST\"/>"),
        Parameters("<Acceleration mode=\"ON\"/>"),
        Parameters("<GPUFeatures tiling=\"YES\"/>"),
        Parameters("<GPUFeatures rate=\"1\"/>"),
        Parameters("<Camera orientation=\"FRONT\"/>"),
        Parameters("<Camera orientation=\"BACK DEFAULT BACK\"/>"),
        Parameters("<Camera rotate=\"1\"/>"),
        Parameters("<Camera><Calibration radial_distortion=\"1 2 3\"/></Camera>"),
        Parameters("<Camera><Calibration size=\"640\"/></Camera>"),
        Parameters("<Camera><CameraFeatures flash=\"AUTO\"/></Camera>"),
        Parameters("<Camera><CameraFeatures tiling=\"ON\"/></Camera>"),
        Parameters("<Camera><Vision/></Camera>"),
        Profile("<ZEDIPerformanceSet mode=\"MODE_FAST\"/>"),
        Profile("<ZEDIPerformanceSet mode=\"MODE_DEFAULT MODE_DEFAULT MODE_DEFAULT MODE_DEFAULT\"/>"),
        Set("<CameraCaptureMode sizes=\"640 480\"/>"),
        Set("<CameraCaptureMode size=\"640 480 1\"/>"),
        Set("<CameraCaptureMode format=\"NV21\"/>"),
        Set("<VideoPreviewMode rendermethod=\"OPENGL\"/>"),
        Set("<Vision tracking_size=\"320\"/>"),
        Set("<Calibration/>"),
        Set("<CameraCaptureMode><ZEDIPerformanceSet/></CameraCaptureMode>"),
    };
    for (const std::string& text : refused) {
        DeviceProfile* document = ReadProfile(text);
        EXPECT_EQ(document, nullptr) << text;
        KitReleaseSlot(document);
    }
}

TEST(DeviceProfileReader, NullSourceIsRefused)
{
    DeviceProfileReader reader(nullptr);
    DeviceProfile* document = nullptr;
    EXPECT_FALSE(reader.Read(&document));
    EXPECT_EQ(document, nullptr);
}
