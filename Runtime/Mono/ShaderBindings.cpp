#include "Runtime/Mono/ShaderBindings.h"

#include "Runtime/Mono/ShaderPropertyNames.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderKeywords.h"

namespace
{
FastPropertyName PropertyName(MonoString* name)
{
    FastPropertyName property;
    property.index = ScriptingStringToPropertyID(name);
    return property;
}

int KeywordIndex(MonoString* keyword)
{
    return GetOrCreateShaderKeyword(ScriptingStringToCpp(keyword).c_str());
}
} // namespace

int Shader_PropertyToID(MonoString* name)
{
    return ScriptingStringToPropertyID(name);
}

void Shader_EnableKeyword(MonoString* keyword)
{
    EnableShaderKeyword(KeywordIndex(keyword));
}

void Shader_DisableKeyword(MonoString* keyword)
{
    DisableShaderKeyword(KeywordIndex(keyword));
}

void Shader_SetGlobalFloat(MonoString* name, float value)
{
    Vantrel::GetGlobalProperties().SetFloat(PropertyName(name), value);
}

void Shader_INTERNAL_CALL_SetGlobalColor(MonoString* name, const ColorRGBAf* color)
{
    Vantrel::GetGlobalProperties().SetVector(PropertyName(name), Vector4f(color->r, color->g, color->b, color->a));
}

void Shader_INTERNAL_CALL_SetGlobalMatrix(MonoString* name, const Matrix4x4f* matrix)
{
    Vantrel::GetGlobalProperties().SetMatrix(PropertyName(name), *matrix);
}

void Shader_SetGlobalTexGenMode(MonoString* name, int mode)
{
    if (TexEnv* environment = Vantrel::GetGlobalProperties().GetTexEnv(PropertyName(name)))
        environment->SetTexGen(mode);
}

void Shader_SetGlobalTextureMatrixName(MonoString* textureName, MonoString* matrixName)
{
    if (TexEnv* environment = Vantrel::GetGlobalProperties().GetTexEnv(PropertyName(textureName)))
        environment->SetMatrixName(PropertyName(matrixName));
}
