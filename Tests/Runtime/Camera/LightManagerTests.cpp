#include "Runtime/Camera/LightManager.h"

#include <cmath>
#include <vector>

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/MemoryBlock.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Tests/Runtime/Camera/LightingTestFixture.h"

namespace
{
// A camera at the origin looking down -z, 60 degrees, near 0.3, far 100.
ShadowCullData MakeCullData()
{
    ShadowCullData data;
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.0f, 0.3f, 100.0f);
    data.worldToClip = projection;
    data.cameraPosition = Vector3f::zero;
    data.viewDirection = Vector3f(0.0f, 0.0f, -1.0f);
    data.projectionNear = 0.3f;
    data.projectionFar = 100.0f;
    ExtractProjectionPlanes(data.worldToClip, data.cameraCullPlanes);
    return data;
}

// A unit cube at a position, unscaled.
ObjectLightingInfo ObjectAt(const Vector3f& position, int layer = 0)
{
    ObjectLightingInfo object;
    object.worldMatrix.SetTranslate(position);
    object.worldAABB = AABB(position, Vector3f(0.5f, 0.5f, 0.5f));
    object.localAABB = AABB(Vector3f::zero, Vector3f(0.5f, 0.5f, 0.5f));
    object.layer = layer;
    return object;
}

struct ForwardResult
{
    const Light* mainLight;
    std::vector<const Light*> pixelLights;
    std::vector<const Light*> vertexLights;
    float lastPixelFade;
    float lastVertexFade;
    std::vector<float> sh;
};
} // namespace

class LightManagerTest : public LightingTest
{
protected:
    // A white point light sitting on the object, so its importance is its intensity.
    Light& MakePointAt(const Vector3f& position, float intensity)
    {
        Light& light = MakeLight(kLightTypePoint, position);
        light.SetIntensity(intensity);
        return light;
    }

    ForwardResult SetupForward(const ObjectLightingInfo& object, int pixelLimit, bool lightmapped = false,
                               bool noAddPass = false, bool vertexLitFallback = false,
                               const ColorRGBAf& ambient = ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f))
    {
        Manager().StartCullLights(MakeCullData(), false);
        const size_t offset = m_LightData.GetUsed();
        Manager().SetupForwardObjectLights(object, lightmapped, false, vertexLitFallback, pixelLimit, noAddPass,
                                           ambient, m_LightData, m_Scratch);
        Manager().EndCullLights();
        EXPECT_EQ(m_Scratch.GetUsed(), 0u) << "the scratch block is handed back";
        const ForwardLightsBlock& block = *m_LightData.At<ForwardLightsBlock>(offset);
        ForwardResult result;
        result.mainLight = block.mainLight;
        const Light* const* lights = block.GetLights();
        result.pixelLights.assign(lights, lights + block.pixelLightCount);
        result.vertexLights.assign(lights + block.pixelLightCount,
                                   lights + block.pixelLightCount + block.vertexLightCount);
        result.lastPixelFade = block.lastPixelLightFade;
        result.lastVertexFade = block.lastVertexLightFade;
        result.sh.assign(block.sh, block.sh + kSHCoefficientFloats);
        return result;
    }

    MemoryBlock m_LightData{64};
    MemoryBlock m_Scratch{16};
};

TEST_F(LightManagerTest, MainLightIsTheBrightestEligibleDirectional)
{
    Light& first = MakeLight(kLightTypeDirectional);
    Light& second = MakeLight(kLightTypeDirectional);
    EXPECT_EQ(Manager().GetMainLight(), &first) << "ties keep the earlier light";

    first.SetIntensity(0.5f);
    EXPECT_EQ(Manager().GetMainLight(), &second) << "a darker main light triggers a full recomputation";

    Light& neverPixel = MakeLight(kLightTypeDirectional);
    neverPixel.SetRenderMode(kLightRenderModeForceVertex);
    neverPixel.SetIntensity(8.0f);
    EXPECT_EQ(Manager().GetMainLight(), &second);

    Light& point = MakeLight(kLightTypePoint);
    point.SetIntensity(8.0f);
    EXPECT_EQ(Manager().GetMainLight(), &second);

    Light& shadowed = MakeLight(kLightTypeDirectional);
    shadowed.SetIntensity(0.1f);
    shadowed.SetShadows(1);
    EXPECT_EQ(Manager().GetMainLight(), &shadowed) << "shadows count sixteen times";

    shadowed.SetEnabled(false);
    EXPECT_EQ(Manager().GetMainLight(), &second);
}

