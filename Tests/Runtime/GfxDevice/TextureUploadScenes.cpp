#include "Tests/Runtime/GfxDevice/TextureUploadScenes.h"

#include <cstdlib>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image/ImageConversion.h"
#include "Runtime/GfxDevice/TextureCombinerDesc.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Tests/Runtime/GfxDevice/ClipSpaceState.h"

namespace TextureUploadScenes
{
namespace
{
using Rgba = std::array<int, 4>;
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kGreenHalfAlpha{0, 255, 0, 136};
constexpr Rgba kBlue{0, 0, 255, 255};
constexpr Rgba kWhiteClear{255, 255, 255, 0};

// Replace by this unit's texture, scale 1.
constexpr unsigned kReplaceTexture = (1u << 16) | (1u << 24);

void Append(std::vector<uint8_t>& data, std::initializer_list<uint8_t> bytes)
{
    data.insert(data.end(), bytes);
}

void AppendWord16(std::vector<uint8_t>& data, uint16_t word)
{
    Append(data, {static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8)});
}

// A level of identical 8-byte blocks; PVRTC blocks are a modulation word
// then a colour word, both little-endian.
std::vector<uint8_t> RepeatBlock(int count, std::initializer_list<uint8_t> block)
{
    std::vector<uint8_t> data;
    for (int i = 0; i < count; ++i)
        Append(data, block);
    return data;
}

std::vector<uint8_t> PVRTCLevel(int width, int height, int format, uint32_t modulation, uint32_t colours)
{
    const int count = CalculateImageSize(width, height, format) / 8;
    std::vector<uint8_t> data;
    for (int i = 0; i < count; ++i)
        for (uint32_t word : {modulation, colours})
            Append(data, {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word >> 16),
                          static_cast<uint8_t>(word >> 24)});
    return data;
}

TextureSample Uniform(std::string name, int format, int width, int height, std::vector<uint8_t> data, Rgba colour)
{
    return {std::move(name), format, width, height, 1, std::move(data), {colour}};
}

class ReplaceCombiners
{
public:
    explicit ReplaceCombiners(GfxDevice& device) : m_Device(device)
    {
        m_Stage.combColor = m_Stage.combAlpha = kReplaceTexture;
        m_Handle = device.CreateTextureCombiners(1, &m_Stage, nullptr);
    }
    ~ReplaceCombiners()
    {
        m_Device.SetTextureCombiners(nullptr, nullptr);
        if (m_Handle != nullptr)
            m_Device.DeleteTextureCombiners(m_Handle);
    }
    ReplaceCombiners(const ReplaceCombiners&) = delete;
    ReplaceCombiners& operator=(const ReplaceCombiners&) = delete;

    void Bind(TextureID texture, bool mipmapped)
    {
        TextureSamplerParams sampler;
        sampler.wrap = kTexWrapClamp;
        sampler.hasMipMaps = mipmapped;
        m_Device.SetTextureCombiners(m_Handle, nullptr);
        m_Device.SetTexture(0, texture, kTexDim2D);
        m_Device.SetTextureParams(texture, kTexDim2D, kTexFilterNearest, sampler);
    }

private:
    GfxDevice& m_Device;
    // The ES 1.1 device reads the stage from here on every bind.
    TextureCombinerDesc m_Stage;
    TextureCombinersHandle m_Handle = nullptr;
};

// Clip-space matrices, opaque drawing, a black target.
void BeginScene(GfxDevice& device)
{
    device.SetViewport(0, 0, kTargetSize, kTargetSize);
    UseClipSpaceState(device);
    const float black[4] = {0, 0, 0, 1};
    device.Clear(kGfxClearColor | kGfxClearDepth, black, 1.0f, 0);
}

// A quad over target pixels [x, x + width) x [y, y + height), texture
// coordinates 0..1 with the first stored row at the bottom.
void DrawQuad(GfxDevice& device, int x, int y, int width, int height)
{
    const float scale = 2.0f / kTargetSize;
    const float x0 = x * scale - 1, y0 = y * scale - 1;
    const float x1 = (x + width) * scale - 1, y1 = (y + height) * scale - 1;
    device.ImmediateBegin(kPrimitiveQuads);
    const float corners[4][4] = {{x0, y0, 0, 0}, {x0, y1, 0, 1}, {x1, y1, 1, 1}, {x1, y0, 1, 0}};
    for (const auto& corner : corners)
    {
        device.ImmediateTexCoordAll(corner[2], corner[3], 0);
        device.ImmediateVertex(corner[0], corner[1], 0);
    }
    device.ImmediateEnd();
}

