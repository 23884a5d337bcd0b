#pragma once

// Native bodies of the ZorvoEngine.Gizmos internal calls. The player has no
// scene view, so gizmos are never drawn: the drawing calls do nothing, the
// colour reads white and the matrix the identity whatever was set.

#include <mono/metadata/object.h>

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"

void Gizmos_INTERNAL_CALL_DrawLine(const Vector3f* from, const Vector3f* to);
void Gizmos_INTERNAL_CALL_DrawWireSphere(const Vector3f* center, float radius);
void Gizmos_INTERNAL_CALL_DrawSphere(const Vector3f* center, float radius);
void Gizmos_INTERNAL_CALL_DrawWireCube(const Vector3f* center, const Vector3f* size);
void Gizmos_INTERNAL_CALL_DrawCube(const Vector3f* center, const Vector3f* size);
void Gizmos_INTERNAL_CALL_DrawIcon(const Vector3f* center, MonoString* name, MonoBoolean allowScaling);
void Gizmos_INTERNAL_CALL_DrawGUITexture(const Rectf* screenRect, MonoObject* texture, int leftBorder,
                                         int rightBorder, int topBorder, int bottomBorder, MonoObject* material);
void Gizmos_INTERNAL_CALL_DrawFrustum(const Vector3f* center, float fov, float maxRange, float minRange,
                                      float aspect);
void Gizmos_INTERNAL_Get_Color(ColorRGBAf* value);
void Gizmos_INTERNAL_Set_Color(const ColorRGBAf* value);
void Gizmos_INTERNAL_Get_Matrix(Matrix4x4f* value);
void Gizmos_INTERNAL_Set_Matrix(const Matrix4x4f* value);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_GIZMOS_CALLS(X) \
    X("ZorvoEngine.Gizmos::INTERNAL_CALL_DrawLine", Gizmos_INTERNAL_CALL_DrawLine) \
    X("ZorvoEngine.Gizmos::INTERNAL_CALL_DrawWireSphere", Gizmos_INTERNAL_CALL_DrawWireSphere) \
    X("ZorvoEngine.Gizmos::INTERNAL_CALL_DrawSphere", Gizmos_INTERNAL_CALL_DrawSphere) \
    X("ZorvoEngine.Gizmos::INTERNAL_CALL_DrawWireCube", Gizmos_INTERNAL_CALL_DrawWireCube) \
    X("ZorvoEngine.Gizmos::INTERNAL_CALL_DrawCube", Gizmos_INTERNAL_CALL_DrawCube) \
    X("ZorvoEngine.Gizmos::INTERNAL_CALL_DrawIcon", Gizmos_INTERNAL_CALL_DrawIcon) \
    X("ZorvoEngine.Gizmos::INTERNAL_CALL_DrawGUITexture", Gizmos_INTERNAL_CALL_DrawGUITexture) \
    X("ZorvoEngine.Gizmos::INTERNAL_CALL_DrawFrustum", Gizmos_INTERNAL_CALL_DrawFrustum) \
    X("ZorvoEngine.Gizmos::INTERNAL_get_color", Gizmos_INTERNAL_Get_Color) \
    X("ZorvoEngine.Gizmos::INTERNAL_set_color", Gizmos_INTERNAL_Set_Color) \
    X("ZorvoEngine.Gizmos::INTERNAL_get_matrix", Gizmos_INTERNAL_Get_Matrix) \
    X("ZorvoEngine.Gizmos::INTERNAL_set_matrix", Gizmos_INTERNAL_Set_Matrix)
