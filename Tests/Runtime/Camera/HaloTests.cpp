// Halos: handles of the level's halo manager, the camera-facing fans it
// writes in one strip, their fading near the camera, and lights' halos.

#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Halo.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Graphics/Transform.h"
#include "Tests/Runtime/Camera/InstalledProgramDevice.h"
#include "Tests/Runtime/Camera/OverlayScene.h"

namespace
{
struct HaloVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float u, v;
};

// The camera at the origin looking down +z, so that camera depths are exact.
class HaloTest : public ::testing::Test
{
protected:
    HaloTest()
    {
        Transform& eye = *m_Overlay.GetScene().GetCamera().GetGameObject().FindComponentExact<Transform>();
        eye.SetLocalPosition(Vector3f::zero);
        eye.SetLocalRotation(Quaternionf::identity);
    }

    // A point straight ahead of the camera at the depth.
    Vector3f Ahead(float depth)
    {
        const Matrix4x4f cameraToWorld = m_Overlay.GetScene().GetCamera().GetCameraToWorldMatrix();
        return cameraToWorld.GetPosition() - cameraToWorld.GetAxisZ() * depth;
    }

    Halo& AddHalo(float depth, ColorRGBA32 color, int layer = 0)
    {
        Halo& halo = m_Overlay.Add<Halo>("Halo", Ahead(depth), layer);
        halo.SetColor(color);
        halo.UpdateHaloEntry();
        return halo;
    }

    // The vertices of the one strip the pass draws.
    std::vector<HaloVertex> Render()
    {
        std::vector<RecordingDynamicVBO::Chunk>& chunks = m_Device.device.dynamicVBO.chunks;
        chunks.clear();
        GetRenderManager().SetCurrentCamera(&m_Overlay.GetScene().GetCamera());
        m_Overlay.GetHaloManager().RenderHalos();
        if (chunks.size() != 1)
            return {};
        std::vector<HaloVertex> vertices(chunks[0].vertices.size() / sizeof(HaloVertex));
        if (!vertices.empty())
            std::memcpy(vertices.data(), chunks[0].vertices.data(), chunks[0].vertices.size());
        EXPECT_EQ(chunks[0].kind, kDrawTriangleStrip);
        EXPECT_EQ(chunks[0].primitiveCount, static_cast<int>(19 * vertices.size() / 21));
        return vertices;
    }

    InstalledProgramDevice m_Device;
    OverlayScene m_Overlay{64};
};

TEST_F(HaloTest, HandlesRiseAlongTheEntriesAndComeBackOnlyFromTheEnd)
{
    HaloManager& manager = m_Overlay.GetHaloManager();
    EXPECT_EQ(manager.AddHalo(), 1);
    EXPECT_EQ(manager.AddHalo(), 2);
    EXPECT_EQ(manager.AddHalo(), 3);
    manager.RemoveHalo(2);
    EXPECT_EQ(manager.AddHalo(), 4);
    manager.RemoveHalo(4);
    manager.RemoveHalo(3);
    EXPECT_EQ(manager.AddHalo(), 2);
    manager.RemoveHalo(99);
    ASSERT_EQ(manager.GetEntries().size(), 2u);
    EXPECT_EQ(manager.GetEntries()[0].handle, 1);
    EXPECT_EQ(manager.GetEntries()[1].handle, 2);
}

TEST_F(HaloTest, UpdatesReachOnlyTheEntryWithTheHandle)
{
    HaloManager& manager = m_Overlay.GetHaloManager();
    for (int i = 0; i < 5; ++i)
        manager.AddHalo();
    manager.RemoveHalo(3);
    manager.UpdateHalo(3, Vector3f(9, 9, 9), ColorRGBA32(9, 9, 9, 9), 9.0f, 9);
    manager.UpdateHalo(4, Vector3f(1, 2, 3), ColorRGBA32(4, 5, 6, 7), 8.0f, 2);
    manager.UpdateHalo(6, Vector3f(9, 9, 9), ColorRGBA32(9, 9, 9, 9), 9.0f, 9);
    const std::vector<HaloEntry>& entries = manager.GetEntries();
    ASSERT_EQ(entries.size(), 4u);
    for (const size_t untouched : {0u, 1u, 3u})
    {
        EXPECT_EQ(entries[untouched].position, Vector3f(0, 0, 0)) << untouched;
        EXPECT_EQ(entries[untouched].size, 1.0f) << untouched;
    }
    EXPECT_EQ(entries[2].handle, 4);
    EXPECT_EQ(entries[2].position, Vector3f(1, 2, 3));
    EXPECT_EQ(entries[2].color, ColorRGBA32(4, 5, 6, 7));
    EXPECT_EQ(entries[2].size, 8.0f);
    EXPECT_EQ(entries[2].layerMask, 2u);
}

