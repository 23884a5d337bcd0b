#include "Runtime/Bindings/GUIBindings.h"

#include <string>

#include "Runtime/GUI/GUIDrawing.h"
#include "Runtime/GUI/GUIEventManager.h"
#include "Runtime/GUI/GUIState.h"
#include "Runtime/GUI/IDList.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Mono/GUIScripting.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingUtility.h"

namespace
{
std::string& CopyBuffer()
{
    static std::string s_CopyBuffer;
    return s_CopyBuffer;
}

IDList* CheckedList(void* list, const char* call)
{
    if (list == nullptr)
        RaiseNullExceptionWithMessage("%s accessing GUI state from destroyed monobehaviour", call);
    return static_cast<IDList*>(list);
}
}

void GUI_Internal_SetEnabled(MonoBoolean enabled)
{
    GUI::SetEnabled(enabled != 0);
}

void GUI_INTERNAL_CALL_Internal_UpdateColors(const ColorRGBAf* color, const ColorRGBAf* backgroundColor,
                                             const ColorRGBAf* contentColor)
{
    GUI::SetColor1(*color);
    GUI::SetColor2(*backgroundColor);
    GUI::SetColor3(*contentColor);
}

MonoBoolean GUI_Get_UsePageScrollbars()
{
    return 1;
}

void GUI_InternalRepaintEditorWindow()
{
}

int GUI_Get_Depth()
{
    return GetGUIEventManager().GetDepth();
}

void GUI_Set_Depth(int depth)
{
    GetGUIEventManager().SetDepth(depth);
}

MonoBoolean GUIUtility_Get_TextFieldInput()
{
    return GetInputManager().GetTextFieldInput();
}

void GUIUtility_Set_TextFieldInput(MonoBoolean input)
{
    GetInputManager().SetTextFieldInput(input != 0);
}

void GUIUtility_SetKeyboardScriptInstanceID(int instanceID)
{
    GetGUIEventManager().SetKeyboardScriptInstanceID(instanceID);
}

MonoBoolean GUIUtility_CurrentScriptHasKeyboardFocus()
{
    return GetGUIEventManager().CurrentScriptHasKeyboardFocus();
}

void GUIUtility_SetHasKeyboardControl(MonoBoolean has)
{
    GetGUIEventManager().SetHasKeyboardControl(has != 0);
}

int GUIUtility_GetKeyboardDirection()
{
    return GetGUIEventManager().GetKeyboardDirection();
}

void GUIUtility_SetKeyboardDirection(int direction)
{
    GetGUIEventManager().SetKeyboardDirection(direction);
}

MonoBoolean GUIUtility_GetMouseUsed()
{
    return GetGUIEventManager().GetMouseUsed();
}

void GUIUtility_SetMouseUsed(MonoBoolean used)
{
    GetGUIEventManager().SetMouseUsed(used != 0);
}

void GUIUtility_SetDidGUIWindowsEatLastEvent(MonoBoolean used)
{
    GetGUIEventManager().SetDidGUIWindowsEatLastEvent(used != 0);
}

MonoObject* GUIUtility_GetInGameWindowsIDList()
{
    return GetInGameWindowsIDListObject();
}

MonoString* GUIUtility_Get_SystemCopyBuffer()
{
    return StdStringToScripting(CopyBuffer());
}

void GUIUtility_Set_SystemCopyBuffer(MonoString* text)
{
    CopyBuffer() = ScriptingStringToCpp(text);
}

void GUIUtility_Internal_ExitGUI() {}

void GUIUtility_UpdateUndoName() {}

void IDList_ResetIdx(void* list)
{
    if (IDList* checked = CheckedList(list, "ResetIDx"))
        checked->ResetIndex();
}

int IDList_CalculateNextFromHintList(void* list, int hint)
{
    IDList* checked = CheckedList(list, "CalculateNextFromHintList");
    return checked != nullptr ? checked->CalculateNextFromHintList(hint) : 0;
}

void IDList_Internal_SkipToControlID(void* list, int controlID)
{
    if (IDList* checked = CheckedList(list, "SkipToControlID"))
        checked->SkipToControlID(controlID);
}

MonoObject* GUI_Get_BlendMaterial()
{
    return ObjectToScriptingObject(GUI::GetBlendMaterial());
}

MonoObject* GUI_Get_BlitMaterial()
{
    return ObjectToScriptingObject(GUI::GetBlitMaterial());
}

void GUI_InitializeGUIClipTexture()
{
    GUI::InitializeGUIClipTexture();
}

MonoObject* GUIUtility_Internal_LoadSkin(int skin, MonoObject*)
{
    constexpr int kMonoBehaviourClassID = 114;
    static PPtr<Object> s_Skins[3];
    if (skin < 0 || skin >= 3)
        return nullptr;
    if (static_cast<Object*>(s_Skins[0]) == nullptr)
        s_Skins[0] = PPtr<Object>(GetBuiltinResourceManager().GetResource(kMonoBehaviourClassID,
                                                                          "GameSkin/GameSkin.guiskin"));
    return ObjectToScriptingObject(s_Skins[skin]);
}
