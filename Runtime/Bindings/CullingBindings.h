#pragma once

// Native bodies of the ZorvoEngine.LODGroup, ZorvoEngine.OcclusionArea and
// ZorvoEngine.OcclusionPortal internal calls, and of the static
// ZorvoEngine.GeometryUtility plane helpers.

#include <mono/metadata/object.h>

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

void LODGroup_INTERNAL_Get_LocalReferencePoint(MonoObject* self, Vector3f* value);
void LODGroup_INTERNAL_Set_LocalReferencePoint(MonoObject* self, const Vector3f* value);
float LODGroup_Get_Size(MonoObject* self);
void LODGroup_Set_Size(MonoObject* self, float size);
int LODGroup_Get_LodCount(MonoObject* self);

void OcclusionArea_INTERNAL_Get_Center(MonoObject* self, Vector3f* value);
void OcclusionArea_INTERNAL_Set_Center(MonoObject* self, const Vector3f* value);
void OcclusionArea_INTERNAL_Get_Size(MonoObject* self, Vector3f* value);
void OcclusionArea_INTERNAL_Set_Size(MonoObject* self, const Vector3f* value);
MonoBoolean OcclusionPortal_Get_Open(MonoObject* self);
void OcclusionPortal_Set_Open(MonoObject* self, MonoBoolean open);

// Writes the six planes of the matrix; an array shorter than six raises ArgumentException.
void GeometryUtility_INTERNAL_CALL_Internal_ExtractPlanes(MonoArray* planes, const Matrix4x4f* worldToClip);
MonoBoolean GeometryUtility_INTERNAL_CALL_TestPlanesAABB(MonoArray* planes, const AABB* bounds);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_CULLING_CALLS(X) \
    X("ZorvoEngine.LODGroup::INTERNAL_get_localReferencePoint", LODGroup_INTERNAL_Get_LocalReferencePoint) \
    X("ZorvoEngine.LODGroup::INTERNAL_set_localReferencePoint", LODGroup_INTERNAL_Set_LocalReferencePoint) \
    X("ZorvoEngine.LODGroup::get_size", LODGroup_Get_Size) \
    X("ZorvoEngine.LODGroup::set_size", LODGroup_Set_Size) \
    X("ZorvoEngine.LODGroup::get_lodCount", LODGroup_Get_LodCount) \
    X("ZorvoEngine.OcclusionArea::INTERNAL_get_center", OcclusionArea_INTERNAL_Get_Center) \
    X("ZorvoEngine.OcclusionArea::INTERNAL_set_center", OcclusionArea_INTERNAL_Set_Center) \
    X("ZorvoEngine.OcclusionArea::INTERNAL_get_size", OcclusionArea_INTERNAL_Get_Size) \
    X("ZorvoEngine.OcclusionArea::INTERNAL_set_size", OcclusionArea_INTERNAL_Set_Size) \
    X("ZorvoEngine.OcclusionPortal::get_open", OcclusionPortal_Get_Open) \
    X("ZorvoEngine.OcclusionPortal::set_open", OcclusionPortal_Set_Open) \
    X("ZorvoEngine.GeometryUtility::INTERNAL_CALL_Internal_ExtractPlanes", \
      GeometryUtility_INTERNAL_CALL_Internal_ExtractPlanes) \
    X("ZorvoEngine.GeometryUtility::INTERNAL_CALL_TestPlanesAABB", GeometryUtility_INTERNAL_CALL_TestPlanesAABB)
