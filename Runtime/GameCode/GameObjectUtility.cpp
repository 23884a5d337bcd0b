#include "Runtime/GameCode/GameObjectUtility.h"

#include <algorithm>
#include <strings.h>

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/ComponentRequirement.h"
#include "Runtime/GameCode/ScriptingComponentBridge.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Utilities/LogAssert.h"

using Zorvo::Component;
using Zorvo::GameObject;

namespace
{
const char* const kSourcePath = "Runtime/GameCode/GameObjectUtility";
constexpr int kMonoBehaviourClassID = 114;
constexpr int kCameraClassID = 20;
constexpr int kAssetBundleClassID = 142;
constexpr int kMainCameraTag = 5;
constexpr int kGeneratedPrefabHideFlag = 8;
const char kEngineNamespace[] = "ZorvoEngine";
const char kEnginePrefix[] = "ZorvoEngine.";

void SetError(std::string* error, const std::string& text)
{
    if (error != nullptr)
        *error = text;
}

void LogError(const std::string& text, int instanceID = 0)
{
    ReportMessageString(text, 0, kSourcePath, __LINE__, kLogFlagError, instanceID);
}

const char* ClassName(int classID)
{
    return Object::ClassIDToString(classID).c_str();
}

bool IsComponentOfClass(ScriptingComponentBridge& bridge, Component& component, MonoClass* klass)
{
    MonoClass* componentClass = bridge.GetComponentClass(component);
    return componentClass != nullptr && klass != nullptr && bridge.IsSameOrSubclass(componentClass, klass);
}

bool GameObjectHoldsComponentOfClass(ScriptingComponentBridge& bridge, GameObject& gameObject, MonoClass* klass)
{
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
    {
        Component* component = gameObject.GetComponentContainer()[i].component.Resolve();
        if (component != nullptr && IsComponentOfClass(bridge, *component, klass))
            return true;
    }
    return false;
}

// Adds a required class with the error kept apart; logs the inner reason on failure.
bool AddRequiredComponent(GameObject& gameObject, int classID, Object* script)
{
    std::string error;
    if (CheckRequiredClassIsConcrete(gameObject, classID, &error) &&
        AddComponent(gameObject, classID, script, &error) != nullptr)
        return true;
    LogError(error);
    return false;
}

// Failures of required script classes are logged and do not stop the add.
void AddScriptRequirements(ScriptingComponentBridge& bridge, GameObject& gameObject, MonoClass* scriptClass)
{
    for (MonoClass* required : bridge.GetRequiredComponents(scriptClass))
    {
        if (required == nullptr || GameObjectHoldsComponentOfClass(bridge, gameObject, required))
            continue;
        int classID = -1;
        if (strcasecmp(bridge.GetClassNamespace(required).c_str(), kEngineNamespace) == 0)
            classID = Object::StringToClassID(bridge.GetClassName(required));
        Object* script = nullptr;
        if (classID == -1 || !Object::IsDerivedFromClassID(classID, Component::kClassID))
        {
            script = bridge.FindScriptWithClass(required);
            if (script == nullptr)
                continue;
            classID = kMonoBehaviourClassID;
        }
        AddRequiredComponent(gameObject, classID, script);
    }
}

// The script checks of a MonoBehaviour; false with the reason when it cannot be attached.
bool CheckScriptCanBeAdded(GameObject& gameObject, Object* script, std::string* error)
{
    ScriptingComponentBridge* bridge = GetScriptingComponentBridge();
    if (script == nullptr || bridge == nullptr)
    {
        SetError(error, "Can't add script behaviour because the script couldn't be found.");
        return false;
    }
    const ScriptingComponentBridge::ScriptFacts facts = bridge->DescribeScript(*script);
    const std::string name = script->GetName();
    if (facts.classStatus == 4)
    {
        SetError(error, FormatString("Can't add script behaviour %s. The scripts file name does not match the name of "
                                     "the class defined in the script!",
                                     name.c_str()));
        return false;
    }
    if (facts.classStatus != 0)
    {
        if (facts.isEditorScript)
            SetError(error, FormatString("Can't add script behaviour %s because it is an editor script. To attach a "
                                         "script it needs to be outside the 'Editor' folder.",
                                         name.c_str()));
        else if (facts.classStatus == -1)
            SetError(error, FormatString("Script %s has not finished compilation yet. Please wait until compilation "
                                         "of the script has finished and try again.",
                                         name.c_str()));
        else if (facts.classStatus == 5 && facts.isInterface)
            SetError(error, FormatString("Can't add script behaviour %s. The script can't be an interface!", name.c_str()));
        else if (facts.classStatus == 5)
            SetError(error, FormatString("Can't add script behaviour %s. The script class can't be abstract!", name.c_str()));
        else
            SetError(error, FormatString("Can't add script behaviour %s. The script needs to derive from MonoBehaviour!",
                                         name.c_str()));
        return false;
    }
    if (facts.runtimeClass == nullptr)
    {
        SetError(error, FormatString("Can't add script behaviour '%s'. The script needs to derive from MonoBehaviour!",
                                     name.c_str()));
        return false;
    }
    if (facts.isGeneric)
    {
        SetError(error, FormatString("Can't add script behaviour '%s'. Generic MonoBehaviours are not supported.",
                                     name.c_str()));
        return false;
    }
    AddScriptRequirements(*bridge, gameObject, facts.runtimeClass);
    return true;
}

MonoClass* GetScriptClassOfComponent(ScriptingComponentBridge* bridge, Component& component)
{
    if (bridge == nullptr || !component.IsScriptComponent())
        return nullptr;
    Object* script = bridge->GetScriptOfComponent(component);
    return script != nullptr ? bridge->DescribeScript(*script).runtimeClass : nullptr;
}

std::string GetComponentDisplayName(ScriptingComponentBridge* bridge, Component& component)
{
    if (bridge != nullptr && component.IsScriptComponent())
    {
        if (Object* script = bridge->GetScriptOfComponent(component))
            return script->GetName() + " (Script)";
    }
    return Object::ClassIDToString(component.GetClassID());
}

int CountComponentsOfClass(ScriptingComponentBridge& bridge, GameObject& gameObject, MonoClass* klass)
{
    int count = 0;
    for (const GameObject::ComponentPair& entry : gameObject.GetComponentContainer())
    {
        Component* component = entry.component.Resolve();
        if (component != nullptr && IsComponentOfClass(bridge, *component, klass))
            ++count;
    }
    return count;
}

// The components of the game object whose requirements only the removed one meets.
std::string ListDependants(GameObject& gameObject, Component& removed)
{
    ScriptingComponentBridge* bridge = GetScriptingComponentBridge();
    const int removedClassID = removed.GetClassID();
    std::string dependants;
    auto addDependant = [&dependants](const std::string& name) {
        if (!dependants.empty())
            dependants += ", ";
        dependants += name;
    };
    for (const GameObject::ComponentPair& entry : gameObject.GetComponentContainer())
    {
        // A requirement on a base class counts every component derived from it,
        // so the last audio source under a filter stays.
        const std::vector<int>& required = GetRequiredComponentClasses(entry.classID);
        const bool needsRemoved = std::any_of(required.begin(), required.end(), [&](int requiredClassID) {
            return Object::IsDerivedFromClassID(removedClassID, requiredClassID) &&
                   gameObject.CountDerivedComponents(requiredClassID) <= 1;
        });
        if (needsRemoved)
            addDependant(Object::ClassIDToString(entry.classID));

        Component* component = entry.component.Resolve();
        MonoClass* scriptClass = component != nullptr ? GetScriptClassOfComponent(bridge, *component) : nullptr;
        if (scriptClass == nullptr)
            continue;
        for (MonoClass* requiredClass : bridge->GetRequiredComponents(scriptClass))
        {
            if (requiredClass != nullptr && IsComponentOfClass(*bridge, removed, requiredClass) &&
                CountComponentsOfClass(*bridge, gameObject, requiredClass) <= 1)
                addDependant(bridge->GetClassName(scriptClass) + " (Script)");
        }
    }
    return dependants;
}

GameObject* LiveGameObject(int instanceID)
{
    Object* object = Object::IDToPointer(instanceID);
    return object != nullptr && object->GetClassID() == GameObject::kClassID ? static_cast<GameObject*>(object) : nullptr;
}

GameObject* ParentGameObject(GameObject& gameObject)
{
    const Transform* transform = gameObject.FindComponentExact<Transform>();
    const Transform* parent = transform != nullptr ? transform->GetParent() : nullptr;
    return parent != nullptr ? parent->GetGameObjectPtr() : nullptr;
}

// A game object the walk reached through its parent; by instance ID, since the
// scripts' notices may destroy it before its turn.
struct PendingGameObject
{
    int instanceID;
    int parentInstanceID;
};

void PushChildrenLastFirst(GameObject& parent, std::vector<PendingGameObject>& pending)
{
    if (Transform* transform = parent.FindComponentExact<Transform>())
        for (size_t i = transform->GetChildrenCount(); i-- > 0;)
            if (GameObject* child = transform->GetChild(i).GetGameObjectPtr())
                pending.push_back({child->GetInstanceID(), parent.GetInstanceID()});
}

// The next game object of the walk that still exists and still hangs below the
// parent it was reached through; null when none is left.
GameObject* PopLiveGameObject(std::vector<PendingGameObject>& pending)
{
    while (!pending.empty())
    {
        const PendingGameObject next = pending.back();
        pending.pop_back();
        GameObject* gameObject = LiveGameObject(next.instanceID);
        if (gameObject == nullptr)
            continue;
        const GameObject* parent = ParentGameObject(*gameObject);
        if (next.parentInstanceID == 0 || (parent != nullptr && parent->GetInstanceID() == next.parentInstanceID))
            return gameObject;
    }
    return nullptr;
}

// The hierarchy below and with a game object, each before its children,
// siblings in order, walked without a stack frame per level. The children are
// read after their parent's notices, so a child that a script's notice
// destroyed or moved away is not reached, as a recursion over the live lists
// would not reach it.
void SendDestroyNotices(GameObject& gameObject)
{
    std::vector<PendingGameObject> pending{{gameObject.GetInstanceID(), 0}};
    while (GameObject* next = PopLiveGameObject(pending))
    {
        const int instanceID = next->GetInstanceID();
        next->WillDestroyGameObject();
        if (GameObject* notified = LiveGameObject(instanceID))
            PushChildrenLastFirst(*notified, pending);
    }
}

void DestroyHierarchyObjects(GameObject& gameObject)
{
    // Gathered first, each before its children and the children last to
    // first: destroying a child unlinks it from its parent's list, and read
    // backwards every child comes before its parent.
    std::vector<int> order;
    std::vector<PendingGameObject> pending{{gameObject.GetInstanceID(), 0}};
    while (GameObject* next = PopLiveGameObject(pending))
    {
        order.push_back(next->GetInstanceID());
        if (Transform* transform = next->FindComponentExact<Transform>())
            for (size_t i = 0; i < transform->GetChildrenCount(); ++i)
                if (GameObject* child = transform->GetChild(i).GetGameObjectPtr())
                    pending.push_back({child->GetInstanceID(), next->GetInstanceID()});
    }
    for (auto it = order.rbegin(); it != order.rend(); ++it)
    {
        GameObject* next = LiveGameObject(*it);
        if (next == nullptr)
            continue;
        std::vector<Component*> components;
        for (const GameObject::ComponentPair& entry : next->GetComponentContainer())
            components.push_back(entry.component.Resolve());
        for (Component* component : components)
            DestroySingleObject(component);
        DestroySingleObject(next);
    }
}

void ReportRepeatedDestruction(int instanceID)
{
    LogError("Destroying object multiple times. Don't use DestroyImmediate on the same object in OnDisable or "
             "OnDestroy.",
             instanceID);
}

void DestroyComponentImmediate(Component& component, bool force)
{
    const int instanceID = component.GetInstanceID();
    ScriptingComponentBridge* bridge = GetScriptingComponentBridge();
    if (bridge != nullptr && component.IsScriptComponent() && bridge->HasReceivedDestroyNotice(component))
    {
        ReportRepeatedDestruction(instanceID);
        return;
    }
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr)
    {
        component.BeforeDestroy();
        DestroySingleObject(&component);
        return;
    }
    if (gameObject->IsDestroying())
    {
        ReportRepeatedDestruction(instanceID);
        return;
    }
    std::string error;
    if (!force && !CanRemoveComponent(component, &error))
    {
        LogError(error, instanceID);
        return;
    }
    // The component's own callbacks may destroy it.
    if (gameObject->IsActive())
    {
        component.Deactivate(Zorvo::kWillDestroySingleComponentDeactivate);
        if (Object::IDToPointer(instanceID) != &component)
            return;
    }
    component.BeforeDestroy();
    if (Object::IDToPointer(instanceID) != &component)
        return;
    const int index = gameObject->GetComponentIndex(&component);
    if (index == -1)
        LogError("Component Removing internal failure");
    else
        gameObject->RemoveComponentAtIndex(index);
    DestroySingleObject(&component);
}
} // namespace

