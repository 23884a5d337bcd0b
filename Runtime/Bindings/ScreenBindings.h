#pragma once

// Native bodies of the ZorvoEngine.Screen internal calls: the screen
// manager's size, density, orientation, autorotation mask, sleep timer and
// recorded resolution and full-screen requests.

#include <mono/metadata/object.h>

// The managed Resolution: four 32-bit fields, the last always 0 here.
struct ScriptingResolution
{
    int width;
    int height;
    int refreshRate;
    int unused;
};

// Always an array, empty when the manager lists no resolutions.
MonoArray* Screen_Get_Resolutions();
ScriptingResolution Screen_Get_CurrentResolution();
void Screen_SetResolution(int width, int height, MonoBoolean fullScreen, int preferredRefreshRate);
MonoBoolean Screen_Get_FullScreen();
// Nothing when the manager already reports that state.
void Screen_Set_FullScreen(MonoBoolean fullScreen);
MonoBoolean Screen_Get_ShowCursor();
void Screen_Set_ShowCursor(MonoBoolean show);
MonoBoolean Screen_Get_LockCursor();
void Screen_Set_LockCursor(MonoBoolean lock);
int Screen_Get_SleepTimeout();
void Screen_Set_SleepTimeout(int timeout);
int Screen_Get_Width();
int Screen_Get_Height();
float Screen_Get_Dpi();
int Screen_Get_Orientation();
// Kept as the request; the shell turns the view at the end of a frame.
void Screen_Set_Orientation(int orientation);
MonoBoolean Screen_Get_AutorotateToPortrait();
void Screen_Set_AutorotateToPortrait(MonoBoolean allowed);
MonoBoolean Screen_Get_AutorotateToPortraitUpsideDown();
void Screen_Set_AutorotateToPortraitUpsideDown(MonoBoolean allowed);
MonoBoolean Screen_Get_AutorotateToLandscapeLeft();
void Screen_Set_AutorotateToLandscapeLeft(MonoBoolean allowed);
MonoBoolean Screen_Get_AutorotateToLandscapeRight();
void Screen_Set_AutorotateToLandscapeRight(MonoBoolean allowed);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_SCREEN_CALLS(X) \
    X("ZorvoEngine.Screen::get_resolutions", Screen_Get_Resolutions) \
    X("ZorvoEngine.Screen::get_currentResolution", Screen_Get_CurrentResolution) \
    X("ZorvoEngine.Screen::SetResolution", Screen_SetResolution) \
    X("ZorvoEngine.Screen::get_fullScreen", Screen_Get_FullScreen) \
    X("ZorvoEngine.Screen::set_fullScreen", Screen_Set_FullScreen) \
    X("ZorvoEngine.Screen::get_showCursor", Screen_Get_ShowCursor) \
    X("ZorvoEngine.Screen::set_showCursor", Screen_Set_ShowCursor) \
    X("ZorvoEngine.Screen::get_lockCursor", Screen_Get_LockCursor) \
    X("ZorvoEngine.Screen::set_lockCursor", Screen_Set_LockCursor) \
    X("ZorvoEngine.Screen::get_sleepTimeout", Screen_Get_SleepTimeout) \
    X("ZorvoEngine.Screen::set_sleepTimeout", Screen_Set_SleepTimeout) \
    X("ZorvoEngine.Screen::get_width", Screen_Get_Width) \
    X("ZorvoEngine.Screen::get_height", Screen_Get_Height) \
    X("ZorvoEngine.Screen::get_dpi", Screen_Get_Dpi) \
    X("ZorvoEngine.Screen::get_orientation", Screen_Get_Orientation) \
    X("ZorvoEngine.Screen::set_orientation", Screen_Set_Orientation) \
    X("ZorvoEngine.Screen::get_autorotateToPortrait", Screen_Get_AutorotateToPortrait) \
    X("ZorvoEngine.Screen::set_autorotateToPortrait", Screen_Set_AutorotateToPortrait) \
    X("ZorvoEngine.Screen::get_autorotateToPortraitUpsideDown", Screen_Get_AutorotateToPortraitUpsideDown) \
    X("ZorvoEngine.Screen::set_autorotateToPortraitUpsideDown", Screen_Set_AutorotateToPortraitUpsideDown) \
    X("ZorvoEngine.Screen::get_autorotateToLandscapeLeft", Screen_Get_AutorotateToLandscapeLeft) \
    X("ZorvoEngine.Screen::set_autorotateToLandscapeLeft", Screen_Set_AutorotateToLandscapeLeft) \
    X("ZorvoEngine.Screen::get_autorotateToLandscapeRight", Screen_Get_AutorotateToLandscapeRight) \
    X("ZorvoEngine.Screen::set_autorotateToLandscapeRight", Screen_Set_AutorotateToLandscapeRight)
