#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"

#include <algorithm>
#include <cstring>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Dynamics/ClothScenes.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Camera/DrawUtil.h"
#include "Runtime/Math/Simd/MatrixKernels.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TransferNameConversions.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(SkinnedMeshRenderer, "Runtime/Filters/Deformation/SkinnedMeshRenderer")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(SkinnedMeshRenderer)

extern MessageIdentifier kOnDidModifyMesh;
extern MessageIdentifier kOnDidModifyMeshDelete;

namespace
{
// The source file and lines the skinning errors are logged under.
constexpr const char* kErrorSourceFile = "Runtime/Filters/Deformation/SkinnedMeshFilter";

List<SkinnedMeshRenderer>& SkinnedList()
{
    static List<SkinnedMeshRenderer> list;
    return list;
}

// The renderers of the last pass, for the upload after the cloth pass.
dynamic_array<SkinnedMeshRenderer*>& PreparedList()
{
    static dynamic_array<SkinnedMeshRenderer*> prepared(kMemSkinning);
    return prepared;
}

constexpr int kSkinIntoCPUBuffer = 2;
constexpr int kSkinRelativeToRootPosition = 4;

SkinnedMeshRenderer& AsSkinnedMeshRenderer(Zorvo::Component* receiver)
{
    return *static_cast<SkinnedMeshRenderer*>(receiver);
}

// Bytes of the channels of the default interleaved layout below channel.
int ChannelBytesBefore(uint32_t channelMask, int channel)
{
    static constexpr int kChannelBytes[kShaderChannelCount] = {12, 12, 4, 8, 8, 16};
    int bytes = 0;
    for (int i = 0; i < channel; ++i)
        if ((channelMask & (1u << i)) != 0)
            bytes += kChannelBytes[i];
    return bytes;
}
} // namespace

void SkinnedMeshRenderer::InitializeClass()
{
    RegisterFieldRename("SkinnedMeshRenderer", "m_LodMesh", "m_Mesh");
    RegisterFieldRename("SkinnedMeshRenderer", "m_Animation", "m_DisableAnimationWhenOffscreen");
    Zorvo::GameObject::RegisterMessageHandler(
        kClassID, kOnDidModifyMesh,
        [](Zorvo::Component* receiver, int, MessageData&) { AsSkinnedMeshRenderer(receiver).DidModifyMesh(); },
        kMessageParameterNone);
    Zorvo::GameObject::RegisterMessageHandler(
        kClassID, kOnDidModifyMeshDelete,
        [](Zorvo::Component* receiver, int, MessageData&) { AsSkinnedMeshRenderer(receiver).DidDeleteMesh(); },
        kMessageParameterNone);
    SetClothSkinningPasses({[] { UpdateAllSkinnedMeshes(false); }, &UploadSkinnedBuffers});
}

SkinnedMeshRenderer::SkinnedMeshRenderer(MemoryLabel label)
    : Renderer(kRendererSkinnedMesh, label), m_MeshNode(this), m_SkinnedNode(this)
{
}

SkinnedMeshRenderer::~SkinnedMeshRenderer()
{
    dynamic_array<SkinnedMeshRenderer*>& prepared = PreparedList();
    prepared.erase(std::remove(prepared.begin(), prepared.end(), this), prepared.end());
    if (m_VertexBuffer != nullptr)
        GetGfxDevice().DeleteVBO(m_VertexBuffer);
}

void SkinnedMeshRenderer::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    UpdateCachedMesh();
    UpdateSkinnedListMembership();
    SetBoundsDirty();
}

void SkinnedMeshRenderer::Reset()
{
    Super::Reset();
    m_Quality = 0;
    m_UpdateWhenOffscreen = false;
    m_AABB = AABB(Vector3f::zero, Vector3f::zero);
}

void SkinnedMeshRenderer::Deactivate(int operation)
{
    Super::Deactivate(operation);
    m_SkinnedNode.Unlink();
}

void SkinnedMeshRenderer::SetMesh(Mesh* mesh)
{
    m_Mesh = mesh;
    UpdateCachedMesh();
}

void SkinnedMeshRenderer::UpdateCachedMesh()
{
    Mesh* mesh = m_Mesh;
    if (mesh == m_CachedMesh)
        return;
    m_CachedMesh = mesh;
    m_MeshChanged = true;
    SetBoundsDirty();
    m_MeshNode.Unlink();
    if (mesh != nullptr)
        mesh->AddUser(m_MeshNode);
}

Transform& SkinnedMeshRenderer::GetActualRootBone() const
{
    if (Transform* root = m_RootBone)
        return *root;
    return GetTransformForRendering();
}