TEST_F(HaloTest, AHaloComponentKeepsAnEntryWhileEnabledAndFollowsItsTransform)
{
    Halo& halo = AddHalo(20.0f, ColorRGBA32(10, 20, 30, 255));
    ASSERT_TRUE(halo.HasHaloEntry());
    EXPECT_EQ(halo.GetSize(), 5.0f);
    halo.GetGameObject().FindComponentExact<Transform>()->SetLocalPosition(Vector3f(1, 2, 3));
    EXPECT_EQ(m_Overlay.GetHaloManager().GetEntries()[0].position, Vector3f(1, 2, 3));
    halo.SetEnabled(false);
    EXPECT_FALSE(halo.HasHaloEntry());
    EXPECT_TRUE(m_Overlay.GetHaloManager().GetEntries().empty());
}

// The next level's manager gives out handle 1 again: the survivor, still holding
// its first level's handle 1, must not remove the entry that now has it.
TEST_F(HaloTest, AHaloThatOutlivesItsLevelLeavesTheNextLevelsEntriesAlone)
{
    Halo& survivor = AddHalo(20.0f, ColorRGBA32(10, 20, 30, 255));
    auto* next =
        static_cast<HaloManager*>(CreateObjectFromClassID(HaloManager::kClassID, 0, kMemBaseObject, CreateLocked));
    next->Reset();
    SetManagerInContext(ManagerContext::kHaloManager, next);
    AddHalo(30.0f, ColorRGBA32(40, 50, 60, 255));
    ASSERT_EQ(next->GetEntries().size(), 1u);
    EXPECT_EQ(next->GetEntries()[0].handle, 1);

    survivor.SetEnabled(false);
    ASSERT_EQ(next->GetEntries().size(), 1u);
    EXPECT_EQ(next->GetEntries()[0].color, ColorRGBA32(40, 50, 60, 255));

    survivor.SetEnabled(true);
    survivor.GetGameObject().FindComponentExact<Transform>()->SetLocalPosition(Vector3f(1, 2, 3));
    ASSERT_EQ(next->GetEntries().size(), 2u);
    EXPECT_EQ(next->GetEntries()[1].handle, 2);
    EXPECT_EQ(next->GetEntries()[1].position, Vector3f(1, 2, 3));
    SetManagerInContext(ManagerContext::kHaloManager, &m_Overlay.GetHaloManager());
    Object::Delete(next);
}

TEST_F(HaloTest, HalosFadeBetweenTwiceAndOnceTheirSizeFromTheCamera)
{
    struct Case
    {
        float depth;
        ColorRGBA32 expected;
    };
    const ColorRGBA32 colour(200, 100, 50, 255);
    const Case cases[] = {
        {20.0f, colour},
        {7.5f, ColorRGBA32(100, 50, 25, 127)},
        {5.0f, ColorRGBA32(0, 0, 0, 0)},
    };
    for (const Case& c : cases)
    {
        Halo& halo = AddHalo(c.depth, colour);
        const std::vector<HaloVertex> vertices = Render();
        ASSERT_EQ(vertices.size(), 21u) << c.depth;
        for (const HaloVertex& vertex : vertices)
            EXPECT_EQ(vertex.color, c.expected) << c.depth;
        // The centre comes a third of the size towards the viewer; the rim lies at the halo's depth.
        EXPECT_NEAR(vertices[0].position.z, -c.depth + 0.333f * 5.0f, 1e-3f);
        EXPECT_NEAR(vertices[2].position.z, -c.depth, 1e-3f);
        EXPECT_NEAR(vertices[2].position.x, vertices[0].position.x - 5.0f, 1e-3f);
        EXPECT_EQ(vertices[2].u, 0.0f);
        EXPECT_EQ(vertices[2].v, 0.5f);
        halo.SetEnabled(false);
    }
}

