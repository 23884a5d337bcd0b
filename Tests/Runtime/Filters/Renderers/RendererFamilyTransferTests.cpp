// The line renderer, the trail renderer and the projector keep their settings
// through a binary write and read, the renderer fields ahead of their own.

#include <gtest/gtest.h>

#include "Runtime/Camera/Projector.h"
#include "Runtime/Filters/Misc/LineRenderer.h"
#include "Runtime/Filters/Misc/TrailRenderer.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Tests/Runtime/Filters/Renderers/RendererFamilyScene.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"

namespace
{
class RendererFamilyTransferTest : public ::testing::Test
{
protected:
    template<class T>
    T& Add(const char* name)
    {
        return AddRenderer<T>(m_Scene.scene.AddObject(name));
    }
    template<class T>
    void RoundTrip(T& source, T& copy)
    {
        dynamic_array<uint8_t> bytes;
        ASSERT_TRUE(WriteObjectToBytes(source, bytes, 0));
        ASSERT_TRUE(ReadObjectFromBytes(copy, bytes, 0));
    }

    ScopedRecordingDevice m_Device;
    RendererFamilyScene m_Scene;
};

TEST_F(RendererFamilyTransferTest, ALineKeepsItsPointsWidthsColoursAndSpace)
{
    LineRenderer& source = Add<LineRenderer>("Line");
    source.SetVertexCount(3);
    source.SetPosition(0, Vector3f(1, 2, 3));
    source.SetPosition(1, Vector3f(-1, 0, 4));
    source.SetPosition(2, Vector3f(0, 5, -2));
    source.SetWidth(0.25f, 2.0f);
    source.SetColors(ColorRGBAf(1, 0, 0, 1), ColorRGBAf(0, 0, 1, 0.5f));
    source.SetUseWorldSpace(false);
    source.SetLightmapIndex(3);

    LineRenderer& copy = Add<LineRenderer>("Copy");
    RoundTrip(source, copy);
    ASSERT_EQ(copy.GetVertexCount(), 3);
    EXPECT_EQ(copy.GetPositions()[1], Vector3f(-1, 0, 4));
    EXPECT_EQ(copy.GetPositions()[2], Vector3f(0, 5, -2));
    EXPECT_FLOAT_EQ(copy.GetParameters().startWidth, 0.25f);
    EXPECT_FLOAT_EQ(copy.GetParameters().endWidth, 2.0f);
    EXPECT_EQ(copy.GetParameters().startColor, ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(copy.GetParameters().endColor, ColorRGBA32(0, 0, 255, 128));
    EXPECT_FALSE(copy.GetUseWorldSpace());
    EXPECT_EQ(copy.GetLightmapIndex(), 3);
}

TEST_F(RendererFamilyTransferTest, ATrailKeepsItsTimeWidthsGradientDistanceAndAutodestruct)
{
    TrailRenderer& source = Add<TrailRenderer>("Trail");
    source.SetTime(2.5f);
    source.SetStartWidth(0.75f);
    source.SetEndWidth(0.125f);
    source.SetMinVertexDistance(0.3f);
    TrailGradient colours = source.GetColors();
    colours.keys[2] = ColorRGBA32(10, 20, 30, 40);
    colours.keys[4] = ColorRGBA32(200, 150, 100, 50);
    source.SetColors(colours);
    source.SetAutodestruct(true);

    TrailRenderer& copy = Add<TrailRenderer>("Copy");
    RoundTrip(source, copy);
    EXPECT_FLOAT_EQ(copy.GetTime(), 2.5f);
    EXPECT_FLOAT_EQ(copy.GetStartWidth(), 0.75f);
    EXPECT_FLOAT_EQ(copy.GetEndWidth(), 0.125f);
    EXPECT_FLOAT_EQ(copy.GetMinVertexDistance(), 0.3f);
    EXPECT_EQ(copy.GetColors().keys[0], ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(copy.GetColors().keys[2], ColorRGBA32(10, 20, 30, 40));
    EXPECT_EQ(copy.GetColors().keys[4], ColorRGBA32(200, 150, 100, 50));
    EXPECT_TRUE(copy.GetAutodestruct());
}

TEST_F(RendererFamilyTransferTest, AProjectorKeepsItsVolumeAndIgnoredLayers)
{
    Projector& source = Add<Projector>("Projector");
    source.SetNearClipPlane(0.5f);
    source.SetFarClipPlane(40.0f);
    source.SetFieldOfView(35.0f);
    source.SetAspectRatio(1.5f);
    source.SetOrthographic(true);
    source.SetOrthographicSize(4.0f);
    source.SetIgnoreLayers(0x30);

    Projector& copy = Add<Projector>("Copy");
    RoundTrip(source, copy);
    EXPECT_FLOAT_EQ(copy.GetNearClipPlane(), 0.5f);
    EXPECT_FLOAT_EQ(copy.GetFarClipPlane(), 40.0f);
    EXPECT_FLOAT_EQ(copy.GetFieldOfView(), 35.0f);
    EXPECT_FLOAT_EQ(copy.GetAspectRatio(), 1.5f);
    EXPECT_TRUE(copy.GetOrthographic());
    EXPECT_FLOAT_EQ(copy.GetOrthographicSize(), 4.0f);
    EXPECT_EQ(copy.GetIgnoreLayers(), 0x30);
}
} // namespace
