#include "Runtime/Camera/Projector.h"

#include <cmath>

#include <gtest/gtest.h>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Tests/Runtime/Filters/Renderers/RendererFamilyScene.h"
#include "Runtime/Filters/Mesh/MeshRenderer.h"
#include "Runtime/Filters/Misc/LineRenderer.h"
#include "Tests/Runtime/Shaders/ProgramTestDevice.h"
#include "Tests/Support/MemberValueWalk.h"

namespace
{
constexpr const char* kProjectedShader =
    "Shader \"Test/Projected\" { SubShader { Pass { Lighting Off Color (1, 1, 1, 1) } } }";
constexpr const char* kTransparentShader =
    "Shader \"Test/Late\" { SubShader { Tags { \"Queue\" = \"Transparent\" } Pass { Color (1, 1, 1, 1) } } }";
constexpr const char* kIgnoringShader =
    "Shader \"Test/Ignoring\" { SubShader { Tags { \"IgnoreProjector\" = \"True\" } Pass { Color (1, 0, 0, 1) } } }";

template<class T>
T& Make()
{
    auto* object = static_cast<T*>(CreateObjectFromClassID(T::kClassID, 0, kMemBaseObject, CreateLocked));
    object->Reset();
    return *object;
}

Zorvo::Material& MakeMaterial(const char* shaderText)
{
    auto& shader = Make<Shader>();
    shader.SetScriptFromText(shaderText);
    auto& material = Make<Zorvo::Material>();
    material.SetShader(&shader);
    return material;
}

// A device whose combiners take the test shaders' fixed-function passes.
struct ScopedProgramDevice
{
    ScopedProgramDevice() { SetGfxDevice(&device); }
    ~ScopedProgramDevice() { SetGfxDevice(nullptr); }
    ProgramDevice device;
};

// A narrow projector three units in front of the red cube, looking at it along +z, with a short line across the
// cube's centre and another by the green cube, out of the projector's frustum. The lines show what is drawn: each
// draw of a line writes one strip.
class ProjectorTest : public ::testing::Test
{
protected:
    ProjectorTest()
    {
        m_Near = &AddLine("Near", Vector3f(-0.5f, 0.0f, 0.0f), Vector3f(-0.3f, 0.0f, 0.0f));
        AddLine("Far", Vector3f(1.4f, 0.5f, 3.0f), Vector3f(1.6f, 0.5f, 3.0f));
        Transform& transform = m_Scene.scene.AddObject("Projector");
        transform.SetLocalPosition(Vector3f(-0.4f, 0.0f, -3.0f));
        m_Projector = &AddRenderer<Projector>(transform);
        m_Projector->SetFieldOfView(20.0f);
        m_Projector->SetMaterial(PPtr<Zorvo::Material>(&MakeMaterial(kProjectedShader)));
        m_Scene.MakeCurrent();
        Renderer::UpdateQueuedRenderers();
    }
    LineRenderer& AddLine(const char* name, const Vector3f& from, const Vector3f& to)
    {
        auto& line = AddRenderer<LineRenderer>(m_Scene.scene.AddObject(name));
        line.SetPosition(0, from);
        line.SetPosition(1, to);
        return line;
    }
    // The strips the projection drew.
    size_t ProjectedLines()
    {
        m_Device.device.dynamicVBO.chunks.clear();
        m_Projector->RenderProjector();
        return m_Device.device.dynamicVBO.chunks.size();
    }
    const Matrix4x4f& BuiltinMatrix(const char* name) const
    {
        const FastPropertyName property(name);
        return m_Device.device.GetBuiltinParamValues().matrices[property.index & ~kBuiltinPropertyTagMask];
    }

