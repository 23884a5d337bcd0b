#include "Runtime/Filters/Mesh/MeshFilter.h"

#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TransferNameConversions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(MeshFilter, "Runtime/Filters/Mesh/MeshFilter")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(MeshFilter)

void MeshFilter::InitializeClass()
{
    RegisterFieldRename("MeshFilter", "m_LodMesh", "m_Mesh");
    RegisterTypeNameEquivalence("PPtr<LodMesh>", "PPtr<Mesh>");
}

Mesh* MeshFilter::GetInstantiatedMesh()
{
    Mesh* mesh = Mesh::GetInstantiatedMesh(m_Mesh, *this);
    if (mesh != static_cast<Mesh*>(m_Mesh))
        SetSharedMesh(mesh);
    return mesh;
}
