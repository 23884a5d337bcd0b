#include "Tests/Runtime/Graphics/TextureGoldenScenes.h"

#include <cstring>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/TextureCombinerDesc.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Tests/Runtime/GfxDevice/ClipSpaceState.h"

namespace
{
constexpr float kDrawableSize = 64.0f;
constexpr int kCellSize = 16;
// Replace by this unit's texture, scale 1.
constexpr unsigned kReplaceTexture = (1u << 16) | (1u << 24);

const ColorRGBA32 kQuarterColours[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 128}};

void PrepareDevice(GfxDevice& device)
{
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    device.Clear(kGfxClearColor | kGfxClearDepth, grey, 1.0f, 0);
    BlendStateDesc blend;
    blend.srcBlend = kBlendSrcAlpha;
    blend.dstBlend = kBlendOneMinusSrcAlpha;
    UseClipSpaceState(device, blend);
}

// The quad's corners sit a quarter pixel inside the pixel grid so no edge runs through a pixel centre.
void DrawTexturedQuad(GfxDevice& device, TextureID texture, int left, int bottom, int size)
{
    TextureCombinerDesc stages[1];
    stages[0].combColor = stages[0].combAlpha = kReplaceTexture;
    TextureCombinersHandle combiners = device.CreateTextureCombiners(1, stages, nullptr);
    device.SetTextureCombiners(combiners, nullptr);
    device.SetTexture(0, texture, kTexDim2D);
    auto clip = [](float pixel) { return pixel / (kDrawableSize / 2.0f) - 1.0f; };
    const float x0 = clip(left + 0.25f);
    const float y0 = clip(bottom + 0.25f);
    const float x1 = clip(left + size - 0.25f);
    const float y1 = clip(bottom + size - 0.25f);
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateTexCoord(0, 0, 0, 0);
    device.ImmediateVertex(x0, y0, 0);
    device.ImmediateTexCoord(0, 0, 1, 0);
    device.ImmediateVertex(x0, y1, 0);
    device.ImmediateTexCoord(0, 1, 1, 0);
    device.ImmediateVertex(x1, y1, 0);
    device.ImmediateTexCoord(0, 1, 0, 0);
    device.ImmediateVertex(x1, y0, 0);
    device.ImmediateEnd();
    device.SetTextureCombiners(nullptr, nullptr);
    if (combiners != nullptr)
        device.DeleteTextureCombiners(combiners);
}

void DrawInCell(GfxDevice& device, TextureID texture, int column, int row, int size = 12)
{
    DrawTexturedQuad(device, texture, column * kCellSize + 2, row * kCellSize + 2, size);
}

std::vector<Texture2D*> s_SceneTextures;

// Created from code like the engine's own textures; DestroySceneTextures deletes them.
Texture2D& MakeTexture(int width, int height, int format, bool mipMap)
{
    auto* texture = static_cast<Texture2D*>(CreateObjectFromClassID(Texture2D::kClassID, 0, kMemTexture, CreateLocked));
    s_SceneTextures.push_back(texture);
    texture->Reset();
    texture->CreateImageStorage(width, height, format, mipMap ? kTextureCreateMipMap : 0, 1);
    texture->GetSettings().m_FilterMode = kTexFilterNearest;
    texture->GetSettings().m_WrapMode = kTexWrapClamp;
    return *texture;
}

// Quarters: red bottom left, green bottom right, blue top left, white top right.
std::vector<ColorRGBA32> QuarterPattern(int width, int height)
{
    std::vector<ColorRGBA32> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(kQuarterColours[(y * 2 / height) * 2 + x * 2 / width]);
    return pixels;
}

Texture2D& PatternTexture(int format)
{
    Texture2D& texture = MakeTexture(4, 4, format, false);
    const std::vector<ColorRGBA32> pixels = QuarterPattern(4, 4);
    texture.SetPixels32(0, pixels.data(), static_cast<int>(pixels.size()));
    texture.Apply(false, false);
    return texture;
}

