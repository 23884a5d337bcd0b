#pragma once

// Building one mesh out of several: CombineMeshes for scripts, and the two
// steps of static batching (vertices of many instances in one space, then
// one submesh of indices per instance). Instances without a mesh are skipped.
// Combined meshes use 16-bit indices, so more than 65535 combined vertices
// are refused rather than wrapped.

#include <string>
#include <vector>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

class Mesh;

struct CombineInstance
{
    Mesh* mesh = nullptr;
    int subMeshIndex = 0;
    Matrix4x4f transform;
};

struct MeshInstance
{
    Mesh* mesh = nullptr;
    Matrix4x4f transform;
    // Lightmap tiling (x, y) and offset (z, w) applied to the second uv set.
    Vector4f lightmapTilingOffset{1, 1, 0, 0};
};

struct SubMeshInstance
{
    Mesh* mesh = nullptr;
    int vertexOffset = 0;
    int subMeshIndex = 0;
    // A mirrored instance: every triangle's winding is reversed.
    bool flip = false;
};

// False (after logging) with the output unchanged when an input is the
// output, a submesh index is out of range or the vertices would not fit.
bool CombineMeshes(const std::vector<CombineInstance>& instances, Mesh& output, bool mergeSubMeshes,
                   bool useMatrices);
bool CombineVerticesForStaticBatching(const std::vector<MeshInstance>& instances, const std::string& name,
                                      Mesh& output);
void CombineIndicesForStaticBatching(const std::vector<SubMeshInstance>& instances, bool generateStrips, Mesh& mesh);
