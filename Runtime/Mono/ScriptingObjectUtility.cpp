#include "Runtime/Mono/ScriptingObjectUtility.h"

#include <algorithm>
#include <optional>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/GameCode/GameObjectExport.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Utilities/LogAssert.h"

using Zorvo::Component;
using Zorvo::GameObject;

namespace
{
constexpr int kCubemapClassID = 89;

Transform* TransformOf(GameObject& gameObject)
{
    return static_cast<Transform*>(gameObject.FindComponent(Transform::kClassID));
}

bool ScriptClassMatches(Component& component, MonoClass* scriptClass)
{
    if (!Object::IsDerivedFrom(component, MonoBehaviour::kClassID))
        return false;
    MonoObject* instance = static_cast<MonoBehaviour&>(component).GetInstance();
    return instance != nullptr && mono_class_is_subclass_of(mono_object_get_class(instance), scriptClass, true);
}

void DisableBehavioursOf(GameObject& gameObject)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component& component = gameObject.GetComponentAtIndex(i);
        if (Object::IsDerivedFrom(component, Behaviour::kClassID))
            static_cast<Behaviour&>(component).SetEnabled(false);
    }
}

// The game object's and its direct children's behaviours; grandchildren are not visited.
void DisableAllBehaviours(GameObject& gameObject)
{
    DisableBehavioursOf(gameObject);
    if (Transform* transform = TransformOf(gameObject))
    {
        for (size_t i = 0; i < transform->GetChildrenCount(); ++i)
        {
            if (GameObject* child = transform->GetChild(i).GetGameObjectPtr())
                DisableBehavioursOf(*child);
        }
    }
}

// Reset, PostReset and the after-load notification of an object made at run time.
void InitializeCreatedScriptObject(MonoBehaviour& behaviour)
{
    behaviour.Reset();
    behaviour.PostReset();
    behaviour.AfterLoad(Zorvo::kInstantiateOrCreateFromCode);
}

// The script of a scriptable-object class, or null with the reason reported.
MonoScript* CheckScriptableObjectScript(MonoScript* script, const char* name)
{
    if (script == nullptr)
    {
        ErrorStringMsg("Instance of %s couldn't be created because there is no script with that name.", name);
        return nullptr;
    }
    if (script->GetScriptType() != kScriptKindScriptableObject)
    {
        ErrorStringMsg("Instance of %s couldn't be created. The the script class needs to derive from ScriptableObject.",
                       name);
        return nullptr;
    }
    if (script->GetClass() == nullptr)
    {
        ErrorStringMsg("Instance of %s couldn't be created. All script needs to successfully compile first!", name);
        return nullptr;
    }
    return script;
}

// The script of a class: a loaded script's, or for the engine's own scriptable classes (the GUI skin), which
// have no script asset in a bundle, one made once and registered; null for any other class.
MonoScript* FindOrMakeScriptOfClass(MonoClass* klass)
{
    if (klass == nullptr)
        return nullptr;
    MonoManager& manager = GetMonoManager();
    if (MonoScript* found = manager.FindMonoScriptWithClass(klass))
        return found;
    MonoClass* scriptable = manager.GetScriptingClass("ScriptableObject", true);
    if (scriptable == nullptr || mono_class_get_image(klass) != manager.GetEngineImage() ||
        !mono_class_is_subclass_of(klass, scriptable, false))
        return nullptr;
    return CreateMonoScriptForScriptingClass(klass);
}

// A new script component without game object; the given managed object, when any, becomes its instance.
MonoObject* CreateScriptableObjectFromScript(MonoScript& script, MonoObject* managed)
{
    auto* behaviour = static_cast<MonoBehaviour*>(
        CreateObjectFromClassID(MonoBehaviour::kClassID, 0, kMemBaseObject, CreateLocked));
    if (behaviour == nullptr)
        return nullptr;
    behaviour->SetScript(PPtr<MonoScript>(&script), managed);
    InitializeCreatedScriptObject(*behaviour);
    return behaviour->GetInstance();
}

