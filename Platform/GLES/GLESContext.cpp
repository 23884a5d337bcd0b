#include "Platform/GLES/GLESContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "Platform/GLES/GLESExtensions.h"
#include "Platform/GLES/GLESPNGWriter.h"
#include "Platform/GLES/GLESReadPixels.h"
#include "Platform/GLES/LoadedLibraryPages.h"
#include "Platform/GLES/ScopedBatchPolicy.h"

// Sections: the shared display; error names; Context; CurrentBinding and ScopedCurrent.

namespace GLES
{
namespace
{
// EGL hands out one display per platform and native display, so every
// context shares it; it is terminated when the last context is destroyed.
std::mutex s_DisplayMutex;
EGLDisplay s_Display = EGL_NO_DISPLAY;
int s_DisplayUsers = 0;

EGLDisplay OpenDisplay()
{
    std::lock_guard<std::mutex> lock(s_DisplayMutex);
    if (s_DisplayUsers == 0)
    {
        const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
        EGLDisplay display = EGL_NO_DISPLAY;
        if (IsExtensionListed(clientExtensions, "EGL_MESA_platform_surfaceless"))
            display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display == EGL_NO_DISPLAY)
            display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display == EGL_NO_DISPLAY || !InitializeDisplay(display))
            return EGL_NO_DISPLAY;
        s_Display = display;
    }
    ++s_DisplayUsers;
    return s_Display;
}

void CloseDisplay()
{
    std::lock_guard<std::mutex> lock(s_DisplayMutex);
    if (--s_DisplayUsers == 0)
    {
        eglTerminate(s_Display);
        s_Display = EGL_NO_DISPLAY;
    }
}

EGLint ConfigAttribute(EGLDisplay display, EGLConfig config, EGLint attribute)
{
    EGLint value = 0;
    eglGetConfigAttrib(display, config, attribute, &value);
    return value;
}
}

const char* EGLErrorName(int error)
{
    switch (error)
    {
    case EGL_SUCCESS: return "EGL_SUCCESS";
    case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
    case EGL_BAD_ACCESS: return "EGL_BAD_ACCESS";
    case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
    case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
    case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
    case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
    case EGL_BAD_CURRENT_SURFACE: return "EGL_BAD_CURRENT_SURFACE";
    case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
    case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
    case EGL_BAD_NATIVE_PIXMAP: return "EGL_BAD_NATIVE_PIXMAP";
    case EGL_BAD_NATIVE_WINDOW: return "EGL_BAD_NATIVE_WINDOW";
    case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
    case EGL_BAD_SURFACE: return "EGL_BAD_SURFACE";
    case EGL_CONTEXT_LOST: return "EGL_CONTEXT_LOST";
    default: return "unknown EGL error";
    }
}

Context::~Context()
{
    Destroy();
}

bool Context::Fail(const std::string& message)
{
    m_LastError = message;
    std::fprintf(stderr, "GLES: %s\n", message.c_str());
    return false;
}

bool Context::FailEGL(const char* call)
{
    return Fail(std::string(call) + " failed (" + EGLErrorName(eglGetError()) + ")");
}

void* Context::ChooseConfig()
{
    const bool rgba8 = m_Desc.colorFormat == ColorFormat::kRGBA8;
    const EGLint red = rgba8 ? 8 : 5, green = rgba8 ? 8 : 6, blue = rgba8 ? 8 : 5, alpha = rgba8 ? 8 : 0;
    const EGLint depth = m_Desc.depthFormat == DepthFormat::kDepth16 ? 16 : 0;
    const EGLint renderable = m_API == ClientAPI::kES2 ? EGL_OPENGL_ES2_BIT : EGL_OPENGL_ES_BIT;
    const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, renderable,
                                 EGL_RED_SIZE, red, EGL_GREEN_SIZE, green, EGL_BLUE_SIZE, blue,
                                 EGL_ALPHA_SIZE, alpha, EGL_DEPTH_SIZE, depth, EGL_NONE};
    EGLint count = 0;
    if (eglChooseConfig(m_Display, attributes, nullptr, 0, &count) != EGL_TRUE || count == 0)
        return nullptr;
    std::vector<EGLConfig> configs(static_cast<size_t>(count));
    eglChooseConfig(m_Display, attributes, configs.data(), count, &count);
    // EGL sorts deeper colour first; the drawable must have exactly the asked
    // format, no multisampling, and the smallest depth buffer that fits.
    EGLConfig best = nullptr;
    EGLint bestDepth = 0;
    for (EGLConfig config : configs)
    {
        if (ConfigAttribute(m_Display, config, EGL_RED_SIZE) != red ||
            ConfigAttribute(m_Display, config, EGL_GREEN_SIZE) != green ||
            ConfigAttribute(m_Display, config, EGL_BLUE_SIZE) != blue ||
            ConfigAttribute(m_Display, config, EGL_ALPHA_SIZE) != alpha ||
            ConfigAttribute(m_Display, config, EGL_SAMPLES) != 0)
            continue;
        const EGLint configDepth = ConfigAttribute(m_Display, config, EGL_DEPTH_SIZE);
        if (best == nullptr || configDepth < bestDepth)
        {
            best = config;
            bestDepth = configDepth;
        }
    }
    return best;
}