Component* AddComponent(GameObject& gameObject, int classID, Object* script, std::string* error)
{
    if (Object::GetClassInfo(classID) == nullptr || !Object::IsDerivedFromClassID(classID, Component::kClassID))
    {
        SetError(error, FormatString("Can't add component because '%s' is not derived from Component.", ClassName(classID)));
        return nullptr;
    }
    if (gameObject.CountDerivedComponents(classID) >= 1 && !DoesComponentAllowMultiple(classID))
    {
        SetError(error, FormatString("Can't add component '%s' to %s because such a component is already added to the "
                                     "game object!",
                                     ClassName(classID), gameObject.GetName().c_str()));
        return nullptr;
    }
    if (gameObject.TestHideFlag(kGeneratedPrefabHideFlag) && gameObject.IsPersistent())
    {
        SetError(error, FormatString("Can't add component '%s' to %s because the game object is a generated prefab and "
                                     "can only be modified through an AssetPostprocessor.",
                                     ClassName(classID), gameObject.GetName().c_str()));
        return nullptr;
    }
    // Copied: adding a required component may grow the table.
    const std::vector<int> required = GetRequiredComponentClasses(classID);
    for (int requiredClassID : required)
    {
        if (gameObject.CountDerivedComponents(requiredClassID) == 0 &&
            !AddRequiredComponent(gameObject, requiredClassID, nullptr))
            return nullptr;
    }
    if (classID == kMonoBehaviourClassID && !CheckScriptCanBeAdded(gameObject, script, error))
        return nullptr;
    if (Object::GetClassInfo(classID)->isAbstract)
    {
        SetError(error, FormatString("Cannot add component of type '%s' because it is abstract. Add component of type "
                                     "that is derived from '%s' instead.",
                                     ClassName(classID), ClassName(classID)));
        return nullptr;
    }
    return AddComponentUnchecked(gameObject, classID, script, error);
}

