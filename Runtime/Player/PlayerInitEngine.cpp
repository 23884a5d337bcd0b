#include "Runtime/Player/Player.h"

#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Player/SaveAndLoadHelper.h"
#include "Runtime/Player/ScreenManagerFactory.h"
#include "Runtime/Serialize/PathNamePersistentManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& applicationFolder)
{
    if (!FileExists(JoinPath(dataFolder, "mainData")))
    {
        PrintConsole("No mainData file was found, quitting player!\n");
        return false;
    }
    // The manager installs itself as the process's persistent manager.
    new PathNamePersistentManager(0, 2);
    SetBaseFolder(dataFolder);
    GetPersistentManager().SetPathRemap("library/zorvo default resources",
                                        JoinPath(applicationFolder, "Data/zorvo default resources"));
    SetScreenManagerFactory(CreateScreenManager);
    if (!InitializeEngine())
    {
        PrintConsole("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }
    const std::string error = PlayerPreloadGlobalManagers("mainData");
    if (!error.empty())
    {
        PrintConsole("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
        return false;
    }
    return true;
}

bool PlayerInitEngineGraphics()
{
    if (!InitializeEngineGraphics())
    {
        PrintConsole("PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
        return false;
    }
    const std::string error = PlayerLoadGlobalManagers("mainData");
    if (!error.empty())
    {
        PrintConsole("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    return true;
}
