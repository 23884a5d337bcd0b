#include "Runtime/Filters/Mesh/MeshCombiner.h"

#include <algorithm>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr const char* kCombinerSourceFile = "Runtime/Filters/Mesh/MeshCombiner";

void ReportCombineError(const std::string& message, int line)
{
    ReportMessageString(message, 0, kCombinerSourceFile, line, kLogFlagError, 0, 0);
}

// Every channel's values of the combined mesh, filled instance by instance.
struct CombinedChannels
{
    std::vector<Vector3f> positions, normals;
    std::vector<Vector4f> tangents;
    std::vector<Vector2f> uv0, uv1;
    std::vector<ColorRGBA32> colors;

    void Store(Mesh& mesh, uint32_t channels) const
    {
        mesh.SetVertices(positions.data(), static_cast<int>(positions.size()));
        auto count = [&](uint32_t bit, size_t size) { return (channels & bit) != 0 ? static_cast<int>(size) : 0; };
        mesh.SetNormals(normals.data(), count(kChannelMaskNormal, normals.size()));
        mesh.SetTangents(tangents.data(), count(kChannelMaskTangent, tangents.size()));
        mesh.SetColors32(colors.data(), count(kChannelMaskColor, colors.size()));
        mesh.SetUv(0, uv0.data(), count(kChannelMaskTexCoord0, uv0.size()));
        mesh.SetUv(1, uv1.data(), count(kChannelMaskTexCoord1, uv1.size()));
    }
};

template<class T>
T ValueOr(const VertexData& vertices, int channel, int index, const T& fallback)
{
    return vertices.HasChannel(channel) ? vertices.GetChannelBegin<T>(channel)[index] : fallback;
}

Vector3f TransformDirection(const Matrix3x3f& matrix, const Vector3f& v)
{
    const Vector3f result = matrix.MultiplyVector3(v);
    const float length = Magnitude(result);
    return length > 1e-5f ? result / length : Vector3f::zero;
}

// Normals through the inverse transpose and tangents through the matrix
// itself, both renormalised: right under non-uniform scale too.
struct DirectionTransforms
{
    explicit DirectionTransforms(const Matrix4x4f& transform) : tangent(transform), normal(transform)
    {
        normal.InvertTranspose();
    }
    Matrix3x3f tangent;
    Matrix3x3f normal;
};

void AppendInstanceVertices(const Mesh& mesh, const Matrix4x4f* transform, const Vector4f& missingTangent,
                            CombinedChannels& out)
{
    const VertexData& vertices = mesh.GetVertexData();
    const DirectionTransforms directions(transform != nullptr ? *transform : Matrix4x4f::identity);
    for (int i = 0; i < mesh.GetVertexCount(); ++i)
    {
        const Vector3f position = ValueOr(vertices, kShaderChannelVertex, i, Vector3f::zero);
        out.positions.push_back(transform != nullptr ? transform->MultiplyPoint3(position) : position);
        Vector3f normal = ValueOr(vertices, kShaderChannelNormal, i, Vector3f(0, 1, 0));
        Vector4f tangent = ValueOr(vertices, kShaderChannelTangent, i, missingTangent);
        if (transform != nullptr && vertices.HasChannel(kShaderChannelNormal))
            normal = TransformDirection(directions.normal, normal);
        if (transform != nullptr && vertices.HasChannel(kShaderChannelTangent))
        {
            const Vector3f xyz = TransformDirection(directions.tangent, Vector3f(tangent.x, tangent.y, tangent.z));
            tangent = Vector4f(xyz.x, xyz.y, xyz.z, tangent.w);
        }
        out.normals.push_back(normal);
        out.tangents.push_back(tangent);
        out.uv0.push_back(ValueOr(vertices, kShaderChannelTexCoord0, i, Vector2f(0, 0)));
        out.uv1.push_back(ValueOr(vertices, kShaderChannelTexCoord1, i, Vector2f(0, 0)));
        out.colors.push_back(ValueOr(vertices, kShaderChannelColor, i, ColorRGBA32(255, 255, 255, 255)));
    }
}

