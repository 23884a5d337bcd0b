#pragma once

// Render-state numbers of the shader language that are either a literal or a
// reference to a property, resolved against a property sheet when used.

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Math/Vector4.h"

namespace Vantrel
{
class PropertySheet;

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

float ResolveFloatValue(const FloatValue& value, const PropertySheet* sheet);
Vector4f ResolveVectorValue(const VectorValue& value, const PropertySheet* sheet);
}
