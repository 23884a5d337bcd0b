#include "Runtime/Bindings/MaterialBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Bindings/ShaderPropertyNames.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Misc/PlayerLevelState.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Shaders/ImmediatePass.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/SettingValueCheck.h"
#include "Runtime/Utilities/Word.h"

using Zorvo::Material;

namespace
{
// Creation bodies take the managed object explicitly; it is never null there.
void Bind(MonoObject* self, Material* material)
{
    DontDestroyOnLoadIfPlaying(material);
    CreateScriptingObjectForObject(self, material);
}

// A setter's property name; none is refused by the member's name.
bool HasPropertyName(const Material& material, MonoString* name, const char* member)
{
    if (name != nullptr)
        return true;
    ErrorStringObject(FormatString("Material.%s of '%s' was given no property name; nothing is set.", member,
                                   material.GetName().c_str()),
                      material.GetInstanceID());
    return false;
}

Vector2f TextureVector(MonoObject* self, MonoString* name, Vector2f (Material::*read)(FastPropertyName))
{
    Material* material = ResolveSelf<Material>(self);
    return material != nullptr ? (material->*read)(ScriptingStringToPropertyName(name)) : Vector2f(0.0f, 0.0f);
}
} // namespace

void Material_Internal_CreateWithString(MonoObject* self, MonoString* shaderText)
{
    Material* material = Material::CreateWithString(ScriptingStringToCpp(shaderText), 0);
    DontDestroyOnLoadIfPlaying(static_cast<Shader*>(material->GetShaderPPtr()));
    Bind(self, material);
}

void Material_Internal_CreateWithShader(MonoObject* self, MonoObject* shader)
{
    if (Shader* resolved = ResolveSelf<Shader>(shader))
        Bind(self, Material::CreateMaterial(*resolved, 0));
}

void Material_Internal_CreateWithMaterial(MonoObject* self, MonoObject* source)
{
    if (Material* resolved = ResolveSelf<Material>(source))
        Bind(self, Material::CreateMaterial(*resolved, 0));
}

MonoObject* Material_Get_Shader(MonoObject* self)
{
    Material* material = ResolveSelf<Material>(self);
    return material != nullptr ? ObjectToScriptingObject(material->GetShader()) : nullptr;
}

void Material_Set_Shader(MonoObject* self, MonoObject* shader)
{
    if (Material* material = ResolveSelf<Material>(self))
        material->SetShader(ScriptingObjectToNative<Shader>(shader));
}

int Material_Get_RenderQueue(MonoObject* self)
{
    Material* material = ResolveSelf<Material>(self);
    return material != nullptr ? material->GetRenderQueue() : 0;
}

void Material_Set_RenderQueue(MonoObject* self, int queue)
{
    Material* material = ResolveSelf<Material>(self);
    if (material == nullptr)
        return;
    // Any queue is stored; a negative one loses its sign to the own-queue bit.
    if (queue < 0)
        WarningStringObject(FormatString("Material.renderQueue of '%s' is set to %d, below 0; it reads back as %d and "
                                         "the material is drawn after every other.",
                                         material->GetName().c_str(), queue, queue & 0x7FFFFFFF),
                            material->GetInstanceID());
    material->SetCustomRenderQueue(queue);
}

int Material_Get_PassCount(MonoObject* self)
{
    Material* material = ResolveSelf<Material>(self);
    return material != nullptr ? material->GetPassCount() : 0;
}

MonoBoolean Material_SetPass(MonoObject* self, int pass)
{
    Material* material = ResolveSelf<Material>(self);
    return material != nullptr && SetImmediatePass(*material, pass);
}

MonoString* Material_GetTag(MonoObject* self, MonoString* tag, MonoBoolean searchFallbacks, MonoString* defaultValue)
{
    Material* material = ResolveSelf<Material>(self);
    if (material == nullptr)
        return nullptr;
    return StdStringToScripting(material->GetTag(ScriptingStringToCppReturn(tag), searchFallbacks == 0,
                                                 ScriptingStringToCppReturn(defaultValue)));
}

MonoBoolean Material_HasProperty(MonoObject* self, MonoString* name)
{
    Material* material = ResolveSelf<Material>(self);
    return material != nullptr && material->HasProperty(ScriptingStringToPropertyName(name));
}

float Material_GetFloat(MonoObject* self, MonoString* name)
{
    Material* material = ResolveSelf<Material>(self);
    return material != nullptr ? material->GetFloat(ScriptingStringToPropertyName(name)) : 0.0f;
}

