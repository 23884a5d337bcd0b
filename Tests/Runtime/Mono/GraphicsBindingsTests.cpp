// Meshes queued from script for the cameras of the frame: the argument
// records reach one-frame renderers with their defaults, in the list of the
// camera given or of the scene.

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"

namespace
{
using ScriptingTest::CallStatic;

constexpr const char* kScenarios = "GraphicsScenarios";

const bool s_ClassesRegistered = [] {
    Zorvo::RegisterClass_Scene();
    RegisterClass_Camera();
    return true;
}();

class QueuedMeshFromScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(s_ClassesRegistered);
        m_Scene = static_cast<Zorvo::Scene*>(
            CreateObjectFromClassID(Zorvo::Scene::kClassID, 0, kMemBaseObject, CreateLocked));
        SetManagerInContext(ManagerContext::kScene, m_Scene);
        m_Camera = static_cast<Camera*>(CreateObjectFromClassID(Camera::kClassID, 0, kMemBaseObject, CreateLocked));
        m_Camera->Reset();
    }

    void TearDown() override
    {
        ClearIntermediateRenderers(m_Camera->GetIntermediateRenderers(), 0);
        m_Scene->ClearIntermediateRenderers();
        DestroySingleObject(m_Camera);
        SetManagerInContext(ManagerContext::kScene, nullptr);
        DestroySingleObject(m_Scene);
    }

    Zorvo::Scene* m_Scene = nullptr;
    Camera* m_Camera = nullptr;
};

TEST_F(QueuedMeshFromScript, WithoutACameraTheSceneDrawsItForEveryCamera)
{
    void* arguments[] = {nullptr};
    CallStatic(kScenarios, "QueueMesh", arguments);
    ASSERT_EQ(m_Scene->GetIntermediateRenderers().size(), 1u);
    EXPECT_TRUE(m_Camera->GetIntermediateRenderers().empty());
    const IntermediateRenderer& renderer = *m_Scene->GetIntermediateRenderers()[0];
    EXPECT_EQ(renderer.GetLayer(), 5);
    EXPECT_TRUE(renderer.GetCastShadows());
    EXPECT_TRUE(renderer.GetReceiveShadows());
    EXPECT_EQ(renderer.GetMaterial(0).GetInstanceID(), 0);
    EXPECT_EQ(renderer.GetTransformInfo().worldMatrix.GetPosition(), Vector3f(1.0f, 2.0f, 3.0f));
}

TEST_F(QueuedMeshFromScript, WithACameraOnlyThatCameraDrawsIt)
{
    void* arguments[] = {ObjectToScriptingObject(m_Camera)};
    CallStatic(kScenarios, "QueueMesh", arguments);
    EXPECT_TRUE(m_Scene->GetIntermediateRenderers().empty());
    EXPECT_EQ(m_Camera->GetIntermediateRenderers().size(), 1u);
}

TEST_F(QueuedMeshFromScript, TheMatrixFormCarriesItsMatrixAndShadowFlags)
{
    Matrix4x4f matrix;
    matrix.SetScale(Vector3f(2.0f, 3.0f, 4.0f));
    matrix.Get(0, 3) = -1.0f;
    void* arguments[] = {&matrix};
    CallStatic(kScenarios, "QueueMeshWithoutShadows", arguments);
    ASSERT_EQ(m_Scene->GetIntermediateRenderers().size(), 1u);
    const IntermediateRenderer& renderer = *m_Scene->GetIntermediateRenderers()[0];
    EXPECT_EQ(renderer.GetLayer(), 7);
    EXPECT_FALSE(renderer.GetCastShadows());
    EXPECT_TRUE(renderer.GetReceiveShadows());
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(renderer.GetTransformInfo().worldMatrix[i], matrix[i]) << i;
}
} // namespace
