#pragma once

// What the build contains: the ordered level list and the file of each
// level, the version of the engine that wrote the data, the run-time class
// hashes compared with those of asset bundles, and two build options.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Runtime/BaseClasses/GameManager.h"

class BuildSettings : public GlobalGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(BuildSettings, GlobalGameManager, 141, false)
    ZORVO_DECLARE_SERIALIZE(BuildSettings)
public:
    explicit BuildSettings(MemoryLabel label);

    // Rebuilds the level paths and the numeric version.
    void AfterLoad(int mode) override;

    // Empty for an index out of range.
    std::string GetLevelPathName(int index) const;
    std::string GetLevelName(int index) const;
    // First level whose name matches ignoring case; -1 when none does.
    int GetLevelIndex(const std::string& name) const;
    // 0 for a class ID the build does not list.
    uint32_t GetClassHash(int classID) const;

    int GetLevelCount() const { return static_cast<int>(levels.size()); }
    bool CanLoadLevel(int index) const { return index >= 0 && index < GetLevelCount(); }
    int GetNumericVersion() const { return m_NumericVersion; }

    // Project-relative scene paths in build order.
    std::vector<std::string> levels;
    std::map<int32_t, uint32_t> runtimeClassHashes;
    bool enableDynamicBatching = true;
    bool isDebugBuild = true;
    std::string m_Version;

private:
    std::vector<std::string> m_LevelPaths;
    int m_NumericVersion;
};

// Manager-context slot 11; the pointer form is null before the global managers load.
BuildSettings& GetBuildSettings();
BuildSettings* GetBuildSettingsPtr();

ZORVO_DECLARE_CLASS_REGISTRATION(BuildSettings);
