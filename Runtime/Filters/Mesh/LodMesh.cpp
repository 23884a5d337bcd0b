#include "Runtime/Filters/Mesh/LodMesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/Filters/Mesh/TriStripper.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Utilities/LogAssert.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(Mesh, "Runtime/Filters/Mesh/LodMesh")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Mesh)

namespace
{
constexpr const char* kMeshSourceFile = "Runtime/Filters/Mesh/LodMesh";

// How the messages call one value of each vertex channel of floats.
constexpr std::pair<int, const char*> kChannelValueNames[] = {
    {kShaderChannelVertex, "a vertex position"},       {kShaderChannelNormal, "a normal"},
    {kShaderChannelTangent, "a tangent"},              {kShaderChannelTexCoord0, "a texture coordinate"},
    {kShaderChannelTexCoord1, "a second texture coordinate"}};

bool AllFinite(const float* values, size_t count)
{
    return std::all_of(values, values + count, [](float value) { return std::isfinite(value); });
}

// The first of count values of floats (vectors, matrices) with a number that is not finite, or -1.
template<class Values>
int FirstNotFinite(Values values, uint32_t count)
{
    using Value = std::remove_cv_t<std::remove_reference_t<decltype(values[0])>>;
    for (uint32_t i = 0; i < count; ++i)
        if (!AllFinite(reinterpret_cast<const float*>(&values[i]), sizeof(Value) / sizeof(float)))
            return static_cast<int>(i);
    return -1;
}

// NaN prints without the sign bit scripts cannot see.
std::string Shown(float value)
{
    return std::isnan(value) ? std::string("NaN") : FormatString("%g", value);
}

std::string Shown(const Vector3f& value)
{
    return Shown(value.x) + ", " + Shown(value.y) + ", " + Shown(value.z);
}

AABB BoundsOf(const MinMaxBox& box, bool any)
{
    return any ? AABB(box) : AABB(Vector3f::zero, Vector3f::zero);
}

// The first two weights rescaled to sum to 1. A vertex whose first two
// weights are both 0 would divide by zero and spread NaN through skinning;
// it follows its first bone alone instead.
BoneInfluence2 TwoBoneInfluence(const BoneInfluence& influence)
{
    const float sum = influence.weight[0] + influence.weight[1];
    if (sum == 0.0f)
        return BoneInfluence2{{1.0f, 0.0f}, {influence.boneIndex[0], influence.boneIndex[1]}};
    const float inverse = 1.0f / sum;
    return BoneInfluence2{{influence.weight[0] * inverse, influence.weight[1] * inverse},
                          {influence.boneIndex[0], influence.boneIndex[1]}};
}
} // namespace

Mesh::Mesh(MemoryLabel label) : NamedObject(label)
{
    m_SubMeshes.emplace_back();
}

Mesh::~Mesh()
{
    WaitOnPendingFence();
    NotifyUsers(kOnDidModifyMeshDelete);
    NotifyIntermediateUsers(kIntermediateMeshDestroyed);
    if (m_DeviceBuffer != nullptr && IsGfxDevice())
        GetGfxDevice().DeleteVBO(m_DeviceBuffer);
    m_DeviceBuffer = nullptr;
    m_UserList.clear();
    m_CollisionData.Release();
}

void Mesh::ReportError(const char* message, int line) const
{
    ReportMessageString(message, 0, kMeshSourceFile, line, kLogFlagError, GetInstanceID(), 0);
}

uint16_t* Mesh::GetSubMeshIndices(int index)
{
    return reinterpret_cast<uint16_t*>(m_IndexBuffer.data() + m_SubMeshes[index].firstByte);
}

bool Mesh::AreIndicesInRange(uint32_t vertexCount, const uint16_t* indices, int count) const
{
    if (indices == nullptr)
    {
        indices = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
        count = GetIndexCount();
    }
    return std::all_of(indices, indices + count, [vertexCount](uint16_t index) { return index < vertexCount; });
}

int Mesh::GetPrimitiveCount() const
{
    int count = 0;
    for (const SubMesh& submesh : m_SubMeshes)
        count += static_cast<int>(submesh.triangleCount);
    return count;
}

// Bookkeeping ---------------------------------------------------------------

void Mesh::WaitOnPendingFence()
{
    if (!m_FencePending)
        return;
    if (IsGfxDevice())
        GetGfxDevice().WaitOnFence(static_cast<int>(m_PendingFence));
    m_FencePending = false;
}

void Mesh::SetPendingFence(uint32_t fence)
{
    m_PendingFence = fence;
    m_FencePending = true;
}

void Mesh::NotifyUsers(const MessageIdentifier& message)
{
    // The next node is read before each send, so a user may unlink itself.
    for (UserList::iterator it = m_UserList.begin(); it != m_UserList.end();)
    {
        Zorvo::Component* user = it->GetData();
        ++it;
        SendMessageToComponent(*user, message);
    }
}

