#include "External/NavMeshLib/Crowd/Include/NavCrowd.h"

#include <gtest/gtest.h>

#include "Tests/External/NavMeshLib/NavTestMeshes.h"

namespace
{
using namespace NavTest;

constexpr float kDt = 1.0f / 30.0f;

// Agents on the two squares of the gap mesh, which only its link (3,0,2) -> (7,0,2) joins.
class NavOffMeshCrowdTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mesh = LoadMesh(SetOf({GapTile()}));
        ASSERT_NE(mesh, nullptr);
        query = MakeQuery(mesh.get());
        ASSERT_TRUE(crowd.init(4, 5.0f, mesh.get(), 100));
        link = LinkRef();
        ASSERT_NE(link, 0u);
    }
    dtPolyRef LinkRef() const
    {
        const dtMeshTile* tile = mesh->getTileAt(0, 0, 0);
        for (int i = 0; i < tile->header->polyCount; ++i)
            if (tile->polys[i].getType() == DT_POLYTYPE_OFFMESH_CONNECTION)
                return mesh->getPolyRefBase(tile) | static_cast<dtPolyRef>(i);
        return 0;
    }
    int AddWalkingAcross(float x, uint8_t extraFlags)
    {
        const float position[3] = {x, 0, 2};
        dtCrowdAgentParams params{0.5f, 2.0f, 8.0f, 3.5f, static_cast<uint8_t>(DT_CROWD_OPTIMIZE_VIS | extraFlags),
                                  0, 0xFFFFFFFFu, nullptr};
        const int index = crowd.addAgent(position, params);
        const float target[3] = {9, 0, 2};
        EXPECT_TRUE(crowd.requestMoveTarget(index, PolyAt(*query, 9, 0, 2), target));
        return index;
    }
    // Steps until the agent reaches the state or the frames run out.
    bool StepUntil(int index, uint8_t state, int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
        {
            if (crowd.getAgent(index)->state == state)
                return true;
            crowd.update(kDt);
        }
        return crowd.getAgent(index)->state == state;
    }
    uint16_t LinkState() const
    {
        uint16_t state = 0;
        mesh->getOffMeshConnectionState(link, state);
        return state;
    }

    MeshPtr mesh;
    QueryPtr query;
    dtCrowd crowd;
    dtPolyRef link = 0;
};

TEST_F(NavOffMeshCrowdTest, AnAgentCrossesTheLinkByItselfAndWalksOnToItsTarget)
{
    const int agent = AddWalkingAcross(1, DT_CROWD_OFFMESH_TRAVERSE);
    ASSERT_TRUE(StepUntil(agent, DT_CROWDAGENT_STATE_OFFMESH, 120));
    const dtCrowdAgentAnimation* animation = crowd.getAgentAnimation(agent);
    EXPECT_EQ(animation->active, 1);
    EXPECT_EQ(animation->linkRef, link);
    EXPECT_NEAR(animation->linkStart[0], 3.0f, 1e-4f);
    EXPECT_NEAR(animation->linkEnd[0], 7.0f, 1e-4f);
    EXPECT_NEAR(animation->length, 4.0f, 1e-4f);
    EXPECT_LT(dtVdist2D(animation->startPosition, animation->linkStart), 2.25f * 0.5f);
    EXPECT_NE(LinkState() & DT_OFFMESH_OCCUPIED, 0) << "an agent on the link occupies it";

    // Over the gap the agent follows the link, never stepping aside.
    float previousX = crowd.getAgent(agent)->position[0];
    for (int frame = 0; frame < 60 && crowd.getAgent(agent)->state == DT_CROWDAGENT_STATE_OFFMESH; ++frame)
    {
        crowd.update(kDt);
        const float* p = crowd.getAgent(agent)->position;
        EXPECT_GE(p[0], previousX - 1e-4f);
        EXPECT_NEAR(p[2], 2.0f, 1e-3f);
        previousX = p[0];
    }
    EXPECT_EQ(crowd.getAgent(agent)->state, DT_CROWDAGENT_STATE_WALKING);
    EXPECT_EQ(LinkState() & DT_OFFMESH_OCCUPIED, 0) << "completing the link frees it";
    EXPECT_EQ(crowd.getAgentAnimation(agent)->active, 0);
    EXPECT_EQ(crowd.getAgent(agent)->corridor.getFirstPoly(), PolyAt(*query, 9, 0, 2))
        << "the corridor goes on from the polygon at the link's end";

    for (int frame = 0; frame < 120; ++frame)
        crowd.update(kDt);
    EXPECT_NEAR(crowd.getAgent(agent)->position[0], 9.0f, 0.05f);
}

