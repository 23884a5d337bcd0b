#pragma once

// SkinnedMeshRenderer: draws a mesh deformed by bone transforms. Once per
// frame every visible, enabled and active skinned renderer is skinned on the
// CPU straight into its own streamed vertex buffer, in one device batch; a
// renderer drawn without having been skinned skins itself. Its bounds come
// from the serialized box (relative to the root bone) or, when updated off
// screen, from the bones' current positions.

#include <cstdint>
#include <vector>

#include "Runtime/Dynamics/Cloth.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Utilities/dynamic_array.h"

struct SkinningJob;
class VBO;


class SkinnedMeshRenderer : public Renderer, public Zorvo::ClothSkinningSource
{
    ZORVO_DECLARE_OBJECT_CLASS(SkinnedMeshRenderer, Renderer, 137, false)
    ZORVO_DECLARE_SERIALIZE(SkinnedMeshRenderer)
public:
    explicit SkinnedMeshRenderer(MemoryLabel label);
    ~SkinnedMeshRenderer() override;

    static void InitializeClass();
    static void CleanupClass() {}

    void AfterLoad(int mode) override;
    void Reset() override;
    void Deactivate(int operation) override;
    void BecameVisible() override;
    void BecameInvisible() override;
    void RefreshWorldTransform() override;
    void UpdateSceneNode() override;
    void Render(int subsetIndex, const VertexChannelBindings& channels) override;

    Mesh* GetMesh() const { return m_CachedMesh; }
    void SetMesh(Mesh* mesh);
    void UpdateCachedMesh();
    // The root bone when it is set and is a transform, else the renderer's own.
    Transform& GetActualRootBone() const;
    void SetRootBone(PPtr<Transform> root) { m_RootBone = root; }
    // Bones per vertex: the quality level's blend weights when 0.
    int GetQuality() const;
    int GetStoredQuality() const { return m_Quality; }
    void SetQuality(int quality) { m_Quality = quality; }
    bool GetUpdateWhenOffscreen() const { return m_UpdateWhenOffscreen; }
    void SetUpdateWhenOffscreen(bool update);
    const std::vector<PPtr<Transform>>& GetBones() const { return m_Bones; }
    void SetBones(const std::vector<PPtr<Transform>>& bones) { m_Bones = bones; }
    AABB GetLocalBounds();
    void SetLocalBounds(const AABB& bounds);
    bool IsSkinned() const { return m_SkinnedNode.IsInList(); }
    // The skinned cloth that takes this renderer's skinned vertices and gives them back simulated.
    Zorvo::SkinnedCloth* GetCloth() const { return m_Cloth; }
    Mesh* GetSkinnedClothMesh() const override { return m_CachedMesh; }
    Transform& GetSkinnedClothRoot() const override { return GetActualRootBone(); }
    void SetSkinnedCloth(Zorvo::SkinnedCloth* cloth) override { m_Cloth = cloth; }

    // The player loop's main pass over every skinned renderer before the
    // cameras render; the cloth pass (main pass false) skins, while the world
    // plays, the renderers that feed a cloth into their CPU buffers and hands
    // the vertices to their cloths.
    static void UpdateAllSkinnedMeshes(bool mainPass = true);
    // The CPU buffers of the last pass's renderers go into their vertex buffers.
    static void UploadSkinnedBuffers();

    // Message handlers.
    void DidModifyMesh() { m_MeshChanged = true; }
    void DidDeleteMesh() { m_CachedMesh = nullptr; }

private:
    bool GetBoneMatrices(Matrix4x4f* out) const;
    bool CalculateSkinMatrices(const Matrix4x4f& root, Matrix4x4f* out) const;
    bool CalculateBoneBasedBounds(const Matrix4x4f* boneMatrices, AABB& out);
    // Mode bits: kSkinIntoCPUBuffer, kSkinRelativeToRootPosition.
    bool PrepareSkinning(SkinningJob& job, uint32_t requestedChannels, int mode);
    bool SkinSingle(uint32_t requestedChannels);
    void UpdateSkinnedListMembership();

    int m_Quality = 0;
    bool m_UpdateWhenOffscreen = false;
    PPtr<Mesh> m_Mesh;
    std::vector<PPtr<Transform>> m_Bones;
    PPtr<Transform> m_RootBone;
    AABB m_AABB{Vector3f::zero, Vector3f::zero};
    bool m_DirtyAABB = true;

    Mesh* m_CachedMesh = nullptr;
    Zorvo::SkinnedCloth* m_Cloth = nullptr;
    VBO* m_VertexBuffer = nullptr;
    // The cloth pass skins here; the cloth writes its simulated vertices back into it.
    dynamic_array<uint8_t> m_CPUBuffer{kMemSkinning};
    uint32_t m_ChannelMask = 0;
    uint32_t m_MissingChannels = 0;
    bool m_MeshChanged = false;
    bool m_NeedsSkinning = false;
    Mesh::UserNode m_MeshNode;
    ListNode<SkinnedMeshRenderer> m_SkinnedNode;
    // Bone matrices before the bind poses, grown to the bone count and kept.
    mutable dynamic_array<Matrix4x4f> m_BoneScratch{kMemSkinning};
};

template<class TransferFunction>
void SkinnedMeshRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Quality, "m_Quality", 2048);
    transfer.Transfer(m_UpdateWhenOffscreen, "m_UpdateWhenOffscreen", 2048);
    transfer.Align();
    transfer.Transfer(m_Mesh, "m_Mesh");
    transfer.Transfer(m_Bones, "m_Bones", 1);
    transfer.Transfer(m_RootBone, "m_RootBone");
    transfer.Transfer(m_AABB, "m_AABB");
    transfer.Transfer(m_DirtyAABB, "m_DirtyAABB", 1);
}

ZORVO_DECLARE_CLASS_REGISTRATION(SkinnedMeshRenderer);
