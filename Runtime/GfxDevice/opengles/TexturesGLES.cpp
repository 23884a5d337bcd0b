#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/GfxDevice/TextureUploadPixels.h"
#include "Runtime/GfxDevice/opengles/GLESFunctions.h"
#include "Runtime/Graphics/Image/ImageBlit.h"
#include "Runtime/Utilities/LogAssert.h"

#ifndef GL_COMPRESSED_RGBA_S3TC_DXT3_EXT
#define GL_COMPRESSED_RGBA_S3TC_DXT3_EXT 0x83F2
#endif
#ifndef GL_COMPRESSED_RGBA_S3TC_DXT5_EXT
#define GL_COMPRESSED_RGBA_S3TC_DXT5_EXT 0x83F3
#endif

namespace
{
// What GL takes for an engine format; -1 = no GL form; a fallback of 0 or
// less stands for RGBA 32-bit.
struct TextureFormatGLES
{
    GLint internalFormat;
    GLint format;
    GLint type;
    int fallback;
};

TextureFormatGLES GetTextureFormatGLES(int format)
{
    switch (format)
    {
    case kTexFormatAlpha8: return {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 0};
    case kTexFormatARGB4444: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0};
    case kTexFormatRGB24: return {GL_RGB, GL_RGB, GL_UNSIGNED_BYTE, 0};
    case kTexFormatRGBA32: return {GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, 0};
    case kTexFormatARGB32: return {-1, -1, -1, kTexFormatRGBA32};
    case 6: return {0, 0, 0, kTexFormatRGBA32};
    case kTexFormatRGB565: return {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0};
    case 8: return {-1, -1, -1, kTexFormatRGB24};
    case 9: return {-1, -1, -1, kTexFormatAlpha8};
    case kTexFormatDXT1: return {GL_COMPRESSED_RGB_S3TC_DXT1_EXT, -1, -1, 0};
    case kTexFormatDXT3: return {GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, -1, -1, 0};
    case kTexFormatDXT5: return {GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, -1, -1, 0};
    case kTexFormatPVRTC_RGB2: return {GL_COMPRESSED_RGB_PVRTC_2BPPV1_IMG, -1, -1, 0};
    case kTexFormatPVRTC_RGBA2: return {GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG, -1, -1, 0};
    case kTexFormatPVRTC_RGB4: return {GL_COMPRESSED_RGB_PVRTC_4BPPV1_IMG, -1, -1, 0};
    case kTexFormatPVRTC_RGBA4: return {GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG, -1, -1, 0};
    case kTexFormatETC_RGB4: return {GL_ETC1_RGB8_OES, -1, -1, 0};
    case kTexFormatATC_RGB4:
    case kTexFormatATC_RGBA8: return {-1, -1, -1, 0};
    // The BGRA extensions take BGRA as both internal format and format.
    case kTexFormatBGRA32: return {GL_BGRA_EXT, GL_BGRA_EXT, GL_UNSIGNED_BYTE, 0};
    default: return {0, 0, 0, 0};
    }
}

struct UploadFormatChoice
{
    int format;
    bool compressed;
    bool decompress;
};

UploadFormatChoice ChooseUploadFormat(int format)
{
    const TextureFormatGLES row = GetTextureFormatGLES(format);
    const bool supported = format >= 0 && format < kTexFormatTotalCount && gGraphicsCaps.supportsTextureFormat[format];
    if (row.internalFormat > 0 && supported)
        return {format, IsAnyCompressedTextureFormat(format), false};

    const bool decompress = IsAnyCompressedTextureFormat(format);
    if (decompress)
        if (const char* warning = GetDecompressionWarning(format))
            PrintConsole("%s", warning);
    return {row.fallback > 0 ? row.fallback : kTexFormatRGBA32, false, decompress};
}

// Some contexts list a compressed format and then refuse its levels (Mesa's
// ES 1.1 lists DXT1 but rejects its internal formats); only an error raised
// by this call counts, so earlier ones are cleared first.
bool ContextTakesCompressedLevel(int level, int internalFormat, int width, int height, int size, const uint8_t* data)
{
    const GLESFunctions& gl = GetGLESFunctions();
    constexpr int kMaxPendingErrors = 8;
    for (int i = 0; i < kMaxPendingErrors && gl.GetError() != GL_NO_ERROR; ++i)
    {
    }
    gl.CompressedTexImage2D(GL_TEXTURE_2D, level, internalFormat, width, height, 0, size, data);
    return gl.GetError() == GL_NO_ERROR;
}
}

