#pragma once

// MeshFilter: the component that names the mesh its game object shows. It
// pushes that mesh to the components of its game object that draw or emit it
// (the mesh renderer, the mesh particle emitter), which therefore never look
// the filter up themselves.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Filters/Mesh/LodMesh.h"

// How the filter reads and sets the mesh of a component class that shows it;
// that class registers one in its InitializeClass.
struct MeshReceiver
{
    int classID;
    PPtr<Mesh> (*getMesh)(Zorvo::Component& receiver);
    void (*setMesh)(Zorvo::Component& receiver, PPtr<Mesh> mesh);
};

class MeshFilter : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(MeshFilter, Zorvo::Component, 33, false)
    ZORVO_DECLARE_SERIALIZE(MeshFilter)
public:
    explicit MeshFilter(MemoryLabel label) : Zorvo::Component(label) {}

    // Data stored under the older field and type names reads into m_Mesh; a
    // component added later to the game object receives the mesh at once.
    static void InitializeClass();
    static void CleanupClass();
    // A second registration for the same class replaces the first.
    static void RegisterMeshReceiver(const MeshReceiver& receiver);

    void AfterLoad(int mode) override;

    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    // Stores the mesh and hands it to every receiver on the game object.
    void SetSharedMesh(PPtr<Mesh> mesh);
    void SetSharedMesh(Mesh* mesh) { SetSharedMesh(PPtr<Mesh>(mesh)); }
    // The filter's own copy of its mesh, made on first use and kept from then on.
    Mesh* GetInstantiatedMesh();
    // Hands the mesh to the receivers whose mesh differs from it.
    void AssignMeshToRenderer();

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
