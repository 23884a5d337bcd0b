#pragma once

// CompressedMesh: the stored form of a mesh whose compression level is not 0.
// Positions, texture coordinates, normals, tangents, colours, skin and
// indices are quantised into packed bit vectors on writing and expanded into
// ordinary vertex data on reading. It lives for one transfer only.

#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Utilities/PackedBitVector.h"

class Mesh;

class CompressedMesh
{
public:
    void Compress(Mesh& mesh, int level);
    // Rebuilds the mesh's indices, vertices, skin and (older data) bind
    // poses; false (after logging) when the stored vectors are malformed,
    // and the mesh is then left empty by its reader.
    bool Decompress(Mesh& mesh) const;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Vertices, "m_Vertices");
        transfer.Transfer(m_UV, "m_UV");
        transfer.Transfer(m_BindPoses, "m_BindPoses");
        transfer.Transfer(m_Normals, "m_Normals");
        transfer.Transfer(m_Tangents, "m_Tangents");
        transfer.Transfer(m_Weights, "m_Weights");
        transfer.Transfer(m_NormalSigns, "m_NormalSigns");
        transfer.Transfer(m_TangentSigns, "m_TangentSigns");
        transfer.Transfer(m_BoneIndices, "m_BoneIndices");
        transfer.Transfer(m_Triangles, "m_Triangles");
        transfer.Transfer(m_Colors, "m_Colors");
    }
    static const char* GetTypeString() { return "CompressedMesh"; }

    PackedBitVectorFloats m_Vertices;
    PackedBitVectorFloats m_UV;
    PackedBitVectorFloats m_BindPoses;
    PackedBitVectorFloats m_Normals;
    PackedBitVectorFloats m_Tangents;
    PackedBitVectorInts m_Weights;
    PackedBitVectorInts m_NormalSigns;
    PackedBitVectorInts m_TangentSigns;
    PackedBitVectorInts m_BoneIndices;
    PackedBitVectorInts m_Triangles;
    PackedBitVectorInts m_Colors;
};

template<> inline constexpr bool kMightContainPPtr<CompressedMesh> = false;
