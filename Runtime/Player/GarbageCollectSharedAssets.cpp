#include "Runtime/Player/GarbageCollectSharedAssets.h"

// Sections: markers, the collector and propagation, the managed pass,
// the sweep, statistics, the collection.

#include <chrono>
#include <map>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/mono-gc.h>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Bundles/AssetBundle.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GUI/GUIEventManager.h"
#include "Runtime/GameCode/ScriptingComponentBridge.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/RemapPPtrTransfer.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Markers: bits 4-11 of the hide-flags word, cleared by every collection.
enum Marker
{
    kReached = 1,
    kRetained = 2,
    kScriptInstanceLost = 4,
    kManagedReferenced = 8
};

const int kTransformClassID = 4;
const uint32_t kUnloadScanTransferFlags = 0x2002000;

bool HasMarker(const Object& object, int marker)
{
    return (object.GetTemporaryMarker() & marker) != 0;
}

void AddMarker(Object& object, int marker)
{
    object.SetTemporaryMarker(object.GetTemporaryMarker() | marker);
}

int DebugUnloadMode()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr ? settings->debugUnloadMode : 0;
}

const char* ClassNameOf(const Object& object)
{
    return Object::GetClassName(object).c_str();
}

class GarbageCollector : public GenerateIDFunctor
{
public:
    explicit GarbageCollector(int debugMode) : m_DebugMode(debugMode) {}

    int GenerateInstanceID(int instanceID, uint32_t) override
    {
        Object* object = Object::IDToPointerNoLock(instanceID);
        if (object != nullptr && !HasMarker(*object, kReached))
            Mark(*object);
        return instanceID;
    }

    void Mark(Object& object)
    {
        if (object.SkipsReferenceScan())
        {
            AddMarker(object, kReached | kRetained);
            return;
        }
        AddMarker(object, kReached);
        m_Stack.push_back(&object);
    }

    // Explicit stack: object graphs can be far deeper than the thread's stack.
    void Propagate(const std::vector<Object*>& roots, bool treatSceneGameObjects)
    {
        for (Object* root : roots)
        {
            if (m_DebugMode > 1)
                PrintConsole("Root %s %s\n", ClassNameOf(*root), root->GetName().c_str());
            auto* gameObject = CastObject<Zorvo::GameObject>(root);
            if (gameObject != nullptr && treatSceneGameObjects && !gameObject->IsPersistent())
                MarkSceneGameObject(*gameObject);
            else if (!HasMarker(*root, kReached))
                Mark(*root);
        }
        while (!m_Stack.empty())
        {
            Object* object = m_Stack.back();
            m_Stack.pop_back();
            if (m_DebugMode > 1)
                PrintConsole("Dependency %s %s\n", ClassNameOf(*object), object->GetName().c_str());
            PPtrRemapTransfer transfer(kUnloadScanTransferFlags, false);
            transfer.SetGenerateIDFunctor(this);
            object->VirtualTransfer(transfer);
            AddMarker(*object, kReached | kRetained);
        }
    }

private:
    void MarkSceneGameObject(Zorvo::GameObject& gameObject)
    {
        AddMarker(gameObject, kReached | kRetained);
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            Zorvo::Component& component = gameObject.GetComponentAtIndex(i);
            if (HasMarker(component, kReached))
                continue;
            // A transform's references are the hierarchy, which the scene roots cover.
            if (component.GetClassID() == kTransformClassID)
                AddMarker(component, kReached | kRetained);
            else
                Mark(component);
        }
    }

    std::vector<Object*> m_Stack;
    int m_DebugMode;
};

struct LoadedObjects
{
    std::vector<Object*> wrappers;
    std::vector<int> gameObjects;
    std::vector<Object*> roots;
};

LoadedObjects ClearMarkersAndFindRoots()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(Object::kClassID, &objects, false);
    LoadedObjects loaded;
    for (Object* object : objects)
    {
        object->SetTemporaryMarker(0);
        if (object->GetCachedScriptingObject() != nullptr)
            loaded.wrappers.push_back(object);
        const bool isGameObject = Object::IsDerivedFrom(*object, Zorvo::GameObject::kClassID);
        if (isGameObject)
            loaded.gameObjects.push_back(object->GetInstanceID());
        const bool dontSave = object->TestHideFlag(DontSave);
        if (isGameObject ? !object->IsPersistent() || dontSave
                         : object->GetClassID() == AssetBundle::kClassID || dontSave)
            loaded.roots.push_back(object);
    }
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        if (Object* manager = GetManagerFromContext(slot))
            loaded.roots.push_back(manager);
    }
    return loaded;
}

