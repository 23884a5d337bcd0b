#pragma once

// The native record of a GUI style: what drawing and measuring read. The
// managed style copies all its values in after every change.

#include <cstddef>
#include <cstdint>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"

struct GUIStateLook
{
    // Instance IDs; 0 is none.
    int32_t background = 0;
    ColorRGBAf textColor{0.0f, 0.0f, 0.0f, 1.0f};
};

struct RectEdges
{
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    // Skins and scripts set any values: the sums are made in floats, where
    // two large edges cannot wrap into the opposite sign.
    float Horizontal() const { return static_cast<float>(left) + static_cast<float>(right); }
    float Vertical() const { return static_cast<float>(top) + static_cast<float>(bottom); }
};

enum GUIStateLookIndex
{
    kLookNormal,
    kLookHover,
    kLookActive,
    kLookFocused,
    kLookOnNormal,
    kLookOnHover,
    kLookOnActive,
    kLookOnFocused,
    kLookCount
};

struct GUIStyle
{
    GUIStateLook looks[kLookCount];
    RectEdges border;
    RectEdges margin;
    RectEdges padding;
    RectEdges overflow;
    int32_t font = 0;
    int32_t alignment = 0;
    bool wordWrap = false;
    int32_t textClipping = 0;
    int32_t imagePlacement = 0;
    Vector2f contentOffset{0.0f, 0.0f};
    Vector2f clipOffset{0.0f, 0.0f};
    float fixedWidth = 0.0f;
    float fixedHeight = 0.0f;
    int32_t fontSize = 0;
    int32_t fontStyle = 0;
};

static_assert(sizeof(GUIStyle) == 276 && offsetof(GUIStyle, border) == 160 && offsetof(GUIStyle, font) == 224 &&
                  offsetof(GUIStyle, wordWrap) == 232 && offsetof(GUIStyle, contentOffset) == 244 &&
                  offsetof(GUIStyle, fontStyle) == 272,
              "the style record's layout is fixed");
