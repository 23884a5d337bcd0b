#include "Runtime/Filters/Mesh/CompressedMesh.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr const char* kCompressedMeshSourceFile = "Runtime/Filters/Mesh/CompressedMesh";
constexpr int kPositionBits = 20;
constexpr int kUVBits = 16;
constexpr int kNormalBits = 8;
constexpr int kTangentBits = 8;
constexpr int kWeightSteps = 31;
constexpr uint32_t kMaxZeroWidthVertices = 1024;

void ReportMalformed(const char* what)
{
    ReportMessageString(std::string("Compressed mesh data is malformed: ") + what + ". The mesh is left empty.", 0,
                        kCompressedMeshSourceFile, __LINE__, kLogFlagError, 0, 0);
}

// x and y of a 3- or 4-float channel, packed; one or two sign bits per vertex beside them.
void PackDirections(const VertexData& vertices, int channel, int vertexCount, int bitSize, PackedBitVectorFloats& xy,
                    PackedBitVectorInts& signs, bool withW)
{
    std::vector<float> values(static_cast<size_t>(vertexCount) * 2);
    std::vector<uint32_t> signBits;
    const uint8_t* in = static_cast<const uint8_t*>(vertices.GetChannelPointer(channel));
    const int stride = vertices.GetChannelStride(channel);
    for (int i = 0; i < vertexCount; ++i, in += stride)
    {
        float v[4] = {};
        std::memcpy(v, in, withW ? 16 : 12);
        values[i * 2] = v[0];
        values[i * 2 + 1] = v[1];
        signBits.push_back(v[2] > 0.0f ? 1 : 0);
        if (withW)
            signBits.push_back(v[3] > 0.0f ? 1 : 0);
    }
    xy.PackFloats(values.data(), 2, 8, vertexCount, bitSize, false);
    signs.PackInts(signBits.data(), static_cast<int>(signBits.size()));
}

void UnpackDirections(const PackedBitVectorFloats& xy, const PackedBitVectorInts& signs, int signsPerVertex,
                      VertexData& vertices, int channel, int vertexCount)
{
    std::vector<float> values(static_cast<size_t>(vertexCount) * 2);
    std::vector<uint32_t> signBits(signs.m_NumItems);
    xy.UnpackFloats(values.data(), 2, 8, 0, vertexCount);
    signs.UnpackInts(signBits.data());
    uint8_t* out = static_cast<uint8_t*>(vertices.GetChannelPointer(channel));
    const int stride = vertices.GetChannelStride(channel);
    for (int i = 0; i < vertexCount; ++i, out += stride)
    {
        float v[4] = {values[i * 2], values[i * 2 + 1], 0.0f, 0.0f};
        const float t = 1.0f - v[0] * v[0] - v[1] * v[1];
        if (t >= 0.0f)
            v[2] = std::sqrt(t);
        else
        {
            const float length = std::sqrt(v[0] * v[0] + v[1] * v[1]);
            v[0] /= length;
            v[1] /= length;
        }
        if (signBits[static_cast<size_t>(i) * signsPerVertex] == 0)
            v[2] = -v[2];
        if (signsPerVertex == 2)
            v[3] = signBits[static_cast<size_t>(i) * 2 + 1] != 0 ? 1.0f : -1.0f;
        std::memcpy(out, v, signsPerVertex == 2 ? 16 : 12);
    }
}
} // namespace

