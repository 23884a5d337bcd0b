#include "Runtime/Camera/LODGroup.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/LODGroupManager.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Tests/Runtime/Camera/CullingSceneFixture.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
// 2 tan(30 degrees): the screen factor of the 60-degree test camera.
const float kScreenFactor = 2.0f * std::tan(30.0f * 3.14159265f / 180.0f);

class LODGroupTest : public CullingSceneTest
{
protected:
    void SetUp() override
    {
        CullingSceneTest::SetUp();
        m_Fine = &AddRenderer("Fine", Vector3f(0, 0, 0));
        m_Middle = &AddRenderer("Middle", Vector3f(0, 0, 0));
        m_Coarse = &AddRenderer("Coarse", Vector3f(0, 0, 0));
        m_Plain = &AddRenderer("Plain", Vector3f(0, 0, 0));
        m_Group = &AddLODGroup("Group", Vector3f(0, 0, 0), {{m_Fine}, {m_Middle}, {m_Coarse}});
    }

    void TearDown() override
    {
        GetLODGroupManager()->SetLODBias(1.0f);
        GetLODGroupManager()->SetMaximumLODLevel(0);
        CullingSceneTest::TearDown();
    }

    // The camera on the -z axis at that distance from the group.
    std::vector<BaseRenderer*> CullFrom(float distance) { return Cull(CameraAt(Vector3f(0, 0, -distance))); }
    uint8_t MaskFrom(float distance)
    {
        CullFrom(distance);
        return GetLODGroupManager()->GetSelectionMask(m_Group->GetLODGroupIndex());
    }

    MeshRenderer* m_Fine = nullptr;
    MeshRenderer* m_Middle = nullptr;
    MeshRenderer* m_Coarse = nullptr;
    MeshRenderer* m_Plain = nullptr;
    LODGroup* m_Group = nullptr;
};
} // namespace

// Switch distances of the default levels at 60 degrees: 1/(h 2 tan 30) = 1.443, 2.887, 8.660.
TEST_F(LODGroupTest, TheScreenHeightChoosesOneLevelAndFarAwayNone)
{
    struct Case
    {
        float distance;
        const MeshRenderer* drawn;
    };
    const Case cases[] = {{1.0f, m_Fine}, {1.40f, m_Fine}, {1.49f, m_Middle}, {2.85f, m_Middle},
                          {2.93f, m_Coarse}, {8.6f, m_Coarse}, {8.72f, nullptr}};
    for (const Case& c : cases)
    {
        const std::vector<BaseRenderer*> kept = CullFrom(c.distance);
        SCOPED_TRACE(c.distance);
        EXPECT_TRUE(Contains(kept, m_Plain));
        for (const MeshRenderer* level : {m_Fine, m_Middle, m_Coarse})
            EXPECT_EQ(Contains(kept, level), level == c.drawn);
    }
}

TEST_F(LODGroupTest, LODBiasAndMaximumLevelComeFromTheQualitySettings)
{
    QualityReceivers receivers = GetQualityReceivers();
    ASSERT_NE(receivers.setLODBias, nullptr);
    ASSERT_NE(receivers.setMaximumLODLevel, nullptr);

    // Doubling the bias doubles every switch distance.
    receivers.setLODBias(2.0f);
    EXPECT_EQ(MaskFrom(2.8f), 0b001);
    EXPECT_EQ(MaskFrom(5.7f), 0b010);
    EXPECT_EQ(MaskFrom(17.5f), 0);
    // A bias of 0 selects nothing.
    receivers.setLODBias(0.0f);
    EXPECT_EQ(MaskFrom(1.0f), 0);
    receivers.setLODBias(1.0f);

    // The finest levels below the maximum level are skipped; from the level count on nothing is chosen.
    receivers.setMaximumLODLevel(1);
    EXPECT_EQ(MaskFrom(0.5f), 0b010);
    EXPECT_FALSE(Contains(CullFrom(0.5f), m_Fine));
    receivers.setMaximumLODLevel(3);
    EXPECT_EQ(MaskFrom(0.5f), 0);
    receivers.setMaximumLODLevel(8);
    EXPECT_EQ(MaskFrom(0.5f), 0);
}

