#pragma once

// An X server of a test's own: Xvfb on a display number it picks itself, with
// one 24-bit screen and a black root, and a client connection to it that
// reads the screen back and sends a window the events a user would make.
// Every wait is bounded, so a test that goes wrong cannot hang on it.

#include <array>
#include <string>

class XvfbDisplay
{
public:
    // Whether an Xvfb program is on the PATH.
    static bool IsInstalled();

    XvfbDisplay(int width, int height);
    ~XvfbDisplay();
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // ":N" once the server runs and answers; empty when it did not start.
    const std::string& Name() const { return m_Name; }

    // The top-level window with the title, waited for; 0 when none came.
    unsigned long WaitForWindow(const std::string& title, double seconds);

    using RGB = std::array<int, 3>;
    // The screen's pixel, black when it cannot be read.
    RGB PixelAt(int x, int y);
    // Whether the screen's pixel took the colour within the time.
    bool WaitForPixel(int x, int y, RGB colour, double seconds);

    // Left-button press, motion with the button down and release, at window
    // pixels; and the window manager's request to close the window.
    void PressButton(unsigned long window, int x, int y);
    void DragTo(unsigned long window, int x, int y);
    void ReleaseButton(unsigned long window, int x, int y);
    void RequestClose(unsigned long window);
    // Clears the window to its background and tells it to draw itself again,
    // as when a window over it goes away.
    void Uncover(unsigned long window);
    // The process the window says it belongs to (_NET_WM_PID); -1 without one.
    int OwnerProcess(unsigned long window);

private:
    void* m_Connection = nullptr;
    int m_Pid = -1;
    std::string m_Name;
};
