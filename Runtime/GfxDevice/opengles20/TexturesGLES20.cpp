#include "Runtime/GfxDevice/opengles20/TexturesGLES20.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/GfxDevice/TextureUploadPixels.h"
#include "Runtime/GfxDevice/opengles20/GLES20Functions.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Graphics/Image/ImageBlit.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr int kNone = -1;

GLTextureFormatGLES20 BuildRow(int format)
{
    switch (format)
    {
        case kTexFormatAlpha8: return {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 4};
        case kTexFormatARGB4444: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 4};
        case kTexFormatRGB24: return {GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 4};
        case kTexFormatRGBA32: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 4};
        case kTexFormatARGB32: return {kNone, kNone, kNone, 4};
        case kTexFormatRGB565: return {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 4};
        case 8: return {kNone, kNone, kNone, 3};
        case 9: return {kNone, kNone, kNone, 1};
        case kTexFormatDXT1: return {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, kNone, kNone, 4};
        case kTexFormatDXT3: return {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, kNone, kNone, 4};
        case kTexFormatDXT5: return {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, kNone, kNone, 4};
        case kTexFormatPVRTC_RGB2: return {GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, kNone, kNone, 4};
        case kTexFormatPVRTC_RGBA2: return {GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, kNone, kNone, 4};
        case kTexFormatPVRTC_RGB4: return {GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, kNone, kNone, 4};
        case kTexFormatPVRTC_RGBA4: return {GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, kNone, kNone, 4};
        case kTexFormatETC_RGB4: return {GL_ETC1_RGB8_OES, kNone, kNone, 4};
        case kTexFormatATC_RGB4:
        case kTexFormatATC_RGBA8: return {kNone, kNone, kNone, 4};
        case kTexFormatBGRA32: return {GL_RGBA, GL_BGRA_EXT, GL_UNSIGNED_BYTE, 4};
        default: return {0, 0, 0, 4};
    }
}

void ReportFormatNotSupported(int format)
{
    char message[64];
    std::snprintf(message, sizeof(message), "Format not supported: %u!", static_cast<unsigned>(format));
    ReportMessageString(message, 0, __FILE__, __LINE__, kLogFlagError);
}

void UploadLevel(GLenum target, int level, int width, int height, const UploadFormatGLES20& upload,
                 const uint8_t* pixels)
{
    if (upload.compressedUpload)
    {
        int internalFormat = 0, byteSize = 0;
        GetCompressedUploadInfoGLES20(upload.format, width, height, internalFormat, byteSize);
        GLES20_CALL(CompressedTexImage2D, target, level, internalFormat, width, height, 0, byteSize, pixels);
        return;
    }
    GLTextureFormatGLES20 row = GetGLTextureFormatGLES20(upload.format);
    GLES20_CALL(TexImage2D, target, level, row.internalFormat, width, height, 0, row.format, row.type, pixels);
}

// Converted levels go up in bands of rows, so the conversion buffer stays
// small: a whole converted level of the largest texture is a gigabyte.
constexpr size_t kConversionBandBytes = 1 << 20;

void UploadLevelPixels(GLenum target, int level, int width, int height, int sourceFormat,
                       const UploadFormatGLES20& upload, const uint8_t* source, std::vector<uint8_t>& scratch)
{
    const size_t rowBytes = static_cast<size_t>(std::max(GetRowBytesFromWidthAndFormat(width, sourceFormat), 1));
    const int bandRows = static_cast<int>(std::max<size_t>(1, kConversionBandBytes / rowBytes));
    if (source == nullptr || bandRows >= height ||
        !NeedsUploadConversion(sourceFormat, upload.format, upload.decompress || upload.compressedUpload))
    {
        if (const uint8_t* pixels =
                PrepareTextureUploadLevel(source, width, height, sourceFormat, upload.format, upload.decompress, scratch))
            UploadLevel(target, level, width, height, upload, pixels);
        return;
    }
    const GLTextureFormatGLES20 row = GetGLTextureFormatGLES20(upload.format);
    GLES20_CALL(TexImage2D, target, level, row.internalFormat, width, height, 0, row.format, row.type, nullptr);
    for (int y = 0; y < height; y += bandRows)
    {
        const int rows = std::min(bandRows, height - y);
        const uint8_t* pixels = PrepareTextureUploadLevel(source + static_cast<size_t>(y) * rowBytes, width, rows,
                                                          sourceFormat, upload.format, false, scratch);
        if (pixels == nullptr)
            return;
        GLES20_CALL(TexSubImage2D, target, level, 0, y, width, rows, row.format, row.type, pixels);
    }
}

