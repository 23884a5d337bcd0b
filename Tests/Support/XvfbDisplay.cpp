#include "Tests/Support/XvfbDisplay.h"
#include "Tests/Support/WaitFor.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
// The server ends on SIGTERM, but one that arrives just before it goes back
// to waiting is noticed only when its next timer runs out, minutes later: the
// signal is sent again until it is gone, and a server still there after some
// seconds is killed.
void EndServer(pid_t pid)
{
    for (int tick = 0; tick < 200; ++tick)
    {
        if (tick % 20 == 0)
            ::kill(pid, SIGTERM);
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) != 0)
            return;
        ::usleep(25000);
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

Display* Connection(void* connection)
{
    return static_cast<Display*>(connection);
}

// The number Xvfb writes to the descriptor once it listens, or -1.
int ReadDisplayNumber(int descriptor, double seconds)
{
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (text.find('\n') == std::string::npos)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable = {descriptor, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&readable, 1, static_cast<int>(left.count())) <= 0)
            return -1;
        char buffer[16];
        const ssize_t got = ::read(descriptor, buffer, sizeof(buffer));
        if (got <= 0)
            return -1;
        text.append(buffer, static_cast<size_t>(got));
    }
    return std::atoi(text.c_str());
}

unsigned long ChannelValue(unsigned long pixel, unsigned long mask)
{
    if (mask == 0)
        return 0;
    while ((mask & 1) == 0)
    {
        mask >>= 1;
        pixel >>= 1;
    }
    return (pixel & mask) * 255 / mask;
}

void SendButton(Display* display, unsigned long window, int type, int x, int y)
{
    XEvent event = {};
    event.xbutton.type = type;
    event.xbutton.display = display;
    event.xbutton.window = window;
    event.xbutton.root = DefaultRootWindow(display);
    event.xbutton.x = x;
    event.xbutton.y = y;
    event.xbutton.button = Button1;
    event.xbutton.same_screen = True;
    event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
    XSendEvent(display, window, False, type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
    XFlush(display);
}
}

bool XvfbDisplay::IsInstalled()
{
    const char* path = std::getenv("PATH");
    std::string_view folders = path != nullptr ? path : "";
    while (!folders.empty())
    {
        const size_t colon = folders.find(':');
        const std::filesystem::path folder(folders.substr(0, colon));
        std::error_code error;
        if (!folder.empty() && std::filesystem::is_regular_file(folder / "Xvfb", error) &&
            ::access((folder / "Xvfb").c_str(), X_OK) == 0)
            return true;
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
    }
    return false;
}

XvfbDisplay::XvfbDisplay(int width, int height)
{
    int channel[2];
    if (::pipe(channel) != 0)
        return;
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string descriptor = std::to_string(channel[1]);
    m_Pid = ::fork();
    if (m_Pid == 0)
    {
        ::close(channel[0]);
        // A sanitizer runtime preloaded for the tests would judge the server by the test's rules.
        ::unsetenv("LD_PRELOAD");
        ::execlp("Xvfb", "Xvfb", "-displayfd", descriptor.c_str(), "-screen", "0", screen.c_str(), "-br",
                 "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(channel[1]);
    const int number = m_Pid > 0 ? ReadDisplayNumber(channel[0], 20.0) : -1;
    ::close(channel[0]);
    if (number < 0)
        return;
    const std::string name = ":" + std::to_string(number);
    m_Connection = XOpenDisplay(name.c_str());
    if (m_Connection != nullptr)
        m_Name = name;
}

XvfbDisplay::~XvfbDisplay()
{
    if (m_Connection != nullptr)
        XCloseDisplay(Connection(m_Connection));
    if (m_Pid > 0)
        EndServer(m_Pid);
}

unsigned long XvfbDisplay::WaitForWindow(const std::string& title, double seconds)
{
    if (m_Connection == nullptr)
        return 0;
    Display* display = Connection(m_Connection);
    unsigned long found = 0;
    WaitFor(seconds, [&] {
        ::Window root = 0, parent = 0;
        ::Window* children = nullptr;
        unsigned count = 0;
        if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
            return false;
        for (unsigned index = 0; index < count && found == 0; ++index)
        {
            char* name = nullptr;
            if (XFetchName(display, children[index], &name) != 0 && name != nullptr)
            {
                if (title == name)
                    found = children[index];
                XFree(name);
            }
        }
        if (children != nullptr)
            XFree(children);
        return found != 0;
    });
    return found;
}

XvfbDisplay::RGB XvfbDisplay::PixelAt(int x, int y)
{
    if (m_Connection == nullptr)
        return {0, 0, 0};
    Display* display = Connection(m_Connection);
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return {0, 0, 0};
    const unsigned long pixel = XGetPixel(image, 0, 0);
    const RGB colour = {static_cast<int>(ChannelValue(pixel, image->red_mask)),
                        static_cast<int>(ChannelValue(pixel, image->green_mask)),
                        static_cast<int>(ChannelValue(pixel, image->blue_mask))};
    XDestroyImage(image);
    return colour;
}

bool XvfbDisplay::WaitForPixel(int x, int y, RGB colour, double seconds)
{
    return WaitFor(seconds, [&] { return PixelAt(x, y) == colour; });
}

void XvfbDisplay::PressButton(unsigned long window, int x, int y)
{
    SendButton(Connection(m_Connection), window, ButtonPress, x, y);
}

void XvfbDisplay::ReleaseButton(unsigned long window, int x, int y)
{
    SendButton(Connection(m_Connection), window, ButtonRelease, x, y);
}

void XvfbDisplay::DragTo(unsigned long window, int x, int y)
{
    Display* display = Connection(m_Connection);
    XEvent event = {};
    event.xmotion.type = MotionNotify;
    event.xmotion.display = display;
    event.xmotion.window = window;
    event.xmotion.root = DefaultRootWindow(display);
    event.xmotion.x = x;
    event.xmotion.y = y;
    event.xmotion.state = Button1Mask;
    event.xmotion.same_screen = True;
    XSendEvent(display, window, False, Button1MotionMask, &event);
    XFlush(display);
}

void XvfbDisplay::RequestClose(unsigned long window)
{
    Display* display = Connection(m_Connection);
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

void XvfbDisplay::Uncover(unsigned long window)
{
    Display* display = Connection(m_Connection);
    XClearArea(display, window, 0, 0, 0, 0, True);
    XFlush(display);
}

int XvfbDisplay::OwnerProcess(unsigned long window)
{
    Display* display = Connection(m_Connection);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    int pid = -1;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 1)
        pid = static_cast<int>(*reinterpret_cast<const long*>(data));
    if (data != nullptr)
        XFree(data);
    return pid;
}