bool IsRetainedScriptComponent(const Object& object)
{
    return object.IsScriptComponent() && HasMarker(object, kRetained);
}

// Wrappers survive the scripting collection only when managed code holds them.
void MarkManagedReferences(GarbageCollector& collector, const std::vector<Object*>& wrappers, bool includeManaged,
                           int debugMode)
{
    for (Object* object : wrappers)
    {
        if (!IsRetainedScriptComponent(*object))
            object->WeakenScriptingObjectHandle();
    }
    CollectScriptingGarbage();
    for (Object* object : wrappers)
    {
        if (IsRetainedScriptComponent(*object))
            continue;
        if (object->StrengthenScriptingObjectHandle() && includeManaged)
        {
            if (debugMode > 1)
                PrintConsole("Mono references %s (%s)", object->GetName().c_str(), ClassNameOf(*object));
            if (debugMode >= 1 && !HasMarker(*object, kRetained))
                AddMarker(*object, kManagedReferenced);
            if (!HasMarker(*object, kReached))
                collector.Mark(*object);
        }
        if (object->IsScriptComponent() && object->GetCachedScriptingObject() == nullptr)
            AddMarker(*object, kScriptInstanceLost);
    }
}

void DeleteUnreachedGameObjects(const std::vector<int>& gameObjects)
{
    for (int instanceID : gameObjects)
    {
        auto* gameObject = CastObject<Zorvo::GameObject>(Object::IDToPointerNoLock(instanceID));
        if (gameObject != nullptr && !HasMarker(*gameObject, kRetained))
            DeleteGameObjectAndComponentsNoLock(*gameObject);
    }
}

void PrintUnloading(const Object& object)
{
    PrintConsole("Unloading %s (%s)\n", object.GetName().c_str(), ClassNameOf(object));
}

// A script component the scripting collector took the managed object of, but that is
// still in use, gets a new one (on a game object) and is read again from its file.
void ReloadScriptComponents(const std::vector<int>& reloadList)
{
    PersistentManager* persistentManager = GetPersistentManagerPtr();
    for (int instanceID : reloadList)
    {
        auto* component = CastObject<Zorvo::Component>(FindOrLoadObject(instanceID));
        if (component == nullptr)
            continue;
        if (component->GetGameObjectPtr() == nullptr)
            Object::DeleteNoLock(component);
        else if (persistentManager != nullptr)
            persistentManager->ReloadFromDisk(*component);
    }
}

void SweepUnretainedObjects(int debugMode)
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(Object::kClassID, &objects, false);
    std::vector<int> scriptUnloadList;
    std::vector<int> reloadList;
    std::vector<int> objectUnloadList;
    ScriptingComponentBridge* scripting = GetScriptingComponentBridge();
    for (Object* object : objects)
    {
        const bool retained = HasMarker(*object, kRetained);
        auto* script = object->IsScriptComponent() ? static_cast<Zorvo::Component*>(object) : nullptr;
        if (script != nullptr && script->GetGameObjectPtr() == nullptr && !retained)
            scriptUnloadList.push_back(object->GetInstanceID());
        else if (script != nullptr && HasMarker(*object, kScriptInstanceLost))
        {
            if (script->GetGameObjectPtr() != nullptr && scripting != nullptr)
                scripting->RecreateScriptInstance(*script);
            reloadList.push_back(object->GetInstanceID());
        }
        else if (retained)
            continue;
        else if (Object::IsDerivedFrom(*object, Zorvo::GameObject::kClassID))
            ReportMessage("Marking game object for unloading BUG", 0, __FILE__, __LINE__, kLogFlagError,
                          object->GetInstanceID(), 0);
        else
            objectUnloadList.push_back(object->GetInstanceID());
    }
    for (int instanceID : scriptUnloadList)
    {
        auto* script = static_cast<Zorvo::Component*>(Object::IDToPointerNoLock(instanceID));
        if (script == nullptr)
            continue;
        if (debugMode > 1)
            PrintUnloading(*script);
        // OnDisable may destroy it; only one that still stands is deleted here.
        if (scripting == nullptr || scripting->CallOnDisable(*script))
            Object::DeleteNoLock(script);
    }
    ReloadScriptComponents(reloadList);
    UnloadObjects(objectUnloadList, Object::kClassID);
}