TEST_F(HaloTest, HalosTooNearBehindOrOnAHiddenLayerAreNotDrawn)
{
    AddHalo(4.9f, ColorRGBA32(255, 255, 255, 255));
    AddHalo(-10.0f, ColorRGBA32(255, 255, 255, 255));
    AddHalo(20.0f, ColorRGBA32(255, 255, 255, 255), 5);
    m_Overlay.GetScene().GetCamera().SetCullingMask(~(1u << 5));
    EXPECT_TRUE(Render().empty());
    m_Overlay.GetScene().GetCamera().SetCullingMask(~0u);
    EXPECT_EQ(Render().size(), 21u);
}

TEST_F(HaloTest, OnlyTheFirst3120HalosAreDrawn)
{
    HaloManager& manager = m_Overlay.GetHaloManager();
    for (int i = 0; i <= HaloManager::kMaxHalos; ++i)
        manager.UpdateHalo(manager.AddHalo(), Ahead(20.0f), ColorRGBA32(1, 1, 1, 255), 1.0f, 1);
    EXPECT_EQ(Render().size(), 21u * HaloManager::kMaxHalos);
}

TEST_F(HaloTest, ALightWithItsHaloOnHasAnEntryOfItsRangeAndStrengthScaledColour)
{
    GetRenderSettings().SetHaloStrength(0.5f);
    Light& light = m_Overlay.GetScene().AddLight(kLightTypePoint, Vector3f(1, 2, 3), Quaternionf::identity,
                                                 ColorRGBAf(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_TRUE(m_Overlay.GetHaloManager().GetEntries().empty());
    light.SetDrawHalo(true);
    ASSERT_EQ(m_Overlay.GetHaloManager().GetEntries().size(), 1u);
    const HaloEntry& entry = m_Overlay.GetHaloManager().GetEntries()[0];
    EXPECT_EQ(entry.position, Vector3f(1, 2, 3));
    EXPECT_EQ(entry.size, 5.0f);
    EXPECT_EQ(entry.color, ColorRGBA32(ColorRGBAf(0.5f, 0.25f, 0.0f, 0.5f)));
    light.SetEnabled(false);
    EXPECT_TRUE(m_Overlay.GetHaloManager().GetEntries().empty());
}

TEST_F(HaloTest, ChangingTheHaloStrengthUpdatesTheHaloOfEveryShownLight)
{
    GetRenderSettings().SetHaloStrength(0.5f);
    Light& light = m_Overlay.GetScene().AddLight(kLightTypePoint, Vector3f(1, 2, 3), Quaternionf::identity,
                                                 ColorRGBAf(1.0f, 0.5f, 0.0f, 1.0f));
    light.SetDrawHalo(true);
    GetRenderSettings().SetHaloStrength(1.0f);
    ASSERT_EQ(m_Overlay.GetHaloManager().GetEntries().size(), 1u);
    EXPECT_EQ(m_Overlay.GetHaloManager().GetEntries()[0].color, ColorRGBA32(ColorRGBAf(1.0f, 0.5f, 0.0f, 1.0f)));
    GetRenderSettings().SetHaloStrength(0.0f);
    ASSERT_EQ(m_Overlay.GetHaloManager().GetEntries().size(), 1u);
    EXPECT_EQ(m_Overlay.GetHaloManager().GetEntries()[0].color, ColorRGBA32(0, 0, 0, 0));
}

// Settings made in code take their strength to the lights when they load; settings read from disk
// come before the lights that read them.
TEST_F(HaloTest, RenderSettingsMadeInCodeRefreshTheLightHalosWhenTheyLoad)
{
    Light& light = m_Overlay.GetScene().AddLight(kLightTypePoint, Vector3f(1, 2, 3), Quaternionf::identity,
                                                 ColorRGBAf(1.0f, 0.5f, 0.0f, 1.0f));
    light.SetDrawHalo(true);
    GetRenderSettings().SetHaloStrength(2.0f);
    GetRenderSettings().CheckConsistency();
    const HaloEntry& entry = m_Overlay.GetHaloManager().GetEntries()[0];
    EXPECT_EQ(entry.size, 2.0f * light.GetRange());
    GetRenderSettings().AfterLoad(Zorvo::kDidLoadFromDisk);
    EXPECT_EQ(entry.size, 2.0f * light.GetRange());
    GetRenderSettings().AfterLoad(0);
    EXPECT_EQ(entry.size, light.GetRange());
    EXPECT_EQ(entry.color, ColorRGBA32(ColorRGBAf(1.0f, 0.5f, 0.0f, 1.0f)));
}
} // namespace