// Mode 1 keeps scene objects: no assets loaded from files, only what is active.
bool PassesFindFilter(Object& object, int mode)
{
    if (object.TestHideFlag(DontSave))
        return mode == kFindObjectsIncludingDontSave;
    if (mode != kFindSceneObjects)
        return true;
    if (object.IsPersistent())
        return false;
    if (object.GetClassID() == GameObject::kClassID)
        return static_cast<GameObject&>(object).IsActive();
    if (Object::IsDerivedFrom(object, Component::kClassID))
    {
        Component& component = static_cast<Component&>(object);
        if (Object::IsDerivedFrom(object, MonoBehaviour::kClassID) &&
            static_cast<MonoBehaviour&>(object).GetScriptKind() == kScriptKindScriptableObject)
            return true;
        return component.IsActive();
    }
    return true;
}
}

void ForEachScriptMethod(GameObject& gameObject, const char* methodName,
                         const std::function<void(MonoBehaviour& script, MonoMethod* method)>& visit)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        if (gameObject.GetComponentClassIDAtIndex(i) != MonoBehaviour::kClassID)
            continue;
        MonoBehaviour& script = static_cast<MonoBehaviour&>(gameObject.GetComponentAtIndex(i));
        if (script.GetInstance() == nullptr)
            continue;
        if (MonoMethod* method = script.FindMethodByName(methodName))
            visit(script, method);
    }
}

bool SendMessageToGameObjectScripts(GameObject& gameObject, const char* methodName, MonoObject* argument)
{
    if (!gameObject.IsActive())
        return false;
    bool called = false;
    ForEachScriptMethod(gameObject, methodName, [&](MonoBehaviour& script, MonoMethod* method) {
        script.CallMethodWithArgument(method, argument);
        called = true;
    });
    return called;
}

bool SendMessageUpwardsToScripts(GameObject& gameObject, const char* methodName, MonoObject* argument)
{
    bool called = false;
    for (GameObject* current = &gameObject; current != nullptr;)
    {
        called = SendMessageToGameObjectScripts(*current, methodName, argument) || called;
        Transform* transform = TransformOf(*current);
        Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
        current = parent != nullptr ? parent->GetGameObjectPtr() : nullptr;
    }
    return called;
}

bool BroadcastMessageToScripts(GameObject& gameObject, const char* methodName, MonoObject* argument)
{
    bool called = SendMessageToGameObjectScripts(gameObject, methodName, argument);
    if (Transform* transform = TransformOf(gameObject))
    {
        for (size_t i = 0; i < transform->GetChildrenCount(); ++i)
        {
            if (GameObject* child = transform->GetChild(i).GetGameObjectPtr())
                called = BroadcastMessageToScripts(*child, methodName, argument) || called;
        }
    }
    return called;
}

bool ScriptingSendMessage(GameObject& gameObject, MonoString* methodName, MonoObject* argument)
{
    return SendMessageToGameObjectScripts(gameObject, ScriptingStringToCpp(methodName).c_str(), argument);
}

bool ScriptingSendMessageUpwards(GameObject& gameObject, MonoString* methodName, MonoObject* argument)
{
    return SendMessageUpwardsToScripts(gameObject, ScriptingStringToCpp(methodName).c_str(), argument);
}

bool ScriptingBroadcastMessage(GameObject& gameObject, MonoString* methodName, MonoObject* argument)
{
    return BroadcastMessageToScripts(gameObject, ScriptingStringToCpp(methodName).c_str(), argument);
}

namespace
{
// What a component search matches: a script class, else an engine class by its ID.
struct ComponentClass
{
    int classID;
    MonoClass* scriptClass;
};

// None for no class or an engine class without a class ID.
std::optional<ComponentClass> ComponentClassOf(MonoClass* klass)
{
    if (klass == nullptr)
        return std::nullopt;
    if (!ScriptingClassIsNativeEngineClass(klass))
        return ComponentClass{MonoBehaviour::kClassID, klass};
    const int classID = Object::StringToClassID(mono_class_get_name(klass));
    if (classID == -1)
        return std::nullopt;
    return ComponentClass{classID, nullptr};
}

bool ComponentIsOf(Component& component, int classID, MonoClass* scriptClass)
{
    return scriptClass != nullptr ? ScriptClassMatches(component, scriptClass)
                                  : Object::IsDerivedFrom(component, classID);
}
}

