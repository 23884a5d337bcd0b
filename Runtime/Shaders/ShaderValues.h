#pragma once

// The shader language's literal-or-property values resolved against a
// property sheet, for the state a pass applies and for the device.

#include "Runtime/Math/Vector4.h"
#include "Runtime/Shaders/Language/ShaderValueTypes.h"

namespace Vantrel
{
class PropertySheet;

float ResolveFloatValue(const FloatValue& value, const PropertySheet* sheet);
Vector4f ResolveVectorValue(const VectorValue& value, const PropertySheet* sheet);

// Makes the device's "...Resolved" operations resolve through the two above.
void InstallShaderValueResolver();
}
