#pragma once

// Private to the kernels: the table of bodies for one instruction set, and
// the vertex layouts and loops both sets share. Each instruction set is a
// struct of static members; MakeKernelSet builds its table, so the plain and
// the vector tables cannot list different variants.

#include "Runtime/Math/Simd/BatchingKernels.h"
#include "Runtime/Math/Simd/SkinningKernels.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

struct Matrix4x4f;

inline constexpr int kSkinBoneVariants = 3;    // 1, 2, 4 bones
inline constexpr int kSkinChannelVariants = 3; // positions, normals, tangents
inline constexpr int kSkinCopyVariants = 2;    // 2, 4 floats
inline constexpr int kBatchChannelVariants = 3;

struct KernelSet
{
    void (*copyMatrix)(const float* src, float* dst);
    void (*transposeMatrix4x4)(const Matrix4x4f* src, Matrix4x4f* dst);
    void (*multiplyMatrices4x4)(const Matrix4x4f* lhs, const Matrix4x4f* rhs, Matrix4x4f* out);
    void (*multiplyMatrixArrayWithBase4x4)(const Matrix4x4f* base, const Matrix4x4f* a, const Matrix4x4f* b, Matrix4x4f* out, size_t count);
    std::array<std::array<std::array<SkinVerticesKernel, kSkinCopyVariants>, kSkinChannelVariants>, kSkinBoneVariants> skin;
    std::array<std::array<TransformVerticesKernel, kBatchExtraVariants>, kBatchChannelVariants> transformVertices;
};

extern const KernelSet kPlainKernels;
extern const KernelSet kSSE2Kernels;

// The set of the current SimdLevel.
const KernelSet& GetActiveKernels();

template<int Bones> struct SkinInfluence;
template<> struct SkinInfluence<1> { using Type = int32_t; };
template<> struct SkinInfluence<2> { using Type = BoneInfluence2; };
template<> struct SkinInfluence<4> { using Type = BoneInfluence; };

template<SkinChannels Channels, int CopyFloats>
struct SkinLayout
{
    static constexpr bool kHasNormals = Channels != SkinChannels::kPositions;
    static constexpr bool kHasTangents = Channels == SkinChannels::kTangents;
    static constexpr int kNormalOffset = 12;
    static constexpr int kCopyOffset = kHasNormals ? 24 : 12;
    static constexpr int kCopyBytes = CopyFloats * 4;
    static constexpr int kTangentOffset = kCopyOffset + kCopyBytes;
    static constexpr int kStride = SkinVertexSize(Channels, CopyFloats);
};

template<BatchChannels Channels>
struct BatchLayout
{
    static constexpr bool kHasNormals = Channels != BatchChannels::kPositions;
    static constexpr bool kHasTangents = Channels == BatchChannels::kTangents;
};

// The vertex loops both sets share; Isa supplies the per-vertex steps:
// LoadColumns, BlendBones, TransformPoint, TransformDirection,
// TransformTangent and the prefetch hints.
template<class Isa, int Bones, SkinChannels Channels, int CopyFloats>
void SkinVerticesLoop(const Matrix4x4f* bones, const void* inBegin, const void* inEnd, const void* influences, void* out)
{
    using Layout = SkinLayout<Channels, CopyFloats>;
    using Influence = typename SkinInfluence<Bones>::Type;
    const uint8_t* in = static_cast<const uint8_t*>(inBegin);
    const uint8_t* end = static_cast<const uint8_t*>(inEnd);
    const Influence* influence = static_cast<const Influence*>(influences);
    uint8_t* o = static_cast<uint8_t*>(out);
    for (; in < end; in += Layout::kStride, o += Layout::kStride, ++influence)
    {
        Isa::template PrefetchSkinInput<Bones>(in, influence);
        const auto m = Isa::BlendBones(bones, *influence);
        Isa::TransformPoint(m, in, o);
        if constexpr (Layout::kHasNormals)
            Isa::TransformDirection(m, in + Layout::kNormalOffset, o + Layout::kNormalOffset);
        std::memcpy(o + Layout::kCopyOffset, in + Layout::kCopyOffset, Layout::kCopyBytes);
        if constexpr (Layout::kHasTangents)
            Isa::TransformTangent(m, in + Layout::kTangentOffset, o + Layout::kTangentOffset);
    }
}

template<class Isa, BatchChannels Channels, int ExtraWords>
void TransformVerticesLoop(const void* posBegin, const void* posEnd, const void* extra, const Matrix4x4f& matrix, void* out, int stride, const void* tangents)
{
    using Layout = BatchLayout<Channels>;
    const auto m = Isa::LoadColumns(matrix);
    const uint8_t* position = static_cast<const uint8_t*>(posBegin);
    const uint8_t* end = static_cast<const uint8_t*>(posEnd);
    const uint8_t* extraBytes = static_cast<const uint8_t*>(extra);
    const uint8_t* tangent = static_cast<const uint8_t*>(tangents);
    uint8_t* o = static_cast<uint8_t*>(out);
    for (; position < end; position += stride)
    {
        Isa::PrefetchBatchInput(position);
        Isa::TransformPoint(m, position, o);
        o += 12;
        if constexpr (Layout::kHasNormals)
        {
            Isa::TransformDirection(m, position + 12, o);
            o += 12;
        }
        if constexpr (ExtraWords > 0)
        {
            std::memcpy(o, extraBytes, ExtraWords * 4);
            o += ExtraWords * 4;
            extraBytes += stride;
        }
        if constexpr (Layout::kHasTangents)
        {
            Isa::TransformTangent(m, tangent, o);
            o += 16;
            tangent += stride;
        }
    }
}

template<class Isa, int Bones, SkinChannels Channels>
constexpr std::array<SkinVerticesKernel, kSkinCopyVariants> MakeSkinCopyRow()
{
    return {&SkinVerticesLoop<Isa, Bones, Channels, 2>, &SkinVerticesLoop<Isa, Bones, Channels, 4>};
}

template<class Isa, int Bones>
constexpr std::array<std::array<SkinVerticesKernel, kSkinCopyVariants>, kSkinChannelVariants> MakeSkinChannelRow()
{
    return {MakeSkinCopyRow<Isa, Bones, SkinChannels::kPositions>(),
            MakeSkinCopyRow<Isa, Bones, SkinChannels::kNormals>(),
            MakeSkinCopyRow<Isa, Bones, SkinChannels::kTangents>()};
}

template<class Isa, BatchChannels Channels, size_t... ExtraWords>
constexpr std::array<TransformVerticesKernel, kBatchExtraVariants> MakeTransformRow(std::index_sequence<ExtraWords...>)
{
    static_assert(sizeof...(ExtraWords) == kBatchExtraVariants);
    return {&TransformVerticesLoop<Isa, Channels, static_cast<int>(ExtraWords)>...};
}

template<class Isa>
constexpr KernelSet MakeKernelSet()
{
    constexpr auto extras = std::make_index_sequence<kBatchExtraVariants>();
    return KernelSet{
        &Isa::CopyMatrix,
        &Isa::TransposeMatrix4x4,
        &Isa::MultiplyMatrices4x4,
        &Isa::MultiplyMatrixArrayWithBase4x4,
        {MakeSkinChannelRow<Isa, 1>(), MakeSkinChannelRow<Isa, 2>(), MakeSkinChannelRow<Isa, 4>()},
        {MakeTransformRow<Isa, BatchChannels::kPositions>(extras),
         MakeTransformRow<Isa, BatchChannels::kNormals>(extras),
         MakeTransformRow<Isa, BatchChannels::kTangents>(extras)},
    };
}
