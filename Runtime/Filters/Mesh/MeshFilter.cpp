#include "Runtime/Filters/Mesh/MeshFilter.h"

#include <vector>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TransferNameConversions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(MeshFilter, "Runtime/Filters/Mesh/MeshFilter")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(MeshFilter)

namespace
{
// In registration order: the renderer is told before the particle emitter.
std::vector<MeshReceiver>& Receivers()
{
    static std::vector<MeshReceiver> receivers;
    return receivers;
}

void OnDidAddComponent(Zorvo::Component* receiver, int, MessageData&)
{
    static_cast<MeshFilter*>(receiver)->AssignMeshToRenderer();
}
} // namespace

void MeshFilter::InitializeClass()
{
    RegisterFieldRename("MeshFilter", "m_LodMesh", "m_Mesh");
    RegisterTypeNameEquivalence("PPtr<LodMesh>", "PPtr<Mesh>");
    Zorvo::GameObject::RegisterMessageHandler(kClassID, kOnDidAddComponent, &OnDidAddComponent,
                                              Zorvo::Component::kClassID);
}

void MeshFilter::CleanupClass()
{
    Receivers().clear();
}

void MeshFilter::RegisterMeshReceiver(const MeshReceiver& receiver)
{
    for (MeshReceiver& existing : Receivers())
        if (existing.classID == receiver.classID)
        {
            existing = receiver;
            return;
        }
    Receivers().push_back(receiver);
}

void MeshFilter::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    std::string what;
    if (DescribeUnresolvedReference(m_Mesh.GetInstanceID(), Mesh::kClassID, what))
    {
        const Zorvo::GameObject* gameObject = GetGameObjectPtr();
        ErrorStringObject(FormatString("The mesh filter of '%s' refers to %s where its mesh belongs; it shows no mesh.",
                                       gameObject != nullptr ? gameObject->GetName().c_str() : "",
                                       what.c_str()),
                          GetInstanceID());
    }
    AssignMeshToRenderer();
}

void MeshFilter::SetSharedMesh(PPtr<Mesh> mesh)
{
    m_Mesh = mesh;
    Zorvo::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    for (const MeshReceiver& receiver : Receivers())
        if (Zorvo::Component* component = gameObject->FindComponent(receiver.classID))
            receiver.setMesh(*component, m_Mesh);
}

void MeshFilter::AssignMeshToRenderer()
{
    Zorvo::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    for (const MeshReceiver& receiver : Receivers())
    {
        Zorvo::Component* component = gameObject->FindComponent(receiver.classID);
        if (component != nullptr && !(receiver.getMesh(*component) == m_Mesh))
            receiver.setMesh(*component, m_Mesh);
    }
}

Mesh* MeshFilter::GetInstantiatedMesh()
{
    Mesh* mesh = Mesh::GetInstantiatedMesh(m_Mesh, *this);
    if (mesh != static_cast<Mesh*>(m_Mesh))
        SetSharedMesh(mesh);
    return mesh;
}
