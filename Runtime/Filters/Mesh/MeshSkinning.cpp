// Layer: CPU skinning, below the graphics device and the rest of Runtime/Filters/Mesh (Tests/Layers/LayerOrder.cmake).

#include "Runtime/Filters/Mesh/MeshSkinning.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Allocator/MemoryMacros.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Simd/SkinningKernels.h"
#include "Runtime/Math/Vector3.h"

namespace
{
constexpr const char* kSkinningSourceFile = "Runtime/Filters/Mesh/MeshSkinning";

// The affine rows of a blended bone matrix, column-major like the bones.
struct BlendedMatrix
{
    float m[12];
};

BlendedMatrix BlendBones(const Matrix4x4f* bones, const int32_t& index)
{
    BlendedMatrix result;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 3; ++row)
            result.m[column * 3 + row] = bones[index].m_Data[column * 4 + row];
    return result;
}

BlendedMatrix BlendBones(const Matrix4x4f* bones, const BoneInfluence2& influence)
{
    const float* b0 = bones[influence.boneIndex[0]].m_Data;
    const float* b1 = bones[influence.boneIndex[1]].m_Data;
    BlendedMatrix result;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 3; ++row)
        {
            const int i = column * 4 + row;
            result.m[column * 3 + row] = b0[i] * influence.weight[0] + b1[i] * influence.weight[1];
        }
    return result;
}

BlendedMatrix BlendBones(const Matrix4x4f* bones, const BoneInfluence& influence)
{
    const float* b0 = bones[influence.boneIndex[0]].m_Data;
    const float* b1 = bones[influence.boneIndex[1]].m_Data;
    const float* b2 = bones[influence.boneIndex[2]].m_Data;
    const float* b3 = bones[influence.boneIndex[3]].m_Data;
    const float* w = influence.weight;
    BlendedMatrix result;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 3; ++row)
        {
            const int i = column * 4 + row;
            result.m[column * 3 + row] = b0[i] * w[0] + b1[i] * w[1] + b2[i] * w[2] + b3[i] * w[3];
        }
    return result;
}

void TransformAffine(const BlendedMatrix& b, const uint8_t* in, uint8_t* out, bool withTranslation)
{
    float v[3];
    std::memcpy(v, in, sizeof(v));
    float r[3];
    for (int row = 0; row < 3; ++row)
    {
        r[row] = b.m[row] * v[0] + b.m[3 + row] * v[1] + b.m[6 + row] * v[2];
        if (withTranslation)
            r[row] += b.m[9 + row];
    }
    std::memcpy(out, r, sizeof(r));
}

template<class Influence, bool Normals, bool Tangents>
void SkinVerticesPortable(const SkinningJob& job)
{
    const Influence* influence = static_cast<const Influence*>(job.skin);
    const uint8_t* in = static_cast<const uint8_t*>(job.inVertices);
    uint8_t* out = static_cast<uint8_t*>(job.outVertices);
    const int copyWords = job.copyDataSize / 4;
    for (int vertex = 0; vertex < job.vertexCount; ++vertex, in += job.inStride, out += job.outStride, ++influence)
    {
        const BlendedMatrix m = BlendBones(job.boneMatrices, *influence);
        TransformAffine(m, in, out, true);
        if constexpr (Normals)
            TransformAffine(m, in + job.normalOffset, out + job.normalOffset, false);
        std::memcpy(out + job.copyDataOffset, in + job.copyDataOffset, static_cast<size_t>(copyWords) * 4);
        if constexpr (Tangents)
        {
            TransformAffine(m, in + job.tangentOffset, out + job.tangentOffset, false);
            std::memcpy(out + job.tangentOffset + 12, in + job.tangentOffset + 12, 4);
        }
    }
}

template<class Influence>
void SkinVerticesPortableByChannels(const SkinningJob& job)
{
    if (!job.skinNormals)
        SkinVerticesPortable<Influence, false, false>(job);
    else if (job.skinTangents)
        SkinVerticesPortable<Influence, true, true>(job);
    else
        SkinVerticesPortable<Influence, true, false>(job);
}

void PrefetchRange(const void* begin, size_t bytes)
{
    const char* p = static_cast<const char*>(begin);
    for (size_t offset = 0; offset < bytes; offset += 32)
        __builtin_prefetch(p + offset);
}
}

