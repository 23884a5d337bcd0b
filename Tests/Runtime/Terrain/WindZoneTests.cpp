#include "Runtime/Terrain/WindZone.h"

#include <cmath>

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GfxDevice/MaterialPropertyBlock.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Terrain/Tree.h"
#include "Tests/Runtime/BaseClasses/SceneTestSupport.h"

namespace
{
// The pulse of a default zone at phase 0: 3 x 0.333 x 0.5 + 1.
constexpr float kRestPulse = 1.4995f;

class WindZoneTest : public SceneTest::SceneFixture
{
protected:
    void RegisterClasses() override
    {
        RegisterClass_Transform();
        RegisterClass_Behaviour();
        RegisterClass_WindZone();
        RegisterClass_MeshRenderer();
        RegisterClass_Tree();
    }
    WindZone* MakeZone(const Vector3f& position, int mode, bool active = true)
    {
        Zorvo::GameObject* gameObject = MakeGameObject("wind", false);
        Transform* transform = Make<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        transform->SetPosition(position);
        WindZone* zone = Make<WindZone>();
        zone->Reset();
        zone->SetMode(mode);
        gameObject->AddComponentInternal(zone);
        if (active)
            gameObject->Activate();
        return zone;
    }
    static void ExpectWind(const Vector4f& wind, const Vector4f& expected)
    {
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(wind[i], expected[i], 1e-5f) << "component " << i;
    }
};

TEST_F(WindZoneTest, ANewZoneHasTheDocumentedSettings)
{
    const WindZone* zone = MakeZone(Vector3f(0, 0, 0), WindZone::kDirectional);
    EXPECT_EQ(zone->GetMode(), WindZone::kDirectional);
    EXPECT_EQ(zone->GetRadius(), 20);
    EXPECT_EQ(zone->GetWindMain(), 1);
    EXPECT_EQ(zone->GetWindTurbulence(), 1);
    EXPECT_EQ(zone->GetWindPulseMagnitude(), 0.5f);
    EXPECT_EQ(zone->GetWindPulseFrequency(), 0.01f);
}

TEST_F(WindZoneTest, ADirectionalZoneBlowsAlongItsForwardAxisAndPulsesOverTime)
{
    WindZone* zone = MakeZone(Vector3f(30, 5, -7), WindZone::kDirectional);
    const AABB origin(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    ExpectWind(WindManager::Get().ComputeWind(origin), Vector4f(0, 0, kRestPulse, kRestPulse));
    // At t = 100 the phase is pi: (cos pi + cos 0.375 pi + cos 0.05 pi) x 0.1665 + 1.
    ExpectWind(zone->ComputeWindForce(origin, 100), Vector4f(0, 0, 1.0616668f, 1.0616668f));
    zone->GetGameObject().FindComponentExact<Transform>()->SetLocalRotation(
        AxisAngleToQuaternion(Vector3f(0, 1, 0), kPI / 2));
    zone->SetWindMain(2);
    zone->SetWindTurbulence(0.5f);
    ExpectWind(zone->ComputeWindForce(origin, 0), Vector4f(2 * kRestPulse, 0, 0, 0.5f * kRestPulse));
}

TEST_F(WindZoneTest, ASphericalZoneBlowsOutwardsAndFadesToNothingAtItsRadius)
{
    WindZone* zone = MakeZone(Vector3f(0, 0, 0), WindZone::kSpherical);
    // Inside the box: full strength towards a quarter of the box height above its centre.
    ExpectWind(zone->ComputeWindForce(AABB(Vector3f(0, 0, 0), Vector3f(1, 1, 1)), 0),
               Vector4f(0, kRestPulse, 0, kRestPulse));
    // 10 units away a quarter of the strength is gone; the phase there is 1.
    const float pulse = (std::cos(1.0f) + std::cos(0.375f) + std::cos(0.05f)) * 0.1665f + 1;
    ExpectWind(zone->ComputeWindForce(AABB(Vector3f(10, 0, 0), Vector3f(0, 0, 0)), 0),
               Vector4f(0.75f * pulse, 0, 0, 0.75f * pulse));
    ExpectWind(zone->ComputeWindForce(AABB(Vector3f(21, 0, 0), Vector3f(1, 1, 1)), 0), Vector4f(0, 0, 0, 0));
    ExpectWind(zone->ComputeWindForce(AABB(Vector3f(30, 0, 0), Vector3f(1, 1, 1)), 0), Vector4f(0, 0, 0, 0));
    // Any mode but 0 is spherical.
    zone->SetMode(5);
    ExpectWind(zone->ComputeWindForce(AABB(Vector3f(30, 0, 0), Vector3f(1, 1, 1)), 0), Vector4f(0, 0, 0, 0));
}

TEST_F(WindZoneTest, ASphericalZoneWithoutReachOrDirectionGivesNoForce)
{
    WindZone* zone = MakeZone(Vector3f(0, 0.5f, 0), WindZone::kSpherical);
    const AABB box(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    // The zone sits on the aiming point: no direction, but no NaN either.
    ExpectWind(zone->ComputeWindForce(box, 0), Vector4f(0, 0, 0, kRestPulse));
    for (float radius : {0.0f, -3.0f})
    {
        zone->SetRadius(radius);
        EXPECT_EQ(zone->GetRadius(), radius) << "stored unchanged";
        const Vector4f wind = zone->ComputeWindForce(AABB(Vector3f(5, 0, 0), Vector3f(1, 1, 1)), 0);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(wind[i], 0) << radius << " component " << i;
    }
}

TEST_F(WindZoneTest, OnlyEnabledZonesOnActiveObjectsAddUp)
{
    const AABB origin(Vector3f(0, 0, 0), Vector3f(1, 1, 1));
    ExpectWind(WindManager::Get().ComputeWind(origin), Vector4f(0, 0, 0, 0));
    WindZone* forward = MakeZone(Vector3f(0, 0, 0), WindZone::kDirectional);
    WindZone* sphere = MakeZone(Vector3f(0, 0, 0), WindZone::kSpherical);
    MakeZone(Vector3f(0, 0, 0), WindZone::kDirectional, false);
    ExpectWind(WindManager::Get().ComputeWind(origin), Vector4f(0, kRestPulse, kRestPulse, 2 * kRestPulse));
    sphere->SetEnabled(false);
    ExpectWind(WindManager::Get().ComputeWind(origin), Vector4f(0, 0, kRestPulse, kRestPulse));
    forward->GetGameObject().Deactivate(Zorvo::kNormalDeactivate);
    ExpectWind(WindManager::Get().ComputeWind(origin), Vector4f(0, 0, 0, 0));
    sphere->SetEnabled(true);
    ExpectWind(WindManager::Get().ComputeWind(origin), Vector4f(0, kRestPulse, 0, kRestPulse));
    // A destroyed zone leaves the list.
    Destroy(sphere);
    ExpectWind(WindManager::Get().ComputeWind(origin), Vector4f(0, 0, 0, 0));
}

// A tree object at the origin: its transform, a mesh renderer unless asked not to, and the tree component.
class TreeTest : public WindZoneTest
{
protected:
    Zorvo::GameObject* MakeTree(bool withRenderer)
    {
        Zorvo::GameObject* gameObject = MakeGameObject("tree", false);
        Transform* transform = Make<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        if (withRenderer)
        {
            renderer = Make<MeshRenderer>();
            renderer->Reset();
            gameObject->AddComponentInternal(renderer);
        }
        Tree* tree = Make<Tree>();
        tree->Reset();
        gameObject->AddComponentInternal(tree);
        gameObject->Activate();
        return gameObject;
    }
    // The single "_Wind" vector of the renderer's property block.
    void ExpectOnlyWind(const Vector4f& expected)
    {
        const MaterialPropertyBlock& block = renderer->GetOrCreatePropertyBlock();
        ASSERT_EQ(block.GetProperties().size(), 1u);
        EXPECT_EQ(block.GetProperties()[0].name, FastPropertyName("_Wind"));
        ASSERT_EQ(block.GetProperties()[0].columns, 4);
        const float* values = block.GetBufferBegin() + block.GetProperties()[0].offset;
        ExpectWind(Vector4f(values[0], values[1], values[2], values[3]), expected);
    }

    MeshRenderer* renderer = nullptr;
};

TEST_F(TreeTest, BeforeDrawingTheRendererGetsOnlyTheWindOverItsBounds)
{
    Zorvo::GameObject* tree = MakeTree(true);
    // The renderers are asked to send the message.
    EXPECT_NE(tree->GetSupportedMessages() & Zorvo::kOnWillRenderObject, 0);
    renderer->SendMessageToComponents(kOnWillRenderObject);
    ExpectOnlyWind(Vector4f(0, 0, 0, 0));

    MakeZone(Vector3f(0, 0, 0), WindZone::kDirectional);
    const float scripted[4] = {1, 2, 3, 4};
    renderer->GetOrCreatePropertyBlock().AddVector(FastPropertyName("_Color"), scripted);
    renderer->SendMessageToComponents(kOnWillRenderObject);
    ExpectOnlyWind(Vector4f(0, 0, kRestPulse, kRestPulse));
}
} // namespace