bool Context::Create(ClientAPI api, const DrawableDesc& desc)
{
    // The threads the driver starts for the display and the context (a
    // software rasteriser's) wait for a free core.
    const ScopedBatchPolicy batch;
    Destroy();
    if (desc.width <= 0 || desc.height <= 0)
        return Fail("invalid drawable size " + std::to_string(desc.width) + "x" + std::to_string(desc.height));
    m_API = api;
    m_Desc = desc;

    m_Display = OpenDisplay();
    if (m_Display == EGL_NO_DISPLAY)
    {
        m_Display = nullptr;
        return FailEGL("eglInitialize");
    }
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE)
    {
        FailEGL("eglBindAPI");
        Destroy();
        return false;
    }
    EGLConfig config = ChooseConfig();
    if (config == nullptr)
    {
        Fail(std::string("no EGL config for a ") + (desc.colorFormat == ColorFormat::kRGBA8 ? "RGBA8" : "RGB565") +
             (desc.depthFormat == DepthFormat::kDepth16 ? " depth 16" : " no depth") + " pbuffer for OpenGL ES " +
             (api == ClientAPI::kES2 ? "2.0" : "1.1"));
        Destroy();
        return false;
    }
    // Mesa creates pbuffers beyond the limits it reports; hold it to them.
    const EGLint maxWidth = ConfigAttribute(m_Display, config, EGL_MAX_PBUFFER_WIDTH);
    const EGLint maxHeight = ConfigAttribute(m_Display, config, EGL_MAX_PBUFFER_HEIGHT);
    if (desc.width > maxWidth || desc.height > maxHeight)
    {
        Fail("drawable size " + std::to_string(desc.width) + "x" + std::to_string(desc.height) +
             " exceeds the largest pbuffer " + std::to_string(maxWidth) + "x" + std::to_string(maxHeight));
        Destroy();
        return false;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, desc.width, EGL_HEIGHT, desc.height, EGL_NONE};
    m_Surface = eglCreatePbufferSurface(m_Display, config, surfaceAttributes);
    if (m_Surface == EGL_NO_SURFACE)
    {
        m_Surface = nullptr;
        FailEGL("eglCreatePbufferSurface");
        Destroy();
        return false;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, static_cast<EGLint>(api), EGL_NONE};
    m_Context = eglCreateContext(m_Display, config, EGL_NO_CONTEXT, contextAttributes);
    if (m_Context == EGL_NO_CONTEXT)
    {
        m_Context = nullptr;
        FailEGL("eglCreateContext");
        Destroy();
        return false;
    }
    if (!MakeCurrent())
    {
        Destroy();
        return false;
    }
    // Framebuffer objects are core in ES 2.0 and an extension in ES 1.1.
    const char* bindName = api == ClientAPI::kES2 ? "glBindFramebuffer"
                           : HasGLExtension("GL_OES_framebuffer_object") ? "glBindFramebufferOES"
                                                                          : nullptr;
    m_BindFramebuffer = reinterpret_cast<void (*)(unsigned, unsigned)>(GetProcAddress(bindName));
    m_PresentedFrames = 0;
    m_LastError.clear();
    return true;
}

