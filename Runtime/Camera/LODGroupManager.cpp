#include "Runtime/Camera/LODGroupManager.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "Runtime/Camera/CullingParameters.h"
#include "Runtime/Camera/LODGroup.h"
#include "Runtime/Math/FloatConversion.h"

namespace
{
LODGroupManager* s_LODGroupManager = nullptr;

constexpr float kTransitionHeightEpsilon = 1e-5f;
constexpr float kMaximumFade = 0.999f;
} // namespace

LODGroupManager::LODGroupManager()
{
    m_SelectionMasks.push_back(0);
    m_Fades.push_back(0.0f);
    m_Records.push_back(LODGroupRecord());
}

void LODGroupManager::AddLODGroup(LODGroup& group, const Vector3f& worldReferencePoint, float worldSize)
{
    const int index = GetRecordCount();
    m_SelectionMasks.push_back(0);
    m_Fades.push_back(0.0f);
    m_Records.push_back(LODGroupRecord());
    group.SetLODGroupIndex(index);
    UpdateLODGroupParameters(index, group, worldReferencePoint, worldSize);
}

void LODGroupManager::RemoveLODGroup(LODGroup& group)
{
    const int index = group.GetLODGroupIndex();
    const int last = GetRecordCount() - 1;
    if (index != last)
    {
        m_SelectionMasks[index] = m_SelectionMasks[last];
        m_Fades[index] = m_Fades[last];
        m_Records[index] = m_Records[last];
        m_Records[index].group->SetLODGroupIndex(index);
    }
    m_SelectionMasks.pop_back();
    m_Fades.pop_back();
    m_Records.pop_back();
    group.SetLODGroupIndex(-1);
}

void LODGroupManager::UpdateLODGroupParameters(int index, LODGroup& group, const Vector3f& worldReferencePoint,
                                               float worldSize)
{
    LODGroupRecord& record = m_Records[index];
    record.group = &group;
    record.worldReferencePoint = worldReferencePoint;
    const std::vector<LOD>& lods = group.GetLODs();
    record.lodCount = std::min(static_cast<int>(lods.size()), kMaximumLODLevels);
    float cullDistance = 0.0f;
    for (int level = 0; level < record.lodCount; ++level)
    {
        record.distances[level] = worldSize / lods[level].screenRelativeHeight;
        cullDistance = std::max(cullDistance, record.distances[level]);
    }
    record.sqrCullDistance = cullDistance * cullDistance;
    const float transition = group.GetScreenRelativeTransitionHeight();
    record.fadeDistance = 0.0f;
    if (transition > kTransitionHeightEpsilon && !lods.empty())
    {
        const float finest = lods[0].screenRelativeHeight;
        record.fadeDistance = worldSize / (finest - transition) - worldSize / finest;
    }
}

void LODGroupManager::UpdateLODGroupReferencePoint(int index, const Vector3f& worldReferencePoint)
{
    m_Records[index].worldReferencePoint = worldReferencePoint;
}

const uint8_t* LODGroupManager::CalculateLODMasks(const CullingParameters& parameters)
{
    float screenFactor = parameters.isOrthographic ? 2.0f * parameters.orthoSize
                                                   : 2.0f * std::tan(parameters.lodFieldOfView * kPI / 180.0f * 0.5f);
    screenFactor /= m_LODBias;
    // The masks are 8 bits wide: from a maximum level of 8 on nothing is selected.
    const uint8_t firstBit =
        m_MaximumLODLevel >= 0 && m_MaximumLODLevel < kMaximumLODLevels ? uint8_t(1u << m_MaximumLODLevel) : 0;
    for (int index = 1; index < GetRecordCount(); ++index)
    {
        if (parameters.isOrthographic)
            CalculateOrthographicMask(index, screenFactor, firstBit);
        else
            CalculatePerspectiveMask(index, parameters.lodPosition, screenFactor, firstBit);
    }
    return m_SelectionMasks.data();
}

void LODGroupManager::CalculatePerspectiveMask(int index, const Vector3f& cameraPosition, float screenFactor,
                                               uint8_t firstBit)
{
    m_SelectionMasks[index] = 0;
    m_Fades[index] = 0.0f;
    const LODGroupRecord& record = m_Records[index];
    const float sqrViewDistance =
        SqrMagnitude(record.worldReferencePoint - cameraPosition) * screenFactor * screenFactor;
    if (sqrViewDistance > record.sqrCullDistance)
        return;
    SelectLevel(index, true, 0.0f, sqrViewDistance, firstBit);
}

void LODGroupManager::CalculateOrthographicMask(int index, float screenFactor, uint8_t firstBit)
{
    m_SelectionMasks[index] = 0;
    m_Fades[index] = 0.0f;
    SelectLevel(index, false, screenFactor, 0.0f, firstBit);
}

// A perspective view distance is compared squared; its root is taken only
// for the cross-fade test.
void LODGroupManager::SelectLevel(int index, bool perspective, float viewDistance, float sqrViewDistance,
                                  uint8_t firstBit)
{
    const LODGroupRecord& record = m_Records[index];
    uint8_t bit = firstBit;
    for (int level = std::max(m_MaximumLODLevel, 0); level < record.lodCount; ++level, bit = uint8_t(bit << 1))
    {
        const float distance = record.distances[level];
        const bool inside = perspective ? sqrViewDistance < distance * distance : viewDistance < distance;
        if (!inside)
            continue;
        const float remaining = distance - (perspective ? std::sqrt(sqrViewDistance) : viewDistance);
        if (record.fadeDistance != 0.0f && record.fadeDistance > remaining)
        {
            m_SelectionMasks[index] = uint8_t(bit | (bit << 1));
            m_Fades[index] = remaining / record.fadeDistance;
        }
        else
        {
            m_SelectionMasks[index] = bit;
            m_Fades[index] = 1.0f;
        }
        return;
    }
}

float LODGroupManager::GetLODFade(int index, uint32_t rendererLODMask) const
{
    const uint32_t selected = m_SelectionMasks[index];
    if (rendererLODMask == 0 || (selected & ~rendererLODMask) == 0)
        return kMaximumFade;
    const uint32_t primary = std::popcount(selected) == 2 ? (selected & (0u - selected)) : selected;
    const float fade = (rendererLODMask & primary) != 0 ? m_Fades[index] : 1.0f - m_Fades[index];
    return std::clamp(fade, 0.0f, kMaximumFade);
}

LODGroupManager* GetLODGroupManager()
{
    return s_LODGroupManager;
}

void CreateLODGroupManager()
{
    if (s_LODGroupManager == nullptr)
        s_LODGroupManager = new LODGroupManager();
}

void DestroyLODGroupManager()
{
    delete s_LODGroupManager;
    s_LODGroupManager = nullptr;
}
