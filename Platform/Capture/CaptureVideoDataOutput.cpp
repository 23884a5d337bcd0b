#include "Platform/Capture/CaptureVideoDataOutput.h"

namespace Capture
{
bool VideoDataOutput::IsPixelFormatSupported(uint32_t pixelFormat)
{
    return pixelFormat == kPixelFormatNV12 || pixelFormat == kPixelFormatBGRA;
}

void VideoDataOutput::SetAlwaysDiscardsLateVideoFrames(bool discard)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_DiscardsLateFrames = discard;
}

bool VideoDataOutput::GetAlwaysDiscardsLateVideoFrames() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_DiscardsLateFrames;
}

void VideoDataOutput::SetSampleBufferDelegate(SampleBufferDelegate* delegate)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Settings.delegate = delegate;
}

bool VideoDataOutput::SetPixelFormat(uint32_t pixelFormat)
{
    if (!IsPixelFormatSupported(pixelFormat))
        return false;
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Settings.pixelFormat = pixelFormat;
    return true;
}

uint32_t VideoDataOutput::GetPixelFormat() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Settings.pixelFormat;
}

void VideoDataOutput::SetMinFrameDuration(FrameDuration duration)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Settings.minFrameDuration = duration;
}

void VideoDataOutput::SetMaxFrameDuration(FrameDuration duration)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Settings.maxFrameDuration = duration;
}

FrameDuration VideoDataOutput::GetMinFrameDuration() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Settings.minFrameDuration;
}

VideoSettings VideoDataOutput::Snapshot() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Settings;
}
} // namespace Capture
