#pragma once

// Visibility queries over a loaded data set. A query starts in the cell that
// holds the camera, walks through open portals whose boxes the camera sees
// and returns every object visible from a reached cell. The result is a
// superset of what is on screen, so it is never final: the caller still tests
// each object against the frustum.

#include "Platform/Occlusion/OcclusionData.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Occlusion
{
inline constexpr int kMaxCameraPlanes = 32;
// The block the culler takes from its temporary allocator for one query.
inline constexpr size_t kWorkMemorySize = 34816;

struct CullingCamera
{
    Vector3f position;
    Plane planes[kMaxCameraPlanes];
    int planeCount;
};

// The frustum of worldToClip, followed by up to kMaxCameraPlanes - 6 extra
// planes (more are dropped).
CullingCamera MakeCullingCamera(const Matrix4x4f& worldToClip, const Vector3f& position,
                                const Plane* extraPlanes, int extraPlaneCount);

// Result list over caller storage; additions past the capacity are dropped.
struct IndexList
{
    int* indices;
    int capacity;
    int size;
};
inline IndexList MakeIndexList(int* storage, int capacity) { return IndexList{storage, capacity, 0}; }

struct WorkMemory;
// Prepares a block of at least kWorkMemorySize bytes, 16-byte aligned; null
// for a block that is too small or misaligned.
WorkMemory* InitializeWorkMemory(void* block, size_t size);
// Whether a box passes the camera planes of the last query that used this
// work memory.
bool TestBox(const WorkMemory& memory, const Vector3f& boxMin, const Vector3f& boxMax);

class OcclusionQuery
{
public:
    explicit OcclusionQuery(const OcclusionData& data);

    // Gates of the data's portals (OcclusionData::GetPortalStateBufferSize
    // bytes). Without states every portal is open.
    void AttachPortalStates(const uint32_t* portalStates) { m_PortalStates = portalStates; }
    void AttachWorkMemory(WorkMemory* memory) { m_WorkMemory = memory; }
    void DetachWorkMemory() { m_WorkMemory = nullptr; }

    // Fills list with the visible object indices in ascending order. The
    // query mode selects nothing in this format and is ignored.
    void QueryPortalVisibility(int queryMode, IndexList& list, const CullingCamera& camera);
    bool AreObjectResultsFinal() const { return false; }

private:
    int FindCameraCell(const Vector3f& position) const;
    bool IsPortalOpen(int portal) const;

    const OcclusionData& m_Data;
    const uint32_t* m_PortalStates = nullptr;
    WorkMemory* m_WorkMemory = nullptr;
    // Scratch kept between queries so that a query does not allocate.
    std::vector<uint32_t> m_Visible;
    std::vector<uint8_t> m_CellReached;
    std::vector<int> m_CellQueue;
};
}