void Mesh::NotifyIntermediateUsers(IntermediateNotice notice)
{
    // The next node is read first: a user told of the mesh's end leaves the list.
    for (auto it = m_IntermediateUserList.begin(); it != m_IntermediateUserList.end();)
    {
        MeshIntermediateUser* user = it->GetData();
        ++it;
        if (notice == kIntermediateMeshDestroyed)
            user->OnMeshDestroyed();
        else
            user->OnMeshChanged();
    }
}

void Mesh::NotifyBoundsChanged()
{
    NotifyUsers(kOnDidModifyMeshBounds);
    NotifyIntermediateUsers(kIntermediateMeshChanged);
}

void Mesh::SetChannelsDirty(uint32_t changedChannels, bool indicesChanged)
{
    if (changedChannels != 0)
        m_VertexDataChanged = true;
    if (indicesChanged)
        m_IndexDataChanged = true;
    if ((changedChannels & kChannelMaskVertex) != 0 || indicesChanged)
    {
        m_CollisionData.MarkStale();
        m_BoneBoundsCache.clear();
    }
    NotifyUsers(kOnDidModifyMesh);
}

uint32_t Mesh::SetChannels(uint32_t channelMask)
{
    const uint32_t current = GetAvailableChannels();
    if (channelMask == current)
        return 0;
    WaitOnPendingFence();
    m_VertexData.Resize(m_VertexData.GetVertexCount(), channelMask, nullptr);
    NotifyUsers(kOnDidModifyMesh);
    return channelMask & ~current;
}

uint32_t Mesh::ResizeVertices(uint32_t vertexCount, uint32_t channelMask, const VertexStreamLayout* layout)
{
    const uint32_t current = GetAvailableChannels();
    if (vertexCount == m_VertexData.GetVertexCount() && channelMask == current)
        return 0;
    WaitOnPendingFence();
    m_VertexData.Resize(vertexCount, channelMask, layout);
    if (!m_Skin.empty())
        m_Skin.resize(vertexCount, BoneInfluence{});
    return channelMask & ~current;
}

void Mesh::Clear(bool keepVertexLayout)
{
    WaitOnPendingFence();
    const uint32_t oldChannels = GetAvailableChannels();
    m_SubMeshes.assign(1, SubMesh());
    m_IndexBuffer.clear();
    if (m_VertexData.GetVertexCount() > 0 || !keepVertexLayout)
    {
        if (keepVertexLayout)
            m_VertexData.Resize(0, oldChannels, nullptr);
        else
        {
            VertexData empty;
            m_VertexData.Swap(empty);
        }
    }
    m_Skin.clear();
    ResetSkinCaches();
    SetChannelsDirty(oldChannels, true);
}

void Mesh::ResetSkinCaches()
{
    m_BoneBoundsCache.clear();
    m_TwoBoneSkinCache.clear();
    m_OneBoneSkinCache.clear();
    m_MaxBoneIndexCache = -1;
}

// Bounds --------------------------------------------------------------------

void Mesh::RecalculateBounds()
{
    const int vertexCount = GetVertexCount();
    StrideIterator<Vector3f> positions = m_VertexData.GetChannelBegin<Vector3f>(kShaderChannelVertex);
    const bool hasPositions = m_VertexData.HasChannel(kShaderChannelVertex);
    MinMaxBox box;
    for (int i = 0; hasPositions && i < vertexCount; ++i)
        box.Encapsulate(positions[i]);
    m_LocalAABB = BoundsOf(box, hasPositions && vertexCount > 0);
    for (int i = 0; i < GetSubMeshCount(); ++i)
        UpdateSubMeshBounds(i);
    NotifyBoundsChanged();
}

void Mesh::SetBounds(const AABB& bounds)
{
    const Vector3f& center = bounds.GetCenter();
    const Vector3f& extent = bounds.GetExtent();
    if (!AllFinite(center.GetPtr(), 3) || !AllFinite(extent.GetPtr(), 3) || extent.x < 0.0f || extent.y < 0.0f ||
        extent.z < 0.0f)
    {
        ReportError(FormatString("Mesh '%s' was given bounds with centre (%s) and extent (%s), which are not finite "
                                 "numbers with an extent of at least 0; the bounds are not changed.",
                                 m_Name.c_str(), Shown(center).c_str(), Shown(extent).c_str())
                        .c_str(),
                    __LINE__);
        return;
    }
    m_LocalAABB = bounds;
    NotifyBoundsChanged();
}

void Mesh::UpdateSubMeshBoundsAndNotify(int index)
{
    UpdateSubMeshBounds(index);
    NotifyBoundsChanged();
}

