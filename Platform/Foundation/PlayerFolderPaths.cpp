#include "Platform/Foundation/PlayerFolderPaths.h"

#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/DataFolders.h"

std::string GetApplicationBundlePath()
{
    return GetMainBundlePath();
}

std::string GetTemporaryCachePath()
{
    return GetCachesFolder();
}

std::string GetPersistentDataPath()
{
    return GetDocumentsFolder();
}