int SkinnedMeshRenderer::GetQuality() const
{
    return m_Quality != 0 ? m_Quality : GetQualitySettings().GetCurrent().blendWeights;
}

void SkinnedMeshRenderer::SetUpdateWhenOffscreen(bool update)
{
    m_UpdateWhenOffscreen = update;
    SetQueuedForUpdate(IsActive());
    SetTransformDirty();
}

AABB SkinnedMeshRenderer::GetLocalBounds()
{
    RefreshTransformInfoIfDirty();
    return m_UpdateWhenOffscreen ? m_TransformInfo.localAABB : m_AABB;
}

void SkinnedMeshRenderer::SetLocalBounds(const AABB& bounds)
{
    m_AABB = bounds;
    m_DirtyAABB = false;
}

void SkinnedMeshRenderer::UpdateSkinnedListMembership()
{
    if (BaseRenderer::IsVisibleInScene() && GetEnabled() && IsActive())
    {
        if (!m_SkinnedNode.IsInList())
            SkinnedList().push_back(m_SkinnedNode);
    }
    else
        m_SkinnedNode.Unlink();
}

void SkinnedMeshRenderer::BecameVisible()
{
    Super::BecameVisible();
    if (m_UpdateWhenOffscreen || m_RootBone.GetInstanceID() != 0)
        SetBoundsDirty();
    UpdateSkinnedListMembership();
    m_NeedsSkinning = true;
    if (m_Cloth != nullptr && m_Cloth->IsSuspended())
        m_Cloth->SetSuspended(false);
}

void SkinnedMeshRenderer::BecameInvisible()
{
    Super::BecameInvisible();
    UpdateSkinnedListMembership();
    if (m_Cloth != nullptr)
        m_Cloth->SetSuspended(true);
}

// Bounds that follow the bones need the node refreshed every frame.
void SkinnedMeshRenderer::UpdateSceneNode()
{
    if (GetEnabled() && IsActive() && (m_UpdateWhenOffscreen || m_RootBone.GetInstanceID() != 0))
    {
        SetQueuedForUpdate(true);
        SetBoundsDirty();
    }
    UpdateSkinnedListMembership();
    Super::UpdateSceneNode();
}

// ---------------------------------------------------------------------------
// Bones

bool SkinnedMeshRenderer::GetBoneMatrices(Matrix4x4f* out) const
{
    bool anyResolved = false;
    for (size_t i = 0; i < m_Bones.size(); ++i)
    {
        if (Transform* bone = m_Bones[i])
        {
            out[i] = bone->GetLocalToWorldMatrix();
            anyResolved = true;
        }
        else
            out[i] = Matrix4x4f::identity;
    }
    return anyResolved;
}

bool SkinnedMeshRenderer::CalculateSkinMatrices(const Matrix4x4f& root, Matrix4x4f* out) const
{
    m_BoneScratch.resize_uninitialized(m_Bones.size());
    if (!GetBoneMatrices(m_BoneScratch.data()))
        return false;
    MultiplyMatrixArrayWithBase4x4(&root, m_BoneScratch.data(), m_CachedMesh->GetBindposes().data(), out,
                                   m_BoneScratch.size());
    return true;
}

bool SkinnedMeshRenderer::CalculateBoneBasedBounds(const Matrix4x4f* boneMatrices, AABB& out)
{
    if (m_CachedMesh == nullptr)
        return false;
    const std::vector<MinMaxBox>& boneBounds = m_CachedMesh->GetBoneBounds();
    if (m_Bones.size() != boneBounds.size() || static_cast<int>(m_Bones.size()) < m_CachedMesh->GetMaxBoneIndex())
        return false;
    MinMaxBox result;
    for (size_t i = 0; i < boneBounds.size(); ++i)
    {
        if (!boneBounds[i].IsValid())
            continue;
        AABB box;
        TransformAABB(AABB(boneBounds[i]), boneMatrices[i], box);
        result.Encapsulate(box.GetMin());
        result.Encapsulate(box.GetMax());
    }
    out = AABB(result);
    return true;
}

// ---------------------------------------------------------------------------
// Skinning

