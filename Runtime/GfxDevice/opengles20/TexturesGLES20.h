#pragma once

// Texture upload and read-back on the ES 2.0 device: every engine texture
// format maps to a GL upload, or falls back to an uncompressed format the
// device takes.

#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Graphics/Image/TextureFormat.h"

class GfxDeviceGLES20;

struct GLTextureFormatGLES20
{
    int internalFormat;
    int format;
    int type;
    int fallback;
};

struct UploadFormatGLES20
{
    int format;
    bool compressedUpload;
    bool decompress;
};

// The table row; formats outside 0..40 get the empty row.
GLTextureFormatGLES20 GetGLTextureFormatGLES20(int format);
// Prints the decompression warning when the format must be decompressed.
UploadFormatGLES20 GetUploadTextureFormatGLES20(int format);
// GL internal format (below 1: none) and byte size of one compressed level.
void GetCompressedUploadInfoGLES20(int format, int width, int height, int& outInternalFormat, int& outByteSize);

void UploadTexture2DGLES20(GfxDeviceGLES20& device, TextureID texture, int dimension, const uint8_t* data, int width,
                           int height, int format, int mipCount, uint32_t uploadFlags, int masterTextureLimit);
void UploadTextureCubeGLES20(GfxDeviceGLES20& device, TextureID texture, const uint8_t* data, int faceDataSize,
                             int faceSize, int format, int mipCount);
void UploadTextureSubData2DGLES20(GfxDeviceGLES20& device, TextureID texture, const uint8_t* data, int mipLevel, int x,
                                  int y, int width, int height, int format);
bool ReadbackImageGLES20(ImageReference& image, int x, int y, int width, int height, int destX, int destY);
