#pragma once
// Small GL utilities of the video background: power-of-two texture sizes,
// library pixel formats as GL formats and types, creation and upload of the
// camera textures, the background projection and shader lookups. They run on
// the rendering thread with the application's GL context current.

#include "ZEDI/Platform/KitCameraImage.h"

#include <cstdint>

struct KitGlTexture {
    uint32_t name;
    int32_t unit;             // value given to the sampler uniform
    uint32_t format;          // GL format
    uint32_t type;            // GL type
    int32_t samplerLocation;  // -1 when none
    int32_t textureWidth;     // allocated size
    int32_t textureHeight;
    int32_t imageWidth;       // size uploaded each frame
    int32_t imageHeight;
    const uint8_t* pixels;    // bytes to upload next
};

// 1 below 2; otherwise the smallest power of two >= n, or 0 above 65536.
uint32_t KitNextPowerOfTwo(uint32_t n);
// GL_INVALID_ENUM's value for formats without a GL equivalent.
uint32_t KitGLFormatOf(uint32_t pixelFormat);
uint32_t KitGLTypeOf(uint32_t pixelFormat);

// Takes existingName when above 0, else a new name; allocates the storage.
// 1 on success, 0 without GL rendering or on a GL error.
int KitVideoTextureCreate(KitGlTexture* texture, uint32_t existingName);
// 1 when uploaded; 0 without pixels or when the record's image size is
// neither the image's size nor its half.
int KitVideoTextureUpload(KitGlTexture* texture, const KitCameraImage* image, int firstUpload);

// diag(1, 1, -1, 1) with negative zeros in the translation; always 1.
int KitVideoProjectionInit(float matrix[16]);

// Whether the program has the named variable; its location goes to output.
bool KitUniformLocation(uint32_t program, int32_t* output, const char* name);
bool KitAttribLocation(uint32_t program, int32_t* output, const char* name);

// 1 when GL reports no error.
int KitGLNoError();
