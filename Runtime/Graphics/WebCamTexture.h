#pragma once

// WebCamTexture: a video texture showing a camera's live picture. Play finds
// the camera among the capture devices by name and starts a capture of its
// own at the requested size and rate; each frame the newest picture is taken
// and uploaded. Width and height are the picture's, 16 x 16 before the first.

#include <memory>
#include <string>
#include <vector>

#include "Platform/Capture/CaptureController.h"
#include "Runtime/Graphics/BaseVideoTexture.h"
#include "Runtime/Math/Color.h"

class WebCamTexture : public BaseVideoTexture
{
    ZORVO_DECLARE_OBJECT_CLASS(WebCamTexture, BaseVideoTexture, 158, false)
public:
    struct DeviceRecord
    {
        std::string name;
        bool frontFacing = false;
    };

    explicit WebCamTexture(MemoryLabel label);
    ~WebCamTexture() override;

    // The system's cameras in its order; a repeated name gets " 1", " 2" ... appended.
    static std::vector<DeviceRecord> GetDevices();

    void Update() override;
    void Play() override;
    void Pause() override;
    // Releases the capture and the picture buffer.
    void Stop() override;
    int GetBufferTextureFormat() const override { return kTexFormatRGBA32; }

    bool HasCapture() const { return m_Capture != nullptr; }
    // The pixel of the latest picture (row 0 at the bottom) with the texture's
    // wrap mode; transparent black, with the error, without a capture.
    ColorRGBAf GetPixel(int x, int y) const;
    // A block of the latest picture, row by row from (x, y); false, with the
    // error and the colours untouched, without a capture.
    bool GetPixels(int x, int y, int blockWidth, int blockHeight, ColorRGBAf* colours) const;

    // The stored name, or the first camera's when none is stored.
    std::string GetDeviceNameOrFirst() const;
    const std::string& GetDeviceName() const { return m_DeviceName; }
    void SetDeviceName(const std::string& name) { m_DeviceName = name; }
    int GetRequestedWidth() const { return m_RequestedWidth; }
    void SetRequestedWidth(int width) { m_RequestedWidth = width; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    void SetRequestedHeight(int height) { m_RequestedHeight = height; }
    float GetRequestedFPS() const { return m_RequestedFPS; }
    void SetRequestedFPS(float fps) { m_RequestedFPS = fps; }

private:
    std::string m_DeviceName;
    int m_RequestedWidth = 0;
    int m_RequestedHeight = 0;
    float m_RequestedFPS = 0.0f;
    std::unique_ptr<Capture::Controller> m_Capture;
    Capture::BgraFrame m_Frame;
};

ZORVO_DECLARE_CLASS_REGISTRATION(WebCamTexture);
