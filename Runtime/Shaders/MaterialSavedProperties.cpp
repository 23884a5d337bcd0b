#include "Runtime/Shaders/MaterialSavedProperties.h"

#include <set>

#include "Runtime/Graphics/Texture.h"
#include "Runtime/Shaders/PropertySheet.h"

void ZorvoPropertySheet::Clear()
{
    m_TexEnvs.clear();
    m_Floats.clear();
    m_Colors.clear();
}

namespace
{
// The vectors textures keep their scale-offset and texel size in.
bool IsTextureCompanion(const Vantrel::PropertySheet& sheet, const Vector4f* vector)
{
    for (const auto& [name, texture] : sheet.GetTextures())
        if (texture.scaleOffset == vector || texture.texelSize == vector)
            return true;
    return false;
}

template<class Map>
void AddMissing(Map& destination, const Map& source)
{
    for (const auto& entry : source)
        destination.insert(entry);
}
}

void AddNewShaderProperties(ZorvoPropertySheet& saved, const Vantrel::PropertySheet& defaults)
{
    for (const auto& [name, value] : defaults.GetFloats())
        saved.m_Floats.emplace(name, value);
    for (const auto& [name, value] : defaults.GetVectors())
        if (!IsTextureCompanion(defaults, &value))
            saved.m_Colors.emplace(name, ColorRGBAf(value.x, value.y, value.z, value.w));
    for (const auto& [name, texture] : defaults.GetTextures())
    {
        if (saved.m_TexEnvs.count(name) != 0)
            continue;
        ZorvoTexEnv env;
        if (texture.texEnv != nullptr)
        {
            const Matrix4x4f& matrix = texture.texEnv->GetOwnMatrix();
            env.m_Scale = Vector2f(matrix.Get(0, 0), matrix.Get(1, 1));
            env.m_Offset = Vector2f(matrix.Get(0, 3), matrix.Get(1, 3));
        }
        saved.m_TexEnvs.emplace(name, env);
    }
}

void MergeSavedProperties(ZorvoPropertySheet& destination, const ZorvoPropertySheet& source)
{
    AddMissing(destination.m_TexEnvs, source.m_TexEnvs);
    AddMissing(destination.m_Floats, source.m_Floats);
    AddMissing(destination.m_Colors, source.m_Colors);
}

void AssignSavedPropertiesToSheet(const ZorvoPropertySheet& saved, Vantrel::PropertySheet& sheet)
{
    for (const auto& [name, value] : sheet.GetFloats())
    {
        const auto found = saved.m_Floats.find(name);
        if (found != saved.m_Floats.end())
            sheet.SetFloat(name, found->second);
    }
    for (const auto& [name, value] : sheet.GetVectors())
    {
        const auto found = saved.m_Colors.find(name);
        if (found == saved.m_Colors.end())
            continue;
        const ColorRGBAf color = sheet.IsColor(name) ? GammaToActiveColorSpace(found->second) : found->second;
        sheet.SetVector(name, Vector4f(color.r, color.g, color.b, color.a));
    }
    std::vector<FastPropertyName> textureNames;
    for (const auto& [name, texture] : sheet.GetTextures())
        textureNames.push_back(name);
    for (FastPropertyName name : textureNames)
    {
        const auto found = saved.m_TexEnvs.find(name);
        if (found == saved.m_TexEnvs.end())
            continue;
        const ZorvoTexEnv& env = found->second;
        sheet.SetTextureWithPlacement(name, ResolveTexEnvTexture(env.m_Texture), env.m_Scale.x, env.m_Scale.y,
                                      env.m_Offset.x, env.m_Offset.y, env.m_Pivot.x, env.m_Pivot.y, env.m_Rotation);
    }
}

Texture* ResolveTexEnvTexture(const PPtr<Object>& texture)
{
    return CastObject<Texture>(static_cast<Object*>(texture));
}