TEST_F(LightManagerTest, BakedOnlyLightsAreNeitherMainNorCulled)
{
    Light& baked = MakeLight(kLightTypeDirectional);
    baked.SetLightmappingSetting(2);
    baked.SetActuallyLightmapped(true);
    Manager().RecomputeMainLight();
    EXPECT_EQ(Manager().GetMainLight(), nullptr);

    Light& unseen = MakeLight(kLightTypePoint, Vector3f(0.0f, 0.0f, -5.0f));
    unseen.SetCullingMask(0);
    dynamic_array<ActiveLight> active;
    Manager().CullLights(MakeCullData(), active);
    EXPECT_TRUE(active.empty());
}

TEST_F(LightManagerTest, CullingMarksLightsOutsideTheFrustumInvisible)
{
    Light& directional = MakeLight(kLightTypeDirectional);
    Light& inFront = MakeLight(kLightTypePoint, Vector3f(0.0f, 0.0f, -10.0f));
    Light& behind = MakeLight(kLightTypePoint, Vector3f(0.0f, 0.0f, 20.0f));
    Light& touching = MakeLight(kLightTypePoint, Vector3f(0.0f, 0.0f, 5.0f));
    touching.SetRange(6.0f);
    // A spot light beyond the far clip pointing further away.
    Light& farSpot = MakeLight(kLightTypeSpot, Vector3f(0.0f, 0.0f, -150.0f), RotationAboutY(180.0f));
    dynamic_array<ActiveLight> active;
    Manager().CullLights(MakeCullData(), active);
    ASSERT_EQ(active.size(), 5u);
    EXPECT_EQ(active[0].light, &directional);
    EXPECT_TRUE(active[0].visible);
    EXPECT_TRUE(std::isinf(active[0].viewPlaneDistance) && active[0].viewPlaneDistance < 0.0f);
    EXPECT_EQ(active[1].light, &inFront);
    EXPECT_TRUE(active[1].visible);
    EXPECT_FLOAT_EQ(active[1].viewPlaneDistance, 10.0f);
    EXPECT_EQ(active[2].light, &behind);
    EXPECT_FALSE(active[2].visible);
    EXPECT_TRUE(active[3].visible);
    EXPECT_EQ(active[4].light, &farSpot);
    EXPECT_FALSE(active[4].visible);
    ExpectNear(Vector3f(6.0f, 6.0f, 6.0f), active[3].bounds.GetExtent());
}

TEST_F(LightManagerTest, GatheringFiltersAndRanksTheLights)
{
    const Vector3f center(0.0f, 0.0f, -10.0f);
    Light& dim = MakePointAt(center, 1.0f);
    Light& bright = MakePointAt(center, 3.0f);
    Light& otherLayer = MakePointAt(center, 5.0f);
    otherLayer.SetCullingMask(1u << 3);
    Light& tooFar = MakePointAt(center + Vector3f(30.0f, 0.0f, 0.0f), 5.0f);
    Light& mixed = MakePointAt(center, 2.0f);
    mixed.SetActuallyLightmapped(true);
    // A spot light next to the object pointing away from it.
    Light& spotAway = MakeLight(kLightTypeSpot, center + Vector3f(2.0f, 0.0f, 0.0f), RotationAboutY(90.0f));
    (void)tooFar;
    (void)spotAway;

    Manager().StartCullLights(MakeCullData(), false);
    const ObjectLightingInfo object = ObjectAt(center);
    int count = Manager().GatherObjectLights(object.worldAABB, object.localAABB, object.worldMatrix, 1.0f, 1u,
                                             m_Scratch, false);
    ASSERT_EQ(count, 3);
    const LightImportance* records = m_Scratch.At<LightImportance>(0);
    EXPECT_EQ(records[0].light, &bright);
    EXPECT_EQ(records[1].light, &mixed);
    EXPECT_EQ(records[2].light, &dim);
    EXPECT_FLOAT_EQ(records[0].importance, 3.0f);

    m_Scratch.Clear();
    count = Manager().GatherObjectLights(object.worldAABB, object.localAABB, object.worldMatrix, 1.0f, 1u, m_Scratch,
                                         true);
    EXPECT_EQ(count, 2) << "mixed lights are skipped on request";
    Manager().EndCullLights();
}

TEST_F(LightManagerTest, SpotLightsReachOnlyObjectsInsideTheirCone)
{
    const Vector3f center(0.0f, 0.0f, -10.0f);
    // Local +z of the unrotated light points at world +z, towards the camera side.
    Light& spot = MakeLight(kLightTypeSpot, center + Vector3f(0.0f, 0.0f, -3.0f));
    Manager().StartCullLights(MakeCullData(), false);
    const ObjectLightingInfo inside = ObjectAt(center);
    const ObjectLightingInfo beside = ObjectAt(center + Vector3f(4.0f, 0.0f, 0.0f));
    EXPECT_EQ(Manager().GatherObjectLights(inside.worldAABB, inside.localAABB, inside.worldMatrix, 1.0f, 1u,
                                           m_Scratch, false),
              1);
    m_Scratch.Clear();
    EXPECT_EQ(Manager().GatherObjectLights(beside.worldAABB, beside.localAABB, beside.worldMatrix, 1.0f, 1u,
                                           m_Scratch, false),
              0);
    Manager().EndCullLights();
    (void)spot;
}

