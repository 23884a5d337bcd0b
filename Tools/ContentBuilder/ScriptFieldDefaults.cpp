#include "Tools/ContentBuilder/ScriptFieldDefaults.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Mono/MonoBehaviourSerialization.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Serialize/StreamedBinaryWrite.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
struct ScriptAssemblies
{
    std::string managedFolder;
    std::vector<std::string> names;
    std::span<const ScriptingCallEntry> internalCalls;
    bool started = false;
    MonoManager* manager = nullptr;
};

ScriptAssemblies& Assemblies()
{
    static ScriptAssemblies assemblies;
    return assemblies;
}

// The manager over the loaded assemblies; null when there are none or they do not load.
MonoManager* LoadedScripts(std::string& error)
{
    ScriptAssemblies& assemblies = Assemblies();
    if (assemblies.started || assemblies.names.empty())
    {
        if (assemblies.started && assemblies.manager == nullptr)
            error = "the script assemblies in '" + assemblies.managedFolder + "' do not load";
        return assemblies.manager;
    }
    assemblies.started = true;
    error = "the script assemblies in '" + assemblies.managedFolder + "' do not load";
    if (!MonoManager::InitializeMonoRuntime({assemblies.managedFolder}, assemblies.managedFolder,
                                            assemblies.internalCalls))
        return nullptr;
    auto* manager = static_cast<MonoManager*>(CreateObjectFromClassID(MonoManager::kClassID, 0, kMemDefault, CreateLocked));
    if (manager == nullptr)
        return nullptr;
    SetManagerInContext(ManagerContext::kMonoManager, manager);
    // As the player lists them: the engine, an unused slot, then the scripts.
    std::vector<std::string>& names = manager->GetAssemblyNames();
    names = {assemblies.names.front(), ""};
    names.insert(names.end(), assemblies.names.begin() + 1, assemblies.names.end());
    // The manager finds them under Managed/ of the base folder, as in a bundle.
    // Only loaded, not reloaded: the objects built so far have no script instances to let go.
    const std::string baseFolder = GetBaseFolder();
    SetBaseFolder(PathWithoutLastComponent(assemblies.managedFolder));
    manager->LoadAssemblies(manager->GetAvailableAssemblyMask());
    SetBaseFolder(baseFolder);
    if (manager->GetEngineImage() == nullptr)
        return nullptr;
    manager->RebuildClassIDToScriptingClass();
    manager->SetupCommonScriptingClasses();
    error.clear();
    assemblies.manager = manager;
    return manager;
}
} // namespace

void SetScriptAssemblies(const std::string& managedFolder, const std::vector<std::string>& assemblyNames,
                         std::span<const ScriptingCallEntry> internalCalls)
{
    ScriptAssemblies& assemblies = Assemblies();
    assemblies.managedFolder = managedFolder;
    assemblies.names = assemblyNames;
    assemblies.internalCalls = internalCalls;
}

bool WriteScriptFieldDefaults(const MonoScript& script, BinaryWriteTransfer& transfer, std::string& error)
{
    if (Assemblies().names.empty())
        return true;
    MonoManager* manager = LoadedScripts(error);
    if (manager == nullptr)
        return false;
    const std::string& assembly = script.GetAssemblyName();
    MonoClass* klass =
        assembly.empty()
            ? manager->FindScriptingClass(script.GetScriptClassName().c_str(), script.GetNameSpace().c_str())
            : manager->GetScriptingClassFromAssembly(script.GetScriptClassName(), script.GetNameSpace(), assembly);
    if (klass == nullptr)
        return true;
    if (MonoObject* instance = CreateConstructedScriptObject(klass))
        TransferScriptInstance(instance, klass, transfer);
    return true;
}
