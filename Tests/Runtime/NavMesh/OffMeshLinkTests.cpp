#include "Runtime/NavMesh/OffMeshLink.h"

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/NavMesh/NavMesh.h"
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Tests/External/NavMeshLib/NavTestMeshes.h"
#include "Tests/Runtime/BaseClasses/SceneTestSupport.h"

namespace
{
// The gap level: a NavMesh asset of the two squares joined by a link, the level's settings pointing at it,
// and a link component on the link's reference.
class OffMeshLinkTest : public SceneTest::SceneFixture
{
protected:
    void RegisterClasses() override
    {
        RegisterClass_Transform();
        RegisterClass_Behaviour();
        RegisterClass_NavMesh();
        RegisterClass_NavMeshSettings();
        RegisterClass_NavMeshAgent();
        RegisterClass_OffMeshLink();
    }
    void SetUp() override
    {
        SceneFixture::SetUp();
        const std::vector<unsigned char> set = NavTest::SetOf({NavTest::GapTile()});
        asset = Make<NavMesh>();
        asset->SetMeshData(set.data(), set.size());
        asset->Create();
        ASSERT_NE(asset->GetInternalNavMesh(), nullptr);
        settings = Make<NavMeshSettings>();
        settings->SetNavMesh(PPtr<NavMesh>(asset));
        SetManagerInContext(ManagerContext::kNavMeshSettings, settings);
        settings->AfterLoad(1);
        ASSERT_NE(GetNavMeshManagerPtr()->GetCrowdQuery(), nullptr);
        linkRef = LinkRef();
        link = Make<OffMeshLink>();
        link->SetDtPolyRef(linkRef);
    }
    void TearDown() override
    {
        GetNavMeshManagerPtr()->Initialize(nullptr);
        SceneFixture::TearDown();
    }
    dtNavMesh& Mesh() const { return *asset->GetInternalNavMesh(); }
    dtPolyRef LinkRef() const
    {
        const dtMeshTile* tile = Mesh().getTileAt(0, 0, 0);
        return Mesh().getPolyRefBase(tile) | tile->offMeshCons[0].poly;
    }
    uint16_t State() const
    {
        uint16_t state = 0;
        Mesh().getOffMeshConnectionState(linkRef, state);
        return state;
    }

