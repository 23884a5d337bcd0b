// GUI elements placed by their transform and pixel inset, the nine-slice
// mesh, GUI text rectangles, and the GUI layer's draw order and hit tests.

#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/Filters/Misc/Font.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Graphics/Transform.h"
#include "Tests/Runtime/Camera/InstalledProgramDevice.h"
#include "Tests/Runtime/Camera/OverlayScene.h"
#include "Tests/Support/MemberValueWalk.h"

namespace
{
constexpr int kWindowSize = 480;

class GUILayerTest : public ::testing::Test
{
protected:
    GUITexture& AddTexture(const char* name, const Vector3f& position, const Rectf& inset, int layer = 0)
    {
        GUITexture& texture = m_Overlay.Add<GUITexture>(name, position, layer);
        texture.GetGameObject().FindComponentExact<Transform>()->SetLocalScale(Vector3f(0.0f, 0.0f, 1.0f));
        texture.SetPixelInset(inset);
        return texture;
    }

    GUIText& AddText(const char* name, const Vector3f& position, const char* text)
    {
        GUIText& element = m_Overlay.Add<GUIText>(name, position);
        element.SetFont(PPtr<Font>(&m_Overlay.GetFont()));
        element.SetText(text);
        return element;
    }

    GUIElement* HitTest(float x, float y) { return m_Overlay.GetGUILayer().HitTest(Vector2f(x, y)); }

    InstalledProgramDevice m_Device;
    OverlayScene m_Overlay{kWindowSize};
};

struct InsetCase
{
    Vector3f position;
    Vector3f scale;
    Rectf inset;
    Rectf camera;
    Rectf expected;
};

// A GUI text's and a GUI texture's numbers and colour, stored or set by a script, refused by the same row.
TEST_F(GUILayerTest, GUITextsAndTexturesRefuseWhatTheyCannotMeanEitherWay)
{
    LogRecorder log;
    using T = GUIText;
    WalkMembers<T>(log, SettingWalk<T>("GUIText", [this]() -> T& { return AddText("Label", Vector3f(0.5f, 0.5f, 0), "a"); }),
                   {{"m_PixelOffset.y", "pixelOffset.y", [](T& t, float v) { t.SetPixelOffset(Vector2f(0.0f, v)); },
                     [](const T& t) { return t.GetPixelOffset().y; }, 1e30f},
                    {"m_LineSpacing", "lineSpacing", [](T& t, float v) { t.SetLineSpacing(v); },
                     [](const T& t) { return t.GetLineSpacing(); }},
                    {"m_TabSize", "tabSize", [](T& t, float v) { t.SetTabSize(v); }, [](const T& t) { return t.GetTabSize(); },
                     -1.0f}});
    using X = GUITexture;
    WalkMembers<X>(log,
                   SettingWalk<X>("GUITexture", [this]() -> X& {
                       return AddTexture("Panel", Vector3f(0.5f, 0.5f, 0), Rectf(0, 0, 10, 10));
                   }),
                   {{"m_PixelInset.width", "pixelInset.width",
                     [](X& x, float v) { x.SetPixelInset(Rectf(0.0f, 0.0f, v, 10.0f)); },
                     [](const X& x) { return x.GetPixelInset().width; }, 1e30f},
                    {"m_Color", "color", [](X& x, float v) { x.SetColor(ColorRGBAf(0.5f, v, 0.5f, 0.5f)); },
                     [](const X& x) { return x.GetColor().g; }}});
    GUIText& text = AddText("Sized", Vector3f(0.5f, 0.5f, 0), "a");
    text.SetFontSize(-100);
    EXPECT_EQ(text.GetFontSize(), 0);
    EXPECT_EQ(log.Count("GUIText.fontSize must be one of 0 to 65536, not -100; it keeps its value."), 1u);
}

TEST_F(GUILayerTest, AGUITexturesRectangleIsItsTransformInViewportUnitsGrownByThePixelInset)
{
    const InsetCase cases[] = {
        {{0.5f, 0.5f, 0.0f}, {0, 0, 1}, {-32, -32, 64, 64}, {0, 0, 480, 320}, {208, 128, 64, 64}},
        {{0.0f, 0.0f, 0.0f}, {1, 1, 1}, {0, 0, 0, 0}, {0, 0, 480, 320}, {-240, -160, 480, 320}},
        // The camera rectangle's own corner is not added.
        {{0.25f, 0.5f, 0.0f}, {0.5f, 0.5f, 1}, {4, -2, 8, 6}, {100, 50, 200, 100}, {4, 23, 108, 56}},
    };
    for (const InsetCase& c : cases)
    {
        GUITexture& texture = AddTexture("Panel", c.position, c.inset);
        texture.GetGameObject().FindComponentExact<Transform>()->SetLocalScale(c.scale);
        EXPECT_EQ(texture.GetScreenRect(c.camera), c.expected) << c.position.x << ", " << c.position.y;
    }
}

TEST_F(GUILayerTest, TheNineSliceMeshKeepsBorderPixelsAndSnapsItsEdgesToWholePixels)
{
    GUITextureVertex vertices[16];
    uint16_t indices[54];
    const GUITextureBorders borders{8, 8, 8, 8};
    BuildNineSliceMesh(Rectf(0, 0, 100, 50), 32, 32, Rectf(0, 0, 1, 1), borders, ColorRGBA32(1, 2, 3, 4), true,
                       vertices, indices);
    const float columns[4] = {0, 8, 92, 100};
    const float rows[4] = {0, 8, 42, 50};
    const float uv[4] = {0, 0.25f, 0.75f, 1};
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            const GUITextureVertex& v = vertices[4 * row + column];
            EXPECT_EQ(v.x, columns[column]);
            EXPECT_EQ(v.y, rows[row]);
            EXPECT_FLOAT_EQ(v.u, uv[column]);
            EXPECT_FLOAT_EQ(v.v, uv[row]);
            EXPECT_EQ(v.color.a, 4);
        }
    EXPECT_EQ((std::vector<uint16_t>(indices, indices + 6)), (std::vector<uint16_t>{0, 4, 1, 1, 4, 5}));
    EXPECT_EQ((std::vector<uint16_t>(indices + 48, indices + 54)), (std::vector<uint16_t>{10, 14, 11, 11, 14, 15}));

