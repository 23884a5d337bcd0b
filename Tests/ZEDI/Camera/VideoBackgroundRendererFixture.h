#pragma once

#include "ZEDI/Camera/VideoBackgroundRenderer.h"

#include "Platform/GLES/GLESContext.h"
#include "Tests/ZEDI/Camera/CameraDeviceTestSupport.h"
#include "Tests/ZEDI/Camera/KitVideoTestImages.h"
#include "ZEDI/Graph/AttributePool.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/AttributeValues.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Graph/ICamera.h"
#include "ZEDI/Host/KitExtensions.h"
#include "ZEDI/Platform/KitGlFramebufferBinding.h"
#include "ZEDI/Camera/KitVideoBackground.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace ZEDI::Kit {

using namespace KitVideoTestImages;

constexpr int kScreen = 64;
constexpr Rgb kClear = {128, 128, 128};
// Far above the names GL hands out in these tests, so a texture of that name
// exists only while the renderer's context made it.
constexpr int32_t kAppTexture = 1000;

// The built-in profile's back camera (RGB565 background) drawn on ES 2.0 into
// a 64 x 64 drawable, with camera frames published into the graph by hand.
class VideoBackgroundRendererTest : public CameraDeviceTest {
protected:
    void SetUp() override
    {
        CameraDeviceTest::SetUp();
        ASSERT_TRUE(gl.Create(GLES::ClientAPI::kES2, {kScreen, kScreen}));
        const KitRenderingApi gles2 = {0, kKitRenderingApiGles2};
        ASSERT_EQ(KitSetRenderingApi(&gles2), 0);
        KitGlSetFramebufferBindingQuery();

        RegisterFactory(kMarkerTrackerName);
        ASSERT_NE(core->createTracker(kMarkerTrackerName, camera), nullptr);
        ASSERT_TRUE(camera->init());
        handle = QueryInterfaceAs<ICamera>(Context()->getCameraNode())->getCameraHandle();
        ASSERT_NE(handle, 0u);

        renderer = GetVideoBackgroundRenderer();
        ASSERT_TRUE(renderer->init(profile));
        renderer->surfaceChanged(kScreen, kScreen);
        renderer->setViewOrientation(kKitVideoBgOrientationUpright);
        renderer->setVideoBackgroundConfig({0, 0, kScreen, kScreen}, camera);
    }

    void TearDown() override
    {
        // Contexts go while their GL context is current.
        renderer->surfaceChanged(0, 0);
        renderer->deinit();
        for (TrackingState* state : states) {
            KitReleaseObject(state);
        }
        CameraDeviceTest::TearDown();
        const KitRenderingApi none = {0, kKitRenderingApiNone};
        KitSetRenderingApi(&none);
    }

    // A new camera frame with the quadrant picture, as the camera node publishes it.
    void PublishFrame()
    {
        ++frameIndex;
        record = {handle, frameIndex, 10.0 + frameIndex, 1, images.data()};
        auto* block = core->getGraphCore()->GetAttributePool()->Acquire<AttributeBLOB>();
        block->SetName("camera-image");
        block->SetSource(camera->getName().CStr());
        block->SetDataTime(double(frameIndex));
        block->SetData(&record);
        core->getGraphCore()->GetAttributeStore()->Push(block);
        Context()->onReport(core->getGraphCore()->GetAttributeStore(), 0);
    }

    TrackingState* Keep(TrackingState* state)
    {
        if (state != nullptr) {
            states.push_back(state);
        }
        return state;
    }

    TrackingState* BeginFrame() { return Keep(renderer->beginFrame(camera)); }
    TrackingState* BeginFrameWithTexture() { return Keep(renderer->beginFrameWithTexture(camera, 1)); }

    static void ClearDrawable()
    {
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    std::vector<uint8_t> ReadBack()
    {
        std::vector<uint8_t> pixels;
        EXPECT_TRUE(gl.ReadDrawablePixels(pixels));
        pixels.resize(kScreen * kScreen * 4);
        return pixels;
    }

    static const uint8_t* At(const std::vector<uint8_t>& rgbaTopFirst, int x, int y)
    {
        return rgbaTopFirst.data() + (y * kScreen + x) * 4;
    }

    GLint BoundTexture()
    {
        GLint texture = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        return texture;
    }

    GLES::Context gl;
    VideoBackgroundRenderer* renderer = nullptr;
    KitCameraHandle handle = 0;
    std::vector<uint16_t> pixels = QuadrantImage565();
    KitCameraImage image = {kCameraWidth, kCameraHeight, kKitCameraPixelRgb565,
                            reinterpret_cast<uint8_t*>(pixels.data()), uint32_t(pixels.size() * 2), kCameraWidth};
    std::array<KitCameraImage*, 1> images = {&image};
    KitCameraFrame record = {};
    int32_t frameIndex = 0;
    std::vector<TrackingState*> states;
};

}  // namespace ZEDI::Kit