void Mesh::UpdateSubMeshBounds(int index)
{
    SubMesh& submesh = m_SubMeshes[index];
    const uint16_t* indices = GetSubMeshIndices(index);
    MinMaxBox box;
    const bool hasPositions = m_VertexData.HasChannel(kShaderChannelVertex);
    StrideIterator<Vector3f> positions = m_VertexData.GetChannelBegin<Vector3f>(kShaderChannelVertex);
    for (uint32_t i = 0; hasPositions && i < submesh.indexCount; ++i)
        box.Encapsulate(positions[indices[i]]);
    submesh.localAABB = BoundsOf(box, hasPositions && submesh.indexCount > 0);
}

void Mesh::UpdateSubMeshVertexRange(int index)
{
    SubMesh& submesh = m_SubMeshes[index];
    if (submesh.indexCount == 0)
    {
        submesh.firstVertex = 0;
        submesh.vertexCount = 0;
        return;
    }
    const uint16_t* indices = GetSubMeshIndices(index);
    uint32_t smallest = 65535;
    uint32_t largest = 0;
    for (uint32_t i = 0; i < submesh.indexCount; ++i)
    {
        smallest = std::min<uint32_t>(smallest, indices[i]);
        largest = std::max<uint32_t>(largest, indices[i]);
    }
    submesh.firstVertex = smallest;
    submesh.vertexCount = largest - smallest + 1;
}

// Vertex channels -------------------------------------------------------------

void Mesh::FillNewVertices(uint32_t firstVertex, uint32_t count, uint32_t channelMask)
{
    auto fill = [&](int channel, const auto& value) {
        if ((channelMask & (1u << channel)) == 0 || !m_VertexData.HasChannel(channel))
            return;
        using Value = std::decay_t<decltype(value)>;
        StrideIterator<Value> it = m_VertexData.GetChannelBegin<Value>(channel);
        for (uint32_t i = firstVertex; i < firstVertex + count; ++i)
            it[i] = value;
    };
    fill(kShaderChannelVertex, Vector3f::zero);
    fill(kShaderChannelNormal, Vector3f::zero);
    fill(kShaderChannelColor, ColorRGBA32(255, 255, 255, 255));
    fill(kShaderChannelTexCoord0, Vector2f(0.0f, 0.0f));
    fill(kShaderChannelTangent, Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    if ((channelMask & kChannelMaskTexCoord1) != 0 && m_VertexData.HasChannel(kShaderChannelTexCoord1))
    {
        StrideIterator<Vector2f> uv1 = m_VertexData.GetChannelBegin<Vector2f>(kShaderChannelTexCoord1);
        const bool hasUV0 = m_VertexData.HasChannel(kShaderChannelTexCoord0);
        StrideIterator<Vector2f> uv0 = m_VertexData.GetChannelBegin<Vector2f>(kShaderChannelTexCoord0);
        for (uint32_t i = firstVertex; i < firstVertex + count; ++i)
            uv1[i] = hasUV0 ? uv0[i] : Vector2f(0.0f, 0.0f);
    }
}

bool Mesh::IsVertexCountAllowed(uint32_t count, int context)
{
    if (count <= kMaxVertexCount)
        return true;
    ReportMessageString("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.", 0,
                        kMeshSourceFile, 763, kLogFlagError, context, 0);
    return false;
}

void Mesh::SetVertices(const Vector3f* positions, int count)
{
    const uint32_t n = positions != nullptr && count > 0 ? static_cast<uint32_t>(count) : 0;
    const uint32_t k = m_VertexData.GetVertexCount();
    if (!IsVertexCountAllowed(n, GetInstanceID()))
        return;
    if (n < k && !AreIndicesInRange(n, nullptr, 0))
    {
        ReportError("Mesh.vertices is too small. The supplied vertex array has less vertices than are referenced by "
                    "the triangles array.",
                    770);
        return;
    }
    // One position that is not a number or endless makes the bounds endless, and the mesh is then culled or drawn
    // everywhere.
    const auto finite = [](const Vector3f& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); };
    if (!std::all_of(positions, positions + n, finite))
    {
        ReportError("Mesh.vertices is not valid. The supplied vertex array holds a position that is infinity or nan.",
                    771);
        return;
    }
    WaitOnPendingFence();
    const uint32_t channels = GetAvailableChannels();
    ResizeVertices(n, channels | kChannelMaskVertex, nullptr);
    if (k > 0 && n > k && (channels & ~kChannelMaskVertex) != 0)
        FillNewVertices(k, n - k, channels & ~kChannelMaskVertex);
    StrideIterator<Vector3f> out = m_VertexData.GetChannelBegin<Vector3f>(kShaderChannelVertex);
    for (uint32_t i = 0; i < n; ++i)
        out[i] = positions[i];
    SetChannelsDirty(kChannelMaskVertex, false);
    if (n != k)
        RecalculateBounds();
}