bool HasUploadForm(const UploadFormatGLES20& upload, int width, int height)
{
    if (upload.compressedUpload)
    {
        int internalFormat = 0, byteSize = 0;
        GetCompressedUploadInfoGLES20(upload.format, width, height, internalFormat, byteSize);
        return internalFormat >= 1;
    }
    return GetGLTextureFormatGLES20(upload.format).internalFormat >= 1;
}
}

GLTextureFormatGLES20 GetGLTextureFormatGLES20(int format)
{
    if (format < 0 || format >= kTexFormatTotalCount)
        return {0, 0, 0, 4};
    return BuildRow(format);
}

UploadFormatGLES20 GetUploadTextureFormatGLES20(int format)
{
    UploadFormatGLES20 result{format, IsAnyCompressedTextureFormat(format), false};
    GLTextureFormatGLES20 row = GetGLTextureFormatGLES20(format);
    if (row.internalFormat > 0 && format >= 0 && format < kTexFormatTotalCount &&
        gGraphicsCaps.supportsTextureFormat[format])
        return result;
    if (result.compressedUpload)
    {
        result.compressedUpload = false;
        result.decompress = true;
    }
    result.format = row.fallback != 0 ? row.fallback : kTexFormatRGBA32;
    if (result.decompress)
        if (const char* warning = GetDecompressionWarning(format))
            PrintConsole("%s", warning);
    return result;
}

void GetCompressedUploadInfoGLES20(int format, int width, int height, int& outInternalFormat, int& outByteSize)
{
    outInternalFormat = GetGLTextureFormatGLES20(format).internalFormat;
    switch (format)
    {
        case kTexFormatDXT1:
        case kTexFormatATC_RGB4:
        case kTexFormatETC_RGB4:
        case kTexFormatDXT3:
        case kTexFormatDXT5:
        case kTexFormatATC_RGBA8:
        case kTexFormatPVRTC_RGB2:
        case kTexFormatPVRTC_RGBA2:
        case kTexFormatPVRTC_RGB4:
        case kTexFormatPVRTC_RGBA4: outByteSize = CalculateImageSize(width, height, format); break;
        default: outByteSize = 0; break;
    }
}

void UploadTexture2DGLES20(GfxDeviceGLES20& device, TextureID texture, int dimension, const uint8_t* data, int width,
                           int height, int format, int mipCount, uint32_t, int masterTextureLimit)
{
    if (dimension != kTexDim2D)
    {
        char message[64];
        std::snprintf(message, sizeof(message), "Incorrect texture dimension! (dimension = %d)", dimension);
        ReportMessageString(message, 0, __FILE__, __LINE__, kLogFlagError);
        return;
    }
    const UploadFormatGLES20 upload = GetUploadTextureFormatGLES20(format);
    device.SetTexture(0, texture, kTexDim2D);
    GLES20_CALL(PixelStorei, GL_UNPACK_ALIGNMENT, 1);
    const int skip = std::max(0, std::min(mipCount - 1, masterTextureLimit));
    if (gGraphicsCaps.hasMipMaxLevel)
        GLES20_CALL(TexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL_APPLE, mipCount - 1);

    std::vector<uint8_t> scratch;
    const uint8_t* levelData = data;
    int w = width, h = height;
    for (int level = 0; level < mipCount; ++level)
    {
        const bool fits = w <= gGraphicsCaps.maxTextureSize && h <= gGraphicsCaps.maxTextureSize;
        if (level >= skip && fits)
        {
            if (!HasUploadForm(upload, w, h))
            {
                ReportFormatNotSupported(upload.format);
                return;
            }
            UploadLevelPixels(GL_TEXTURE_2D, level - skip, w, h, format, upload, levelData, scratch);
        }
        if (levelData != nullptr)
            levelData += CalculateImageSize(w, h, format);
        w = std::max(w / 2, 1);
        h = std::max(h / 2, 1);
    }
}

