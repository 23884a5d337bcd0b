#pragma once

// Mesh: triangle geometry as an asset. Vertex channels in a VertexData, one
// 16-bit index buffer shared by the submeshes, the skin with its bind poses,
// bounds, and the state that ties the mesh to the device buffer and to the
// components that use it.
//
// Sections: data records; the class (queries, bookkeeping, editing, skin,
// upload, life cycle); the transfer routine.

#include <cstdint>
#include <vector>

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Filters/Mesh/MeshCollision.h"
#include "Runtime/Filters/Mesh/MeshIntermediateUser.h"
#include "Runtime/Filters/Mesh/VertexData.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Simd/SkinningKernels.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Utilities/LinkedList.h"

class VBO;
class MessageIdentifier;
namespace Zorvo
{
class Component;
}

struct SubMesh
{
    uint32_t firstByte = 0;
    uint32_t indexCount = 0;
    uint32_t isTriStrip = 0;  // 0 = list; the setter stores 2 for a strip
    uint32_t triangleCount = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    AABB localAABB{Vector3f::zero, Vector3f::zero};

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(firstByte, "firstByte");
        transfer.Transfer(indexCount, "indexCount");
        transfer.Transfer(isTriStrip, "isTriStrip");
        transfer.Transfer(triangleCount, "triangleCount");
        transfer.Transfer(firstVertex, "firstVertex");
        transfer.Transfer(vertexCount, "vertexCount");
        transfer.Transfer(localAABB, "localAABB");
    }
    static const char* GetTypeString() { return "SubMesh"; }
};

template<>
struct SerializeTraits<BoneInfluence>
{
    static const char* GetTypeString() { return "BoneInfluence"; }
    template<class TransferFunction>
    static void Transfer(BoneInfluence& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.weight[0], "weight[0]");
        transfer.Transfer(data.weight[1], "weight[1]");
        transfer.Transfer(data.weight[2], "weight[2]");
        transfer.Transfer(data.weight[3], "weight[3]");
        transfer.Transfer(data.boneIndex[0], "boneIndex[0]");
        transfer.Transfer(data.boneIndex[1], "boneIndex[1]");
        transfer.Transfer(data.boneIndex[2], "boneIndex[2]");
        transfer.Transfer(data.boneIndex[3], "boneIndex[3]");
    }
};
// Both records are stored exactly as they lie in memory, so tables of them
// move as one block and their stored counts are checked against their size.
static_assert(sizeof(SubMesh) == 48 && sizeof(BoneInfluence) == 32);
template<> inline constexpr bool kIsPlainMemoryRecord<SubMesh> = true;
template<> inline constexpr bool kIsPlainMemoryRecord<BoneInfluence> = true;

// Flags of Mesh::SetTriangles.
enum MeshSetTrianglesFlags : uint32_t
{
    kIndices16Bit = 1,
    kIndicesAreStrip = 2,
    kMarkCollisionStale = 4,
    kOnlyMakeRoom = 8,
    kWholeMeshRange = 16
};

// Bits of m_MeshUsageFlags.
enum MeshUsageFlags : int32_t
{
    kMeshBuildConvexCollision = 2,
    kMeshBuildTriangleCollision = 4
};

class Mesh : public NamedObject
{
    ZORVO_DECLARE_OBJECT_CLASS(Mesh, NamedObject, 43, false)
    ZORVO_DECLARE_SERIALIZE(Mesh)
public:
    static constexpr uint32_t kMaxVertexCount = 65535;
    // As many submeshes as a mesh can have distinct vertices; a larger count only costs memory.
    static constexpr int kMaxSubMeshCount = 65535;
    static constexpr int kVersion = 6;

    explicit Mesh(MemoryLabel label);
    ~Mesh() override;

    void AfterLoad(int mode) override;
    // Loading thread: cooks the collision meshes the usage flags ask for.
    void AfterLoadPrepare() override;
    bool SkipsReferenceScan() const override { return true; }
    int GetRuntimeMemorySize() const override { return 0; }

    // Queries.
    int GetVertexCount() const { return static_cast<int>(m_VertexData.GetVertexCount()); }
    uint32_t GetAvailableChannels() const { return m_VertexData.GetChannelMask(); }
    int GetSubMeshCount() const { return static_cast<int>(m_SubMeshes.size()); }
    const SubMesh& GetSubMesh(int index) const { return m_SubMeshes[index]; }
    uint16_t* GetSubMeshIndices(int index);
    int GetIndexCount() const { return static_cast<int>(m_IndexBuffer.size() / 2); }
    const std::vector<uint8_t>& GetIndexBuffer() const { return m_IndexBuffer; }
    // Null indices check the whole index buffer.
    bool AreIndicesInRange(uint32_t vertexCount, const uint16_t* indices, int count) const;
    int GetPrimitiveCount() const;
    const AABB& GetBounds() const { return m_LocalAABB; }
    const VertexData& GetVertexData() const { return m_VertexData; }
    uint8_t GetMeshCompression() const { return m_MeshCompression; }
    void SetMeshCompression(uint8_t level) { m_MeshCompression = level; }
    int32_t GetMeshUsageFlags() const { return m_MeshUsageFlags; }
    void SetMeshUsageFlags(int32_t flags) { m_MeshUsageFlags = flags; }
    int GetInstanceOwner() const { return m_InstanceOwner; }

