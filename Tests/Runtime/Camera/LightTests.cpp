#include "Runtime/Camera/Light.h"

#include <cmath>
#include <limits>

#include "Runtime/Camera/LightManager.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Tests/Runtime/Camera/LightingTestFixture.h"

namespace
{
bool IsListed(LightManager& manager, const Light& light)
{
    for (ListNode<Light>& node : manager.GetAllLights())
        if (&*node == &light)
            return true;
    return false;
}
} // namespace

class LightTest : public LightingTest
{
protected:
    Cubemap& MakeCubemap()
    {
        auto* cubemap = static_cast<Cubemap*>(CreateObjectFromClassID(Cubemap::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Objects.push_back(cubemap);
        cubemap->Reset();
        return *cubemap;
    }
};

TEST_F(LightTest, CookiesMustSuitTheLightType)
{
    struct Case
    {
        int type;
        bool cubemap;
        int width;
        int height;
        bool kept;
    };
    const Case cases[] = {
        {kLightTypePoint, false, 32, 32, false},       {kLightTypePoint, true, 32, 32, true},
        {kLightTypeSpot, true, 32, 32, false},         {kLightTypeDirectional, true, 32, 32, false},
        {kLightTypeDirectional, false, 64, 32, true},  {kLightTypeSpot, false, 32, 32, true},
        {kLightTypeSpot, false, 64, 32, false},
    };
    for (const Case& c : cases)
    {
        Light& light = MakeLight(c.type);
        Texture* cookie = c.cubemap ? static_cast<Texture*>(&MakeCubemap()) : &MakeTexture(c.width, c.height);
        light.SetCookie(PPtr<Texture>(cookie));
        EXPECT_EQ(light.GetCookie().GetInstanceID() != 0, c.kept)
            << "type " << c.type << " cubemap " << c.cubemap << " " << c.width << "x" << c.height;
    }
    EXPECT_EQ(m_Log.WithMessage("Spotlight cookies must be square (width and height must be equal)").size(), 1u);
}

TEST_F(LightTest, SettersKeepValuesInRange)
{
    Light& light = MakeLight(kLightTypeSpot);
    light.SetSpotAngle(0.5f);
    EXPECT_EQ(light.GetSpotAngle(), 1.0f);
    light.SetSpotAngle(200.0f);
    EXPECT_EQ(light.GetSpotAngle(), 179.0f);
    light.SetIntensity(9.0f);
    EXPECT_EQ(light.GetIntensity(), 8.0f);
    light.SetIntensity(-1.0f);
    EXPECT_EQ(light.GetIntensity(), 0.0f);
    light.SetRange(-3.0f);
    EXPECT_EQ(light.GetRange(), 0.0f);
    light.SetRange(std::nanf(""));
    EXPECT_EQ(light.GetRange(), 0.0f);
}

TEST_F(LightTest, CachedStateFollowsTypeAndCookie)
{
    CreateBuiltinTextures();
    Light& directional = MakeLight(kLightTypeDirectional);
    EXPECT_EQ(directional.GetAttenuationKind(), kLightAttenuationDirectional);
    EXPECT_EQ(directional.GetLightKeyword(), 1);
    EXPECT_EQ(directional.GetCachedTextureInstanceID(), 0);

    Texture2D& cookie = MakeTexture(16, 16);
    directional.SetCookie(PPtr<Texture>(&cookie));
    EXPECT_EQ(directional.GetAttenuationKind(), kLightAttenuationDirectionalCookie);
    EXPECT_EQ(directional.GetLightKeyword(), 2);
    EXPECT_EQ(directional.GetCachedTextureInstanceID(), cookie.GetInstanceID());

    Light& point = MakeLight(kLightTypePoint);
    EXPECT_EQ(point.GetAttenuationKind(), kLightAttenuationPoint);
    EXPECT_EQ(point.GetLightKeyword(), 3);
    EXPECT_EQ(point.GetCachedTextureInstanceID(), GetBuiltin1024x1Texture()->GetInstanceID());
    Cubemap& cube = MakeCubemap();
    point.SetCookie(PPtr<Texture>(&cube));
    EXPECT_EQ(point.GetLightKeyword(), 4);
    EXPECT_EQ(point.GetCachedTextureInstanceID(), cube.GetInstanceID());

    Light& spot = MakeLight(kLightTypeSpot);
    spot.SetCookie(PPtr<Texture>(&cookie));
    EXPECT_EQ(spot.GetAttenuationKind(), kLightAttenuationSpot);
    EXPECT_EQ(spot.GetLightKeyword(), 0);
    EXPECT_EQ(spot.GetCachedTextureInstanceID(), cookie.GetInstanceID());
}

TEST_F(LightTest, FinalColourAndSpotConstantsFollowTheSettings)
{
    Light& light = MakeLight(kLightTypeSpot);
    light.SetColor(ColorRGBAf(0.5f, 0.25f, 1.0f, 1.0f));
    light.SetIntensity(2.0f);
    const ColorRGBAf& final = light.GetFinalColor();
    EXPECT_FLOAT_EQ(final.r, 1.0f);
    EXPECT_FLOAT_EQ(final.g, 0.5f);
    EXPECT_FLOAT_EQ(final.b, 2.0f);
    EXPECT_FLOAT_EQ(final.a, 2.0f);
    light.SetSpotAngle(90.0f);
    EXPECT_NEAR(light.GetCotanHalfSpotAngle(), 1.0f, 1e-6f);
    EXPECT_NEAR(light.GetInvCosHalfSpotAngle(), std::sqrt(2.0f), 1e-6f);
}

TEST_F(LightTest, ValidityAndAttenuation)
{
    Light& point = MakeLight(kLightTypePoint);
    point.SetRange(0.0f);
    EXPECT_FALSE(point.IsValidToRender());
    point.SetRange(4.0f);
    EXPECT_TRUE(point.IsValidToRender());
    EXPECT_FLOAT_EQ(point.AttenuationAt(0.0f), 1.0f);
    EXPECT_FLOAT_EQ(point.AttenuationAt(16.0f), 1.0f / 26.0f);

    Light& spot = MakeLight(kLightTypeSpot);
    spot.SetRange(0.0005f);
    EXPECT_FALSE(spot.IsValidToRender());
    EXPECT_TRUE(MakeLight(kLightTypeDirectional).IsValidToRender());
    EXPECT_FALSE(MakeLight(kLightTypeArea).IsValidToRender());
}

TEST_F(LightTest, LightmappingModeCountsOnlyOnceBaked)
{
    Light& light = MakeLight(kLightTypePoint);
    light.SetLightmappingSetting(2);
    EXPECT_EQ(light.GetLightmappingMode(), 0);
    light.SetActuallyLightmapped(true);
    EXPECT_EQ(light.GetLightmappingMode(), 2);
    EXPECT_EQ(MakeLight(kLightTypeArea).GetLightmappingMode(), 2);
}

TEST_F(LightTest, FixedFunctionRecordByType)
{
    Light& point = MakeLight(kLightTypePoint, Vector3f(1.0f, 2.0f, 3.0f));
    point.SetRange(5.0f);
    point.GetVertexLight(2);
    ASSERT_EQ(m_Device.lights.count(2), 1u);
    const GfxLightDesc& pointRecord = m_Device.lights[2];
    EXPECT_EQ(pointRecord.type, kLightTypePoint);
    EXPECT_FLOAT_EQ(pointRecord.position[0], 1.0f);
    EXPECT_FLOAT_EQ(pointRecord.position[2], 3.0f);
    EXPECT_FLOAT_EQ(pointRecord.position[3], 1.0f);
    EXPECT_FLOAT_EQ(pointRecord.quadAtten, 1.0f);
    EXPECT_FLOAT_EQ(pointRecord.spotAngle, -1.0f);
    EXPECT_FLOAT_EQ(pointRecord.range, 5.0f);

    // Rotated 90 degrees about y, local +z points along world +x.
    Light& directional = MakeLight(kLightTypeDirectional, Vector3f(4.0f, 4.0f, 4.0f), RotationAboutY(90.0f));
    const GfxLightDesc& directionalRecord = directional.GetFixedFunctionLight();
    EXPECT_NEAR(directionalRecord.position[0], 1.0f, 1e-5f);
    EXPECT_NEAR(directionalRecord.position[2], 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(directionalRecord.position[3], 0.0f);
    EXPECT_FLOAT_EQ(directionalRecord.quadAtten, 0.0f);

    Light& spot = MakeLight(kLightTypeSpot, Vector3f::zero, RotationAboutY(90.0f));
    spot.SetSpotAngle(40.0f);
    const GfxLightDesc& spotRecord = spot.GetFixedFunctionLight();
    EXPECT_NEAR(spotRecord.spotDirection[0], 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(spotRecord.spotAngle, 40.0f);

    // A change rebuilds the record.
    spot.SetColor(ColorRGBAf(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(spot.GetFixedFunctionLight().color[0], 0.0f);
    EXPECT_FLOAT_EQ(spot.GetFixedFunctionLight().color[1], 1.0f);
}

TEST_F(LightTest, ListedExactlyWhileEnabledOnAnActiveObject)
{
    Light& light = MakeLight(kLightTypePoint);
    EXPECT_TRUE(IsListed(Manager(), light));
    light.SetEnabled(false);
    EXPECT_FALSE(IsListed(Manager(), light));
    light.SetEnabled(true);
    EXPECT_TRUE(IsListed(Manager(), light));
    light.GetGameObject().Deactivate(0);
    EXPECT_FALSE(IsListed(Manager(), light));
    light.GetGameObject().Activate();
    EXPECT_TRUE(IsListed(Manager(), light));
}

TEST_F(LightTest, DestroyingTheMainLightChoosesAnother)
{
    Light& first = MakeLight(kLightTypeDirectional);
    Light& second = MakeLight(kLightTypeDirectional);
    second.SetIntensity(0.5f);
    ASSERT_EQ(Manager().GetMainLight(), &first);
    m_Objects.erase(std::find(m_Objects.begin(), m_Objects.end(), &first));
    Object::Delete(&first);
    EXPECT_EQ(Manager().GetMainLight(), &second);
}

TEST_F(LightTest, MovingTheTransformMovesTheLight)
{
    Light& light = MakeLight(kLightTypePoint, Vector3f(1.0f, 0.0f, 0.0f));
    light.GetGameObject().FindComponentExact<Transform>()->SetPosition(Vector3f(0.0f, 5.0f, 0.0f));
    ExpectNear(Vector3f(0.0f, 5.0f, 0.0f), light.GetWorldPosition());
    EXPECT_FLOAT_EQ(light.GetFixedFunctionLight().position[1], 5.0f);
}

TEST_F(LightTest, SettingsSurviveABinaryRoundTrip)
{
    Light& source = MakeLight(kLightTypeSpot);
    source.SetColor(ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    source.SetIntensity(3.0f);
    source.SetRange(7.0f);
    source.SetSpotAngle(45.0f);
    source.SetCookieSize(2.0f);
    source.SetShadows(2);
    source.SetRenderMode(kLightRenderModeForcePixel);
    source.SetCullingMask(0x0F);
    source.SetLightmappingSetting(2);
    source.SetDrawHalo(true);
    dynamic_array<uint8_t> bytes;
    ASSERT_TRUE(WriteObjectToBytes(source, bytes, 0));

    Light& copy = MakeLight(kLightTypePoint);
    ASSERT_TRUE(ReadObjectFromBytes(copy, bytes, 0));
    EXPECT_EQ(copy.GetType(), kLightTypeSpot);
    EXPECT_FLOAT_EQ(copy.GetColor().b, 0.3f);
    EXPECT_FLOAT_EQ(copy.GetIntensity(), 3.0f);
    EXPECT_FLOAT_EQ(copy.GetRange(), 7.0f);
    EXPECT_FLOAT_EQ(copy.GetSpotAngle(), 45.0f);
    EXPECT_FLOAT_EQ(copy.GetCookieSize(), 2.0f);
    EXPECT_EQ(copy.GetShadows(), 2);
    EXPECT_EQ(copy.GetRenderMode(), kLightRenderModeForcePixel);
    EXPECT_EQ(copy.GetCullingMask(), 0x0Fu);
    EXPECT_EQ(copy.GetLightmappingSetting(), 2);
    EXPECT_TRUE(copy.GetDrawHalo());
}

// A script's value that is not a number, or a type that is none, is refused
// by the light's setting and the light keeps what it had.
TEST_F(LightTest, SettingsThatAreNotNumbersAreRefusedByNameAndKept)
{
    const float nan = std::nanf("");
    const float inf = std::numeric_limits<float>::infinity();
    struct Case
    {
        void (*set)(Light&, float);
        float (*get)(const Light&);
        float kept;
        float bad;
        const char* message;
    };
    const Case cases[] = {
        {[](Light& l, float v) { l.SetIntensity(v); }, [](const Light& l) { return l.GetIntensity(); }, 2.0f, nan,
         "Light.intensity must be a finite number, not NaN; it keeps its value."},
        {[](Light& l, float v) { l.SetSpotAngle(v); }, [](const Light& l) { return l.GetSpotAngle(); }, 45.0f, nan,
         "Light.spotAngle must be a finite number, not NaN; it keeps its value."},
        {[](Light& l, float v) { l.SetRange(v); }, [](const Light& l) { return l.GetRange(); }, 6.0f, inf,
         "Light.range must be a finite number, not inf; it keeps its value."},
        {[](Light& l, float v) { l.SetCookieSize(v); }, [](const Light& l) { return l.GetCookieSize(); }, 3.0f, -inf,
         "Light.cookieSize must be a finite number, not -inf; it keeps its value."},
        {[](Light& l, float v) { l.SetColor(ColorRGBAf(v, 0.5f, 0.0f, 1.0f)); }, [](const Light& l) { return l.GetColor().r; },
         0.25f, inf, "Light.color must be finite numbers, not (inf, 0.5, 0, 1); it keeps its value."},
        {[](Light& l, float v) { l.SetType(int(v)); }, [](const Light& l) { return float(l.GetType()); }, 2.0f, 77.0f,
         "Light.type must be Spot, Directional, Point or Area (0 to 3), not 77; it keeps its value."},
    };
    Light& light = MakeLight(kLightTypeSpot);
    for (const Case& c : cases)
    {
        c.set(light, c.kept);
        c.set(light, c.bad);
        EXPECT_EQ(c.get(light), c.kept) << c.message;
        EXPECT_EQ(m_Log.WithMessage(c.message).size(), 1u) << c.message;
    }
}
