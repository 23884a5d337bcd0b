#include "Runtime/NavMesh/NavMeshAgent.h"

#include <gtest/gtest.h>

#include <limits>

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/NavMesh/NavMeshSettings.h"
#include "Tests/External/NavMeshLib/NavTestMeshes.h"
#include "Tests/Runtime/BaseClasses/SceneTestSupport.h"
#include "Tests/Support/MemberValueWalk.h"

namespace
{
constexpr float kFrame = 1.0f / 30.0f;

// The wall tile's mesh handed to the navigation manager, and agents on game objects with transforms.
class NavMeshAgentTest : public SceneTest::SceneFixture
{
protected:
    void RegisterClasses() override
    {
        RegisterClass_Transform();
        RegisterClass_Behaviour();
        RegisterClass_NavMeshSettings();
        RegisterClass_NavMeshAgent();
    }
    void SetUp() override
    {
        SceneFixture::SetUp();
        mesh = NavTest::LoadMesh(NavTest::SetOf({NavTest::WallTile()}));
        ASSERT_NE(mesh, nullptr);
        manager = GetNavMeshManagerPtr();
        ASSERT_NE(manager, nullptr);
        manager->Initialize(mesh.get());
        ASSERT_NE(manager->GetCrowdQuery(), nullptr);
    }
    void TearDown() override
    {
        manager->Initialize(nullptr);
        SceneFixture::TearDown();
    }
    NavMeshAgent* AddAgent(const Vector3f& position, const Vector3f& scale = Vector3f(1, 1, 1))
    {
        Zorvo::GameObject* gameObject = MakeGameObject("agent", false);
        Transform* transform = Make<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        transform->SetLocalScale(scale);
        transform->SetPosition(position);
        NavMeshAgent* agent = Make<NavMeshAgent>();
        agent->Reset();
        gameObject->AddComponentInternal(agent);
        gameObject->Activate();
        return agent;
    }
    // What the manager's frame does, with a fixed step instead of the time manager's.
    void Step(int frames)
    {
        dtCrowd* crowd = manager->GetCrowd();
        for (int frame = 0; frame < frames; ++frame)
        {
            crowd->update(kFrame);
            for (int i = 0; i < crowd->getAgentCount(); ++i)
                if (crowd->getAgent(i)->active != 0)
                    static_cast<NavMeshAgent*>(crowd->getAgent(i)->params.userData)->UpdateState(kFrame);
        }
    }
    static Vector3f PositionOf(const NavMeshAgent& agent)
    {
        return agent.GetGameObject().FindComponentExact<Transform>()->GetPosition();
    }

    NavTest::MeshPtr mesh;
    NavMeshManager* manager = nullptr;
};

TEST_F(NavMeshAgentTest, AnEnabledAgentIsPlacedWithItsScaledRadius)
{
    NavMeshAgent* agent = AddAgent(Vector3f(2, 0, 2), Vector3f(2, 1, 3));
    ASSERT_TRUE(agent->IsPlaced());
    const dtCrowdAgent* crowdAgent = manager->GetCrowd()->getAgent(0);
    EXPECT_FLOAT_EQ(crowdAgent->params.radius, 1.5f);
    EXPECT_EQ(crowdAgent->params.userData, agent);
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->GetPathStatus(), kPathComplete);

    agent->SetSpeed(2e15f);
    EXPECT_EQ(agent->GetSpeed(), 1e15f);
    agent->SetSpeed(-1.0f);
    agent->CheckConsistency();
    EXPECT_EQ(agent->GetSpeed(), 0.0f);
}

TEST_F(NavMeshAgentTest, AnAgentOffTheMeshIsNotPlacedAndItsGuardedCallsSaySo)
{
    NavMeshAgent* agent = AddAgent(Vector3f(40, 0, 40));
    EXPECT_FALSE(agent->IsPlaced());
    EXPECT_EQ(Log().Count("Failed to create agent because it is not close enough to the NavMesh"), 1u);
    EXPECT_FALSE(agent->SetDestination(Vector3f(8, 0, 2)));
    EXPECT_EQ(Log().Count("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh."),
              1u);
    EXPECT_EQ(agent->GetPathStatus(), kPathInvalid);
    EXPECT_EQ(agent->GetNextPosition(), Vector3f(40, 0, 40));
}