TextureID Upload(GfxDevice& device, const TextureSample& sample)
{
    const TextureID texture = device.CreateTextureID();
    device.UploadTexture2D(texture, kTexDim2D, sample.data.data(), sample.width, sample.height,
                           static_cast<TextureFormat>(sample.format), sample.mipCount, 0, 0);
    return texture;
}
}

std::vector<TextureSample> UncompressedSamples()
{
    std::vector<TextureSample> samples;
    auto add = [&](std::string name, int format, std::vector<uint8_t> data, std::vector<Rgba> texels) {
        samples.push_back({std::move(name), format, 2, 2, 1, std::move(data), std::move(texels)});
    };
    const std::vector<Rgba> withAlpha{kRed, kGreenHalfAlpha, kBlue, kWhiteClear};
    const std::vector<Rgba> opaque{kRed, {0, 255, 0, 255}, kBlue, {255, 255, 255, 255}};
    add("RGBA32", kTexFormatRGBA32, {255, 0, 0, 255, 0, 255, 0, 136, 0, 0, 255, 255, 255, 255, 255, 0}, withAlpha);
    add("ARGB32", kTexFormatARGB32, {255, 255, 0, 0, 136, 0, 255, 0, 255, 0, 0, 255, 0, 255, 255, 255}, withAlpha);
    add("BGRA32", kTexFormatBGRA32, {0, 0, 255, 255, 0, 255, 0, 136, 255, 0, 0, 255, 255, 255, 255, 0}, withAlpha);
    add("RGB24", kTexFormatRGB24, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255}, opaque);
    std::vector<uint8_t> argb4444;
    for (uint16_t word : {0xFF00, 0x80F0, 0xF00F, 0x0FFF})
        AppendWord16(argb4444, word);
    add("ARGB4444", kTexFormatARGB4444, argb4444, withAlpha);
    std::vector<uint8_t> rgb565;
    for (uint16_t word : {0xF800, 0x07E0, 0x001F, 0xFFFF})
        AppendWord16(rgb565, word);
    add("RGB565", kTexFormatRGB565, rgb565, opaque);
    // GL's alpha textures carry no colour of their own.
    add("Alpha8", kTexFormatAlpha8, {255, 136, 255, 0},
        {{-1, -1, -1, 255}, {-1, -1, -1, 136}, {-1, -1, -1, 255}, {-1, -1, -1, 0}});
    return samples;
}