bool CheckRequiredClassIsConcrete(GameObject& gameObject, int classID, std::string* error)
{
    const ClassInfo* info = Object::GetClassInfo(classID);
    if (info == nullptr || !info->isAbstract)
        return true;
    std::vector<int> concreteClasses;
    Object::FindAllDerivedClasses(classID, concreteClasses, true);
    std::string names;
    for (int concrete : concreteClasses)
    {
        if (!names.empty())
            names += " or ";
        names += "'" + Object::ClassIDToString(concrete) + "'";
    }
    SetError(error, FormatString("Adding component failed. Add required component of type %s to the game object '%s' "
                                 "first.",
                                 names.c_str(), gameObject.GetName().c_str()));
    return false;
}

Component* AddComponentUnchecked(GameObject& gameObject, int classID, Object* script, std::string* error)
{
    auto* component = static_cast<Component*>(CreateObjectFromClassID(classID, 0, kMemBaseObject, CreateLocked));
    if (component == nullptr)
    {
        SetError(error, FormatString("Can't add component because the component '%s' can't be produced.", ClassName(classID)));
        return nullptr;
    }
    component->Reset();
    gameObject.AddComponentInternal(component);
    if (component->IsScriptComponent())
    {
        if (ScriptingComponentBridge* bridge = GetScriptingComponentBridge())
            bridge->SetScript(*component, script != nullptr ? script->GetInstanceID() : 0);
    }
    component->Reset();
    component->PostReset();
    component->AfterLoad(Zorvo::kInstantiateOrCreateFromCode);
    return component;
}