TEST_F(LODGroupTest, TheTransitionZoneDrawsBothLevelsWithAFade)
{
    m_Group->SetScreenRelativeTransitionHeight(0.1f);
    m_Group->SetSize(1.0f);
    const LODGroupManager& manager = *GetLODGroupManager();
    const int index = m_Group->GetLODGroupIndex();
    // 1/0.5 - 1/0.6.
    EXPECT_NEAR(manager.GetRecord(index).fadeDistance, 1.0f / 3.0f, 1e-5f);

    const float distance = 1.3f;
    const float remaining = 1.0f / 0.6f - distance * kScreenFactor;
    EXPECT_EQ(MaskFrom(distance), 0b011);
    EXPECT_NEAR(manager.GetFade(index), remaining / (1.0f / 3.0f), 1e-5f);
    const std::vector<BaseRenderer*> kept = CullFrom(distance);
    EXPECT_TRUE(Contains(kept, m_Fine));
    EXPECT_TRUE(Contains(kept, m_Middle));
    EXPECT_FALSE(Contains(kept, m_Coarse));
    // Outside the zone one level, fully.
    EXPECT_EQ(MaskFrom(0.5f), 0b001);
    EXPECT_EQ(manager.GetFade(index), 1.0f);
}

TEST_F(LODGroupTest, TheFadeOfARendererFollowsThePrimaryLevel)
{
    const int index = m_Group->GetLODGroupIndex();
    m_Group->SetScreenRelativeTransitionHeight(0.1f);
    m_Group->SetSize(1.0f);
    MaskFrom(1.3f);
    const LODGroupManager& manager = *GetLODGroupManager();
    const float fade = manager.GetFade(index);
    ASSERT_GT(fade, 0.0f);
    ASSERT_LT(fade, 1.0f);
    EXPECT_FLOAT_EQ(manager.GetLODFade(index, 0b001), fade);
    EXPECT_FLOAT_EQ(manager.GetLODFade(index, 0b010), 1.0f - fade);
    EXPECT_FLOAT_EQ(manager.GetLODFade(index, 0b011), 0.999f);
    EXPECT_FLOAT_EQ(manager.GetLODFade(index, 0), 0.999f);
    MaskFrom(0.5f);
    EXPECT_FLOAT_EQ(manager.GetLODFade(index, 0b001), 0.999f);
}

TEST_F(LODGroupTest, AnOrthographicCameraComparesItsSize)
{
    CullingParameters parameters = CameraAt(Vector3f(0, 0, -100));
    parameters.isOrthographic = true;
    // 2 x size against 1/0.6, 1/0.3, 1/0.1.
    const struct
    {
        float size;
        uint8_t mask;
    } cases[] = {{0.8f, 0b001}, {1.0f, 0b010}, {4.0f, 0b100}, {5.5f, 0}};
    for (const auto& c : cases)
    {
        parameters.orthoSize = c.size;
        Cull(parameters);
        EXPECT_EQ(GetLODGroupManager()->GetSelectionMask(m_Group->GetLODGroupIndex()), c.mask) << c.size;
    }
}

TEST_F(LODGroupTest, ARendererInTwoLevelsIsDrawnWithEither)
{
    MeshRenderer& both = AddRenderer("Both", Vector3f(0, 0, 0));
    LODGroup& group = AddLODGroup("Pair", Vector3f(0, 0, 0), {{&both}, {&both}});
    const SceneNode& node = m_Scene->GetNode(both.GetSceneHandle());
    EXPECT_EQ(node.lodMask, 0b11u);
    EXPECT_EQ(node.lodGroup, group.GetLODGroupIndex());
    EXPECT_TRUE(Contains(CullFrom(1.0f), &both));
    EXPECT_TRUE(Contains(CullFrom(2.0f), &both));
    EXPECT_FALSE(Contains(CullFrom(5.0f), &both));
}

TEST_F(LODGroupTest, ScalingTheGroupScalesItsSizeAndMovingItMovesItsReference)
{
    Transform& transform = *static_cast<Transform*>(m_Group->GetGameObject().FindComponent(Transform::kClassID));
    transform.SetLocalScale(Vector3f(1, -2, 1));
    const LODGroupRecord& record = GetLODGroupManager()->GetRecord(m_Group->GetLODGroupIndex());
    EXPECT_NEAR(record.distances[0], 2.0f / 0.6f, 1e-5f);
    EXPECT_NEAR(record.distances[2], 2.0f / 0.1f, 1e-4f);
    transform.SetLocalPosition(Vector3f(3, 0, 0));
    EXPECT_EQ(GetLODGroupManager()->GetRecord(m_Group->GetLODGroupIndex()).worldReferencePoint, Vector3f(3, 0, 0));
    EXPECT_NEAR(GetLODGroupManager()->GetRecord(m_Group->GetLODGroupIndex()).distances[0], 2.0f / 0.6f, 1e-5f);
}

