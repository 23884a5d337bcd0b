#pragma once

// The engine's persistent manager: files are named by path, compared without
// letter case, and keep the case in which they were first given.

#include "Runtime/Serialize/PersistentManager.h"

class PathNamePersistentManager : public PersistentManager
{
public:
    // Becomes the process's persistent manager and object provider until destroyed.
    PathNamePersistentManager(int options, int maximumCachedBlocks);
    ~PathNamePersistentManager() override;

    int FindOrAddPath(const std::string& path, bool create) override;
    std::string GetPathOfIndex(int fileIndex) override;
    ExternalFileRecord GetExternalRecordOfIndex(int fileIndex) override;

private:
    std::map<std::string, int> m_PathToIndex;
    std::vector<std::string> m_Paths;
};