Component* AddComponentByName(GameObject& gameObject, const std::string& className, std::string* error)
{
    const size_t prefixLength = sizeof(kEnginePrefix) - 1;
    const std::string name = className.compare(0, prefixLength, kEnginePrefix) == 0 ? className.substr(prefixLength)
                                                                                     : className;
    const int classID = Object::StringToClassID(name);
    if (classID != -1 && Object::IsDerivedFromClassID(classID, Component::kClassID))
        return AddComponent(gameObject, classID, nullptr, error);
    ScriptingComponentBridge* bridge = GetScriptingComponentBridge();
    if (Object* script = bridge != nullptr ? bridge->FindScriptByClassName(name) : nullptr)
        return AddComponent(gameObject, kMonoBehaviourClassID, script, error);
    if (classID == -1)
        SetError(error, FormatString("Can't add component because class '%s' doesn't exist!", name.c_str()));
    else
        SetError(error, FormatString("Can't add component because '%s' is not derived from Component.", name.c_str()));
    return nullptr;
}

void AddComponents(GameObject& gameObject, std::initializer_list<const char*> classNames)
{
    for (const char* name : classNames)
    {
        if (name == nullptr)
            return;
        std::string error;
        if (AddComponentByName(gameObject, name, &error) == nullptr)
            LogError(error);
    }
}

