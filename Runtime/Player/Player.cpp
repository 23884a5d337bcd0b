#include "Runtime/Player/Player.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Filters/Renderer.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/BaseVideoTexture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Player/SaveAndLoadHelper.h"
#include "Runtime/Player/ScriptingRuntimeShutdown.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Settings/PlayerPrefs.h"
#include "Runtime/Settings/PlayerSettings.h"

namespace
{
int s_PlayerPause = kPlayerRunning;
void (*s_ShutdownPlatformInput)() = nullptr;

void DisconnectManager(int slot)
{
    if (GameManager* manager = GetGameManagerFromContext(slot))
        manager->Disconnect();
}
}

void SetPlayerPause(int state)
{
    if (state == s_PlayerPause)
        return;
    if (s_PlayerPause == kPlayerPausedBySystem && state == kPlayerPaused)
        return;
    if (GetManagerFromContext(ManagerContext::kBuildSettings) == nullptr)
        return;

    if (AudioManager* audio = GetAudioManagerPtr())
        audio->SetPause(state != kPlayerRunning);
    if (TimeManager* time = GetTimeManagerPtr())
        time->RequestDefaultDelta();

    if (state == kPlayerPausedBySystem)
    {
        if (ScreenManager* screen = GetScreenManagerPtr())
        {
            screen->SetAllowCursorHide(false);
            screen->SetAllowCursorLock(false);
        }
        s_PlayerPause = kPlayerPausedBySystem;
        PauseAllVideoTextures();
        BroadcastMessageToAllGameObjects(kOnApplicationPause, MessageData::FromBool(true));
    }
    else if (state == kPlayerPaused)
    {
        s_PlayerPause = kPlayerPaused;
    }
    else
    {
        s_PlayerPause = kPlayerRunning;
        BroadcastMessageToAllGameObjects(kOnApplicationPause, MessageData::FromBool(false));
    }
}

int GetPlayerPause()
{
    return s_PlayerPause;
}

void SetPlayerPausedBySystem(bool paused)
{
    SetPlayerPause(paused ? kPlayerPausedBySystem : kPlayerRunning);
    PlayerPrefs::Save();
}

void SetRunInBackground(bool runInBackground)
{
    PlayerSettings& settings = GetPlayerSettings();
    if (settings.runInBackground == runInBackground)
        return;
    settings.runInBackground = runInBackground;
    if (runInBackground)
        SetPlayerPause(kPlayerRunning);
}

bool GetRunInBackground()
{
    return GetPlayerSettings().runInBackground;
}

bool NotifyPlayerQuit(bool forceQuit)
{
    if (GetPlayerSettingsPtr() == nullptr)
        return true;

    InputManager* input = GetInputManagerPtr();
    if (input != nullptr)
        input->SetShouldQuit(true);
    // A script may cancel the quit while it handles the message.
    BroadcastMessageToAllGameObjects(kOnApplicationQuit);
    if (!forceQuit && input != nullptr && !input->GetShouldQuit())
        return false;

    DisconnectManager(ManagerContext::kNetworkManager);
    DisconnectManager(ManagerContext::kMasterServerInterface);

    if (ScreenManager* screen = GetScreenManagerPtr())
    {
        screen->SetShowCursor(true);
        screen->SetAllowCursorHide(false);
        screen->SetLockCursor(false);
        screen->SetAllowCursorLock(false);
    }
    StopPreloadManager();
    return true;
}

bool PlayerCleanup(bool cleanupAll, bool forceQuit)
{
    s_PlayerPause = kPlayerPausedBySystem;
    if (!NotifyPlayerQuit(forceQuit))
    {
        s_PlayerPause = kPlayerRunning;
        return false;
    }
    DeletePreloadManager();
    StopAllVideoTextures();
    Renderer::DestroyHiddenIdentityTransform();
    PlayerPrefs::Save();
    if (cleanupAll)
    {
        CleanupEngine();
        ShutdownInstalledScriptingRuntime();
    }
    if (s_ShutdownPlatformInput != nullptr)
        s_ShutdownPlatformInput();
    delete GetPersistentManagerPtr();
    return true;
}

void SetPlatformInputShutdown(void (*shutdown)())
{
    s_ShutdownPlatformInput = shutdown;
}

void ResetPlayerStateForTests()
{
    s_PlayerPause = kPlayerRunning;
    SetTargetFrameRateSetting(-1);
}
