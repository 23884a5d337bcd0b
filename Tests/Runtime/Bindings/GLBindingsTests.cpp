// Immediate-mode GL from script over the ES 1.1 device with a recording GL
// table: primitives reach GL as the draws of their mode, clears carry the
// asked buffers, and the matrix stacks save and restore the device matrices.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/Bindings/GLBindings.h"
#include "Runtime/Camera/Matrices/GLMatrixUtility.h"
#include "Tests/Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Tests/Runtime/GfxDevice/opengles/RecordedDeviceGLES.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"

namespace
{
constexpr const char* kScenarios = "GraphicsScenarios";

Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(x, y, z));
    return matrix;
}

void ExpectMatrix(const float* actual, const Matrix4x4f& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(actual[i], expected[i]) << "element " << i;
}

class GLFromScript : public RecordedDeviceGLES
{
protected:
    void SetUp() override
    {
        RecordedDeviceGLES::SetUp();
        SetGfxDevice(&Device());
    }

    void TearDown() override
    {
        SetGfxDevice(nullptr);
        RecordedDeviceGLES::TearDown();
    }

    void Vertices(int count)
    {
        for (int i = 0; i < count; ++i)
            GL_Vertex3(static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1), 0.0f);
    }

    int CountMessages(const char* text) const { return static_cast<int>(m_Log.Containing(text).size()); }
};

TEST_F(GLFromScript, AQuadOverTheOrthoProjectionIsOneDrawOfTwoTriangles)
{
    GL_PushMatrix();
    GL_LoadOrtho();
    Matrix4x4f ortho;
    ortho.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
    ExpectMatrix(Device().GetProjectionMatrix(), ortho);
    ExpectMatrix(Device().GetViewMatrix(), Matrix4x4f::identity);
    const ColorRGBAf red(1.0f, 0.0f, 0.0f, 1.0f);
    GL_INTERNAL_CALL_Color(&red);
    GL_Begin(7);
    Vertices(4);
    GL_End();
    GL_PopMatrix();
    const std::vector<GLESRecordedCall> draws = Calls().GetCallsNamed("glDrawElements");
    ASSERT_EQ(draws.size(), 1u) << Calls().Describe();
    EXPECT_EQ(draws[0].args[0], GL_TRIANGLES);
    EXPECT_EQ(draws[0].args[1], 6);
    ExpectMatrix(Device().GetProjectionMatrix(), Matrix4x4f::identity);
}

