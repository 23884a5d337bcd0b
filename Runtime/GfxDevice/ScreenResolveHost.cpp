#include "Runtime/GfxDevice/ScreenResolveHost.h"

namespace
{
ScreenResolveHost gHost;
}

void SetScreenResolveHost(const ScreenResolveHost& host)
{
    gHost = host;
}

bool ScreenNeedsResolve(unsigned framebuffer)
{
    return gHost.needsResolve != nullptr && gHost.needsResolve(framebuffer);
}

bool ResolveScreenInto(unsigned framebuffer, unsigned colorTexture, unsigned colorRenderbuffer, unsigned depthTexture,
                       unsigned depthRenderbuffer)
{
    return gHost.resolve != nullptr &&
           gHost.resolve(framebuffer, colorTexture, colorRenderbuffer, depthTexture, depthRenderbuffer);
}
