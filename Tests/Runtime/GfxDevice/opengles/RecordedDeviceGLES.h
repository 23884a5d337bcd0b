#pragma once

// A GfxDeviceGLES whose GL calls go to a recording table with no GL behind
// it, with a chosen capability record and the engine log captured: state
// caches are checked by the calls they let through.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLESCallRecorder.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Tests/Support/LogRecorder.h"

class RecordedDeviceGLES : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedCaps = gGraphicsCaps;
        ConfigureCaps(gGraphicsCaps);
        m_Recorder = std::make_unique<GLESCallRecorder>(Answers(), WithExtensions());
        m_Device = std::make_unique<GfxDeviceGLES>();
        m_Recorder->Clear();
    }

    void TearDown() override
    {
        m_Device.reset();
        m_Recorder.reset();
        gGraphicsCaps = m_SavedCaps;
    }

    // A two-unit ES 1.1 renderer with framebuffer objects and no optional extensions.
    virtual void ConfigureCaps(GraphicsCaps& caps)
    {
        caps.maxTexUnits = 2;
        caps.maxLights = 8;
        caps.maxTextureSize = 2048;
        caps.hasRenderToTexture = true;
        caps.hasAnisoFilter = false;
        caps.hasMipLevelBias = false;
        caps.hasMipMaxLevel = false;
        caps.hasCubeMaps = false;
        caps.has3DTextures = false;
        caps.gles = GraphicsCapsGLES();
        for (bool& supported : caps.supportsTextureFormat)
            supported = false;
        for (int format : {1, 2, 3, 4, 7})
            caps.supportsTextureFormat[format] = true;
        for (bool& supported : caps.supportsRenderTextureFormat)
            supported = false;
        caps.supportsRenderTextureFormat[kRTFormatARGB32] = true;
    }
    virtual bool WithExtensions() const { return true; }
    // GL entry points that answer behind the recorder; null: every call returns zero.
    virtual GLESFunctions* Answers() { return nullptr; }

    GLESCallRecorder& Calls() { return *m_Recorder; }
    GfxDeviceGLES& Device() { return *m_Device; }

    LogRecorder m_Log;
    GraphicsCaps m_SavedCaps;
    std::unique_ptr<GLESCallRecorder> m_Recorder;
    std::unique_ptr<GfxDeviceGLES> m_Device;
};