void FindComponentsOfTypeRecursive(GameObject& gameObject, int classID, MonoClass* scriptClass,
                                   std::vector<Component*>& result, bool firstOnly, bool recursive,
                                   bool includeInactive)
{
    if (gameObject.IsActive() || includeInactive)
    {
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            Component& component = gameObject.GetComponentAtIndex(i);
            if (!ComponentIsOf(component, classID, scriptClass))
                continue;
            result.push_back(&component);
            if (firstOnly)
                return;
        }
    }
    if (!recursive)
        return;
    if (Transform* transform = TransformOf(gameObject))
    {
        for (size_t i = 0; i < transform->GetChildrenCount(); ++i)
        {
            GameObject* child = transform->GetChild(i).GetGameObjectPtr();
            if (child == nullptr)
                continue;
            FindComponentsOfTypeRecursive(*child, classID, scriptClass, result, firstOnly, recursive, includeInactive);
            if (firstOnly && !result.empty())
                return;
        }
    }
}

void FindComponentsOfScriptingType(GameObject& gameObject, MonoClass* klass, bool firstOnly, bool recursive,
                                   bool includeInactive, std::vector<Component*>& result)
{
    if (const std::optional<ComponentClass> matched = ComponentClassOf(klass))
        FindComponentsOfTypeRecursive(gameObject, matched->classID, matched->scriptClass, result, firstOnly,
                                      recursive, includeInactive);
}

MonoObject* ScriptingGetComponentOfType(GameObject& gameObject, MonoReflectionType* type)
{
    if (type == nullptr)
    {
        ErrorStringObject(FormatString("GetComponent was given no type; it finds nothing on '%s'.",
                                       gameObject.GetName().c_str()),
                          gameObject.GetInstanceID());
        return nullptr;
    }
    // The object's own components, active or not, up to the first match: a
    // call every frame fills no list.
    const std::optional<ComponentClass> matched = ComponentClassOf(GetScriptingClassFromSystemType(type));
    if (!matched)
        return nullptr;
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component& component = gameObject.GetComponentAtIndex(i);
        if (ComponentIsOf(component, matched->classID, matched->scriptClass))
            return ObjectToScriptingObject(&component);
    }
    return nullptr;
}

MonoArray* ScriptingGetComponentsOfType(GameObject& gameObject, MonoReflectionType* type, bool typedResult,
                                        bool recursive, bool includeInactive)
{
    MonoClass* klass = type != nullptr ? GetScriptingClassFromSystemType(type) : nullptr;
    std::vector<Component*> found;
    FindComponentsOfScriptingType(gameObject, klass, false, recursive, includeInactive, found);
    MonoClass* elementClass = typedResult && klass != nullptr ? klass : ClassIDToScriptingClass(Component::kClassID);
    return ObjectsToScriptingArray(elementClass, found, UnwrappedElements::kLeaveOut);
}

MonoObject* ScriptingGetComponentByName(GameObject& gameObject, MonoString* name)
{
    const std::string className = ScriptingStringToCpp(name);
    const int classID = Object::StringToClassID(className);
    if (classID != -1 && Object::IsDerivedFromClassID(classID, Component::kClassID))
        return ObjectToScriptingObject(gameObject.FindComponent(classID));
    MonoScript* script = GetMonoManager().FindMonoScriptByClassName(className);
    MonoClass* scriptClass = script != nullptr ? script->GetClass() : nullptr;
    if (scriptClass == nullptr)
        return nullptr;
    std::vector<Component*> found;
    FindComponentsOfTypeRecursive(gameObject, MonoBehaviour::kClassID, scriptClass, found, true, false, true);
    return found.empty() ? nullptr : ObjectToScriptingObject(found.front());
}

MonoArray* FindAllObjectsOfType(MonoReflectionType* type, int mode)
{
    MonoClass* klass = type != nullptr ? GetScriptingClassFromSystemType(type) : nullptr;
    if (klass == nullptr)
    {
        ErrorString("FindAllObjectsOfType: Invalid Type");
        return nullptr;
    }
    const int classID = ScriptingClassToClassID(klass);
    if (classID == -1)
    {
        ErrorString(std::string("FindAllObjectsOfType: The type has to be derived from ZorvoEngine.Object. Type is ") +
                    mono_class_get_name(klass) + ".");
        return nullptr;
    }
    std::vector<int> instanceIDs;
    Object::FindAllDerivedObjects(classID, &instanceIDs, true);

    ScriptingArrayFiller wrappers(klass, instanceIDs.size());
    for (int instanceID : instanceIDs)
    {
        Object* object = FindOrLoadObject(instanceID);
        if (object == nullptr || !PassesFindFilter(*object, mode))
            continue;
        MonoObject* wrapper = ObjectToScriptingObject(object);
        if (wrapper == nullptr)
            continue;
        // Their managed classes do not follow the engine hierarchy.
        const int objectClassID = object->GetClassID();
        if ((objectClassID == MonoBehaviour::kClassID || objectClassID == kCubemapClassID) &&
            !mono_class_is_subclass_of(mono_object_get_class(wrapper), klass, false))
            continue;
        wrappers.Add(wrapper);
    }
    return wrappers.Finish();
}

