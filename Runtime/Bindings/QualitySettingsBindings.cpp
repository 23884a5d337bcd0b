#include "Runtime/Bindings/QualitySettingsBindings.h"

#include <algorithm>

#include "Runtime/Bindings/BindingResolution.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/QualitySettings.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
constexpr int kMaxQueuedFrames = 10;
constexpr int kDeviceDefaultQueuedFrames = -1;

// The settings when they hold a current level.
QualitySettings* SettingsWithLevels()
{
    QualitySettings* settings = GetQualitySettingsPtr();
    return settings != nullptr && !settings->GetLevels().empty() ? settings : nullptr;
}

template<class T>
T ReadCurrent(T QualitySetting::*field)
{
    const QualitySettings* settings = SettingsWithLevels();
    return settings != nullptr ? settings->GetCurrent().*field : T();
}

void StepLevel(int step, MonoBoolean applyExpensiveChanges)
{
    WriteTo(SettingsWithLevels(), [step, applyExpensiveChanges](QualitySettings& settings) {
        settings.SetQualityLevel(settings.GetCurrentIndex() + step, applyExpensiveChanges != 0);
    });
}
} // namespace

MonoArray* QualitySettings_Get_Names()
{
    const QualitySettings* settings = GetQualitySettingsPtr();
    return StringVectorToScriptingArray(settings != nullptr ? settings->GetQualitySettingsNames()
                                                            : std::vector<std::string>());
}

int QualitySettings_GetQualityLevel()
{
    const QualitySettings* settings = SettingsWithLevels();
    return settings != nullptr ? settings->GetCurrentIndex() : 0;
}

void QualitySettings_SetQualityLevel(int index, MonoBoolean applyExpensiveChanges)
{
    WriteTo(SettingsWithLevels(), [index, applyExpensiveChanges](QualitySettings& settings) {
        settings.SetQualityLevel(index, applyExpensiveChanges != 0);
        // The level is clamped to those there are; a script asking past them hears which it got.
        if (settings.GetCurrentIndex() != index)
            WarningStringMsg("QualitySettings has no level %d; the %s level, %d, is taken.", index,
                             index < 0 ? "first" : "last", settings.GetCurrentIndex());
    });
}

void QualitySettings_Set_CurrentLevel(int level)
{
    QualitySettings_SetQualityLevel(level, true);
}

void QualitySettings_IncreaseLevel(MonoBoolean applyExpensiveChanges)
{
    StepLevel(1, applyExpensiveChanges);
}

void QualitySettings_DecreaseLevel(MonoBoolean applyExpensiveChanges)
{
    StepLevel(-1, applyExpensiveChanges);
}

int QualitySettings_Get_PixelLightCount()
{
    return ReadCurrent(&QualitySetting::pixelLightCount);
}

void QualitySettings_Set_PixelLightCount(int count)
{
    WriteTo(SettingsWithLevels(), [count](QualitySettings& settings) { settings.SetPixelLightCount(count); });
}

int QualitySettings_Get_ShadowProjection()
{
    return ReadCurrent(&QualitySetting::shadowProjection);
}

void QualitySettings_Set_ShadowProjection(int projection)
{
    WriteTo(SettingsWithLevels(),
            [projection](QualitySettings& settings) { settings.SetShadowProjection(projection); });
}

int QualitySettings_Get_ShadowCascades()
{
    return ReadCurrent(&QualitySetting::shadowCascades);
}

void QualitySettings_Set_ShadowCascades(int cascades)
{
    WriteTo(SettingsWithLevels(), [cascades](QualitySettings& settings) { settings.SetShadowCascades(cascades); });
}

float QualitySettings_Get_ShadowDistance()
{
    return ReadCurrent(&QualitySetting::shadowDistance);
}

void QualitySettings_Set_ShadowDistance(float distance)
{
    WriteTo(SettingsWithLevels(), [distance](QualitySettings& settings) { settings.SetShadowDistance(distance); });
}

MonoBoolean QualitySettings_Get_SoftVegetation()
{
    return ReadCurrent(&QualitySetting::softVegetation);
}

void QualitySettings_Set_SoftVegetation(MonoBoolean soft)
{
    WriteTo(SettingsWithLevels(), [soft](QualitySettings& settings) { settings.SetSoftVegetation(soft != 0); });
}

int QualitySettings_Get_BlendWeights()
{
    return ReadCurrent(&QualitySetting::blendWeights);
}

void QualitySettings_Set_BlendWeights(int weights)
{
    WriteTo(SettingsWithLevels(), [weights](QualitySettings& settings) { settings.SetBlendWeights(weights); });
}

float QualitySettings_Get_LodBias()
{
    return ReadCurrent(&QualitySetting::lodBias);
}

void QualitySettings_Set_LodBias(float bias)
{
    WriteTo(SettingsWithLevels(), [bias](QualitySettings& settings) { settings.SetLODBias(bias); });
}

int QualitySettings_Get_MaximumLODLevel()
{
    return ReadCurrent(&QualitySetting::maximumLODLevel);
}

void QualitySettings_Set_MaximumLODLevel(int level)
{
    WriteTo(SettingsWithLevels(), [level](QualitySettings& settings) { settings.SetMaximumLODLevel(level); });
}

int QualitySettings_Get_AntiAliasing()
{
    return ReadCurrent(&QualitySetting::antiAliasing);
}

void QualitySettings_Set_AntiAliasing(int samples)
{
    WriteTo(SettingsWithLevels(), [samples](QualitySettings& settings) { settings.SetAntiAliasing(samples); });
}

int QualitySettings_Get_VSyncCount()
{
    return ReadCurrent(&QualitySetting::vSyncCount);
}

void QualitySettings_Set_VSyncCount(int count)
{
    WriteTo(SettingsWithLevels(), [count](QualitySettings& settings) { settings.SetVSyncCount(count); });
}

int QualitySettings_Get_MaxQueuedFrames()
{
    return GetGfxDevice().GetMaxBufferedFrames();
}

void QualitySettings_Set_MaxQueuedFrames(int frames)
{
    GetGfxDevice().SetMaxQueuedFrames(frames < 0 ? kDeviceDefaultQueuedFrames : std::min(frames, kMaxQueuedFrames));
}

int QualitySettings_Get_ActiveColorSpace()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->GetColorSpaceSetting() : 0;
}

int QualitySettings_Get_DesiredColorSpace()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->m_ActiveColorSpace : 0;
}
