#include "Platform/UI/GLDrawableLayer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "Platform/GLES/GLESReadPixels.h"

namespace
{
// GL_RGBA8_OES and GL_RGB565 (the OES names have the same values).
constexpr GLenum kRGBA8 = 0x8058;
constexpr GLenum kRGB565 = 0x8D62;

void DrainGLErrors()
{
    while (glGetError() != GL_NO_ERROR)
    {
    }
}

GLint GetInteger(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}
}

void GLDrawableLayer::SetPixelSize(int width, int height)
{
    m_PixelWidth = std::max(width, 0);
    m_PixelHeight = std::max(height, 0);
}

bool GLDrawableLayer::AllocateRenderbufferStorage(const GLFramebufferFunctions& gl, GLuint renderbuffer)
{
    if (!gl.IsLoaded() || renderbuffer == 0 || GetInteger(GL_RENDERBUFFER_BINDING) != static_cast<GLint>(renderbuffer))
        return false;
    const GLint maxSize = GetInteger(GL_MAX_RENDERBUFFER_SIZE);
    if (m_PixelWidth <= 0 || m_PixelHeight <= 0 || m_PixelWidth > maxSize || m_PixelHeight > maxSize)
        return false;
    const GLenum format = m_Properties.colorFormat == GLES::ColorFormat::kRGBA8 ? kRGBA8 : kRGB565;
    // Only the storage call's own error decides.
    DrainGLErrors();
    gl.RenderbufferStorage(GL_RENDERBUFFER, format, m_PixelWidth, m_PixelHeight);
    if (glGetError() != GL_NO_ERROR)
        return false;
    m_StorageRenderbuffer = renderbuffer;
    m_StorageWidth = m_PixelWidth;
    m_StorageHeight = m_PixelHeight;
    return true;
}

void GLDrawableLayer::ReleaseRenderbufferStorage(const GLFramebufferFunctions& gl, GLuint renderbuffer)
{
    if (renderbuffer == 0 || renderbuffer != m_StorageRenderbuffer || !gl.IsLoaded())
        return;
    gl.RenderbufferStorage(GL_RENDERBUFFER, kRGB565, 0, 0);
    m_StorageRenderbuffer = 0;
}

bool GLDrawableLayer::PresentRenderbuffer(const GLFramebufferFunctions& gl, GLuint renderbuffer)
{
    if (!gl.IsLoaded() || renderbuffer == 0 || renderbuffer != m_StorageRenderbuffer ||
        GetInteger(GL_RENDERBUFFER_BINDING) != static_cast<GLint>(renderbuffer))
        return false;
    const GLuint framebuffer = static_cast<GLuint>(GetInteger(GL_FRAMEBUFFER_BINDING));
    if (framebuffer == 0)
        return false;
    GLint attachedType = 0, attachedName = 0;
    gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                           &attachedType);
    if (attachedType == GL_RENDERBUFFER)
        gl.GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                               GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &attachedName);
    if (attachedType != GL_RENDERBUFFER || attachedName != static_cast<GLint>(renderbuffer))
        return false;
    m_PresentedWidth = m_StorageWidth;
    m_PresentedHeight = m_StorageHeight;
    const uint64_t frameIndex = m_PresentedFrames;
    if (m_CapturePrefix.empty())
    {
        if (m_PictureTarget)
        {
            GLES::CapturedPixels layout = GLES::CapturedPixels::kRGBA8;
            if (!ReadPresentedPixels(gl, framebuffer, layout, m_TargetPixels))
                return false;
            m_PictureTarget(m_TargetPixels, m_PresentedWidth, m_PresentedHeight);
        }
        else
        {
            // Nothing reads the frame back: wait for the frame before it, as
            // a double-buffered swap does. Without a wait the software
            // rasteriser keeps frame after frame queued and holds the memory
            // of all of them.
            if (!m_LastFrame.Insert())
                glFinish();
        }
        ++m_PresentedFrames;
        return true;
    }
    const auto captureStart = std::chrono::steady_clock::now();
    std::vector<uint8_t> pixels = m_CaptureQueue->TakeBuffer();
    // A 16-bit drawable is read back as it is stored and widened by the
    // writer, off the frame: GL widening it pixel by pixel held the main
    // thread 1.6 ms a frame at 640 x 960. A window needs the wide pixels.
    GLES::CapturedPixels layout = GLES::CapturedPixels::kRGBA8;
    if (!m_PictureTarget && m_Properties.colorFormat == GLES::ColorFormat::kRGB565)
        layout = GLES::CapturedPixels::kRGB565;
    if (!ReadPresentedPixels(gl, framebuffer, layout, pixels))
        return false;
    if (m_PictureTarget)
        m_PictureTarget(pixels, m_PresentedWidth, m_PresentedHeight);
    ++m_PresentedFrames;
    char number[24];
    std::snprintf(number, sizeof(number), "%06llu", static_cast<unsigned long long>(frameIndex));
    // Built in the same string every frame, whose room then stays.
    m_CapturePath.assign(m_CapturePrefix).append(number).append(".png");
    m_CaptureQueue->Submit(m_CapturePath, std::move(pixels), m_PresentedWidth, m_PresentedHeight, layout);
    m_LastCaptureSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - captureStart).count();
    return true;
}

void GLDrawableLayer::SetPresentCapturePrefix(const std::string& prefix)
{
    m_CapturePrefix = prefix;
    if (prefix.empty())
        m_CaptureQueue.reset();
    else if (!m_CaptureQueue)
        m_CaptureQueue = std::make_unique<GLES::PNGWriteQueue>();
}

bool GLDrawableLayer::FinishCapture()
{
    return m_CaptureQueue == nullptr || m_CaptureQueue->Flush();
}

bool GLDrawableLayer::ReadPresentedPixels(const GLFramebufferFunctions& gl, GLuint framebuffer,
                                          GLES::CapturedPixels& layout, std::vector<uint8_t>& topFirst)
{
    // With separate read and draw bindings (multisample resolve) the read
    // side may point elsewhere: read from the presented framebuffer, then put it back.
    const GLint previousRead = gl.HasMultisample() ? GetInteger(kGLReadFramebufferBinding) : static_cast<GLint>(framebuffer);
    if (previousRead != static_cast<GLint>(framebuffer))
        gl.BindFramebuffer(kGLReadFramebuffer, framebuffer);
    // The narrow read only where GL offers it as it is.
    if (layout == GLES::CapturedPixels::kRGB565 && !GLES::ReadsRGB565Pixels())
        layout = GLES::CapturedPixels::kRGBA8;
    const bool readOK = (layout == GLES::CapturedPixels::kRGB565
                             ? GLES::ReadRGB565PixelsTopFirst(m_StorageWidth, m_StorageHeight, topFirst)
                             : GLES::ReadPixelsTopFirst(m_StorageWidth, m_StorageHeight, topFirst)) == GL_NO_ERROR;
    if (previousRead != static_cast<GLint>(framebuffer))
        gl.BindFramebuffer(kGLReadFramebuffer, static_cast<GLuint>(previousRead));
    return readOK;
}