bool FitsSixteenBitIndices(size_t totalVertices)
{
    if (totalVertices <= Mesh::kMaxVertexCount)
        return true;
    ReportCombineError(FormatString("Combined mesh would have %u vertices; 16-bit indices allow at most 65535.",
                                    static_cast<unsigned>(totalVertices)),
                       __LINE__);
    return false;
}
} // namespace

bool CombineMeshes(const std::vector<CombineInstance>& instances, Mesh& output, bool mergeSubMeshes, bool useMatrices)
{
    uint32_t channels = 0;
    size_t totalVertices = 0;
    bool allStrips = true;
    // Every refusal comes before the output is touched.
    for (const CombineInstance& instance : instances)
    {
        if (instance.mesh == nullptr)
            continue;
        if (instance.mesh == &output)
        {
            ReportCombineError("Output mesh can't be the same as one of the input meshes!", 345);
            return false;
        }
        if (instance.subMeshIndex < 0 || instance.subMeshIndex >= instance.mesh->GetSubMeshCount())
        {
            ReportCombineError(FormatString("Submesh index out of range: %d!", instance.subMeshIndex), 365);
            return false;
        }
        channels |= instance.mesh->GetAvailableChannels();
        totalVertices += static_cast<size_t>(instance.mesh->GetVertexCount());
        allStrips = allStrips && instance.mesh->GetSubMesh(instance.subMeshIndex).isTriStrip != 0;
    }
    if (!FitsSixteenBitIndices(totalVertices))
        return false;

    output.ResetSkinCaches();
    CombinedChannels combined;
    std::vector<BoneInfluence> skin;
    std::vector<Matrix4x4f> bindPoses;
    bool skinned = false;
    for (const CombineInstance& instance : instances)
        skinned = skinned || (instance.mesh != nullptr && !instance.mesh->GetBoneWeights().empty() &&
                              !instance.mesh->GetBindposes().empty());
    // Each instance's indices, already offset by where its vertices start.
    std::vector<std::vector<uint32_t>> instanceIndices;
    for (const CombineInstance& instance : instances)
    {
        if (instance.mesh == nullptr)
            continue;
        const uint32_t offset = static_cast<uint32_t>(combined.positions.size());
        AppendInstanceVertices(*instance.mesh, useMatrices ? &instance.transform : nullptr, Vector4f(1, 0, 0, 1),
                               combined);
        std::vector<uint32_t> indices;
        if (allStrips)
            instance.mesh->GetTriangleStrip(indices, instance.subMeshIndex);
        else
            instance.mesh->GetSubMeshTriangles(indices, instance.subMeshIndex);
        for (uint32_t& index : indices)
            index = (index + offset) & 0xFFFF;
        instanceIndices.push_back(std::move(indices));
        if (!skinned)
            continue;
        const std::vector<BoneInfluence>& source = instance.mesh->GetBoneWeights();
        const int32_t firstBone = static_cast<int32_t>(bindPoses.size());
        for (int i = 0; i < instance.mesh->GetVertexCount(); ++i)
        {
            BoneInfluence influence = source.empty() ? BoneInfluence{} : source[i];
            if (!source.empty())
                for (int32_t& bone : influence.boneIndex)
                    bone += firstBone;
            skin.push_back(influence);
        }
        bindPoses.insert(bindPoses.end(), instance.mesh->GetBindposes().begin(), instance.mesh->GetBindposes().end());
    }

    output.Clear(true);
    combined.Store(output, channels);
    if (skinned)
    {
        output.SetBoneWeights(skin.data(), static_cast<int>(skin.size()));
        output.SetBindposes(bindPoses.data(), static_cast<int>(bindPoses.size()));
    }
    const uint32_t stripFlag = allStrips ? static_cast<uint32_t>(kIndicesAreStrip) : 0u;
    if (mergeSubMeshes)
    {
        std::vector<uint32_t> all;
        for (const std::vector<uint32_t>& indices : instanceIndices)
        {
            if (indices.empty())
                continue;
            if (allStrips && !all.empty())
            {
                // Degenerate joins that keep the next strip's winding: one more when the count so far is odd.
                const uint32_t last = all.back();
                const bool odd = (all.size() & 1) != 0;
                all.push_back(last);
                all.push_back(indices.front());
                if (odd)
                    all.push_back(indices.front());
            }
            all.insert(all.end(), indices.begin(), indices.end());
        }
        output.SetSubMeshCount(1);
        output.SetTriangles(all.data(), static_cast<int>(all.size()), 0, stripFlag);
    }
    else
    {
        output.SetSubMeshCount(static_cast<int>(instanceIndices.size()));
        for (size_t i = 0; i < instanceIndices.size(); ++i)
            output.SetTriangles(instanceIndices[i].data(), static_cast<int>(instanceIndices[i].size()),
                                static_cast<int>(i), stripFlag);
    }
    output.ResetSkinCaches();
    output.RecalculateBounds();
    return true;
}

