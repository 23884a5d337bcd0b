#include "Runtime/Camera/RenderLoop.h"

#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderLoopLights.h"
#include "Runtime/Camera/VertexLitRenderLoop.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Language/ShaderKeywords.h"
#include "Runtime/Utilities/LogAssert.h"

RenderLoopContext::RenderLoopContext(Camera& owner)
    : camera(&owner),
      viewMatrix(Matrix4x4f::identity),
      cameraPosition(Vector3f::zero),
      forwardLoop(std::make_unique<ForwardRenderLoop>()),
      vertexLitLoop(std::make_unique<VertexLitRenderLoop>())
{
}

RenderLoopContext::~RenderLoopContext() = default;

std::unique_ptr<RenderLoopContext> CreateRenderLoopContext(Camera& camera)
{
    return std::make_unique<RenderLoopContext>(camera);
}

void PrepareRenderLoopContext(RenderLoopContext& context, bool dontRenderRenderables)
{
    const Camera& camera = *context.camera;
    context.viewMatrix = camera.GetWorldToCameraMatrix();
    context.cameraPosition = camera.GetPosition();
    switch (camera.GetTransparencySortMode())
    {
    case kTransparencySortPerspective: context.sortByViewDepth = false; break;
    case kTransparencySortOrthographic: context.sortByViewDepth = true; break;
    default: context.sortByViewDepth = camera.GetOrthographic(); break;
    }
    context.dontRenderRenderables = dontRenderRenderables;
    // Capacities stay from frame to frame.
    context.opaqueObjects.resize_uninitialized(0);
    context.transparentObjects.resize_uninitialized(0);
}

void DoRenderLoop(RenderLoopContext& context, int renderPath, VisibleNodes& visible, bool dontRenderRenderables)
{
    PrepareRenderLoopContext(context, dontRenderRenderables);
    BeginCameraLights(context);

    const Matrix4x4f& view = context.viewMatrix;
    for (const VisibleNode& node : visible)
    {
        const Vector3f center = node.worldAABB.GetCenter();
        const float viewZ = view.m_Data[2] * center.x + view.m_Data[6] * center.y + view.m_Data[10] * center.z +
                            view.m_Data[14];
        const float key = context.sortByViewDepth ? viewZ : -SqrMagnitude(center - context.cameraPosition);
        BaseRenderer& renderer = *node.renderer;
        const float bias = renderer.GetSortDistanceBias();
        const int staticBatch = renderer.GetStaticBatchID();
        const int count = renderer.GetMaterialCount();
        for (int i = 0; i < count; ++i)
        {
            Zorvo::Material* material = renderer.GetMaterial(i);
            if (material == nullptr)
                material = Zorvo::Material::GetDefault();
            RenderObjectEntry entry;
            entry.material = material;
            entry.shader = material->GetShader();
            entry.queueIndex = static_cast<int16_t>(material->GetRenderQueue());
            entry.subsetIndex = static_cast<int16_t>(renderer.GetSubsetIndex(i));
            entry.materialIndex = i;
            entry.staticBatchIndex = staticBatch;
            entry.distance = key - bias;
            entry.distanceAlongView = -viewZ;
            entry.visibleNode = &node;
            (entry.queueIndex < kTransparentQueueFirst ? context.opaqueObjects : context.transparentObjects)
                .push_back(entry);
        }
    }

    GfxDevice& device = GetGfxDevice();
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    context.firstQueue = 0;
    context.lastQueue = kTransparentQueueFirst;
    if (renderPath == kRenderPathPrePass)
        ErrorString("Pre-pass rendering loop should never happen on this platform!");
    else if (renderPath == kRenderPathForward)
        context.forwardLoop->Prepare(context, context.opaqueObjects, true, false, linear);
    else
        context.vertexLitLoop->Prepare(context, context.opaqueObjects, true, linear);

    device.SetSRGBWrite(linear);
    context.camera->RenderSkyboxIfNeeded();
    device.SetSRGBWrite(false);
    context.camera->RunImageEffects(context.camera->GetTargetTexture(), true);

    context.firstQueue = kTransparentQueueFirst;
    context.lastQueue = kQueueLimit;
    if (renderPath == kRenderPathVertexLit)
        context.vertexLitLoop->Prepare(context, context.transparentObjects, false, linear);
    else
        context.forwardLoop->Prepare(context, context.transparentObjects, false, false, linear);

    EndCameraLights();
}

void SetupLODFade(GfxDevice& device, float fade, float invScale)
{
    static const int lodFadeKeyword = GetOrCreateShaderKeyword("ENABLE_LOD_FADE");
    device.SetInverseScale(invScale);
    device.GetBuiltinParamValues().vectors[kShaderVecScale] = Vector4f(0.0f, 0.0f, fade, invScale);
    if (fade == kNoLODFade)
        DisableShaderKeyword(lodFadeKeyword);
    else
        EnableShaderKeyword(lodFadeKeyword);
}