// The matrices live for one frame's skinning: the thread's temporary stack
// holds them when it has one, so skinning a frame takes nothing from the heap.
void SkinningJob::AllocateBoneMatrices(SkinningJob& job, int boneCount)
{
    job.boneMatrices = static_cast<Matrix4x4f*>(MallocInternal(static_cast<size_t>(boneCount) * sizeof(Matrix4x4f), 64,
                                                               kMemSkinningTemp, kAllocateOptionNone,
                                                               kSkinningSourceFile, __LINE__));
}

void SkinningJob::FreeBuffer(SkinningJob& job)
{
    FreeWithLabel(job.boneMatrices, kMemSkinningTemp);
    job.boneMatrices = nullptr;
}

void SkinningJob::Clear(SkinningJob& job)
{
    std::memset(&job, 0, sizeof(job));
}

bool SkinMeshOptimized(SkinningJob& job)
{
    if (job.skinTangents && !job.skinNormals)
        return false;
    const int copyFloats = job.copyDataSize / 4;
    if (copyFloats != 2 && copyFloats != 4)
        return false;
    // The kernels assume the packed layout; anything else is the portable loops' job.
    const SkinChannels channels = !job.skinNormals   ? SkinChannels::kPositions
                                  : job.skinTangents ? SkinChannels::kTangents
                                                     : SkinChannels::kNormals;
    const int stride = SkinVertexSize(channels, copyFloats);
    const int copyOffset = job.skinNormals ? 24 : 12;
    if (job.inStride != stride || job.outStride != stride || job.copyDataOffset != copyOffset ||
        job.copyDataSize != copyFloats * 4 || (job.skinNormals && job.normalOffset != 12) ||
        (job.skinTangents && job.tangentOffset != copyOffset + copyFloats * 4))
        return false;

    PrefetchRange(job.boneMatrices, std::min<size_t>(static_cast<size_t>(job.boneCount) * 64, 4096));
    if (job.vertexCount > 1)
        PrefetchRange(static_cast<const uint8_t*>(job.inVertices) + job.inStride,
                      std::min<size_t>(static_cast<size_t>(job.inStride) * (job.vertexCount - 1), 512));
    const SkinVerticesKernel kernel = GetSkinVerticesKernel(job.bonesPerVertex, channels, copyFloats);
    if (kernel == nullptr)
        return true;
    const uint8_t* inBegin = static_cast<const uint8_t*>(job.inVertices);
    kernel(job.boneMatrices, inBegin, inBegin + static_cast<size_t>(stride) * job.vertexCount, job.skin,
           job.outVertices);
    return true;
}

void SkinMeshPortable(SkinningJob& job)
{
    switch (job.bonesPerVertex)
    {
        case 1: SkinVerticesPortableByChannels<int32_t>(job); break;
        case 2: SkinVerticesPortableByChannels<BoneInfluence2>(job); break;
        case 4: SkinVerticesPortableByChannels<BoneInfluence>(job); break;
        default: break;
    }
}

bool SkinMesh(SkinningJob& job)
{
    if (!SkinMeshOptimized(job))
        SkinMeshPortable(job);
    return true;
}

void CalculateNormals(const uint8_t* positions, int positionStride, const uint32_t* triangles, int vertexCount,
                      int triangleCount, uint8_t* normals, int normalStride)
{
    auto position = [&](uint32_t index) {
        Vector3f p;
        std::memcpy(&p, positions + static_cast<size_t>(index) * positionStride, sizeof(p));
        return p;
    };
    auto normalAt = [&](int index) { return normals + static_cast<size_t>(index) * normalStride; };
    const Vector3f zero(0.0f, 0.0f, 0.0f);
    for (int vertex = 0; vertex < vertexCount; ++vertex)
        std::memcpy(normalAt(vertex), &zero, sizeof(zero));
    for (int triangle = 0; triangle < triangleCount; ++triangle)
    {
        const uint32_t* corner = triangles + triangle * 3;
        const Vector3f p0 = position(corner[0]);
        const Vector3f n = Cross(position(corner[1]) - p0, position(corner[2]) - p0);
        for (int k = 0; k < 3; ++k)
        {
            Vector3f sum;
            std::memcpy(&sum, normalAt(static_cast<int>(corner[k])), sizeof(sum));
            sum += n;
            std::memcpy(normalAt(static_cast<int>(corner[k])), &sum, sizeof(sum));
        }
    }
    for (int vertex = 0; vertex < vertexCount; ++vertex)
    {
        Vector3f n;
        std::memcpy(&n, normalAt(vertex), sizeof(n));
        n = NormalizeFast(n);
        std::memcpy(normalAt(vertex), &n, sizeof(n));
    }
}