void Context::Destroy()
{
    if (m_Display == nullptr)
        return;
    if (IsCurrent())
        ReleaseCurrent();
    if (m_Context != nullptr)
        eglDestroyContext(m_Display, m_Context);
    if (m_Surface != nullptr)
        eglDestroySurface(m_Display, m_Surface);
    m_Context = nullptr;
    m_Surface = nullptr;
    m_Display = nullptr;
    m_BindFramebuffer = nullptr;
    CloseDisplay();
}

bool Context::MakeCurrent()
{
    if (m_Context == nullptr)
        return Fail("make current without a context");
    if (eglMakeCurrent(m_Display, m_Surface, m_Surface, m_Context) != EGL_TRUE)
        return FailEGL("eglMakeCurrent");
    return true;
}

bool Context::IsCurrent() const
{
    return m_Context != nullptr && eglGetCurrentContext() == m_Context;
}

bool Context::ReleaseCurrent()
{
    EGLDisplay display = eglGetCurrentDisplay();
    if (display == EGL_NO_DISPLAY)
        return true;
    return eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT) == EGL_TRUE;
}

bool Context::Present()
{
    if (m_Context == nullptr)
        return Fail("present without a context");
    const uint64_t frameIndex = m_PresentedFrames++;
    if (m_CapturePrefix.empty())
        return true;
    char number[24];
    std::snprintf(number, sizeof(number), "%06llu", static_cast<unsigned long long>(frameIndex));
    return CaptureToPNG(m_CapturePrefix + number + ".png");
}

int Context::BindDrawableFramebuffer()
{
    GLint previousBinding = 0;
    if (m_BindFramebuffer == nullptr)
        return previousBinding;
    // GL_FRAMEBUFFER_BINDING and GL_FRAMEBUFFER have the same values as their OES twins.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousBinding);
    if (previousBinding != 0)
        m_BindFramebuffer(GL_FRAMEBUFFER, 0);
    return previousBinding;
}

void Context::RestoreFramebuffer(int previousBinding)
{
    if (previousBinding != 0)
        m_BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousBinding));
}

bool Context::ReadDrawablePixels(std::vector<uint8_t>& rgbaTopFirst)
{
    rgbaTopFirst.clear();
    if (m_Context == nullptr)
        return Fail("read back without a context");
    if (!IsCurrent())
        return Fail("read back from a context that is not current");

    const int previousBinding = BindDrawableFramebuffer();
    const GLenum readError = ReadPixelsTopFirst(m_Desc.width, m_Desc.height, rgbaTopFirst);
    RestoreFramebuffer(previousBinding);
    if (readError != GL_NO_ERROR)
    {
        rgbaTopFirst.clear();
        char code[16];
        std::snprintf(code, sizeof(code), "0x%04X", readError);
        return Fail(std::string("glReadPixels failed (GL error ") + code + ")");
    }
    return true;
}

bool Context::CaptureToPNG(const std::string& path)
{
    std::vector<uint8_t> pixels;
    if (!ReadDrawablePixels(pixels))
        return false;
    std::string error;
    if (!WriteRGBAPixelsToPNG(path, m_Desc.width, m_Desc.height, pixels.data(), error))
        return Fail(error);
    return true;
}

bool Context::HasGLExtension(const char* name) const
{
    if (!IsCurrent())
        return false;
    return IsExtensionListed(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)), name);
}

CurrentBinding CurrentBinding::OfThisThread()
{
    CurrentBinding binding;
    binding.m_Display = eglGetCurrentDisplay();
    binding.m_Draw = eglGetCurrentSurface(EGL_DRAW);
    binding.m_Read = eglGetCurrentSurface(EGL_READ);
    binding.m_Context = eglGetCurrentContext();
    return binding;
}

void CurrentBinding::Restore() const
{
    if (m_Context == EGL_NO_CONTEXT)
        Context::ReleaseCurrent();
    else
        eglMakeCurrent(m_Display, m_Draw, m_Read, m_Context);
}

ScopedCurrent::ScopedCurrent(Context& context)
{
    if (context.IsCurrent())
    {
        m_Active = true;
        return;
    }
    m_Previous = CurrentBinding::OfThisThread();
    m_Switched = true;
    m_Active = context.MakeCurrent();
}

ScopedCurrent::~ScopedCurrent()
{
    if (m_Switched)
        m_Previous.Restore();
}
}
