#include "Platform/GLES/GLESFrameFence.h"

#include <EGL/egl.h>
#include <GLES2/gl2.h>

namespace GLES
{
bool FrameFence::Insert()
{
    Wait();
    const EGLDisplay display = eglGetCurrentDisplay();
    if (display == EGL_NO_DISPLAY)
        return false;
    const EGLSync sync = eglCreateSync(display, EGL_SYNC_FENCE, nullptr);
    if (sync == EGL_NO_SYNC)
        return false;
    m_Display = display;
    m_Sync = sync;
    glFlush();
    return true;
}

void FrameFence::Wait()
{
    if (m_Sync == nullptr)
        return;
    eglClientWaitSync(m_Display, m_Sync, 0, EGL_FOREVER);
    eglDestroySync(m_Display, m_Sync);
    m_Sync = nullptr;
    m_Display = nullptr;
}
} // namespace GLES