template<class T>
void Mesh::SetChannel(int channel, const T* values, int count, const char* name, int line)
{
    WaitOnPendingFence();
    const uint32_t bit = 1u << channel;
    if (values == nullptr || count <= 0)
    {
        SetChannels(GetAvailableChannels() & ~bit);
        SetChannelsDirty(bit, false);
        return;
    }
    if (static_cast<uint32_t>(count) != m_VertexData.GetVertexCount())
    {
        ReportError(FormatString("Mesh.%s is out of bounds. The supplied array needs to be the same size as the "
                                 "Mesh.vertices array.",
                                 name)
                        .c_str(),
                    line);
        return;
    }
    if constexpr (std::is_same_v<T, ColorRGBAf>)
    {
        // A colour that is not a number has no byte to become.
        const auto isNumber = [](const ColorRGBAf& c) {
            return !std::isnan(c.r) && !std::isnan(c.g) && !std::isnan(c.b) && !std::isnan(c.a);
        };
        if (!std::all_of(values, values + count, isNumber))
        {
            ReportError("Mesh.colors is not valid. The supplied colour array holds a colour that is nan.", line);
            return;
        }
    }
    // Colours have no finite check here: one that is NaN was refused above, the others are clamped.
    if constexpr (!std::is_same_v<T, ColorRGBAf> && !std::is_same_v<T, ColorRGBA32>)
        if (const int vertex = FirstNotFinite(values, static_cast<uint32_t>(count)); vertex >= 0)
            WarnOfNotFiniteValue(channel, static_cast<uint32_t>(vertex), false);
    if (!m_VertexData.HasChannel(channel))
        SetChannels(GetAvailableChannels() | bit);
    if constexpr (std::is_same_v<T, ColorRGBAf>)
    {
        StrideIterator<ColorRGBA32> out = m_VertexData.GetChannelBegin<ColorRGBA32>(channel);
        for (int i = 0; i < count; ++i)
            out[i] = ColorRGBA32(values[i]);
    }
    else
    {
        StrideIterator<T> out = m_VertexData.GetChannelBegin<T>(channel);
        for (int i = 0; i < count; ++i)
            out[i] = values[i];
    }
    SetChannelsDirty(bit, false);
}

void Mesh::SetNormals(const Vector3f* normals, int count)
{
    SetChannel(kShaderChannelNormal, normals, count, "normals", 823);
}

void Mesh::SetTangents(const Vector4f* tangents, int count)
{
    SetChannel(kShaderChannelTangent, tangents, count, "tangents", 848);
}

void Mesh::SetUv(int set, const Vector2f* uvs, int count)
{
    SetChannel(set == 0 ? kShaderChannelTexCoord0 : kShaderChannelTexCoord1, uvs, count, set == 0 ? "uv" : "uv2",
               876);
}

void Mesh::SetColors32(const ColorRGBA32* colors, int count)
{
    SetChannel(kShaderChannelColor, colors, count, "colors", 900);
}

void Mesh::SetColors(const ColorRGBAf* colors, int count)
{
    SetChannel(kShaderChannelColor, colors, count, "colors", 928);
}

void Mesh::GetColors32(std::vector<ColorRGBA32>& out) const
{
    out.clear();
    if (!m_VertexData.HasChannel(kShaderChannelColor))
        return;
    StrideIterator<ColorRGBA32> in = m_VertexData.GetChannelBegin<ColorRGBA32>(kShaderChannelColor);
    for (int i = 0; i < GetVertexCount(); ++i)
        out.push_back(in[i]);
}

