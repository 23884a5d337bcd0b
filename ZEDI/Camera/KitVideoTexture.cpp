#include "ZEDI/Camera/KitVideoTexture.h"

#include "ZEDI/Host/KitCamera.h"
#include "ZEDI/Host/KitExtensions.h"

#include <GLES2/gl2.h>

namespace {

uint32_t CurrentRenderingApi()
{
    const KitRenderingApi* api = KitGetRenderingApi();
    return api != nullptr ? api->code : kKitRenderingApiNone;
}

}  // namespace

uint32_t KitNextPowerOfTwo(uint32_t n)
{
    if (n < 2) {
        return 1;
    }
    for (uint32_t power = 2; power <= 65536; power <<= 1) {
        if (power >= n) {
            return power;
        }
    }
    return 0;
}

uint32_t KitGLFormatOf(uint32_t pixelFormat)
{
    switch (pixelFormat) {
    case kKitCameraPixelGrey8:
        return GL_LUMINANCE;
    case kKitCameraPixelRgb565:
    case kKitCameraPixelRgb888:
        return GL_RGB;
    case kKitCameraPixelRgba8888:
    case kKitCameraPixelRgba5551:
    case kKitCameraPixelRgba4444:
        return GL_RGBA;
    default:
        return GL_INVALID_ENUM;
    }
}

uint32_t KitGLTypeOf(uint32_t pixelFormat)
{
    switch (pixelFormat) {
    case kKitCameraPixelGrey8:
    case kKitCameraPixelRgb888:
    case kKitCameraPixelRgba8888:
        return GL_UNSIGNED_BYTE;
    case kKitCameraPixelRgb565:
        return GL_UNSIGNED_SHORT_5_6_5;
    case kKitCameraPixelRgba5551:
        return GL_UNSIGNED_SHORT_5_5_5_1;
    case kKitCameraPixelRgba4444:
        return GL_UNSIGNED_SHORT_4_4_4_4;
    default:
        return GL_INVALID_ENUM;
    }
}

int KitVideoTextureCreate(KitGlTexture* texture, uint32_t existingName)
{
    const uint32_t api = CurrentRenderingApi();
    if (api != kKitRenderingApiGles1 && api != kKitRenderingApiGles2) {
        return 0;
    }
    if (existingName > 0) {
        texture->name = existingName;
    } else {
        GLuint name = 0;
        glGenTextures(1, &name);
        texture->name = name;
    }
    if (api == kKitRenderingApiGles1) {
        glEnable(GL_TEXTURE_2D);
    }
    glBindTexture(GL_TEXTURE_2D, texture->name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(texture->format), texture->textureWidth,
                 texture->textureHeight, 0, texture->format, texture->type, nullptr);
    return KitGLNoError();
}

int KitVideoTextureUpload(KitGlTexture* texture, const KitCameraImage* image, int firstUpload)
{
    const bool sameSize = texture->imageWidth == image->width && texture->imageHeight == image->height;
    const bool halfSize = texture->imageWidth == image->width / 2 && texture->imageHeight == image->height / 2;
    if ((!sameSize && !halfSize) || texture->pixels == nullptr) {
        return 0;
    }
    if (firstUpload) {
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(texture->format), texture->imageWidth,
                     texture->imageHeight, 0, texture->format, texture->type, texture->pixels);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->imageWidth, texture->imageHeight, texture->format,
                        texture->type, texture->pixels);
    }
    // Location 0 is a valid uniform location.
    if (CurrentRenderingApi() == kKitRenderingApiGles2 && texture->samplerLocation >= 0) {
        glUniform1i(texture->samplerLocation, texture->unit);
    }
    return 1;
}

int KitVideoProjectionInit(float matrix[16])
{
    static constexpr float kProjection[16] = {
        1.0f, 0.0f, 0.0f,  0.0f,  //
        0.0f, 1.0f, 0.0f,  0.0f,  //
        0.0f, 0.0f, -1.0f, 0.0f,  //
        -0.0f, -0.0f, 0.0f, 1.0f,
    };
    for (int i = 0; i < 16; ++i) {
        matrix[i] = kProjection[i];
    }
    return 1;
}

bool KitUniformLocation(uint32_t program, int32_t* output, const char* name)
{
    *output = glGetUniformLocation(program, name);
    return *output != -1;
}

bool KitAttribLocation(uint32_t program, int32_t* output, const char* name)
{
    *output = glGetAttribLocation(program, name);
    return *output != -1;
}

int KitGLNoError()
{
    return glGetError() == GL_NO_ERROR ? 1 : 0;
}
