#pragma once

// The four sampling settings every texture serializes, how they reach the
// device, and the process-wide anisotropy clamps they are filtered through.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

struct GLTextureSettings
{
    int m_FilterMode = kTexFilterBilinear;
    int m_Aniso = 1;
    float m_MipBias = 0.0f;
    int m_WrapMode = kTexWrapRepeat;

    static const char* GetTypeString() { return "GLTextureSettings"; }

    // Filter mode into 0..2, wrap mode into 0..1; anisotropy and bias stay.
    void CheckConsistency();
    // 1 when anisotropy is off or the filter is point; otherwise the level
    // inside the user clamps.
    int GetEffectiveAniso() const;
    void Apply(TextureID textureID, int dimension, bool hasMipMaps, int colorSpace) const;

    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_FilterMode, "m_FilterMode");
        transfer.Transfer(m_Aniso, "m_Aniso");
        transfer.Transfer(m_MipBias, "m_MipBias");
        transfer.Transfer(m_WrapMode, "m_WrapMode");
    }
};

namespace TextureSettings
{
// Values below 1 or above 16 are reported and kept.
void SetAnisoLimits(int minimum, int maximum);
void GetAnisoLimits(int& outMinimum, int& outMaximum);
}
