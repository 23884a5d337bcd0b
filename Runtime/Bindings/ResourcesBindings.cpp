#include "Runtime/Bindings/ResourcesBindings.h"

#include <string>
#include <vector>

#include <mono/metadata/class.h>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Bindings/AssetBindingUtility.h"
#include "Runtime/Bindings/AsyncOperationBindings.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Mono/ScriptingObjectUtility.h"
#include "Runtime/Player/UnloadUnusedAssetsOperation.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
// The object itself when it is of the type, else a game object's first component
// of it; its dependencies are loaded before it is handed out. Null when neither matches.
Object* MatchResource(Object* object, const ScriptingSearchType& type, const ResourceManager& resources)
{
    Object* match = type.Matches(*object) ? object : nullptr;
    if (match == nullptr)
    {
        if (auto* gameObject = dynamic_cast<Zorvo::GameObject*>(object))
            match = type.FindComponent(*gameObject);
    }
    if (match != nullptr)
        resources.PreloadDependencies(object->GetInstanceID());
    return match;
}
} // namespace

MonoObject* Resources_Load(MonoString* path, MonoReflectionType* type)
{
    if (!CheckSearchType(type))
        return nullptr;
    MonoClass* klass = GetScriptingClassFromSystemType(type);
    const ResourceManager* resources = GetResourceManager();
    if (klass == nullptr || resources == nullptr)
        return nullptr;
    const ScriptingSearchType searchType(klass);
    const ResourceManager::Range range = resources->GetPathRange(ScriptingStringToCppReturn(path));
    for (auto entry = range.first; entry != range.second; ++entry)
    {
        Object* object = entry->second;
        if (object == nullptr)
            continue;
        if (Object* match = MatchResource(object, searchType, *resources))
            return ObjectToScriptingObject(match);
    }
    return nullptr;
}

MonoArray* Resources_LoadAll(MonoString* path, MonoReflectionType* type)
{
    if (!CheckSearchType(type))
        return nullptr;
    MonoClass* klass = GetScriptingClassFromSystemType(type);
    const ResourceManager* resources = GetResourceManager();
    std::vector<Object*> found;
    if (klass != nullptr && resources != nullptr)
    {
        const std::string folder = ScriptingStringToCppReturn(path);
        const ScriptingSearchType searchType(klass);
        for (const auto& [name, pointer] : resources->GetAllResources())
        {
            if (!IsPathInFolderIgnoringCase(name, folder))
                continue;
            Object* object = pointer;
            if (object == nullptr)
                continue;
            if (Object* match = MatchResource(object, searchType, *resources))
                found.push_back(match);
        }
    }
    return ObjectsToScriptingArray(ClassIDToScriptingClass(Object::kClassID), found, UnwrappedElements::kKeepAsNull);
}

MonoObject* Resources_LoadAssetAtPath(MonoString*, MonoReflectionType*)
{
    return nullptr;
}

void Resources_UnloadAsset(MonoObject* asset)
{
    if (Object* object = ScriptingObjectToObject(asset))
        Object::Delete(object);
}

MonoObject* Resources_GetBuiltinResource(MonoReflectionType* type, MonoString* path)
{
    MonoClass* klass = type != nullptr ? GetScriptingClassFromSystemType(type) : nullptr;
    if (klass == nullptr)
        return nullptr;
    Object* resource = GetBuiltinResourceManager().GetResource(ScriptingClassToClassID(klass), ScriptingStringToCppReturn(path));
    MonoObject* wrapper = ObjectToScriptingObject(resource);
    return wrapper != nullptr && mono_class_is_subclass_of(mono_object_get_class(wrapper), klass, false) ? wrapper : nullptr;
}

MonoArray* Resources_FindObjectsOfTypeAll(MonoReflectionType* type)
{
    return FindAllObjectsOfType(type, kFindObjectsIncludingDontSave);
}

MonoObject* Resources_UnloadUnusedAssets()
{
    return AsyncOperationToScripting(UnloadUnusedAssetsAsync());
}