    // y-down rows start at the rectangle's far edge; edges at .5 round up.
    BuildNineSliceMesh(Rectf(10.5f, -0.5f, 20.0f, 10.49f), 32, 32, Rectf(0, 0, 1, 1), GUITextureBorders{}, ColorRGBA32(),
                       false, vertices, indices);
    EXPECT_EQ(vertices[0].x, 11);
    EXPECT_EQ(vertices[3].x, 31);
    EXPECT_EQ(vertices[0].y, 10);
    EXPECT_EQ(vertices[12].y, 0);
    EXPECT_EQ(vertices[0].v, 0);
    EXPECT_EQ(vertices[12].v, 1);
}

TEST_F(GUILayerTest, GUITextRectanglesFollowThePixelOrViewportPlacement)
{
    GUIText& text = AddText("Text", Vector3f(0.5f, 0.5f, 0.0f), "a");
    text.SetPixelOffset(Vector2f(0.3f, -0.6f));
    const Rectf camera(0, 0, kWindowSize, kWindowSize);
    // One unit-square glyph on a line two units high, hanging from the origin at pixel (240, 239).
    EXPECT_EQ(text.GetScreenRect(camera), Rectf(240, 237, 1, 2));

    text.SetPixelCorrect(false);
    text.SetPixelOffset(Vector2f(48, 0));
    const Rectf moved = text.GetScreenRect(camera);
    // A font unit is 0.1 x 0.05 viewport units; the offset moves it a tenth of the width.
    EXPECT_NEAR(moved.x, 288.0f, 1e-3f);
    EXPECT_NEAR(moved.y, 235.2f, 1e-3f);
    EXPECT_NEAR(moved.width, 2.4f, 1e-4f);
    EXPECT_NEAR(moved.height, 4.8f, 1e-4f);

    text.SetText("");
    EXPECT_EQ(text.GetScreenRect(camera), Rectf(0, 0, 0, 0));
}

TEST_F(GUILayerTest, TheLayerDrawsElementsBackToFrontAndHitsTheTopmost)
{
    // The element's own text length tells its quads apart: "a" 4 vertices, "aa" 8, "aaa" 12.
    GUIText& middle = AddText("Middle", Vector3f(0.5f, 0.5f, 1.0f), "a");
    GUIText& back = AddText("Back", Vector3f(0.5f, 0.5f, 0.0f), "aa");
    GUIText& front = AddText("Front", Vector3f(0.5f, 0.5f, 2.0f), "aaa");
    for (GUIText* text : {&middle, &back, &front})
        text->SetPixelCorrect(false);
    EXPECT_EQ(HitTest(241, 239), nullptr) << "changes apply at the next render";

    std::vector<RecordingDynamicVBO::Chunk>& chunks = m_Device.device.dynamicVBO.chunks;
    chunks.clear();
    m_Overlay.GetGUILayer().RenderGUIElements();
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].vertices.size(), 8u * 20u);
    EXPECT_EQ(chunks[1].vertices.size(), 4u * 20u);
    EXPECT_EQ(chunks[2].vertices.size(), 12u * 20u);
    EXPECT_EQ(chunks[2].primitiveCount, 6);
    EXPECT_EQ(HitTest(241, 239), &front);

    // Outside the camera's layers: neither drawn nor hit.
    front.GetGameObject().SetLayer(5);
    m_Overlay.GetScene().GetCamera().SetCullingMask(~(1u << 5));
    chunks.clear();
    m_Overlay.GetGUILayer().RenderGUIElements();
    EXPECT_EQ(chunks.size(), 2u);
    EXPECT_EQ(HitTest(241, 239), &middle);
}