TEST_F(NavOffMeshCrowdTest, WithoutAutomaticTraversalTheAgentStaysOnTheLinkUntilCompleted)
{
    const int agent = AddWalkingAcross(1, 0);
    ASSERT_TRUE(StepUntil(agent, DT_CROWDAGENT_STATE_OFFMESH, 120));
    const float held = crowd.getAgent(agent)->position[0];
    for (int frame = 0; frame < 60; ++frame)
        crowd.update(kDt);
    EXPECT_EQ(crowd.getAgent(agent)->state, DT_CROWDAGENT_STATE_OFFMESH);
    EXPECT_EQ(crowd.getAgent(agent)->position[0], held);

    crowd.completeOffMeshLink(agent);
    EXPECT_EQ(crowd.getAgent(agent)->state, DT_CROWDAGENT_STATE_WALKING);
    EXPECT_EQ(LinkState() & DT_OFFMESH_OCCUPIED, 0);
}

TEST_F(NavOffMeshCrowdTest, ASwitchedOffLinkHoldsTheAgentAtItsStartUntilSwitchedOn)
{
    ASSERT_TRUE(dtStatusSucceed(mesh->setOffMeshConnectionActive(link, false)));
    // Planned while the link was on; the mesh change comes as the agent walks.
    const int agent = AddWalkingAcross(1, DT_CROWD_OFFMESH_TRAVERSE);
    ASSERT_TRUE(dtStatusSucceed(mesh->setOffMeshConnectionActive(link, true)));
    crowd.update(kDt);
    ASSERT_TRUE(dtStatusSucceed(mesh->setOffMeshConnectionActive(link, false)));
    ASSERT_TRUE(StepUntil(agent, DT_CROWDAGENT_STATE_WAITING, 120));
    for (int frame = 0; frame < 60; ++frame)
        crowd.update(kDt);
    EXPECT_EQ(crowd.getAgent(agent)->state, DT_CROWDAGENT_STATE_WAITING);
    EXPECT_LT(dtVdist2D(crowd.getAgent(agent)->position, mesh->getTileAt(0, 0, 0)->offMeshCons[0].pos), 1.125f);

    ASSERT_TRUE(dtStatusSucceed(mesh->setOffMeshConnectionActive(link, true)));
    EXPECT_TRUE(StepUntil(agent, DT_CROWDAGENT_STATE_OFFMESH, 5));
}

TEST_F(NavOffMeshCrowdTest, ASecondAgentWaitsWhileTheLinkIsOccupied)
{
    const int first = AddWalkingAcross(2, 0);
    const int second = AddWalkingAcross(0.5f, DT_CROWD_OFFMESH_TRAVERSE);
    ASSERT_TRUE(StepUntil(first, DT_CROWDAGENT_STATE_OFFMESH, 120));
    ASSERT_TRUE(StepUntil(second, DT_CROWDAGENT_STATE_WAITING, 120));
    for (int frame = 0; frame < 30; ++frame)
        crowd.update(kDt);
    EXPECT_EQ(crowd.getAgent(second)->state, DT_CROWDAGENT_STATE_WAITING);

    crowd.completeOffMeshLink(first);
    EXPECT_TRUE(StepUntil(second, DT_CROWDAGENT_STATE_OFFMESH, 5));
}

TEST_F(NavOffMeshCrowdTest, RemovingAnAgentOnTheLinkOrCuttingItsCrossingShortFreesTheLink)
{
    const int agent = AddWalkingAcross(1, 0);
    ASSERT_TRUE(StepUntil(agent, DT_CROWDAGENT_STATE_OFFMESH, 120));
    crowd.removeAgent(agent);
    EXPECT_EQ(LinkState() & DT_OFFMESH_OCCUPIED, 0);

    // A new target or a new corridor mid-crossing ends the crossing; the link must not stay taken.
    const int reset = AddWalkingAcross(1, 0);
    ASSERT_TRUE(StepUntil(reset, DT_CROWDAGENT_STATE_OFFMESH, 120));
    crowd.resetMoveTarget(reset);
    EXPECT_EQ(LinkState() & DT_OFFMESH_OCCUPIED, 0);
    const int replanned = AddWalkingAcross(1, 0);
    ASSERT_TRUE(StepUntil(replanned, DT_CROWDAGENT_STATE_OFFMESH, 120));
    const dtPolyRef start = PolyAt(*query, 2, 0, 2);
    const float target[3] = {2, 0, 2};
    crowd.setAgentCorridor(replanned, target, &start, 1, false);
    EXPECT_EQ(LinkState() & DT_OFFMESH_OCCUPIED, 0);
}
} // namespace