ScriptingArrayFiller::ScriptingArrayFiller(MonoClass* elementClass, size_t capacity)
    : m_ElementClass(elementClass)
    , m_Array(mono_array_new(mono_domain_get(), elementClass, capacity))
    , m_Capacity(capacity)
{
}

void ScriptingArrayFiller::Add(MonoObject* wrapper)
{
    mono_array_setref(m_Array, m_Count, wrapper);
    ++m_Count;
}

MonoArray* ScriptingArrayFiller::Finish()
{
    if (m_Count == m_Capacity)
        return m_Array;
    MonoArray* cut = mono_array_new(mono_domain_get(), m_ElementClass, m_Count);
    for (size_t i = 0; i < m_Count; ++i)
        mono_array_setref(cut, i, mono_array_get(m_Array, MonoObject*, i));
    return cut;
}

void DestroyObjectFromScripting(PPtr<Object> object, float delay)
{
    if (!IsWorldPlaying())
    {
        ErrorString("Destroy may not be called from edit mode! Use DestroyImmediate instead.\nAlso think twice if you "
                    "really want to destroy something in edit mode. Since this will destroy objects permanently.");
        return;
    }
    Object* resolved = object;
    if (resolved == nullptr)
        return;
    if (delay <= 0.0f)
    {
        if (Object::IsDerivedFrom(*resolved, Behaviour::kClassID))
            static_cast<Behaviour*>(resolved)->SetEnabled(false);
        else if (resolved->GetClassID() == GameObject::kClassID)
            DisableAllBehaviours(*static_cast<GameObject*>(resolved));
    }
    DestroyObjectDelayed(resolved, delay);
}

void DestroyImmediateFromScripting(Object* object)
{
    DestroyObjectImmediate(object, false);
}

int ScriptingTagNameToTag(MonoString* name)
{
    const std::string tagName = ScriptingStringToCpp(name);
    const int tag = TagManager::StringToTag(tagName);
    if (tag == -1)
        RaiseZorvoException("Tag: %s is not defined!", tagName.c_str());
    return tag;
}

MonoScript* FindScriptForScriptableObjectClass(MonoClass* klass)
{
    if (klass == nullptr)
    {
        ErrorString("Instance couldn't be created because type was null.");
        return nullptr;
    }
    return CheckScriptableObjectScript(FindOrMakeScriptOfClass(klass), mono_class_get_name(klass));
}

MonoObject* CreateScriptableObjectFromType(MonoReflectionType* type)
{
    MonoScript* script = FindScriptForScriptableObjectClass(type != nullptr ? GetScriptingClassFromSystemType(type) : nullptr);
    return script != nullptr ? CreateScriptableObjectFromScript(*script, nullptr) : nullptr;
}

MonoObject* CreateScriptableObject(const std::string& className)
{
    MonoManager& manager = GetMonoManager();
    MonoScript* found = manager.FindMonoScriptByClassName(className);
    if (found == nullptr)
        found = FindOrMakeScriptOfClass(manager.GetScriptingClass(className.c_str(), true));
    MonoScript* script = CheckScriptableObjectScript(found, className.c_str());
    return script != nullptr ? CreateScriptableObjectFromScript(*script, nullptr) : nullptr;
}

void CreateNativeScriptableObject(MonoObject* managed)
{
    if (managed == nullptr || reinterpret_cast<ScriptingObjectWrapper*>(managed)->instanceID != 0)
        return;
    MonoClass* klass = mono_object_get_class(managed);
    const std::string nameSpace = mono_class_get_namespace(klass);
    const char* name = mono_class_get_name(klass);
    WarningStringMsg("%s%s%s must be instantiated using the ScriptableObject.CreateInstance method instead of new %s.",
                     nameSpace.c_str(), nameSpace.empty() ? "" : ".", name, name);
    MonoScript* script = FindScriptForScriptableObjectClass(klass);
    if (script == nullptr)
        return;
    CreateScriptableObjectFromScript(*script, managed);
}
