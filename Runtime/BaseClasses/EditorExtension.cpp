#include "Runtime/BaseClasses/EditorExtension.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(EditorExtension, "Runtime/BaseClasses/EditorExtension")

bool EditorExtension::IsPrefabObject() const
{
    return false;
}