    NavMesh* asset = nullptr;
    NavMeshSettings* settings = nullptr;
    OffMeshLink* link = nullptr;
    dtPolyRef linkRef = 0;
};

TEST_F(OffMeshLinkTest, LoadingTellsTheMeshItsOwnerAndState)
{
    link->SetActivated(false);
    // The mesh's own state from before the level loaded is replaced.
    Mesh().setOffMeshConnectionOccupied(linkRef, true);
    link->AfterLoad(1);
    int owner = 0;
    ASSERT_TRUE(dtStatusSucceed(Mesh().getOffMeshConnectionUserID(linkRef, owner)));
    EXPECT_EQ(owner, link->GetInstanceID());
    EXPECT_EQ(State() & DT_OFFMESH_OCCUPIED, 0);
    EXPECT_EQ(State() & DT_OFFMESH_ACTIVATED, 0);
    EXPECT_EQ(State() & DT_OFFMESH_COST_OVERRIDE, 0) << "a negative override leaves the area cost";
}

TEST_F(OffMeshLinkTest, SettersForwardOnlyChangesAndAdvanceTheLinkStateVersion)
{
    link->AfterLoad(1);
    const uint32_t version = Mesh().getLinkStateVersion();
    link->SetActivated(true);
    link->SetCostOverride(-1);
    EXPECT_EQ(Mesh().getLinkStateVersion(), version) << "unchanged values leave the mesh alone";

    link->SetCostOverride(4);
    EXPECT_EQ(link->GetCostOverride(), 4);
    EXPECT_NE(State() & DT_OFFMESH_COST_OVERRIDE, 0);
    link->SetActivated(false);
    EXPECT_FALSE(link->GetActivated());
    EXPECT_EQ(State() & DT_OFFMESH_ACTIVATED, 0);
    EXPECT_NE(Mesh().getLinkStateVersion(), version);
}

TEST_F(OffMeshLinkTest, ALinkOutsideTheMeshOnlyStoresItsSettings)
{
    OffMeshLink* loose = Make<OffMeshLink>();
    loose->AfterLoad(1);
    const uint32_t version = Mesh().getLinkStateVersion();
    loose->SetActivated(false);
    loose->SetCostOverride(2);
    EXPECT_FALSE(loose->GetActivated());
    EXPECT_EQ(loose->GetCostOverride(), 2);
    EXPECT_FALSE(loose->GetOccupied());
    EXPECT_EQ(Mesh().getLinkStateVersion(), version);
    EXPECT_NE(State() & DT_OFFMESH_ACTIVATED, 0);
}

TEST_F(OffMeshLinkTest, OccupiedReadsTheCrowdsMesh)
{
    EXPECT_FALSE(link->GetOccupied());
    Mesh().setOffMeshConnectionOccupied(linkRef, true);
    EXPECT_TRUE(link->GetOccupied());
    GetNavMeshManagerPtr()->Initialize(nullptr);
    EXPECT_FALSE(link->GetOccupied()) << "without a crowd mesh nobody is on the link";
}

TEST_F(OffMeshLinkTest, AnAgentOnTheLinkReportsItAndSwitchesItThroughItsComponent)
{
    link->AfterLoad(1);
    Zorvo::GameObject* gameObject = MakeGameObject("agent", false);
    Transform* transform = Make<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    transform->SetPosition(Vector3f(2, 0, 2));
    NavMeshAgent* agent = Make<NavMeshAgent>();
    agent->Reset();
    agent->SetAutoTraverseOffMeshLink(false);
    gameObject->AddComponentInternal(agent);
    gameObject->Activate();
    ASSERT_TRUE(agent->IsPlaced());
    EXPECT_EQ(agent->GetCurrentOffMeshLinkData().valid, 0);
    ASSERT_TRUE(agent->SetDestination(Vector3f(9, 0, 2)));
    dtCrowd* crowd = GetNavMeshManagerPtr()->GetCrowd();
    for (int frame = 0; frame < 60 && !agent->IsOnOffMeshLink(); ++frame)
        crowd->update(1.0f / 30.0f);
    ASSERT_TRUE(agent->IsOnOffMeshLink());

    const OffMeshLinkData data = agent->GetCurrentOffMeshLinkData();
    EXPECT_EQ(data.valid, 1);
    EXPECT_EQ(data.activated, 1);
    EXPECT_EQ(data.instanceID, link->GetInstanceID());
    EXPECT_EQ(data.linkType, 2);
    EXPECT_EQ(data.startPosition, Vector3f(3, 0, 2));
    EXPECT_EQ(data.endPosition, Vector3f(7, 0, 2));

    agent->ActivateCurrentOffMeshLink(false);
    EXPECT_FALSE(link->GetActivated()) << "the component keeps the state it forwarded";
    EXPECT_EQ(State() & DT_OFFMESH_ACTIVATED, 0);
    EXPECT_EQ(agent->GetCurrentOffMeshLinkData().activated, 0);

    agent->CompleteOffMeshLink();
    EXPECT_FALSE(agent->IsOnOffMeshLink());
    EXPECT_EQ(agent->GetCurrentOffMeshLinkData().valid, 0);
    EXPECT_FALSE(link->GetOccupied());
}
} // namespace

TEST_F(OffMeshLinkTest, APlainAfterLoadWhilePlayingKeepsTheRunningCrowd)
{
    // Rebuilding the crowd would switch every link on again.
    Mesh().setOffMeshConnectionActive(linkRef, false);
    settings->AfterLoad(Zorvo::kDefaultAfterLoad);
    EXPECT_EQ(State() & DT_OFFMESH_ACTIVATED, 0);
    settings->AfterLoad(Zorvo::kDidLoadFromDisk);
    EXPECT_NE(State() & DT_OFFMESH_ACTIVATED, 0) << "a load rebuilds it";
}
