#include "Platform/GLES/GLESWindowPresenter.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>

#include "Platform/GLES/GLESContext.h"
#include "Platform/GLES/LoadedLibraryPages.h"
#include "Platform/GLES/ScopedBatchPolicy.h"

namespace GLES
{
namespace
{
constexpr GLuint kPositionAttribute = 0;

// The quad covers clip space; the picture's first row, at texture row 0, goes to the top.
constexpr const char* kVertexShader =
    "attribute vec2 position;\n"
    "varying vec2 texcoord;\n"
    "void main() {\n"
    "  texcoord = vec2(position.x + 1.0, 1.0 - position.y) * 0.5;\n"
    "  gl_Position = vec4(position, 0.0, 1.0);\n"
    "}\n";
constexpr const char* kFragmentShader =
    "precision mediump float;\n"
    "uniform sampler2D picture;\n"
    "varying vec2 texcoord;\n"
    "void main() { gl_FragColor = vec4(texture2D(picture, texcoord).rgb, 1.0); }\n";
constexpr GLfloat kQuad[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};

GLuint CompileShader(GLenum type, const char* source, std::string& log)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;
    char text[512] = {};
    glGetShaderInfoLog(shader, sizeof(text), nullptr, text);
    log = text;
    glDeleteShader(shader);
    return 0;
}
}

WindowPresenter::~WindowPresenter()
{
    Close();
}

bool WindowPresenter::Fail(const std::string& message)
{
    m_LastError = message;
    std::fprintf(stderr, "GLES window: %s\n", message.c_str());
    return false;
}

bool WindowPresenter::FailEGL(const char* call)
{
    return Fail(std::string(call) + " failed (" + EGLErrorName(eglGetError()) + ")");
}

bool WindowPresenter::Open(void* x11Display)
{
    // The threads the driver starts (a software rasteriser's) wait for a free core.
    const ScopedBatchPolicy batch;
    Close();
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_X11_KHR, x11Display, nullptr);
    if (display == EGL_NO_DISPLAY || !InitializeDisplay(display))
        return FailEGL("eglInitialize on the X display");
    m_Display = display;
    // Alpha would ask for an ARGB visual, which plain X servers may lack: the picture is opaque anyway.
    const EGLint attributes[] = {EGL_SURFACE_TYPE, EGL_WINDOW_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    EGLint visual = 0;
    if (eglChooseConfig(display, attributes, &config, 1, &count) != EGL_TRUE || count == 0 ||
        eglGetConfigAttrib(display, config, EGL_NATIVE_VISUAL_ID, &visual) != EGL_TRUE)
    {
        Close();
        return Fail("no RGB8 OpenGL ES 2.0 window config on the X display");
    }
    m_Config = config;
    m_VisualID = static_cast<unsigned long>(visual);
    return true;
}

bool WindowPresenter::AttachWindow(unsigned long x11Window)
{
    const ScopedBatchPolicy batch;
    if (m_Display == nullptr)
        return Fail("attach a window before open");
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE)
        return FailEGL("eglBindAPI");
    // The X11 platform takes a pointer to the Window id.
    m_Surface = eglCreatePlatformWindowSurface(m_Display, m_Config, &x11Window, nullptr);
    if (m_Surface == EGL_NO_SURFACE)
    {
        m_Surface = nullptr;
        return FailEGL("eglCreatePlatformWindowSurface");
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    m_Context = eglCreateContext(m_Display, m_Config, EGL_NO_CONTEXT, contextAttributes);
    if (m_Context == EGL_NO_CONTEXT)
    {
        m_Context = nullptr;
        return FailEGL("eglCreateContext");
    }
    const CurrentBinding previous = CurrentBinding::OfThisThread();
    if (eglMakeCurrent(m_Display, m_Surface, m_Surface, m_Context) != EGL_TRUE)
        return FailEGL("eglMakeCurrent");
    const bool created = CreateProgram();
    previous.Restore();
    return created;
}