TEST_F(LightManagerTest, PixelLimitSplitsWithAFade)
{
    const Vector3f center(0.0f, 0.0f, -10.0f);
    Light& l1 = MakePointAt(center, 4.0f);
    Light& l2 = MakePointAt(center, 3.0f);
    Light& l3 = MakePointAt(center, 2.0f);
    Light& l4 = MakePointAt(center, 1.0f);
    const ForwardResult result = SetupForward(ObjectAt(center), 2);
    EXPECT_EQ(result.pixelLights, (std::vector<const Light*>{&l1, &l2}));
    EXPECT_EQ(result.vertexLights, (std::vector<const Light*>{&l2, &l3, &l4}));
    EXPECT_FLOAT_EQ(result.lastPixelFade, std::clamp((3.0f - 2.0f) / (4.0f - 2.0f + 0.001f), 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(result.lastVertexFade, 1.0f);
    EXPECT_EQ(result.mainLight, nullptr);
}

TEST_F(LightManagerTest, ForcedPixelLightsNeverFade)
{
    const Vector3f center(0.0f, 0.0f, -10.0f);
    Light& forced = MakePointAt(center, 3.0f);
    forced.SetRenderMode(kLightRenderModeForcePixel);
    Light& automatic = MakePointAt(center, 2.0f);
    Light& second = MakePointAt(center, 1.5f);
    // The forced light takes one of the two pixel slots.
    const ForwardResult result = SetupForward(ObjectAt(center), 2);
    EXPECT_EQ(result.pixelLights, (std::vector<const Light*>{&forced, &automatic}));
    EXPECT_EQ(result.vertexLights, (std::vector<const Light*>{&second}));
    EXPECT_FLOAT_EQ(result.lastPixelFade, 1.0f) << "the gap to the forced light is 1000 or more";

    const ForwardResult noAddPass = SetupForward(ObjectAt(center), 2, false, true);
    EXPECT_TRUE(noAddPass.pixelLights.empty()) << "without a FORWARDADD pass nothing is drawn per pixel";
    EXPECT_EQ(noAddPass.vertexLights.size(), 3u);
}

TEST_F(LightManagerTest, InvisiblePixelLightsAreDropped)
{
    // Object and light behind the camera: the light is culled, the object still asks.
    const Vector3f center(0.0f, 0.0f, 10.0f);
    MakePointAt(center, 1.0f);
    const ForwardResult result = SetupForward(ObjectAt(center), 4);
    EXPECT_TRUE(result.pixelLights.empty());
    EXPECT_TRUE(result.vertexLights.empty());
}

TEST_F(LightManagerTest, DirectionalLightsGoToTheMainSlotOrTheSH)
{
    const Vector3f center(0.0f, 0.0f, -10.0f);
    Light& main = MakeLight(kLightTypeDirectional);
    Light& vertexOnly = MakeLight(kLightTypeDirectional);
    vertexOnly.SetRenderMode(kLightRenderModeForceVertex);
    const ColorRGBAf ambient(0.2f, 0.4f, 0.6f, 1.0f);
    const ForwardResult result = SetupForward(ObjectAt(center), 4, false, false, false, ambient);
    EXPECT_EQ(result.mainLight, &main);
    EXPECT_TRUE(result.pixelLights.empty());
    EXPECT_TRUE(result.vertexLights.empty());
    // The vertex-only light (local +z, so it shines from -z) adds to the ambient term.
    EXPECT_GT(result.sh[0], ambient.r * 3.5449078f);
    EXPECT_NE(result.sh[3 * 2], 0.0f) << "a light along z fills the z coefficient";

    vertexOnly.SetEnabled(false);
    const ForwardResult ambientOnly = SetupForward(ObjectAt(center), 4, false, false, false, ambient);
    EXPECT_FLOAT_EQ(ambientOnly.sh[0], ambient.r * 3.5449078f);
    EXPECT_FLOAT_EQ(ambientOnly.sh[1], ambient.g * 3.5449078f);
    EXPECT_FLOAT_EQ(ambientOnly.sh[2], ambient.b * 3.5449078f);
    for (int i = 3; i < kSHCoefficientFloats; ++i)
        EXPECT_EQ(ambientOnly.sh[i], 0.0f) << i;
}

TEST_F(LightManagerTest, MainLightOnAnotherLayerIsNotUsed)
{
    Light& main = MakeLight(kLightTypeDirectional);
    main.SetCullingMask(1u << 5);
    const ForwardResult result = SetupForward(ObjectAt(Vector3f(0.0f, 0.0f, -10.0f), 0), 4);
    EXPECT_EQ(result.mainLight, nullptr);
}

TEST_F(LightManagerTest, LightmappedObjectsGetNoVertexOrSHLights)
{
    const Vector3f center(0.0f, 0.0f, -10.0f);
    Light& baked = MakePointAt(center, 3.0f);
    baked.SetActuallyLightmapped(true);
    Light& realtime = MakePointAt(center, 2.0f);
    MakePointAt(center, 1.0f);
    MakeLight(kLightTypeDirectional).SetRenderMode(kLightRenderModeForceVertex);
    const ForwardResult result = SetupForward(ObjectAt(center), 1, true);
    EXPECT_EQ(result.pixelLights, (std::vector<const Light*>{&realtime}));
    EXPECT_TRUE(result.vertexLights.empty());
    for (float value : result.sh)
        EXPECT_EQ(value, 0.0f);
}

TEST_F(LightManagerTest, AtMostFourVertexLightsTheRestGoToTheSH)
{
    const Vector3f center(0.0f, 0.0f, -10.0f);
    std::vector<const Light*> lights;
    for (int i = 0; i < 6; ++i)
        lights.push_back(&MakePointAt(center + Vector3f(0.0f, 0.1f * i, 0.0f), 6.0f - i));
    const ForwardResult result = SetupForward(ObjectAt(center), 0);
    EXPECT_EQ(result.vertexLights, (std::vector<const Light*>(lights.begin(), lights.begin() + 4)));
    EXPECT_GT(result.sh[0], 0.0f);
    // The fourth vertex light (record 3) fades between records 2 and 4:
    // importances about 3.96, 2.93 and 1.92.
    EXPECT_NEAR(result.lastVertexFade, 0.496f, 0.005f);
}

TEST_F(LightManagerTest, VertexLitFallbackTakesTheFirstLightsUpToTheDeviceLimit)
{
    const Vector3f center(0.0f, 0.0f, -10.0f);
    for (int i = 0; i < 5; ++i)
        MakePointAt(center, 1.0f + i);
    const int savedMaxLights = gGraphicsCaps.maxLights;
    gGraphicsCaps.maxLights = 3;
    const ForwardResult result = SetupForward(ObjectAt(center), 4, false, false, true);
    EXPECT_EQ(result.vertexLights.size(), 3u);
    EXPECT_TRUE(result.pixelLights.empty());
    EXPECT_FLOAT_EQ(result.vertexLights[0]->GetIntensity(), 5.0f);

    Manager().StartCullLights(MakeCullData(), false);
    const VertexLightsBlock* block = Manager().SetupVertexLitObjectLights(ObjectAt(center), false, m_LightData, m_Scratch);
    Manager().EndCullLights();
    EXPECT_EQ(block->lightCount, 3);
    EXPECT_FLOAT_EQ(block->GetLights()[2]->GetIntensity(), 3.0f);
    gGraphicsCaps.maxLights = savedMaxLights;
}

TEST(LightFadeFractionTest, FadesOnlyBetweenNeighboursWithinTheGap)
{
    const LightImportance records[] = {
        {nullptr, 4.0f, true}, {nullptr, 3.0f, true}, {nullptr, 2.0f, true}, {nullptr, -1000.0f, true}};
    float fade = -1.0f;
    EXPECT_FALSE(LightFadeFraction(records, 4, 0, fade));
    EXPECT_FALSE(LightFadeFraction(records, 4, 3, fade));
    ASSERT_TRUE(LightFadeFraction(records, 4, 1, fade));
    EXPECT_FLOAT_EQ(fade, 1.0f / 2.001f);
    EXPECT_FALSE(LightFadeFraction(records, 4, 2, fade)) << "a gap of 1000 or more never fades";
}

TEST(MemoryBlockTest, GrowsByDoublingAndKeepsItsContents)
{
    MemoryBlock block(8);
    *static_cast<int*>(block.Reserve(4)) = 7;
    block.Reserve(8);
    EXPECT_EQ(block.GetCapacity(), 16u);
    block.Reserve(40);
    EXPECT_EQ(block.GetCapacity(), 104u) << "twice the needed size when doubling is not enough";
    EXPECT_EQ(*block.At<int>(0), 7);
    block.Clear();
    EXPECT_EQ(block.GetUsed(), 0u);
    EXPECT_EQ(block.GetCapacity(), 104u);
}
