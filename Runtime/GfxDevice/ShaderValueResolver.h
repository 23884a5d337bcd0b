#pragma once

// How the device's "...Resolved" operations turn the shader language's
// literal-or-property values into numbers. The property sheets belong to the
// shader runtime, which installs its resolving functions at start-up.

#include "Runtime/Math/Vector4.h"

namespace Vantrel
{
class PropertySheet;
struct FloatValue;
struct VectorValue;
}

struct ShaderValueResolver
{
    float (*resolveFloat)(const Vantrel::FloatValue& value, const Vantrel::PropertySheet* sheet) = nullptr;
    Vector4f (*resolveVector)(const Vantrel::VectorValue& value, const Vantrel::PropertySheet* sheet) = nullptr;
};

void SetShaderValueResolver(const ShaderValueResolver& resolver);
// Until one is installed every value resolves to zero.
float ResolveShaderFloat(const Vantrel::FloatValue& value, const Vantrel::PropertySheet* sheet);
Vector4f ResolveShaderVector(const Vantrel::VectorValue& value, const Vantrel::PropertySheet* sheet);
