#pragma once

// One headless ES 2.0 context for the whole test binary (the generated
// program caches are process-wide and hold GL names of it), a fresh device
// per test (the capability record restored after it), and a call recorder that forwards to the real entry points.

#include <gtest/gtest.h>

#include <memory>

#include "Platform/GLES/GLESContext.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/GLES20CallRecorder.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

inline constexpr int kTestDrawableSize = 64;

inline GLES::Context& GetSharedTestContext()
{
    static GLES::Context* context = [] {
        auto* created = new GLES::Context();
        GLES::DrawableDesc desc;
        desc.width = kTestDrawableSize;
        desc.height = kTestDrawableSize;
        created->Create(GLES::ClientAPI::kES2, desc);
        return created;
    }();
    return *context;
}

class GLES20DeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GLES::Context& context = GetSharedTestContext();
        ASSERT_TRUE(context.IsCreated()) << context.LastError();
        ASSERT_TRUE(context.MakeCurrent()) << context.LastError();
        m_Device.reset(CreateGfxDeviceGLES20());
        SetGfxDevice(m_Device.get());
        m_SavedCaps = gGraphicsCaps;
        m_Real = GetGLES20Functions();
        m_Device->SetViewport(0, 0, kTestDrawableSize, kTestDrawableSize);
    }

    void TearDown() override
    {
        m_Recorder.reset();
        SetGfxDevice(nullptr);
        m_Device.reset();
        gGraphicsCaps = m_SavedCaps;
    }

    // Starts recording (forwarded to GL) from here on.
    GLES20CallRecorder& Record()
    {
        m_Recorder.reset();
        m_Recorder = std::make_unique<GLES20CallRecorder>(&m_Real);
        return *m_Recorder;
    }

    std::unique_ptr<GfxDeviceGLES20> m_Device;
    GLES20Functions m_Real;
    std::unique_ptr<GLES20CallRecorder> m_Recorder;
    // What the device found; a test may turn support off.
    GraphicsCaps m_SavedCaps;
};
