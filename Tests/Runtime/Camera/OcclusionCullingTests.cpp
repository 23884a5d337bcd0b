#include "Runtime/Camera/OcclusionPortal.h"

#include "Platform/Occlusion/OcclusionData.h"
#include "Runtime/Camera/OcclusionArea.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Tests/Runtime/Camera/CullingSceneFixture.h"
#include "Tests/Support/LogRecorder.h"
#include "Tools/OcclusionWriter/OcclusionWriter.h"

namespace
{
// Two rooms along z: A [0, 10] holds object 1, B [10, 20] object 0, with a
// door between them (portal 0); each room sees only its own object.
const char* kTwoRooms = R"({
  "version": 2,
  "objects": [0, 1],
  "cells": [
    {"min": [-10, -10, 0], "max": [10, 10, 10], "visible": [1]},
    {"min": [-10, -10, 10], "max": [10, 10, 20], "visible": [0]}],
  "portals": [{"index": 2, "min": [-1, -1, 9.9], "max": [1, 1, 10.1], "cells": [0, 1]}]
})";

class OcclusionCullingTest : public CullingSceneTest
{
protected:
    void SetUp() override
    {
        CullingSceneTest::SetUp();
        m_Near = &AddRenderer("Near", Vector3f(0, 0, 5));
        m_Behind = &AddRenderer("Behind", Vector3f(0, 0, 15));
        Transform& door = MakeTransform("Door");
        m_Portal = &AddTestComponent<OcclusionPortal>(door);

        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(WriteOcclusionData(nlohmann::json::parse(kTwoRooms), bytes, error)) << error;
        m_Scene->SetOcclusionData(bytes);
        m_Scene->SetOcclusionObjects({PPtr<Renderer>(m_Behind), PPtr<Renderer>(m_Near)});
        m_Scene->SetOcclusionPortals({PPtr<OcclusionPortal>(m_Portal)});
    }

    // The scene after load: the first camera prepares the occlusion data.
    void Prepare()
    {
        m_Scene->AfterLoad(0);
        m_Scene->BeginCameraRender();
    }

    std::vector<BaseRenderer*> CullFromRoomA(bool useOcclusion = true)
    {
        return Cull(CameraAt(Vector3f(0, 0, 1), useOcclusion));
    }

    MeshRenderer* m_Near = nullptr;
    MeshRenderer* m_Behind = nullptr;
    OcclusionPortal* m_Portal = nullptr;
};
} // namespace

TEST_F(OcclusionCullingTest, PreparingPutsEveryObjectAtItsOwnNode)
{
    Prepare();
    ASSERT_TRUE(m_Scene->HasOcclusionQuery());
    // Object 0 is the renderer behind the door (first in the reference list).
    EXPECT_EQ(m_Behind->GetSceneHandle(), 0);
    EXPECT_EQ(m_Near->GetSceneHandle(), 1);
    EXPECT_EQ(m_Scene->GetNode(0).pvsHandle, 0);
    EXPECT_EQ(m_Portal->GetPortalIndex(), 0);
}

TEST_F(OcclusionCullingTest, ARendererBehindAClosedPortalIsCulledAndDrawnOnceItOpens)
{
    m_Portal->SetOpen(false);
    Prepare();
    std::vector<BaseRenderer*> kept = CullFromRoomA();
    EXPECT_TRUE(Contains(kept, m_Near));
    EXPECT_FALSE(Contains(kept, m_Behind));

    m_Portal->SetOpen(true);
    EXPECT_TRUE(m_Scene->IsPortalOpen(0));
    kept = CullFromRoomA();
    EXPECT_TRUE(Contains(kept, m_Near));
    EXPECT_TRUE(Contains(kept, m_Behind));

    // Without occlusion culling the camera's planes alone decide.
    m_Portal->SetOpen(false);
    EXPECT_FALSE(Contains(CullFromRoomA(), m_Behind));
    EXPECT_TRUE(Contains(CullFromRoomA(false), m_Behind));
}

TEST_F(OcclusionCullingTest, AnInactivePortalIsOpenAndActivatingItClosesItAgain)
{
    m_Portal->SetOpen(false);
    Prepare();
    m_Portal->GetGameObject().Deactivate(Zorvo::kNormalDeactivate);
    EXPECT_TRUE(m_Scene->IsPortalOpen(0));
    EXPECT_TRUE(Contains(CullFromRoomA(), m_Behind));
    m_Portal->GetGameObject().Activate();
    EXPECT_FALSE(m_Scene->IsPortalOpen(0));
    EXPECT_FALSE(Contains(CullFromRoomA(), m_Behind));
}

