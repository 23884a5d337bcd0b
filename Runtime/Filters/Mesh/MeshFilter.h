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

    void AfterLoad(int mode) override;

    PPtr<Mesh> GetSharedMesh() const { return m_Mesh; }
    // Stores the mesh and hands it to the game object's renderer.
    void SetSharedMesh(PPtr<Mesh> mesh);
    void SetSharedMesh(Mesh* mesh) { SetSharedMesh(PPtr<Mesh>(mesh)); }
    void AssignMeshToRenderer();
    // The renderer's side of the hand-over: the renderer classes are built on
    // this library, so the mesh renderer installs it at class initialisation.
    using RendererMeshAssigner = void (*)(Zorvo::GameObject& gameObject, PPtr<Mesh> mesh);
    static void SetRendererMeshAssigner(RendererMeshAssigner assigner);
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
