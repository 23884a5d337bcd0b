#include "Classes/iPhone_GlesSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Classes/EAGLView.h"
#include "Platform/UI/GLDrawableLayer.h"
#include "Platform/UI/GLFramebufferFunctions.h"
#include "Platform/UI/Screen.h"
#include "Runtime/GfxDevice/GLCheck.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Player/CaptureScreenshot.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"
#include "ZEDI/Api/ZEDIZorvoPlayer.h"

// Sections: shared values; creation and destruction; present; resolve.

namespace
{
constexpr const char* kSourceFile = "Classes/iPhone_GlesSupport.cpp";
constexpr int kMaxSampleCount = 4;

GLViewSurface s_MainSurface;
GLES::Context* s_Context = nullptr;
GLFramebufferFunctions s_GL;
int s_ScreenFramebuffer = -1;
bool s_DiscardSupported = false;
bool s_MultisampleSupported = false;
bool s_SuppressPresent = false;
bool s_ApplicationInactive = false;
bool s_FirstLevelLoaded = false;
float s_ContentScale = 1.0f;

// Unused in builds without diagnostics, where the check is the bare call.
[[maybe_unused]] GLenum ShellGLGetError()
{
    return glGetError();
}

#define GLES_CHK(call) GL_CHECKED_CALL(ShellGLGetError, call)

bool Multisampling(const GLViewSurface& surface)
{
    return surface.sampleCount >= 2 && s_MultisampleSupported;
}

// The colour depth the player settings ask for; the surface's own without them.
bool Wanted32BitColor(const GLViewSurface& surface)
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->use32BitDisplayBuffer : surface.use32bitColor;
}

int WantedSampleCount()
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    if (!s_FirstLevelLoaded || quality == nullptr)
        return 0;
    return std::clamp(quality->GetCurrent().antiAliasing, 0, kMaxSampleCount);
}

int TargetResolution()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->targetResolution : 0;
}

GLint GetInteger(GLenum name)
{
    GLint value = 0;
    GLES_CHK(glGetIntegerv(name, &value));
    return value;
}

void DeleteRenderbuffer(GLuint& name)
{
    if (name != 0)
        GLES_CHK(s_GL.DeleteRenderbuffers(1, &name));
    name = 0;
}

void DeleteFramebuffer(GLuint& name)
{
    if (name != 0)
        GLES_CHK(s_GL.DeleteFramebuffers(1, &name));
    name = 0;
}

void ReportIncompleteFramebuffer(GLenum target)
{
    const GLenum status = s_GL.CheckFramebufferStatus(target);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        ErrorStringMsg("OpenGLES: framebuffer incomplete (status 0x%04X)", status);
}

void Resolve(const GLViewSurface& surface)
{
    const GLint width = static_cast<GLint>(surface.width), height = static_cast<GLint>(surface.height);
    GLES_CHK(s_GL.BlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST));
}
}

// Shared values.

GLViewSurface& GetMainSurface()
{
    return s_MainSurface;
}

void SetShellGLContext(GLES::Context* context)
{
    s_Context = context;
    s_GL = GLFramebufferFunctions();
    if (context != nullptr && !s_GL.Load(*context))
        ErrorString("OpenGLES: the context has no framebuffer objects");
    if (!s_GL.HasMultisample())
        s_MultisampleSupported = false;
}

GLES::Context* GetShellGLContext()
{
    return s_Context;
}

int GetScreenFramebuffer()
{
    return s_ScreenFramebuffer;
}

void SetDiscardSupported(bool supported)
{
    s_DiscardSupported = supported && s_GL.DiscardFramebuffer != nullptr;
}

bool IsDiscardSupported()
{
    return s_DiscardSupported;
}

void SetMultisampleSupported(bool supported)
{
    s_MultisampleSupported = supported && s_GL.HasMultisample();
}

bool IsMultisampleSupported()
{
    return s_MultisampleSupported;
}

void SetSuppressPresent(bool suppress)
{
    s_SuppressPresent = suppress;
}

bool IsPresentSuppressed()
{
    return s_SuppressPresent;
}

void SetApplicationInactive(bool inactive)
{
    s_ApplicationInactive = inactive;
}

bool IsApplicationInactive()
{
    return s_ApplicationInactive;
}

void SetFirstLevelLoaded(bool loaded)
{
    s_FirstLevelLoaded = loaded;
}

bool IsFirstLevelLoaded()
{
    return s_FirstLevelLoaded;
}

float GetContentScale()
{
    return s_ContentScale;
}