void Material_SetFloat(MonoObject* self, MonoString* name, float value)
{
    Material* material = ResolveSelf<Material>(self);
    if (material == nullptr || !HasPropertyName(*material, name, "SetFloat"))
        return;
    const FastPropertyName property = ScriptingStringToPropertyName(name);
    if (AcceptSettingValue(value, false, "Material", property.GetName(), material->GetInstanceID()))
        material->SetFloat(property, value);
}

ColorRGBAf Material_GetColor(MonoObject* self, MonoString* name)
{
    Material* material = ResolveSelf<Material>(self);
    return material != nullptr ? material->GetColor(ScriptingStringToPropertyName(name))
                               : ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f);
}

void Material_INTERNAL_CALL_SetColor(MonoObject* self, MonoString* name, const ColorRGBAf* color)
{
    Material* material = ResolveSelf<Material>(self);
    if (material == nullptr || !HasPropertyName(*material, name, "SetColor"))
        return;
    const FastPropertyName property = ScriptingStringToPropertyName(name);
    if (AcceptSettingColor(*color, "Material", property.GetName(), material->GetInstanceID()))
        material->SetColor(property, *color);
}

Matrix4x4f Material_GetMatrix(MonoObject* self, MonoString* name)
{
    Material* material = ResolveSelf<Material>(self);
    if (material == nullptr)
    {
        Matrix4x4f identity;
        return identity.SetIdentity();
    }
    return material->GetMatrix(ScriptingStringToPropertyName(name));
}

void Material_INTERNAL_CALL_SetMatrix(MonoObject* self, MonoString* name, const Matrix4x4f* matrix)
{
    Material* material = ResolveSelf<Material>(self);
    if (material != nullptr && HasPropertyName(*material, name, "SetMatrix"))
        material->SetMatrix(ScriptingStringToPropertyName(name), *matrix);
}

MonoObject* Material_GetTexture(MonoObject* self, MonoString* name)
{
    Material* material = ResolveSelf<Material>(self);
    return material != nullptr ? ObjectToScriptingObject(material->GetTexture(ScriptingStringToPropertyName(name)))
                               : nullptr;
}

void Material_SetTexture(MonoObject* self, MonoString* name, MonoObject* texture)
{
    Material* material = ResolveSelf<Material>(self);
    if (material != nullptr && HasPropertyName(*material, name, "SetTexture"))
        material->SetTexture(ScriptingStringToPropertyName(name), ScriptingObjectToNative<Texture>(texture));
}

void Material_Internal_GetTextureOffset(MonoObject* self, MonoString* name, Vector2f* output)
{
    *output = TextureVector(self, name, &Material::GetTextureOffset);
}

void Material_Internal_GetTextureScale(MonoObject* self, MonoString* name, Vector2f* output)
{
    *output = TextureVector(self, name, &Material::GetTextureScale);
}

void Material_Internal_GetTexturePivot(MonoObject* self, MonoString* name, Vector2f* output)
{
    *output = TextureVector(self, name, &Material::GetTexturePivot);
}

void Material_INTERNAL_CALL_SetTextureOffset(MonoObject* self, MonoString* name, const Vector2f* offset)
{
    Material* material = ResolveSelf<Material>(self);
    if (material != nullptr && HasPropertyName(*material, name, "SetTextureOffset") &&
        AcceptFiniteArguments(&offset->x, 2, "Material.SetTextureOffset"))
        material->SetTextureOffset(ScriptingStringToPropertyName(name), *offset);
}

void Material_INTERNAL_CALL_SetTextureScale(MonoObject* self, MonoString* name, const Vector2f* scale)
{
    Material* material = ResolveSelf<Material>(self);
    if (material != nullptr && HasPropertyName(*material, name, "SetTextureScale") &&
        AcceptFiniteArguments(&scale->x, 2, "Material.SetTextureScale"))
        material->SetTextureScale(ScriptingStringToPropertyName(name), *scale);
}

void Material_CopyPropertiesFromMaterial(MonoObject* self, MonoObject* source)
{
    Material* resolvedSource = ScriptingObjectToNative<Material>(source);
    if (resolvedSource == nullptr)
    {
        ErrorString("Trying to copy properties from null material.");
        return;
    }
    if (Material* material = ResolveSelf<Material>(self))
        material->CopyPropertiesFromMaterial(*resolvedSource);
}

void Material_Lerp(MonoObject* self, MonoObject* start, MonoObject* end, float t)
{
    Material* from = ResolveSelf<Material>(start);
    if (from == nullptr)
        return;
    Material* to = ResolveSelf<Material>(end);
    if (to == nullptr)
        return;
    if (!AcceptFiniteArguments(&t, 1, "Material.Lerp"))
        return;
    if (Material* material = ResolveSelf<Material>(self))
        material->LerpProperties(*from, *to, t);
}
