#include "Runtime/Settings/QualitySettings.h"

#include <algorithm>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Settings/PlayerPrefs.h"

namespace
{
// Every stored setting carries this meta flag.
constexpr uint32_t kSettingMetaFlag = 0x800;
constexpr uint32_t kSoftVegetationMetaFlag = 0x801;
constexpr int kDefaultLevel = 3;

QualityReceivers gReceivers;

int NormalizeShadowCascades(int cascades)
{
    if (cascades <= 0)
        return 1;
    if (cascades >= 4)
        return 4;
    return cascades == 3 ? 2 : cascades;
}

int NormalizeAntiAliasing(int samples)
{
    if (samples <= 1)
        return 0;
    if (samples <= 3)
        return 2;
    if (samples <= 7)
        return 4;
    return 8;
}

int NormalizeBlendWeights(int weights)
{
    if (weights <= 0)
        return 1;
    if (weights >= 5)
        return 4;
    return weights == 3 ? 2 : weights;
}

QualitySetting MakeLevel(const char* name, int pixelLights, int shadows, int shadowResolution, int shadowCascades,
                         float shadowDistance, int blendWeights, int textureQuality, int anisotropic, int antiAliasing,
                         int vSyncCount, bool softParticles, bool softVegetation, float lodBias)
{
    QualitySetting level;
    level.name = name;
    level.pixelLightCount = pixelLights;
    level.shadows = shadows;
    level.shadowResolution = shadowResolution;
    level.shadowProjection = 1;
    level.shadowCascades = shadowCascades;
    level.shadowDistance = shadowDistance;
    level.blendWeights = blendWeights;
    level.textureQuality = textureQuality;
    level.anisotropicTextures = anisotropic;
    level.antiAliasing = antiAliasing;
    level.vSyncCount = vSyncCount;
    level.softParticles = softParticles;
    level.softVegetation = softVegetation;
    level.lodBias = lodBias;
    level.maximumLODLevel = 0;
    return level;
}
}

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(QualitySettings, "Runtime/Misc/QualitySettings")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(QualitySettings)

template<class TransferFunction>
void QualitySetting::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(name, "name", kSettingMetaFlag);
    transfer.Transfer(pixelLightCount, "pixelLightCount", kSettingMetaFlag);
    transfer.Transfer(shadows, "shadows", kSettingMetaFlag);
    transfer.Transfer(shadowResolution, "shadowResolution", kSettingMetaFlag);
    transfer.Transfer(shadowProjection, "shadowProjection", kSettingMetaFlag);
    transfer.Transfer(shadowCascades, "shadowCascades", kSettingMetaFlag);
    transfer.Transfer(shadowDistance, "shadowDistance", kSettingMetaFlag);
    transfer.Transfer(blendWeights, "blendWeights", kSettingMetaFlag);
    transfer.Transfer(textureQuality, "textureQuality", kSettingMetaFlag);
    transfer.Transfer(anisotropicTextures, "anisotropicTextures", kSettingMetaFlag);
    transfer.Transfer(antiAliasing, "antiAliasing", kSettingMetaFlag);
    transfer.Transfer(softParticles, "softParticles", kSettingMetaFlag);
    transfer.Transfer(softVegetation, "softVegetation", kSoftVegetationMetaFlag);
    transfer.Align();
    transfer.Transfer(vSyncCount, "vSyncCount", kSettingMetaFlag);
    transfer.Transfer(lodBias, "lodBias", kSettingMetaFlag);
    transfer.Transfer(maximumLODLevel, "maximumLODLevel", kSettingMetaFlag);
    transfer.Align();
}

void SetQualityReceivers(const QualityReceivers& receivers)
{
    gReceivers = receivers;
}

QualityReceivers GetQualityReceivers()
{
    return gReceivers;
}

template<class TransferFunction>
void QualitySettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(5);
    transfer.Transfer(m_CurrentQuality, "m_CurrentQuality", kSettingMetaFlag);
    transfer.Transfer(m_QualitySettings, "m_QualitySettings", kSettingMetaFlag);
    transfer.Transfer(m_StrippedMaximumLODLevel, "m_StrippedMaximumLODLevel");
}

std::vector<QualitySetting> QualitySettings::MakeDefaultLevels()
{
    return {
        MakeLevel("Fastest", 0, 0, 0, 1, 15.0f, 1, 1, 0, 0, 0, false, false, 0.3f),
        MakeLevel("Fast", 0, 0, 0, 1, 20.0f, 2, 0, 0, 0, 0, false, false, 0.4f),
        MakeLevel("Simple", 1, 1, 0, 1, 20.0f, 2, 0, 1, 0, 0, false, false, 0.7f),
        MakeLevel("Good", 2, 2, 1, 2, 40.0f, 2, 0, 1, 0, 1, false, true, 1.0f),
        MakeLevel("Beautiful", 3, 2, 2, 2, 70.0f, 4, 0, 2, 2, 1, true, true, 1.5f),
        MakeLevel("Fantastic", 4, 2, 2, 4, 150.0f, 4, 0, 2, 2, 1, true, true, 2.0f),
    };
}

void QualitySettings::ClampCurrentIndex()
{
    const int last = static_cast<int>(m_QualitySettings.size()) - 1;
    m_CurrentQuality = std::max(0, std::min(m_CurrentQuality, last));
}

void QualitySettings::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    m_CurrentQuality = PlayerPrefs::GetInt(kPreferenceKey, m_CurrentQuality);
    ClampCurrentIndex();
    ApplySettings(-1, false);
}