void Mesh::GetColors(std::vector<ColorRGBAf>& out) const
{
    std::vector<ColorRGBA32> colors;
    GetColors32(colors);
    out.clear();
    for (const ColorRGBA32& c : colors)
        out.emplace_back(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
}

void Mesh::GetUv(int set, std::vector<Vector2f>& out) const
{
    out.clear();
    const int channel = set == 0 ? kShaderChannelTexCoord0 : kShaderChannelTexCoord1;
    if (!m_VertexData.HasChannel(channel))
        return;
    StrideIterator<Vector2f> in = m_VertexData.GetChannelBegin<Vector2f>(channel);
    for (int i = 0; i < GetVertexCount(); ++i)
        out.push_back(in[i]);
}

// Triangles and submeshes -----------------------------------------------------

bool Mesh::SetTriangles(const void* indices, int count, int submeshIndex, uint32_t flags)
{
    const bool onlyRoom = (flags & kOnlyMakeRoom) != 0;
    const bool strip = (flags & kIndicesAreStrip) != 0;
    const bool sixteenBit = (flags & kIndices16Bit) != 0;
    count = std::max(count, 0);
    auto indexAt = [&](int i) -> uint16_t {
        return sixteenBit ? static_cast<const uint16_t*>(indices)[i]
                          : static_cast<uint16_t>(static_cast<const uint32_t*>(indices)[i] & 0xFFFF);
    };
    if (count > 0 && indices == nullptr && !onlyRoom)
    {
        ReportError("failed setting triangles. triangles is NULL", 1007);
        return false;
    }
    if (submeshIndex < 0 || submeshIndex >= GetSubMeshCount())
    {
        ReportError("Failed setting triangles. Submesh index is out of bounds.", 1013);
        return false;
    }
    if (!strip && count % 3 != 0)
    {
        ReportError("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.",
                    1019);
        return false;
    }
    if (!onlyRoom)
    {
        // The low 16 bits are what is stored, so that is what must be in range.
        const uint32_t vertexCount = m_VertexData.GetVertexCount();
        for (int i = 0; i < count; ++i)
            if (indexAt(i) >= vertexCount)
            {
                ReportError("Failed setting triangles. Some indices are referencing out of bounds vertices.", 1027);
                return false;
            }
    }
    WaitOnPendingFence();
    SubMesh& submesh = m_SubMeshes[submeshIndex];
    const ptrdiff_t delta = 2 * (static_cast<ptrdiff_t>(count) - static_cast<ptrdiff_t>(submesh.indexCount));
    if (delta < 0)
        m_IndexBuffer.erase(m_IndexBuffer.begin() + submesh.firstByte,
                            m_IndexBuffer.begin() + submesh.firstByte - delta);
    else if (delta > 0)
        m_IndexBuffer.insert(m_IndexBuffer.begin() + submesh.firstByte + 2 * submesh.indexCount,
                             static_cast<size_t>(delta), 0);
    submesh.indexCount = static_cast<uint32_t>(count);
    submesh.isTriStrip = strip ? 2 : 0;
    for (size_t i = static_cast<size_t>(submeshIndex) + 1; i < m_SubMeshes.size(); ++i)
        m_SubMeshes[i].firstByte = m_SubMeshes[i - 1].firstByte + 2 * m_SubMeshes[i - 1].indexCount;
    uint16_t* destination = GetSubMeshIndices(submeshIndex);
    if (!onlyRoom)
        for (int i = 0; i < count; ++i)
            destination[i] = indexAt(i);
    submesh.triangleCount =
        strip ? static_cast<uint32_t>(CountTrianglesInStrip(destination, count)) : static_cast<uint32_t>(count / 3);
    if (flags & kMarkCollisionStale)
        m_CollisionData.MarkStale();
    if (flags & kWholeMeshRange)
    {
        submesh.firstVertex = 0;
        submesh.vertexCount = m_VertexData.GetVertexCount();
        submesh.localAABB = m_LocalAABB;
    }
    else
    {
        UpdateSubMeshVertexRange(submeshIndex);
        UpdateSubMeshBoundsAndNotify(submeshIndex);
    }
    SetChannelsDirty(0, true);
    return true;
}

void Mesh::AppendSubMeshTriangles(std::vector<uint32_t>& out, int submeshIndex) const
{
    const SubMesh& submesh = m_SubMeshes[submeshIndex];
    const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + submesh.firstByte);
    if (submesh.isTriStrip != 0)
        Destripify(indices, static_cast<int>(submesh.indexCount), out);
    else
        out.insert(out.end(), indices, indices + submesh.indexCount);
}

int Mesh::GetTriangles(std::vector<uint32_t>& out) const
{
    out.clear();
    for (int i = 0; i < GetSubMeshCount(); ++i)
        AppendSubMeshTriangles(out, i);
    return GetSubMeshCount();
}

void Mesh::GetSubMeshTriangles(std::vector<uint32_t>& out, int submesh) const
{
    out.clear();
    if (submesh < 0 || submesh >= GetSubMeshCount())
    {
        ReportError("Failed getting triangles. Submesh index is out of bounds.", 961);
        return;
    }
    AppendSubMeshTriangles(out, submesh);
}

void Mesh::GetTriangleStrip(std::vector<uint32_t>& out, int submesh) const
{
    out.clear();
    if (submesh < 0 || submesh >= GetSubMeshCount())
    {
        ReportError("Failed getting triangles. Submesh index is out of bounds.", 976);
        return;
    }
    if (m_SubMeshes[submesh].isTriStrip == 0)
        return;
    const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + m_SubMeshes[submesh].firstByte);
    out.assign(indices, indices + m_SubMeshes[submesh].indexCount);
}

bool Mesh::ExtractTriangle(uint32_t triangle, uint32_t out[3]) const
{
    std::vector<uint32_t> all;
    GetTriangles(all);
    if (3 * static_cast<uint64_t>(triangle) + 3 > all.size())
        return false;
    std::copy_n(all.begin() + 3 * triangle, 3, out);
    return true;
}

