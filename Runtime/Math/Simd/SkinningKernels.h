#pragma once

// CPU skinning kernels by one, two or four bones. Each assumes the packed
// skin vertex layout: position (12 bytes), normal (12, when skinned), a
// copied block of 2 or 4 floats, tangent (16, when skinned); input and
// output share that layout and stride and must not overlap. Bone indices are
// trusted: whoever builds the influences validates them.

#include <cstdint>

struct Matrix4x4f;

struct BoneInfluence2
{
    float weight[2];
    int32_t boneIndex[2];
};

struct BoneInfluence
{
    float weight[4];
    int32_t boneIndex[4];
};

enum class SkinChannels
{
    kPositions,
    kNormals,
    kTangents,
};

// inEnd = inBegin + stride * vertex count; influences point at int32 bone
// indices, BoneInfluence2 or BoneInfluence records by bones per vertex.
using SkinVerticesKernel = void (*)(const Matrix4x4f* bones, const void* inBegin, const void* inEnd, const void* influences, void* out);

// The kernel for a layout at the current level; null when no kernel exists
// (bones per vertex other than 1, 2, 4 or a copy count other than 2, 4).
SkinVerticesKernel GetSkinVerticesKernel(int bonesPerVertex, SkinChannels channels, int copyFloats);

// Bytes per vertex of the layout above.
constexpr int SkinVertexSize(SkinChannels channels, int copyFloats)
{
    return 12 + (channels != SkinChannels::kPositions ? 12 : 0) + copyFloats * 4 + (channels == SkinChannels::kTangents ? 16 : 0);
}

template<int Bones, SkinChannels Channels, int CopyFloats>
void SkinVerticesDispatch(const Matrix4x4f* bones, const void* inBegin, const void* inEnd, const void* influences, void* out)
{
    GetSkinVerticesKernel(Bones, Channels, CopyFloats)(bones, inBegin, inEnd, influences, out);
}

inline constexpr auto& SkinVertices1BonePositions2 = SkinVerticesDispatch<1, SkinChannels::kPositions, 2>;
inline constexpr auto& SkinVertices1BonePositions4 = SkinVerticesDispatch<1, SkinChannels::kPositions, 4>;
inline constexpr auto& SkinVertices1BoneNormals2 = SkinVerticesDispatch<1, SkinChannels::kNormals, 2>;
inline constexpr auto& SkinVertices1BoneNormals4 = SkinVerticesDispatch<1, SkinChannels::kNormals, 4>;
inline constexpr auto& SkinVertices1BoneTangents2 = SkinVerticesDispatch<1, SkinChannels::kTangents, 2>;
inline constexpr auto& SkinVertices1BoneTangents4 = SkinVerticesDispatch<1, SkinChannels::kTangents, 4>;
inline constexpr auto& SkinVertices2BonesPositions2 = SkinVerticesDispatch<2, SkinChannels::kPositions, 2>;
inline constexpr auto& SkinVertices2BonesPositions4 = SkinVerticesDispatch<2, SkinChannels::kPositions, 4>;
inline constexpr auto& SkinVertices2BonesNormals2 = SkinVerticesDispatch<2, SkinChannels::kNormals, 2>;
inline constexpr auto& SkinVertices2BonesNormals4 = SkinVerticesDispatch<2, SkinChannels::kNormals, 4>;
inline constexpr auto& SkinVertices2BonesTangents2 = SkinVerticesDispatch<2, SkinChannels::kTangents, 2>;
inline constexpr auto& SkinVertices2BonesTangents4 = SkinVerticesDispatch<2, SkinChannels::kTangents, 4>;
inline constexpr auto& SkinVertices4BonesPositions2 = SkinVerticesDispatch<4, SkinChannels::kPositions, 2>;
inline constexpr auto& SkinVertices4BonesPositions4 = SkinVerticesDispatch<4, SkinChannels::kPositions, 4>;
inline constexpr auto& SkinVertices4BonesNormals2 = SkinVerticesDispatch<4, SkinChannels::kNormals, 2>;
inline constexpr auto& SkinVertices4BonesNormals4 = SkinVerticesDispatch<4, SkinChannels::kNormals, 4>;
inline constexpr auto& SkinVertices4BonesTangents2 = SkinVerticesDispatch<4, SkinChannels::kTangents, 2>;
inline constexpr auto& SkinVertices4BonesTangents4 = SkinVerticesDispatch<4, SkinChannels::kTangents, 4>;
