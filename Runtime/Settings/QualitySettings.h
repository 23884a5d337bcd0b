#pragma once

// The table of named quality levels and the index of the current one. The
// current level drives texture filtering and limits, level-of-detail bias
// and limits, and the anti-aliasing and sync mode of the display surface;
// the renderers read its light, shadow and skinning values every frame.
// The chosen level is remembered in the preferences.

#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"

struct QualitySetting
{
    std::string name;
    int pixelLightCount = 0;
    int shadows = 0;
    int shadowResolution = 0;
    int shadowProjection = 1;
    int shadowCascades = 1;
    float shadowDistance = 0.0f;
    int blendWeights = 1;
    int textureQuality = 0;
    int anisotropicTextures = 0;
    int antiAliasing = 0;
    int vSyncCount = 0;
    bool softParticles = false;
    bool softVegetation = false;
    float lodBias = 1.0f;
    int maximumLODLevel = 0;

    static const char* GetTypeString() { return "QualitySetting"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Where the current level's texture and level-of-detail values go. The
// texture system and the level-of-detail manager install their receivers;
// a missing receiver is skipped, as is a missing level-of-detail manager.
struct QualityReceivers
{
    void (*setAnisotropicFiltering)(int mode) = nullptr;
    void (*setMasterTextureLimit)(int limit) = nullptr;
    void (*setLODBias)(float bias) = nullptr;
    void (*setMaximumLODLevel)(int level) = nullptr;
};
void SetQualityReceivers(const QualityReceivers& receivers);
// The installed receivers, so that one installer can change only its own.
QualityReceivers GetQualityReceivers();

class QualitySettings : public GlobalGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(QualitySettings, GlobalGameManager, 47, false)
    ZORVO_DECLARE_SERIALIZE(QualitySettings)
public:
    explicit QualitySettings(MemoryLabel label) : GlobalGameManager(label) {}

    // Takes the remembered level from the preferences, then applies it.
    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    // The six default levels, "Good" current.
    void Reset() override;

    static void InitializeClass() {}
    static void CleanupClass() {}

    static std::vector<QualitySetting> MakeDefaultLevels();

    // Clamped to the table, remembered in the preferences, then applied.
    void SetQualityLevel(int index, bool applyExpensiveChanges);
    // previousIndex -1: no previous level to compare the surface settings with.
    void ApplySettings(int previousIndex, bool applyExpensiveChanges);
    // Requests the current resolution again, so the surface is rebuilt.
    static void RefreshScreen();

    int GetCurrentIndex() const { return m_CurrentQuality; }
    const QualitySetting& GetCurrent() const { return m_QualitySettings[static_cast<size_t>(m_CurrentQuality)]; }
    const std::vector<QualitySetting>& GetLevels() const { return m_QualitySettings; }
    std::vector<std::string> GetQualitySettingsNames() const;
    float GetShadowDistance() const { return GetCurrent().shadowDistance; }
    int GetStrippedMaximumLODLevel() const { return m_StrippedMaximumLODLevel; }

    // Stored for the renderers to read when they next draw.
    void SetPixelLightCount(int count);
    void SetShadowDistance(float distance);
    void SetShadowCascades(int cascades);
    void SetShadowProjection(int projection);
    void SetSoftVegetation(bool soft);
    // Checked and applied when changed.
    void SetBlendWeights(int weights);
    void SetMaximumLODLevel(int level);
    void SetLODBias(float bias);
    // Checked and the surface rebuilt when changed.
    void SetAntiAliasing(int samples);
    void SetVSyncCount(int count);

    static constexpr const char* kPreferenceKey = "ZorvoGraphicsQuality";

private:
    QualitySetting& Current() { return m_QualitySettings[static_cast<size_t>(m_CurrentQuality)]; }
    void ClampCurrentIndex();
    // Stores a changed value of the current level and checks the table; false when unchanged.
    template<class T>
    bool ChangeCurrent(T QualitySetting::*field, T value);

    std::vector<QualitySetting> m_QualitySettings;
    int m_StrippedMaximumLODLevel = 0;
    int m_CurrentQuality = 0;
};

// Manager-context slot 13; the pointer form may be null.
QualitySettings& GetQualitySettings();
QualitySettings* GetQualitySettingsPtr();

ZORVO_DECLARE_CLASS_REGISTRATION(QualitySettings);
