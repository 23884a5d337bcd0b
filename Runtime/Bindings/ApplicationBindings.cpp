#include "Runtime/Bindings/ApplicationBindings.h"

#include <csignal>
#include <cstdlib>

#include <mono/metadata/appdomain.h>

#include "PlatformDependent/iPhonePlayer/InternetReachability.h"
#include "PlatformDependent/iPhonePlayer/OpenURL.h"
#include "PlatformDependent/iPhonePlayer/SystemLanguage.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Bindings/AsyncOperationBindings.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/UserAuthorizationManager.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Player/CaptureScreenshot.h"
#include "Runtime/Player/Player.h"
#include "Runtime/Player/PlayerLevelLoading.h"
#include "Runtime/Player/PreloadLevelOperation.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingThreadSlots.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Serialize/ZorvoVersion.h"
#include "Runtime/Settings/BuildSettings.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlayerFolders.h"
#include "Runtime/Utilities/Word.h"

namespace
{
constexpr const char* kSourcePath = "Runtime/Mono/ApplicationBindings";
// RuntimePlatform of this player.
constexpr int kPlatformCode = 8;

// The engine log's hook: hands every message to Application.CallLogCallback.
void ForwardLogToScripts(const std::string& message, const std::string& stackTrace, int logType)
{
    MonoManager* manager = GetMonoManagerPtr();
    MonoMethod* callLogCallback =
        manager != nullptr ? manager->GetCommonClasses().GetMethod(kCommonCallLogCallback) : nullptr;
    if (callLogCallback == nullptr)
        return;
    // A thread unknown to the runtime (a threaded callback reporting from
    // an engine worker) attaches for the call; with every slot taken the
    // message skips the scripts.
    const bool attachForCall = mono_domain_get() == nullptr;
    if (attachForCall && AcquireScriptingThreadSlot(mono_get_root_domain()) == nullptr)
        return;
    void* arguments[] = {StdStringToScripting(message), StdStringToScripting(stackTrace), &logType};
    InvokeStaticScriptingMethodWrapper(callLogCallback, arguments);
    if (attachForCall)
        ReleaseScriptingThreadSlot();
}

// Ends the process the way a crash does, without undefined behaviour and past the runtime's own handler.
[[noreturn]] void CrashDeliberately()
{
    std::signal(SIGSEGV, SIG_DFL);
    std::raise(SIGSEGV);
    std::abort();
}
}

void Application_Quit()
{
    GetInputManager().SetShouldQuit(true);
}

void Application_CancelQuit()
{
    GetInputManager().SetShouldQuit(false);
}

MonoBoolean Application_Get_IsPlaying()
{
    return IsWorldPlaying();
}

MonoBoolean Application_Get_IsEditor()
{
    return false;
}

MonoBoolean Application_Get_IsWebPlayer()
{
    return false;
}

MonoBoolean Application_Get_WebSecurityEnabled()
{
    return false;
}

MonoString* Application_Get_WebSecurityHostUrl()
{
    return CppStringToScripting("");
}

int Application_Get_Platform()
{
    return kPlatformCode;
}

MonoString* Application_Get_ZorvoVersion()
{
    return CppStringToScripting(GetZorvoVersion());
}

int Application_GetNumericZorvoVersion(MonoString* version)
{
    return static_cast<int>(GetNumericVersion(ScriptingStringToCpp(version)));
}

int Application_GetBuildZorvoVersion()
{
    return GetBuildSettings().GetNumericVersion();
}

MonoString* Application_Get_AbsoluteURL()
{
    return StdStringToScripting(GetPlayerSettings().GetAbsoluteURL());
}

MonoString* Application_Get_SrcValue()
{
    return StdStringToScripting(GetPlayerSettings().GetSrcValue());
}

MonoString* Application_Get_DataPath()
{
    return StdStringToScripting(GetApplicationDataPath());
}

MonoString* Application_Get_StreamingAssetsPath()
{
    return StdStringToScripting(GetStreamingAssetsPath());
}

MonoString* Application_Get_TemporaryCachePath()
{
    return StdStringToScripting(GetApplicationTemporaryCachePath());
}

MonoString* Application_Get_PersistentDataPath()
{
    return StdStringToScripting(GetApplicationPersistentDataPath());
}

int Application_Get_SystemLanguage()
{
    return GetSystemLanguage();
}

int Application_Get_InternetReachability()
{
    return GetInternetReachability();
}

void Application_OpenURL(MonoString* url)
{
    OpenURL(ScriptingStringToCpp(url).c_str());
}

MonoBoolean Application_Get_RunInBackground()
{
    return GetRunInBackground();
}

