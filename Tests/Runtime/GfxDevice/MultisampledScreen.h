#pragma once

// A shell whose screen is multisampled: the screen-resolve host answers that
// every framebuffer needs a resolve and writes each resolve into the call
// log as "resolve" (framebuffer, colour texture, colour renderbuffer, depth
// texture, depth renderbuffer), so tests see where it falls among the GL
// calls. Mesa has no multisample resolve, so the order is what shows.

#include "Runtime/GfxDevice/RecordedGLCalls.h"
#include "Runtime/GfxDevice/ScreenResolveHost.h"

class MultisampledScreen
{
public:
    explicit MultisampledScreen(RecordedGLCallLog& log)
    {
        s_Log = &log;
        SetScreenResolveHost({&NeedsResolve, &Resolve});
    }
    ~MultisampledScreen()
    {
        SetScreenResolveHost({});
        s_Log = nullptr;
    }
    MultisampledScreen(const MultisampledScreen&) = delete;
    MultisampledScreen& operator=(const MultisampledScreen&) = delete;

private:
    static bool NeedsResolve(unsigned) { return true; }
    static bool Resolve(unsigned framebuffer, unsigned colorTexture, unsigned colorRenderbuffer, unsigned depthTexture,
                        unsigned depthRenderbuffer)
    {
        s_Log->Record({"resolve", {double(framebuffer), double(colorTexture), double(colorRenderbuffer),
                                   double(depthTexture), double(depthRenderbuffer)}});
        return true;
    }

    static inline RecordedGLCallLog* s_Log = nullptr;
};
