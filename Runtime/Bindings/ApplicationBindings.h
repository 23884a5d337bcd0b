#pragma once

// Native bodies of the ZorvoEngine.Application internal calls: quitting,
// facts about the platform and the build, the data folders, the levels of
// the build, the user-authorization requests, the scripts' log callback, page
// calls (which only reach the log here) and the deliberate-failure switch.

#include <mono/metadata/object.h>

// DontDestroyOnLoad shares the body of Object's.
#include "Runtime/Bindings/ObjectBindings.h"

void Application_Quit();
void Application_CancelQuit();
MonoBoolean Application_Get_IsPlaying();
MonoBoolean Application_Get_IsEditor();
MonoBoolean Application_Get_IsWebPlayer();
MonoBoolean Application_Get_WebSecurityEnabled();
MonoString* Application_Get_WebSecurityHostUrl();
int Application_Get_Platform();
MonoString* Application_Get_ZorvoVersion();
int Application_GetNumericZorvoVersion(MonoString* version);
int Application_GetBuildZorvoVersion();
MonoString* Application_Get_AbsoluteURL();
MonoString* Application_Get_SrcValue();
MonoString* Application_Get_DataPath();
MonoString* Application_Get_StreamingAssetsPath();
MonoString* Application_Get_TemporaryCachePath();
MonoString* Application_Get_PersistentDataPath();
int Application_Get_SystemLanguage();
int Application_Get_InternetReachability();
// Web and mail links only; anything else is refused with an error in the log.
void Application_OpenURL(MonoString* url);

MonoBoolean Application_Get_RunInBackground();
// Turning it on resumes a paused player.
void Application_Set_RunInBackground(MonoBoolean value);
int Application_Get_TargetFrameRate();
void Application_Set_TargetFrameRate(int frameRate);
int Application_Get_BackgroundLoadingPriority();
void Application_Set_BackgroundLoadingPriority(int priority);
// Into the documents folder; a name leaving it is refused with an error.
void Application_CaptureScreenshot(MonoString* fileName, int superSize);

int Application_Get_LevelCount();
int Application_Get_LoadedLevel();
MonoString* Application_Get_LoadedLevelName();
MonoBoolean Application_Get_IsLoadingLevel();
MonoBoolean Application_CanStreamedLevelBeLoaded(int level);
MonoBoolean Application_CanStreamedLevelBeLoadedByName(MonoString* name);
float Application_GetStreamProgressForLevel(int level);
float Application_GetStreamProgressForLevelByName(MonoString* name);
int Application_Get_StreamedBytes();
// By name when index is -1; null, with the error in the log, for a level the build does not hold.
MonoObject* Application_LoadLevelAsync(MonoString* name, int index, MonoBoolean additive, MonoBoolean mustCompleteNextFrame);

// Operations in new managed AsyncOperation handles.
MonoObject* Application_RequestUserAuthorization(int mode);
MonoBoolean Application_HasUserAuthorization(int mode);
int Application_GetUserAuthorizationRequestMode_Internal();
void Application_ReplyToUserAuthorizationRequest(MonoBoolean reply, MonoBoolean remember);