    // Bookkeeping every change goes through.
    void WaitOnPendingFence();
    void SetPendingFence(uint32_t fence);
    void SetChannelsDirty(uint32_t changedChannels, bool indicesChanged);
    uint32_t SetChannels(uint32_t channelMask);
    uint32_t ResizeVertices(uint32_t vertexCount, uint32_t channelMask, const VertexStreamLayout* layout);
    void Clear(bool keepVertexLayout);
    void ResetSkinCaches();

    // Bounds.
    void RecalculateBounds();
    // Bounds that are not finite or of a negative extent are refused naming the mesh.
    void SetBounds(const AABB& bounds);
    void UpdateSubMeshBoundsAndNotify(int index);
    void UpdateSubMeshBounds(int index);
    void UpdateSubMeshVertexRange(int index);

    // False (after logging, with the context's instance ID) for more vertices than a mesh may have.
    static bool IsVertexCountAllowed(uint32_t count, int context);
    // Vertex channels; a null array or a count of 0 removes the channel.
    void SetVertices(const Vector3f* positions, int count);
    void SetNormals(const Vector3f* normals, int count);
    void SetTangents(const Vector4f* tangents, int count);
    void SetUv(int set, const Vector2f* uvs, int count);
    void SetColors32(const ColorRGBA32* colors, int count);
    void SetColors(const ColorRGBAf* colors, int count);
    void GetColors32(std::vector<ColorRGBA32>& out) const;
    void GetColors(std::vector<ColorRGBAf>& out) const;
    void GetUv(int set, std::vector<Vector2f>& out) const;
    void FillNewVertices(uint32_t firstVertex, uint32_t count, uint32_t channelMask);

    // Triangles and submeshes.
    bool SetTriangles(const void* indices, int count, int submesh, uint32_t flags);
    int GetTriangles(std::vector<uint32_t>& out) const;
    void GetSubMeshTriangles(std::vector<uint32_t>& out, int submesh) const;
    void GetTriangleStrip(std::vector<uint32_t>& out, int submesh) const;
    bool ExtractTriangle(uint32_t triangle, uint32_t out[3]) const;
    void SetSubMeshCount(int count);

    // Skin.
    bool SetBoneWeights(const BoneInfluence* weights, int count);
    void SetBindposes(const Matrix4x4f* matrices, int count);
    const std::vector<BoneInfluence>& GetBoneWeights() const { return m_Skin; }
    const std::vector<Matrix4x4f>& GetBindposes() const { return m_BindPose; }
    // k = 1, 2 or 4 bones per vertex; null for any other k or an empty skin.
    const void* GetSkinData(int bonesPerVertex);
    int GetMaxBoneIndex();
    const std::vector<MinMaxBox>& GetBoneBounds();

    // Whole-mesh operations.
    void RecalculateNormals();
    // Recomputes the bounds and turns every list submesh into one strip where the stripifier can.
    void Optimize();
    void CopyTransformed(const Mesh& source, const Matrix4x4f& matrix);
    // The owner's private mesh: a new one, the mesh itself when the owner has it, or a copy.
    static Mesh* GetInstantiatedMesh(Mesh* mesh, Object& owner);

    // Users receive "OnDidModifyMesh", "OnDidModifyMeshBounds" and "OnDidModifyMeshDelete".
    using UserList = List<Zorvo::Component>;
    using UserNode = ListNode<Zorvo::Component>;
    void AddUser(UserNode& node) { m_UserList.push_back(node); }
    void AddIntermediateUser(MeshIntermediateUser& user) { m_IntermediateUserList.push_back(user.GetMeshUserNode()); }

    // Collision meshes shared by unscaled colliders; null when cooking fails (retried on the next call).
    PhysicsKit::ConvexMesh* GetSharedConvexCollisionMesh() { return m_CollisionData.GetSharedConvex(*this); }
    PhysicsKit::TriangleMesh* GetSharedTriangleCollisionMesh() { return m_CollisionData.GetSharedTriangle(*this); }
    // Colliders cook their own while this is set.
    bool IsCollisionDataStale() const { return m_CollisionData.IsStale(); }