GameObject* CreateGameObjectWithHideFlags(const std::string& name, bool activate, int hideFlags,
                                          std::initializer_list<const char*> classNames)
{
    auto* gameObject = static_cast<GameObject*>(
        ProduceObject<GameObject>(kMemBaseObject, "Runtime/GameCode/GameObjectUtility", __LINE__));
    if (gameObject == nullptr)
        return nullptr;
    Object::AllocateAndAssignInstanceID(gameObject);
    gameObject->SetHideFlags(hideFlags);
    gameObject->Reset();
    gameObject->SetName(name);
    gameObject->AfterLoad(Zorvo::kInstantiateOrCreateFromCode);
    if (activate)
        gameObject->Activate();
    AddComponents(*gameObject, classNames);
    return gameObject;
}

GameObject* CreateGameObjectWithComponents(const std::string& name, std::initializer_list<const char*> classNames)
{
    return CreateGameObjectWithHideFlags(name, true, HideNone, classNames);
}

bool CanRemoveComponent(Component& component, std::string* error)
{
    GameObject* gameObject = component.GetGameObjectPtr();
    if (gameObject == nullptr || gameObject->GetComponentIndex(&component) == -1)
        return false;
    if (component.GetClassID() == Transform::kClassID)
    {
        SetError(error, "Can't destroy Transform component. If you want to destroy the game object please call "
                        "'Destroy' on the game object instead. Destroying the transform component is not allowed.");
        return false;
    }
    const std::string dependants = ListDependants(*gameObject, component);
    if (dependants.empty())
    {
        SetError(error, std::string());
        return true;
    }
    SetError(error, FormatString("Can't remove %s because %s depends on it",
                                 GetComponentDisplayName(GetScriptingComponentBridge(), component).c_str(),
                                 dependants.c_str()));
    return false;
}

void DestroyObjectImmediate(Object* object, bool force)
{
    if (IsDestroyImmediateForbidden())
    {
        LogError(FormatString("Destroying object immediately is not permitted during %s. You must use Destroy instead.",
                              GetDestroyImmediateForbiddenDuring())
                     .c_str(),
                 object != nullptr ? object->GetInstanceID() : 0);
        return;
    }
    if (object == nullptr)
        return;
    if (Object::IsDerivedFrom(*object, Component::kClassID))
    {
        DestroyComponentImmediate(static_cast<Component&>(*object), force);
        return;
    }
    if (Object::IsDerivedFrom(*object, GameObject::kClassID))
    {
        auto& gameObject = static_cast<GameObject&>(*object);
        if (gameObject.IsDestroying())
            ReportRepeatedDestruction(gameObject.GetInstanceID());
        else
            DestroyGameObjectHierarchy(gameObject);
        return;
    }
    if (object->GetClassID() == kAssetBundleClassID)
    {
        LogError("Destroying AssetBundle directly is not permitted.\nUse AssetBundle.UnloadBundle to destroy an asset "
                 "bundle.",
                 object->GetInstanceID());
        return;
    }
    DestroySingleObject(object);
}