// Installs or removes the engine log's hook to Application.CallLogCallback.
void Application_SetLogCallbackDefined(MonoBoolean defined, MonoBoolean threaded);
void Application_Internal_ExternalCall(MonoString* script);
// 0 and 2 end the process, 1 reports a fatal error; other modes do nothing.
void Application_CommitSuicide(int mode);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_APPLICATION_CALLS(X) \
    X("ZorvoEngine.Application::Quit", Application_Quit) \
    X("ZorvoEngine.Application::CancelQuit", Application_CancelQuit) \
    X("ZorvoEngine.Application::get_isPlaying", Application_Get_IsPlaying) \
    X("ZorvoEngine.Application::get_isEditor", Application_Get_IsEditor) \
    X("ZorvoEngine.Application::get_isWebPlayer", Application_Get_IsWebPlayer) \
    X("ZorvoEngine.Application::get_webSecurityEnabled", Application_Get_WebSecurityEnabled) \
    X("ZorvoEngine.Application::get_webSecurityHostUrl", Application_Get_WebSecurityHostUrl) \
    X("ZorvoEngine.Application::get_platform", Application_Get_Platform) \
    X("ZorvoEngine.Application::get_zorvoVersion", Application_Get_ZorvoVersion) \
    X("ZorvoEngine.Application::GetNumericZorvoVersion", Application_GetNumericZorvoVersion) \
    X("ZorvoEngine.Application::GetBuildZorvoVersion", Application_GetBuildZorvoVersion) \
    X("ZorvoEngine.Application::get_absoluteURL", Application_Get_AbsoluteURL) \
    X("ZorvoEngine.Application::get_srcValue", Application_Get_SrcValue) \
    X("ZorvoEngine.Application::get_dataPath", Application_Get_DataPath) \
    X("ZorvoEngine.Application::get_streamingAssetsPath", Application_Get_StreamingAssetsPath) \
    X("ZorvoEngine.Application::get_temporaryCachePath", Application_Get_TemporaryCachePath) \
    X("ZorvoEngine.Application::get_persistentDataPath", Application_Get_PersistentDataPath) \
    X("ZorvoEngine.Application::get_systemLanguage", Application_Get_SystemLanguage) \
    X("ZorvoEngine.Application::get_internetReachability", Application_Get_InternetReachability) \
    X("ZorvoEngine.Application::OpenURL", Application_OpenURL) \
    X("ZorvoEngine.Application::get_runInBackground", Application_Get_RunInBackground) \
    X("ZorvoEngine.Application::set_runInBackground", Application_Set_RunInBackground) \
    X("ZorvoEngine.Application::get_targetFrameRate", Application_Get_TargetFrameRate) \
    X("ZorvoEngine.Application::set_targetFrameRate", Application_Set_TargetFrameRate) \
    X("ZorvoEngine.Application::get_backgroundLoadingPriority", Application_Get_BackgroundLoadingPriority) \
    X("ZorvoEngine.Application::set_backgroundLoadingPriority", Application_Set_BackgroundLoadingPriority) \
    X("ZorvoEngine.Application::CaptureScreenshot", Application_CaptureScreenshot) \
    X("ZorvoEngine.Application::DontDestroyOnLoad", Object_DontDestroyOnLoad) \
    X("ZorvoEngine.Application::get_levelCount", Application_Get_LevelCount) \
    X("ZorvoEngine.Application::get_loadedLevel", Application_Get_LoadedLevel) \
    X("ZorvoEngine.Application::get_loadedLevelName", Application_Get_LoadedLevelName) \
    X("ZorvoEngine.Application::get_isLoadingLevel", Application_Get_IsLoadingLevel) \
    X("ZorvoEngine.Application::CanStreamedLevelBeLoaded", Application_CanStreamedLevelBeLoaded) \
    X("ZorvoEngine.Application::CanStreamedLevelBeLoadedByName", Application_CanStreamedLevelBeLoadedByName) \
    X("ZorvoEngine.Application::GetStreamProgressForLevel", Application_GetStreamProgressForLevel) \
    X("ZorvoEngine.Application::GetStreamProgressForLevelByName", Application_GetStreamProgressForLevelByName) \
    X("ZorvoEngine.Application::get_streamedBytes", Application_Get_StreamedBytes) \
    X("ZorvoEngine.Application::LoadLevelAsync", Application_LoadLevelAsync) \
    X("ZorvoEngine.Application::RequestUserAuthorization", Application_RequestUserAuthorization) \
    X("ZorvoEngine.Application::HasUserAuthorization", Application_HasUserAuthorization) \
    X("ZorvoEngine.Application::GetUserAuthorizationRequestMode_Internal", \
      Application_GetUserAuthorizationRequestMode_Internal) \
    X("ZorvoEngine.Application::ReplyToUserAuthorizationRequest", Application_ReplyToUserAuthorizationRequest) \
    X("ZorvoEngine.Application::SetLogCallbackDefined", Application_SetLogCallbackDefined) \
    X("ZorvoEngine.Application::Internal_ExternalCall", Application_Internal_ExternalCall) \
    X("ZorvoEngine.Application::CommitSuicide", Application_CommitSuicide)
