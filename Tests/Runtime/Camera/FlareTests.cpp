// Lens flares: the image cells of the texture layouts, the flare manager's
// entries and per-camera fade values, and the quads drawn along the line
// through the screen centre.

#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Tests/Runtime/Camera/InstalledProgramDevice.h"
#include "Tests/Runtime/Camera/OverlayScene.h"
#include "Tests/Support/MemberValueWalk.h"

namespace
{
struct FlareVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float u, v;
};

TEST(FlareImageCells, EachLayoutCutsTheTextureAsItsTableSays)
{
    struct Case
    {
        int layout;
        uint32_t image;
        FlareImageCell expected;
    };
    const Case cases[] = {
        {0, 0, {0, 0, 1, 0.5f, false}},
        {0, 4, {0.5f, 0.75f, 1, 1, false}},
        {1, 0, {0, 0, 1, 0.5f, true}},
        {1, 2, {0, 0.75f, 0.5f, 1, true}},
        {1, 4, {0.75f, 0.5f, 1, 0.625f, false}},
        {2, 0, {0, 0, 1, 1, false}},
        {3, 3, {0.5f, 0.5f, 1, 1, false}},
        {5, 6, {0.5f, 0.25f, 0.75f, 0.5f, false}},
    };
    for (const Case& c : cases)
    {
        const FlareImageCell cell = GetFlareImageCell(c.layout, c.image);
        EXPECT_EQ(cell.x0, c.expected.x0) << c.layout << "/" << c.image;
        EXPECT_EQ(cell.y0, c.expected.y0) << c.layout << "/" << c.image;
        EXPECT_EQ(cell.x1, c.expected.x1) << c.layout << "/" << c.image;
        EXPECT_EQ(cell.y1, c.expected.y1) << c.layout << "/" << c.image;
        EXPECT_EQ(cell.exactLeftAndTop, c.expected.exactLeftAndTop) << c.layout << "/" << c.image;
    }
}

