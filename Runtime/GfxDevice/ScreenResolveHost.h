#pragma once

// The application shell's resolve of a multisampled screen. A grab into a
// render texture asks it first on both devices, since copying pixels out of
// a multisampled framebuffer is an error in ES. The player installs the
// shell's; without one the screen is never multisampled.

struct ScreenResolveHost
{
    // Whether the screen is multisampled and drawing into framebuffer needs
    // it resolved first.
    bool (*needsResolve)(unsigned framebuffer) = nullptr;
    // Resolves the screen into framebuffer with those attachments (0 for
    // none); true when it did.
    bool (*resolve)(unsigned framebuffer, unsigned colorTexture, unsigned colorRenderbuffer, unsigned depthTexture,
                    unsigned depthRenderbuffer) = nullptr;
};

void SetScreenResolveHost(const ScreenResolveHost& host);
bool ScreenNeedsResolve(unsigned framebuffer);
bool ResolveScreenInto(unsigned framebuffer, unsigned colorTexture, unsigned colorRenderbuffer, unsigned depthTexture,
                       unsigned depthRenderbuffer);
