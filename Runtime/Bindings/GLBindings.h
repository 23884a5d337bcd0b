#pragma once

// Native bodies of the ZorvoEngine.GL internal calls: immediate-mode
// primitives, clearing, the viewport and the device matrices with their
// three save stacks (view, world, projection), shared by every script.

#include <mono/metadata/object.h>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"

// The scripting modes: 1 lines, 4 triangles, 5 triangle strip, 7 quads. Any
// other raises ZorvoException "Invalid mode for GL.Begin" and starts nothing.
void GL_Begin(int mode);
void GL_End();
void GL_Vertex3(float x, float y, float z);
void GL_INTERNAL_CALL_Vertex(const Vector3f* vertex);
void GL_INTERNAL_CALL_Color(const ColorRGBAf* color);
void GL_TexCoord2(float x, float y);
void GL_TexCoord3(float x, float y, float z);
void GL_INTERNAL_CALL_TexCoord(const Vector3f* coordinate);
void GL_MultiTexCoord2(int unit, float x, float y);
void GL_MultiTexCoord3(int unit, float x, float y, float z);
void GL_INTERNAL_CALL_MultiTexCoord(int unit, const Vector3f* coordinate);
// Colour when asked; depth and stencil together when depth is asked.
void GL_INTERNAL_CALL_Clear(MonoBoolean clearDepth, MonoBoolean clearColor, const ColorRGBAf* backgroundColor);
void GL_ClearWithSkybox(MonoBoolean clearDepth, MonoObject* camera);
void GL_INTERNAL_CALL_Viewport(const Rectf* pixelRect);
void GL_LoadOrtho();
// Only while a camera renders.
void GL_LoadPixelMatrix();
void GL_LoadPixelMatrixArgs(float left, float right, float bottom, float top);
void GL_LoadIdentity();
void GL_INTERNAL_Get_Modelview(Matrix4x4f* value);
void GL_INTERNAL_Set_Modelview(const Matrix4x4f* value);
// Replaces the world matrix; nothing is multiplied.
void GL_INTERNAL_CALL_MultMatrix(const Matrix4x4f* matrix);
void GL_INTERNAL_CALL_LoadProjectionMatrix(const Matrix4x4f* matrix);
Matrix4x4f GL_INTERNAL_CALL_GetGPUProjectionMatrix(const Matrix4x4f* projection, MonoBoolean renderIntoTexture);
void GL_PushMatrix();
void GL_PopMatrix();
// The matrices survive the device forgetting its cached state.
void GL_InvalidateState();
void GL_SetRevertBackfacing(MonoBoolean revertBackFaces);
void GL_IssuePluginEvent(int eventID);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_GL_CALLS(X) \
    X("ZorvoEngine.GL::Begin", GL_Begin) \
    X("ZorvoEngine.GL::End", GL_End) \
    X("ZorvoEngine.GL::Vertex3", GL_Vertex3) \
    X("ZorvoEngine.GL::INTERNAL_CALL_Vertex", GL_INTERNAL_CALL_Vertex) \
    X("ZorvoEngine.GL::INTERNAL_CALL_Color", GL_INTERNAL_CALL_Color) \
    X("ZorvoEngine.GL::TexCoord2", GL_TexCoord2) \
    X("ZorvoEngine.GL::TexCoord3", GL_TexCoord3) \
    X("ZorvoEngine.GL::INTERNAL_CALL_TexCoord", GL_INTERNAL_CALL_TexCoord) \
    X("ZorvoEngine.GL::MultiTexCoord2", GL_MultiTexCoord2) \
    X("ZorvoEngine.GL::MultiTexCoord3", GL_MultiTexCoord3) \
    X("ZorvoEngine.GL::INTERNAL_CALL_MultiTexCoord", GL_INTERNAL_CALL_MultiTexCoord) \
    X("ZorvoEngine.GL::INTERNAL_CALL_Clear", GL_INTERNAL_CALL_Clear) \
    X("ZorvoEngine.GL::ClearWithSkybox", GL_ClearWithSkybox) \
    X("ZorvoEngine.GL::INTERNAL_CALL_Viewport", GL_INTERNAL_CALL_Viewport) \
    X("ZorvoEngine.GL::LoadOrtho", GL_LoadOrtho) \
    X("ZorvoEngine.GL::LoadPixelMatrix", GL_LoadPixelMatrix) \
    X("ZorvoEngine.GL::LoadPixelMatrixArgs", GL_LoadPixelMatrixArgs) \
    X("ZorvoEngine.GL::LoadIdentity", GL_LoadIdentity) \
    X("ZorvoEngine.GL::INTERNAL_get_modelview", GL_INTERNAL_Get_Modelview) \
    X("ZorvoEngine.GL::INTERNAL_set_modelview", GL_INTERNAL_Set_Modelview) \
    X("ZorvoEngine.GL::INTERNAL_CALL_MultMatrix", GL_INTERNAL_CALL_MultMatrix) \
    X("ZorvoEngine.GL::INTERNAL_CALL_LoadProjectionMatrix", GL_INTERNAL_CALL_LoadProjectionMatrix) \
    X("ZorvoEngine.GL::INTERNAL_CALL_GetGPUProjectionMatrix", GL_INTERNAL_CALL_GetGPUProjectionMatrix) \
    X("ZorvoEngine.GL::PushMatrix", GL_PushMatrix) \
    X("ZorvoEngine.GL::PopMatrix", GL_PopMatrix) \
    X("ZorvoEngine.GL::InvalidateState", GL_InvalidateState) \
    X("ZorvoEngine.GL::SetRevertBackfacing", GL_SetRevertBackfacing) \
    X("ZorvoEngine.GL::IssuePluginEvent", GL_IssuePluginEvent)