void Mesh::SetSubMeshCount(int count)
{
    if (count < 0 || count > kMaxSubMeshCount)
    {
        ReportError(FormatString("Mesh.subMeshCount must be between 0 and %d; %d is refused.", kMaxSubMeshCount, count)
                        .c_str(),
                    __LINE__);
        return;
    }
    WaitOnPendingFence();
    const int current = GetSubMeshCount();
    if (count == 0)
    {
        m_IndexBuffer.clear();
        m_SubMeshes.clear();
    }
    else if (count < current)
    {
        m_IndexBuffer.resize(m_SubMeshes[count].firstByte);
        m_SubMeshes.resize(static_cast<size_t>(count));
    }
    else if (count > current)
    {
        SubMesh appended;
        appended.firstByte = static_cast<uint32_t>(m_IndexBuffer.size());
        m_SubMeshes.resize(static_cast<size_t>(count), appended);
        RecalculateBounds();
    }
}

// Skin ------------------------------------------------------------------------

bool Mesh::SetBoneWeights(const BoneInfluence* weights, int count)
{
    WaitOnPendingFence();
    ResetSkinCaches();
    if (weights == nullptr || count <= 0)
    {
        m_Skin.clear();
        return true;
    }
    if (static_cast<uint32_t>(count) != m_VertexData.GetVertexCount())
    {
        ReportError("Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as the "
                    "Mesh.vertices array.",
                    1724);
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        for (const int32_t bone : weights[i].boneIndex)
            if (bone < 0)
            {
                ReportError("Mesh.boneWeights holds a negative bone index; the weights are not changed.", __LINE__);
                return false;
            }
        // Skinning sums the bones by their weights: one that is not finite or below 0 throws the vertex away.
        for (const float weight : weights[i].weight)
            if (!std::isfinite(weight) || weight < 0.0f)
            {
                ReportError(FormatString("Mesh '%s' was given a bone weight of %s (vertex %d), which is not a finite "
                                         "number of at least 0; the weights are not changed.",
                                         m_Name.c_str(), Shown(weight).c_str(), i)
                                .c_str(),
                            __LINE__);
                return false;
            }
    }
    m_Skin.assign(weights, weights + count);
    SetChannelsDirty(0, false);
    m_BoneBoundsCache.clear();
    return true;
}

void Mesh::SetBindposes(const Matrix4x4f* matrices, int count)
{
    if (const int pose = FirstNotFinite(matrices, static_cast<uint32_t>(std::max(count, 0))); pose >= 0)
    {
        ReportError(FormatString("Mesh '%s' was given a bind pose that is infinity or nan (bind pose %d); the bind "
                                 "poses are not changed.",
                                 m_Name.c_str(), pose)
                        .c_str(),
                    __LINE__);
        return;
    }
    m_BindPose.assign(matrices, matrices + std::max(count, 0));
}

const void* Mesh::GetSkinData(int bonesPerVertex)
{
    if (m_Skin.empty())
        return nullptr;
    switch (bonesPerVertex)
    {
        case 1:
            if (m_OneBoneSkinCache.empty())
                for (const BoneInfluence& influence : m_Skin)
                    m_OneBoneSkinCache.push_back(influence.boneIndex[0]);
            return m_OneBoneSkinCache.data();
        case 2:
            if (m_TwoBoneSkinCache.empty())
                for (const BoneInfluence& influence : m_Skin)
                    m_TwoBoneSkinCache.push_back(TwoBoneInfluence(influence));
            return m_TwoBoneSkinCache.data();
        case 4: return m_Skin.data();
        default: return nullptr;
    }
}

int Mesh::GetMaxBoneIndex()
{
    if (m_MaxBoneIndexCache == -1)
    {
        m_MaxBoneIndexCache = 0;
        for (const BoneInfluence& influence : m_Skin)
            for (int32_t bone : influence.boneIndex)
                m_MaxBoneIndexCache = std::max(m_MaxBoneIndexCache, bone);
    }
    return m_MaxBoneIndexCache;
}

const std::vector<MinMaxBox>& Mesh::GetBoneBounds()
{
    if (m_BoneBoundsCache.size() == m_BindPose.size())
        return m_BoneBoundsCache;
    m_BoneBoundsCache.assign(m_BindPose.size(), MinMaxBox());
    if (!m_VertexData.HasChannel(kShaderChannelVertex))
        return m_BoneBoundsCache;
    StrideIterator<Vector3f> positions = m_VertexData.GetChannelBegin<Vector3f>(kShaderChannelVertex);
    const size_t count = std::min<size_t>(m_VertexData.GetVertexCount(), m_Skin.size());
    for (size_t v = 0; v < count; ++v)
        for (int slot = 0; slot < 4; ++slot)
        {
            const int32_t bone = m_Skin[v].boneIndex[slot];
            if (m_Skin[v].weight[slot] > 0.0f && bone >= 0 && static_cast<size_t>(bone) < m_BindPose.size())
                m_BoneBoundsCache[bone].Encapsulate(m_BindPose[bone].MultiplyPoint3(positions[v]));
        }
    return m_BoneBoundsCache;
}

