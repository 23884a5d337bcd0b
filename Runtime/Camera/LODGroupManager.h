#pragma once

// The process-wide record of every registered LOD group, and the per-camera
// choice of the level (or the two neighbouring levels while cross-fading)
// that each group draws. Flat arrays: index 0 stands for no group and is
// never selected, so renderers of a disabled group are never drawn.

#include <cstdint>

#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

class LODGroup;
struct CullingParameters;

inline constexpr int kMaximumLODLevels = 8;

struct LODGroupRecord
{
    Vector3f worldReferencePoint;
    float sqrCullDistance = 0.0f;
    float distances[kMaximumLODLevels] = {};
    int lodCount = 0;
    float fadeDistance = 0.0f;
    LODGroup* group = nullptr;
};

class LODGroupManager
{
public:
    LODGroupManager();

    void AddLODGroup(LODGroup& group, const Vector3f& worldReferencePoint, float worldSize);
    void RemoveLODGroup(LODGroup& group);
    void UpdateLODGroupParameters(int index, LODGroup& group, const Vector3f& worldReferencePoint, float worldSize);
    void UpdateLODGroupReferencePoint(int index, const Vector3f& worldReferencePoint);

    // One mask per record for the camera of the parameters; valid until the next call.
    const uint8_t* CalculateLODMasks(const CullingParameters& parameters);
    // In [0, 0.999]; 0.999 for a renderer the group does not fade.
    float GetLODFade(int index, uint32_t rendererLODMask) const;

    void SetLODBias(float bias) { m_LODBias = bias; }
    float GetLODBias() const { return m_LODBias; }
    void SetMaximumLODLevel(int level) { m_MaximumLODLevel = level; }
    int GetMaximumLODLevel() const { return m_MaximumLODLevel; }

    int GetRecordCount() const { return static_cast<int>(m_Records.size()); }
    const LODGroupRecord& GetRecord(int index) const { return m_Records[index]; }
    uint8_t GetSelectionMask(int index) const { return m_SelectionMasks[index]; }
    float GetFade(int index) const { return m_Fades[index]; }

private:
    void CalculatePerspectiveMask(int index, const Vector3f& cameraPosition, float screenFactor, uint8_t firstBit);
    void CalculateOrthographicMask(int index, float screenFactor, uint8_t firstBit);
    // The level walk shared by both projections; the view distance (squared
    // for perspective) is already scaled by the screen factor.
    void SelectLevel(int index, bool perspective, float viewDistance, float sqrViewDistance, uint8_t firstBit);

    dynamic_array<uint8_t> m_SelectionMasks;
    dynamic_array<float> m_Fades;
    dynamic_array<LODGroupRecord> m_Records;
    float m_LODBias = 1.0f;
    int m_MaximumLODLevel = 0;
};

// Null before the LODGroup class is initialised.
LODGroupManager* GetLODGroupManager();
void CreateLODGroupManager();
void DestroyLODGroupManager();
