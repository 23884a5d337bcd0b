#pragma once

// Native bodies of the ZorvoEngine.GUI, GUIUtility and IDList internal
// calls: the GUI event manager's per-script state, the copy buffer, the
// text-field-input flag and the control-ID lists.

#include <mono/metadata/object.h>

struct ColorRGBAf;

// Any non-zero value counts as enabled.
void GUI_Internal_SetEnabled(MonoBoolean enabled);
// Stores the global, background and content tints, in this order.
void GUI_INTERNAL_CALL_Internal_UpdateColors(const ColorRGBAf* color, const ColorRGBAf* backgroundColor,
                                             const ColorRGBAf* contentColor);
int GUI_Get_Depth();
MonoObject* GUI_Get_BlendMaterial();
MonoObject* GUI_Get_BlitMaterial();
void GUI_InitializeGUIClipTexture();
// Scrollbar troughs always page here.
MonoBoolean GUI_Get_UsePageScrollbars();
// No editor windows in the player: nothing to repaint.
void GUI_InternalRepaintEditorWindow();
// Skin 0 is the built-in game skin, loaded on first need; other numbers give null.
MonoObject* GUIUtility_Internal_LoadSkin(int skin, MonoObject* type);
void GUI_Set_Depth(int depth);

MonoBoolean GUIUtility_Get_TextFieldInput();
void GUIUtility_Set_TextFieldInput(MonoBoolean input);
void GUIUtility_SetKeyboardScriptInstanceID(int instanceID);
MonoBoolean GUIUtility_CurrentScriptHasKeyboardFocus();
void GUIUtility_SetHasKeyboardControl(MonoBoolean has);
int GUIUtility_GetKeyboardDirection();
void GUIUtility_SetKeyboardDirection(int direction);
MonoBoolean GUIUtility_GetMouseUsed();
void GUIUtility_SetMouseUsed(MonoBoolean used);
void GUIUtility_SetDidGUIWindowsEatLastEvent(MonoBoolean used);
MonoObject* GUIUtility_GetInGameWindowsIDList();
// One process-wide string, empty at start; no platform clipboard.
MonoString* GUIUtility_Get_SystemCopyBuffer();
void GUIUtility_Set_SystemCopyBuffer(MonoString* text);
void GUIUtility_Internal_ExitGUI();
void GUIUtility_UpdateUndoName();

// A null list raises with a message naming the call.
void IDList_ResetIdx(void* list);
int IDList_CalculateNextFromHintList(void* list, int hint);
void IDList_Internal_SkipToControlID(void* list, int controlID);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_GUI_CALLS(X) \
    X("ZorvoEngine.GUI::Internal_SetEnabled", GUI_Internal_SetEnabled) \
    X("ZorvoEngine.GUI::INTERNAL_CALL_Internal_UpdateColors", GUI_INTERNAL_CALL_Internal_UpdateColors) \
    X("ZorvoEngine.GUI::get_depth", GUI_Get_Depth) \
    X("ZorvoEngine.GUI::get_blendMaterial", GUI_Get_BlendMaterial) \
    X("ZorvoEngine.GUI::get_blitMaterial", GUI_Get_BlitMaterial) \
    X("ZorvoEngine.GUI::InitializeGUIClipTexture", GUI_InitializeGUIClipTexture) \
    X("ZorvoEngine.GUI::get_usePageScrollbars", GUI_Get_UsePageScrollbars) \
    X("ZorvoEngine.GUI::InternalRepaintEditorWindow", GUI_InternalRepaintEditorWindow) \
    X("ZorvoEngine.GUIUtility::Internal_LoadSkin", GUIUtility_Internal_LoadSkin) \
    X("ZorvoEngine.GUI::set_depth", GUI_Set_Depth) \
    X("ZorvoEngine.GUIUtility::get_textFieldInput", GUIUtility_Get_TextFieldInput) \
    X("ZorvoEngine.GUIUtility::set_textFieldInput", GUIUtility_Set_TextFieldInput) \
    X("ZorvoEngine.GUIUtility::SetKeyboardScriptInstanceID", GUIUtility_SetKeyboardScriptInstanceID) \
    X("ZorvoEngine.GUIUtility::CurrentScriptHasKeyboardFocus", GUIUtility_CurrentScriptHasKeyboardFocus) \
    X("ZorvoEngine.GUIUtility::SetHasKeyboardControl", GUIUtility_SetHasKeyboardControl) \
    X("ZorvoEngine.GUIUtility::GetKeyboardDirection", GUIUtility_GetKeyboardDirection) \
    X("ZorvoEngine.GUIUtility::SetKeyboardDirection", GUIUtility_SetKeyboardDirection) \
    X("ZorvoEngine.GUIUtility::GetMouseUsed", GUIUtility_GetMouseUsed) \
    X("ZorvoEngine.GUIUtility::SetMouseUsed", GUIUtility_SetMouseUsed) \
    X("ZorvoEngine.GUIUtility::SetDidGUIWindowsEatLastEvent", GUIUtility_SetDidGUIWindowsEatLastEvent) \
    X("ZorvoEngine.GUIUtility::GetInGameWindowsIDList", GUIUtility_GetInGameWindowsIDList) \
    X("ZorvoEngine.GUIUtility::get_systemCopyBuffer", GUIUtility_Get_SystemCopyBuffer) \
    X("ZorvoEngine.GUIUtility::set_systemCopyBuffer", GUIUtility_Set_SystemCopyBuffer) \
    X("ZorvoEngine.GUIUtility::Internal_ExitGUI", GUIUtility_Internal_ExitGUI) \
    X("ZorvoEngine.GUIUtility::UpdateUndoName", GUIUtility_UpdateUndoName) \
    X("ZorvoEngine.IDList::ResetIdx", IDList_ResetIdx) \
    X("ZorvoEngine.IDList::CalculateNextFromHintList", IDList_CalculateNextFromHintList) \
    X("ZorvoEngine.IDList::Internal_SkipToControlID", IDList_Internal_SkipToControlID)