std::vector<TextureSample> CompressedSamples()
{
    std::vector<TextureSample> samples;
    // DXT: red 5:6:5 colour 0 with every index 0; explicit alpha 8 (0x88);
    // interpolated alpha 0 = 64 with every index 0.
    samples.push_back(
        Uniform("DXT1", kTexFormatDXT1, 8, 8, RepeatBlock(4, {0x00, 0xF8, 0x1F, 0x00, 0, 0, 0, 0}), kRed));
    std::vector<uint8_t> dxt3;
    for (int block = 0; block < 4; ++block)
        Append(dxt3, {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x1F, 0x00, 0, 0, 0, 0, 0, 0});
    samples.push_back(Uniform("DXT3", kTexFormatDXT3, 8, 8, dxt3, {0, 0, 255, 136}));
    std::vector<uint8_t> dxt5;
    for (int block = 0; block < 4; ++block)
        Append(dxt5, {64, 255, 0, 0, 0, 0, 0, 0, 0xE0, 0x07, 0, 0, 0, 0, 0, 0});
    samples.push_back(Uniform("DXT5", kTexFormatDXT5, 8, 8, dxt5, {0, 255, 0, 64}));
    // PVRTC colour words: colour A in bits 1-15 (bit 0 is the mode), colour B
    // in bits 16-31, bit 15 of each marking an opaque 5:5:5 colour.
    samples.push_back(Uniform("PVRTC_RGBA4_white", kTexFormatPVRTC_RGBA4, 8, 8,
                              PVRTCLevel(8, 8, kTexFormatPVRTC_RGBA4, 0, 0xFFFFFFFE), {255, 255, 255, 255}));
    samples.push_back(Uniform("PVRTC_RGBA4_punch_through", kTexFormatPVRTC_RGBA4, 8, 8,
                              PVRTCLevel(8, 8, kTexFormatPVRTC_RGBA4, 0xAAAAAAAA, 0xFFFFFFFF), kWhiteClear));
    samples.push_back(Uniform("PVRTC_RGB4_red", kTexFormatPVRTC_RGB4, 8, 8,
                              PVRTCLevel(8, 8, kTexFormatPVRTC_RGB4, 0, 0xFC00FC00), kRed));
    samples.push_back(Uniform("PVRTC_RGBA2_white", kTexFormatPVRTC_RGBA2, 16, 8,
                              PVRTCLevel(16, 8, kTexFormatPVRTC_RGBA2, 0, 0xFFFFFFFE), {255, 255, 255, 255}));
    samples.push_back(Uniform("PVRTC_RGB2_blue", kTexFormatPVRTC_RGB2, 16, 8,
                              PVRTCLevel(16, 8, kTexFormatPVRTC_RGB2, 0, 0x801F801E), kBlue));
    // No decoder takes ATC blocks: the level is a defined opaque grey.
    samples.push_back(Uniform("ATC_RGBA8", kTexFormatATC_RGBA8, 8, 8,
                              std::vector<uint8_t>(CalculateImageSize(8, 8, kTexFormatATC_RGBA8), 0xAB),
                              {128, 128, 128, 255}));
    return samples;
}

void DrawFullTarget(GfxDevice& device, TextureID texture)
{
    BeginScene(device);
    ReplaceCombiners combiners(device);
    combiners.Bind(texture, false);
    DrawQuad(device, 0, 0, kTargetSize, kTargetSize);
}

std::vector<ExpectedPixel> UniformTarget(const TextureSample& sample)
{
    std::vector<ExpectedPixel> expected;
    for (int y : {1, kTargetSize / 2, kTargetSize - 2})
        for (int x : {1, kTargetSize / 2, kTargetSize - 2})
            expected.push_back({sample.name, x, y, sample.texels.front()});
    return expected;
}

std::vector<ExpectedPixel> DrawFormatGrid(GfxDevice& device)
{
    constexpr int kCell = 16, kQuad = 12, kMargin = 2;
    BeginScene(device);
    std::vector<ExpectedPixel> expected;
    std::vector<TextureSample> samples = UncompressedSamples();
    for (TextureSample& sample : CompressedSamples())
        samples.push_back(std::move(sample));
    ReplaceCombiners combiners(device);
    for (size_t i = 0; i < samples.size(); ++i)
    {
        const TextureSample& sample = samples[i];
        const int x = static_cast<int>(i % 4) * kCell + kMargin;
        const int y = static_cast<int>(i / 4) * kCell + kMargin;
        const TextureID texture = Upload(device, sample);
        combiners.Bind(texture, false);
        DrawQuad(device, x, y, kQuad, kQuad);
        device.DeleteTexture(texture);
        // The centre of each texel's area on screen.
        const bool uniform = sample.texels.size() == 1;
        const int columns = uniform ? 1 : sample.width;
        const int rows = uniform ? 1 : sample.height;
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                expected.push_back({sample.name + " texel " + std::to_string(column) + "," + std::to_string(row),
                                    x + (2 * column + 1) * kQuad / (2 * columns),
                                    y + (2 * row + 1) * kQuad / (2 * rows),
                                    sample.texels[static_cast<size_t>(row) * columns + column]});
    }
    return expected;
}