void UploadTextureCubeGLES20(GfxDeviceGLES20& device, TextureID texture, const uint8_t* data, int faceDataSize,
                             int faceSize, int format, int mipCount)
{
    const UploadFormatGLES20 upload = GetUploadTextureFormatGLES20(format);
    device.SetTexture(0, texture, kTexDimCUBE);
    GLES20_CALL(PixelStorei, GL_UNPACK_ALIGNMENT, 1);
    std::vector<uint8_t> scratch;
    for (int face = 0; face < 6; ++face)
    {
        const uint8_t* levelData = data != nullptr ? data + static_cast<size_t>(face) * faceDataSize : nullptr;
        int size = faceSize;
        for (int level = 0; level < mipCount; ++level)
        {
            UploadLevelPixels(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, level, size, size, format, upload, levelData,
                              scratch);
            if (levelData != nullptr)
                levelData += CalculateImageSize(size, size, format);
            size = std::max(size / 2, 1);
        }
    }
}

void UploadTextureSubData2DGLES20(GfxDeviceGLES20& device, TextureID texture, const uint8_t* data, int mipLevel, int x,
                                  int y, int width, int height, int format)
{
    const UploadFormatGLES20 upload = GetUploadTextureFormatGLES20(format);
    device.SetTexture(0, texture, kTexDim2D);
    GLES20_CALL(PixelStorei, GL_UNPACK_ALIGNMENT, 1);
    std::vector<uint8_t> scratch;
    const uint8_t* pixels = PrepareTextureUploadLevel(data, width, height, format, upload.format, false, scratch);
    if (pixels == nullptr)
        return;
    GLTextureFormatGLES20 row = GetGLTextureFormatGLES20(upload.format);
    GLES20_CALL(TexSubImage2D, GL_TEXTURE_2D, mipLevel, x, y, width, height, row.format, row.type, pixels);
}

bool ReadbackImageGLES20(ImageReference& image, int x, int y, int width, int height, int destX, int destY)
{
    int bytesPerPixel = 0;
    switch (image.format)
    {
        case kTexFormatAlpha8: bytesPerPixel = 1; break;
        case kTexFormatRGB24: bytesPerPixel = 3; break;
        case kTexFormatRGBA32:
        case kTexFormatARGB32: bytesPerPixel = 4; break;
        default: return false;
    }
    GLES20_CALL(PixelStorei, GL_PACK_ALIGNMENT, 1);
    uint8_t* destination = image.image + static_cast<size_t>(image.rowBytes) * destY + destX * bytesPerPixel;
    if (image.format == kTexFormatRGBA32)
    {
        GLES20_CALL(ReadPixels, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, destination);
        return true;
    }
    GLTextureFormatGLES20 row = GetGLTextureFormatGLES20(image.format);
    GLint readFormat = 0, readType = 0;
    GLES20_CALL(GetIntegerv, GL_IMPLEMENTATION_COLOR_READ_FORMAT, &readFormat);
    GLES20_CALL(GetIntegerv, GL_IMPLEMENTATION_COLOR_READ_TYPE, &readType);
    if (readFormat == row.format && readType == row.type && image.rowBytes == width * bytesPerPixel)
    {
        GLES20_CALL(ReadPixels, x, y, width, height, row.format, row.type, destination);
        return true;
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    GLES20_CALL(ReadPixels, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    ImageReference from(width, height, width * 4, kTexFormatRGBA32, rgba.data());
    ImageReference to(width, height, image.rowBytes, image.format, destination);
    BlitImage(from, to, ImageBlitMode::kCopy);
    return true;
}
