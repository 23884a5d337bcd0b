#pragma once

// What the component rules and the scripting API's creation helpers need of
// the scripting runtime. The scripting manager installs one bridge at
// start-up; without one, script components cannot be added or found, and
// scripts add no requirements.

#include <string>
#include <vector>

#include "Runtime/BaseClasses/BaseObject.h"

// The scripting runtime's own spelling, so its headers can be included beside this one.
typedef struct _MonoClass MonoClass;

namespace Zorvo
{
class Component;
}

class ScriptingComponentBridge
{
public:
    // What AddComponent checks of a script asset before attaching it.
    struct ScriptFacts
    {
        int classStatus = -1; // the script's class kind: -1, 0, 1, 2, 4 or 5
        bool isEditorScript = false;
        MonoClass* runtimeClass = nullptr;
        bool isInterface = false; // type attribute bit 0x20
        bool isGeneric = false;   // a generic type definition or an instantiation of one
    };

    virtual ~ScriptingComponentBridge() = default;

    virtual ScriptFacts DescribeScript(Object& script) = 0;
    // The non-null classes of the required-component attributes of a script class, in order.
    virtual std::vector<MonoClass*> GetRequiredComponents(MonoClass* scriptClass) = 0;
    // The class registered for the component's class ID, or for a script component its script's class.
    virtual MonoClass* GetComponentClass(Zorvo::Component& component) = 0;
    virtual bool IsSameOrSubclass(MonoClass* klass, MonoClass* baseClass) = 0;
    virtual std::string GetClassName(MonoClass* klass) = 0;
    virtual std::string GetClassNamespace(MonoClass* klass) = 0;

    // The script set of the scripting manager.
    virtual Object* FindScriptWithClass(MonoClass* klass) = 0;
    virtual Object* FindScriptByClassName(const std::string& className) = 0;
    virtual Object* FindOrCreateScriptForClass(MonoClass* klass) = 0;
    virtual std::string GetScriptFullClassName(Object& script) = 0;

    // Script components.
    virtual Object* GetScriptOfComponent(Zorvo::Component& component) = 0;
    virtual void SetScript(Zorvo::Component& component, int scriptInstanceID) = 0;
    virtual bool HasReceivedDestroyNotice(Zorvo::Component& component) = 0;
    // The class of the component's managed object; null when it has none.
    virtual MonoClass* GetManagedObjectClass(Zorvo::Component& component) = 0;
    // A script component without a game object, before it is unloaded: true when it still
    // stands afterwards (its managed object lives, or it had none), so it may be deleted.
    virtual bool CallOnDisable(Zorvo::Component& component) = 0;
    // A new managed object for a script component whose old one was collected.
    virtual void RecreateScriptInstance(Zorvo::Component& component) = 0;

    // Managed side of the creation helpers.
    virtual MonoClass* GetClassOfType(MonoObject* systemType) = 0;
    // True for classes of the engine's scripting assembly that are not script classes.
    virtual bool IsNativeEngineClass(MonoClass* klass) = 0;
    // Created when the object has none yet.
    virtual MonoObject* GetOrCreateScriptingObject(Object& object) = 0;
};

// Null uninstalls.
void SetScriptingComponentBridge(ScriptingComponentBridge* bridge);
ScriptingComponentBridge* GetScriptingComponentBridge();
