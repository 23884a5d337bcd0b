#pragma once

// MeshFilter: the component that names the mesh its game object shows.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Filters/Mesh/LodMesh.h"

class MeshFilter : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(MeshFilter, Zorvo::Component, 33, false)
    ZORVO_DECLARE_SERIALIZE(MeshFilter)
public:
    explicit MeshFilter(MemoryLabel label) : Zorvo::Component(label) {}

    // Data stored under the older field and type names reads into m_Mesh.
    static void InitializeClass();
    static void CleanupClass() {}

    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    void SetSharedMesh(PPtr<Mesh> mesh) { m_Mesh = mesh; }
    void SetSharedMesh(Mesh* mesh) { m_Mesh = PPtr<Mesh>(mesh); }
    // The filter's own copy of its mesh, made on first use and kept from then on.
    Mesh* GetInstantiatedMesh();

private:
    PPtr<Mesh> m_Mesh;
};

template<class TransferFunction>
void MeshFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Mesh, "m_Mesh", 2048);
}

ZORVO_DECLARE_CLASS_REGISTRATION(MeshFilter);
