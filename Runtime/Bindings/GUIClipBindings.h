#pragma once

// Native bodies of the ZorvoEngine.GUIClip internal calls over the GUI clip
// stack. Calls given an Event work on its record, so what the stack does to
// the mouse position shows in the managed event.

#include <mono/metadata/object.h>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"

void GUIClip_Begin(MonoObject* event, int type);
void GUIClip_End(int type);
void GUIClip_EndThroughException();
void GUIClip_INTERNAL_CALL_Push(MonoObject* event, int type, const Rectf* screenRect, const Vector2f* scrollOffset,
                                const Vector2f* renderOffset, MonoBoolean resetOffset);
void GUIClip_Pop(MonoObject* event, int type);
void GUIClip_Reapply(MonoObject* event, int type);
void GUIClip_INTERNAL_CALL_SetMatrix(MonoObject* event, int type, const Matrix4x4f* matrix);
Matrix4x4f GUIClip_GetMatrix();
void GUIClip_INTERNAL_CALL_Clip_Vector2_icall(Vector2f* point);
void GUIClip_INTERNAL_CALL_Unclip_Vector2_icall(Vector2f* point);
void GUIClip_INTERNAL_CALL_Clip_Rect_icall(Rectf* rect);
void GUIClip_INTERNAL_CALL_Unclip_Rect_icall(Rectf* rect);
Rectf GUIClip_Get_TopmostRect();
Rectf GUIClip_Get_VisibleRect();
void GUIClip_INTERNAL_GetAbsoluteMousePosition(Vector2f* position);
void GUIClip_INTERNAL_CALL_SetAbsoluteMousePosition(const Vector2f* position);
void GUIClip_INTERNAL_CALL_SetAbsoluteGUIScroll(const Vector2f* scroll);
MonoBoolean GUIClip_Get_Enabled();
void GUIClip_Set_Enabled(MonoBoolean enabled);
void GUIClip_INTERNAL_CALL_SetGUIClipRect(const Rectf* rect);

// The internal calls this file binds: X(managed name, native body).
#define ZORVO_GUICLIP_CALLS(X) \
    X("ZorvoEngine.GUIClip::Begin", GUIClip_Begin) \
    X("ZorvoEngine.GUIClip::End", GUIClip_End) \
    X("ZorvoEngine.GUIClip::EndThroughException", GUIClip_EndThroughException) \
    X("ZorvoEngine.GUIClip::INTERNAL_CALL_Push", GUIClip_INTERNAL_CALL_Push) \
    X("ZorvoEngine.GUIClip::Pop", GUIClip_Pop) \
    X("ZorvoEngine.GUIClip::Reapply", GUIClip_Reapply) \
    X("ZorvoEngine.GUIClip::INTERNAL_CALL_SetMatrix", GUIClip_INTERNAL_CALL_SetMatrix) \
    X("ZorvoEngine.GUIClip::GetMatrix", GUIClip_GetMatrix) \
    X("ZorvoEngine.GUIClip::INTERNAL_CALL_Clip_Vector2_icall", GUIClip_INTERNAL_CALL_Clip_Vector2_icall) \
    X("ZorvoEngine.GUIClip::INTERNAL_CALL_Unclip_Vector2_icall", GUIClip_INTERNAL_CALL_Unclip_Vector2_icall) \
    X("ZorvoEngine.GUIClip::INTERNAL_CALL_Clip_Rect_icall", GUIClip_INTERNAL_CALL_Clip_Rect_icall) \
    X("ZorvoEngine.GUIClip::INTERNAL_CALL_Unclip_Rect_icall", GUIClip_INTERNAL_CALL_Unclip_Rect_icall) \
    X("ZorvoEngine.GUIClip::get_topmostRect", GUIClip_Get_TopmostRect) \
    X("ZorvoEngine.GUIClip::get_visibleRect", GUIClip_Get_VisibleRect) \
    X("ZorvoEngine.GUIClip::INTERNAL_GetAbsoluteMousePosition", GUIClip_INTERNAL_GetAbsoluteMousePosition) \
    X("ZorvoEngine.GUIClip::INTERNAL_CALL_SetAbsoluteMousePosition", GUIClip_INTERNAL_CALL_SetAbsoluteMousePosition) \
    X("ZorvoEngine.GUIClip::INTERNAL_CALL_SetAbsoluteGUIScroll", GUIClip_INTERNAL_CALL_SetAbsoluteGUIScroll) \
    X("ZorvoEngine.GUIClip::get_enabled", GUIClip_Get_Enabled) \
    X("ZorvoEngine.GUIClip::set_enabled", GUIClip_Set_Enabled) \
    X("ZorvoEngine.GUIClip::INTERNAL_CALL_SetGUIClipRect", GUIClip_INTERNAL_CALL_SetGUIClipRect)
