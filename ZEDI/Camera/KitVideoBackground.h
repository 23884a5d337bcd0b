#pragma once
// The platform layer's video background: for one camera, GL textures with
// the latest camera image, drawn as a full-viewport quad in one of four
// orientations, or (NV12 on OpenGL ES 2.0) converted on the GPU into an RGB
// texture that the application uses itself.
//
// Every operation runs on the thread that owns the GL context. Unless stated
// otherwise a function answers 0 on success and -1 on failure and leaves a
// platform error code: 2 for a missing frame or orientation, 4 for a missing
// context, 6 when no GL rendering API is selected or a GL step fails.

#include "ZEDI/Host/KitCamera.h"

#include <cstdint>

enum KitVideoBgOrientation : uint32_t {
    kKitVideoBgOrientationNone = 0x10005010,
    kKitVideoBgOrientationClockwise = 0x10005011,         // image turned 90 degrees clockwise
    kKitVideoBgOrientationCounterClockwise = 0x10005012,  // image turned 90 degrees counter-clockwise
    kKitVideoBgOrientationUpright = 0x10005013,
    kKitVideoBgOrientationUpsideDown = 0x10005014,        // image turned 180 degrees
};

struct KitVideoBgInfo {
    int32_t textureWidth;
    int32_t textureHeight;
    int32_t imageWidth;
    int32_t imageHeight;
    uint32_t format;  // pixel format reported to the user
    int32_t nonPowerOfTwo;
};

struct KitVideoBgContext;

// Every argument after the camera may be null: a texture name to fill (the
// single camera texture, or the RGB output texture of NV12), the image
// scale, the requested pixel format, the texture size and the
// non-power-of-two flag. Null with a code on failure.
KitVideoBgContext* KitVideoBgCreate(KitCameraHandle camera, const uint32_t* textureName, const ZEDI::Kit::KitScale* scale,
                                    const uint32_t* format, const KitCameraImageSize* textureSize,
                                    const int32_t* nonPowerOfTwo);
// The camera output that a context made with the same scale and format
// reads, acquired ahead of the context (give it back with
// KitCameraReleaseOutput), so that the camera converts its frames for the
// background from the first one on. Null with a code on failure.
CameraOutputInfo* KitVideoBgAcquireOutput(KitCameraHandle camera, const ZEDI::Kit::KitScale* scale,
                                          const uint32_t* format);
// 1 while one of the camera textures is a live GL texture, else 0.
int KitVideoBgIsValid(KitVideoBgContext* context);
int KitVideoBgGetInfo(KitVideoBgContext* context, KitVideoBgInfo* info);
// Draws the frame's image of the upload format into the current framebuffer.
int KitVideoBgDraw(KitVideoBgContext* context, KitCameraFrame* frame, uint32_t orientation, int32_t x, int32_t y,
                   int32_t width, int32_t height);
// Brings the output texture up to date and leaves it bound to GL_TEXTURE0 +
// textureUnit. For RGB565, 0 as well when the frame has no such image.
int KitVideoBgUpdateTexture(KitVideoBgContext* context, KitCameraFrame* frame, uint32_t textureUnit);
int KitVideoBgDestroy(KitVideoBgContext* context);

// True on OpenGL ES 2.0 when the context's shader program is a live program.
bool KitVideoProgramValid(const KitVideoBgContext* context);
