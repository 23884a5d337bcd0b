#include "Runtime/Math/Color.h"

#include <atomic>
#include <cmath>
#include <cstring>

namespace
{
std::atomic<int> s_ActiveColorSpace{kGammaColorSpace};
}

uint32_t ColorRGBA32::GetUInt32() const
{
    uint32_t word;
    std::memcpy(&word, this, sizeof(word));
    return word;
}

void ColorRGBA32::SetUInt32(uint32_t rgba)
{
    std::memcpy(this, &rgba, sizeof(rgba));
}

ColorRGBA32 ColorRGBA32::Lerp(const ColorRGBA32& from, const ColorRGBA32& to, int factor)
{
    auto channel = [factor](int x, int y) { return static_cast<uint8_t>((x * (256 - factor) + y * factor) / 256); };
    return ColorRGBA32(channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a));
}

void SetActiveColorSpace(int colorSpace)
{
    s_ActiveColorSpace.store(colorSpace, std::memory_order_relaxed);
}

int GetActiveColorSpace()
{
    return s_ActiveColorSpace.load(std::memory_order_relaxed);
}

float LinearToGammaSpace(float value)
{
    if (value <= 0.0f)
        return 0.0f;
    if (value <= 0.0031308f)
        return 12.92f * value;
    if (value <= 1.0f)
        return 1.055f * std::pow(value, 0.41666f) - 0.055f;
    return std::pow(value, 0.41666f);
}

float GammaToLinearSpace(float value)
{
    if (value <= 0.04045f)
        return value / 12.92f;
    if (value < 1.0f)
        return std::pow((value + 0.055f) / 1.055f, 2.4f);
    return std::pow(value, 2.4f);
}

ColorRGBAf GammaToActiveColorSpace(const ColorRGBAf& color)
{
    if (GetActiveColorSpace() != kLinearColorSpace)
        return color;
    return ColorRGBAf(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b), color.a);
}

ColorRGBAf ActiveToGammaColorSpace(const ColorRGBAf& color)
{
    if (GetActiveColorSpace() != kLinearColorSpace)
        return color;
    return ColorRGBAf(LinearToGammaSpace(color.r), LinearToGammaSpace(color.g), LinearToGammaSpace(color.b), color.a);
}