// Whole-mesh operations ---------------------------------------------------------

void Mesh::RecalculateNormals()
{
    if (GetVertexCount() > 0)
    {
        WaitOnPendingFence();
        if (!m_VertexData.HasChannel(kShaderChannelNormal))
            SetChannels(GetAvailableChannels() | kChannelMaskNormal);
        std::vector<uint32_t> triangles;
        GetTriangles(triangles);
        if (m_VertexData.HasChannel(kShaderChannelVertex))
            CalculateNormals(static_cast<const uint8_t*>(m_VertexData.GetChannelPointer(kShaderChannelVertex)),
                             m_VertexData.GetChannelStride(kShaderChannelVertex), triangles.data(), GetVertexCount(),
                             static_cast<int>(triangles.size() / 3),
                             static_cast<uint8_t*>(m_VertexData.GetChannelPointer(kShaderChannelNormal)),
                             m_VertexData.GetChannelStride(kShaderChannelNormal));
    }
    SetChannelsDirty(kChannelMaskNormal, false);
}

void Mesh::Optimize()
{
    WaitOnPendingFence();
    RecalculateBounds();
    std::vector<uint32_t> triangles, strip;
    for (int i = 0; i < GetSubMeshCount(); ++i)
    {
        if (m_SubMeshes[i].isTriStrip != 0 || m_SubMeshes[i].indexCount == 0)
            continue;
        GetSubMeshTriangles(triangles, i);
        if (Stripify(triangles.data(), static_cast<int>(triangles.size()), strip))
            SetTriangles(strip.data(), static_cast<int>(strip.size()), i, kIndicesAreStrip | kMarkCollisionStale);
    }
    SetChannelsDirty(0, true);
}

void Mesh::CopyTransformed(const Mesh& source, const Matrix4x4f& matrix)
{
    WaitOnPendingFence();
    const VertexData& from = source.m_VertexData;
    ResizeVertices(from.GetVertexCount(), from.GetChannelMask(), &from.GetStreamLayout());
    const int count = source.GetVertexCount();
    Matrix3x3f normalMatrix(matrix);
    normalMatrix.InvertTranspose();
    auto transformDirection = [&](const Vector3f& v) {
        const Vector3f n = normalMatrix.MultiplyVector3(v);
        const float length = Magnitude(n);
        return length > 1e-5f ? n / length : Vector3f::zero;
    };
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if (!from.HasChannel(channel))
            continue;
        const uint8_t* in = static_cast<const uint8_t*>(from.GetChannelPointer(channel));
        uint8_t* out = static_cast<uint8_t*>(m_VertexData.GetChannelPointer(channel));
        const int inStride = from.GetChannelStride(channel);
        const int outStride = m_VertexData.GetChannelStride(channel);
        for (int i = 0; i < count; ++i, in += inStride, out += outStride)
        {
            if (channel == kShaderChannelVertex || channel == kShaderChannelNormal || channel == kShaderChannelTangent)
            {
                Vector3f v;
                std::memcpy(&v, in, sizeof(v));
                v = channel == kShaderChannelVertex ? matrix.MultiplyPoint3(v) : transformDirection(v);
                std::memcpy(out, &v, sizeof(v));
                if (channel == kShaderChannelTangent)
                    std::memcpy(out + 12, in + 12, 4);
            }
            else
                std::memcpy(out, in, static_cast<size_t>(GetVertexChannelByteSize(channel)));
        }
    }
    m_IndexBuffer = source.m_IndexBuffer;
    m_SubMeshes = source.m_SubMeshes;
    m_Skin = source.m_Skin;
    m_LocalAABB = source.m_LocalAABB;
    SetChannelsDirty(from.GetChannelMask(), true);
    ResetSkinCaches();
}

Mesh* Mesh::GetInstantiatedMesh(Mesh* mesh, Object& owner)
{
    if (mesh != nullptr && mesh->m_InstanceOwner == owner.GetInstanceID())
        return mesh;
    if (!IsWorldPlaying())
        ReportMessageString("Instantiating mesh due to calling MeshFilter.mesh during edit mode. This will leak "
                            "meshes. Please use MeshFilter.sharedMesh instead.",
                            0, kMeshSourceFile, mesh == nullptr ? 1274 : 1291, kLogFlagError, owner.GetInstanceID(),
                            0);
    auto* instance = static_cast<Mesh*>(CreateObjectFromClassID(kClassID, 0, kMemBaseObject, CreateLocked));
    instance->Reset();
    if (mesh == nullptr)
    {
        instance->SetName(owner.GetName());
        instance->m_InstanceOwner = owner.GetInstanceID();
        instance->AfterLoad(4);
        return instance;
    }
    CopySerialized(*mesh, *instance);
    instance->SetName(mesh->GetName() + " Instance");
    instance->m_InstanceOwner = owner.GetInstanceID();
    return instance;
}

