#include "Tests/Runtime/Filters/Mesh/MeshTestFixture.h"

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Math/Vector3.h"
#include "Tests/Runtime/Serialize/TransferTestHelpers.h"
#include "Tests/Support/ClassStartUp.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(MeshMessageListener, "Tests/Runtime/Filters/Mesh/MeshTestFixture.cpp")

namespace
{
template<const MessageIdentifier& kMessage>
void Record(Zorvo::Component* receiver, int, MessageData&)
{
    auto* listener = static_cast<MeshMessageListener*>(receiver);
    listener->received.push_back(kMessage.messageName);
    if (listener->unlinkOnModify && &kMessage == &kOnDidModifyMesh)
        listener->node.Unlink();
}
} // namespace

void MeshTest::SetUp()
{
    RegisterGameObjectClasses();
    RegisterClass_Mesh();
    RegisterClass_MeshFilter();
    RegisterClass_MeshMessageListener();
    StartRegisteredClasses([] {
        Zorvo::GameObject::RegisterMessageHandler(MeshMessageListener::kClassID, kOnDidModifyMesh,
                                                  &Record<kOnDidModifyMesh>, kMessageParameterNone);
        Zorvo::GameObject::RegisterMessageHandler(MeshMessageListener::kClassID, kOnDidModifyMeshBounds,
                                                  &Record<kOnDidModifyMeshBounds>, kMessageParameterNone);
        Zorvo::GameObject::RegisterMessageHandler(MeshMessageListener::kClassID, kOnDidModifyMeshDelete,
                                                  &Record<kOnDidModifyMeshDelete>, kMessageParameterNone);
    });
}

void MeshTest::TearDown()
{
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        Object::Delete(*it);
    m_Objects.clear();
    Object::CallClassCleanupFunctions();
    Zorvo::ResetGameObjectStateForTests();
    ResetObjectSystemForTests();
}

Mesh& MeshTest::MakeMesh(const std::string& name)
{
    auto& mesh = Track(static_cast<Mesh*>(CreateObjectFromClassID(Mesh::kClassID, 0, kMemBaseObject, CreateLocked)));
    mesh.Reset();
    mesh.SetName(name);
    mesh.AfterLoad(4);
    return mesh;
}

MeshMessageListener& MeshTest::MakeListener(Mesh& mesh)
{
    auto& listener = Track(static_cast<MeshMessageListener*>(
        CreateObjectFromClassID(MeshMessageListener::kClassID, 0, kMemBaseObject, CreateLocked)));
    mesh.AddUser(listener.node);
    return listener;
}

Mesh& MeshTest::MakeMeshWithTriangles(int vertexCount, const std::vector<uint32_t>& triangles)
{
    Mesh& mesh = MakeMesh();
    std::vector<Vector3f> positions;
    for (int i = 0; i < vertexCount; ++i)
        positions.emplace_back(static_cast<float>(i), 2.0f * i, -static_cast<float>(i));
    mesh.SetVertices(positions.data(), vertexCount);
    EXPECT_TRUE(mesh.SetTriangles(triangles.data(), static_cast<int>(triangles.size()), 0, 0));
    return mesh;
}

std::vector<uint8_t> WriteMesh(Mesh& mesh)
{
    return WriteToBytes(mesh);
}

void ReadMesh(Mesh& mesh, const std::vector<uint8_t>& bytes)
{
    ReadFromBytes(mesh, bytes);
}
