#pragma once

// The asset that stands for one script class: its names, its execution order,
// and once the assemblies are loaded the resolved class, the script kind, the
// method-name map and the method cache shared by every component of the script.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <mono/metadata/object-forward.h>

#include "Runtime/TextAsset/TextAsset.h"

enum MonoScriptKind
{
    kScriptKindNotInitialized = -1,
    kScriptKindBehaviour = 0,
    kScriptKindScriptableObject = 1,
    kScriptKindWrongBaseClass = 2,
    kScriptKindClassNotFound = 4,
    kScriptKindAbstractClass = 5
};

// The fixed slots of the method cache; message m lives at kMethodCacheMessageSlots + m.
enum MethodCacheSlot
{
    kSlotUpdate = 0,
    kSlotLateUpdate,
    kSlotFixedUpdate,
    kSlotAwake,
    kSlotStart,
    kSlotMain,
    kSlotOnRenderObject,
    kSlotOnEnable,
    kSlotOnDisable,
    kSlotOnDisableINTERNAL,
    kSlotCoroutineStart,
    kSlotCoroutineMain,
    kSlotOnRenderImage,
    kSlotOnDrawGizmos,
    kSlotOnGUI,
    kSlotOnValidate,
    kSlotOnSerializeNetworkView,
    kSlotOnNetworkInstantiate,
    kSlotOnDestroy,
    kSlotOnAudioFilterRead,
    kMethodCacheMessageSlots
};

class MonoScript : public TextAsset
{
    ZORVO_DECLARE_OBJECT_CLASS(MonoScript, TextAsset, 115, false)
    ZORVO_DECLARE_SERIALIZE(MonoScript)
public:
    explicit MonoScript(MemoryLabel label);
    ~MonoScript() override;

    void AfterLoadPrepare() override;
    void AfterLoad(int mode) override;
    bool SkipsReferenceScan() const override { return true; }
    const std::string& GetDeclaredName() const override { return m_ClassName; }

    void Rebuild();
    bool RebuildFromClass(MonoClass* klass);
    void InitFromClass(MonoClass* klass);

    MonoMethod* FindMethod(const char* name) const;
    const std::vector<MonoMethod*>& GetMethodCache() const { return m_MethodCache; }
    const std::vector<void*>& GetEntryPoints() const { return m_EntryPoints; }

    MonoClass* GetClass() const { return m_Class; }
    int GetScriptType() const { return m_ScriptKind; }
    int GetExecutionOrder() const { return m_ExecutionOrder; }
    void SetExecutionOrder(int order) { m_ExecutionOrder = order; }
    uint32_t GetPropertiesHash() const { return m_PropertiesHash; }
    const std::string& GetScriptClassName() const { return m_ClassName; }
    const std::string& GetNameSpace() const { return m_Namespace; }
    const std::string& GetAssemblyName() const { return m_AssemblyName; }
    std::string GetScriptFullClassName() const;
    bool IsEditorScript() const { return m_IsEditorScript; }
    // Names the class; used by content that is built at run time and by tests.
    void SetClassNames(const std::string& className, const std::string& nameSpace, const std::string& assemblyName);

private:
    struct NameLess
    {
        bool operator()(const std::string& a, const std::string& b) const { return a < b; }
    };

    void ClearMethodMap();
    void BuildMethodMap(MonoClass* klass);
    void BuildMethodCache();
    MonoMethod* CheckFixedSlotMethod(int slot, MonoMethod* method) const;
    MonoMethod* CheckMessageMethod(int messageID, MonoMethod* method) const;
    bool CheckMethodParameters(MonoMethod* method, const std::vector<MonoClass*>& expected) const;
    void ReportScriptError(const std::string& message) const;

    int m_ExecutionOrder;
    uint32_t m_PropertiesHash;
    std::string m_ClassName;
    std::string m_Namespace;
    std::string m_AssemblyName;
    bool m_IsEditorScript;

    MonoClass* m_Class;
    int m_ScriptKind;
    std::map<std::string, MonoMethod*, NameLess> m_Methods;
    std::vector<MonoMethod*> m_MethodCache;
    std::vector<void*> m_EntryPoints;
};

// A script asset made at run time for a class that has none; registered with the manager.
MonoScript* CreateMonoScriptForScriptingClass(MonoClass* klass);

// Called with the name of every script method that carries the "RPC"
// attribute as its class is set up; null turns it off.
using RPCMethodHook = void (*)(const char* name);
void SetRPCMethodHook(RPCMethodHook hook);

// Method finders walking from the class to its root; the first match wins.
MonoMethod* FindScriptingMethodByName(MonoClass* klass, const char* name, bool isStatic);
MonoMethod* FindScriptingMethodBySuffix(MonoClass* klass, const char* suffix);
MonoMethod* FindParameterlessScriptingMethod(MonoClass* klass, const char* name);

ZORVO_DECLARE_CLASS_REGISTRATION(MonoScript);
