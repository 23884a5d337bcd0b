// Meshes queued from script for the cameras of the frame: the argument
// records reach one-frame renderers with their defaults, in the list of the
// camera given or of the scene. The records the bindings read in place have
// the managed structs' layout.

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Bindings/GraphicsBindings.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"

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

// A matrix that is not finite would place the mesh nowhere: refused by name.
TEST_F(QueuedMeshFromScript, AMatrixThatIsNotFiniteQueuesNothingAndSaysSo)
{
    LogRecorder logs;
    Matrix4x4f matrix;
    matrix.SetScale(Vector3f(std::nanf(""), 1.0f, 1.0f));
    void* arguments[] = {&matrix};
    CallStatic(kScenarios, "QueueMeshWithoutShadows", arguments);
    EXPECT_TRUE(m_Scene->GetIntermediateRenderers().empty());
    EXPECT_EQ(logs.Count("Graphics.DrawMesh was given values that are not finite numbers; the call is ignored."), 1u);
}

struct RecordLayout
{
    const char* managedType;
    std::vector<const char*> managedFields;
    std::size_t nativeSize;
    std::vector<std::size_t> nativeOffsets;
};

// "size:offset,..." of a managed value type, offsets within the unboxed value.
std::string DescribeManaged(const RecordLayout& record)
{
    MonoClass* klass = ScriptingTest::Manager().GetScriptingClass(record.managedType, true);
    if (klass == nullptr)
        return "missing";
    std::string text = std::to_string(mono_class_value_size(klass, nullptr)) + ":";
    for (const char* name : record.managedFields)
    {
        MonoClassField* field = mono_class_get_field_from_name(klass, name);
        text += field == nullptr ? std::string("?") : std::to_string(mono_field_get_offset(field) - sizeof(MonoObject));
        text += ",";
    }
    return text;
}

std::string DescribeNative(const RecordLayout& record)
{
    std::string text = std::to_string(record.nativeSize) + ":";
    for (std::size_t offset : record.nativeOffsets)
        text += std::to_string(offset) + ",";
    return text;
}

TEST(GraphicsArgumentRecords, ManagedStructsMatchTheNativeRecords)
{
    using Texture = ScriptingDrawTextureArguments;
    const RecordLayout records[] = {
        {"InternalDrawTextureArguments",
         {"screenRect", "texture", "sourceRect", "leftBorder", "rightBorder", "topBorder", "bottomBorder", "color", "mat"},
         sizeof(Texture),
         {offsetof(Texture, screenRect), offsetof(Texture, texture), offsetof(Texture, sourceRect),
          offsetof(Texture, leftBorder), offsetof(Texture, rightBorder), offsetof(Texture, topBorder),
          offsetof(Texture, bottomBorder), offsetof(Texture, color), offsetof(Texture, material)}},
        {"Internal_DrawMeshArgumentsCommon",
         {"properties", "material", "mesh", "camera", "layer", "submeshIndex"},
         sizeof(ScriptingDrawMeshCommon),
         {offsetof(ScriptingDrawMeshCommon, propertyBlock), offsetof(ScriptingDrawMeshCommon, material),
          offsetof(ScriptingDrawMeshCommon, mesh), offsetof(ScriptingDrawMeshCommon, camera),
          offsetof(ScriptingDrawMeshCommon, layer), offsetof(ScriptingDrawMeshCommon, subMeshIndex)}},
        {"Internal_DrawMeshTRArguments",
         {"common", "rotation", "position"},
         sizeof(ScriptingDrawMeshTRArguments),
         {offsetof(ScriptingDrawMeshTRArguments, common), offsetof(ScriptingDrawMeshTRArguments, rotation),
          offsetof(ScriptingDrawMeshTRArguments, position)}},
        {"Internal_DrawMeshMatrixArguments",
         {"common", "matrix"},
         sizeof(ScriptingDrawMeshMatrixArguments),
         {offsetof(ScriptingDrawMeshMatrixArguments, common), offsetof(ScriptingDrawMeshMatrixArguments, matrix)}},
    };
    for (const RecordLayout& record : records)
        EXPECT_EQ(DescribeManaged(record), DescribeNative(record)) << record.managedType;
}
} // namespace
