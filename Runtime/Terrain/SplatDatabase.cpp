#include "Runtime/Terrain/SplatDatabase.h"

bool SplatDatabase::HasValidResolutions() const
{
    const auto inRange = [](int r) { return r >= kMinResolution && r <= kMaxResolution; };
    return inRange(m_AlphamapResolution) && inRange(m_BaseMapResolution);
}

void SplatDatabase::ResetToEmpty()
{
    m_Splats.clear();
    m_AlphaTextures.clear();
    m_AlphamapResolution = 512;
    m_BaseMapResolution = 512;
}
