#include "Runtime/Settings/BuildSettings.h"

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

namespace
{
constexpr const char* kDefaultVersion = "1.6.0";
// Level 0 shares the file of the global managers.
constexpr const char* kFirstLevelFile = "mainData";
}

ZORVO_IMPLEMENT_OBJECT_CLASS(BuildSettings, "Runtime/Misc/BuildSettings")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(BuildSettings)

BuildSettings::BuildSettings(MemoryLabel label)
    : GlobalGameManager(label), m_Version(kDefaultVersion), m_NumericVersion(static_cast<int>(::GetNumericVersion(kDefaultVersion)))
{
}

template<class TransferFunction>
void BuildSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(levels, "levels");
    transfer.Transfer(enableDynamicBatching, "enableDynamicBatching");
    transfer.Transfer(isDebugBuild, "isDebugBuild");
    transfer.Align();
    transfer.Transfer(m_Version, "m_Version");
    transfer.Transfer(runtimeClassHashes, "runtimeClassHashes");
}

void BuildSettings::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    m_LevelPaths = levels;
    if (levels.empty())
    {
        m_LevelPaths.assign(1, kFirstLevelFile);
        levels.assign(1, std::string());
    }
    else
    {
        m_LevelPaths[0] = kFirstLevelFile;
        for (size_t i = 1; i < m_LevelPaths.size(); ++i)
            m_LevelPaths[i] = "level" + std::to_string(i - 1);
    }
    m_NumericVersion = static_cast<int>(::GetNumericVersion(m_Version));
}

std::string BuildSettings::GetLevelPathName(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_LevelPaths.size()))
        return std::string();
    return m_LevelPaths[static_cast<size_t>(index)];
}

std::string BuildSettings::GetLevelName(int index) const
{
    if (!CanLoadLevel(index))
        return std::string();
    return RemovePathExtension(LastPathComponent(levels[static_cast<size_t>(index)]));
}

int BuildSettings::GetLevelIndex(const std::string& name) const
{
    for (int i = 0; i < GetLevelCount(); ++i)
    {
        if (StrICmp(GetLevelName(i), name) == 0)
            return i;
    }
    return -1;
}

uint32_t BuildSettings::GetClassHash(int classID) const
{
    const auto found = runtimeClassHashes.find(classID);
    return found != runtimeClassHashes.end() ? found->second : 0;
}

BuildSettings& GetBuildSettings()
{
    return *GetBuildSettingsPtr();
}

BuildSettings* GetBuildSettingsPtr()
{
    return static_cast<BuildSettings*>(GetManagerFromContext(ManagerContext::kBuildSettings));
}