    ScopedProgramDevice m_Device;
    RendererFamilyScene m_Scene;
    LineRenderer* m_Near = nullptr;
    Projector* m_Projector = nullptr;
};

TEST_F(ProjectorTest, ProjectsOntoTheRenderersInItsFrustumOnly)
{
    EXPECT_EQ(ProjectedLines(), 1u);
    // The camera's own view plays no part: turned away, the projection is still drawn.
    static_cast<Transform*>(m_Scene.scene.GetCamera().GetGameObject().FindComponent(Transform::kClassID))
        ->SetLocalRotation(Quaternionf(0.0f, 1.0f, 0.0f, 0.0f));
    EXPECT_EQ(ProjectedLines(), 1u);
}

// The matrices map the drawn object's space: the near line's middle, on the projector's axis three units away,
// lands in the middle of the texture; the distance matrix puts depth over far into x, the clip matrix depth from
// near to far. The line is at the origin, so its space is the world's.
TEST_F(ProjectorTest, TheProjectorMatricesMapTheRendererIntoTheProjection)
{
    m_Scene.scene.GetRedCube().SetEnabled(false);
    Renderer::UpdateQueuedRenderers();
    ProjectedLines();
    const Vector3f centre(-0.4f, 0.0f, 0.0f);
    const Matrix4x4f& projector = BuiltinMatrix("_Projector");
    const float w = projector.Get(3, 0) * centre.x + projector.Get(3, 1) * centre.y + projector.Get(3, 2) * centre.z +
                    projector.Get(3, 3);
    const Vector3f texture = projector.MultiplyPoint3(centre);
    EXPECT_NEAR(texture.x / w, 0.5f, 1e-5f);
    EXPECT_NEAR(texture.y / w, 0.5f, 1e-5f);
    EXPECT_NEAR(BuiltinMatrix("_ProjectorDistance").MultiplyPoint3(centre).x, 3.0f / 100.0f, 1e-5f);
    EXPECT_NEAR(BuiltinMatrix("_ProjectorClip").MultiplyPoint3(centre).x, (3.0f - 0.1f) / (100.0f - 0.1f), 1e-5f);
}

TEST_F(ProjectorTest, IgnoredLayersAndAnUnseenProjectorLayerDrawNothing)
{
    m_Projector->SetIgnoreLayers(1);
    EXPECT_EQ(ProjectedLines(), 0u);
    m_Projector->SetIgnoreLayers(0);
    m_Scene.scene.GetCamera().SetCullingMask(~1u);
    EXPECT_EQ(ProjectedLines(), 0u);
}

TEST_F(ProjectorTest, ASlotWhoseShaderIgnoresProjectorsIsSkipped)
{
    m_Near->SetMaterialCount(2);
    m_Near->SetMaterial(PPtr<Zorvo::Material>(&MakeMaterial(kIgnoringShader)), 1);
    EXPECT_EQ(ProjectedLines(), 1u);
    m_Near->SetMaterial(PPtr<Zorvo::Material>(), 1);
    EXPECT_EQ(ProjectedLines(), 2u);
}

TEST_F(ProjectorTest, DrawsAtItsMaterialsQueueMovingTheGeometryQueueAfterTheOpaqueObjects)
{
    auto queueOf = [](const Renderable* renderable) {
        for (const auto& [queue, callback] : GetRenderManager().GetRenderQueueCallbacks())
            if (callback == renderable)
                return queue;
        return -1;
    };
    EXPECT_EQ(queueOf(m_Projector), 2501);
    m_Projector->SetMaterial(PPtr<Zorvo::Material>(&MakeMaterial(kTransparentShader)));
    EXPECT_EQ(queueOf(m_Projector), 2501);
    m_Projector->SetEnabled(false);
    EXPECT_EQ(queueOf(m_Projector), -1);
    m_Projector->SetEnabled(true);
    EXPECT_EQ(queueOf(m_Projector), 3000);
}

struct NearFarCase
{
    bool orthographic;
    float nearPlane, farPlane;
    float expectedNear, expectedFar;
};

class ProjectorNearFarTest : public ProjectorTest, public ::testing::WithParamInterface<NearFarCase>
{
};

TEST_P(ProjectorNearFarTest, PerspectiveKeepsAMinimalNearAndDepthOrthographicTakesThemAsTheyAre)
{
    const NearFarCase& c = GetParam();
    m_Projector->SetOrthographic(c.orthographic);
    m_Projector->SetNearClipPlane(c.nearPlane);
    m_Projector->SetFarClipPlane(c.farPlane);
    float nearPlane = 0.0f, farPlane = 0.0f;
    m_Projector->GetNearAndFar(nearPlane, farPlane);
    EXPECT_FLOAT_EQ(nearPlane, c.expectedNear);
    EXPECT_FLOAT_EQ(farPlane, c.expectedFar);
}

INSTANTIATE_TEST_SUITE_P(Planes, ProjectorNearFarTest,
                         ::testing::Values(NearFarCase{false, 0.0f, 50.0f, 0.01f, 50.0f},
                                           NearFarCase{false, 2.0f, 1.0f, 2.0f, 2.01f},
                                           NearFarCase{true, 0.0f, -1.0f, 0.0f, -1.0f}));

// A projector's numbers, stored or set by a script, refused by the same row: not a number, an infinity, and a
// finite number no projection can be made from (a field of view of 0 or 200, an aspect or size of 0 or less).
TEST_F(ProjectorTest, AProjectorRefusesWhatItCannotMeanEitherWay)
{
    LogRecorder log;
    using P = Projector;
    WalkMembers<P>(log, SettingWalk<P>("Projector", [this]() -> P& { return AddRenderer<P>(m_Scene.scene.AddObject("Projector2")); }),
                   {{"m_NearClipPlane", "nearClipPlane", [](P& p, float v) { p.SetNearClipPlane(v); },
                     [](const P& p) { return p.GetNearClipPlane(); }, 1e30f},
                    {"m_FarClipPlane", "farClipPlane", [](P& p, float v) { p.SetFarClipPlane(v); },
                     [](const P& p) { return p.GetFarClipPlane(); }, -1e30f},
                    {"m_FieldOfView", "fieldOfView", [](P& p, float v) { p.SetFieldOfView(v); },
                     [](const P& p) { return p.GetFieldOfView(); }, 200.0f},
                    {"m_AspectRatio", "aspectRatio", [](P& p, float v) { p.SetAspectRatio(v); },
                     [](const P& p) { return p.GetAspectRatio(); }, 0.0f},
                    {"m_OrthographicSize", "orthographicSize", [](P& p, float v) { p.SetOrthographicSize(v); },
                     [](const P& p) { return p.GetOrthographicSize(); }, -5.0f}});
}
} // namespace