TEST_F(NavMeshAgentTest, StoppedWithUpdatesTheTransformStaysUntilResumed)
{
    NavMeshAgent* agent = AddAgent(Vector3f(2, 0, 2));
    ASSERT_TRUE(agent->SetDestination(Vector3f(2, 0, 7)));
    EXPECT_TRUE(agent->PathPending());
    Step(10);
    EXPECT_FALSE(agent->PathPending());
    EXPECT_TRUE(agent->HasPath());
    const Vector3f walked = PositionOf(*agent);
    EXPECT_GT(walked.z, 2.2f);

    agent->Stop(true);
    EXPECT_FALSE(agent->GetUpdatePosition());
    Step(10);
    EXPECT_EQ(PositionOf(*agent), walked);

    agent->Resume();
    EXPECT_TRUE(agent->GetUpdatePosition());
    Step(90);
    EXPECT_NEAR(PositionOf(*agent).z, 7.0f, 0.05f);
    // Facing the way it walked: +z is heading 0.
    const Quaternionf rotation = agent->GetGameObject().FindComponentExact<Transform>()->GetRotation();
    EXPECT_NEAR(QuaternionToEuler(rotation).y, 0.0f, 0.05f);
}

TEST_F(NavMeshAgentTest, OnlyAChangedLayerCostMarksPathsStale)
{
    NavMeshAgent* agent = AddAgent(Vector3f(2, 0, 2));
    ASSERT_TRUE(agent->SetDestination(Vector3f(8, 0, 2)));
    Step(2);
    ASSERT_FALSE(agent->IsPathStale());
    manager->UpdateAgentsAreaCost(0, 1.0f);
    EXPECT_FALSE(agent->IsPathStale());
    manager->UpdateAgentsAreaCost(0, 2.0f);
    EXPECT_TRUE(agent->IsPathStale());
    EXPECT_EQ(agent->GetLayerCost(0), 2.0f);
}

TEST_F(NavMeshAgentTest, LoadingTheSameMeshAgainUnplacesTheAgents)
{
    NavMeshAgent* agent = AddAgent(Vector3f(2, 0, 2));
    ASSERT_TRUE(agent->IsPlaced());
    manager->Initialize(mesh.get());
    EXPECT_FALSE(agent->IsPlaced());
    EXPECT_NE(manager->GetCrowdQuery(), nullptr);
    manager->Initialize(nullptr);
    EXPECT_EQ(manager->GetCrowdQuery(), nullptr);
}
} // namespace

// An agent's numbers, stored or set by a script, refused by the same row: not a number, an infinity, and a
// number no clamp of the load mends (a radius of 1e30, a negative acceleration from a script).
TEST_F(NavMeshAgentTest, AnAgentRefusesWhatItCannotMeanEitherWay)
{
    LogRecorder log;
    using A = NavMeshAgent;
    const MemberWalk<A> walk = SettingWalk<A>("NavMeshAgent", [this]() -> A& { return *AddAgent(Vector3f(1, 0, 1)); });
    WalkMembers<A>(log, walk,
                   {{"m_Speed", "speed", [](A& a, float v) { a.SetSpeed(v); }, [](const A& a) { return a.GetSpeed(); },
                     std::numeric_limits<float>::quiet_NaN(), false, kMemberWalkMarker, true},
                    {"m_Radius", "radius", [](A& a, float v) { a.SetRadius(v); }, [](const A& a) { return a.GetRadius(); },
                     1e30f},
                    {"m_Height", "height", [](A& a, float v) { a.SetHeight(v); }, [](const A& a) { return a.GetHeight(); },
                     1e30f},
                    {"m_Acceleration", "acceleration", [](A& a, float v) { a.SetAcceleration(v); },
                     [](const A& a) { return a.GetAcceleration(); }, 1e30f},
                    {"m_AngularSpeed", "angularSpeed", [](A& a, float v) { a.SetAngularSpeed(v); },
                     [](const A& a) { return a.GetAngularSpeed(); }, 1e30f},
                    {"m_StoppingDistance", "stoppingDistance", [](A& a, float v) { a.SetStoppingDistance(v); },
                     [](const A& a) { return a.GetStoppingDistance(); }, 1e30f},
                    {"m_BaseOffset", "baseOffset", [](A& a, float v) { a.SetBaseOffset(v); },
                     [](const A& a) { return a.GetBaseOffset(); }, 1e30f}});
    A& agent = walk.make();
    agent.SetAcceleration(-5.0f);
    EXPECT_EQ(agent.GetAcceleration(), 8.0f);
}

// An avoidance type past the crowd's parameter sets, stored or set by a script: refused by name, the agent
// keeping its type.
TEST_F(NavMeshAgentTest, AnAgentRefusesAnAvoidanceTypeOutsideTheCrowdsSetsEitherWay)
{
    LogRecorder log;
    using A = NavMeshAgent;
    WalkChoices<A>(log, SettingWalk<A>("NavMeshAgent", [this]() -> A& { return *AddAgent(Vector3f(1, 0, 1)); }),
                   {{"m_ObstacleAvoidanceType", "obstacleAvoidanceType",
                     [](A& a, int v) { a.SetObstacleAvoidanceType(v); },
                     [](const A& a) { return a.GetObstacleAvoidanceType(); }, 1, 3, {8, 77, 255}}});
}