void ResetGLViewSurfaceState()
{
    s_MainSurface = GLViewSurface();
    s_Context = nullptr;
    s_GL = GLFramebufferFunctions();
    s_ScreenFramebuffer = -1;
    s_DiscardSupported = false;
    s_MultisampleSupported = false;
    s_SuppressPresent = false;
    s_ApplicationInactive = false;
    s_FirstLevelLoaded = false;
    s_ContentScale = 1.0f;
}

// Creation and destruction.

bool CreateSurface(EAGLView* view, GLViewSurface* surface)
{
    if (view != nullptr && surface->layer != &view->GetLayer())
    {
        AssertString("eaglLayer == [view layer]");
        return false;
    }
    float width = 0.0f, height = 0.0f;
    if (view != nullptr)
    {
        width = std::round(view->GetBounds().size.width);
        height = std::round(view->GetBounds().size.height);
        const int targetResolution = TargetResolution();
        const float screenScale = Screen::Main().GetScale();
        if ((targetResolution == 0 || targetResolution == 2) && screenScale > 0.0f)
        {
            view->SetContentScaleFactor(screenScale);
            width = std::round(width * screenScale);
            height = std::round(height * screenScale);
            s_ContentScale = screenScale;
        }
    }
    surface->width = width;
    surface->height = height;
    if (surface->layer != nullptr)
        surface->layer->SetPixelSize(static_cast<int>(width), static_cast<int>(height));
    CreateRenderbuffers(surface);
    if (s_GL.IsLoaded())
        GLES_CHK(s_GL.BindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer));
    // The AR library lays its camera picture out for every surface, rotations included.
    ZEDIZorvoPlayer::getInstance()->setSurfaceSize(static_cast<int32_t>(width), static_cast<int32_t>(height));
    return true;
}

void CreateRenderbuffers(GLViewSurface* surface)
{
    const GLuint previousRenderbuffer = static_cast<GLuint>(GetInteger(GL_RENDERBUFFER_BINDING));
    DestroySurface(surface);
    // Without the shell's context (or its framebuffer objects) nothing can hold the storage.
    if (surface->layer == nullptr || !s_GL.IsLoaded())
    {
        std::printf("FAILED allocating render buffer storage from gles context\n");
        return;
    }
    surface->layer->SetDrawableProperties(
        {true, false, surface->use32bitColor ? GLES::ColorFormat::kRGBA8 : GLES::ColorFormat::kRGB565});
    surface->colorFormat = surface->use32bitColor ? kGLColorFormatRGBA8 : kGLColorFormatRGB565;

    GLES_CHK(s_GL.GenRenderbuffers(1, &surface->renderbuffer));
    GLES_CHK(s_GL.BindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer));
    if (!surface->layer->AllocateRenderbufferStorage(s_GL, surface->renderbuffer))
    {
        DeleteRenderbuffer(surface->renderbuffer);
        GLES_CHK(s_GL.BindRenderbuffer(GL_RENDERBUFFER, previousRenderbuffer));
        std::printf("FAILED allocating render buffer storage from gles context\n");
        return;
    }
    GLES_CHK(s_GL.GenFramebuffers(1, &surface->framebuffer));
    GLES_CHK(s_GL.BindFramebuffer(GL_FRAMEBUFFER, surface->framebuffer));
    s_ScreenFramebuffer = static_cast<int>(surface->framebuffer);
    GLES_CHK(s_GL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface->renderbuffer));
    CreateFramebufferAttachments(surface);
}