void CompressedMesh::Compress(Mesh& mesh, int level)
{
    const VertexData& vertices = mesh.m_VertexData;
    const int vertexCount = mesh.GetVertexCount();
    // Levels 1 to 3 share one set of widths; others are undefined and store nothing usable.
    const bool known = level >= 1 && level <= 3;
    const int positionBits = known ? kPositionBits : 0;
    if (vertices.HasChannel(kShaderChannelVertex))
        m_Vertices.PackFloats(static_cast<const float*>(vertices.GetChannelPointer(kShaderChannelVertex)), 3,
                              vertices.GetChannelStride(kShaderChannelVertex), vertexCount, positionBits, false);
    m_Triangles.PackInts(reinterpret_cast<const uint16_t*>(mesh.m_IndexBuffer.data()), mesh.GetIndexCount());

    const bool uv0 = vertices.HasChannel(kShaderChannelTexCoord0);
    const bool uv1 = vertices.HasChannel(kShaderChannelTexCoord1);
    if (uv0 && !uv1)
        m_UV.PackFloats(static_cast<const float*>(vertices.GetChannelPointer(kShaderChannelTexCoord0)), 2,
                        vertices.GetChannelStride(kShaderChannelTexCoord0), vertexCount, known ? kUVBits : 0, true);
    else if (uv0 && uv1)
    {
        std::vector<Vector2f> both;
        mesh.GetUv(0, both);
        std::vector<Vector2f> second;
        mesh.GetUv(1, second);
        both.insert(both.end(), second.begin(), second.end());
        m_UV.PackFloats(&both[0].x, 2, 8, vertexCount * 2, known ? kUVBits : 0, true);
    }
    else if (uv1)
        ReportMessageString("Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 channel. "
                            "UVs will be dropped.",
                            0, kCompressedMeshSourceFile, 346, kLogFlagError, mesh.GetInstanceID(), 0);

    if (vertices.HasChannel(kShaderChannelNormal))
        PackDirections(vertices, kShaderChannelNormal, vertexCount, known ? kNormalBits : 0, m_Normals, m_NormalSigns,
                       false);
    if (vertices.HasChannel(kShaderChannelTangent))
        PackDirections(vertices, kShaderChannelTangent, vertexCount, known ? kTangentBits : 0, m_Tangents,
                       m_TangentSigns, true);
    if (vertices.HasChannel(kShaderChannelColor))
    {
        std::vector<ColorRGBA32> colors;
        mesh.GetColors32(colors);
        std::vector<uint32_t> words;
        for (const ColorRGBA32& color : colors)
            words.push_back(color.GetUInt32());
        m_Colors.PackInts(words.data(), static_cast<int>(words.size()));
    }

    if (mesh.m_Skin.empty())
        return;
    std::vector<uint32_t> weights;
    std::vector<uint32_t> boneIndices;
    for (const BoneInfluence& influence : mesh.m_Skin)
    {
        const int last = influence.weight[3] != 0.0f ? 3 : influence.weight[2] != 0.0f ? 2
                         : influence.weight[1] != 0.0f ? 1 : 0;
        uint32_t sum = 0;
        int written = 0;
        for (int slot = 0; slot < 3 && slot <= last && sum <= 30; ++slot, ++written)
        {
            const uint32_t q = static_cast<uint32_t>(influence.weight[slot] * kWeightSteps);
            weights.push_back(q);
            boneIndices.push_back(static_cast<uint32_t>(influence.boneIndex[slot]));
            sum += q;
        }
        if (sum > 30)
            continue;
        if (written == 3)
            boneIndices.push_back(static_cast<uint32_t>(influence.boneIndex[3]));
        else
            weights.back() += kWeightSteps - sum;
    }
    m_Weights.PackInts(weights.data(), static_cast<int>(weights.size()));
    m_BoneIndices.PackInts(boneIndices.data(), static_cast<int>(boneIndices.size()));
}

