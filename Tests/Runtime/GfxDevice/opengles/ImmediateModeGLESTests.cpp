#include "Tests/Runtime/GfxDevice/opengles/RecordedDeviceGLES.h"

namespace
{
using ImmediateModeGLESTests = RecordedDeviceGLES;

void AddVertices(GfxDeviceGLES& device, int count)
{
    for (int i = 0; i < count; ++i)
        device.ImmediateVertex(static_cast<float>(i), 0, 0);
}

TEST_F(ImmediateModeGLESTests, LongTriangleListsAreSplitAfter252Vertices)
{
    Device().ImmediateBegin(kPrimitiveTriangles);
    AddVertices(Device(), 300);
    Device().ImmediateEnd();
    const std::vector<GLESRecordedCall> draws = Calls().GetCallsNamed("glDrawArrays");
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].args, (std::vector<double>{GL_TRIANGLES, 0, 252}));
    EXPECT_EQ(draws[1].args, (std::vector<double>{GL_TRIANGLES, 0, 48}));
    const FrameStats& stats = Device().GetFrameStats().GetStats();
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_EQ(stats.triangles, 84 + 16);
    EXPECT_EQ(stats.vertices, 300);
}

TEST_F(ImmediateModeGLESTests, QuadsFlushOnWholeQuadsAndDrawOnlyWholeQuads)
{
    Device().ImmediateBegin(kPrimitiveQuads);
    AddVertices(Device(), 256);
    Device().ImmediateEnd();
    const std::vector<GLESRecordedCall> draws = Calls().GetCallsNamed("glDrawElements");
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].args[1], 378);
    EXPECT_EQ(draws[1].args[1], 6);
    Calls().Clear();

    // A trailing incomplete quad is not drawn: its indices would reach past the vertices.
    Device().ImmediateBegin(kPrimitiveQuads);
    AddVertices(Device(), 6);
    Device().ImmediateEnd();
    ASSERT_EQ(Calls().CountCalls("glDrawElements"), 1);
    EXPECT_EQ(Calls().GetCallsNamed("glDrawElements")[0].args[1], 6);
    const uint16_t* quads = Device().GetState().immediate.quadIndices.data();
    EXPECT_EQ((std::vector<uint16_t>(quads, quads + 12)), (std::vector<uint16_t>{1, 2, 0, 2, 3, 0, 5, 6, 4, 6, 7, 4}));
}

TEST_F(ImmediateModeGLESTests, StripsAndLinesCountTheirPrimitives)
{
    Device().ImmediateBegin(kPrimitiveTriangleStripDeprecated);
    AddVertices(Device(), 6);
    Device().ImmediateEnd();
    Device().ImmediateBegin(kPrimitiveLines);
    AddVertices(Device(), 6);
    Device().ImmediateEnd();
    EXPECT_TRUE(Calls().HasCall("glDrawArrays", {GL_TRIANGLE_STRIP, 0, 6}));
    EXPECT_TRUE(Calls().HasCall("glDrawArrays", {GL_LINES, 0, 6}));
    EXPECT_EQ(Device().GetFrameStats().GetStats().triangles, 4 + 3);
}

TEST_F(ImmediateModeGLESTests, EndWithoutVerticesIssuesNothing)
{
    Device().ImmediateBegin(kPrimitiveTriangles);
    Device().ImmediateEnd();
    EXPECT_TRUE(Calls().GetCalls().empty());
}

TEST_F(ImmediateModeGLESTests, VerticesCarryClampedColorsAndPerUnitCoordinates)
{
    Device().ImmediateColor(1.5f, -0.2f, 0.5f, 1.0f);
    Device().ImmediateTexCoordAll(0.25f, 0.75f, 9.0f);
    Device().ImmediateTexCoord(1, 0.5f, 0.5f, 0.0f);
    Device().ImmediateTexCoord(8, 9.0f, 9.0f, 0.0f);
    EXPECT_EQ(m_Log.Containing("Invalid unit for texcoord").size(), 1u);
    Device().ImmediateNormal(0, 0, 1);
    Device().ImmediateBegin(kPrimitiveTriangles);
    Device().ImmediateVertex(1, 2, 3);
    const ImmediateVertexGLES& vertex = Device().GetState().immediate.vertices.at(0);
    EXPECT_EQ((std::vector<int>{vertex.color[0], vertex.color[1], vertex.color[2], vertex.color[3]}),
              (std::vector<int>{255, 0, 127, 255}));
    EXPECT_EQ(vertex.texCoords[0][0], 0.25f);
    EXPECT_EQ(vertex.texCoords[1][1], 0.5f);
    EXPECT_EQ(vertex.texCoords[7][1], 0.75f);
    EXPECT_EQ(vertex.vertex[2], 3.0f);
    EXPECT_EQ(vertex.normal[2], 1.0f);
}

TEST_F(ImmediateModeGLESTests, ArraysPointIntoTheVerticesAndAreDisabledAfterwards)
{
    Device().ImmediateBegin(kPrimitiveTriangles);
    AddVertices(Device(), 3);
    const ImmediateVertexGLES* first = Device().GetState().immediate.vertices.data();
    Device().ImmediateEnd();
    const auto address = [](const void* pointer) { return static_cast<double>(reinterpret_cast<uintptr_t>(pointer)); };
    EXPECT_TRUE(Calls().HasCall("glVertexPointer", {3, GL_FLOAT, 92, address(first)}));
    EXPECT_TRUE(Calls().HasCall("glColorPointer", {4, GL_UNSIGNED_BYTE, 92, address(first->color)}));
    EXPECT_TRUE(Calls().HasCall("glTexCoordPointer", {2, GL_FLOAT, 92, address(first->texCoords[1])}));
    EXPECT_TRUE(Calls().HasCall("glBindBuffer", {GL_ARRAY_BUFFER, 0}));
    EXPECT_EQ(Calls().CountCalls("glDisableClientState"), 3 + 2);
    EXPECT_TRUE(Device().GetState().immediate.vertices.empty());
}
}