void DestroyGameObjectHierarchy(GameObject& gameObject)
{
    SendDestroyNotices(gameObject);
    if (Transform* transform = gameObject.FindComponentExact<Transform>())
        transform->RemoveFromParent();
    DestroyHierarchyObjects(gameObject);
}

void ResetAndAwake(Object& object)
{
    object.Reset();
    object.PostReset();
    object.AfterLoad(Zorvo::kDefaultAfterLoad);
}

void DeleteGameObjectAndComponentsNoLock(GameObject& gameObject)
{
    LockObjectCreation();
    for (const GameObject::ComponentPair& entry : gameObject.GetComponentContainer())
    {
        // Entries that refer to objects not loaded are skipped.
        if (Object* component = Object::IDToPointerNoLock(entry.component.GetInstanceID()))
            Object::DeleteNoLock(component);
    }
    Object::DeleteNoLock(&gameObject);
    UnlockObjectCreation();
}

void FindGameObjectsWithTag(int tag, std::vector<GameObject*>& gameObjects)
{
    for (ListNode<GameObject>& node : Zorvo::GetActiveGameObjectLists().tagged)
    {
        if (node->GetTag() == tag)
            gameObjects.push_back(node.GetData());
    }
}

GameObject* FindGameObjectWithTag(int tag)
{
    for (ListNode<GameObject>& node : Zorvo::GetActiveGameObjectLists().tagged)
    {
        if (node->GetTag() == tag)
            return node.GetData();
    }
    return nullptr;
}

Behaviour* FindMainCamera()
{
    for (ListNode<GameObject>& node : Zorvo::GetActiveGameObjectLists().tagged)
    {
        if (node->GetTag() != kMainCameraTag)
            continue;
        auto* camera = static_cast<Behaviour*>(node->FindComponent(kCameraClassID));
        if (camera != nullptr && camera->GetEnabled())
            return camera;
    }
    return nullptr;
}

void BroadcastMessageToAllGameObjects(const MessageIdentifier& message, MessageData data)
{
    std::vector<int> instanceIDs;
    Object::FindAllDerivedObjects(GameObject::kClassID, &instanceIDs, true);
    std::vector<int> active;
    for (int instanceID : instanceIDs)
    {
        auto* gameObject = static_cast<GameObject*>(Object::IDToPointer(instanceID));
        if (gameObject != nullptr && gameObject->IsActive())
            active.push_back(instanceID);
    }
    for (int instanceID : active)
    {
        // Receivers may destroy or deactivate any game object.
        auto* gameObject = static_cast<GameObject*>(Object::IDToPointer(instanceID));
        if (gameObject != nullptr && gameObject->IsActive())
            gameObject->SendMessageToComponents(message, data);
    }
}

Component* FindComponentByClassOrScript(GameObject& gameObject, int classID, Object* script)
{
    if (classID != kMonoBehaviourClassID)
        return gameObject.FindComponent(classID);
    ScriptingComponentBridge* bridge = GetScriptingComponentBridge();
    if (script == nullptr || bridge == nullptr)
        return nullptr;
    MonoClass* scriptClass = bridge->DescribeScript(*script).runtimeClass;
    if (scriptClass == nullptr)
        return nullptr;
    for (const GameObject::ComponentPair& entry : gameObject.GetComponentContainer())
    {
        if (!Object::IsDerivedFromClassID(entry.classID, kMonoBehaviourClassID))
            continue;
        Component* component = entry.component.Resolve();
        MonoClass* managedClass = component != nullptr ? bridge->GetManagedObjectClass(*component) : nullptr;
        if (managedClass != nullptr && bridge->IsSameOrSubclass(managedClass, scriptClass))
            return component;
    }
    return nullptr;
}

std::string GetObjectDescription(Object* object)
{
    if (object == nullptr)
        return "null";
    std::string type = kEnginePrefix + Object::GetClassName(*object);
    ScriptingComponentBridge* bridge = GetScriptingComponentBridge();
    if (bridge != nullptr && object->IsScriptComponent())
    {
        if (Object* script = bridge->GetScriptOfComponent(static_cast<Component&>(*object)))
            type = bridge->GetScriptFullClassName(*script);
    }
    return FormatString("%s (%s)", object->GetName().c_str(), type.c_str());
}
