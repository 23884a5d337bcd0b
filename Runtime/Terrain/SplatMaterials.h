#pragma once

// The materials a terrain's patches draw with: one per pass of four splat
// layers ("Hidden/TerrainEngine/Splatmap/Lightmap-FirstPass" then
// "-AddPass") near the camera, and a "Diffuse" one with the base map farther
// away. Made on demand, owned, destroyed by Cleanup.

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Shaders/Material.h"

class TerrainData;
class Shader;
using Zorvo::Material;

class SplatMaterials
{
public:
    static constexpr int kMaxPasses = 32;

    explicit SplatMaterials(PPtr<TerrainData> terrain) : m_TerrainData(terrain) {}
    ~SplatMaterials() { Cleanup(); }
    SplatMaterials(const SplatMaterials&) = delete;
    SplatMaterials& operator=(const SplatMaterials&) = delete;

    // The first of the pass materials; count receives how many passes draw.
    Material** GetSplatMaterials(int& count);
    Material* GetBasemapMaterial();
    void Cleanup();

private:
    void LoadShaders();
    void SetSplatTexture(Material& material, const char* property, int splat);

    PPtr<TerrainData> m_TerrainData;
    Shader* m_DiffuseShader = nullptr;
    Shader* m_FirstPassShader = nullptr;
    Shader* m_AddPassShader = nullptr;
    Material* m_SplatMaterials[kMaxPasses] = {};
    Material* m_BasemapMaterial = nullptr;
};
