#pragma once

// Draws one terrain's details for one camera: caches a patch mesh per patch
// and render mode near the camera, drops those the camera has left, and
// hands the visible ones to the camera with the wave and camera values the
// detail shaders read.

#include <map>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Vector3.h"

class Camera;
class Mesh;
class TerrainData;
namespace Zorvo
{
class Material;
}

struct DetailRenderPatch
{
    Mesh* mesh = nullptr;
    bool visible = false;
    bool empty = false;
    bool built = false;
    int lastUsedFrame = 0;
    int x = 0, z = 0;
};

class DetailRenderer
{
public:
    static constexpr int kModeCount = 3;

    DetailRenderer(TerrainData& terrain, const Vector3f& position, int lightmapIndex);
    ~DetailRenderer();
    DetailRenderer(const DetailRenderer&) = delete;
    DetailRenderer& operator=(const DetailRenderer&) = delete;

    void Render(Camera& camera, float viewDistance, int layer, float density);
    void ReloadAllDetails();
    void ReloadDirtyDetails();
    // Destroys the materials; the caches go with the renderer.
    void Dispose();
    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }

    const std::map<int, DetailRenderPatch>& GetPatches(int mode) const { return m_Patches[mode]; }
    float GetWaveTime() const { return m_WaveTime; }

private:
    void UpdatePatch(int mode, int x, int z, const Vector3f& cameraPosition, float viewDistance, float density,
                     const void* frustumPlanes);
    void DrawPatches(Camera& camera, int mode, const Vector3f& cameraPosition, float viewDistance, int layer,
                     const Vector3f& right, const Vector3f& up);
    void RemovePatch(std::map<int, DetailRenderPatch>& patches, std::map<int, DetailRenderPatch>::iterator it);

    Zorvo::Material* m_Materials[kModeCount] = {};
    PPtr<TerrainData> m_TerrainData;
    int m_LightmapIndex;
    std::map<int, DetailRenderPatch> m_Patches[kModeCount];
    Vector3f m_Position;
    int m_FrameNumber = 0;
    float m_WaveTime = 0;
    // The grid the cached meshes were built for; a new detail resolution drops them.
    int m_BuiltPatchCount = -1;
    int m_BuiltPatchSamples = -1;
};
