#include "Runtime/Bindings/ShaderBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Bindings/ShaderPropertyNames.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Shaders/IntShader.h"
#include "Runtime/Shaders/MaterialSavedProperties.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/Language/ShaderKeywords.h"
#include "Runtime/Shaders/ShaderWarmup.h"
#include "Runtime/Utilities/SettingValueCheck.h"

namespace
{
int KeywordIndex(MonoString* keyword)
{
    return GetOrCreateShaderKeyword(ScriptingStringToCpp(keyword).c_str());
}
} // namespace

MonoObject* Shader_Find(MonoString* name)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    return mapper != nullptr ? ObjectToScriptingObject(mapper->FindShader(ScriptingStringToCpp(name))) : nullptr;
}

MonoObject* Shader_FindBuiltin(MonoString* name)
{
    return ObjectToScriptingObject(GetBuiltinResource<Shader>(ScriptingStringToCpp(name)));
}

MonoBoolean Shader_Get_IsSupported(MonoObject* self)
{
    Shader* shader = ResolveSelf<Shader>(self);
    return shader != nullptr && shader->IsSupported();
}

int Shader_Get_MaximumLOD(MonoObject* self)
{
    Shader* shader = ResolveSelf<Shader>(self);
    return shader != nullptr ? shader->GetMaximumLOD() : 0;
}

void Shader_Set_MaximumLOD(MonoObject* self, int lod)
{
    if (Shader* shader = ResolveSelf<Shader>(self))
        shader->SetMaximumLOD(lod);
}

int Shader_Get_GlobalMaximumLOD()
{
    return Shader::GetGlobalMaximumLOD();
}

void Shader_Set_GlobalMaximumLOD(int lod)
{
    Shader::SetGlobalMaximumLOD(lod);
}

int Shader_Get_RenderQueue(MonoObject* self)
{
    Shader* shader = ResolveSelf<Shader>(self);
    if (shader == nullptr)
        return 0;
    shader->ParseIfPending();
    const Vantrel::IntShader* runtime = shader->GetRuntimeShader();
    return runtime != nullptr ? runtime->GetRenderQueue() : Shader::GetErrorShader()->GetRenderQueue();
}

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
    const FastPropertyName property = ScriptingStringToPropertyName(name);
    if (AcceptSettingValue(value, false, "Shader", property.GetName(), 0))
        Vantrel::GetGlobalProperties().SetFloat(property, value);
}

void Shader_INTERNAL_CALL_SetGlobalColor(MonoString* name, const ColorRGBAf* color)
{
    if (!AcceptSettingColor(*color, "Shader", ScriptingStringToPropertyName(name).GetName(), 0))
        return;
    Vantrel::GetGlobalProperties().SetVector(ScriptingStringToPropertyName(name), Vector4f(color->r, color->g, color->b, color->a));
}

void Shader_INTERNAL_CALL_SetGlobalMatrix(MonoString* name, const Matrix4x4f* matrix)
{
    Vantrel::GetGlobalProperties().SetMatrix(ScriptingStringToPropertyName(name), *matrix);
}

void Shader_SetGlobalTexture(MonoString* name, MonoObject* texture)
{
    if (Texture* resolved = ResolveSelf<Texture>(texture))
        Vantrel::GetGlobalProperties().SetTexture(ScriptingStringToPropertyName(name),
                                                  ResolveTexEnvTexture(PPtr<Object>(resolved)));
}

void Shader_SetGlobalTexGenMode(MonoString* name, int mode)
{
    if (TexEnv* environment = Vantrel::GetGlobalProperties().GetTexEnv(ScriptingStringToPropertyName(name)))
        environment->SetTexGen(mode);
}

void Shader_SetGlobalTextureMatrixName(MonoString* textureName, MonoString* matrixName)
{
    if (TexEnv* environment = Vantrel::GetGlobalProperties().GetTexEnv(ScriptingStringToPropertyName(textureName)))
        environment->SetMatrixName(ScriptingStringToPropertyName(matrixName));
}

void Shader_WarmupAllShaders()
{
    WarmupAllShaders();
}
