#pragma once

// The window-system side of OpenGL ES on this host: an EGL context for ES 2.0
// or ES 1.1 on Mesa's surfaceless platform, its pbuffer drawable, making it
// current, presenting and capturing the drawable. GL drawing itself is the
// graphics device's business; this layer issues only the GL calls that
// read the drawable back.
//
// Failures are returned (false, empty) and described by LastError(); each is
// also printed to standard error. A context is used by one thread at a time.

#include <cstdint>
#include <string>
#include <vector>

namespace GLES
{
// The client API major version, as the shell asks for it (2 or 1).
enum class ClientAPI : int
{
    kES1 = 1,
    kES2 = 2
};

enum class ColorFormat
{
    kRGBA8,
    kRGB565
};

enum class DepthFormat
{
    kNone,
    kDepth16
};

struct DrawableDesc
{
    int width = 0;
    int height = 0;
    ColorFormat colorFormat = ColorFormat::kRGBA8;
    DepthFormat depthFormat = DepthFormat::kDepth16;
};

// The name of an EGL error code, such as "EGL_BAD_MATCH".
const char* EGLErrorName(int error);

class Context
{
public:
    Context() = default;
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // Opens the display, picks a config matching the drawable's formats,
    // creates the pbuffer and the context, and makes it current.
    bool Create(ClientAPI api, const DrawableDesc& desc);
    // Releases the context (uncurrent first when it is current on this thread).
    void Destroy();

    bool IsCreated() const { return m_Context != nullptr; }
    ClientAPI GetClientAPI() const { return m_API; }
    const DrawableDesc& GetDrawableDesc() const { return m_Desc; }

    bool MakeCurrent();
    bool IsCurrent() const;
    // Leaves this thread with no current context.
    static bool ReleaseCurrent();

    // Ends a frame: counts it and, when a capture prefix is set, writes the
    // drawable to prefix + six-digit frame index + ".png". The frame is
    // counted even when its capture fails; the failure is returned.
    bool Present();
    uint64_t GetPresentedFrameCount() const { return m_PresentedFrames; }
    // An empty prefix turns capture on present off.
    void SetPresentCapturePrefix(const std::string& prefix) { m_CapturePrefix = prefix; }

    // The drawable's pixels as RGBA8, first row at the top of the picture.
    // Reads framebuffer 0 and restores the caller's framebuffer binding.
    bool ReadDrawablePixels(std::vector<uint8_t>& rgbaTopFirst);
    bool CaptureToPNG(const std::string& path);

    // Whether the current GL context lists the extension (whole word).
    bool HasGLExtension(const char* name) const;

    const std::string& LastError() const { return m_LastError; }

private:
    bool Fail(const std::string& message);
    bool FailEGL(const char* call);
    void* ChooseConfig();
    // Returns the framebuffer that was bound.
    int BindDrawableFramebuffer();
    void RestoreFramebuffer(int previousBinding);

    void* m_Display = nullptr;
    void* m_Surface = nullptr;
    void* m_Context = nullptr;
    ClientAPI m_API = ClientAPI::kES2;
    DrawableDesc m_Desc;
    // glBindFramebuffer (ES 2.0) or glBindFramebufferOES (ES 1.1 with the
    // extension); null when the context has no framebuffer objects.
    void (*m_BindFramebuffer)(unsigned target, unsigned framebuffer) = nullptr;
    uint64_t m_PresentedFrames = 0;
    std::string m_CapturePrefix;
    std::string m_LastError;
};

// The context and drawables current on the calling thread, to make current
// again after other work (none current when there were none).
class CurrentBinding
{
public:
    static CurrentBinding OfThisThread();
    void Restore() const;

private:
    void* m_Display = nullptr;
    void* m_Draw = nullptr;
    void* m_Read = nullptr;
    void* m_Context = nullptr;
};

// Makes a context current for a scope when another one (or none) is, and
// makes the previous context and drawables current again at its end: for
// work that must run on a given context whatever is current at the time.
class ScopedCurrent
{
public:
    explicit ScopedCurrent(Context& context);
    ~ScopedCurrent();
    ScopedCurrent(const ScopedCurrent&) = delete;
    ScopedCurrent& operator=(const ScopedCurrent&) = delete;

    // False when the context could not be made current.
    bool IsActive() const { return m_Active; }

private:
    bool m_Switched = false;
    bool m_Active = false;
    CurrentBinding m_Previous;
};
}
