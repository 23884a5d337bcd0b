#pragma once

// Writing the graphics device's built-in shader values by property name.
// Names that are not built-in vectors or matrices are ignored, so a caller
// cannot write outside the tables.

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

void SetBuiltinVector(FastPropertyName name, const Vector4f& value);
void SetBuiltinMatrix(FastPropertyName name, const Matrix4x4f& value);
Vector4f GetBuiltinVector(FastPropertyName name);