// One 4 x 4 block per quarter of an 8 x 8 image, colours as 565 with all indices 0.
Texture2D& CompressedPatternTexture(int format)
{
    Texture2D& texture = MakeTexture(8, 8, format, false);
    const uint16_t colours[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    const int blockBytes = format == kTexFormatDXT1 ? 8 : 16;
    uint8_t* data = texture.GetRawImageData();
    std::memset(data, 0, static_cast<size_t>(texture.GetCompleteImageSize()));
    for (int block = 0; block < 4; ++block)
    {
        uint8_t* colourBlock = data + block * blockBytes + (blockBytes - 8);
        colourBlock[0] = static_cast<uint8_t>(colours[block]);
        colourBlock[1] = static_cast<uint8_t>(colours[block] >> 8);
        if (format == kTexFormatDXT5)
        {
            // Alpha endpoints 255 and 128; the white block's indices pick the second.
            data[block * blockBytes] = 255;
            data[block * blockBytes + 1] = 128;
            // Index 1 for all sixteen texels of the white block: 3-bit fields, low bits first.
            const uint8_t secondEndpoint[6] = {0x49, 0x92, 0x24, 0x49, 0x92, 0x24};
            if (block == 3)
                std::memcpy(data + block * blockBytes + 2, secondEndpoint, sizeof(secondEndpoint));
        }
    }
    texture.Apply(false, false);
    return texture;
}

// Identical blocks whose colour A is opaque red and colour B opaque blue;
// the modulation picks A for the lower half of each block's rows and B for
// the upper half, so the image shows stripes two texels high.
Texture2D& StripedPVRTCTexture(int format, int width)
{
    Texture2D& texture = MakeTexture(width, 8, format, false);
    uint8_t* data = texture.GetRawImageData();
    constexpr uint32_t kLowerRowsAUpperRowsB = 0xFFFF0000;
    // Mode bit 0 (bit 0 of the colour word): plain modulation.
    constexpr uint32_t kRedAndBlue = 0x801FFC00;
    for (int offset = 0; offset < texture.GetCompleteImageSize(); offset += 8)
        for (int byte = 0; byte < 4; ++byte)
        {
            data[offset + byte] = static_cast<uint8_t>(kLowerRowsAUpperRowsB >> (8 * byte));
            data[offset + 4 + byte] = static_cast<uint8_t>(kRedAndBlue >> (8 * byte));
        }
    texture.Apply(false, false);
    return texture;
}

void Fill(Texture2D& texture, int level, const ColorRGBA32& colour)
{
    const int width = std::max(1, texture.GetImageWidth() >> level);
    const int height = std::max(1, texture.GetImageHeight() >> level);
    const std::vector<ColorRGBA32> pixels(static_cast<size_t>(width) * height, colour);
    texture.SetPixels32(level, pixels.data(), static_cast<int>(pixels.size()));
}
}

void DestroySceneTextures()
{
    for (Texture2D* texture : s_SceneTextures)
        Object::Delete(texture);
    s_SceneTextures.clear();
}

void SetUpTextureScenes()
{
    RegisterClass_Texture2D();
    RegisterAllClasses();
    InitializeAllClasses();
}

void DrawTextureFormatsScene(GfxDevice& device)
{
    PrepareDevice(device);
    const int formats[] = {kTexFormatRGBA32, kTexFormatARGB32, kTexFormatRGB24,
                           kTexFormatBGRA32, kTexFormatRGB565, kTexFormatAlpha8};
    int cell = 0;
    for (int format : formats)
    {
        DrawInCell(device, PatternTexture(format).GetTextureID(), cell % 4, cell / 4);
        ++cell;
    }
}

void DrawCompressedTexturesScene(GfxDevice& device)
{
    PrepareDevice(device);
    DrawInCell(device, CompressedPatternTexture(kTexFormatDXT1).GetTextureID(), 0, 0);
    DrawInCell(device, CompressedPatternTexture(kTexFormatDXT5).GetTextureID(), 1, 0);
    // One texel per pixel, so the stripes land on whole pixels.
    DrawInCell(device, StripedPVRTCTexture(kTexFormatPVRTC_RGB4, 8).GetTextureID(), 0, 1, 8);
    DrawInCell(device, StripedPVRTCTexture(kTexFormatPVRTC_RGBA2, 16).GetTextureID(), 1, 1, 8);
}

void DrawTexturePaddingAndMipsScene(GfxDevice& device)
{
    PrepareDevice(device);
    // Row 0 and 1: 3 x 3 and 5 x 3 images, resampled copy left, padded copy right.
    int row = 0;
    for (auto [width, height] : {std::pair{3, 3}, std::pair{5, 3}})
    {
        Texture2D& texture = MakeTexture(width, height, kTexFormatRGBA32, false);
        const std::vector<ColorRGBA32> pixels = QuarterPattern(width, height);
        texture.SetPixels32(0, pixels.data(), static_cast<int>(pixels.size()));
        texture.Apply(false, false);
        DrawInCell(device, texture.GetTextureID(), 0, row);
        DrawInCell(device, texture.GetOriginalTextureID(), 1, row);
        ++row;
    }
    // Row 2: levels red, green, blue, yellow, white drawn at 16, 8, 4 and 2 pixels.
    Texture2D& levels = MakeTexture(16, 16, kTexFormatRGBA32, true);
    const ColorRGBA32 levelColours[5] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255},
                                         {255, 255, 255, 255}};
    for (int level = 0; level < 5; ++level)
        Fill(levels, level, levelColours[level]);
    levels.Apply(false, false);
    const int sizes[4] = {16, 8, 4, 2};
    for (int i = 0; i < 4; ++i)
        DrawTexturedQuad(device, levels.GetTextureID(), i * kCellSize, 2 * kCellSize, sizes[i]);
    // Row 3: a red and white checker whose chain the texture builds, at 16 and 4 pixels.
    Texture2D& checker = MakeTexture(16, 16, kTexFormatRGB24, true);
    std::vector<ColorRGBA32> squares;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            squares.push_back(((x + y) & 1) != 0 ? ColorRGBA32(255, 255, 255, 255) : ColorRGBA32(255, 0, 0, 255));
    checker.SetPixels32(0, squares.data(), static_cast<int>(squares.size()));
    checker.Apply(true, false);
    DrawTexturedQuad(device, checker.GetTextureID(), 0, 3 * kCellSize, 16);
    DrawTexturedQuad(device, checker.GetTextureID(), kCellSize, 3 * kCellSize, 4);
}
