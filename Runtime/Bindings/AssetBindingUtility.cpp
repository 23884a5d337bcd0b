#include "Runtime/Bindings/AssetBindingUtility.h"

#include <vector>

#include <mono/metadata/class.h>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"
#include "Runtime/Scripting/ScriptingExceptions.h"

bool CheckSearchType(MonoReflectionType* type)
{
    if (type != nullptr)
        return true;
    RaiseNullExceptionWithMessage("(null)");
    return false;
}

bool ScriptingSearchType::Matches(Object& asset) const
{
    MonoObject* wrapper = ObjectToScriptingObject(&asset);
    return wrapper != nullptr && mono_class_is_subclass_of(mono_object_get_class(wrapper), m_Class, true);
}

Zorvo::Component* ScriptingSearchType::FindComponent(Zorvo::GameObject& gameObject) const
{
    std::vector<Zorvo::Component*> found;
    FindComponentsOfScriptingType(gameObject, m_Class, true, false, true, found);
    return found.empty() ? nullptr : found.front();
}
