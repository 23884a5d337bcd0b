#pragma once

// The player's window under X11: a window on the display that DISPLAY names,
// showing every picture handed to it through EGL's X11 platform (see
// Platform/GLES/GLESWindowPresenter.h). The delete request of the window
// manager (closing the window) terminates the application like its other
// quit paths; the left mouse button in the window is a finger on the key
// window's root view, at the window pixel turned into points by the
// screen's scale (pixels per point). Events are handled on the main run loop between frames.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/GLES/GLESWindowPresenter.h"
#include "Platform/UI/RunLoop.h"
#include "Platform/UI/TouchDispatcher.h"

class X11Window
{
public:
    // A mapped window of the pixel size; null, with the reason in error, when
    // no display can be opened or the window cannot show pictures.
    static std::unique_ptr<X11Window> Open(int width, int height, float scale, std::string& error);
    ~X11Window();
    X11Window(const X11Window&) = delete;
    X11Window& operator=(const X11Window&) = delete;

    // Shows the picture (RGBA8, first row at the top), first resizing the
    // window when the picture's size changed (the device turned).
    void ShowPicture(const std::vector<uint8_t>& rgbaTopFirst, int width, int height);

private:
    X11Window() = default;
    void ScheduleEventDispatch();
    void DispatchPendingEvents();
    void DeliverMouse(TouchPhase phase, int x, int y);

    void* m_Display = nullptr;
    unsigned long m_Window = 0;
    unsigned long m_DeleteWindowAtom = 0;
    int m_Width = 0;
    int m_Height = 0;
    float m_Scale = 1.0f;
    bool m_ButtonDown = false;
    RunLoop::TimerId m_DispatchTimer = 0;
    GLES::WindowPresenter m_Presenter;
    TouchDispatcher m_Touches;
};
