// libFuzzer target: any bytes as a stored mesh, read with the mesh's own
// transfer (plain or compressed, as the stored level says), then every
// operation that walks its indices, streams and skin. A mesh that fails its
// checks after reading is empty, so none of these may leave its data.
//
// With ZORVO_MESH_FUZZ_SEEDS=DIR the target writes its seed corpus there
// (a skinned strip stored plain, a sphere stored at each compression level)
// and exits.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Tests/Fuzz/StoredObjectFuzz.h"
#include "Tests/Support/ClassStartUp.h"
#include "Tools/ContentBuilder/MeshObjectBuilders.h"

namespace
{
Mesh* NewMesh()
{
    auto* mesh = static_cast<Mesh*>(CreateObjectFromClassID(Mesh::kClassID, 0, kMemBaseObject, CreateLocked));
    mesh->Reset();
    return mesh;
}

void WriteSeed(const std::string& folder, const char* name, const char* shape, uint8_t compression)
{
    Mesh* mesh = NewMesh();
    std::string error;
    BuildMeshShape(shape, *mesh, error);
    mesh->SetMeshCompression(compression);
    WriteSeedFile(folder + "/" + name, *mesh);
    Object::Delete(mesh);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    RegisterGameObjectClasses();
    RegisterClass_Mesh();
    StartRegisteredClasses();
    if (const char* seeds = getenv("ZORVO_MESH_FUZZ_SEEDS"))
    {
        WriteSeed(seeds, "strip-plain", "skinnedStrip", 0);
        WriteSeed(seeds, "sphere-1", "sphere", 1);
        WriteSeed(seeds, "sphere-3", "sphere", 3);
        WriteSeed(seeds, "cube-2", "cube", 2);
        exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Mesh* mesh = NewMesh();
    ReadStoredObject(data, size, *mesh);
    std::vector<uint32_t> triangles;
    mesh->GetTriangles(triangles);
    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    mesh->GetSkinData(1);
    mesh->GetSkinData(2);
    mesh->GetMaxBoneIndex();
    mesh->GetBoneBounds();
    uint32_t triangle[3];
    mesh->ExtractTriangle(0, triangle);
    VertexBufferData vertices;
    uint32_t missing = 0;
    mesh->GetVertexBufferData(vertices, kChannelMaskAll, missing);
    Object::Delete(mesh);
    return 0;
}
