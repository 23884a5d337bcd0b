#pragma once

// A real ES 1.1 context on Mesa (headless pbuffer) with a GfxDeviceGLES built
// by its factory: the capability probe and the device run against GL itself.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/GLES/GLESContext.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Tests/Runtime/GfxDevice/opengles/RecordedDeviceGLES.h"

class ContextDeviceGLES : public ::testing::Test
{
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 64;

    void SetUp() override
    {
        m_SavedCaps = gGraphicsCaps;
        GLES::DrawableDesc desc;
        desc.width = kWidth;
        desc.height = kHeight;
        ASSERT_TRUE(m_Context.Create(GLES::ClientAPI::kES1, desc)) << m_Context.LastError();
        m_Device.reset(CreateGfxDeviceGLES());
        m_Device->SetViewport(0, 0, kWidth, kHeight);
    }

    void TearDown() override
    {
        m_Device.reset();
        m_Context.Destroy();
        gGraphicsCaps = m_SavedCaps;
    }

    GfxDeviceGLES& Device() { return *m_Device; }

    // RGBA bytes of one pixel of the current target (GL's bottom-left origin).
    std::vector<uint8_t> PixelAt(int x, int y)
    {
        std::vector<uint8_t> pixel(4);
        Device().ReadPixels(x, y, 1, 1, pixel.data());
        return pixel;
    }

    LogRecorder m_Log;
    GLES::Context m_Context;
    GraphicsCaps m_SavedCaps;
    std::unique_ptr<GfxDeviceGLES> m_Device;
};
