#pragma once

// The scripting runtime's side of the component rules: what AddComponent and
// the component lookups need to know of script classes, script assets and
// script components. The scripting manager installs it while it exists.

#include "Runtime/GameCode/ScriptingComponentBridge.h"

class MonoComponentBridge : public ScriptingComponentBridge
{
public:
    ScriptFacts DescribeScript(Object& script) override;
    // The script class's required-component attributes, read by the engine assembly's attribute helper.
    std::vector<MonoClass*> GetRequiredComponents(MonoClass* scriptClass) override;
    MonoClass* GetComponentClass(Zorvo::Component& component) override;
    bool IsSameOrSubclass(MonoClass* klass, MonoClass* baseClass) override;
    std::string GetClassName(MonoClass* klass) override;
    std::string GetClassNamespace(MonoClass* klass) override;

    Object* FindScriptWithClass(MonoClass* klass) override;
    Object* FindScriptByClassName(const std::string& className) override;
    Object* FindOrCreateScriptForClass(MonoClass* klass) override;
    std::string GetScriptFullClassName(Object& script) override;

    Object* GetScriptOfComponent(Zorvo::Component& component) override;
    void SetScript(Zorvo::Component& component, int scriptInstanceID) override;
    bool HasReceivedDestroyNotice(Zorvo::Component& component) override;
    MonoClass* GetManagedObjectClass(Zorvo::Component& component) override;
    bool CallOnDisable(Zorvo::Component& component) override;
    void RecreateScriptInstance(Zorvo::Component& component) override;

    MonoClass* GetClassOfType(MonoObject* systemType) override;
    bool IsNativeEngineClass(MonoClass* klass) override;
    MonoObject* GetOrCreateScriptingObject(Object& object) override;
};