// What stays loaded and why, per class and per kind of owner.
void PrintStatistics()
{
    PersistentManager* persistentManager = GetPersistentManagerPtr();
    std::vector<Object*> objects;
    Object::FindObjectsOfType(Object::kClassID, &objects, false);
    std::map<int, int> countPerClass;
    int builtin = 0, dontSave = 0, assets = 0, managedOnly = 0, both = 0, nativeOnly = 0, scene = 0;
    for (Object* object : objects)
    {
        const std::string path =
            persistentManager != nullptr ? persistentManager->GetPathName(object->GetInstanceID()) : std::string();
        if (path == "library/zorvo editor resources" || path == "library/zorvo default resources")
        {
            ++builtin;
            continue;
        }
        ++countPerClass[object->GetClassID()];
        if (object->TestHideFlag(DontSave))
            ++dontSave;
        else if (object->IsPersistent())
        {
            ++assets;
            if (object->GetCachedScriptingObject() == nullptr)
                ++nativeOnly;
            else if (HasMarker(*object, kManagedReferenced))
                ++managedOnly;
            else
                ++both;
        }
        else
            ++scene;
    }
    PrintConsole("\n\nDumping class types:\n");
    for (const auto& [classID, count] : countPerClass)
        PrintConsole("\tClass: %s Count: %d\n", Object::ClassIDToString(classID).c_str(), count);
    PrintConsole("\n\n --- Resources.UnloadUnusedAssets overview\n");
    PrintConsole("Assets: %d (In memory because a script or component references it)\n", assets);
    PrintConsole("\tReferenced by Managed: %d Native: %d Both: %d\n", managedOnly, nativeOnly, both);
    PrintConsole("Scene Objects: %d (Does it increase? User probably called DontDestroyOnLoad) \n", scene);
    PrintConsole("Builtin resources: %d (Referenced by scene objects, they are never unloaded by design. Maximum 2-3 "
                 "mb)\n",
                 builtin);
    PrintConsole("Objects with HideFlags.DontSave: %d\n", dontSave);
}

int LiveObjectCount()
{
    return Object::FindAllDerivedObjects(Object::kClassID, nullptr, false);
}
} // namespace

void CollectScriptingGarbage()
{
    if (mono_get_root_domain() != nullptr)
        mono_gc_collect(mono_gc_max_generation());
}

void UnloadObjects(const std::vector<int>& instanceIDs, int classID)
{
    const int debugMode = DebugUnloadMode();
    for (int instanceID : instanceIDs)
    {
        Object* object = Object::IDToPointerNoLock(instanceID);
        if (object == nullptr || !Object::IsDerivedFrom(*object, classID))
            continue;
        if (HasMarker(*object, kRetained) || object->TestHideFlag(DontSave))
            continue;
        if (debugMode > 1)
            PrintUnloading(*object);
        Object::DeleteNoLock(object);
    }
}

void UnloadUnusedAssets(bool includeManagedReferences)
{
    const auto start = std::chrono::steady_clock::now();
    const int debugMode = DebugUnloadMode();
    const int countBefore = LiveObjectCount();
    if (GUIEventManager* gui = includeManagedReferences ? GetGUIEventManagerPtr() : nullptr)
        gui->ClearCachedLayouts();

    LoadedObjects loaded = ClearMarkersAndFindRoots();
    GarbageCollector collector(debugMode);
    collector.Propagate(loaded.roots, true);
    MarkManagedReferences(collector, loaded.wrappers, includeManagedReferences, debugMode);
    collector.Propagate(std::vector<Object*>(), false);

    // The persistent manager's lock comes before the creation lock: a loading
    // thread takes them in that order.
    PersistentManager* persistentManager = GetPersistentManagerPtr();
    if (persistentManager != nullptr)
        persistentManager->Lock();
    LockObjectCreation();
    DeleteUnreachedGameObjects(loaded.gameObjects);
    SweepUnretainedObjects(debugMode);
    if (debugMode > 0)
        PrintStatistics();
    const int countAfter = LiveObjectCount();
    if (persistentManager != nullptr)
        persistentManager->UnloadNonDirtyStreams();
    UnlockObjectCreation();
    if (persistentManager != nullptr)
        persistentManager->Unlock();

    const float milliseconds = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - start).count();
    PrintConsole("\nUnloading %d unused Assets to reduce memory usage. Loaded Objects now: %d. Operation took %f ms.\n",
                 countBefore - countAfter, countAfter, static_cast<double>(milliseconds));
}
