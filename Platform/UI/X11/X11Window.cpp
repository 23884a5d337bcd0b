#include "Platform/UI/X11/X11Window.h"

#include "Platform/UI/Application.h"

#include <cstdlib>

#include <unistd.h>

// Last: Xlib defines names such as None, Bool and Status as macros, and its
// own Screen and Window, which is why the screen's scale is passed in.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
constexpr const char* kWindowTitle = "zorvo-player";
constexpr int32_t kMouseFinger = 1;
constexpr long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | Button1MotionMask;

Display* XDisplay(void* display)
{
    return static_cast<Display*>(display);
}

// A phone's screen has one size: the window manager is asked to keep the
// window at it, so that window pixels stay the picture's pixels.
void KeepWindowSize(Display* display, ::Window window, int width, int height)
{
    XSizeHints hints = {};
    hints.flags = PMinSize | PMaxSize;
    hints.min_width = hints.max_width = width;
    hints.min_height = hints.max_height = height;
    XSetWMNormalHints(display, window, &hints);
}
}

std::unique_ptr<X11Window> X11Window::Open(int width, int height, float scale, std::string& error)
{
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
    {
        error = "no X display (DISPLAY is not set)";
        return nullptr;
    }
    Display* display = XOpenDisplay(name);
    if (display == nullptr)
    {
        error = std::string("no X display: cannot open '") + name + "'";
        return nullptr;
    }
    std::unique_ptr<X11Window> window(new X11Window());
    window->m_Display = display;
    window->m_Width = width;
    window->m_Height = height;
    window->m_Scale = scale;
    if (!window->m_Presenter.Open(display))
    {
        error = "no OpenGL ES on the X display '" + std::string(name) + "': " + window->m_Presenter.LastError();
        return nullptr;
    }

    // The window takes the visual of the presenter's config.
    XVisualInfo wanted = {};
    wanted.visualid = window->m_Presenter.GetNativeVisualID();
    int count = 0;
    XVisualInfo* visual = XGetVisualInfo(display, VisualIDMask, &wanted, &count);
    if (visual == nullptr)
    {
        error = "the X display '" + std::string(name) + "' lacks the visual of its OpenGL ES config";
        return nullptr;
    }
    const ::Window root = RootWindow(display, visual->screen);
    XSetWindowAttributes attributes = {};
    attributes.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    attributes.event_mask = kEventMask;
    // Black in a true-colour visual. A visual other than the root's needs a
    // border pixel of its own, else the server refuses the window.
    attributes.background_pixel = 0;
    attributes.border_pixel = 0;
    window->m_Window = XCreateWindow(display, root, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                                     0, visual->depth, InputOutput, visual->visual,
                                     CWColormap | CWEventMask | CWBackPixel | CWBorderPixel, &attributes);
    XFree(visual);
    XStoreName(display, window->m_Window, kWindowTitle);
    // Whose window it is, as window managers and tools read it.
    const long pid = static_cast<long>(::getpid());
    XChangeProperty(display, window->m_Window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    KeepWindowSize(display, window->m_Window, width, height);
    Atom deleteWindow = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(display, window->m_Window, &deleteWindow, 1);
    window->m_DeleteWindowAtom = deleteWindow;
    XMapWindow(display, window->m_Window);
    XSync(display, False);
    if (!window->m_Presenter.AttachWindow(window->m_Window))
    {
        error = "no OpenGL ES surface for the window: " + window->m_Presenter.LastError();
        return nullptr;
    }
    RunLoop::Main().WatchFileDescriptor(ConnectionNumber(display), [raw = window.get()] { raw->DispatchPendingEvents(); });
    return window;
}

X11Window::~X11Window()
{
    if (m_Display == nullptr)
        return;
    Display* display = XDisplay(m_Display);
    RunLoop::Main().UnwatchFileDescriptor(ConnectionNumber(display));
    if (m_DispatchTimer != 0)
        RunLoop::Main().CancelTimer(m_DispatchTimer);
    m_Presenter.Close();
    if (m_Window != 0)
        XDestroyWindow(display, m_Window);
    XCloseDisplay(display);
}

void X11Window::ShowPicture(const std::vector<uint8_t>& rgbaTopFirst, int width, int height)
{
    Display* display = XDisplay(m_Display);
    if (width != m_Width || height != m_Height)
    {
        KeepWindowSize(display, m_Window, width, height);
        XResizeWindow(display, m_Window, static_cast<unsigned>(width), static_cast<unsigned>(height));
        m_Width = width;
        m_Height = height;
    }
    m_Presenter.Show(rgbaTopFirst.data(), width, height);
    // Swapping reads the display's replies, and events with them, which the
    // descriptor then no longer signals. They wait for the end of the frame.
    if (XPending(display) > 0)
        ScheduleEventDispatch();
}

void X11Window::ScheduleEventDispatch()
{
    if (m_DispatchTimer != 0)
        return;
    m_DispatchTimer = RunLoop::Main().PerformAfterDelay(0.0, [this] {
        m_DispatchTimer = 0;
        DispatchPendingEvents();
    });
}

void X11Window::DispatchPendingEvents()
{
    Display* display = XDisplay(m_Display);
    while (XPending(display) > 0)
    {
        XEvent event;
        XNextEvent(display, &event);
        switch (event.type)
        {
        case Expose:
            // An inactive application presents no frames: what was covered
            // comes back from the last picture.
            if (event.xexpose.count == 0)
                m_Presenter.ShowAgain();
            break;
        case ClientMessage:
            if (static_cast<unsigned long>(event.xclient.data.l[0]) == m_DeleteWindowAtom)
            {
                Application::Shared().Terminate();
                return;
            }
            break;
        case ButtonPress:
            if (event.xbutton.button == Button1 && !m_ButtonDown)
            {
                m_ButtonDown = true;
                DeliverMouse(TouchPhase::Began, event.xbutton.x, event.xbutton.y);
            }
            break;
        case MotionNotify:
            if (m_ButtonDown)
                DeliverMouse(TouchPhase::Moved, event.xmotion.x, event.xmotion.y);
            break;
        case ButtonRelease:
            if (event.xbutton.button == Button1 && m_ButtonDown)
            {
                m_ButtonDown = false;
                DeliverMouse(TouchPhase::Ended, event.xbutton.x, event.xbutton.y);
            }
            break;
        default: break;
        }
    }
}

void X11Window::DeliverMouse(TouchPhase phase, int x, int y)
{
    Touch touch;
    touch.identity = kMouseFinger;
    touch.phase = phase;
    touch.location = Point{static_cast<float>(x) / m_Scale, static_cast<float>(y) / m_Scale};
    m_Touches.Deliver(touch);
}
