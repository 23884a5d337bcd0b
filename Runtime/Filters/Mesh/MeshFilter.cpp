#include "Runtime/Filters/Mesh/MeshFilter.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TransferNameConversions.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(MeshFilter, "Runtime/Filters/Mesh/MeshFilter")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(MeshFilter)

extern MessageIdentifier kOnDidAddComponent;

namespace
{
MeshFilter::RendererMeshAssigner s_RendererMeshAssigner = nullptr;
}

void MeshFilter::InitializeClass()
{
    RegisterFieldRename("MeshFilter", "m_LodMesh", "m_Mesh");
    RegisterTypeNameEquivalence("PPtr<LodMesh>", "PPtr<Mesh>");
    // A renderer added later receives the mesh too.
    Zorvo::GameObject::RegisterMessageHandler(
        kClassID, kOnDidAddComponent,
        [](Zorvo::Component* receiver, int, MessageData&) { static_cast<MeshFilter*>(receiver)->AssignMeshToRenderer(); },
        Zorvo::Component::kClassID);
}

void MeshFilter::SetRendererMeshAssigner(RendererMeshAssigner assigner)
{
    s_RendererMeshAssigner = assigner;
}

void MeshFilter::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    AssignMeshToRenderer();
}

void MeshFilter::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    AssignMeshToRenderer();
}

void MeshFilter::AssignMeshToRenderer()
{
    if (Zorvo::GameObject* gameObject = GetGameObjectPtr(); gameObject != nullptr && s_RendererMeshAssigner != nullptr)
        s_RendererMeshAssigner(*gameObject, m_Mesh);
}

Mesh* MeshFilter::GetInstantiatedMesh()
{
    Mesh* mesh = Mesh::GetInstantiatedMesh(m_Mesh, *this);
    if (mesh != static_cast<Mesh*>(m_Mesh))
        SetSharedMesh(mesh);
    return mesh;
}