bool SkinnedMeshRenderer::PrepareSkinning(SkinningJob& job, uint32_t requestedChannels, int mode)
{
    m_NeedsSkinning = false;
    if (m_CachedMesh == nullptr || m_CachedMesh->GetBoneWeights().empty())
        return false;
    Mesh& mesh = *m_CachedMesh;
    const int boneCount = static_cast<int>(m_Bones.size());
    if (static_cast<size_t>(boneCount) != mesh.GetBindposes().size() || mesh.GetMaxBoneIndex() >= boneCount)
    {
        ReportMessage("Number of bind poses doesn't match number of bones in skinned mesh.", 0, kErrorSourceFile, 312,
                      kLogFlagError, GetInstanceID(), 0);
        return false;
    }

    Matrix4x4f root;
    if ((mode & kSkinRelativeToRootPosition) != 0)
        root.SetTranslate(-GetActualRootBone().GetPosition());
    else
        root = GetActualRootBone().GetWorldToLocalMatrixNoScale();
    SkinningJob::AllocateBoneMatrices(job, boneCount);
    job.bonesPerVertex = GetQuality();
    job.boneCount = boneCount;
    job.vertexCount = mesh.GetVertexCount();
    job.skin = mesh.GetSkinData(job.bonesPerVertex);
    if (!CalculateSkinMatrices(root, job.boneMatrices))
    {
        SkinningJob::FreeBuffer(job);
        return false;
    }

    if (m_VertexBuffer == nullptr)
    {
        m_VertexBuffer = GetGfxDevice().CreateVBO();
        m_VertexBuffer->SetStreamMode(1);
    }
    mesh.AddChannelsForRendering(requestedChannels);
    const VertexData& vertexData = mesh.GetVertexData();
    job.vertexData = &vertexData;
    m_ChannelMask = vertexData.GetChannelMask();
    job.inVertices = vertexData.GetDataPointer();
    job.inStride = job.outStride = static_cast<int32_t>(vertexData.GetVertexSize());
    if (m_MeshChanged || m_VertexBuffer->IsUsingSourceMemory())
    {
        mesh.UploadToVBO(m_ChannelMask, m_MissingChannels, *m_VertexBuffer);
        m_MeshChanged = false;
    }

    job.normalOffset = ChannelBytesBefore(m_ChannelMask, kShaderChannelNormal);
    job.tangentOffset = ChannelBytesBefore(m_ChannelMask, kShaderChannelTangent);
    job.copyDataOffset = job.normalOffset;
    job.copyDataSize = job.inStride - job.normalOffset;
    if ((m_ChannelMask & kChannelMaskNormal) != 0)
    {
        job.skinNormals = 1;
        job.copyDataOffset += 12;
        job.copyDataSize -= 12;
    }
    if ((m_ChannelMask & kChannelMaskTangent) != 0)
    {
        job.skinTangents = 1;
        job.copyDataSize -= 16;
    }
    if ((mode & kSkinIntoCPUBuffer) != 0)
    {
        m_CPUBuffer.resize_uninitialized(vertexData.GetDataSize());
        job.outVertices = m_CPUBuffer.data();
    }
    return true;
}

void SkinnedMeshRenderer::UpdateAllSkinnedMeshes(bool mainPass)
{
    const bool playing = IsWorldPlaying();
    int mode = 0;
    if (!mainPass)
        mode = playing ? kSkinIntoCPUBuffer | kSkinRelativeToRootPosition : kSkinIntoCPUBuffer;
    List<SkinnedMeshRenderer>& list = SkinnedList();
    // Kept from frame to frame: it only grows with the number of skinned renderers.
    static dynamic_array<SkinningJob> jobs(kMemSkinning);
    dynamic_array<SkinnedMeshRenderer*>& prepared = PreparedList();
    jobs.resize_uninitialized(static_cast<size_t>(list.size()));
    prepared.resize_uninitialized(0);
    for (ListNode<SkinnedMeshRenderer>& node : list)
    {
        SkinnedMeshRenderer& renderer = *node;
        const bool feedsCloth = renderer.m_Cloth != nullptr && playing;
        if (feedsCloth == mainPass)
            continue;
        SkinningJob& job = jobs[prepared.size()];
        SkinningJob::Clear(job);
        if (renderer.PrepareSkinning(job, renderer.m_ChannelMask, mode))
            prepared.push_back(&renderer);
    }
    if (prepared.empty())
        return;
    GfxDevice& device = GetGfxDevice();
    const uint32_t fence = static_cast<uint32_t>(device.GetNextFence());
    device.BeginSkinning(static_cast<int>(prepared.size()));
    for (size_t i = 0; i < prepared.size(); ++i)
    {
        prepared[i]->m_CachedMesh->SetPendingFence(fence);
        device.SkinMesh(jobs[i], mainPass ? prepared[i]->m_VertexBuffer : nullptr);
    }
    device.EndSkinning();
    device.InsertFence();
    if (mainPass)
        return;
    for (size_t i = 0; i < prepared.size(); ++i)
    {
        const SkinningJob& job = jobs[i];
        SkinnedMeshRenderer& renderer = *prepared[i];
        uint8_t* vertices = renderer.m_CPUBuffer.data();
        renderer.m_Cloth->SetSkinnedVertices(vertices, job.skinNormals ? vertices + job.normalOffset : nullptr,
                                             job.skinTangents ? vertices + job.tangentOffset : nullptr, job.outStride);
    }
}

