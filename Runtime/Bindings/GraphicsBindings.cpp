#include "Runtime/Bindings/GraphicsBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Bindings/MaterialPropertyBlockBindings.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Camera/DrawUtil.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/ImmediatePass.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/SettingValueCheck.h"

namespace
{
constexpr int kMaxColorBuffers = 4;

// The mesh to draw once a pass has been set; null when there is nothing to draw.
Mesh* MeshToDrawNow(MonoObject* mesh)
{
    return HasImmediatePass("DrawMesh") ? ResolveSelf<Mesh>(mesh) : nullptr;
}
} // namespace

void Graphics_INTERNAL_CALL_Internal_DrawMeshNow1(MonoObject* mesh, const Vector3f* position,
                                                  const Quaternionf* rotation, int materialIndex)
{
    if (Mesh* resolved = MeshToDrawNow(mesh))
        DrawMeshNow(GetLastSetPassChannels(), *resolved, *position, *rotation, materialIndex);
}

void Graphics_INTERNAL_CALL_Internal_DrawMeshNow2(MonoObject* mesh, const Matrix4x4f* matrix, int materialIndex)
{
    if (Mesh* resolved = MeshToDrawNow(mesh))
        DrawMeshNow(GetLastSetPassChannels(), *resolved, *matrix, materialIndex);
}

namespace
{
void QueueMesh(const ScriptingDrawMeshCommon& common, const Matrix4x4f& matrix, MonoBoolean castShadows,
               MonoBoolean receiveShadows)
{
    Camera* camera = ScriptingObjectToNative<Camera>(common.camera);
    Mesh* mesh = ScriptingObjectToNative<Mesh>(common.mesh);
    if (!AcceptFiniteArguments(matrix.GetPtr(), 16, "Graphics.DrawMesh"))
        return;
    const int materialID =
        common.material != nullptr ? reinterpret_cast<ScriptingObjectWrapper*>(common.material)->instanceID : 0;
    auto* renderer = new IntermediateRenderer(matrix, mesh, PPtr<Zorvo::Material>(materialID), common.layer,
                                              castShadows != 0, receiveShadows != 0, common.subMeshIndex);
    if (const MaterialPropertyBlock* block = ScriptingObjectToPropertyBlock(common.propertyBlock))
        renderer->SetPropertyBlock(*block);
    AddIntermediateRenderer(renderer, camera);
}

RenderTexture* TextureOf(const ScriptingRenderBuffer& buffer)
{
    return ScriptingObjectToNative<RenderTexture>(buffer.renderTexture);
}

// Colour and depth must both come from render textures, or both from the screen.
bool CanMix(const RenderTexture* color, const RenderTexture* depth)
{
    if (color != nullptr && depth == nullptr)
    {
        ErrorString("SetRenderTarget can only mix color & depth buffers from RenderTextures. You're trying to set "
                    "depth buffer from the screen.");
        return false;
    }
    if (color == nullptr && depth != nullptr)
    {
        ErrorString("SetRenderTarget can only mix color & depth buffers from RenderTextures. You're trying to set "
                    "color buffer from the screen.");
        return false;
    }
    return true;
}

void SetRenderBuffers(const ScriptingRenderBuffer* colors, int colorCount, const ScriptingRenderBuffer& depth)
{
    RenderTexture* color = TextureOf(colors[0]);
    if (!CanMix(color, TextureOf(depth)))
        return;
    if (color == nullptr)
    {
        RenderTexture::SetActive(nullptr, -1, 0);
        return;
    }
    RenderSurfaceHandle surfaces[kMaxColorBuffers];
    for (int i = 0; i < colorCount; ++i)
        surfaces[i] = static_cast<RenderSurfaceHandle>(colors[i].surface);
    RenderTexture::SetActiveBuffers(colorCount, surfaces, static_cast<RenderSurfaceHandle>(depth.surface), color,
                                    color->GetGLWidth(), color->GetGLHeight(), -1, 0);
}

void WriteActiveBuffer(ScriptingRenderBuffer* buffer, bool color)
{
    GfxDevice& device = GetGfxDevice();
    RenderTexture* active = device.GetActiveRenderTexture();
    buffer->renderTexture = ObjectToScriptingObject(active);
    buffer->surface = nullptr;
    if (active != nullptr)
        buffer->surface = color ? device.GetActiveRenderColorSurface(0) : device.GetActiveRenderDepthSurface();
}
} // namespace

