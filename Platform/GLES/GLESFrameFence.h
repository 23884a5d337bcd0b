#pragma once

// A fence after the commands of one frame on the current EGL context, so
// that a headless present can wait for the frame before last (as a
// double-buffered swap does) instead of for the frame just drawn. EGL's
// types stay out of this header: its platform header would bring X11.

namespace GLES
{
class FrameFence
{
public:
    FrameFence() = default;
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;
    ~FrameFence() { Wait(); }

    // Waits for the fence in place, then places one after the commands
    // issued so far and flushes them. False, with no fence, when the
    // context's display has no fence syncs.
    bool Insert();
    // Waits until the fenced commands are done and drops the fence; at once
    // without one.
    void Wait();

private:
    void* m_Display = nullptr;
    void* m_Sync = nullptr;
};
} // namespace GLES
