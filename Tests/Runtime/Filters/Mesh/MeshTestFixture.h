#pragma once

// A registered object system with meshes, mesh filters and a listener
// component that records the mesh messages it hears, plus helpers that build
// small meshes and run them through the binary transfers.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Filters/Mesh/LodMesh.h"

class MeshMessageListener : public Zorvo::Component
{
    ZORVO_DECLARE_OBJECT_CLASS(MeshMessageListener, Zorvo::Component, 211, false)
public:
    explicit MeshMessageListener(MemoryLabel label) : Zorvo::Component(label), node(this) {}

    std::vector<std::string> received;
    Mesh::UserNode node;
    // Unlinks itself from the mesh on the first "OnDidModifyMesh" it hears.
    bool unlinkOnModify = false;
    // As a mesh receiver of mesh filters: the mesh it was handed, and how often.
    PPtr<Mesh> shownMesh;
    int meshAssignments = 0;
};

class MeshTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new mesh owned by the fixture, reset as the engine makes them.
    Mesh& MakeMesh(const std::string& name = "mesh");
    MeshMessageListener& MakeListener(Mesh& mesh);
    // Positions (i, 2i, -i) for i = 0..count-1 and a triangle list over them.
    Mesh& MakeMeshWithTriangles(int vertexCount, const std::vector<uint32_t>& triangles);
    template<class T>
    T& Track(T* object)
    {
        m_Objects.push_back(object);
        return *object;
    }

    std::vector<Object*> m_Objects;
};

// The mesh's binary form, and a mesh read back from bytes.
std::vector<uint8_t> WriteMesh(Mesh& mesh);
void ReadMesh(Mesh& mesh, const std::vector<uint8_t>& bytes);