TEST_F(GLFromScript, AVertexTakesTheColourAndCoordinatesSetBeforeIt)
{
    GL_Begin(4);
    // The device clamps the channels.
    const ColorRGBAf overbright(1.0f, 0.0f, 1.0f, 2.0f);
    GL_INTERNAL_CALL_Color(&overbright);
    GL_TexCoord2(0.25f, 0.75f);
    GL_MultiTexCoord3(1, 0.5f, 0.125f, 9.0f);
    const Vector3f position(1.0f, 2.0f, 3.0f);
    GL_INTERNAL_CALL_Vertex(&position);
    const Vector3f coordinate(0.375f, 0.625f, 0.0f);
    GL_INTERNAL_CALL_TexCoord(&coordinate);
    GL_Vertex3(4.0f, 5.0f, 6.0f);
    const std::vector<ImmediateVertexGLES>& vertices = Device().GetState().immediate.vertices;
    ASSERT_EQ(vertices.size(), 2u);
    EXPECT_EQ((std::vector<float>(vertices[0].vertex, vertices[0].vertex + 3)), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ((std::vector<int>(vertices[0].color, vertices[0].color + 4)), (std::vector<int>{255, 0, 255, 255}));
    EXPECT_EQ((std::vector<float>(vertices[0].texCoords[0], vertices[0].texCoords[0] + 2)),
              (std::vector<float>{0.25f, 0.75f}));
    EXPECT_EQ((std::vector<float>(vertices[0].texCoords[1], vertices[0].texCoords[1] + 2)),
              (std::vector<float>{0.5f, 0.125f}));
    for (int unit : {0, 1})
        EXPECT_EQ((std::vector<float>(vertices[1].texCoords[unit], vertices[1].texCoords[unit] + 2)),
                  (std::vector<float>{0.375f, 0.625f}))
            << unit;
    EXPECT_EQ((std::vector<float>(vertices[1].vertex, vertices[1].vertex + 3)), (std::vector<float>{4, 5, 6}));
    GL_End();
}

TEST_F(GLFromScript, EachModeDrawsItsPrimitive)
{
    const struct
    {
        int mode;
        const char* call;
        double primitive;
        int vertices;
    } cases[] = {{1, "glDrawArrays", GL_LINES, 4}, {4, "glDrawArrays", GL_TRIANGLES, 6},
                 {5, "glDrawArrays", GL_TRIANGLE_STRIP, 5}, {7, "glDrawElements", GL_TRIANGLES, 8}};
    for (const auto& c : cases)
    {
        Calls().Clear();
        GL_Begin(c.mode);
        Vertices(c.vertices);
        GL_End();
        const std::vector<GLESRecordedCall> draws = Calls().GetCallsNamed(c.call);
        ASSERT_EQ(draws.size(), 1u) << c.mode << ": " << Calls().Describe();
        EXPECT_EQ(draws[0].args[0], c.primitive) << c.mode;
    }
}

TEST_F(GLFromScript, AnUnknownModeRaisesAndStartsNothing)
{
    for (int mode : {0, 2, 3, 6, 8})
    {
        void* arguments[] = {&mode};
        EXPECT_EQ(ScriptingTest::CallStaticForString(kScenarios, "Begin", arguments),
                  "ZorvoException: Invalid mode for GL.Begin")
            << mode;
    }
    EXPECT_EQ(Calls().CountCalls("glDrawArrays") + Calls().CountCalls("glDrawElements"), 0);
}

TEST_F(GLFromScript, ClearingDepthAlsoClearsStencil)
{
    const ColorRGBAf background(0.0f, 0.5f, 1.0f, 1.0f);
    const struct
    {
        bool depth;
        bool color;
        double mask;
    } cases[] = {{true, false, GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT},
                 {false, true, GL_COLOR_BUFFER_BIT},
                 {true, true, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT}};
    for (const auto& c : cases)
    {
        Calls().Clear();
        GL_INTERNAL_CALL_Clear(c.depth, c.color, &background);
        EXPECT_TRUE(Calls().HasCall("glClear", {c.mask})) << c.depth << c.color << ": " << Calls().Describe();
    }
}

// Each stack holds sixteen entries: fifteen saves, then each refuses; with
// nothing saved each pop refuses and the bottom entries are loaded.
TEST_F(GLFromScript, TheMatrixStacksOverflowAndUnderflowWithoutLosingTheBottom)
{
    const Matrix4x4f firstView = Translation(1.0f, 2.0f, 3.0f);
    Device().SetViewMatrix(firstView.GetPtr());
    for (int i = 0; i < 16; ++i)
    {
        GL_PushMatrix();
        Device().SetViewMatrix(Translation(0.0f, 0.0f, static_cast<float>(i)).GetPtr());
    }
    EXPECT_EQ(CountMessages("Matrix stack full depth reached"), 3);
    for (int i = 14; i >= 0; --i)
    {
        GL_PopMatrix();
        ExpectMatrix(Device().GetViewMatrix(), i == 0 ? firstView : Translation(0.0f, 0.0f, static_cast<float>(i - 1)));
    }
    EXPECT_EQ(CountMessages("Matrix stack empty"), 0);
    Device().SetViewMatrix(Translation(9.0f, 9.0f, 9.0f).GetPtr());
    GL_PopMatrix();
    EXPECT_EQ(CountMessages("Matrix stack empty"), 3);
    ExpectMatrix(Device().GetViewMatrix(), firstView);
}

// The ES 1.1 device reads the model-view back from GL, which the recording
// table lacks; the device that keeps its matrices shows the combination.
TEST(GLModelview, MultMatrixReplacesTheWorldMatrixUnderTheView)
{
    RecordingGfxDevice device;
    SetGfxDevice(&device);
    const Matrix4x4f view = Translation(0.0f, 0.0f, -5.0f);
    const Matrix4x4f earlierWorld = Translation(7.0f, 7.0f, 7.0f);
    const Matrix4x4f object = Translation(1.0f, 0.0f, 0.0f);
    GL_INTERNAL_Set_Modelview(&view);
    device.SetWorldMatrix(earlierWorld.GetPtr());
    GL_INTERNAL_CALL_MultMatrix(&object);
    Matrix4x4f modelview;
    GL_INTERNAL_Get_Modelview(&modelview);
    ExpectMatrix(modelview.GetPtr(), view * object);
    SetGfxDevice(nullptr);
}

TEST_F(GLFromScript, InvalidatingTheStateKeepsTheMatrices)
{
    const Matrix4x4f view = Translation(0.0f, 1.0f, 0.0f);
    const Matrix4x4f world = Translation(2.0f, 0.0f, 0.0f);
    const Matrix4x4f projection = Translation(0.0f, 0.0f, 3.0f);
    Device().SetViewMatrix(view.GetPtr());
    Device().SetWorldMatrix(world.GetPtr());
    GL_INTERNAL_CALL_LoadProjectionMatrix(&projection);
    GL_InvalidateState();
    ExpectMatrix(Device().GetViewMatrix(), view);
    ExpectMatrix(Device().GetWorldMatrix(), world);
    ExpectMatrix(Device().GetProjectionMatrix(), projection);
}

TEST_F(GLFromScript, APixelMatrixByEdgesIsThatOfItsRectangle)
{
    LoadPixelMatrix(Rectf(0.0f, 0.0f, 320.0f, 480.0f), Device(), true, true);
    const Matrix4x4f expected(Device().GetProjectionMatrix());
    GL_LoadIdentity();
    GL_LoadOrtho();
    GL_LoadPixelMatrixArgs(0.0f, 320.0f, 0.0f, 480.0f);
    ExpectMatrix(Device().GetProjectionMatrix(), expected);
    ExpectMatrix(Device().GetViewMatrix(), Matrix4x4f::identity);
}

// Both ES devices take the projection as it is.
TEST_F(GLFromScript, TheGPUProjectionIsTheProjectionItself)
{
    Matrix4x4f projection;
    projection.SetPerspective(60.0f, 1.5f, 0.3f, 1000.0f);
    ExpectMatrix(GL_INTERNAL_CALL_GetGPUProjectionMatrix(&projection, true).GetPtr(), projection);
}
} // namespace