void GfxDeviceGLES::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int width, int height,
                                    TextureFormat format, int mipCount, uint32_t flags, int masterTextureLimit)
{
    if (dimension != kTexDim2D)
    {
        ErrorStringMsg("Incorrect texture dimension! (dimension = %d)", dimension);
        return;
    }
    const UploadFormatChoice choice = ChooseUploadFormat(format);
    const TextureFormatGLES uploadRow = GetTextureFormatGLES(choice.format);
    SetTexture(0, texture, dimension);
    GLES_CALL(PixelStorei, GL_UNPACK_ALIGNMENT, 1);

    const int firstLevel = std::max(0, std::min(mipCount - 1, masterTextureLimit));
    if (gGraphicsCaps.hasMipMaxLevel)
        GLES_CALL(TexParameteri, GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL_APPLE, mipCount - 1);
    const int baseWidth = width;
    const int baseHeight = height;
    const int topLevel = static_cast<int>(std::log(static_cast<double>(gGraphicsCaps.maxTextureSize)) / std::log(2.0));

    // One scratch buffer, sized by the first level that needs it (later levels are smaller).
    std::vector<uint8_t> scratch;
    const uint8_t* source = data;
    for (int level = 0; level < mipCount; ++level)
    {
        const int glLevel = level - firstLevel;
        const bool skipped = level < firstLevel || width > gGraphicsCaps.maxTextureSize ||
                             height > gGraphicsCaps.maxTextureSize;
        if (!skipped)
        {
            const uint8_t* levelData =
                PrepareTextureUploadLevel(source, width, height, format, choice.format, choice.decompress, scratch);
            if (glLevel <= topLevel)
            {
                if (uploadRow.internalFormat <= 0)
                {
                    ErrorStringMsg("Format not supported: %d!", choice.format);
                    return;
                }
                if (choice.compressed)
                {
                    if (!ContextTakesCompressedLevel(glLevel, uploadRow.internalFormat, width, height,
                                                     CalculateImageSize(width, height, choice.format), levelData))
                    {
                        // Decoded from now on: the whole chain again, with the warning.
                        gGraphicsCaps.supportsTextureFormat[format] = false;
                        UploadTexture2D(texture, dimension, data, baseWidth, baseHeight, format, mipCount, flags,
                                        masterTextureLimit);
                        return;
                    }
                }
                else
                    GLES_CALL(TexImage2D, GL_TEXTURE_2D, glLevel, uploadRow.internalFormat, width, height, 0,
                              uploadRow.format, uploadRow.type, levelData);
            }
        }
        // Null data allocates every level without pixels.
        if (source != nullptr)
            source += CalculateImageSize(width, height, format);
        width = std::max(width / 2, 1);
        height = std::max(height / 2, 1);
    }
}

void GfxDeviceGLES::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int mipLevel, int x, int y,
                                           int width, int height, TextureFormat format)
{
    const UploadFormatChoice choice = ChooseUploadFormat(format);
    const TextureFormatGLES uploadRow = GetTextureFormatGLES(choice.format);
    SetTexture(0, texture, kTexDim2D);
    GLES_CALL(PixelStorei, GL_UNPACK_ALIGNMENT, 1);
    std::vector<uint8_t> scratch;
    const uint8_t* pixels = PrepareTextureUploadLevel(data, width, height, format, choice.format, false, scratch);
    if (pixels == nullptr)
    {
        ErrorStringMsg("Format not supported: %d!", static_cast<int>(format));
        return;
    }
    GLES_CALL(TexSubImage2D, GL_TEXTURE_2D, mipLevel, x, y, width, height, uploadRow.format, uploadRow.type, pixels);
}

bool GfxDeviceGLES::ReadbackImage(ImageReference& image, int x, int y, int width, int height, int destX, int destY)
{
    const int format = image.format;
    if (format != kTexFormatRGBA32 && format != kTexFormatAlpha8 && format != kTexFormatRGB24 &&
        format != kTexFormatARGB32)
        return false;
    GLES_CALL(PixelStorei, GL_PACK_ALIGNMENT, 1);
    const int pixelBytes = GetRowBytesFromWidthAndFormat(1, format);
    uint8_t* destination = image.image + static_cast<size_t>(destY) * image.rowBytes + destX * pixelBytes;

    // GL writes tightly packed rows; a wider image is read one row at a time.
    auto readInto = [&](GLenum glFormat, GLenum glType, uint8_t* out, int rowBytes) {
        if (rowBytes == width * pixelBytes || height == 1)
        {
            GLES_CALL(ReadPixels, x, y, width, height, glFormat, glType, out);
            return;
        }
        for (int row = 0; row < height; ++row)
            GLES_CALL(ReadPixels, x, y + row, width, 1, glFormat, glType, out + static_cast<size_t>(row) * rowBytes);
    };

    if (format == kTexFormatRGBA32)
    {
        readInto(GL_RGBA, GL_UNSIGNED_BYTE, destination, image.rowBytes);
        return true;
    }
    const TextureFormatGLES row = GetTextureFormatGLES(format);
    GLint readFormat = 0;
    GLint readType = 0;
    GLES_CALL(GetIntegerv, GL_IMPLEMENTATION_COLOR_READ_FORMAT_OES, &readFormat);
    GLES_CALL(GetIntegerv, GL_IMPLEMENTATION_COLOR_READ_TYPE_OES, &readType);
    if (readFormat == row.format && readType == row.type)
    {
        readInto(static_cast<GLenum>(readFormat), static_cast<GLenum>(readType), destination, image.rowBytes);
        return true;
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    GLES_CALL(ReadPixels, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    const ImageReference from(width, height, width * 4, kTexFormatRGBA32, rgba.data());
    ImageReference to(width, height, image.rowBytes, format, destination);
    BlitImage(from, to, ImageBlitMode::kCopy);
    return true;
}