void CreateFramebufferAttachments(GLViewSurface* surface)
{
    if (!s_GL.IsLoaded())
        return;
    GLES_CHK(s_GL.BindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer));
    GLES_CHK(s_GL.BindFramebuffer(GL_FRAMEBUFFER, surface->framebuffer));
    s_ScreenFramebuffer = static_cast<int>(surface->framebuffer);
    DestroyFramebufferAttachments(surface);
    GLES_CHK(s_GL.BindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer));
    GLES_CHK(s_GL.BindFramebuffer(GL_FRAMEBUFFER, surface->framebuffer));

    const GLsizei width = static_cast<GLsizei>(surface->width), height = static_cast<GLsizei>(surface->height);
    if (surface->sampleCount < 2 || !s_GL.HasMultisample())
    {
        if (surface->depthFormat != 0)
        {
            GLES_CHK(s_GL.GenRenderbuffers(1, &surface->depthbuffer));
            GLES_CHK(s_GL.BindRenderbuffer(GL_RENDERBUFFER, surface->depthbuffer));
            GLES_CHK(s_GL.RenderbufferStorage(GL_RENDERBUFFER, surface->depthFormat, width, height));
            GLES_CHK(s_GL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                                  surface->depthbuffer));
        }
        ReportIncompleteFramebuffer(GL_FRAMEBUFFER);
        return;
    }
    GLES_CHK(s_GL.GenRenderbuffers(1, &surface->msaaRenderbuffer));
    GLES_CHK(s_GL.GenFramebuffers(1, &surface->msaaFramebuffer));
    GLES_CHK(s_GL.BindRenderbuffer(GL_RENDERBUFFER, surface->msaaRenderbuffer));
    GLES_CHK(s_GL.BindFramebuffer(GL_FRAMEBUFFER, surface->msaaFramebuffer));
    s_ScreenFramebuffer = static_cast<int>(surface->msaaFramebuffer);
    GLES_CHK(s_GL.RenderbufferStorageMultisample(GL_RENDERBUFFER, surface->sampleCount, surface->colorFormat, width,
                                                 height));
    GLES_CHK(s_GL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                          surface->msaaRenderbuffer));
    if (surface->depthFormat != 0)
    {
        GLES_CHK(s_GL.GenRenderbuffers(1, &surface->msaaDepthbuffer));
        GLES_CHK(s_GL.BindRenderbuffer(GL_RENDERBUFFER, surface->msaaDepthbuffer));
        GLES_CHK(s_GL.RenderbufferStorageMultisample(GL_RENDERBUFFER, surface->sampleCount, GL_DEPTH_COMPONENT16,
                                                     width, height));
        GLES_CHK(s_GL.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                              surface->msaaDepthbuffer));
    }
    ReportIncompleteFramebuffer(GL_FRAMEBUFFER);
}

void DestroyFramebufferAttachments(GLViewSurface* surface)
{
    DeleteRenderbuffer(surface->depthbuffer);
    DeleteRenderbuffer(surface->msaaDepthbuffer);
    DeleteRenderbuffer(surface->msaaRenderbuffer);
    DeleteFramebuffer(surface->msaaFramebuffer);
}

void DestroySurface(GLViewSurface* surface)
{
    if (!s_GL.IsLoaded())
        return;
    if (surface->renderbuffer != 0)
    {
        GLES_CHK(s_GL.BindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer));
        if (surface->layer != nullptr)
            surface->layer->ReleaseRenderbufferStorage(s_GL, surface->renderbuffer);
        GLES_CHK(s_GL.BindRenderbuffer(GL_RENDERBUFFER, 0));
        DeleteRenderbuffer(surface->renderbuffer);
    }
    DeleteFramebuffer(surface->framebuffer);
    DestroyFramebufferAttachments(surface);
}

void DestroySurfaceWithContext(GLViewSurface* surface)
{
    if (s_Context == nullptr)
        return;
    GLES::ScopedCurrent current(*s_Context);
    if (!current.IsActive())
        return;
    if (IsGfxDevice())
        GetGfxDevice().FinishRendering();
    DestroySurface(surface);
}

bool RestoreLostContext(EAGLView* view, GLViewSurface* surface)
{
    if (s_Context == nullptr)
        return false;
    surface->framebuffer = surface->renderbuffer = surface->depthbuffer = 0;
    surface->msaaFramebuffer = surface->msaaRenderbuffer = surface->msaaDepthbuffer = 0;
    GLES::Context* context = s_Context;
    const GLES::ClientAPI api = context->GetClientAPI();
    const GLES::DrawableDesc desc = context->GetDrawableDesc();
    context->Destroy();
    if (!context->Create(api, desc) || !context->MakeCurrent())
    {
        ErrorString(FormatString("OpenGLES: the lost context could not be made again: %s", context->LastError().c_str()));
        return false;
    }
    SetShellGLContext(context);
    CreateSurface(view, surface);
    if (IsGfxDevice())
        GetGfxDevice().ResetDynamicResources();
    return true;
}

// Present.

void PresentSurface(GLViewSurface* surface)
{
    if (s_SuppressPresent || s_ApplicationInactive || s_Context == nullptr)
        return;
    if (!s_GL.IsLoaded())
    {
        std::printf("failed to present renderbuffer (%s:%i)\n", kSourceFile, __LINE__);
        return;
    }
    GLES::ScopedCurrent current(*s_Context);
    if (!current.IsActive())
        return;
    PreparePresent(surface);
    GLES_CHK(s_GL.BindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer));
    if (surface->layer == nullptr || !surface->layer->PresentRenderbuffer(s_GL, surface->renderbuffer))
        std::printf("failed to present renderbuffer (%s:%i)\n", kSourceFile, __LINE__);
    AfterPresent(surface);
}

