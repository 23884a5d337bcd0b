#include "Runtime/Bindings/GizmosBindings.h"

void Gizmos_INTERNAL_CALL_DrawLine(const Vector3f*, const Vector3f*) {}

void Gizmos_INTERNAL_CALL_DrawWireSphere(const Vector3f*, float) {}

void Gizmos_INTERNAL_CALL_DrawSphere(const Vector3f*, float) {}

void Gizmos_INTERNAL_CALL_DrawWireCube(const Vector3f*, const Vector3f*) {}

void Gizmos_INTERNAL_CALL_DrawCube(const Vector3f*, const Vector3f*) {}

void Gizmos_INTERNAL_CALL_DrawIcon(const Vector3f*, MonoString*, MonoBoolean) {}

void Gizmos_INTERNAL_CALL_DrawGUITexture(const Rectf*, MonoObject*, int, int, int, int, MonoObject*) {}

void Gizmos_INTERNAL_CALL_DrawFrustum(const Vector3f*, float, float, float, float) {}

void Gizmos_INTERNAL_Get_Color(ColorRGBAf* value)
{
    *value = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
}

void Gizmos_INTERNAL_Set_Color(const ColorRGBAf*) {}

void Gizmos_INTERNAL_Get_Matrix(Matrix4x4f* value)
{
    *value = Matrix4x4f::identity;
}

void Gizmos_INTERNAL_Set_Matrix(const Matrix4x4f*) {}
