#pragma once

// Draws one terrain's trees for one camera: the nearest as their meshes,
// bent by the wind and squashed towards a card over the cross-fade, the
// rest as billboards showing the imposter images, whole batches as one mesh
// and single trees in one more. Every draw is a one-frame renderer handed to
// the camera.

#include <memory>
#include <vector>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Terrain/TreeBatch.h"

class Camera;
class ImposterRenderTexture;
class Light;
class Mesh;
class TerrainData;
namespace Zorvo
{
class Material;
}

class TreeRenderer
{
public:
    TreeRenderer(TerrainData& terrain, const Vector3f& position, int lightmapIndex);
    ~TreeRenderer();
    TreeRenderer(const TreeRenderer&) = delete;
    TreeRenderer& operator=(const TreeRenderer&) = delete;

    void Render(Camera& camera, const std::vector<Light*>& lights, float billboardDistance, float treeDistance,
                float crossFadeLength, int maximumMeshTrees, int layer);
    void ReloadTrees();
    void InjectTree(const TreeInstance& tree);
    void InvalidateImposters();
    void Cleanup();
    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }

    struct TreeDistances
    {
        float meshDistance;
        float treeDistance;
        float crossFadeLength;
    };
    static TreeDistances CalculateDistances(bool imposters, float billboardDistance, float treeDistance,
                                            float crossFadeLength);
    // 1 for a full mesh tree, falling to 0 across the cross-fade beyond the mesh distance.
    static float CalculateFade(float crossFadeLength, float meshDistance, float distance);
    // How flat a fading tree is drawn: 1 full, 0.04 at the end of the fade.
    static float SquashAmount(float fade) { return fade + (1.0f - fade) * 0.04f; }
    // Sorts both far to near and moves the farthest mesh trees beyond the maximum to the billboards.
    static void LimitMeshTrees(std::vector<TreeInstance>& meshTrees, std::vector<TreeInstance>& singleBillboards,
                               int maximumMeshTrees);

    // What the last render chose.
    const std::vector<TreeInstance>& GetMeshTrees() const { return m_MeshTrees; }
    const std::vector<TreeInstance>& GetSingleBillboards() const { return m_SingleBillboards; }
    const std::vector<TreeBatchNode*>& GetVisibleBatches() const { return m_VisibleBatches; }
    float GetCrossFadeLength() const { return m_CrossFadeLength; }
    const TreeBatchNode* GetRoot() const { return m_Root.get(); }
    const ImposterRenderTexture* GetImposter() const { return m_Imposter.get(); }
    bool IsDrawing() const { return m_Database != nullptr; }

private:
    void CullNode(TreeBatchNode& node);
    void SetBillboardShaderValues();
    void DrawBillboardMesh(Mesh& mesh);
    void DrawMeshTree(const TreeInstance& tree, float time);
    void SetLights(const std::vector<Light*>& lights);
    void CreateImposter();

    MaterialPropertyBlock m_PropertyBlock;
    const TreeDatabase* m_Database = nullptr;
    PPtr<TerrainData> m_TerrainData;
    Zorvo::Material* m_BillboardMaterial = nullptr;
    TreePlacement m_Placement;
    std::unique_ptr<TreeBatchNode> m_Root;
    float m_SquareTreeDistance = 0.0f;
    float m_CrossFadeLength = 0.0f;
    float m_MeshDistance = 0.0f;
    float m_SquareFadeEnd = 0.0f;
    int m_LightmapIndex = -1;
    Mesh* m_FarBillboardMesh = nullptr;
    std::vector<TreeInstance> m_MeshTrees;
    std::vector<TreeInstance> m_SingleBillboards;
    std::vector<TreeBatchNode*> m_VisibleBatches;
    std::unique_ptr<ImposterRenderTexture> m_Imposter;

    // Per render.
    Camera* m_Camera = nullptr;
    Vector3f m_CameraPosition;
    Vector3f m_CameraForward;
    Plane m_Frustum[6];
    int m_Layer = 0;
};