// Matrices and rectangles that are not finite never reach the device.
TEST_F(GLFromScript, MatricesAndViewportsThatAreNotFiniteAreRefusedByTheMember)
{
    const Matrix4x4f world = Translation(1, 2, 3);
    GL_INTERNAL_CALL_MultMatrix(&world);
    Matrix4x4f bad = Translation(std::nanf(""), 0, 0);
    GL_INTERNAL_CALL_MultMatrix(&bad);
    GL_INTERNAL_CALL_LoadProjectionMatrix(&bad);
    GL_INTERNAL_Set_Modelview(&bad);
    ExpectMatrix(Device().GetWorldMatrix(), world);
    int before[4] = {};
    Device().GetViewport(before);
    const Rectf endless(0, 0, std::numeric_limits<float>::infinity(), 10);
    GL_INTERNAL_CALL_Viewport(&endless);
    int after[4] = {};
    Device().GetViewport(after);
    EXPECT_EQ(std::vector<int>(before, before + 4), std::vector<int>(after, after + 4));
    for (const char* member : {"MultMatrix", "LoadProjectionMatrix", "modelview", "Viewport"})
        EXPECT_EQ(CountMessages((std::string("GL.") + member +
                                 " was given values that are not finite numbers; the call is ignored.").c_str()),
                  1)
            << member;
}
