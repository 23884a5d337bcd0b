#include "Runtime/Terrain/SplatMaterials.h"

#include <algorithm>
#include <string>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Shaders/IntShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Terrain/TerrainData.h"

namespace
{
const FastPropertyName& MainTexProperty()
{
    static const FastPropertyName name("_MainTex");
    return name;
}

const FastPropertyName& ControlProperty()
{
    static const FastPropertyName name("_Control");
    return name;
}

void DestroyMaterial(Material*& material)
{
    if (material != nullptr)
        DestroySingleObject(material);
    material = nullptr;
}
}

void SplatMaterials::LoadShaders()
{
    if (m_DiffuseShader != nullptr)
        return;
    ScriptMapper* mapper = GetScriptMapperPtr();
    if (mapper == nullptr)
        return;
    m_DiffuseShader = mapper->FindShader("Diffuse");
    m_FirstPassShader = mapper->FindShader("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass");
    m_AddPassShader = mapper->FindShader("Hidden/TerrainEngine/Splatmap/Lightmap-AddPass");
}

Material** SplatMaterials::GetSplatMaterials(int& count)
{
    LoadShaders();
    count = 0;
    TerrainData* terrain = m_TerrainData;
    if (terrain == nullptr)
        return m_SplatMaterials;
    SplatDatabase& splats = terrain->GetSplatDatabase();
    const int n = splats.GetSplatCount();
    const int layers = std::min(std::max(n, 1), 4 * kMaxPasses);
    for (int i = 0; i < layers; ++i)
    {
        const int pass = i / 4;
        Material*& material = m_SplatMaterials[pass];
        if (i % 4 == 0)
        {
            if (material == nullptr)
            {
                Shader* shader = pass == 0 ? m_FirstPassShader : m_AddPassShader;
                if (shader == nullptr)
                    return m_SplatMaterials;
                material = Material::CreateMaterial(*shader, HideAndDontSave);
                material->SetCustomRenderQueue(shader->GetRuntimeShader() != nullptr
                                                   ? shader->GetRuntimeShader()->GetRenderQueue() + pass
                                                   : pass);
            }
            if (material->HasProperty(MainTexProperty()))
                material->SetTexture(MainTexProperty(), splats.GetBasemap());
            if (material->GetTag("SplatCount", false, "") != "4")
            {
                count = pass + 1;
                return m_SplatMaterials;
            }
            material->SetTexture(ControlProperty(), pass < static_cast<int>(splats.GetAlphaTextures().size())
                                                        ? splats.GetAlphamapTexture(pass)
                                                        : nullptr);
        }
        const std::string property = "_Splat" + std::to_string(i - 4 * pass);
        SetSplatTexture(*material, property.c_str(), i);
        count = pass + 1;
    }
    return m_SplatMaterials;
}

void SplatMaterials::SetSplatTexture(Material& material, const char* property, int splat)
{
    TerrainData* terrain = m_TerrainData;
    const SplatDatabase& splats = terrain->GetSplatDatabase();
    const FastPropertyName name(property);
    if (splat >= splats.GetSplatCount())
    {
        material.SetTexture(name, nullptr);
        return;
    }
    const Vector3f size = terrain->GetHeightmap().GetSize();
    const SplatPrototype& prototype = splats.GetSplatPrototypes()[splat];
    material.SetTexture(name, static_cast<Texture2D*>(prototype.texture));
    const Vector2f scale(size.x / prototype.tileSize.x, size.z / prototype.tileSize.y);
    material.SetTextureScale(name, scale);
    material.SetTextureOffset(name, Vector2f(scale.x * prototype.tileOffset.x / size.x,
                                             scale.y * prototype.tileOffset.y / size.z));
}

Material* SplatMaterials::GetBasemapMaterial()
{
    LoadShaders();
    if (m_BasemapMaterial != nullptr && m_BasemapMaterial->GetTexture(MainTexProperty()) != nullptr)
        return m_BasemapMaterial;
    DestroyMaterial(m_BasemapMaterial);
    TerrainData* terrain = m_TerrainData;
    if (m_DiffuseShader == nullptr || terrain == nullptr)
        return nullptr;
    m_BasemapMaterial = Material::CreateMaterial(*m_DiffuseShader, HideAndDontSave);
    m_BasemapMaterial->SetTexture(MainTexProperty(), terrain->GetSplatDatabase().GetBasemap());
    return m_BasemapMaterial;
}

void SplatMaterials::Cleanup()
{
    for (Material*& material : m_SplatMaterials)
        DestroyMaterial(material);
    DestroyMaterial(m_BasemapMaterial);
}