bool CompressedMesh::Decompress(Mesh& mesh) const
{
    const PackedBitVectorBase* all[] = {&m_Vertices, &m_UV,          &m_BindPoses,    &m_Normals,
                                        &m_Tangents, &m_Weights,     &m_NormalSigns,  &m_TangentSigns,
                                        &m_BoneIndices, &m_Triangles, &m_Colors};
    for (const PackedBitVectorBase* vector : all)
        if (!vector->IsConsistent())
        {
            ReportMalformed("a packed vector holds fewer bytes than its items need");
            return false;
        }
    // Zero-width values take no bytes, so nothing else bounds their count: at
    // most four per vertex, and positions (which carry no information at width
    // 0, every vertex at one point) for at most kMaxZeroWidthVertices vertices.
    const uint64_t zeroWidthCap =
        m_Vertices.m_BitSize == 0 ? 3 * kMaxZeroWidthVertices : 4ull * (m_Vertices.m_NumItems / 3);
    for (const PackedBitVectorBase* vector : all)
        if (vector->m_BitSize == 0 && vector->m_NumItems > zeroWidthCap)
        {
            ReportMalformed("a packed vector of zero-width values claims more of them than the mesh has vertices for");
            return false;
        }
    const uint32_t vertexCount = m_Vertices.m_NumItems / 3;
    if (vertexCount > Mesh::kMaxVertexCount)
    {
        ReportMalformed("too many vertices");
        return false;
    }
    const bool hasUV1 = m_UV.m_NumItems != 0 && m_UV.m_NumItems == 4 * vertexCount;
    const uint64_t n = vertexCount;
    if ((m_UV.m_NumItems != 0 && m_UV.m_NumItems < 2 * n) ||
        (m_Normals.m_NumItems != 0 && (m_Normals.m_NumItems < 2 * n || m_NormalSigns.m_NumItems < n)) ||
        (m_Tangents.m_NumItems != 0 && (m_Tangents.m_NumItems < 2 * n || m_TangentSigns.m_NumItems < 2 * n)) ||
        (m_Colors.m_NumItems != 0 && m_Colors.m_NumItems < n))
    {
        ReportMalformed("a channel has fewer values than the vertices");
        return false;
    }

    mesh.m_IndexBuffer.assign(static_cast<size_t>(m_Triangles.m_NumItems) * 2, 0);
    m_Triangles.UnpackInts(reinterpret_cast<uint16_t*>(mesh.m_IndexBuffer.data()));

    uint32_t channels = 0;
    channels |= m_Vertices.m_NumItems != 0 ? kChannelMaskVertex : 0;
    channels |= m_Normals.m_NumItems != 0 ? kChannelMaskNormal : 0;
    channels |= m_UV.m_NumItems != 0 ? kChannelMaskTexCoord0 : 0;
    channels |= hasUV1 ? kChannelMaskTexCoord1 : 0;
    channels |= m_Tangents.m_NumItems != 0 ? kChannelMaskTangent : 0;
    channels |= m_Colors.m_NumItems != 0 ? kChannelMaskColor : 0;
    mesh.m_Skin.clear();
    VertexData& vertices = mesh.m_VertexData;
    vertices.Resize(vertexCount, channels, nullptr);

    if (channels & kChannelMaskVertex)
        m_Vertices.UnpackFloats(static_cast<float*>(vertices.GetChannelPointer(kShaderChannelVertex)), 3,
                                vertices.GetChannelStride(kShaderChannelVertex), 0, -1);
    if (channels & kChannelMaskTexCoord0)
        m_UV.UnpackFloats(static_cast<float*>(vertices.GetChannelPointer(kShaderChannelTexCoord0)), 2,
                          vertices.GetChannelStride(kShaderChannelTexCoord0), 0, static_cast<int>(vertexCount));
    if (hasUV1)
        m_UV.UnpackFloats(static_cast<float*>(vertices.GetChannelPointer(kShaderChannelTexCoord1)), 2,
                          vertices.GetChannelStride(kShaderChannelTexCoord1), static_cast<int>(vertexCount * 2),
                          static_cast<int>(vertexCount));
    // Fewer than 16 values make no whole matrix.
    if (m_BindPoses.m_NumItems >= 16)
    {
        mesh.m_BindPose.resize(m_BindPoses.m_NumItems / 16);
        m_BindPoses.UnpackFloats(mesh.m_BindPose.data()->m_Data, 16, 64, 0, static_cast<int>(mesh.m_BindPose.size()));
    }
    if (channels & kChannelMaskNormal)
        UnpackDirections(m_Normals, m_NormalSigns, 1, vertices, kShaderChannelNormal, static_cast<int>(vertexCount));
    if (channels & kChannelMaskTangent)
        UnpackDirections(m_Tangents, m_TangentSigns, 2, vertices, kShaderChannelTangent, static_cast<int>(vertexCount));
    if (channels & kChannelMaskColor)
    {
        std::vector<uint32_t> words(m_Colors.m_NumItems);
        m_Colors.UnpackInts(words.data());
        StrideIterator<ColorRGBA32> color = vertices.GetChannelBegin<ColorRGBA32>(kShaderChannelColor);
        for (uint32_t i = 0; i < vertexCount; ++i, ++color)
            color->SetUInt32(words[i]);
    }

    if (m_Weights.m_NumItems == 0)
        return true;
    std::vector<uint32_t> weights(m_Weights.m_NumItems);
    std::vector<uint32_t> boneIndices(m_BoneIndices.m_NumItems);
    m_Weights.UnpackInts(weights.data());
    m_BoneIndices.UnpackInts(boneIndices.data());
    mesh.m_Skin.assign(vertexCount, BoneInfluence{});
    size_t nextBone = 0;
    auto takeBone = [&]() { return nextBone < boneIndices.size() ? static_cast<int32_t>(boneIndices[nextBone++]) : 0; };
    uint32_t vertex = 0;
    int slot = 0;
    uint32_t sum = 0;
    // Weights that describe more vertices than there are end the decoding at the last vertex.
    for (size_t i = 0; i < weights.size() && vertex < vertexCount; ++i)
    {
        BoneInfluence& influence = mesh.m_Skin[vertex];
        influence.weight[slot] = static_cast<float>(weights[i] / static_cast<double>(kWeightSteps));
        influence.boneIndex[slot] = takeBone();
        sum += weights[i];
        ++slot;
        if (sum > 30)
        {
            ++vertex;
            slot = 0;
            sum = 0;
        }
        else if (slot == 3)
        {
            influence.weight[3] = static_cast<float>((kWeightSteps - sum) / static_cast<double>(kWeightSteps));
            influence.boneIndex[3] = takeBone();
            ++vertex;
            slot = 0;
            sum = 0;
        }
    }
    return true;
}
