#include "Runtime/Filters/Mesh/MeshFilter.h"

#include "Tests/Runtime/Filters/Mesh/MeshTestFixture.h"

namespace
{
// The listener stands in for the mesh renderer: the filter hands it its mesh.
class MeshFilterTest : public MeshTest
{
protected:
    void SetUp() override
    {
        MeshTest::SetUp();
        MeshFilter::RegisterMeshReceiver(
            {MeshMessageListener::kClassID,
             [](Zorvo::Component& receiver) { return static_cast<MeshMessageListener&>(receiver).shownMesh; },
             [](Zorvo::Component& receiver, PPtr<Mesh> mesh) {
                 auto& listener = static_cast<MeshMessageListener&>(receiver);
                 listener.shownMesh = mesh;
                 ++listener.meshAssignments;
             }});
        m_GameObject = &Track(static_cast<Zorvo::GameObject*>(
            CreateObjectFromClassID(Zorvo::GameObject::kClassID, 0, kMemBaseObject, CreateLocked)));
        m_GameObject->Reset();
        m_GameObject->Activate();
    }

    template<class T>
    T& Add()
    {
        auto& component = Track(static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemBaseObject, CreateLocked)));
        component.Reset();
        m_GameObject->AddComponentInternal(&component);
        return component;
    }

    Zorvo::GameObject* m_GameObject = nullptr;
};

TEST_F(MeshFilterTest, SettingTheMeshHandsItToTheRenderer)
{
    auto& renderer = Add<MeshMessageListener>();
    auto& filter = Add<MeshFilter>();
    Mesh& mesh = MakeMesh();
    filter.SetSharedMesh(&mesh);
    EXPECT_EQ(static_cast<Mesh*>(renderer.shownMesh), &mesh);
    filter.SetSharedMesh(static_cast<Mesh*>(nullptr));
    EXPECT_EQ(renderer.shownMesh.GetInstanceID(), 0);
}

TEST_F(MeshFilterTest, ARendererAddedLaterReceivesTheMeshAtOnce)
{
    auto& filter = Add<MeshFilter>();
    Mesh& mesh = MakeMesh();
    filter.SetSharedMesh(&mesh);
    auto& renderer = Add<MeshMessageListener>();
    EXPECT_EQ(static_cast<Mesh*>(renderer.shownMesh), &mesh);
    EXPECT_EQ(renderer.meshAssignments, 1);
}

TEST_F(MeshFilterTest, LoadingAssignsOnlyAMeshTheRendererLacks)
{
    auto& renderer = Add<MeshMessageListener>();
    auto& filter = Add<MeshFilter>();
    Mesh& mesh = MakeMesh();
    filter.SetSharedMesh(&mesh);
    const int assignments = renderer.meshAssignments;
    filter.AfterLoad(0);
    EXPECT_EQ(renderer.meshAssignments, assignments);
    renderer.shownMesh = PPtr<Mesh>();
    filter.AfterLoad(0);
    EXPECT_EQ(static_cast<Mesh*>(renderer.shownMesh), &mesh);
}

TEST_F(MeshFilterTest, TheInstantiatedMeshReachesTheRenderer)
{
    auto& renderer = Add<MeshMessageListener>();
    auto& filter = Add<MeshFilter>();
    Mesh* instance = filter.GetInstantiatedMesh();
    ASSERT_NE(instance, nullptr);
    Track(instance);
    EXPECT_EQ(static_cast<Mesh*>(renderer.shownMesh), instance);
}
} // namespace
