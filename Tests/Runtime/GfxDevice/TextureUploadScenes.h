#pragma once

// Texture uploads that both GL devices are judged by, drawn on a 64 x 64
// target: a 2 x 2 pattern in every uncompressed format, hand-made blocks of
// the compressed formats the device decodes on the CPU, and mip chains. Each
// scene returns the pixels it must show, and the golden-image tests compare
// the whole picture.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

class GfxDevice;

namespace TextureUploadScenes
{
inline constexpr int kTargetSize = 64;

// One level chain in one format, and the colour of each texel of its first
// level as GL must sample it, row by row from the first stored row (one
// colour for a uniform level); -1 = any value.
struct TextureSample
{
    std::string name;
    int format;
    int width;
    int height;
    int mipCount;
    std::vector<uint8_t> data;
    std::vector<std::array<int, 4>> texels;
};

// A pixel of the target (counted from the bottom-left) and what it must hold.
struct ExpectedPixel
{
    std::string what;
    int x;
    int y;
    std::array<int, 4> rgba;
};

// Alpha8, ARGB4444, RGB24, RGBA32, ARGB32, RGB565 and BGRA32: red, green,
// blue and white texels, with alpha where the format has it.
std::vector<TextureSample> UncompressedSamples();
// Uniform levels of DXT1/3/5 and of the four PVRTC formats, with the one
// colour they decode to (PVRTC: opaque white, mode-1 modulation 2 giving
// alpha 0, red, blue), and an ATC level, which no decoder takes.
std::vector<TextureSample> CompressedSamples();

// Draws the texture over the whole target, nearest texels, no blending.
void DrawFullTarget(GfxDevice& device, TextureID texture);
// The corners and centre of a target filled with a uniform sample.
std::vector<ExpectedPixel> UniformTarget(const TextureSample& sample);

// Every sample above in a grid of 12 x 12 pixel quads; the caller has turned
// off the context's support of the compressed formats.
std::vector<ExpectedPixel> DrawFormatGrid(GfxDevice& device);
// RGBA32, DXT1 and PVRTC mip chains with one colour per level, each level
// drawn at the size that selects it.
std::vector<ExpectedPixel> DrawMipChains(GfxDevice& device);

// Reads the target once and checks every pixel within tolerance per channel.
::testing::AssertionResult ShowsExpectedPixels(GfxDevice& device, const std::vector<ExpectedPixel>& expected,
                                               int tolerance = 1);
}
