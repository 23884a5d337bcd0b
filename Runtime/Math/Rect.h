#pragma once

#include <type_traits>

struct Rectf
{
    float x, y, width, height;

    Rectf() = default;
    constexpr Rectf(float inX, float inY, float inWidth, float inHeight)
        : x(inX), y(inY), width(inWidth), height(inHeight) {}

    float GetXMax() const { return x + width; }
    float GetYMax() const { return y + height; }

    void SetZero() { x = y = width = height = 0.0f; }

    // Clips this rectangle to other; an empty overlap gets zero size.
    void Clamp(const Rectf& other);

    bool operator==(const Rectf& r) const { return x == r.x && y == r.y && width == r.width && height == r.height; }
    bool operator!=(const Rectf& r) const { return !(*this == r); }

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
        transfer.Transfer(width, "width");
        transfer.Transfer(height, "height");
    }
    static const char* GetTypeString() { return "Rectf"; }
};

// A pixel rectangle read from a surface: a negative corner moves to 0 and the
// size loses what lay below it, then the size is capped.
void ClipPixelRect(int& x, int& y, int& width, int& height, int maxWidth, int maxHeight);

// Serialized and marshalled as raw bytes.
static_assert(sizeof(Rectf) == 16 && std::is_trivially_copyable_v<Rectf> && std::is_standard_layout_v<Rectf>);