TEST_F(LODGroupTest, RemovingAGroupMovesTheLastRecordAndItsRenderersFollow)
{
    MeshRenderer& second = AddRenderer("Second", Vector3f(0, 0, 0));
    MeshRenderer& third = AddRenderer("Third", Vector3f(0, 0, 0));
    LODGroup& middle = AddLODGroup("Middle group", Vector3f(0, 0, 0), {{&second}});
    LODGroup& last = AddLODGroup("Last group", Vector3f(0, 0, 0), {{&third}});
    const int freed = middle.GetLODGroupIndex();
    ASSERT_EQ(last.GetLODGroupIndex(), freed + 1);
    middle.GetGameObject().Deactivate(Zorvo::kNormalDeactivate);
    EXPECT_EQ(middle.GetLODGroupIndex(), -1);
    EXPECT_EQ(last.GetLODGroupIndex(), freed);
    EXPECT_EQ(GetLODGroupManager()->GetRecord(freed).group, &last);
    EXPECT_EQ(m_Scene->GetNode(third.GetSceneHandle()).lodGroup, freed);
    // The released renderer is in no group any more.
    EXPECT_EQ(second.GetLODGroup(), nullptr);
    EXPECT_EQ(m_Scene->GetNode(second.GetSceneHandle()).lodMask, 0u);
    EXPECT_TRUE(Contains(CullFrom(500.0f), &second));
}

TEST_F(LODGroupTest, ARendererClaimedTwiceStaysWithItsFirstGroup)
{
    LogRecorder log;
    LODGroup& other = AddLODGroup("Other", Vector3f(0, 0, 0), {{m_Fine}});
    const std::vector<RecordedLog> warnings =
        log.WithMessage("Renderer 'Fine' is registered with more than one LODGroup ('Other' and 'Group').");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].instanceID, m_Fine->GetInstanceID());
    EXPECT_EQ(m_Fine->GetLODGroup(), m_Group);
    EXPECT_EQ(m_Scene->GetNode(m_Fine->GetSceneHandle()).lodGroup, m_Group->GetLODGroupIndex());
    static_cast<void>(other);
}

TEST_F(LODGroupTest, ADisabledGroupDrawsNoneOfItsRenderers)
{
    MeshRenderer& hidden = AddRenderer("Hidden", Vector3f(0, 0, 0));
    Transform& transform = MakeTransform("Disabled");
    auto* group = static_cast<LODGroup*>(CreateObjectFromClassID(LODGroup::kClassID, 0, kMemBaseObject, CreateLocked));
    m_Objects.push_back(group);
    group->Reset();
    std::vector<LOD> lods(1);
    lods[0].screenRelativeHeight = 0.01f;
    lods[0].renderers.push_back(LODRenderer{PPtr<Renderer>(&hidden)});
    group->SetLODs(lods);
    group->SetEnabled(false);
    transform.GetGameObject().AddComponentInternal(group);
    EXPECT_EQ(group->GetLODGroupIndex(), 0);
    EXPECT_FALSE(Contains(CullFrom(1.0f), &hidden));
}

TEST_F(LODGroupTest, ADeletedGroupLeavesNoRecordBehind)
{
    const int records = GetLODGroupManager()->GetRecordCount();
    m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), m_Group));
    Object::Delete(m_Group);
    EXPECT_EQ(GetLODGroupManager()->GetRecordCount(), records - 1);
    EXPECT_EQ(m_Fine->GetLODGroup(), nullptr);
    EXPECT_TRUE(Contains(CullFrom(100.0f), m_Fine));
}

TEST_F(LODGroupTest, AReRegisteredRendererTakesItsLevelsFromItsGroup)
{
    m_Middle->SetEnabled(false);
    m_Middle->SetEnabled(true);
    Renderer::UpdateQueuedRenderers();
    const SceneNode& node = m_Scene->GetNode(m_Middle->GetSceneHandle());
    EXPECT_EQ(node.lodGroup, m_Group->GetLODGroupIndex());
    EXPECT_EQ(node.lodMask, 0b010u);
}

TEST_F(LODGroupTest, NewGroupsGetThreeDefaultLevelsAndAtMostEightAreKept)
{
    LODGroup& group = AddLODGroup("Defaults", Vector3f(0, 0, 0), {}, {});
    group.PostReset();
    ASSERT_EQ(group.GetLODCount(), 3);
    EXPECT_EQ(group.GetLODs()[1].screenRelativeHeight, 0.3f);
    group.SetLODs(std::vector<LOD>(10));
    group.CheckConsistency();
    EXPECT_EQ(group.GetLODCount(), 8);
}
