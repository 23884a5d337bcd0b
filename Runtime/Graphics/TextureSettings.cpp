#include "Runtime/Graphics/TextureSettings.h"

#include <algorithm>

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr int kDefaultMinAniso = 1;
constexpr int kDefaultMaxAniso = 16;
int gUserMinAniso = kDefaultMinAniso;
int gUserMaxAniso = kDefaultMaxAniso;
}

void GLTextureSettings::CheckConsistency()
{
    m_FilterMode = std::clamp(m_FilterMode, static_cast<int>(kTexFilterNearest), static_cast<int>(kTexFilterTrilinear));
    m_WrapMode = std::clamp(m_WrapMode, static_cast<int>(kTexWrapRepeat), static_cast<int>(kTexWrapClamp));
}

int GLTextureSettings::GetEffectiveAniso() const
{
    if (m_Aniso == 0 || m_FilterMode == kTexFilterNearest)
        return 1;
    if (m_Aniso < gUserMinAniso)
        return gUserMinAniso;
    return std::min(m_Aniso, gUserMaxAniso);
}

void GLTextureSettings::Apply(TextureID textureID, int dimension, bool hasMipMaps, int) const
{
    if (!IsGfxDevice())
        return;
    // The device has no sRGB sampling on these contexts, so the colour space
    // changes nothing here; the parameter keeps the one call shape for all textures.
    TextureSamplerParams params;
    params.wrap = m_WrapMode;
    params.anisotropy = GetEffectiveAniso();
    params.hasMipMaps = hasMipMaps;
    GetGfxDevice().SetTextureParams(textureID, dimension, m_FilterMode, params);
}

namespace TextureSettings
{
void SetAnisoLimits(int minimum, int maximum)
{
    gUserMinAniso = minimum;
    gUserMaxAniso = maximum;
    if (gUserMinAniso < 1)
        AssertString("gUserMinAniso < 1");
    if (gUserMaxAniso > 16)
        AssertString("gUserMaxAniso > 16");
}

void GetAnisoLimits(int& outMinimum, int& outMaximum)
{
    outMinimum = gUserMinAniso;
    outMaximum = gUserMaxAniso;
}
}