bool WindowPresenter::CreateProgram()
{
    std::string log;
    const GLuint vertex = CompileShader(GL_VERTEX_SHADER, kVertexShader, log);
    const GLuint fragment = vertex != 0 ? CompileShader(GL_FRAGMENT_SHADER, kFragmentShader, log) : 0;
    if (fragment == 0)
    {
        glDeleteShader(vertex);
        return Fail("window shader: " + log);
    }
    m_Program = glCreateProgram();
    glAttachShader(m_Program, vertex);
    glAttachShader(m_Program, fragment);
    glBindAttribLocation(m_Program, kPositionAttribute, "position");
    glLinkProgram(m_Program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(m_Program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
        return Fail("window shader program does not link");
    glUseProgram(m_Program);
    glUniform1i(glGetUniformLocation(m_Program, "picture"), 0);
    glVertexAttribPointer(kPositionAttribute, 2, GL_FLOAT, GL_FALSE, 0, kQuad);
    glEnableVertexAttribArray(kPositionAttribute);

    glGenTextures(1, &m_Texture);
    glBindTexture(GL_TEXTURE_2D, m_Texture);
    // Any picture size: no mipmaps, clamped, as ES 2.0 asks of other than powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    return true;
}

// A null picture draws the texture as it is.
void WindowPresenter::DrawPicture(const uint8_t* rgbaTopFirst, int width, int height)
{
    if (rgbaTopFirst != nullptr && (width != m_TextureWidth || height != m_TextureHeight))
    {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgbaTopFirst);
        m_TextureWidth = width;
        m_TextureHeight = height;
    }
    else if (rgbaTopFirst != nullptr)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgbaTopFirst);
    // The surface follows the window's size, which its owner may have changed.
    EGLint surfaceWidth = 0, surfaceHeight = 0;
    eglQuerySurface(m_Display, m_Surface, EGL_WIDTH, &surfaceWidth);
    eglQuerySurface(m_Display, m_Surface, EGL_HEIGHT, &surfaceHeight);
    glViewport(0, 0, surfaceWidth, surfaceHeight);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

bool WindowPresenter::Show(const uint8_t* rgbaTopFirst, int width, int height)
{
    if (m_Context == nullptr)
        return Fail("show a picture without a window");
    if (width <= 0 || height <= 0)
        return Fail("show an empty picture");
    return Present(rgbaTopFirst, width, height);
}

bool WindowPresenter::ShowAgain()
{
    if (m_Context == nullptr || m_TextureWidth == 0)
        return false;
    return Present(nullptr, m_TextureWidth, m_TextureHeight);
}

bool WindowPresenter::Present(const uint8_t* rgbaTopFirst, int width, int height)
{
    const CurrentBinding previous = CurrentBinding::OfThisThread();
    if (eglMakeCurrent(m_Display, m_Surface, m_Surface, m_Context) != EGL_TRUE)
        return FailEGL("eglMakeCurrent");
    DrawPicture(rgbaTopFirst, width, height);
    const bool swapped = eglSwapBuffers(m_Display, m_Surface) == EGL_TRUE;
    if (!swapped)
        FailEGL("eglSwapBuffers");
    previous.Restore();
    return swapped;
}

void WindowPresenter::Close()
{
    if (m_Display == nullptr)
        return;
    if (m_Context != nullptr)
    {
        const CurrentBinding previous = CurrentBinding::OfThisThread();
        if (eglMakeCurrent(m_Display, m_Surface, m_Surface, m_Context) == EGL_TRUE)
        {
            glDeleteTextures(1, &m_Texture);
            glDeleteProgram(m_Program);
        }
        previous.Restore();
        eglDestroyContext(m_Display, m_Context);
    }
    if (m_Surface != nullptr)
        eglDestroySurface(m_Display, m_Surface);
    eglTerminate(m_Display);
    m_Display = m_Config = m_Surface = m_Context = nullptr;
    m_VisualID = 0;
    m_Program = m_Texture = 0;
    m_TextureWidth = m_TextureHeight = 0;
}
}
