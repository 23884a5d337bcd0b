#pragma once

// Layer: CPU skinning, below the graphics device and the rest of Runtime/Filters/Mesh (Tests/Layers/LayerOrder.cmake).
// CPU skinning of one mesh per job: the skinned renderer fills a job with the
// frame's bone matrices and the mesh's vertices and skin, the device runs
// SkinMesh on it. Packed layouts go to the vector kernels, every other layout
// to the portable loops; both give the same results.

#include <cstdint>

struct Matrix4x4f;
class VertexData;

struct SkinningJob
{
    int32_t bonesPerVertex;  // 1, 2 or 4
    // 1: int32 bone index per vertex; 2: BoneInfluence2; 4: BoneInfluence.
    const void* skin;
    int32_t boneCount;
    const void* inVertices;
    void* outVertices;
    int32_t inStride;
    int32_t outStride;
    // The block between the normal (or position) and the tangent, copied as is.
    int32_t copyDataOffset;
    int32_t copyDataSize;
    int32_t normalOffset;
    int32_t tangentOffset;
    uint8_t skinNormals;
    uint8_t skinTangents;
    int32_t vertexCount;
    const VertexData* vertexData;
    // boneCount matrices, 64-byte aligned, owned by the job.
    Matrix4x4f* boneMatrices;

    static void AllocateBoneMatrices(SkinningJob& job, int boneCount);
    static void FreeBuffer(SkinningJob& job);
    static void Clear(SkinningJob& job);
};

bool SkinMesh(SkinningJob& job);
// False when the layout is not one the kernels handle.
bool SkinMeshOptimized(SkinningJob& job);
void SkinMeshPortable(SkinningJob& job);

// Area-weighted vertex normals of a triangle list; unused vertices get (0, 0, 0).
void CalculateNormals(const uint8_t* positions, int positionStride, const uint32_t* triangles, int vertexCount,
                      int triangleCount, uint8_t* normals, int normalStride);
