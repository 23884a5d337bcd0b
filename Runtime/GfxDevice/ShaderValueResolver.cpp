#include "Runtime/GfxDevice/ShaderValueResolver.h"

namespace
{
ShaderValueResolver gResolver;
}

void SetShaderValueResolver(const ShaderValueResolver& resolver)
{
    gResolver = resolver;
}

float ResolveShaderFloat(const Vantrel::FloatValue& value, const Vantrel::PropertySheet* sheet)
{
    return gResolver.resolveFloat != nullptr ? gResolver.resolveFloat(value, sheet) : 0.0f;
}

Vector4f ResolveShaderVector(const Vantrel::VectorValue& value, const Vantrel::PropertySheet* sheet)
{
    return gResolver.resolveVector != nullptr ? gResolver.resolveVector(value, sheet) : Vector4f(0.0f, 0.0f, 0.0f, 0.0f);
}