// The camera at the origin looking down +z with a flare layer.
class FlareTest : public ::testing::Test
{
protected:
    FlareTest()
    {
        Camera& camera = m_Overlay.GetScene().GetCamera();
        Transform& eye = *camera.GetGameObject().FindComponentExact<Transform>();
        eye.SetLocalPosition(Vector3f::zero);
        eye.SetLocalRotation(Quaternionf::identity);
        auto* layer = static_cast<FlareLayer*>(CreateObjectFromClassID(FlareLayer::kClassID, 0, kMemBaseObject,
                                                                         CreateLocked));
        layer->Reset();
        camera.GetGameObject().AddComponentInternal(layer);
        GetRenderManager().SetCurrentCamera(&camera);

        const uint8_t white[4] = {255, 255, 255, 255};
        m_Flare = static_cast<Flare*>(CreateObjectFromClassID(Flare::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Flare->Reset();
        m_Flare->SetTexture(PPtr<Texture>(&m_Overlay.MakeTexture(4, 4, white)));
        m_Flare->SetTextureLayout(2);
    }

    LensFlare& AddLensFlare(const Vector3f& position, int layer = 0)
    {
        LensFlare& lensFlare = m_Overlay.Add<LensFlare>("Flare", position, layer);
        lensFlare.SetFlare(m_Flare);
        return lensFlare;
    }

    float Fade(const LensFlare& lensFlare)
    {
        return (*GetFlareManager().GetFadeValues(m_Overlay.GetScene().GetCamera()))[lensFlare.GetHandle()];
    }

    std::vector<FlareVertex> Render()
    {
        std::vector<RecordingDynamicVBO::Chunk>& chunks = m_Device.device.dynamicVBO.chunks;
        chunks.clear();
        GetFlareManager().RenderFlares();
        std::vector<FlareVertex> vertices;
        for (const RecordingDynamicVBO::Chunk& chunk : chunks)
        {
            const size_t at = vertices.size();
            vertices.resize(at + chunk.vertices.size() / sizeof(FlareVertex));
            std::memcpy(vertices.data() + at, chunk.vertices.data(), chunk.vertices.size());
        }
        return vertices;
    }

    InstalledProgramDevice m_Device;
    OverlayScene m_Overlay{64};
    Flare* m_Flare = nullptr;
};

// A lens flare's brightness and colour, stored or set by a script, refused by the same row.
TEST_F(FlareTest, ALensFlareRefusesWhatItCannotMeanEitherWay)
{
    LogRecorder log;
    using F = LensFlare;
    WalkMembers<F>(log, SettingWalk<F>("LensFlare", [this]() -> F& { return AddLensFlare(Vector3f(0, 0, 10)); }),
                   {{"m_Brightness", "brightness", [](F& f, float v) { f.SetBrightness(v); },
                     [](const F& f) { return f.GetBrightness(); }, -1.0f},
                    {"m_Color", "color", [](F& f, float v) { f.SetColor(ColorRGBAf(v, 1.0f, 1.0f, 1.0f)); },
                     [](const F& f) { return f.GetColor().r; }}});
}

TEST_F(FlareTest, AnUnoccludedFlareFadesInAndOutOfViewItFadesOut)
{
    LensFlare& ahead = AddLensFlare(Vector3f(0, 0, 10));
    ASSERT_NE(ahead.GetHandle(), -1);
    EXPECT_EQ(Fade(ahead), 0.0f);
    const float step = IsWorldPlaying() ? 3.0f * GetTimeManager().GetDeltaTime() : 3.0f;
    ASSERT_GT(step, 0.0f);
    Render();
    EXPECT_FLOAT_EQ(Fade(ahead), std::min(step, 1.0f));
    for (int i = 0; i < 100 && Fade(ahead) < 1.0f; ++i)
        Render();
    EXPECT_EQ(Fade(ahead), 1.0f) << "and it stays there";
    Render();
    EXPECT_EQ(Fade(ahead), 1.0f);
    // Behind the camera it fades out at half the speed.
    ahead.GetGameObject().FindComponentExact<Transform>()->SetLocalPosition(Vector3f(0, 0, -10));
    Render();
    EXPECT_FLOAT_EQ(Fade(ahead), std::max(1.0f - 0.5f * step, 0.0f));
}

TEST_F(FlareTest, FlaresOnIgnoredLayersOrOnTheViewportEdgeStayDark)
{
    LensFlare& ignored = AddLensFlare(Vector3f(0, 0, 10), 2);
    Render();
    EXPECT_EQ(Fade(ignored), 0.0f) << "layer 2 is one of the default ignore layers";

    // At 10 units the 60-degree view reaches tan(30) x 10 to each side.
    LensFlare& edge = AddLensFlare(Vector3f(10.0f * std::tan(30.0f * 3.14159265f / 180.0f), 0, 10));
    Render();
    EXPECT_LT(Fade(edge), 1.0f);
}

TEST_F(FlareTest, AnElementAtPositionOneSitsAtTheScreenCentreAndTwoMirrorsThePoint)
{
    m_Flare->GetElements()[0].m_Position = 1.0f;
    m_Flare->GetElements().push_back(m_Flare->GetElements()[0]);
    m_Flare->GetElements()[1].m_Position = 2.0f;
    LensFlare& lensFlare = AddLensFlare(Vector3f(2, 1, 10));
    std::vector<FlareVertex> vertices;
    for (int i = 0; i < 100 && Fade(lensFlare) < 1.0f; ++i)
        vertices = Render();
    ASSERT_EQ(vertices.size(), 8u);
    const auto centre = [&](int quad) {
        return (vertices[4 * quad].position + vertices[4 * quad + 2].position) * 0.5f;
    };
    EXPECT_NEAR(centre(0).x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre(0).y, 0.0f, 1e-5f);
    EXPECT_NEAR(centre(1).x, -2.0f, 1e-5f);
    EXPECT_NEAR(centre(1).y, -1.0f, 1e-5f);
    EXPECT_NEAR(centre(1).z, -10.0f, 1e-5f);
    // At full intensity, size 0.01 x depth x 0.5: half extents of 0.05 around the centre.
    EXPECT_NEAR(std::fabs(vertices[0].position.x - centre(0).x), 0.05f, 1e-5f);
}

TEST_F(FlareTest, AFreedHandleIsReusedWithItsFadeStartingAgain)
{
    LensFlare& first = AddLensFlare(Vector3f(0, 0, 10));
    Render();
    const int handle = first.GetHandle();
    first.SetEnabled(false);
    LensFlare& second = AddLensFlare(Vector3f(0, 0, 20));
    EXPECT_EQ(second.GetHandle(), handle);
    EXPECT_EQ(Fade(second), 0.0f);
}

TEST_F(FlareTest, ALightWithAFlareHasAnEntryUntilItIsDisabled)
{
    Light& light = m_Overlay.GetScene().AddLight(kLightTypeDirectional, Vector3f::zero, Quaternionf::identity,
                                                 ColorRGBAf(1, 1, 1, 1));
    light.SetFlare(PPtr<Object>(m_Flare));
    const std::vector<FlareEntry>& entries = GetFlareManager().GetEntries();
    const auto used = [&] {
        int count = 0;
        for (const FlareEntry& entry : entries)
            count += entry.used && static_cast<Flare*>(entry.flare) == m_Flare ? 1 : 0;
        return count;
    };
    EXPECT_EQ(used(), 1);
    light.SetEnabled(false);
    EXPECT_EQ(used(), 0);
}

TEST_F(FlareTest, ChangingTheFlareStrengthUpdatesTheFlareOfEveryShownLight)
{
    Light& light = m_Overlay.GetScene().AddLight(kLightTypeDirectional, Vector3f::zero, Quaternionf::identity,
                                                 ColorRGBAf(1, 1, 1, 1));
    light.SetFlare(PPtr<Object>(m_Flare));
    GetRenderSettings().SetFlareStrength(0.25f);
    int shown = 0;
    for (const FlareEntry& entry : GetFlareManager().GetEntries())
        if (entry.used && static_cast<Flare*>(entry.flare) == m_Flare)
        {
            ++shown;
            EXPECT_FLOAT_EQ(entry.brightness, 0.25f);
        }
    EXPECT_EQ(shown, 1);
}
} // namespace
