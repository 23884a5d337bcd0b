#include "Runtime/Bindings/GLBindings.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Matrices/GLMatrixUtility.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/MatrixStack.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/SettingValueCheck.h"

namespace
{
constexpr float kOrthoNear = -1.0f;
constexpr float kOrthoFar = 100.0f;

MatrixStack s_WorldMatrixStack;
MatrixStack s_ViewMatrixStack;
MatrixStack s_ProjectionMatrixStack;

// The device primitive of a scripting mode; -1 for none.
int PrimitiveOfMode(int mode)
{
    switch (mode)
    {
    case 1: return kPrimitiveLines;
    case 4: return kPrimitiveTriangles;
    case 5: return kPrimitiveTriangleStripDeprecated;
    case 7: return kPrimitiveQuads;
    default: return -1;
    }
}

void LoadPixelRect(const Rectf& rect)
{
    LoadPixelMatrix(rect, GetGfxDevice(), true, true);
}
} // namespace

void GL_Begin(int mode)
{
    const int primitive = PrimitiveOfMode(mode);
    if (primitive < 0)
    {
        RaiseZorvoException("Invalid mode for GL.Begin");
        return;
    }
    GetGfxDevice().ImmediateBegin(primitive);
}

void GL_End()
{
    GetGfxDevice().ImmediateEnd();
}

void GL_Vertex3(float x, float y, float z)
{
    GetGfxDevice().ImmediateVertex(x, y, z);
}

void GL_INTERNAL_CALL_Vertex(const Vector3f* vertex)
{
    GetGfxDevice().ImmediateVertex(vertex->x, vertex->y, vertex->z);
}

void GL_INTERNAL_CALL_Color(const ColorRGBAf* color)
{
    GetGfxDevice().ImmediateColor(color->r, color->g, color->b, color->a);
}

void GL_TexCoord2(float x, float y)
{
    GetGfxDevice().ImmediateTexCoordAll(x, y, 0.0f);
}

void GL_TexCoord3(float x, float y, float z)
{
    GetGfxDevice().ImmediateTexCoordAll(x, y, z);
}

void GL_INTERNAL_CALL_TexCoord(const Vector3f* coordinate)
{
    GetGfxDevice().ImmediateTexCoordAll(coordinate->x, coordinate->y, coordinate->z);
}

void GL_MultiTexCoord2(int unit, float x, float y)
{
    GetGfxDevice().ImmediateTexCoord(unit, x, y, 0.0f);
}

void GL_MultiTexCoord3(int unit, float x, float y, float z)
{
    GetGfxDevice().ImmediateTexCoord(unit, x, y, z);
}

void GL_INTERNAL_CALL_MultiTexCoord(int unit, const Vector3f* coordinate)
{
    GetGfxDevice().ImmediateTexCoord(unit, coordinate->x, coordinate->y, coordinate->z);
}

void GL_INTERNAL_CALL_Clear(MonoBoolean clearDepth, MonoBoolean clearColor, const ColorRGBAf* backgroundColor)
{
    int flags = 0;
    if (clearColor)
        flags |= kGfxClearColor;
    if (clearDepth)
        flags |= kGfxClearDepth | kGfxClearStencil;
    const float color[4] = {backgroundColor->r, backgroundColor->g, backgroundColor->b, backgroundColor->a};
    GetGfxDevice().Clear(flags, color, 1.0f, 0);
}

void GL_ClearWithSkybox(MonoBoolean clearDepth, MonoObject* camera)
{
    if (Camera* resolved = ScriptingObjectToNative<Camera>(camera))
        resolved->ClearWithSkybox(clearDepth != 0);
}

void GL_INTERNAL_CALL_Viewport(const Rectf* pixelRect)
{
    const float values[] = {pixelRect->x, pixelRect->y, pixelRect->width, pixelRect->height};
    if (!AcceptFiniteArguments(values, 4, "GL.Viewport"))
        return;
    GL::Viewport(*pixelRect);
}

void GL_LoadOrtho()
{
    LoadOrtho(kOrthoNear, kOrthoFar, false);
}

void GL_LoadPixelMatrix()
{
    const RenderManager* cameras = GetRenderManagerPtr();
    if (const Camera* camera = cameras != nullptr ? cameras->GetCurrentCamera() : nullptr)
        LoadPixelRect(camera->GetPixelRect());
}

void GL_LoadPixelMatrixArgs(float left, float right, float bottom, float top)
{
    LoadPixelRect(Rectf(left, bottom, right - left, top - bottom));
}

void GL_LoadIdentity()
{
    GetGfxDevice().SetViewMatrix(Matrix4x4f::identity.GetPtr());
}

void GL_INTERNAL_Get_Modelview(Matrix4x4f* value)
{
    GetGfxDevice().GetWorldViewMatrix(value->GetPtr());
}

void GL_INTERNAL_Set_Modelview(const Matrix4x4f* value)
{
    if (!AcceptFiniteArguments(value->GetPtr(), 16, "GL.modelview"))
        return;
    GetGfxDevice().SetViewMatrix(value->GetPtr());
}

void GL_INTERNAL_CALL_MultMatrix(const Matrix4x4f* matrix)
{
    if (!AcceptFiniteArguments(matrix->GetPtr(), 16, "GL.MultMatrix"))
        return;
    GetGfxDevice().SetWorldMatrix(matrix->GetPtr());
}

void GL_INTERNAL_CALL_LoadProjectionMatrix(const Matrix4x4f* matrix)
{
    if (!AcceptFiniteArguments(matrix->GetPtr(), 16, "GL.LoadProjectionMatrix"))
        return;
    GetGfxDevice().SetProjectionMatrix(matrix->GetPtr());
}

Matrix4x4f GL_INTERNAL_CALL_GetGPUProjectionMatrix(const Matrix4x4f* projection, MonoBoolean renderIntoTexture)
{
    return GetGPUProjectionMatrix(*projection, renderIntoTexture != 0);
}

void GL_PushMatrix()
{
    const GfxDevice& device = GetGfxDevice();
    s_ViewMatrixStack.Push(Matrix4x4f(device.GetViewMatrix()));
    s_WorldMatrixStack.Push(Matrix4x4f(device.GetWorldMatrix()));
    s_ProjectionMatrixStack.Push(Matrix4x4f(device.GetProjectionMatrix()));
}

void GL_PopMatrix()
{
    s_WorldMatrixStack.Pop();
    s_ViewMatrixStack.Pop();
    s_ProjectionMatrixStack.Pop();
    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(s_ViewMatrixStack.GetMatrix().GetPtr());
    device.SetWorldMatrix(s_WorldMatrixStack.GetMatrix().GetPtr());
    device.SetProjectionMatrix(s_ProjectionMatrixStack.GetMatrix().GetPtr());
}

void GL_InvalidateState()
{
    GL_PushMatrix();
    GetGfxDevice().InvalidateState();
    GL_PopMatrix();
}

void GL_SetRevertBackfacing(MonoBoolean revertBackFaces)
{
    GetGfxDevice().SetInvertCulling(revertBackFaces != 0);
}

void GL_IssuePluginEvent(int eventID)
{
    GetGfxDevice().IssuePluginEvent(eventID);
}
