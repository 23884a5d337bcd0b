#pragma once

// Kernels that transform vertices into the dynamic-batching buffer. Input:
// one byte stride for all streams; the position stream holds the position
// followed by the normal (when normals are transformed); the extra stream
// holds colour (4 bytes), uv0 and uv1 (8 bytes each), those present, as one
// block; the tangent stream holds 4 floats. Output is densely packed:
// position, normal, the extra block, tangent.

struct Matrix4x4f;

enum class BatchChannels
{
    kPositions,
    kNormals,
    kTangents,
};

inline constexpr int kBatchExtraVariants = 6;

// posEnd = posBegin + stride * vertex count.
using TransformVerticesKernel = void (*)(const void* posBegin, const void* posEnd, const void* extra, const Matrix4x4f& matrix, void* out, int stride, const void* tangents);

// Entry extraWords (0 to 5, the 4-byte words of the extra block) of the
// table for the channels, at the current level.
TransformVerticesKernel GetTransformVerticesKernel(BatchChannels channels, int extraWords);

template<BatchChannels Channels, int ExtraWords>
void TransformVerticesDispatch(const void* posBegin, const void* posEnd, const void* extra, const Matrix4x4f& matrix, void* out, int stride, const void* tangents)
{
    GetTransformVerticesKernel(Channels, ExtraWords)(posBegin, posEnd, extra, matrix, out, stride, tangents);
}

inline constexpr auto& TransformVerticesPositions0 = TransformVerticesDispatch<BatchChannels::kPositions, 0>;
inline constexpr auto& TransformVerticesPositions1 = TransformVerticesDispatch<BatchChannels::kPositions, 1>;
inline constexpr auto& TransformVerticesPositions2 = TransformVerticesDispatch<BatchChannels::kPositions, 2>;
inline constexpr auto& TransformVerticesPositions3 = TransformVerticesDispatch<BatchChannels::kPositions, 3>;
inline constexpr auto& TransformVerticesPositions4 = TransformVerticesDispatch<BatchChannels::kPositions, 4>;
inline constexpr auto& TransformVerticesPositions5 = TransformVerticesDispatch<BatchChannels::kPositions, 5>;
inline constexpr auto& TransformVerticesNormals0 = TransformVerticesDispatch<BatchChannels::kNormals, 0>;
inline constexpr auto& TransformVerticesNormals1 = TransformVerticesDispatch<BatchChannels::kNormals, 1>;
inline constexpr auto& TransformVerticesNormals2 = TransformVerticesDispatch<BatchChannels::kNormals, 2>;
inline constexpr auto& TransformVerticesNormals3 = TransformVerticesDispatch<BatchChannels::kNormals, 3>;
inline constexpr auto& TransformVerticesNormals4 = TransformVerticesDispatch<BatchChannels::kNormals, 4>;
inline constexpr auto& TransformVerticesNormals5 = TransformVerticesDispatch<BatchChannels::kNormals, 5>;
inline constexpr auto& TransformVerticesTangents0 = TransformVerticesDispatch<BatchChannels::kTangents, 0>;
inline constexpr auto& TransformVerticesTangents1 = TransformVerticesDispatch<BatchChannels::kTangents, 1>;
inline constexpr auto& TransformVerticesTangents2 = TransformVerticesDispatch<BatchChannels::kTangents, 2>;
inline constexpr auto& TransformVerticesTangents3 = TransformVerticesDispatch<BatchChannels::kTangents, 3>;
inline constexpr auto& TransformVerticesTangents4 = TransformVerticesDispatch<BatchChannels::kTangents, 4>;
inline constexpr auto& TransformVerticesTangents5 = TransformVerticesDispatch<BatchChannels::kTangents, 5>;