std::vector<ExpectedPixel> DrawMipChains(GfxDevice& device)
{
    BeginScene(device);
    const Rgba levelColours[5] = {kRed, {0, 255, 0, 255}, kBlue, {255, 255, 0, 255}, {255, 0, 255, 255}};
    const uint16_t levelColours565[5] = {0xF800, 0x07E0, 0x001F, 0xFFE0, 0xF81F};
    // PVRTC opaque 5:5:5 words for colour A (bit 0 cleared) and colour B.
    const uint32_t levelColoursPVRTC[4] = {0xFC00FC00, 0x83E083E0, 0x801F801E, 0xFFE0FFE0};

    std::vector<TextureSample> chains;
    TextureSample rgba{"RGBA32 mips", kTexFormatRGBA32, 16, 16, 5, {}, {}};
    for (int level = 0, size = 16; level < 5; ++level, size /= 2)
        for (int pixel = 0; pixel < size * size; ++pixel)
            for (int channel = 0; channel < 4; ++channel)
                rgba.data.push_back(static_cast<uint8_t>(levelColours[level][channel]));
    chains.push_back(rgba);
    // 8 x 8 down to 1 x 1: the levels below 4 x 4 are one block each.
    TextureSample dxt1{"DXT1 mips", kTexFormatDXT1, 8, 8, 4, {}, {}};
    for (int level = 0, size = 8; level < 4; ++level, size /= 2)
        for (int block = 0; block < CalculateImageSize(size, size, kTexFormatDXT1) / 8; ++block)
        {
            AppendWord16(dxt1.data, levelColours565[level]);
            Append(dxt1.data, {0, 0, 0, 0, 0, 0});
        }
    chains.push_back(dxt1);
    TextureSample pvrtc{"PVRTC_RGB4 mips", kTexFormatPVRTC_RGB4, 8, 8, 4, {}, {}};
    for (int level = 0, size = 8; level < 4; ++level, size /= 2)
    {
        const std::vector<uint8_t> data = PVRTCLevel(size, size, kTexFormatPVRTC_RGB4, 0, levelColoursPVRTC[level]);
        pvrtc.data.insert(pvrtc.data.end(), data.begin(), data.end());
    }
    chains.push_back(pvrtc);

    std::vector<ExpectedPixel> expected;
    ReplaceCombiners combiners(device);
    for (size_t chain = 0; chain < chains.size(); ++chain)
    {
        const TextureSample& sample = chains[chain];
        const TextureID texture = Upload(device, sample);
        combiners.Bind(texture, true);
        // One texel per pixel at level 0, then each level at its own size.
        const int y = 2 + static_cast<int>(chain) * 21;
        for (int level = 0, x = 2, size = sample.width; level < sample.mipCount; ++level, x += size + 3, size /= 2)
        {
            DrawQuad(device, x, y, size, size * sample.height / sample.width);
            expected.push_back({sample.name + " level " + std::to_string(level), x + size / 2, y + size / 2,
                                levelColours[level]});
        }
        device.DeleteTexture(texture);
    }
    return expected;
}

::testing::AssertionResult ShowsExpectedPixels(GfxDevice& device, const std::vector<ExpectedPixel>& expected,
                                               int tolerance)
{
    std::vector<uint8_t> frame(kTargetSize * kTargetSize * 4);
    if (!device.ReadPixels(0, 0, kTargetSize, kTargetSize, frame.data()))
        return ::testing::AssertionFailure() << "the target could not be read";
    ::testing::AssertionResult result = ::testing::AssertionSuccess();
    bool failed = false;
    for (const ExpectedPixel& pixel : expected)
    {
        const uint8_t* actual = &frame[(static_cast<size_t>(pixel.y) * kTargetSize + pixel.x) * 4];
        for (int channel = 0; channel < 4; ++channel)
            if (pixel.rgba[channel] >= 0 && std::abs(actual[channel] - pixel.rgba[channel]) > tolerance)
            {
                if (!failed)
                    result = ::testing::AssertionFailure();
                failed = true;
                result << pixel.what << " at " << pixel.x << "," << pixel.y << " shows (" << int(actual[0]) << ", "
                       << int(actual[1]) << ", " << int(actual[2]) << ", " << int(actual[3]) << "), expected ("
                       << pixel.rgba[0] << ", " << pixel.rgba[1] << ", " << pixel.rgba[2] << ", " << pixel.rgba[3]
                       << ")\n";
                break;
            }
    }
    return result;
}
}
