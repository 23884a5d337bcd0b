#pragma once

// Operations on engine objects that the scripting API needs beyond a single
// binding: messages by name to the scripts of a game object and its
// relatives, components by managed type, all loaded objects of a managed
// type, destruction from script, tag names and scriptable objects.

#include <functional>
#include <string>
#include <vector>

#include <mono/metadata/object.h>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Scripting/ScriptingUtility.h"

class MonoBehaviour;
class MonoScript;

// Each script of the game object with a live instance and a method of that
// name, in component order.
void ForEachScriptMethod(Zorvo::GameObject& gameObject, const char* methodName,
                         const std::function<void(MonoBehaviour& script, MonoMethod* method)>& visit);
// Messages by name; true when at least one script method was called.
bool SendMessageToGameObjectScripts(Zorvo::GameObject& gameObject, const char* methodName, MonoObject* argument);
bool SendMessageUpwardsToScripts(Zorvo::GameObject& gameObject, const char* methodName, MonoObject* argument);
bool BroadcastMessageToScripts(Zorvo::GameObject& gameObject, const char* methodName, MonoObject* argument);
bool ScriptingSendMessage(Zorvo::GameObject& gameObject, MonoString* methodName, MonoObject* argument);
bool ScriptingSendMessageUpwards(Zorvo::GameObject& gameObject, MonoString* methodName, MonoObject* argument);
bool ScriptingBroadcastMessage(Zorvo::GameObject& gameObject, MonoString* methodName, MonoObject* argument);

// Components by engine class, or by script class when one is given; children depth first.
void FindComponentsOfTypeRecursive(Zorvo::GameObject& gameObject, int classID, MonoClass* scriptClass,
                                   std::vector<Zorvo::Component*>& result, bool firstOnly, bool recursive,
                                   bool includeInactive);
void FindComponentsOfScriptingType(Zorvo::GameObject& gameObject, MonoClass* klass, bool firstOnly, bool recursive,
                                   bool includeInactive, std::vector<Zorvo::Component*>& result);
// The game object's own first match, inactive included; null when none.
MonoObject* ScriptingGetComponentOfType(Zorvo::GameObject& gameObject, MonoReflectionType* type);
// Every match as an array of the requested class when typedResult is set, else of Component.
MonoArray* ScriptingGetComponentsOfType(Zorvo::GameObject& gameObject, MonoReflectionType* type, bool typedResult,
                                        bool recursive, bool includeInactive);
// An engine component class of that name, else the script class of that name.
MonoObject* ScriptingGetComponentByName(Zorvo::GameObject& gameObject, MonoString* name);

// A new array of the element class that wrappers are written into one by
// one, so that making it fills no list on the heap: made for the most
// elements it may get, cut to those written when it is finished.
class ScriptingArrayFiller
{
public:
    ScriptingArrayFiller(MonoClass* elementClass, size_t capacity);
    void Add(MonoObject* wrapper);
    MonoArray* Finish();

private:
    MonoClass* m_ElementClass;
    MonoArray* m_Array;
    size_t m_Count = 0;
    size_t m_Capacity;
};

// What an array of objects does with an element that gives no wrapper (a null
// object, or one whose class has no managed class).
enum class UnwrappedElements
{
    kLeaveOut,
    kKeepAsNull
};
// The wrappers of the objects in order, in a new array of the element class.
template<class T>
MonoArray* ObjectsToScriptingArray(MonoClass* elementClass, const std::vector<T*>& objects,
                                   UnwrappedElements unwrapped)
{
    ScriptingArrayFiller array(elementClass, objects.size());
    for (T* object : objects)
    {
        MonoObject* wrapper = ObjectToScriptingObject(object);
        if (wrapper != nullptr || unwrapped == UnwrappedElements::kKeepAsNull)
            array.Add(wrapper);
    }
    return array.Finish();
}

enum FindObjectsMode
{
    kFindAllLoadedObjects = 0,
    kFindSceneObjects = 1,
    kFindObjectsIncludingDontSave = 2
};
// The wrappers of the loaded objects of the type in instance-ID order; null on failure.
MonoArray* FindAllObjectsOfType(MonoReflectionType* type, int mode);

// A delay of 0 or less disables the behaviours at once; the destruction follows after the delay.
void DestroyObjectFromScripting(PPtr<Object> object, float delay);
void DestroyImmediateFromScripting(Object* object);

// Raises ZorvoException in the calling script for a name without tag.
int ScriptingTagNameToTag(MonoString* name);

// Scriptable objects: script components without game object whose script kind is 1.
MonoScript* FindScriptForScriptableObjectClass(MonoClass* klass);
MonoObject* CreateScriptableObjectFromType(MonoReflectionType* type);
MonoObject* CreateScriptableObject(const std::string& className);
// The native side of a scriptable object made by the managed new operator.
void CreateNativeScriptableObject(MonoObject* managed);
