#pragma once

// The recording device with the conventions these helpers read made
// settable: half-texel offset, projection flip, an active render texture, the
// viewport; and the order in which the three matrices were last set.

#include "Runtime/Graphics/ScreenManager.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

#include <string>

class CameraTestDevice : public RecordingGfxDevice
{
public:
    CameraTestDevice(bool halfTexelOffset, bool projectionFlip) : m_Flip(projectionFlip)
    {
        m_UsesHalfTexelOffset = halfTexelOffset;
        SetGfxDevice(this);
        m_Screen.SetWidthAndHeight(320, 480);
        SetScreenManager(&m_Screen);
    }
    ~CameraTestDevice() override
    {
        SetGfxDevice(nullptr);
        SetScreenManager(nullptr);
    }

    bool GetProjectionFlip() const override { return m_Flip; }
    void SetViewport(int x, int y, int width, int height) override
    {
        m_Viewport[0] = x;
        m_Viewport[1] = y;
        m_Viewport[2] = width;
        m_Viewport[3] = height;
    }
    void GetViewport(int outValues[4]) const override { std::memcpy(outValues, m_Viewport, sizeof m_Viewport); }
    void SetWorldMatrix(const float matrix[16]) override
    {
        RecordingGfxDevice::SetWorldMatrix(matrix);
        setOrder += 'W';
    }
    void SetViewMatrix(const float matrix[16]) override
    {
        RecordingGfxDevice::SetViewMatrix(matrix);
        setOrder += 'V';
    }
    void SetProjectionMatrix(const float matrix[16]) override
    {
        RecordingGfxDevice::SetProjectionMatrix(matrix);
        setOrder += 'P';
    }
    // The helpers only ask whether one is active.
    void SetRenderTextureActive(bool active)
    {
        SetActiveRenderTexture(active ? reinterpret_cast<RenderTexture*>(&m_Viewport) : nullptr);
    }

    Matrix4x4f Projection() const { return Matrix4x4f(GetProjectionMatrix()); }
    Matrix4x4f View() const { return Matrix4x4f(GetViewMatrix()); }

    std::string setOrder;

private:
    bool m_Flip;
    int m_Viewport[4] = {0, 0, 0, 0};
    ScreenManager m_Screen;
};
