#pragma once

// Shows pictures in an X11 window through EGL's X11 platform: a window
// surface with a small OpenGL ES 2.0 context of its own, which draws each
// picture over the whole surface and swaps. Having its own context leaves the
// engine's GL state alone; whatever was current before Show is current
// again after it. Natives are passed untyped (an Xlib Display*, a Window id)
// so that this layer needs no X11 headers.
//
// Failures are returned (false) and described by LastError(); each is also
// printed to standard error. Used by one thread.

#include <cstdint>
#include <string>

namespace GLES
{
class WindowPresenter
{
public:
    WindowPresenter() = default;
    ~WindowPresenter();
    WindowPresenter(const WindowPresenter&) = delete;
    WindowPresenter& operator=(const WindowPresenter&) = delete;

    // Initializes EGL on the X display and picks an RGB8 window config.
    bool Open(void* x11Display);
    // The X visual the window must be created with, once open.
    unsigned long GetNativeVisualID() const { return m_VisualID; }
    // Creates the surface and the context for a window made with that visual.
    bool AttachWindow(unsigned long x11Window);
    // Draws the picture (RGBA8, first row at the top) stretched over the
    // whole surface and swaps it onto the window.
    bool Show(const uint8_t* rgbaTopFirst, int width, int height);
    // Draws the last picture again, as a window needs once it is uncovered;
    // false before the first picture.
    bool ShowAgain();
    // Gives everything back; the window itself belongs to the caller.
    void Close();

    const std::string& LastError() const { return m_LastError; }

private:
    bool Fail(const std::string& message);
    bool FailEGL(const char* call);
    bool CreateProgram();
    bool Present(const uint8_t* rgbaTopFirst, int width, int height);
    void DrawPicture(const uint8_t* rgbaTopFirst, int width, int height);

    void* m_Display = nullptr;
    void* m_Config = nullptr;
    void* m_Surface = nullptr;
    void* m_Context = nullptr;
    unsigned long m_VisualID = 0;
    unsigned m_Program = 0;
    unsigned m_Texture = 0;
    int m_TextureWidth = 0;
    int m_TextureHeight = 0;
    std::string m_LastError;
};
}