void Graphics_Internal_DrawMeshMatrix(const ScriptingDrawMeshMatrixArguments* arguments, MonoBoolean castShadows,
                                      MonoBoolean receiveShadows)
{
    QueueMesh(arguments->common, arguments->matrix, castShadows, receiveShadows);
}

void Graphics_Internal_DrawMeshTR(const ScriptingDrawMeshTRArguments* arguments, MonoBoolean castShadows,
                                  MonoBoolean receiveShadows)
{
    Matrix4x4f matrix;
    matrix.SetTR(arguments->position, arguments->rotation);
    QueueMesh(arguments->common, matrix, castShadows, receiveShadows);
}

void Graphics_DrawTexture(const ScriptingDrawTextureArguments* arguments)
{
    const Rectf& screen = arguments->screenRect;
    const float rectangle[] = {screen.x, screen.y, screen.width, screen.height};
    if (!AcceptFiniteArguments(rectangle, 4, "Graphics.DrawTexture"))
        return;
    GUITextureBorders borders;
    borders.left = arguments->leftBorder;
    borders.right = arguments->rightBorder;
    borders.top = arguments->topBorder;
    borders.bottom = arguments->bottomBorder;
    DrawGUITexture(arguments->screenRect, ScriptingObjectToNative<Texture>(arguments->texture), arguments->sourceRect,
                   borders, arguments->color, ScriptingObjectToNative<Zorvo::Material>(arguments->material));
}

void Graphics_Blit(MonoObject* source, MonoObject* destination)
{
    // Either may be null; no source is more often a slip than meant.
    if (ScriptingObjectToNative<Texture>(source) == nullptr)
        WarningString("Graphics.Blit was given no source texture; the copy draws with none.");
    ImageFilters::Blit(ScriptingObjectToNative<Texture>(source), ScriptingObjectToNative<RenderTexture>(destination));
}

void Graphics_Internal_BlitMaterial(MonoObject* source, MonoObject* destination, MonoObject* material, int pass,
                                    MonoBoolean setRenderTarget)
{
    Zorvo::Material* resolved = ScriptingObjectToNative<Zorvo::Material>(material);
    if (resolved == nullptr)
    {
        ErrorString("Graphics.Blit: material is null");
        return;
    }
    ImageFilters::BlitMaterial(ScriptingObjectToNative<Texture>(source), ScriptingObjectToNative<RenderTexture>(destination),
                               *resolved, pass, setRenderTarget != 0);
}

void Graphics_Internal_BlitMultiTap(MonoObject* source, MonoObject* destination, MonoObject* material,
                                    MonoArray* offsets)
{
    Zorvo::Material* resolved = ScriptingObjectToNative<Zorvo::Material>(material);
    if (resolved == nullptr)
    {
        ErrorString("Graphics.BlitMultiTap: material is null");
        return;
    }
    const int count = offsets != nullptr ? GetScriptingArrayLength(offsets) : 0;
    const auto* data =
        count > 0 ? reinterpret_cast<const Vector2f*>(mono_array_addr_with_size(offsets, sizeof(Vector2f), 0)) : nullptr;
    ImageFilters::BlitMultiTap(ScriptingObjectToNative<Texture>(source), ScriptingObjectToNative<RenderTexture>(destination),
                               *resolved, count, data);
}

void Graphics_Internal_SetRT(MonoObject* renderTexture)
{
    RenderTexture::SetActive(ScriptingObjectToNative<RenderTexture>(renderTexture), -1, 0);
}

void Graphics_Internal_SetRTBuffer(const ScriptingRenderBuffer* colorBuffer, const ScriptingRenderBuffer* depthBuffer)
{
    SetRenderBuffers(colorBuffer, 1, *depthBuffer);
}

void Graphics_Internal_SetRTBuffers(MonoArray* colorBuffers, const ScriptingRenderBuffer* depthBuffer)
{
    const int count = colorBuffers != nullptr ? GetScriptingArrayLength(colorBuffers) : 0;
    if (count < 1 || count > kMaxColorBuffers)
    {
        ErrorString("Invalid color buffer count for SetRenderTarget");
        return;
    }
    const auto* colors = reinterpret_cast<const ScriptingRenderBuffer*>(
        mono_array_addr_with_size(colorBuffers, sizeof(ScriptingRenderBuffer), 0));
    SetRenderBuffers(colors, count, *depthBuffer);
}

void Graphics_GetActiveColorBuffer(ScriptingRenderBuffer* buffer)
{
    WriteActiveBuffer(buffer, true);
}

void Graphics_GetActiveDepthBuffer(ScriptingRenderBuffer* buffer)
{
    WriteActiveBuffer(buffer, false);
}