// Life cycle --------------------------------------------------------------------

void Mesh::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    if (m_DeviceBuffer == nullptr && IsGfxDevice())
        m_DeviceBuffer = GetGfxDevice().CreateVBO();
    ResetSkinCaches();
    m_CollisionData.AfterLoad(mode);
    uint32_t missing = 0;
    GetSharedVBO(GetAvailableChannels(), missing);
}

void Mesh::AfterLoadPrepare()
{
    Super::AfterLoadPrepare();
    m_CollisionData.CookForLoad(*this, m_MeshUsageFlags);
}

bool Mesh::IsSubMeshVertexRangeValid(const SubMesh& submesh, uint32_t vertexCount) const
{
    if (static_cast<uint64_t>(submesh.firstVertex) + submesh.vertexCount > vertexCount)
        return false;
    const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_IndexBuffer.data() + submesh.firstByte);
    for (uint32_t i = 0; i < submesh.indexCount; ++i)
        if (indices[i] < submesh.firstVertex || indices[i] - submesh.firstVertex >= submesh.vertexCount)
            return false;
    return true;
}

bool Mesh::ValidateAfterRead()
{
    const uint32_t vertexCount = m_VertexData.GetVertexCount();
    const char* problem = nullptr;
    if (vertexCount > kMaxVertexCount)
        problem = "more vertices than a mesh may have";
    else if (!m_VertexData.IsLayoutInsideBlock())
        problem = "the vertex streams reach past the vertex data";
    else if (m_IndexBuffer.size() % 2 != 0 || !AreIndicesInRange(vertexCount, nullptr, 0))
        problem = "an index references a vertex that does not exist";
    else if (!m_Skin.empty() && m_Skin.size() != vertexCount)
        problem = "the skin does not have one record per vertex";
    uint64_t expectedFirstByte = 0;
    for (const SubMesh& submesh : m_SubMeshes)
    {
        if (problem != nullptr)
            break;
        if (submesh.firstByte != expectedFirstByte ||
            submesh.firstByte + 2 * static_cast<uint64_t>(submesh.indexCount) > m_IndexBuffer.size())
            problem = "a submesh's indices lie outside the index buffer";
        else if (!IsSubMeshVertexRangeValid(submesh, vertexCount))
            problem = "a submesh's vertex range does not hold its indices";
        expectedFirstByte = submesh.firstByte + 2 * static_cast<uint64_t>(submesh.indexCount);
    }
    for (const BoneInfluence& influence : m_Skin)
    {
        if (problem != nullptr)
            break;
        for (int32_t bone : influence.boneIndex)
            if (bone < 0)
                problem = "a bone index is negative";
    }
    if (problem == nullptr)
    {
        WarnOfChannelsThatAreNotFinite();
        return true;
    }
    ReportMessageString(FormatString("Mesh '%s' has invalid data (%s); it is left empty.", m_Name.c_str(), problem),
                        0, kMeshSourceFile, __LINE__, kLogFlagError, GetInstanceID(), 0);
    return false;
}

// Stored positions, normals, tangents and texture coordinates are used as they
// are; one that is not finite leaves the bounds, the lighting or the drawing
// undefined, so the first of each channel is said by the mesh's name.
void Mesh::WarnOfChannelsThatAreNotFinite() const
{
    const auto check = [this](int channel, auto value) {
        if (!m_VertexData.HasChannel(channel))
            return;
        const int vertex =
            FirstNotFinite(m_VertexData.GetChannelBegin<decltype(value)>(channel), m_VertexData.GetVertexCount());
        if (vertex >= 0)
            WarnOfNotFiniteValue(channel, static_cast<uint32_t>(vertex), true);
    };
    check(kShaderChannelVertex, Vector3f());
    check(kShaderChannelNormal, Vector3f());
    check(kShaderChannelTangent, Vector4f());
    check(kShaderChannelTexCoord0, Vector2f());
    check(kShaderChannelTexCoord1, Vector2f());
}

void Mesh::WarnOfNotFiniteValue(int channel, uint32_t vertex, bool stored) const
{
    const char* what = "a value";
    for (const auto& [named, name] : kChannelValueNames)
        if (named == channel)
            what = name;
    ReportMessageString(FormatString("Mesh '%s' %s %s that is infinity or nan (vertex %u); it is used as %s.",
                                     m_Name.c_str(), stored ? "holds" : "was given", what, vertex,
                                     stored ? "stored" : "given"),
                        0, kMeshSourceFile, __LINE__, kLogFlagWarning, GetInstanceID(), 0);
}

void Mesh::MakeEmpty()
{
    Clear(false);
    m_BindPose.clear();
    m_LocalAABB = AABB(Vector3f::zero, Vector3f::zero);
}
