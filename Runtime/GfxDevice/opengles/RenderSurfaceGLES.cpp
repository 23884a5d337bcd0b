#include "Runtime/GfxDevice/opengles/RenderSurfaceGLES.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ScreenResolveHost.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/GfxDevice/opengles/GLESFunctions.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// GL_OES_depth_texture's format; the ES 1.1 headers do not name it.
constexpr GLenum kDepthComponentGLES = 0x1902;

bool HasFramebufferObjects()
{
    return gGraphicsCaps.hasRenderToTexture && GetGLESFunctions().GenFramebuffersOES != nullptr;
}

struct ColorStorageGLES
{
    GLint internalFormat;
    GLenum format;
    GLenum type;
};

ColorStorageGLES GetColorStorage(int format)
{
    switch (format)
    {
    case kRTFormatARGB32: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE};
    case kRTFormatRGB565: return {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case kRTFormatARGB4444: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case kRTFormatARGB1555: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
    default: return {0, 0, 0};
    }
}
}

unsigned GfxDeviceGLES::GetSharedFramebuffer()
{
    if (m_State.framebuffer == 0 && HasFramebufferObjects())
        GLES_CALL(GenFramebuffersOES, 1, &m_State.framebuffer);
    return m_State.framebuffer;
}

RenderSurfaceHandle GfxDeviceGLES::CreateRenderColorSurface(TextureID texture, int width, int height, int format,
                                                            uint32_t flags)
{
    if (!HasFramebufferObjects() || format < 0 || format >= kRTFormatCount ||
        !gGraphicsCaps.supportsRenderTextureFormat[format])
        return nullptr;
    GetSharedFramebuffer();
    RenderColorSurfaceGLES* surface = new RenderColorSurfaceGLES();
    surface->textureID = texture;
    surface->width = width;
    surface->height = height;
    surface->format = format;
    surface->colorSurface = true;
    surface->dimension = (flags & kSurfaceCreateCubemap) ? kTexDimCUBE : kTexDim2D;
    surface->mipMapped = (flags & kSurfaceCreateMipmap) != 0 && surface->dimension == kTexDim2D;
    if (IsDepthRenderTextureFormat(format))
        return surface;
    // Rendering into cube maps is not available on this device: such a surface gets no storage.
    if (surface->dimension != kTexDim2D)
        return surface;

    SetTexture(0, texture, surface->dimension);
    GLES_CALL(TexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    GLES_CALL(TexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    GLES_CALL(TexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    GLES_CALL(TexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    const ColorStorageGLES storage = GetColorStorage(format);
    GLES_CALL(TexImage2D, GL_TEXTURE_2D, 0, storage.internalFormat, width, height, 0, storage.format, storage.type,
              nullptr);
    if (surface->mipMapped)
        GLES_CALL(GenerateMipmapOES, GL_TEXTURE_2D);
    return surface;
}

RenderSurfaceHandle GfxDeviceGLES::CreateRenderDepthSurface(TextureID texture, int width, int height, int depthFormat)
{
    if (!HasFramebufferObjects())
        return nullptr;
    GetSharedFramebuffer();
    RenderDepthSurfaceGLES* surface = new RenderDepthSurfaceGLES();
    surface->textureID = texture;
    surface->width = width;
    surface->height = height;
    surface->colorSurface = false;
    surface->depthFormat = depthFormat;
    if (texture != 0)
    {
        SetTexture(0, texture, kTexDim2D);
        // Depth textures take GL_DEPTH_COMPONENT data of unsigned shorts.
        GLES_CALL(TexImage2D, GL_TEXTURE_2D, 0, kDepthComponentGLES, width, height, 0, kDepthComponentGLES,
                  GL_UNSIGNED_SHORT, nullptr);
    }
    else if (depthFormat != kDepthFormatNone)
    {
        GLES_CALL(GenRenderbuffersOES, 1, &surface->renderBuffer);
        GLES_CALL(BindRenderbufferOES, GL_RENDERBUFFER_OES, surface->renderBuffer);
        const GLenum storage = depthFormat == kDepthFormat16 || !gGraphicsCaps.gles.hasDepth24
                                   ? GL_DEPTH_COMPONENT16_OES
                                   : GL_DEPTH_COMPONENT24_OES;
        GLES_CALL(RenderbufferStorageOES, GL_RENDERBUFFER_OES, storage, width, height);
    }
    return surface;
}

bool GfxDeviceGLES::SwitchRenderTargets(RenderColorSurfaceGLES* color, RenderDepthSurfaceGLES* depth, int mipLevel)
{
    if (color == m_CurrentColorSurface && depth == m_CurrentDepthSurface && mipLevel == m_CurrentMipLevel)
        return false;
    if (GetGLESFunctions().BindFramebufferOES == nullptr)
        return false;
    if (m_DefaultFramebuffer == -1)
        GLES_CALL(GetIntegerv, GL_FRAMEBUFFER_BINDING_OES, &m_DefaultFramebuffer);
    m_Stats.CountRenderTargetChange();
    // What was drawn into a mip-mapped target reaches its smaller levels when drawing there ends.
    if (m_CurrentColorSurface != nullptr && m_CurrentColorSurface->mipMapped)
    {
        SetTexture(0, m_CurrentColorSurface->textureID, kTexDim2D);
        GLES_CALL(GenerateMipmapOES, GL_TEXTURE_2D);
    }

    if (color != nullptr && depth != nullptr)
    {
        GLES_CALL(BindFramebufferOES, GL_FRAMEBUFFER_OES, GetSharedFramebuffer());
        if (color->textureID != 0)
            GLES_CALL(FramebufferTexture2DOES, GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D,
                      static_cast<GLuint>(color->textureID), 0);
        else if (color->renderBuffer != 0)
            GLES_CALL(FramebufferRenderbufferOES, GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_RENDERBUFFER_OES,
                      color->renderBuffer);
        if (depth->textureID != 0)
            GLES_CALL(FramebufferTexture2DOES, GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_TEXTURE_2D,
                      static_cast<GLuint>(depth->textureID), 0);
        else
            GLES_CALL(FramebufferRenderbufferOES, GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES,
                      depth->renderBuffer);

        GLenum status = GL_FRAMEBUFFER_COMPLETE_OES;
        GLES_CALL_RESULT(status, CheckFramebufferStatusOES, GL_FRAMEBUFFER_OES);
        if (status != GL_FRAMEBUFFER_COMPLETE_OES)
        {
            // Drawing into an incomplete target would silently draw nothing.
            ErrorStringMsg("RenderTexture error: framebuffer incomplete (status 0x%04X). Switching to main context.",
                           status);
            m_CurrentColorSurface = color;
            m_CurrentDepthSurface = depth;
            m_CurrentMipLevel = mipLevel;
            return SwitchRenderTargets(nullptr, nullptr, 0);
        }
    }
    else
    {
        const GLESFunctions& gl = GetGLESFunctions();
        while (gl.GetError() != GL_NO_ERROR)
        {
        }
        GLint bound = m_DefaultFramebuffer;
        gl.GetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &bound);
        if (gl.GetError() != GL_NO_ERROR)
            bound = m_DefaultFramebuffer;
        if (bound != m_DefaultFramebuffer)
        {
            GLint type = 0;
            GLES_CALL(GetFramebufferAttachmentParameterivOES, GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES,
                      GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE_OES, &type);
            if (type == GL_RENDERBUFFER_OES)
                GLES_CALL(FramebufferRenderbufferOES, GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES,
                          GL_RENDERBUFFER_OES, 0);
            else
                GLES_CALL(FramebufferTexture2DOES, GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, 0, 0);
            GLES_CALL(FramebufferRenderbufferOES, GL_FRAMEBUFFER_OES, GL_DEPTH_ATTACHMENT_OES, GL_RENDERBUFFER_OES, 0);
        }
        GLES_CALL(BindFramebufferOES, GL_FRAMEBUFFER_OES, static_cast<GLuint>(m_DefaultFramebuffer));
        color = nullptr;
        depth = nullptr;
    }

    m_CurrentColorSurface = color;
    m_CurrentDepthSurface = depth;
    m_CurrentMipLevel = mipLevel;
    return true;
}

bool GfxDeviceGLES::SetRenderTargets(int count, RenderSurfaceHandle* colorSurfaces, RenderSurfaceHandle depthSurface,
                                     int mipLevel, int)
{
    RenderColorSurfaceGLES* color =
        count > 0 && colorSurfaces != nullptr ? static_cast<RenderColorSurfaceGLES*>(colorSurfaces[0]) : nullptr;
    const bool changed = SwitchRenderTargets(color, static_cast<RenderDepthSurfaceGLES*>(depthSurface), mipLevel);
    // The colour mask depends on the target.
    if (changed)
        m_State.currentBlendState = nullptr;
    return changed;
}

RenderSurfaceHandle GfxDeviceGLES::GetActiveRenderColorSurface(int)
{
    return m_CurrentColorSurface;
}

RenderSurfaceHandle GfxDeviceGLES::GetActiveRenderDepthSurface()
{
    return m_CurrentDepthSurface;
}

void GfxDeviceGLES::DestroyRenderSurface(RenderSurfaceHandle& surface)
{
    if (surface == nullptr)
        return;
    if (surface->textureID != 0)
        DeleteTexture(surface->textureID);
    if (surface == m_CurrentColorSurface || surface == m_CurrentDepthSurface)
    {
        ErrorString("RenderTexture warning: Destroying active render texture. Switching to main context.");
        SwitchRenderTargets(nullptr, nullptr, -1);
    }
    unsigned renderBuffer = 0;
    if (surface->colorSurface)
        renderBuffer = static_cast<RenderColorSurfaceGLES*>(surface)->renderBuffer;
    else
        renderBuffer = static_cast<RenderDepthSurfaceGLES*>(surface)->renderBuffer;
    if (renderBuffer != 0)
        GLES_CALL(DeleteRenderbuffersOES, 1, &renderBuffer);
    if (surface->colorSurface)
        delete static_cast<RenderColorSurfaceGLES*>(surface);
    else
        delete static_cast<RenderDepthSurfaceGLES*>(surface);
    surface = nullptr;
    InvalidateState();
}

void GfxDeviceGLES::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle depth, int x, int y,
                                          int width, int height)
{
    if (color == nullptr)
        return;
    // Copying out of a multisampled screen is an error: the shell resolves it instead when it is one.
    const auto* depthSurface = static_cast<const RenderDepthSurfaceGLES*>(depth);
    if (ResolveScreenInto(m_State.framebuffer, IsDepthRenderTextureFormat(color->format) ? 0 : color->textureID,
                          static_cast<const RenderColorSurfaceGLES*>(color)->renderBuffer,
                          depthSurface != nullptr ? depthSurface->textureID : 0,
                          depthSurface != nullptr ? depthSurface->renderBuffer : 0))
        return;
    SetTexture(0, color->textureID, kTexDim2D);
    GLES_CALL(PixelStorei, GL_UNPACK_ALIGNMENT, 1);
    GLES_CALL(CopyTexSubImage2D, GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
}

int GfxDeviceGLES::GetCurrentColorFormat() const
{
    if (m_CurrentColorSurface != nullptr)
        return m_CurrentColorSurface->format;
    const GLESFunctions& gl = GetGLESFunctions();
    GLint renderBuffer = 0;
    GLES_CALL(GetIntegerv, GL_RENDERBUFFER_BINDING_OES, &renderBuffer);
    if (renderBuffer != 0 && gl.GetRenderbufferParameterivOES != nullptr)
    {
        GLint internalFormat = 0;
        GLES_CALL(GetRenderbufferParameterivOES, GL_RENDERBUFFER_OES, GL_RENDERBUFFER_INTERNAL_FORMAT_OES,
                  &internalFormat);
        switch (internalFormat)
        {
        case GL_RGBA4_OES: return kRTFormatARGB4444;
        case GL_RGB5_A1_OES: return kRTFormatARGB1555;
        case GL_RGB565_OES: return kRTFormatRGB565;
        default: return kRTFormatARGB32;
        }
    }
    GLint bits[4] = {};
    GLES_CALL(GetIntegerv, GL_RED_BITS, &bits[0]);
    GLES_CALL(GetIntegerv, GL_GREEN_BITS, &bits[1]);
    GLES_CALL(GetIntegerv, GL_BLUE_BITS, &bits[2]);
    GLES_CALL(GetIntegerv, GL_ALPHA_BITS, &bits[3]);
    auto is = [&](int r, int g, int b, int a) { return bits[0] == r && bits[1] == g && bits[2] == b && bits[3] == a; };
    if (is(4, 4, 4, 4))
        return kRTFormatARGB4444;
    if (is(5, 5, 5, 1))
        return kRTFormatARGB1555;
    if (is(5, 6, 5, 0))
        return kRTFormatRGB565;
    return kRTFormatARGB32;
}

bool GfxDeviceGLES::CanWriteColor() const
{
    return m_CurrentColorSurface == nullptr || !IsDepthRenderTextureFormat(m_CurrentColorSurface->format);
}

int GfxDeviceGLES::GetDefaultRTFormat() const
{
    const int format = GetCurrentColorFormat();
    return gGraphicsCaps.supportsRenderTextureFormat[format] ? format : kRTFormatARGB32;
}