void QualitySettings::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_QualitySettings.empty())
        m_QualitySettings = MakeDefaultLevels();
    for (QualitySetting& level : m_QualitySettings)
    {
        level.pixelLightCount = std::max(level.pixelLightCount, 0);
        level.shadows = std::clamp(level.shadows, 0, 2);
        level.shadowResolution = std::clamp(level.shadowResolution, 0, 3);
        level.shadowProjection = std::clamp(level.shadowProjection, 0, 1);
        level.shadowCascades = NormalizeShadowCascades(level.shadowCascades);
        level.antiAliasing = NormalizeAntiAliasing(level.antiAliasing);
        level.shadowDistance = std::max(level.shadowDistance, 0.0f);
        level.blendWeights = NormalizeBlendWeights(level.blendWeights);
        level.textureQuality = std::clamp(level.textureQuality, 0, 3);
        level.anisotropicTextures = std::clamp(level.anisotropicTextures, 0, 3);
        level.vSyncCount = std::clamp(level.vSyncCount, 0, 2);
        // Written so that a NaN bias becomes 0 as well.
        if (!(level.lodBias > 0.0f))
            level.lodBias = 0.0f;
        level.maximumLODLevel = std::clamp(level.maximumLODLevel, 0, 7);
    }
    ClampCurrentIndex();
}

void QualitySettings::Reset()
{
    Super::Reset();
    m_QualitySettings = MakeDefaultLevels();
    m_CurrentQuality = kDefaultLevel;
}

void QualitySettings::SetQualityLevel(int index, bool applyExpensiveChanges)
{
    if (m_QualitySettings.empty())
        return;
    const int previous = m_CurrentQuality;
    m_CurrentQuality = index;
    ClampCurrentIndex();
    PlayerPrefs::SetInt(kPreferenceKey, m_CurrentQuality);
    ApplySettings(previous, applyExpensiveChanges);
}

void QualitySettings::ApplySettings(int previousIndex, bool applyExpensiveChanges)
{
    // Only a table read without its consistency check can be empty.
    if (m_QualitySettings.empty())
        return;
    const QualitySetting& level = GetCurrent();
    if (gReceivers.setAnisotropicFiltering != nullptr)
        gReceivers.setAnisotropicFiltering(level.anisotropicTextures);
    if (gReceivers.setMasterTextureLimit != nullptr)
        gReceivers.setMasterTextureLimit(level.textureQuality);
    if (gReceivers.setLODBias != nullptr)
        gReceivers.setLODBias(level.lodBias);
    int maximumLODLevel = level.maximumLODLevel;
    if (IsWorldPlaying())
        maximumLODLevel = std::max(maximumLODLevel, m_StrippedMaximumLODLevel);
    if (gReceivers.setMaximumLODLevel != nullptr)
        gReceivers.setMaximumLODLevel(maximumLODLevel);

    if (!applyExpensiveChanges)
        return;
    const bool hasPrevious = previousIndex >= 0 && previousIndex < static_cast<int>(m_QualitySettings.size());
    // Without a previous level the surface settings count as changed.
    const bool surfaceChanged = !hasPrevious ||
                                level.antiAliasing != m_QualitySettings[static_cast<size_t>(previousIndex)].antiAliasing ||
                                level.vSyncCount != m_QualitySettings[static_cast<size_t>(previousIndex)].vSyncCount;
    if (surfaceChanged)
        RefreshScreen();
}

void QualitySettings::RefreshScreen()
{
    ScreenManager* screen = GetScreenManagerPtr();
    if (screen == nullptr)
        return;
    screen->RequestResolution(screen->GetWidth(), screen->GetHeight(), screen->IsFullScreen(),
                              screen->GetCurrentResolution().refreshRate);
}

std::vector<std::string> QualitySettings::GetQualitySettingsNames() const
{
    std::vector<std::string> names;
    names.reserve(m_QualitySettings.size());
    for (const QualitySetting& level : m_QualitySettings)
        names.push_back(level.name);
    return names;
}

void QualitySettings::SetPixelLightCount(int count)
{
    Current().pixelLightCount = count;
}

void QualitySettings::SetShadowDistance(float distance)
{
    Current().shadowDistance = std::max(distance, 0.0f);
}

void QualitySettings::SetShadowCascades(int cascades)
{
    Current().shadowCascades = NormalizeShadowCascades(cascades);
}

void QualitySettings::SetShadowProjection(int projection)
{
    Current().shadowProjection = std::clamp(projection, 0, 1);
}

void QualitySettings::SetSoftVegetation(bool soft)
{
    Current().softVegetation = soft;
}

template<class T>
bool QualitySettings::ChangeCurrent(T QualitySetting::*field, T value)
{
    if (Current().*field == value)
        return false;
    Current().*field = value;
    CheckConsistency();
    return true;
}

void QualitySettings::SetBlendWeights(int weights)
{
    if (ChangeCurrent(&QualitySetting::blendWeights, weights))
        ApplySettings(-1, false);
}

void QualitySettings::SetMaximumLODLevel(int level)
{
    if (ChangeCurrent(&QualitySetting::maximumLODLevel, level))
        ApplySettings(-1, false);
}

void QualitySettings::SetLODBias(float bias)
{
    if (ChangeCurrent(&QualitySetting::lodBias, bias))
        ApplySettings(-1, false);
}

void QualitySettings::SetAntiAliasing(int samples)
{
    if (ChangeCurrent(&QualitySetting::antiAliasing, samples))
        RefreshScreen();
}

void QualitySettings::SetVSyncCount(int count)
{
    if (ChangeCurrent(&QualitySetting::vSyncCount, count))
        RefreshScreen();
}

QualitySettings& GetQualitySettings()
{
    return *GetQualitySettingsPtr();
}

QualitySettings* GetQualitySettingsPtr()
{
    return static_cast<QualitySettings*>(GetManagerFromContext(ManagerContext::kQualitySettings));
}
