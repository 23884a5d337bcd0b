#include "Runtime/Camera/BuiltinShaderValues.h"

#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
// The table index of a built-in name with that tag; -1 otherwise.
int BuiltinIndex(FastPropertyName name, unsigned tag, int count)
{
    const unsigned id = static_cast<unsigned>(name.index);
    if (name.index == -1 || (id & kBuiltinPropertyTagMask) != tag)
        return -1;
    const int index = static_cast<int>(id & ~kBuiltinPropertyTagMask);
    return index < count ? index : -1;
}
}

void SetBuiltinVector(FastPropertyName name, const Vector4f& value)
{
    const int index = BuiltinIndex(name, kBuiltinPropertyVectorTag, kShaderVecCount);
    if (index >= 0)
        GetGfxDevice().GetBuiltinParamValues().vectors[index] = value;
}

void SetBuiltinMatrix(FastPropertyName name, const Matrix4x4f& value)
{
    const int index = BuiltinIndex(name, kBuiltinPropertyMatrixTag, kShaderMatPropCount);
    if (index >= 0)
        GetGfxDevice().GetBuiltinParamValues().matrices[index] = value;
}

Vector4f GetBuiltinVector(FastPropertyName name)
{
    const int index = BuiltinIndex(name, kBuiltinPropertyVectorTag, kShaderVecCount);
    return index >= 0 ? GetGfxDevice().GetBuiltinParamValues().vectors[index] : Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
}
