#include "Runtime/Utilities/PlayerFolders.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
PlatformFolders s_PlatformFolders;

std::string PlatformFolder(std::string (*folder)())
{
    return folder != nullptr ? folder() : std::string();
}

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

void SetPlatformFolders(const PlatformFolders& folders)
{
    s_PlatformFolders = folders;
}

std::string GetApplicationDataPath()
{
    return JoinPath(PlatformFolder(s_PlatformFolders.bundle), "Data");
}

std::string GetStreamingAssetsPath()
{
    return JoinPath(GetApplicationDataPath(), "Raw");
}

std::string GetApplicationTemporaryCachePath()
{
    return CreatedApplicationFolder(PlatformFolder(s_PlatformFolders.caches));
}

std::string GetApplicationPersistentDataPath()
{
    return CreatedApplicationFolder(PlatformFolder(s_PlatformFolders.documents));
}
