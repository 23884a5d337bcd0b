#pragma once

// Render-state numbers of the shader language that are either a literal or a
// reference to a property; the shader runtime resolves them against a
// property sheet when a pass is applied.

#include "Runtime/GfxDevice/FastPropertyName.h"

namespace Vantrel
{
struct FloatValue
{
    float value = 0.0f;
    FastPropertyName name;  // unset: the literal

    FloatValue() = default;
    FloatValue(float literal) : value(literal) {}
    explicit FloatValue(FastPropertyName property) : name(property) {}
};

struct VectorValue
{
    FloatValue components[4];
    FastPropertyName name;  // set: the whole vector comes from this property

    VectorValue() = default;
    VectorValue(float x, float y, float z, float w) : components{x, y, z, w} {}
    explicit VectorValue(FastPropertyName property) : name(property) {}
};

// Fog mode -1 follows the fog the render settings publish.
inline constexpr int kFogModeGlobal = -1;
}