TEST_F(OcclusionCullingTest, RenderersTheDataDoesNotKnowAreCulledByTheirBoxes)
{
    m_Portal->SetOpen(false);
    Prepare();
    MeshRenderer& added = AddRenderer("Added", Vector3f(0, 0, 15));
    MeshRenderer& outside = AddRenderer("Outside", Vector3f(0, 0, -15));
    const std::vector<BaseRenderer*> kept = CullFromRoomA();
    EXPECT_TRUE(Contains(kept, &added));
    EXPECT_FALSE(Contains(kept, &outside));
}

TEST_F(OcclusionCullingTest, RemovingAKnownRendererLeavesAPlaceholder)
{
    Prepare();
    m_Behind->SetEnabled(false);
    ASSERT_EQ(m_Scene->GetNodeCount(), 2);
    EXPECT_EQ(m_Scene->GetNode(0).renderer, nullptr);
    EXPECT_EQ(m_Near->GetSceneHandle(), 1);
    EXPECT_EQ(CullFromRoomA(), std::vector<BaseRenderer*>{m_Near});
    // A renderer the data cannot find gets a placeholder the next time the data is prepared.
    Prepare();
    EXPECT_EQ(m_Scene->GetNodeCount(), 2);
    EXPECT_EQ(m_Scene->GetNode(0).renderer, nullptr);
    EXPECT_EQ(m_Scene->GetNode(0).pvsHandle, 0);
}

TEST_F(OcclusionCullingTest, ObjectsWithoutAReferenceStillGetTheirOwnNode)
{
    // Both objects name the same renderer, and the list is one entry short for the second.
    m_Scene->SetOcclusionObjects({PPtr<Renderer>(m_Near)});
    Prepare();
    ASSERT_GE(m_Scene->GetNodeCount(), 2);
    EXPECT_EQ(m_Scene->GetNode(0).renderer, m_Near);
    EXPECT_EQ(m_Scene->GetNode(1).pvsHandle, 1);
    EXPECT_EQ(m_Scene->GetNode(1).renderer, nullptr);
    // The renderer the data does not name follows the objects' nodes.
    EXPECT_EQ(m_Behind->GetSceneHandle(), 2);
    EXPECT_EQ(m_Scene->GetNode(2).pvsHandle, -1);
}

TEST_F(OcclusionCullingTest, PortalIndicesAreChecked)
{
    Prepare();
    LogRecorder log;
    m_Scene->SetPortalOpen(1, false);
    m_Scene->SetPortalOpen(-1, false);
    EXPECT_EQ(log.WithMessage("Invalid portal index").size(), 2u);
    EXPECT_TRUE(m_Scene->IsPortalOpen(0));
}

TEST_F(OcclusionCullingTest, APortalTheDataDoesNotKnowOnlyKeepsItsFlag)
{
    Transform& other = MakeTransform("Other door");
    OcclusionPortal& portal = AddTestComponent<OcclusionPortal>(other);
    EXPECT_TRUE(portal.GetOpen());
    EXPECT_EQ(portal.GetCenter(), Vector3f(0, 0, 0));
    EXPECT_EQ(portal.GetSize(), Vector3f(1, 1, 1));
    Prepare();
    LogRecorder log;
    portal.SetOpen(false);
    EXPECT_FALSE(portal.GetOpen());
    EXPECT_EQ(portal.GetPortalIndex(), -1);
    EXPECT_TRUE(log.Logs().empty());
    EXPECT_TRUE(m_Scene->IsPortalOpen(0));
}

TEST_F(OcclusionCullingTest, RefusedOcclusionDataCullsByPlanes)
{
    LogRecorder log;
    m_Scene->SetOcclusionData({'Z', 'O', 'C', 'C', 1});
    EXPECT_EQ(m_Scene->GetOcclusionData(), nullptr);
    m_Portal->SetOpen(false);
    Prepare();
    EXPECT_FALSE(m_Scene->HasOcclusionQuery());
    EXPECT_TRUE(Contains(CullFromRoomA(), m_Behind));
    EXPECT_FALSE(log.Logs().empty());
}
