#include "Runtime/Filters/Misc/LineRenderer.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Graphics/Transform.h"
#include "Tests/Runtime/Filters/Renderers/RendererFamilyScene.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Tests/Support/LogRecorder.h"
#include "Tests/Support/MemberValueWalk.h"

namespace
{
class LineRendererTest : public ::testing::Test
{
protected:
    LineRenderer& AddLine(const Vector3f& position = Vector3f::zero)
    {
        Transform& transform = m_Scene.scene.AddObject("Line");
        transform.SetLocalPosition(position);
        return AddRenderer<LineRenderer>(transform);
    }
    std::vector<StripVertex> LastStrip() const
    {
        const RecordingDynamicVBO::Chunk& chunk = m_Device.device.dynamicVBO.chunks.back();
        std::vector<StripVertex> vertices(chunk.vertices.size() / sizeof(StripVertex));
        std::memcpy(vertices.data(), chunk.vertices.data(), chunk.vertices.size());
        return vertices;
    }

    ScopedRecordingDevice m_Device;
    RendererFamilyScene m_Scene;
};

TEST_F(LineRendererTest, ANewLineRunsOneUnitAlongZInWhite)
{
    LineRenderer& line = AddLine();
    ASSERT_EQ(line.GetVertexCount(), 2);
    EXPECT_TRUE(line.GetUseWorldSpace());
    EXPECT_EQ(line.GetParameters().startColor, ColorRGBA32(255, 255, 255, 255));
    EXPECT_FLOAT_EQ(line.GetPositions()[1].z, 1.0f);
    EXPECT_FLOAT_EQ(line.GetParameters().startWidth, 1.0f);
}

TEST_F(LineRendererTest, ALineWithFewerThanTwoPointsLeavesTheSceneAndReturnsWithTwo)
{
    LineRenderer& line = AddLine();
    Renderer::UpdateQueuedRenderers();
    EXPECT_NE(line.GetSceneHandle(), -1);
    line.SetVertexCount(1);
    EXPECT_EQ(line.GetSceneHandle(), -1);
    line.SetVertexCount(2);
    Renderer::UpdateQueuedRenderers();
    EXPECT_NE(line.GetSceneHandle(), -1);
}

TEST_F(LineRendererTest, SetPositionOutsideThePointsReportsAndChangesNothing)
{
    LineRenderer& line = AddLine();
    LogRecorder logs;
    for (int index : {-1, 2})
        line.SetPosition(index, Vector3f(9, 9, 9));
    EXPECT_EQ(logs.WithMessage("LineRenderer.SetPosition index out of bounds!").size(), 2u);
    EXPECT_FLOAT_EQ(line.GetPositions()[0].x, 0.0f);
    EXPECT_FLOAT_EQ(line.GetPositions()[1].x, 0.0f);
    line.SetPosition(1, Vector3f(9, 9, 9));
    EXPECT_FLOAT_EQ(line.GetPositions()[1].x, 9.0f);
}

TEST_F(LineRendererTest, ANegativeVertexCountIsRefusedAsEmpty)
{
    LineRenderer& line = AddLine();
    LogRecorder logs;
    line.SetVertexCount(-3);
    EXPECT_EQ(line.GetVertexCount(), 0);
    EXPECT_EQ(logs.WithMessage("LineRenderer.SetVertexCount count must not be negative!").size(), 1u);
}

TEST_F(LineRendererTest, ColoursAreClampedAndRoundedToBytes)
{
    LineRenderer& line = AddLine();
    line.SetColors(ColorRGBAf(2.0f, -1.0f, 0.5f, 1.0f), ColorRGBAf(0.2f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(line.GetParameters().startColor, ColorRGBA32(255, 0, 128, 255));
    EXPECT_EQ(line.GetParameters().endColor, ColorRGBA32(51, 0, 0, 0));
}

// The bounds cover the points only; in local space they move with the game object.
TEST_F(LineRendererTest, BoundsFollowTheGameObjectOnlyInLocalSpace)
{
    LineRenderer& line = AddLine(Vector3f(10, 0, 0));
    line.SetWidth(5.0f, 5.0f);
    line.SetPosition(1, Vector3f(2, 0, 0));
    EXPECT_FLOAT_EQ(line.GetWorldAABB().GetMax().x, 2.0f);
    EXPECT_FLOAT_EQ(line.GetWorldAABB().GetMax().y, 0.0f);
    line.SetUseWorldSpace(false);
    EXPECT_FLOAT_EQ(line.GetWorldAABB().GetMin().x, 10.0f);
    EXPECT_FLOAT_EQ(line.GetWorldAABB().GetMax().x, 12.0f);
}

// Drawn for the scene's camera: a strip of 2 x n vertices in its space, under an identity view matrix that is put
// back afterwards.
TEST_F(LineRendererTest, RenderWritesTheStripInCameraSpaceAndRestoresTheView)
{
    LineRenderer& line = AddLine(Vector3f(0, 0, 3));
    line.SetUseWorldSpace(false);
    line.SetVertexCount(3);
    line.SetPosition(1, Vector3f(1, 0, 0));
    line.SetPosition(2, Vector3f(2, 0, 0));
    m_Scene.MakeCurrent();
    Matrix4x4f view;
    view.SetTranslate(Vector3f(4, 5, 6));
    m_Device.device.SetViewMatrix(view.GetPtr());
    VertexChannelBindings channels;
    line.Render(0, channels);
    const RecordingDynamicVBO::Chunk& chunk = m_Device.device.dynamicVBO.chunks.back();
    EXPECT_EQ(chunk.kind, kDrawTriangleStrip);
    EXPECT_EQ(chunk.channelMask, static_cast<uint32_t>(kChannelMaskVertex | kChannelMaskColor | kChannelMaskTexCoord0));
    EXPECT_EQ(chunk.primitiveCount, 4);
    const std::vector<StripVertex> strip = LastStrip();
    ASSERT_EQ(strip.size(), 6u);
    const Vector3f expected = m_Scene.scene.GetCamera().GetWorldToCameraMatrix().MultiplyPoint3(Vector3f(2, 0, 3));
    EXPECT_NEAR((strip[4].position + strip[5].position).x * 0.5f, expected.x, 1e-5f);
    EXPECT_NEAR((strip[4].position + strip[5].position).y * 0.5f, expected.y, 1e-5f);
    EXPECT_NEAR(strip[4].position.z, expected.z, 1e-5f);
    EXPECT_FLOAT_EQ(Matrix4x4f(m_Device.device.GetViewMatrix()).GetPosition().y, 5.0f);
}

TEST_F(LineRendererTest, NoChunkFromTheDeviceDrawsNothing)
{
    LineRenderer& line = AddLine();
    m_Scene.MakeCurrent();
    m_Device.device.dynamicVBO.failNextChunk = true;
    VertexChannelBindings channels;
    line.Render(0, channels);
    EXPECT_TRUE(m_Device.device.dynamicVBO.chunks.empty());
}

TEST_F(LineRendererTest, ALongLineBuildsFromTheHeapAsFromTheStack)
{
    LineRenderer& line = AddLine();
    constexpr int kPoints = 400;
    line.SetVertexCount(kPoints);
    for (int i = 0; i < kPoints; ++i)
        line.SetPosition(i, Vector3f(static_cast<float>(i), 0, 5));
    m_Scene.MakeCurrent();
    VertexChannelBindings channels;
    line.Render(0, channels);
    const std::vector<StripVertex> strip = LastStrip();
    ASSERT_EQ(strip.size(), 2u * kPoints);
    EXPECT_FLOAT_EQ(strip.back().uv.x, 1.0f);
}
} // namespace

// A renderer put into a static batch is placed by the batch's root from the next culling on.
TEST_F(LineRendererTest, ANewStaticBatchRootPlacesTheRendererAtTheNextRefresh)
{
    LineRenderer& line = AddLine(Vector3f(1, 0, 0));
    Renderer::UpdateQueuedRenderers();
    ASSERT_NE(line.GetSceneHandle(), -1);
    line.GetWorldAABB();
    EXPECT_FLOAT_EQ(line.GetTransformInfo().worldMatrix.GetPosition().x, 1.0f);

    Transform& root = m_Scene.scene.AddObject("Root");
    root.SetLocalPosition(Vector3f(0, 4, 0));
    line.SetSubsetIndex(0, 0);
    line.SetStaticBatchRoot(PPtr<Transform>(&root));
    line.GetWorldAABB();
    EXPECT_FLOAT_EQ(line.GetTransformInfo().worldMatrix.GetPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(line.GetTransformInfo().worldMatrix.GetPosition().y, 4.0f);
}

// A line's numbers, stored or given by a script, refused by the same row: not a number, an infinity, a width or
// point past any scene; a colour that is not finite has no byte to become (finite ones are clamped).
TEST_F(LineRendererTest, ALineRefusesWhatItCannotMeanEitherWay)
{
    LogRecorder log;
    using L = LineRenderer;
    WalkMembers<L>(log, SettingWalk<L>("LineRenderer", [this]() -> L& { return AddRenderer<L>(m_Scene.scene.AddObject("Line2")); }),
                   {{"startWidth", "SetWidth start", [](L& l, float v) { l.SetWidth(v, 1.0f); },
                     [](const L& l) { return l.GetParameters().startWidth; }, 1e30f},
                    {"endWidth", "SetWidth end", [](L& l, float v) { l.SetWidth(1.0f, v); },
                     [](const L& l) { return l.GetParameters().endWidth; }, -1e30f},
                    {"m_Positions[1].y", "SetPosition", [](L& l, float v) { l.SetPosition(1, Vector3f(0.0f, v, 1.0f)); },
                     [](const L& l) { return l.GetPositions()[1].y; }, 1e30f},
                    {nullptr, "SetColors start",
                     [](L& l, float v) { l.SetColors(ColorRGBAf(v, 1.0f, 1.0f, 1.0f), ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f)); },
                     [](const L& l) { return static_cast<float>(l.GetParameters().startColor.r); }},
                    {nullptr, "SetColors end",
                     [](L& l, float v) { l.SetColors(ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f), ColorRGBAf(1.0f, 1.0f, 1.0f, v)); },
                     [](const L& l) { return static_cast<float>(l.GetParameters().endColor.a); }}});
}

// Every stored point that cannot be drawn becomes the origin's axis value, said once with how many there were.
TEST_F(LineRendererTest, StoredPointsThatAreNotFiniteAreSaidOnceAndBecomeZero)
{
    LineRenderer& line = AddRenderer<LineRenderer>(m_Scene.scene.AddObject("Line3"));
    line.SetVertexCount(3);
    for (int i = 0; i < 3; ++i)
        line.SetPosition(i, Vector3f(kMemberWalkMarker, 2.0f, 3.0f));
    LogRecorder log;
    ASSERT_TRUE(ReadBackWithMarkerAs(line, kMemberWalkMarker, std::numeric_limits<float>::infinity()));
    line.CheckConsistency();
    for (const Vector3f& point : line.GetPositions())
        EXPECT_EQ(point, Vector3f(0.0f, 2.0f, 3.0f));
    EXPECT_EQ(log.Count("LineRenderer 'Line3' holds a stored m_Positions[0].x of inf, which is not a number from "
                        "-1e+07 to 1e+07; it takes 0, as do 2 more of its stored numbers there."),
              1u);
}
