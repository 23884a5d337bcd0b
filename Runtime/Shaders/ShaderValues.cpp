#include "Runtime/Shaders/ShaderValues.h"

#include "Runtime/GfxDevice/ShaderValueResolver.h"
#include "Runtime/Shaders/PropertySheet.h"

namespace Vantrel
{
float ResolveFloatValue(const FloatValue& value, const PropertySheet* sheet)
{
    return value.name.index == -1 ? value.value : PropertySheet::LookupFloat(sheet, value.name);
}

Vector4f ResolveVectorValue(const VectorValue& value, const PropertySheet* sheet)
{
    if (value.name.index != -1)
        return PropertySheet::LookupVector(sheet, value.name);
    return Vector4f(ResolveFloatValue(value.components[0], sheet), ResolveFloatValue(value.components[1], sheet),
                    ResolveFloatValue(value.components[2], sheet), ResolveFloatValue(value.components[3], sheet));
}

void InstallShaderValueResolver()
{
    SetShaderValueResolver({&ResolveFloatValue, &ResolveVectorValue});
}
}