void PreparePresent(GLViewSurface* surface)
{
    const bool multisampled = Multisampling(*surface);
    // A count of 1 builds no multisample buffers, so there is nothing to resolve.
    if (multisampled)
    {
        GLES_CHK(s_GL.BindFramebuffer(kGLReadFramebuffer, surface->msaaFramebuffer));
        GLES_CHK(s_GL.BindFramebuffer(kGLDrawFramebuffer, surface->framebuffer));
        Resolve(*surface);
    }
    if (IsScreenshotPending())
    {
        const GLuint previous = static_cast<GLuint>(GetInteger(GL_FRAMEBUFFER_BINDING));
        GLES_CHK(s_GL.BindFramebuffer(GL_FRAMEBUFFER, surface->framebuffer));
        CaptureScreenshotNow();
        GLES_CHK(s_GL.BindFramebuffer(GL_FRAMEBUFFER, previous));
    }
    if (s_DiscardSupported)
    {
        GLenum attachments[3];
        GLsizei count = 0;
        if (multisampled)
            attachments[count++] = GL_COLOR_ATTACHMENT0;
        if (surface->depthFormat != 0)
            attachments[count++] = GL_DEPTH_ATTACHMENT;
        attachments[count++] = GL_STENCIL_ATTACHMENT;
        GLES_CHK(s_GL.DiscardFramebuffer(multisampled ? kGLReadFramebuffer : GL_FRAMEBUFFER, count, attachments));
    }
}

void AfterPresent(GLViewSurface* surface)
{
    const bool wanted32Bit = Wanted32BitColor(*surface);
    if (surface->use32bitColor != wanted32Bit)
    {
        surface->use32bitColor = wanted32Bit;
        CreateRenderbuffers(surface);
        GLES_CHK(s_GL.BindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer));
    }
    if (s_MultisampleSupported)
    {
        const int wantedSamples = WantedSampleCount();
        if (wantedSamples != surface->sampleCount)
        {
            surface->sampleCount = wantedSamples;
            CreateFramebufferAttachments(surface);
            GLES_CHK(s_GL.BindRenderbuffer(GL_RENDERBUFFER, surface->renderbuffer));
        }
    }
    if (surface->sampleCount >= 2 && surface->msaaFramebuffer != 0)
    {
        GLES_CHK(s_GL.BindFramebuffer(GL_FRAMEBUFFER, surface->msaaFramebuffer));
        s_ScreenFramebuffer = static_cast<int>(surface->msaaFramebuffer);
    }
}

void PresentFrameWithStats()
{
    PresentSurface(&s_MainSurface);
}

// Resolve.

bool NeedsMultisampleResolve(GLuint framebuffer)
{
    return Multisampling(s_MainSurface) && framebuffer != s_MainSurface.msaaFramebuffer &&
           framebuffer != s_MainSurface.framebuffer;
}

bool ResolveMultisampledFramebuffer(GLuint targetFramebuffer, GLuint colorTexture, GLuint colorRenderbuffer,
                                    GLuint depthTexture, GLuint depthRenderbuffer)
{
    if (!NeedsMultisampleResolve(targetFramebuffer))
        return false;
    const GLuint previous = static_cast<GLuint>(GetInteger(GL_FRAMEBUFFER_BINDING));
    GLES_CHK(s_GL.BindFramebuffer(kGLDrawFramebuffer, targetFramebuffer));
    if (colorTexture != 0)
        GLES_CHK(s_GL.FramebufferTexture2D(kGLDrawFramebuffer, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture, 0));
    else
        GLES_CHK(s_GL.FramebufferRenderbuffer(kGLDrawFramebuffer, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                              colorRenderbuffer));
    if (depthTexture != 0)
        GLES_CHK(s_GL.FramebufferTexture2D(kGLDrawFramebuffer, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depthTexture, 0));
    else
        GLES_CHK(s_GL.FramebufferRenderbuffer(kGLDrawFramebuffer, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                              depthRenderbuffer));
    GLES_CHK(s_GL.BindFramebuffer(kGLReadFramebuffer, s_MainSurface.msaaFramebuffer));
    Resolve(s_MainSurface);
    GLES_CHK(s_GL.BindFramebuffer(GL_FRAMEBUFFER, previous));
    return true;
}
