#include "Runtime/Bindings/GUIClipBindings.h"

#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIDrawing.h"
#include "Runtime/Mono/GUIScripting.h"
#include "Runtime/Scripting/ScriptingExceptions.h"

namespace
{
// Runs operation on a copy of the event's record, with the type the caller
// passed, and stores the copy back.
template <class Operation>
void WithEventRecord(MonoObject* event, int type, Operation operation)
{
    InputEventRecord* stored = ScriptingEventRecord(event);
    if (stored == nullptr)
    {
        RaiseNullException();
        return;
    }
    InputEventRecord record = *stored;
    const int storedType = record.type;
    record.type = type;
    operation(record);
    record.type = storedType;
    *stored = record;
}
}

void GUIClip_Begin(MonoObject* event, int type)
{
    WithEventRecord(event, type, [](InputEventRecord& record) { GetGUIClipState().Begin(record); });
}

void GUIClip_End(int type)
{
    GetGUIClipState().End(type);
}

void GUIClip_EndThroughException()
{
    GetGUIClipState().EndThroughException();
}

void GUIClip_INTERNAL_CALL_Push(MonoObject* event, int type, const Rectf* screenRect, const Vector2f* scrollOffset,
                                const Vector2f* renderOffset, MonoBoolean resetOffset)
{
    WithEventRecord(event, type, [&](InputEventRecord& record) {
        GetGUIClipState().Push(record, *screenRect, *scrollOffset, *renderOffset, resetOffset != 0);
    });
}

void GUIClip_Pop(MonoObject* event, int type)
{
    WithEventRecord(event, type, [](InputEventRecord& record) { GetGUIClipState().Pop(record); });
}

void GUIClip_Reapply(MonoObject* event, int type)
{
    WithEventRecord(event, type, [](InputEventRecord& record) { GetGUIClipState().Reapply(record); });
}

void GUIClip_INTERNAL_CALL_SetMatrix(MonoObject* event, int type, const Matrix4x4f* matrix)
{
    WithEventRecord(event, type, [&](InputEventRecord& record) { GetGUIClipState().SetMatrix(record, *matrix); });
}

Matrix4x4f GUIClip_GetMatrix()
{
    return GetGUIClipState().GetMatrix();
}

void GUIClip_INTERNAL_CALL_Clip_Vector2_icall(Vector2f* point)
{
    *point = GetGUIClipState().ClipPoint(*point);
}

void GUIClip_INTERNAL_CALL_Unclip_Vector2_icall(Vector2f* point)
{
    *point = GetGUIClipState().UnclipPoint(*point);
}

void GUIClip_INTERNAL_CALL_Clip_Rect_icall(Rectf* rect)
{
    *rect = GetGUIClipState().ClipRect(*rect);
}

void GUIClip_INTERNAL_CALL_Unclip_Rect_icall(Rectf* rect)
{
    *rect = GetGUIClipState().UnclipRect(*rect);
}

Rectf GUIClip_Get_TopmostRect()
{
    return GetGUIClipState().GetTopmostRect();
}

Rectf GUIClip_Get_VisibleRect()
{
    return GetGUIClipState().GetVisibleRect();
}

void GUIClip_INTERNAL_GetAbsoluteMousePosition(Vector2f* position)
{
    *position = GetGUIClipState().GetAbsoluteMousePosition();
}

void GUIClip_INTERNAL_CALL_SetAbsoluteMousePosition(const Vector2f* position)
{
    GetGUIClipState().SetAbsoluteMousePosition(*position);
}

void GUIClip_INTERNAL_CALL_SetAbsoluteGUIScroll(const Vector2f* scroll)
{
    GetGUIClipState().SetAbsoluteGUIScroll(*scroll);
}

MonoBoolean GUIClip_Get_Enabled()
{
    return GetGUIClipState().GetEnabled();
}

void GUIClip_Set_Enabled(MonoBoolean enabled)
{
    GetGUIClipState().SetEnabled(enabled != 0);
}

void GUIClip_INTERNAL_CALL_SetGUIClipRect(const Rectf* rect)
{
    GUIClip::SetGUIClipRect(*rect);
}
