#pragma once

// Native bodies of the ZorvoEngine.Graphics internal calls: meshes drawn at
// once with the material pass the script set last or queued for the
// cameras of this frame, blits, and the render target.

#include <mono/metadata/object.h>

#include "Runtime/Bindings/RenderTextureBindings.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

// The fields the queued mesh drawing shares, as the managed argument
// records lay them out.
struct ScriptingDrawMeshCommon
{
    MonoObject* propertyBlock;
    MonoObject* material;
    MonoObject* mesh;
    MonoObject* camera;
    int layer;
    int subMeshIndex;
};

struct ScriptingDrawMeshMatrixArguments
{
    ScriptingDrawMeshCommon common;
    Matrix4x4f matrix;
};

struct ScriptingDrawMeshTRArguments
{
    ScriptingDrawMeshCommon common;
    Quaternionf rotation;
    Vector3f position;
};

// One texture draw as the managed record lays it out.
struct ScriptingDrawTextureArguments
{
    Rectf screenRect;
    MonoObject* texture;
    Rectf sourceRect;
    int leftBorder;
    int rightBorder;
    int topBorder;
    int bottomBorder;
    ColorRGBA32 color;
    MonoObject* material;
};

// Before any SetPass the error is logged and nothing is drawn, even for a
// null mesh; after one, a mesh that does not resolve raises
// NullReferenceException.
void Graphics_INTERNAL_CALL_Internal_DrawMeshNow1(MonoObject* mesh, const Vector3f* position,
                                                  const Quaternionf* rotation, int materialIndex);
void Graphics_INTERNAL_CALL_Internal_DrawMeshNow2(MonoObject* mesh, const Matrix4x4f* matrix, int materialIndex);
// A one-frame renderer for the camera given, else for every camera; nothing
// is checked, so a null mesh or material queues a renderer that draws nothing.
void Graphics_Internal_DrawMeshMatrix(const ScriptingDrawMeshMatrixArguments* arguments, MonoBoolean castShadows,
                                      MonoBoolean receiveShadows);
void Graphics_Internal_DrawMeshTR(const ScriptingDrawMeshTRArguments* arguments, MonoBoolean castShadows,
                                  MonoBoolean receiveShadows);
// Draws at once with the current matrices, y down; a texture that does not
// resolve logs an error and draws nothing.
void Graphics_DrawTexture(const ScriptingDrawTextureArguments* arguments);
void Graphics_Blit(MonoObject* source, MonoObject* destination);
void Graphics_Internal_BlitMaterial(MonoObject* source, MonoObject* destination, MonoObject* material, int pass,
                                    MonoBoolean setRenderTarget);
void Graphics_Internal_BlitMultiTap(MonoObject* source, MonoObject* destination, MonoObject* material,
                                    MonoArray* offsets);
// Null selects the screen.
void Graphics_Internal_SetRT(MonoObject* renderTexture);
void Graphics_Internal_SetRTBuffer(const ScriptingRenderBuffer* colorBuffer, const ScriptingRenderBuffer* depthBuffer);
// One to four colour buffers.
void Graphics_Internal_SetRTBuffers(MonoArray* colorBuffers, const ScriptingRenderBuffer* depthBuffer);
// Both fields null while the screen is the target.
void Graphics_GetActiveColorBuffer(ScriptingRenderBuffer* buffer);
void Graphics_GetActiveDepthBuffer(ScriptingRenderBuffer* buffer);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_GRAPHICS_CALLS(X) \
    X("ZorvoEngine.Graphics::INTERNAL_CALL_Internal_DrawMeshNow1", Graphics_INTERNAL_CALL_Internal_DrawMeshNow1) \
    X("ZorvoEngine.Graphics::INTERNAL_CALL_Internal_DrawMeshNow2", Graphics_INTERNAL_CALL_Internal_DrawMeshNow2) \
    X("ZorvoEngine.Graphics::Internal_DrawMeshMatrix", Graphics_Internal_DrawMeshMatrix) \
    X("ZorvoEngine.Graphics::Internal_DrawMeshTR", Graphics_Internal_DrawMeshTR) \
    X("ZorvoEngine.Graphics::DrawTexture", Graphics_DrawTexture) \
    X("ZorvoEngine.Graphics::Blit", Graphics_Blit) \
    X("ZorvoEngine.Graphics::Internal_BlitMaterial", Graphics_Internal_BlitMaterial) \
    X("ZorvoEngine.Graphics::Internal_BlitMultiTap", Graphics_Internal_BlitMultiTap) \
    X("ZorvoEngine.Graphics::Internal_SetRT", Graphics_Internal_SetRT) \
    X("ZorvoEngine.Graphics::Internal_SetRTBuffer", Graphics_Internal_SetRTBuffer) \
    X("ZorvoEngine.Graphics::Internal_SetRTBuffers", Graphics_Internal_SetRTBuffers) \
    X("ZorvoEngine.Graphics::GetActiveColorBuffer", Graphics_GetActiveColorBuffer) \
    X("ZorvoEngine.Graphics::GetActiveDepthBuffer", Graphics_GetActiveDepthBuffer)