    // Device buffer.
    VBO* GetSharedVBO(uint32_t requestedChannels, uint32_t& missingChannels);
    void GetVertexBufferData(VertexBufferData& data, uint32_t channels, uint32_t& missingChannels);
    void GetIndexBufferData(IndexBufferData& data) const;
    bool UploadToVBO(uint32_t channels, uint32_t& missingChannels, VBO& buffer);
    void AddChannelsForRendering(uint32_t channels);
    uint32_t GetUploadedChannels() const { return m_UploadedChannels; }

    // After a read: false (after logging) when the stored data breaks the
    // mesh's invariants: indices, submesh ranges, skin length or streams
    // that would take draws, skinning or collision outside the data.
    bool ValidateAfterRead();
    // The stored first vertex and vertex count lie inside the vertices and hold every index of the submesh.
    bool IsSubMeshVertexRangeValid(const SubMesh& submesh, uint32_t vertexCount) const;
    void WarnOfChannelsThatAreNotFinite() const;
    // A channel's value that is not finite is used as it is, said naming the mesh, the channel and the vertex.
    void WarnOfNotFiniteValue(int channel, uint32_t vertex, bool stored) const;
    // No vertices, indices, skin, bind poses or bounds.
    void MakeEmpty();

private:
    friend class CompressedMesh;

    template<class T>
    void SetChannel(int channel, const T* values, int count, const char* name, int line);
    void NotifyUsers(const MessageIdentifier& message);
    void NotifyBoundsChanged();
    enum IntermediateNotice
    {
        kIntermediateMeshDestroyed = 0,
        kIntermediateMeshChanged = 1,
    };
    void NotifyIntermediateUsers(IntermediateNotice notice);
    void AppendSubMeshTriangles(std::vector<uint32_t>& out, int submesh) const;
    void ReportError(const char* message, int line) const;

    VertexData m_VertexData;
    uint8_t m_MeshCompression = 0;
    int32_t m_MeshUsageFlags = 0;
    std::vector<uint8_t> m_IndexBuffer;
    std::vector<SubMesh> m_SubMeshes;
    std::vector<Matrix4x4f> m_BindPose;
    std::vector<MinMaxBox> m_BoneBoundsCache;
    std::vector<BoneInfluence> m_Skin;
    std::vector<BoneInfluence2> m_TwoBoneSkinCache;
    std::vector<int32_t> m_OneBoneSkinCache;
    int32_t m_MaxBoneIndexCache = -1;
    AABB m_LocalAABB{Vector3f::zero, Vector3f::zero};
    CollisionMeshData m_CollisionData;
    UserList m_UserList;
    List<MeshIntermediateUser> m_IntermediateUserList;
    uint32_t m_PendingFence = 0;
    bool m_FencePending = false;
    int32_t m_InstanceOwner = 0;
    VBO* m_DeviceBuffer = nullptr;
    uint32_t m_UploadedChannels = 0;
    uint32_t m_UploadMissingChannels = 0;
    bool m_VertexDataChanged = true;
    bool m_IndexDataChanged = true;
};

// The form of a mesh field that is only read into and thrown away.
struct DiscardedMeshFields
{
    std::vector<uint8_t> indexBuffer;
    std::vector<BoneInfluence> skin;
    VertexData vertexData;
};

template<class TransferFunction>
void Mesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kVersion);
    transfer.Transfer(m_SubMeshes, "m_SubMeshes", kTransferPPtrSubfield);
    transfer.Transfer(m_MeshCompression, "m_MeshCompression", kTransferPPtrSubfield);
    transfer.Align();
    // Compressed meshes keep only their bind poses in the plain fields.
    const bool plain = m_MeshCompression == 0;
    DiscardedMeshFields discarded;
    transfer.Transfer(plain ? m_IndexBuffer : discarded.indexBuffer, "m_IndexBuffer", kTransferPPtrSubfield);
    transfer.Align();
    transfer.Transfer(plain ? m_Skin : discarded.skin, "m_Skin", kTransferPPtrSubfield);
    transfer.Transfer(m_BindPose, "m_BindPose", kTransferPPtrSubfield);
    transfer.Transfer(plain ? m_VertexData : discarded.vertexData, "m_VertexData", kTransferPPtrSubfield);
    transfer.Align();
    CompressedMesh compressed;
    if constexpr (TransferFunction::IsWriting())
    {
        if (!plain)
            compressed.Compress(*this, m_MeshCompression);
    }
    transfer.Transfer(compressed, "m_CompressedMesh", kTransferPPtrSubfield);
    transfer.Transfer(m_LocalAABB, "m_LocalAABB", kTransferPPtrSubfield);
    transfer.Transfer(m_MeshUsageFlags, "m_MeshUsageFlags", kTransferPPtrSubfield);
    if constexpr (TransferFunction::IsReading())
    {
        const bool expanded = plain || compressed.Decompress(*this);
        if (!expanded || !ValidateAfterRead())
            MakeEmpty();
    }
}

ZORVO_DECLARE_CLASS_REGISTRATION(Mesh);
