// libFuzzer target: the first byte picks a cubemap or a procedural texture,
// the rest is its stored form. What the read accepts is loaded and goes
// through the ES 2.0 device's upload paths, over a GL table whose image
// entry points read every byte they are handed, so an upload that reads
// past its image shows under the address sanitizer.
// With ZORVO_TEXTURE_UPLOAD_FUZZ_SEEDS=DIR it writes seed files there and exits.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/GLES20CallRecorder.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/Procedural/ProceduralTexture.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Tests/Fuzz/TextureFuzzSetup.h"

namespace
{
volatile uint8_t g_Sink = 0;

void Touch(const void* pixels, size_t size)
{
    const auto* bytes = static_cast<const uint8_t*>(pixels);
    uint8_t sum = 0;
    for (size_t i = 0; pixels != nullptr && i < size; ++i)
        sum = static_cast<uint8_t>(sum + bytes[i]);
    g_Sink = static_cast<uint8_t>(g_Sink + sum);
}

size_t PixelBytes(GLenum format, GLenum type)
{
    if (type == GL_UNSIGNED_SHORT_4_4_4_4 || type == GL_UNSIGNED_SHORT_5_6_5 || type == GL_UNSIGNED_SHORT_5_5_5_1)
        return 2;
    switch (format)
    {
    case GL_ALPHA:
    case GL_LUMINANCE: return 1;
    case GL_LUMINANCE_ALPHA: return 2;
    case GL_RGB: return 3;
    default: return 4;
    }
}

void GL_APIENTRY ReadTexImage2D(GLenum, GLint, GLint, GLsizei width, GLsizei height, GLint, GLenum format,
                                GLenum type, const void* pixels)
{
    Touch(pixels, static_cast<size_t>(width) * static_cast<size_t>(height) * PixelBytes(format, type));
}

void GL_APIENTRY ReadTexSubImage2D(GLenum, GLint, GLint, GLint, GLsizei width, GLsizei height, GLenum format,
                                   GLenum type, const void* pixels)
{
    Touch(pixels, static_cast<size_t>(width) * static_cast<size_t>(height) * PixelBytes(format, type));
}

void GL_APIENTRY ReadCompressedTexImage2D(GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei size,
                                          const void* pixels)
{
    Touch(pixels, static_cast<size_t>(size));
}

GLES20Functions g_ImageReads;
GLES20CallRecorder* g_Calls = nullptr;
Cubemap* g_Cubemap = nullptr;
ProceduralTexture* g_Procedural = nullptr;

template<class T>
T* MakeTexture()
{
    auto* texture = static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemTexture, CreateLocked));
    texture->Reset();
    return texture;
}

void WriteSeed(const std::string& path, uint8_t kind, Object& object)
{
    dynamic_array<uint8_t> bytes;
    if (!WriteObjectToBytes(object, bytes, 0))
        return;
    if (std::FILE* file = std::fopen(path.c_str(), "wb"))
    {
        std::fputc(kind, file);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
}

void WriteSeeds(const std::string& folder)
{
    Cubemap* cubemap = MakeTexture<Cubemap>();
    if (cubemap->CreateImageStorage(8, 8, kTexFormatRGBA32, kTextureCreateMipMap, 6))
        WriteSeed(folder + "/cubemap-rgba32-mips", 0, *cubemap);
    if (cubemap->CreateImageStorage(8, 8, kTexFormatDXT1, 0, 6))
        WriteSeed(folder + "/cubemap-dxt1", 0, *cubemap);
    if (cubemap->CreateImageStorage(4, 4, kTexFormatARGB32, 0, 6))
        WriteSeed(folder + "/cubemap-argb32", 0, *cubemap);
    // Flat textures read as cubemaps: one face, and six faces of a size that is not a power of two.
    Texture2D* flat = MakeTexture<Texture2D>();
    if (flat->CreateImageStorage(16, 16, kTexFormatRGBA32, 0, 1))
        WriteSeed(folder + "/cubemap-one-face", 0, *flat);
    if (flat->CreateImageStorage(12, 12, kTexFormatRGB24, 0, 6))
        WriteSeed(folder + "/cubemap-not-power-of-two", 0, *flat);
    ProceduralTexture* procedural = MakeTexture<ProceduralTexture>();
    TextureParameters parameters;
    parameters.width = 8;
    parameters.height = 4;
    parameters.mipLevels = 4;
    parameters.textureFormat = kTexFormatRGBA32;
    const std::vector<uint8_t> baked(8 * 4 * 4 + 4 * 2 * 4 + 2 * 1 * 4 + 1 * 1 * 4, 0x5A);
    procedural->SetBakedData(baked.data(), baked.size(), parameters);
    WriteSeed(folder + "/procedural-rgba32-mips", 1, *procedural);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RegisterClass_Cubemap();
    RegisterClass_ProceduralTexture();
    InitializeTextureFuzzing();
    if (const char* seeds = std::getenv("ZORVO_TEXTURE_UPLOAD_FUZZ_SEEDS"))
    {
        WriteSeeds(seeds);
        std::exit(0);
    }
    g_ImageReads.TexImage2D = ReadTexImage2D;
    g_ImageReads.TexSubImage2D = ReadTexSubImage2D;
    g_ImageReads.CompressedTexImage2D = ReadCompressedTexImage2D;
    g_Calls = new GLES20CallRecorder(&g_ImageReads);
    // Some formats go up as they are, the rest are converted or decoded first.
    gGraphicsCaps.hasRenderToCubemap = true;
    gGraphicsCaps.maxTextureSize = 4096;
    for (const int format : {kTexFormatAlpha8, kTexFormatRGB24, kTexFormatRGBA32, kTexFormatRGB565, kTexFormatDXT1})
        gGraphicsCaps.supportsTextureFormat[format] = true;
    SetGfxDevice(new GfxDeviceGLES20());
    g_Cubemap = MakeTexture<Cubemap>();
    g_Procedural = MakeTexture<ProceduralTexture>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    dynamic_array<uint8_t> bytes;
    bytes.assign(data + 1, data + size);
    Texture& texture = data[0] % 2 == 0 ? static_cast<Texture&>(*g_Cubemap) : static_cast<Texture&>(*g_Procedural);
    ReadObjectFromBytes(texture, bytes, 0);
    texture.CheckConsistency();
    texture.AfterLoad(0);
    g_Calls->Clear();
    return 0;
}
