#include "Runtime/GfxDevice/opengles20/RenderSurfaceGLES20.h"

#include <cstdio>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ScreenResolveHost.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/GfxDevice/opengles20/GLES20Functions.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
RenderSurfaceGLES20* gActiveColor = nullptr;
RenderSurfaceGLES20* gActiveDepth = nullptr;
int gActiveFace = -1;
int gScreenFramebuffer = -1;

struct RenderTextureGLForm
{
    GLenum internalFormat, format, type;
};

RenderTextureGLForm GetRenderTextureGLForm(int format)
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

RenderSurfaceGLES20* AsGLES20(RenderSurfaceHandle surface)
{
    return static_cast<RenderSurfaceGLES20*>(surface);
}

RenderSurfaceGLES20* NewSurface(TextureID texture, int width, int height, int format, bool color)
{
    RenderSurfaceGLES20* surface = new RenderSurfaceGLES20();
    surface->textureID = texture;
    surface->width = width;
    surface->height = height;
    surface->format = format;
    surface->colorSurface = color;
    return surface;
}

// Filtering of the bound 2D texture, clamped at the edges.
void SetClampedFilter(GLint filter)
{
    GLES20_CALL(TexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    GLES20_CALL(TexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    GLES20_CALL(TexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    GLES20_CALL(TexParameteri, GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void BindScreen()
{
    GLuint bound = GetBoundFramebufferGLES20();
    if (static_cast<int>(bound) != gScreenFramebuffer)
    {
        GLES20_CALL(FramebufferTexture2D, GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        GLES20_CALL(FramebufferRenderbuffer, GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
    }
    GLES20_CALL(BindFramebuffer, GL_FRAMEBUFFER, static_cast<GLuint>(gScreenFramebuffer));
}
}

RenderSurfaceHandle CreateRenderColorSurfaceGLES20(GfxDeviceGLES20& device, TextureID texture, int width, int height,
                                                   int format, uint32_t flags)
{
    if (!gGraphicsCaps.hasRenderToTexture || format < 0 || format >= kRTFormatCount ||
        !gGraphicsCaps.supportsRenderTextureFormat[format])
        return nullptr;
    RenderSurfaceGLES20* surface = NewSurface(texture, width, height, format, true);
    surface->cube = (flags & kSurfaceCreateCubemap) != 0;
    surface->dimension = surface->cube ? kTexDimCUBE : kTexDim2D;
    if (IsDepthRenderTextureFormat(format))
    {
        GLES20_CALL(GenRenderbuffers, 1, &surface->renderbuffer);
        GLES20_CALL(BindRenderbuffer, GL_RENDERBUFFER, surface->renderbuffer);
        GLES20_CALL(RenderbufferStorage, GL_RENDERBUFFER, GL_RGBA4, width, height);
        return surface;
    }
    const RenderTextureGLForm form = GetRenderTextureGLForm(format);
    if (surface->cube)
    {
        device.SetTexture(0, texture, kTexDimCUBE);
        for (int face = 0; face < 6; ++face)
            GLES20_CALL(TexImage2D, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, form.internalFormat, width, height, 0,
                        form.format, form.type, nullptr);
        return surface;
    }
    device.SetTexture(0, texture, kTexDim2D);
    SetClampedFilter(GL_NEAREST);
    GLES20_CALL(TexImage2D, GL_TEXTURE_2D, 0, form.internalFormat, width, height, 0, form.format, form.type, nullptr);
    if (flags & kSurfaceCreateMipmap)
    {
        PrintConsole("WARNING: Render target created with mip-map chain - potential performance penalty!\n");
        surface->mipMapped = true;
        GLES20_CALL(GenerateMipmap, GL_TEXTURE_2D);
    }
    return surface;
}

RenderSurfaceHandle CreateRenderDepthSurfaceGLES20(GfxDeviceGLES20& device, TextureID texture, int width, int height,
                                                   int depthFormat)
{
    if (!gGraphicsCaps.hasRenderToTexture)
        return nullptr;
    RenderSurfaceGLES20* surface = NewSurface(texture, width, height, depthFormat, false);

    const bool wants24 = depthFormat == kDepthFormat24;
    GLenum storage = GL_DEPTH_COMPONENT16;
    GLenum textureFormat = GL_DEPTH_COMPONENT;
    // Depth textures take only 16- or 32-bit integer texels.
    GLenum textureType = GL_UNSIGNED_INT;
    if (wants24 && gGraphicsCaps.hasPackedDepthStencil)
    {
        storage = GL_DEPTH24_STENCIL8_OES;
        textureFormat = GL_DEPTH_STENCIL_OES;
        textureType = GL_UNSIGNED_INT_24_8_OES;
    }
    else if (wants24 && gGraphicsCaps.gles20.hasDepth24)
        storage = GL_DEPTH_COMPONENT24_OES;

    if (texture != 0)
    {
        device.SetTexture(0, texture, kTexDim2D);
        GLES20_CALL(TexImage2D, GL_TEXTURE_2D, 0, textureFormat, width, height, 0, textureFormat, textureType, nullptr);
        SetClampedFilter(GL_LINEAR);
    }
    else if (depthFormat != kDepthFormatNone)
    {
        GLES20_CALL(GenRenderbuffers, 1, &surface->renderbuffer);
        GLES20_CALL(BindRenderbuffer, GL_RENDERBUFFER, surface->renderbuffer);
        GLES20_CALL(RenderbufferStorage, GL_RENDERBUFFER, storage, width, height);
    }
    return surface;
}

bool RenderSurfaceHasGLObjectGLES20(RenderSurfaceHandle surface)
{
    return surface != nullptr && (surface->textureID != 0 || AsGLES20(surface)->renderbuffer != 0);
}

void DestroyRenderSurfaceGLES20(GfxDeviceGLES20& device, RenderSurfaceHandle& handle)
{
    RenderSurfaceGLES20* surface = AsGLES20(handle);
    if (surface == nullptr)
        return;
    if (surface->textureID != 0)
        device.DeleteTexture(surface->textureID);
    if (surface == gActiveColor || surface == gActiveDepth)
    {
        ReportMessage("RenderTexture warning: Destroying active render texture. Switching to main context.", 0,
                      __FILE__, __LINE__, kLogFlagError);
        SetRenderTargetsGLES20(device, nullptr, nullptr, 0, -1, static_cast<unsigned>(gScreenFramebuffer));
    }
    if (surface->renderbuffer != 0)
        GLES20_CALL(DeleteRenderbuffers, 1, &surface->renderbuffer);
    delete surface;
    handle = nullptr;
}

bool SetRenderTargetsGLES20(GfxDeviceGLES20& device, RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle,
                            int, int face, unsigned framebuffer)
{
    RenderSurfaceGLES20* color = AsGLES20(colorHandle);
    RenderSurfaceGLES20* depth = AsGLES20(depthHandle);
    if (color == gActiveColor && depth == gActiveDepth && face == gActiveFace)
        return false;
    if (gScreenFramebuffer < 0)
    {
        GLint screen = 0;
        GLES20_CALL(GetIntegerv, GL_FRAMEBUFFER_BINDING, &screen);
        gScreenFramebuffer = screen;
    }
    device.GetFrameStats().CountRenderTargetChange();
    // What was drawn into a mip-mapped target reaches its smaller levels when drawing there ends.
    if (gActiveColor != nullptr && gActiveColor->mipMapped)
    {
        device.SetTexture(0, gActiveColor->textureID, kTexDim2D);
        GLES20_CALL(GenerateMipmap, GL_TEXTURE_2D);
    }

    if (color != nullptr && depth != nullptr)
    {
        GLES20_CALL(BindFramebuffer, GL_FRAMEBUFFER, framebuffer);
        if (IsDepthRenderTextureFormat(color->format) || color->textureID == 0)
        {
            if (color->renderbuffer != 0)
                GLES20_CALL(FramebufferRenderbuffer, GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                            color->renderbuffer);
        }
        else
            GLES20_CALL(FramebufferTexture2D, GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                        color->cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + face : GL_TEXTURE_2D, color->textureID, 0);
        if (depth->textureID != 0)
            GLES20_CALL(FramebufferTexture2D, GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth->textureID, 0);
        else
            GLES20_CALL(FramebufferRenderbuffer, GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                        depth->renderbuffer);
        GLenum status = 0;
        GLES20_CALL_RESULT(status, CheckFramebufferStatus, GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE)
        {
            char message[96];
            std::snprintf(message, sizeof(message), "RenderTexture error: framebuffer incomplete (0x%04X)", status);
            ReportMessage(message, 0, __FILE__, __LINE__, kLogFlagError);
            color = nullptr;
            depth = nullptr;
            face = -1;
            BindScreen();
        }
    }
    else
        BindScreen();

    gActiveColor = color;
    gActiveDepth = depth;
    gActiveFace = face;
    return true;
}

namespace
{
void CopyBoundFramebufferInto(GfxDeviceGLES20& device, const RenderSurfaceGLES20& color, int x, int y, int width,
                              int height)
{
    device.SetTexture(0, color.textureID, kTexDim2D);
    GLES20_CALL(PixelStorei, GL_UNPACK_ALIGNMENT, 1);
    GLES20_CALL(CopyTexSubImage2D, GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
}

void ResolveScreenIntoSurfaces(unsigned framebuffer, RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle)
{
    const RenderSurfaceGLES20* color = AsGLES20(colorHandle);
    const RenderSurfaceGLES20* depth = AsGLES20(depthHandle);
    ResolveScreenInto(framebuffer, IsDepthRenderTextureFormat(color->format) ? 0 : color->textureID,
                      color->renderbuffer, depth != nullptr ? depth->textureID : 0,
                      depth != nullptr ? depth->renderbuffer : 0);
}

// Copying out of a multisampled framebuffer is an error: the screen is
// resolved into screen-sized temporaries and the part copied from them.
void GrabPartOfMultisampledScreen(GfxDeviceGLES20& device, RenderSurfaceGLES20& color, RenderSurfaceGLES20* depth,
                                  int x, int y, int width, int height, unsigned framebuffer, const Resolution& screen)
{
    GLuint names[2] = {};
    GLES20_CALL(GenTextures, 2, names);
    // The destination exists in this format, so the device makes these too.
    RenderSurfaceHandle resolvedColor =
        CreateRenderColorSurfaceGLES20(device, names[0], screen.width, screen.height, color.format, 0);
    RenderSurfaceHandle resolvedDepth = CreateRenderDepthSurfaceGLES20(
        device, names[1], screen.width, screen.height, depth != nullptr ? depth->format : kDepthFormatNone);
    ResolveScreenIntoSurfaces(framebuffer, resolvedColor, resolvedDepth);

    const GLuint bound = GetBoundFramebufferGLES20();
    RenderSurfaceGLES20* activeColor = gActiveColor;
    RenderSurfaceGLES20* activeDepth = gActiveDepth;
    const int activeFace = gActiveFace;
    GLES20_CALL(BindFramebuffer, GL_FRAMEBUFFER, framebuffer);
    SetRenderTargetsGLES20(device, resolvedColor, resolvedDepth, 0, -1, framebuffer);
    CopyBoundFramebufferInto(device, color, x, y, width, height);
    GLES20_CALL(BindFramebuffer, GL_FRAMEBUFFER, bound);
    SetRenderTargetsGLES20(device, activeColor, activeDepth, 0, activeFace, framebuffer);
    DestroyRenderSurfaceGLES20(device, resolvedColor);
    DestroyRenderSurfaceGLES20(device, resolvedDepth);
}
} // namespace

void GrabIntoRenderTextureGLES20(GfxDeviceGLES20& device, RenderSurfaceHandle colorHandle,
                                 RenderSurfaceHandle depthHandle, int x, int y, int width, int height,
                                 unsigned framebuffer)
{
    RenderSurfaceGLES20* color = AsGLES20(colorHandle);
    if (color == nullptr)
        return;
    if (!ScreenNeedsResolve(framebuffer))
    {
        CopyBoundFramebufferInto(device, *color, x, y, width, height);
        return;
    }
    const ScreenManager* screenManager = GetScreenManagerPtr();
    const Resolution screen = screenManager != nullptr ? screenManager->GetCurrentResolution() : Resolution();
    if (x == 0 && y == 0 && width == screen.width && height == screen.height)
        ResolveScreenIntoSurfaces(framebuffer, colorHandle, depthHandle);
    else
        GrabPartOfMultisampledScreen(device, *color, AsGLES20(depthHandle), x, y, width, height, framebuffer, screen);
}

RenderSurfaceHandle GetActiveRenderColorSurfaceGLES20()
{
    return gActiveColor;
}

RenderSurfaceHandle GetActiveRenderDepthSurfaceGLES20()
{
    return gActiveDepth;
}

int GetActiveRenderTargetFormatGLES20()
{
    return gActiveColor != nullptr ? gActiveColor->format : GetScreenRenderTextureFormatGLES20();
}

int GetScreenRenderTextureFormatGLES20()
{
    GLint renderbuffer = 0;
    GLES20_CALL(GetIntegerv, GL_RENDERBUFFER_BINDING, &renderbuffer);
    if (renderbuffer != 0)
    {
        GLint internalFormat = 0;
        GLES20_CALL(GetRenderbufferParameteriv, GL_RENDERBUFFER, GL_RENDERBUFFER_INTERNAL_FORMAT, &internalFormat);
        switch (internalFormat)
        {
            case GL_RGBA4: return kRTFormatARGB4444;
            case GL_RGB5_A1: return kRTFormatARGB1555;
            case GL_RGB565: return kRTFormatRGB565;
            default: return kRTFormatARGB32;
        }
    }
    GLint r = 0, g = 0, b = 0, a = 0;
    GLES20_CALL(GetIntegerv, GL_RED_BITS, &r);
    GLES20_CALL(GetIntegerv, GL_GREEN_BITS, &g);
    GLES20_CALL(GetIntegerv, GL_BLUE_BITS, &b);
    GLES20_CALL(GetIntegerv, GL_ALPHA_BITS, &a);
    if (r == 4 && g == 4 && b == 4 && a == 4)
        return kRTFormatARGB4444;
    if (r == 5 && g == 5 && b == 5 && a == 1)
        return kRTFormatARGB1555;
    if (r == 5 && g == 6 && b == 5 && a == 0)
        return kRTFormatRGB565;
    return kRTFormatARGB32;
}

bool ActiveRenderTargetHasColorGLES20()
{
    return gActiveColor == nullptr || !IsDepthRenderTextureFormat(gActiveColor->format);
}

unsigned GetBoundFramebufferGLES20()
{
    GLint bound = 0;
    GLES20_CALL(GetIntegerv, GL_FRAMEBUFFER_BINDING, &bound);
    return static_cast<unsigned>(bound);
}

bool IsScreenFramebufferBoundGLES20()
{
    return gActiveColor == nullptr && gActiveDepth == nullptr;
}

void ResetRenderSurfaceStateGLES20()
{
    gActiveColor = nullptr;
    gActiveDepth = nullptr;
    gActiveFace = -1;
    gScreenFramebuffer = -1;
}
