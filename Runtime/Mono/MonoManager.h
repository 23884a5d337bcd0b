#pragma once

// The scripting manager: starts the scripting runtime, loads the script
// assemblies, maps engine class IDs to managed classes and keeps the set of
// script assets and the table of managed classes the engine calls.

#include <set>
#include <span>
#include <string>
#include <vector>

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Mono/ScriptingCallEntry.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"

class MonoScript;

// Abstract and without a class ID of its own: registered classes derived
// from it name GlobalGameManager as their base.
class ScriptingManager : public GlobalGameManager
{
public:
    using Super = GlobalGameManager;
    using ScriptSet = std::set<PPtr<MonoScript>>;

    explicit ScriptingManager(MemoryLabel label);
    ~ScriptingManager() override;

    virtual void RebuildClassIDToScriptingClass();
    virtual MonoObject* CreateScriptingObject(MonoClass* klass) = 0;

    MonoClass* ClassIDToScriptingClass(int classID) const;
    const CommonScriptingClasses& GetCommonClasses() const { return m_CommonClasses; }

    // The script set: lookups walk it in instance-ID order and drop dead entries.
    void RegisterMonoScript(MonoScript* script);
    MonoScript* FindMonoScriptByClassName(const std::string& name);
    MonoScript* FindMonoScriptWithClass(MonoClass* klass);
    MonoScript* FindMonoScriptByFullName(const std::string& className, const std::string& nameSpace,
                                         const std::string& assemblyName);
    const ScriptSet& GetScripts() const { return m_Scripts; }

protected:
    template<class Predicate>
    MonoScript* FindLiveScript(Predicate matches);

    ScriptSet m_Scripts;
    CommonScriptingClasses m_CommonClasses;
    std::vector<MonoClass*> m_ClassIDToClass;
};

class MonoManager : public ScriptingManager
{
    ZORVO_DECLARE_OBJECT_CLASS(MonoManager, ScriptingManager, 116, false)
    ZORVO_DECLARE_SERIALIZE(MonoManager)
public:
    enum ReloadResult
    {
        kReloadSucceeded = 0,
        kReloadAssemblyFailed = 1,
        kReloadNoEngineAssembly = 2
    };
    static constexpr int kEngineAssemblyIndex = 0;

    explicit MonoManager(MemoryLabel label);
    ~MonoManager() override;

    // Runtime start; searchFolders[0] holds the assemblies, configFolder is kept for the runtime.
    // The internal calls are registered before any assembly loads.
    static bool InitializeMonoRuntime(const std::vector<std::string>& searchFolders, const std::string& configFolder,
                                      std::span<const ScriptingCallEntry> internalCalls);

    void AfterLoad(int mode) override;
    void RebuildClassIDToScriptingClass() override;
    MonoObject* CreateScriptingObject(MonoClass* klass) override;
    virtual void SetupCommonScriptingClasses();
    void ClearCommonScriptingClasses();

    // Bit i set: load assembly i. Bit 0 always, bit 1 never, bit i >= 2 when the file exists.
    std::vector<bool> GetAvailableAssemblyMask() const;
    std::string GetAssemblyPath(int index) const;
    void LoadAssemblies(const std::vector<bool>& mask);
    ReloadResult ReloadAssembly(const std::vector<bool>& mask);

    MonoClass* GetScriptingClass(const char* name, bool optional = false);
    MonoClass* FindScriptingClass(const char* name, const char* nameSpace);
    MonoMethod* FindScriptingMethod(const char* className, const char* methodName);
    MonoMethod* GetScriptingMethod(const char* className, const char* methodName);
    MonoClass* GetScriptingClassFromAssembly(const std::string& className, const std::string& nameSpace,
                                             const std::string& assemblyName);
    int GetAssemblyIndexFromImage(MonoImage* image) const;
    int GetAssemblyIndexFromName(const std::string& name) const;
    MonoVTable* ClassIDToScriptingVTable(int classID) const;

    MonoImage* GetEngineImage() const { return m_Images.empty() ? nullptr : m_Images[kEngineAssemblyIndex]; }
    const std::vector<MonoImage*>& GetImages() const { return m_Images; }
    std::vector<std::string>& GetAssemblyNames() { return m_AssemblyNames; }

private:
    std::vector<MonoImage*> m_Images;
    std::vector<std::string> m_AssemblyNames;
    std::vector<MonoVTable*> m_ClassIDToVTable;
};

// Manager-context slot 5; the Ptr form is null before "mainData" is loaded.
ScriptingManager& GetScriptingManager();
MonoManager& GetMonoManager();
MonoManager* GetMonoManagerPtr();

// The folders given to the runtime start.
const std::vector<std::string>& GetRuntimeSearchFolders();

// Player clean-up: ends the scripting runtime; it cannot be started again in this process.
void ShutdownScriptingRuntime();

ZORVO_DECLARE_CLASS_REGISTRATION(MonoManager);
