#include "Platform/Occlusion/OcclusionQuery.h"

#include "Platform/Occlusion/OcclusionFormat.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/ProjectionPlanes.h"

#include <algorithm>
#include <new>
#include <type_traits>

namespace Occlusion
{
struct WorkMemory
{
    CullingCamera camera;
};
static_assert(sizeof(WorkMemory) <= kWorkMemorySize && std::is_trivially_copyable_v<WorkMemory>);

CullingCamera MakeCullingCamera(const Matrix4x4f& worldToClip, const Vector3f& position,
                                const Plane* extraPlanes, int extraPlaneCount)
{
    CullingCamera camera;
    camera.position = position;
    ExtractProjectionPlanes(worldToClip, camera.planes);
    const int extras = std::clamp(extraPlaneCount, 0, kMaxCameraPlanes - kPlaneFrustumCount);
    std::copy(extraPlanes, extraPlanes + extras, camera.planes + kPlaneFrustumCount);
    camera.planeCount = kPlaneFrustumCount + extras;
    return camera;
}

WorkMemory* InitializeWorkMemory(void* block, size_t size)
{
    if (block == nullptr || size < kWorkMemorySize || reinterpret_cast<uintptr_t>(block) % 16 != 0)
        return nullptr;
    WorkMemory* memory = new (block) WorkMemory;
    memory->camera.planeCount = 0;
    return memory;
}

bool TestBox(const WorkMemory& memory, const Vector3f& boxMin, const Vector3f& boxMax)
{
    AABB box;
    box.FromMinMax(boxMin, boxMax);
    return TestAABBAgainstPlanes(box, memory.camera.planes, memory.camera.planeCount);
}

OcclusionQuery::OcclusionQuery(const OcclusionData& data)
    : m_Data(data)
    , m_Visible(WordsForBits(static_cast<uint32_t>(data.GetObjectCount())))
    , m_CellReached(data.GetCellCount())
{
    m_CellQueue.reserve(data.GetCellCount());
}

int OcclusionQuery::FindCameraCell(const Vector3f& position) const
{
    for (int cell = 0; cell < m_Data.GetCellCount(); ++cell)
        if (m_Data.GetCell(cell).bounds.IsInside(position))
            return cell;
    return -1;
}

bool OcclusionQuery::IsPortalOpen(int portal) const
{
    return m_PortalStates == nullptr || IsPortalGateOpen(m_PortalStates, portal);
}

void OcclusionQuery::QueryPortalVisibility(int, IndexList& list, const CullingCamera& camera)
{
    if (m_WorkMemory != nullptr)
        m_WorkMemory->camera = camera;
    list.size = 0;

    const int startCell = FindCameraCell(camera.position);
    // Outside every cell (and always in a version 1 set) nothing is known to
    // be hidden.
    std::fill(m_Visible.begin(), m_Visible.end(), startCell < 0 ? 0xFFFFFFFFu : 0u);
    if (startCell >= 0)
    {
        std::fill(m_CellReached.begin(), m_CellReached.end(), uint8_t(0));
        m_CellQueue.clear();
        m_CellQueue.push_back(startCell);
        m_CellReached[startCell] = 1;
        for (size_t next = 0; next < m_CellQueue.size(); ++next)
        {
            const int cell = m_CellQueue[next];
            const std::vector<uint32_t>& cellVisible = m_Data.GetCell(cell).visibleObjects;
            for (size_t word = 0; word < m_Visible.size(); ++word)
                m_Visible[word] |= cellVisible[word];
            for (int portal = 0; portal < m_Data.GetPortalCount(); ++portal)
            {
                const Portal& gate = m_Data.GetPortal(portal);
                if (gate.cells[0] != cell && gate.cells[1] != cell)
                    continue;
                const int other = gate.cells[0] == cell ? gate.cells[1] : gate.cells[0];
                if (m_CellReached[other] || !IsPortalOpen(portal)
                    || !TestAABBAgainstPlanes(gate.bounds, camera.planes, camera.planeCount))
                    continue;
                m_CellReached[other] = 1;
                m_CellQueue.push_back(other);
            }
        }
    }

    for (int object = 0; object < m_Data.GetObjectCount() && list.size < list.capacity; ++object)
        if (m_Visible[object >> 5] >> (object & 31) & 1u)
            list.indices[list.size++] = object;
}
}
