#include "Runtime/Utilities/PlayerFolders.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

// Provided by the platform layer.
std::string GetApplicationBundlePath();
std::string GetTemporaryCachePath();
std::string GetPersistentDataPath();

namespace
{
// Folders of this application below the platform's folders; none on this platform.
const char* const kApplicationSubFolder = "";

std::string CreatedApplicationFolder(const std::string& platformFolder)
{
    if (platformFolder.empty())
        return std::string();
    const std::string folder = JoinPath(platformFolder, kApplicationSubFolder);
    if (!DirectoryExists(folder) && !CreateDirectoryRecursive(folder))
        return std::string();
    return folder;
}
} // namespace

std::string GetApplicationDataPath()
{
    return JoinPath(GetApplicationBundlePath(), "Data");
}

std::string GetStreamingAssetsPath()
{
    return JoinPath(GetApplicationDataPath(), "Raw");
}

std::string GetApplicationTemporaryCachePath()
{
    return CreatedApplicationFolder(GetTemporaryCachePath());
}

std::string GetApplicationPersistentDataPath()
{
    return CreatedApplicationFolder(GetPersistentDataPath());
}