bool CombineVerticesForStaticBatching(const std::vector<MeshInstance>& instances, const std::string& name,
                                      Mesh& output)
{
    size_t totalVertices = 0;
    uint32_t channels = kChannelMaskVertex;
    const Vector4f identityTiling(1, 1, 0, 0);
    for (const MeshInstance& instance : instances)
    {
        if (instance.mesh == nullptr)
            continue;
        totalVertices += static_cast<size_t>(instance.mesh->GetVertexCount());
        channels |= instance.mesh->GetAvailableChannels();
        if (instance.lightmapTilingOffset != identityTiling)
            channels |= kChannelMaskTexCoord1;
    }
    if (!FitsSixteenBitIndices(totalVertices))
        return false;
    CombinedChannels combined;
    for (const MeshInstance& instance : instances)
    {
        if (instance.mesh == nullptr)
            continue;
        const size_t first = combined.uv1.size();
        AppendInstanceVertices(*instance.mesh, &instance.transform, Vector4f(0, 0, 1, 0), combined);
        const VertexData& vertices = instance.mesh->GetVertexData();
        const int uv1Source = vertices.HasChannel(kShaderChannelTexCoord1)   ? kShaderChannelTexCoord1
                              : vertices.HasChannel(kShaderChannelTexCoord0) ? kShaderChannelTexCoord0
                                                                             : -1;
        const Vector4f& t = instance.lightmapTilingOffset;
        for (int i = 0; i < instance.mesh->GetVertexCount(); ++i)
        {
            Vector2f uv = uv1Source >= 0 ? vertices.GetChannelBegin<Vector2f>(uv1Source)[i] : Vector2f(0, 0);
            if (uv1Source >= 0 && t != identityTiling)
                uv = Vector2f(uv.x * t.x + t.z, uv.y * t.y + t.w);
            combined.uv1[first + static_cast<size_t>(i)] = uv;
        }
    }
    output.Clear(true);
    output.SetName(name);
    combined.Store(output, channels);
    return true;
}

void CombineIndicesForStaticBatching(const std::vector<SubMeshInstance>& instances, bool generateStrips, Mesh& mesh)
{
    bool strips = generateStrips;
    // An index outside the table is read as a list, whose getter reports it.
    for (const SubMeshInstance& instance : instances)
        strips = strips && instance.mesh != nullptr && instance.subMeshIndex >= 0 &&
                 instance.subMeshIndex < instance.mesh->GetSubMeshCount() &&
                 instance.mesh->GetSubMesh(instance.subMeshIndex).isTriStrip != 0;
    mesh.SetSubMeshCount(static_cast<int>(instances.size()));
    std::vector<uint32_t> indices;
    for (size_t i = 0; i < instances.size(); ++i)
    {
        const SubMeshInstance& instance = instances[i];
        if (instance.mesh == nullptr)
            continue;
        if (strips)
            instance.mesh->GetTriangleStrip(indices, instance.subMeshIndex);
        else
            instance.mesh->GetSubMeshTriangles(indices, instance.subMeshIndex);
        for (uint32_t& index : indices)
            index = (index + static_cast<uint32_t>(instance.vertexOffset)) & 0xFFFF;
        if (instance.flip && strips && !indices.empty())
            indices.insert(indices.begin(), indices.front());
        else if (instance.flip)
            std::reverse(indices.begin(), indices.end());
        mesh.SetTriangles(indices.data(), static_cast<int>(indices.size()), static_cast<int>(i),
                          strips ? static_cast<uint32_t>(kIndicesAreStrip) : 0u);
    }
}
