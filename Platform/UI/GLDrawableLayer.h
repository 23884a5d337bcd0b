#pragma once

// The layer behind a GL view: a colour renderbuffer gets its storage from it
// (at the layer's pixel size, in its colour format) and is presented through
// it. Headless, presenting counts the frame and waits for the frame before
// it; only when something wants the picture (what a screen would show) is
// the renderbuffer read back: it goes to the picture target when there is
// one (a window) and, with a capture prefix, to prefix + six-digit frame
// index + ".png", written on worker threads.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/GLES/GLESContext.h"
#include "Platform/GLES/GLESFrameFence.h"
#include "Platform/GLES/PNGWriteQueue.h"
#include "Platform/UI/GLFramebufferFunctions.h"

struct GLDrawableProperties
{
    bool opaque = true;
    bool retainedBacking = false;
    GLES::ColorFormat colorFormat = GLES::ColorFormat::kRGBA8;
};

class GLDrawableLayer
{
public:
    void SetDrawableProperties(const GLDrawableProperties& properties) { m_Properties = properties; }
    const GLDrawableProperties& GetDrawableProperties() const { return m_Properties; }

    // Set by the view from its bounds and content scale.
    void SetPixelSize(int width, int height);
    int GetPixelWidth() const { return m_PixelWidth; }
    int GetPixelHeight() const { return m_PixelHeight; }

    // Allocates storage for the bound renderbuffer, which must be the given
    // one, from the layer. False (the renderbuffer keeps no storage) when the
    // layer has no pixels, is larger than the context allows, or GL refuses.
    bool AllocateRenderbufferStorage(const GLFramebufferFunctions& gl, GLuint renderbuffer);
    // Gives the storage back (allocation from no layer).
    void ReleaseRenderbufferStorage(const GLFramebufferFunctions& gl, GLuint renderbuffer);
    GLuint GetStorageRenderbuffer() const { return m_StorageRenderbuffer; }

    // Presents the bound renderbuffer; it must be the one with the layer's
    // storage and colour attachment 0 of the bound (draw) framebuffer.
    bool PresentRenderbuffer(const GLFramebufferFunctions& gl, GLuint renderbuffer);

    int GetPresentedWidth() const { return m_PresentedWidth; }
    int GetPresentedHeight() const { return m_PresentedHeight; }
    uint64_t GetPresentedFrameCount() const { return m_PresentedFrames; }
    // An empty prefix turns capture off, once the frames captured so far are written.
    void SetPresentCapturePrefix(const std::string& prefix);
    // Waits until every captured frame is written; false when a write failed.
    bool FinishCapture();
    // Seconds the last present spent on capture: reading the pixels back and
    // waiting for room in the write queue; 0 without capture.
    double GetLastCaptureSeconds() const { return m_LastCaptureSeconds; }
    // Receives every presented picture (RGBA8, first row at the top); empty for none.
    using PictureTarget = std::function<void(const std::vector<uint8_t>& rgbaTopFirst, int width, int height)>;
    void SetPictureTarget(PictureTarget target) { m_PictureTarget = std::move(target); }

private:
    // Reads in the layout asked for, or RGBA8 where GL does not offer it (layout then says so).
    bool ReadPresentedPixels(const GLFramebufferFunctions& gl, GLuint framebuffer, GLES::CapturedPixels& layout,
                             std::vector<uint8_t>& topFirst);

    GLDrawableProperties m_Properties;
    int m_PixelWidth = 0;
    int m_PixelHeight = 0;
    GLuint m_StorageRenderbuffer = 0;
    int m_StorageWidth = 0;
    int m_StorageHeight = 0;
    // The picture target's pixels, kept so a window frame allocates nothing.
    std::vector<uint8_t> m_TargetPixels;
    int m_PresentedWidth = 0;
    int m_PresentedHeight = 0;
    uint64_t m_PresentedFrames = 0;
    // The last frame presented without a read-back.
    GLES::FrameFence m_LastFrame;
    std::string m_CapturePrefix;
    std::string m_CapturePath;
    std::unique_ptr<GLES::PNGWriteQueue> m_CaptureQueue;
    double m_LastCaptureSeconds = 0;
    PictureTarget m_PictureTarget;
};
