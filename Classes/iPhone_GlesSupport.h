#pragma once

// The shell's drawing surface: the colour renderbuffer taken from the GL
// view's layer, the main framebuffer with its depth buffer, and with
// anti-aliasing a multisample framebuffer resolved before presenting. The
// graphics devices present through it, bind its screen framebuffer and ask it
// to resolve multisampled content into render textures. Main thread only.

#include <GLES2/gl2.h>

#include "Platform/GLES/GLESContext.h"

class EAGLView;
class GLDrawableLayer;

struct GLViewSurface
{
    GLenum colorFormat = 0x8058; // GL_RGBA8_OES, or GL_RGB565
    GLenum depthFormat = 0;      // GL_DEPTH_COMPONENT16, or 0 for no depth buffer
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;     // 0 = no surface
    GLuint depthbuffer = 0;
    int sampleCount = 0;         // below 2 = no multisampling
    GLuint msaaFramebuffer = 0;
    GLuint msaaRenderbuffer = 0;
    GLuint msaaDepthbuffer = 0;
    float width = 0.0f;          // pixels
    float height = 0.0f;
    GLDrawableLayer* layer = nullptr;
    bool use32bitColor = true;
};

inline constexpr GLenum kGLColorFormatRGBA8 = 0x8058;
inline constexpr GLenum kGLColorFormatRGB565 = 0x8D62;

// Asks the layer for a surface of the view's size (times the screen scale
// for target resolutions 0 and 2) and builds the framebuffers. False when the
// surface does not belong to the view; a failed storage allocation leaves no
// colour renderbuffer (the next repaint tries again) and still answers true.
bool CreateSurface(EAGLView* view, GLViewSurface* surface);
void CreateRenderbuffers(GLViewSurface* surface);
void DestroySurface(GLViewSurface* surface);
void CreateFramebufferAttachments(GLViewSurface* surface);
void DestroyFramebufferAttachments(GLViewSurface* surface);
// DestroySurface on the shell's context after the device finished its work.
void DestroySurfaceWithContext(GLViewSurface* surface);
// After the driver lost the shell's context: a new one of the same kind over
// the same drawable, the view's surface made again in it, and the device's
// objects brought back (GfxDevice::ResetDynamicResources). The old names
// died with the context, so none is deleted. False when no context could be
// made again.
bool RestoreLostContext(EAGLView* view, GLViewSurface* surface);

void PresentSurface(GLViewSurface* surface);
void PreparePresent(GLViewSurface* surface);
void AfterPresent(GLViewSurface* surface);
// The graphics devices' present: PresentSurface of the shell's surface.
void PresentFrameWithStats();

bool ResolveMultisampledFramebuffer(GLuint targetFramebuffer, GLuint colorTexture, GLuint colorRenderbuffer,
                                    GLuint depthTexture, GLuint depthRenderbuffer);
bool NeedsMultisampleResolve(GLuint framebuffer);

// The surface the shell creates at start-up and presents every frame.
GLViewSurface& GetMainSurface();

// The shell's context; it must be current when set (its framebuffer entry
// points are loaded then). Null forgets it.
void SetShellGLContext(GLES::Context* context);
GLES::Context* GetShellGLContext();

// The framebuffer the devices bind to render to the screen; -1 before the first surface.
int GetScreenFramebuffer();

// Results of the shell's extension probe. Multisampling stays off when the
// context lacks the storage and resolve entry points, whatever the probe says.
void SetDiscardSupported(bool supported);
bool IsDiscardSupported();
void SetMultisampleSupported(bool supported);
bool IsMultisampleSupported();

// Set around frames whose result must not be shown.
void SetSuppressPresent(bool suppress);
bool IsPresentSuppressed();

// Kept by the shell's life cycle: no present while the application is
// inactive; the anti-aliasing setting counts only once the first level loaded.
void SetApplicationInactive(bool inactive);
bool IsApplicationInactive();
void SetFirstLevelLoaded(bool loaded);
bool IsFirstLevelLoaded();

// The screen scale chosen at surface creation (1 until then).
float GetContentScale();

// Forgets every shared value and the main surface's names (not the GL objects); for tests.
void ResetGLViewSurfaceState();
