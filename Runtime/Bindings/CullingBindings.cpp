#include "Runtime/Bindings/CullingBindings.h"

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Camera/OcclusionArea.h"
#include "Runtime/Camera/OcclusionPortal.h"
#include "Runtime/Geometry/GeometryUtility.h"
#include "Runtime/Geometry/ProjectionPlanes.h"

namespace
{
Plane* PlaneArrayData(MonoArray* planes)
{
    return reinterpret_cast<Plane*>(mono_array_addr_with_size(planes, sizeof(Plane), 0));
}
} // namespace

void LODGroup_INTERNAL_Get_LocalReferencePoint(MonoObject* self, Vector3f* value)
{
    if (const LODGroup* group = ResolveSelf<LODGroup>(self))
        *value = group->GetLocalReferencePoint();
}

void LODGroup_INTERNAL_Set_LocalReferencePoint(MonoObject* self, const Vector3f* value)
{
    if (LODGroup* group = ResolveSelf<LODGroup>(self))
        group->SetLocalReferencePoint(*value);
}

float LODGroup_Get_Size(MonoObject* self)
{
    const LODGroup* group = ResolveSelf<LODGroup>(self);
    return group != nullptr ? group->GetSize() : 0.0f;
}

void LODGroup_Set_Size(MonoObject* self, float size)
{
    if (LODGroup* group = ResolveSelf<LODGroup>(self))
        group->SetSize(size);
}

int LODGroup_Get_LodCount(MonoObject* self)
{
    const LODGroup* group = ResolveSelf<LODGroup>(self);
    return group != nullptr ? group->GetLODCount() : 0;
}

void OcclusionArea_INTERNAL_Get_Center(MonoObject* self, Vector3f* value)
{
    if (const OcclusionArea* area = ResolveSelf<OcclusionArea>(self))
        *value = area->GetCenter();
}

void OcclusionArea_INTERNAL_Set_Center(MonoObject* self, const Vector3f* value)
{
    if (OcclusionArea* area = ResolveSelf<OcclusionArea>(self))
        area->SetCenter(*value);
}

void OcclusionArea_INTERNAL_Get_Size(MonoObject* self, Vector3f* value)
{
    if (const OcclusionArea* area = ResolveSelf<OcclusionArea>(self))
        *value = area->GetSize();
}

void OcclusionArea_INTERNAL_Set_Size(MonoObject* self, const Vector3f* value)
{
    if (OcclusionArea* area = ResolveSelf<OcclusionArea>(self))
        area->SetSize(*value);
}

MonoBoolean OcclusionPortal_Get_Open(MonoObject* self)
{
    const OcclusionPortal* portal = ResolveSelf<OcclusionPortal>(self);
    return portal != nullptr && portal->GetOpen();
}

void OcclusionPortal_Set_Open(MonoObject* self, MonoBoolean open)
{
    if (OcclusionPortal* portal = ResolveSelf<OcclusionPortal>(self))
        portal->SetOpen(open != 0);
}

// Six planes are written whatever the array's length, so a shorter array is refused.
void GeometryUtility_INTERNAL_CALL_Internal_ExtractPlanes(MonoArray* planes, const Matrix4x4f* worldToClip)
{
    if (planes == nullptr)
    {
        RaiseNullExceptionWithMessage("(null)");
        return;
    }
    if (mono_array_length(planes) < kPlaneFrustumCount)
    {
        RaiseArgumentException("The planes array must hold 6 planes");
        return;
    }
    ExtractProjectionPlanes(*worldToClip, PlaneArrayData(planes));
}

MonoBoolean GeometryUtility_INTERNAL_CALL_TestPlanesAABB(MonoArray* planes, const AABB* bounds)
{
    if (planes == nullptr)
    {
        RaiseNullExceptionWithMessage("(null)");
        return false;
    }
    const int count = static_cast<int>(mono_array_length(planes));
    return TestPlanesAABB(count != 0 ? PlaneArrayData(planes) : nullptr, count, *bounds);
}