TEST_F(GUILayerTest, TheCameraDrawsItsGUILayerAsItRendersWhileTheLayerIsEnabled)
{
    // Three letters: the one chunk of 12 vertices.
    AddText("Text", Vector3f(0.5f, 0.5f, 0.0f), "aaa").SetPixelCorrect(false);
    std::vector<RecordingDynamicVBO::Chunk>& chunks = m_Device.device.dynamicVBO.chunks;
    const auto textChunks = [&chunks] {
        return std::count_if(chunks.begin(), chunks.end(),
                             [](const RecordingDynamicVBO::Chunk& chunk) { return chunk.vertices.size() == 12u * 20u; });
    };
    chunks.clear();
    m_Overlay.GetScene().RenderFrame();
    EXPECT_EQ(textChunks(), 1);

    m_Overlay.GetGUILayer().SetEnabled(false);
    chunks.clear();
    m_Overlay.GetScene().RenderFrame();
    EXPECT_EQ(textChunks(), 0);
}

TEST_F(GUILayerTest, HitTestsUseHalfOpenRectanglesAndSkipTheIgnoreRaycastLayer)
{
    GUITexture& low = AddTexture("Low", Vector3f(0.5f, 0.5f, 0.0f), Rectf(-10, -10, 20, 20));
    GUITexture& ignored = AddTexture("Ignored", Vector3f(0.5f, 0.5f, 5.0f), Rectf(-10, -10, 20, 20), 2);
    m_Overlay.GetGUILayer().RenderGUIElements();
    const Rectf camera(0, 0, kWindowSize, kWindowSize);
    EXPECT_EQ(HitTest(231, 231), &low) << "the element on the ignored layer is skipped";
    EXPECT_EQ(HitTest(251, 240), nullptr);
    EXPECT_TRUE(low.HitTest(Vector2f(230, 230), camera)) << "left and bottom edges are inside";
    EXPECT_FALSE(low.HitTest(Vector2f(250, 240), camera)) << "the right edge is outside";
    EXPECT_FALSE(low.HitTest(Vector2f(240, 250), camera)) << "the top edge is outside";
    EXPECT_TRUE(ignored.HitTest(Vector2f(240, 240), camera)) << "the element itself still answers";
    EXPECT_FALSE(ignored.HitTest(Vector2f(250, 240), camera));

    // Equal depth: the lower instance ID wins.
    GUITexture& twin = AddTexture("Twin", Vector3f(0.5f, 0.5f, 0.0f), Rectf(-10, -10, 20, 20));
    m_Overlay.GetGUILayer().RenderGUIElements();
    EXPECT_EQ(HitTest(240, 240), low.GetInstanceID() < twin.GetInstanceID() ? &low : &twin);

    // A point outside the camera's viewport hits nothing.
    m_Overlay.GetScene().GetCamera().SetNormalizedViewportRect(Rectf(0, 0, 0.25f, 0.25f));
    EXPECT_EQ(HitTest(240, 240), nullptr);
}

TEST_F(GUILayerTest, QueuedChangesApplyInArrivalOrder)
{
    GUITexture& texture = AddTexture("Panel", Vector3f(0.5f, 0.5f, 0.0f), Rectf(-10, -10, 20, 20));
    texture.SetEnabled(false);
    texture.SetEnabled(true);
    m_Overlay.GetGUILayer().RenderGUIElements();
    EXPECT_EQ(GUILayer::GetRegisteredElements(), std::vector<int>{texture.GetInstanceID()});
    texture.SetEnabled(false);
    EXPECT_EQ(HitTest(240, 240), &texture) << "the hit test sees the set of the last render";
    GUILayer::ApplyPendingChanges();
    EXPECT_TRUE(GUILayer::GetRegisteredElements().empty());
}
} // namespace