void SkinnedMeshRenderer::UploadSkinnedBuffers()
{
    for (SkinnedMeshRenderer* renderer : PreparedList())
    {
        if (renderer->m_CPUBuffer.empty() || renderer->m_VertexBuffer == nullptr)
            continue;
        VertexBufferData mapped;
        if (!renderer->m_VertexBuffer->MapVertexStream(mapped))
            continue;
        std::memcpy(mapped.channelData[kShaderChannelVertex], renderer->m_CPUBuffer.data(),
                    renderer->m_CPUBuffer.size());
        renderer->m_VertexBuffer->UnmapVertexStream();
    }
}

bool SkinnedMeshRenderer::SkinSingle(uint32_t requestedChannels)
{
    GfxDevice& device = GetGfxDevice();
    const uint32_t fence = static_cast<uint32_t>(device.GetNextFence());
    device.BeginSkinning(1);
    SkinningJob job;
    SkinningJob::Clear(job);
    const bool prepared = PrepareSkinning(job, requestedChannels, 0);
    if (prepared)
    {
        m_CachedMesh->SetPendingFence(fence);
        device.SkinMesh(job, m_VertexBuffer);
    }
    device.EndSkinning();
    device.InsertFence();
    return prepared;
}

void SkinnedMeshRenderer::Render(int subsetIndex, const VertexChannelBindings& channels)
{
    if (m_CachedMesh == nullptr)
        return;
    if (m_CachedMesh->GetBoneWeights().empty())
    {
        ReportMessage("SkinnedMeshRenderer requires a mesh with skinning information.", 0, kErrorSourceFile, 937,
                      kLogFlagError, GetInstanceID(), 0);
        return;
    }
    // A cloth needs the normals to keep its vertices on the right side.
    const uint32_t requested = channels.sourceMask | (m_Cloth != nullptr ? static_cast<uint32_t>(kChannelMaskNormal) : 0u);
    if ((m_NeedsSkinning || m_MeshChanged || m_VertexBuffer == nullptr || m_VertexBuffer->IsUsingSourceMemory()) &&
        !SkinSingle(requested))
        return;
    if (m_CustomProperties != nullptr)
        GetGfxDevice().SetMaterialProperties(*m_CustomProperties);
    DrawVBOSubMesh(*m_VertexBuffer, *m_CachedMesh, channels, subsetIndex, m_MissingChannels);
}

// ---------------------------------------------------------------------------
// Placement and bounds

void SkinnedMeshRenderer::RefreshWorldTransform()
{
    const Transform& root = GetActualRootBone();
    Vector3f position;
    Quaternionf rotation;
    const int rootType = root.GetPositionAndRotationWithTransformType(position, rotation);
    TransformInfo& info = m_TransformInfo;
    info.transformType = (rootType & kTransformOddNegativeScale) | (GetQuality() != 1 ? kTransformNonUniformScale : 0);
    info.worldMatrix.SetTR(position, rotation);
    info.invScale = 1.0f;

    dynamic_array<Matrix4x4f>& bones = m_BoneScratch;
    bones.resize_uninitialized(m_Bones.size());
    if (m_UpdateWhenOffscreen && GetBoneMatrices(bones.data()) && CalculateBoneBasedBounds(bones.data(), info.worldAABB))
    {
        InverseTransformAABB(info.worldAABB, position, rotation, info.localAABB);
        return;
    }
    if (m_DirtyAABB)
    {
        const Matrix4x4f rootInverse = root.GetWorldToLocalMatrix();
        bool resolved = GetBoneMatrices(bones.data());
        for (Matrix4x4f& bone : bones)
            bone = rootInverse * bone;
        resolved = resolved && CalculateBoneBasedBounds(bones.data(), m_AABB);
        m_DirtyAABB = !resolved;
        if (!resolved)
            m_AABB = AABB(Vector3f::zero, Vector3f::zero);
    }
    if ((rootType & (kTransformUniformScale | kTransformNonUniformScale)) != 0)
    {
        const Matrix4x4f full = root.GetLocalToWorldMatrix();
        TransformAABB(m_AABB, full, info.worldAABB);
        Matrix4x4f unrotate;
        unrotate.SetInverseTR(position, rotation);
        TransformAABB(m_AABB, unrotate * full, info.localAABB);
        return;
    }
    info.localAABB = m_AABB;
    TransformAABB(m_AABB, position, rotation, info.worldAABB);
}
