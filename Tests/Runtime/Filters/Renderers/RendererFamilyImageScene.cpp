#include "Tests/Runtime/Filters/Renderers/RendererFamilyImageScene.h"

#include "Runtime/Camera/Projector.h"
#include "Runtime/Filters/Misc/LineRenderer.h"
#include "Runtime/Filters/Misc/TrailRenderer.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
constexpr const char* kVertexColourShader =
    "Shader \"Test/VertexColour\" { SubShader { Cull Off Lighting Off "
    "BindChannels { Bind \"vertex\", vertex Bind \"color\", color } "
    "Pass { SetTexture [_Dummy] { combine primary } } } }";
constexpr const char* kAddBlueShader =
    "Shader \"Test/AddBlue\" { SubShader { Pass { Lighting Off ZWrite Off ZTest LEqual Blend One One "
    "Color (0, 0, 1, 1) } } }";

Zorvo::Material& MakeMaterial(const char* text)
{
    auto* shader = static_cast<Shader*>(CreateObjectFromClassID(Shader::kClassID, 0, kMemBaseObject, CreateLocked));
    shader->Reset();
    shader->SetScriptFromText(text);
    auto* material =
        static_cast<Zorvo::Material*>(CreateObjectFromClassID(Zorvo::Material::kClassID, 0, kMemBaseObject, CreateLocked));
    material->Reset();
    material->SetShader(shader);
    return *material;
}
} // namespace

void RenderLineAndTrail(RendererFamilyScene& scene)
{
    Zorvo::Material& vertexColour = MakeMaterial(kVertexColourShader);
    auto& line = AddRenderer<LineRenderer>(scene.scene.AddObject("Line"));
    line.SetVertexCount(3);
    line.SetPosition(0, Vector3f(-2.0f, 1.2f, 0.0f));
    line.SetPosition(1, Vector3f(0.0f, 1.8f, 0.0f));
    line.SetPosition(2, Vector3f(2.0f, 1.2f, 0.0f));
    line.SetWidth(0.4f, 0.1f);
    line.SetColors(ColorRGBAf(1.0f, 0.0f, 0.0f, 1.0f), ColorRGBAf(1.0f, 1.0f, 0.0f, 1.0f));
    line.SetMaterial(PPtr<Zorvo::Material>(&vertexColour), 0);

    Transform& mover = scene.scene.AddObject("Mover");
    mover.SetLocalPosition(Vector3f(-2.0f, -0.9f, 0.0f));
    auto& trail = AddRenderer<TrailRenderer>(mover);
    trail.SetStartWidth(0.3f);
    trail.SetEndWidth(0.05f);
    TrailGradient gradient{{ColorRGBA32(255, 255, 255, 255), ColorRGBA32(0, 255, 0, 255), ColorRGBA32(0, 255, 255, 255),
                            ColorRGBA32(0, 0, 255, 255), ColorRGBA32(0, 0, 255, 255)}};
    trail.SetColors(gradient);
    trail.SetMaterial(PPtr<Zorvo::Material>(&vertexColour), 0);
    for (int frame = 0; frame <= 8; ++frame)
    {
        GetTimeManager().SetTime(frame * 0.1);
        mover.SetLocalPosition(Vector3f(-2.0f + frame * 0.5f, -0.9f + (frame % 2) * 0.2f, 0.0f));
        scene.scene.RenderFrame();
    }
}

void RenderProjection(RendererFamilyScene& scene)
{
    Transform& transform = scene.scene.AddObject("Projector");
    transform.SetLocalPosition(Vector3f(-0.4f, 0.0f, -3.0f));
    auto& projector = AddRenderer<Projector>(transform);
    projector.SetFieldOfView(20.0f);
    projector.SetMaterial(PPtr<Zorvo::Material>(&MakeMaterial(kAddBlueShader)));
    // The queue is taken when the projector registers.
    projector.SetEnabled(false);
    projector.SetEnabled(true);
    scene.scene.RenderFrame();
}