void Application_Set_RunInBackground(MonoBoolean value)
{
    SetRunInBackground(value != 0);
}

int Application_Get_TargetFrameRate()
{
    return GetTargetFrameRateSetting();
}

void Application_Set_TargetFrameRate(int frameRate)
{
    // Stored as given; the pacing reads 0 and below as no target and caps the rest.
    if (frameRate > kHighestTargetFrameRate)
        WarningStringMsg("Application.targetFrameRate of %d is above %d; the player aims at %d frames a second.",
                         frameRate, kHighestTargetFrameRate, kHighestTargetFrameRate);
    else if (frameRate < -1)
        WarningStringMsg("Application.targetFrameRate of %d sets no target; the player runs as fast as it can.",
                         frameRate);
    SetTargetFrameRateSetting(frameRate);
}

int Application_Get_BackgroundLoadingPriority()
{
    return GetPreloadManager().GetThreadPriority();
}

void Application_Set_BackgroundLoadingPriority(int priority)
{
    GetPreloadManager().SetThreadPriority(priority);
}

void Application_CaptureScreenshot(MonoString* fileName, int superSize)
{
    QueueScreenshot(ScriptingStringToCpp(fileName), superSize);
}

int Application_Get_LevelCount()
{
    return GetBuildSettings().GetLevelCount();
}

int Application_Get_LoadedLevel()
{
    return GetPlayerLevelState().loadedLevel;
}

MonoString* Application_Get_LoadedLevelName()
{
    return StdStringToScripting(GetLoadedLevelName());
}

MonoBoolean Application_Get_IsLoadingLevel()
{
    return GetPreloadManager().IsLoadingOrQueued();
}

MonoBoolean Application_CanStreamedLevelBeLoaded(int level)
{
    return GetBuildSettings().CanLoadLevel(level);
}

MonoBoolean Application_CanStreamedLevelBeLoadedByName(MonoString* name)
{
    return CanStreamedLevelBeLoaded(ScriptingStringToCpp(name));
}

float Application_GetStreamProgressForLevel(int level)
{
    // Every level of an installed player is on disk.
    return GetBuildSettings().CanLoadLevel(level) ? 1.0f : 0.0f;
}

float Application_GetStreamProgressForLevelByName(MonoString*)
{
    return 1.0f;
}

int Application_Get_StreamedBytes()
{
    return 0;
}

MonoObject* Application_LoadLevelAsync(MonoString* name, int index, MonoBoolean additive, MonoBoolean mustCompleteNextFrame)
{
    // -1 asks by name; without one, the empty name would find an unnamed level 0.
    if (name == nullptr && index == -1)
    {
        ErrorStringMsg("Level '' (-1) couldn't be loaded because it has not been added to the build settings.\nTo "
                       "add a level to the build settings use the menu File->Build Settings...");
        return nullptr;
    }
    PreloadLevelOperation* operation =
        LoadLevelAsync(ScriptingStringToCpp(name), index, additive != 0, mustCompleteNextFrame != 0);
    return operation != nullptr ? AsyncOperationToScripting(operation) : nullptr;
}

MonoObject* Application_RequestUserAuthorization(int mode)
{
    return AsyncOperationToScripting(GetUserAuthorizationManager().RequestUserAuthorization(mode));
}

MonoBoolean Application_HasUserAuthorization(int mode)
{
    return GetUserAuthorizationManager().HasUserAuthorization(mode);
}

int Application_GetUserAuthorizationRequestMode_Internal()
{
    return GetUserAuthorizationManager().GetUserAuthorizationRequestMode();
}

void Application_ReplyToUserAuthorizationRequest(MonoBoolean reply, MonoBoolean remember)
{
    GetUserAuthorizationManager().ReplyToUserAuthorizationRequest(reply != 0, remember != 0);
}

void Application_SetLogCallbackDefined(MonoBoolean defined, MonoBoolean threaded)
{
    SetLogCallback(defined ? &ForwardLogToScripts : nullptr, threaded != 0);
}

void Application_Internal_ExternalCall(MonoString* script)
{
    // No hosting page exists here: the call only reaches the log.
    ReportMessageString("External Call: " + ScriptingStringToCpp(script), 0, kSourcePath, __LINE__, kLogFlagLog);
}

void Application_CommitSuicide(int mode)
{
    switch (mode)
    {
    case 0:
        PrintConsole("Committing suicide -- Intentionally Dereferencing NULL pointer\n");
        CrashDeliberately();
    case 1:
        ReportMessage("Intentionally caused fatal error", 0, kSourcePath, __LINE__, kLogFlagFatalError);
        return;
    case 2:
        std::abort();
    default:
        return;
    }
}
