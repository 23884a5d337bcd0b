#pragma once

#include "Runtime/Math/FloatConversion.h"

#include <cstdint>

struct ColorRGBA32;

struct ColorRGBAf
{
    float r, g, b, a;

    ColorRGBAf() = default;
    constexpr ColorRGBAf(float inR, float inG, float inB, float inA = 1.0f) : r(inR), g(inG), b(inB), a(inA) {}
    explicit ColorRGBAf(const ColorRGBA32& c);

    float* GetPtr() { return &r; }
    const float* GetPtr() const { return &r; }

    ColorRGBAf& operator+=(const ColorRGBAf& c) { r += c.r; g += c.g; b += c.b; a += c.a; return *this; }
    ColorRGBAf& operator*=(float s) { r *= s; g *= s; b *= s; a *= s; return *this; }

    bool operator==(const ColorRGBAf& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const ColorRGBAf& c) const { return !(*this == c); }

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(r, "r");
        transfer.Transfer(g, "g");
        transfer.Transfer(b, "b");
        transfer.Transfer(a, "a");
    }
    static const char* GetTypeString() { return "ColorRGBAf"; }
};

// Serialized and marshalled as raw bytes.
static_assert(sizeof(ColorRGBAf) == 16 && std::is_trivially_copyable_v<ColorRGBAf> && std::is_standard_layout_v<ColorRGBAf>);

inline ColorRGBAf operator+(const ColorRGBAf& x, const ColorRGBAf& y) { return ColorRGBAf(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a); }
inline ColorRGBAf operator-(const ColorRGBAf& x, const ColorRGBAf& y) { return ColorRGBAf(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a); }
inline ColorRGBAf operator*(const ColorRGBAf& c, float s) { return ColorRGBAf(c.r * s, c.g * s, c.b * s, c.a * s); }
inline ColorRGBAf operator*(float s, const ColorRGBAf& c) { return c * s; }
inline ColorRGBAf operator*(const ColorRGBAf& x, const ColorRGBAf& y) { return ColorRGBAf(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a); }
inline ColorRGBAf Lerp(const ColorRGBAf& from, const ColorRGBAf& to, float t) { return from * (1.0f - t) + to * t; }

// One 32-bit word in memory, red in the lowest-addressed byte.
struct ColorRGBA32
{
    uint8_t r, g, b, a;

    ColorRGBA32() = default;
    constexpr ColorRGBA32(uint8_t inR, uint8_t inG, uint8_t inB, uint8_t inA) : r(inR), g(inG), b(inB), a(inA) {}
    // Each channel clamped to [0, 1], scaled to 255 and rounded half up.
    explicit ColorRGBA32(const ColorRGBAf& c);

    uint32_t GetUInt32() const;
    void SetUInt32(uint32_t rgba);

    bool operator==(const ColorRGBA32& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const ColorRGBA32& c) const { return !(*this == c); }

    // Per channel floor((a * (256 - factor) + b * factor) / 256), factor in [0, 255].
    static ColorRGBA32 Lerp(const ColorRGBA32& from, const ColorRGBA32& to, int factor);

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        uint32_t rgba = GetUInt32();
        transfer.Transfer(rgba, "rgba");
        SetUInt32(rgba);
    }
    static const char* GetTypeString() { return "ColorRGBA"; }
};

// Inline: colours are converted per particle and per vertex.
inline ColorRGBAf::ColorRGBAf(const ColorRGBA32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

inline uint8_t FloatToByte(float v)
{
    return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

inline ColorRGBA32::ColorRGBA32(const ColorRGBAf& c)
    : r(FloatToByte(c.r)), g(FloatToByte(c.g)), b(FloatToByte(c.b)), a(FloatToByte(c.a))
{
}

static_assert(sizeof(ColorRGBA32) == 4 && std::is_trivially_copyable_v<ColorRGBA32> && std::is_standard_layout_v<ColorRGBA32>);

// Per channel x * y / 255, rounded. Inline: particle colours are modulated per particle.
inline ColorRGBA32 operator*(const ColorRGBA32& x, const ColorRGBA32& y)
{
    auto channel = [](int p, int q) { return static_cast<uint8_t>((p * q + 127) / 255); };
    return ColorRGBA32(channel(x.r, y.r), channel(x.g, y.g), channel(x.b, y.b), channel(x.a, y.a));
}

// The player's colour space, stored when the graphics device is created.
enum ColorSpace
{
    kGammaColorSpace = 0,
    kLinearColorSpace = 1,
};
void SetActiveColorSpace(int colorSpace);
int GetActiveColorSpace();

// The sRGB curves, continued as plain powers above 1.
float GammaToLinearSpace(float value);
float LinearToGammaSpace(float value);
// R, G and B through GammaToLinearSpace when linear colour space is active; alpha unchanged.
ColorRGBAf GammaToActiveColorSpace(const ColorRGBAf& color);
ColorRGBAf ActiveToGammaColorSpace(const ColorRGBAf& color);
