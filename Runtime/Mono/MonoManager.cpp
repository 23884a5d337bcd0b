#include "Runtime/Mono/MonoManager.h"

#include <chrono>
#include <cstdlib>

#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/assembly.h>
#include <mono/metadata/class.h>
#include <mono/metadata/exception.h>
#include <mono/metadata/image.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/mono-config.h>
#include <mono/metadata/mono-debug.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/threads.h>

#include "Runtime/Animation/AnimationScriptFunctions.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/ScriptingObjectHandles.h"
#include "Runtime/Bundles/AssetBundleScriptLookup.h"
#include "Runtime/GameCode/ScriptingComponentBridge.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Mono/AnimationScripting.h"
#include "Runtime/Mono/FinalizerExceptionLog.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoComponentBridge.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/NativeCrashReport.h"
#include "Runtime/Player/ScriptingRuntimeShutdown.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/Word.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(MonoManager, "Runtime/Mono/MonoManager")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(MonoManager)

namespace
{
MonoComponentBridge s_ComponentBridge;

// The asset-bundle script check asks the script set of the manager in the context.
class MonoAssetBundleScriptLookup : public AssetBundleScriptLookup
{
public:
    Object* FindMonoScriptByFullName(const std::string& className, const std::string& nameSpace,
                                     const std::string& assemblyName) override
    {
        MonoManager* manager = GetMonoManagerPtr();
        return manager != nullptr ? manager->FindMonoScriptByFullName(className, nameSpace, assemblyName) : nullptr;
    }
    uint32_t GetPropertiesHash(Object& script) override
    {
        return static_cast<MonoScript&>(script).GetPropertiesHash();
    }
    std::string GetScriptFullClassName(Object& script) override
    {
        return static_cast<MonoScript&>(script).GetScriptFullClassName();
    }
};
MonoAssetBundleScriptLookup s_AssetBundleScriptLookup;
// The class libraries and machine configuration of the system's runtime.
constexpr const char* kSystemAssemblyRoot = "/usr/lib";
constexpr const char* kSystemConfigFolder = "/etc";
constexpr int kMonoBehaviourClassID = 114;
constexpr int kMonoScriptClassID = 115;

std::vector<std::string>& RuntimeSearchFolders()
{
    static std::vector<std::string> folders;
    return folders;
}

bool& RuntimeStarted()
{
    static bool started = false;
    return started;
}

// What the legacy policy still hands the runtime's hook would end the
// process. The exception is logged instead and only its thread ends; the
// runtime must not see this hook return.
void EndThreadOfUnhandledException(MonoObject* exception, void*)
{
    LogScriptThreadException(exception);
    mono_thread_exit();
}

MonoClass* FindClassForEngineClassID(int classID, MonoClass* objectClass)
{
    for (int current = classID; current != -1; current = Object::GetSuperClassID(current))
    {
        const std::string& name = Object::ClassIDToString(current);
        MonoClass* klass = FindScriptingClassInAllAssemblies("ZorvoEngine", name.c_str());
        if (klass == nullptr)
            klass = FindScriptingClassInAllAssemblies("ZorvoEditor", name.c_str());
        if (klass != nullptr && objectClass != nullptr && mono_class_is_subclass_of(klass, objectClass, true))
            return klass;
        if (current == 0)
            break;
    }
    return nullptr;
}
}

ScriptingManager::ScriptingManager(MemoryLabel label)
    : GlobalGameManager(label)
{
}

ScriptingManager::~ScriptingManager() = default;

MonoClass* ScriptingManager::ClassIDToScriptingClass(int classID) const
{
    if (classID < 0 || static_cast<size_t>(classID) >= m_ClassIDToClass.size())
        return nullptr;
    return m_ClassIDToClass[classID];
}

void ScriptingManager::RebuildClassIDToScriptingClass()
{
    std::vector<int> classIDs;
    Object::FindAllDerivedClasses(Object::kClassID, classIDs, false);
    int largest = 0;
    for (int classID : classIDs)
        largest = std::max(largest, classID);

    m_ClassIDToClass.assign(static_cast<size_t>(largest) + 1, nullptr);
    MonoClass* objectClass = FindScriptingClassInAllAssemblies("ZorvoEngine", "Object");
    for (int classID : classIDs)
        m_ClassIDToClass[classID] = FindClassForEngineClassID(classID, objectClass);
}

void ScriptingManager::RegisterMonoScript(MonoScript* script)
{
    if (script != nullptr)
        m_Scripts.insert(PPtr<MonoScript>(script));
}

template<class Predicate>
MonoScript* ScriptingManager::FindLiveScript(Predicate matches)
{
    for (auto it = m_Scripts.begin(); it != m_Scripts.end();)
    {
        MonoScript* script = *it;
        if (script == nullptr)
        {
            it = m_Scripts.erase(it);
            continue;
        }
        if (matches(*script))
            return script;
        ++it;
    }
    return nullptr;
}

MonoScript* ScriptingManager::FindMonoScriptByClassName(const std::string& name)
{
    return FindLiveScript([&](const MonoScript& script) { return script.GetScriptClassName() == name; });
}

MonoScript* ScriptingManager::FindMonoScriptWithClass(MonoClass* klass)
{
    return FindLiveScript([&](const MonoScript& script) { return script.GetClass() == klass; });
}

MonoScript* ScriptingManager::FindMonoScriptByFullName(const std::string& className, const std::string& nameSpace,
                                                       const std::string& assemblyName)
{
    return FindLiveScript([&](const MonoScript& script) {
        return script.GetScriptClassName() == className && script.GetNameSpace() == nameSpace &&
               script.GetAssemblyName() == assemblyName;
    });
}

MonoManager::MonoManager(MemoryLabel label) : ScriptingManager(label)
{
    ClearCommonScriptingClasses();
    SetScriptingComponentBridge(&s_ComponentBridge);
    SetAssetBundleScriptLookup(&s_AssetBundleScriptLookup);
}

MonoManager::~MonoManager()
{
    SetLogEntryPreprocessor(nullptr);
    if (GetScriptingComponentBridge() == &s_ComponentBridge)
        SetScriptingComponentBridge(nullptr);
    if (GetAssetBundleScriptLookup() == &s_AssetBundleScriptLookup)
        SetAssetBundleScriptLookup(nullptr);
}

template<class TransferFunction>
void MonoManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    if constexpr (TransferFunction::IsReading())
        m_Scripts.clear();
    transfer.Transfer(m_Scripts, "m_Scripts");
    transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
}

bool MonoManager::InitializeMonoRuntime(const std::vector<std::string>& searchFolders, const std::string& configFolder,
                                       std::span<const ScriptingCallEntry> internalCalls)
{
    // The runtime cannot be started twice in one process.
    if (RuntimeStarted() || searchFolders.empty())
        return false;

    for (size_t i = 0; i < searchFolders.size(); ++i)
        PrintConsole("Mono path[%d] = '%s'\n", static_cast<int>(i), searchFolders[i].c_str());

    // The Boehm collector stops the world with signals; the runtime's
    // cooperative thread states do not work with it.
    setenv("MONO_THREADS_SUSPEND", "preemptive", 0);
    mono_set_dirs(kSystemAssemblyRoot, kSystemConfigFolder);
    std::string searchPath;
    for (const std::string& folder : searchFolders)
    {
        if (!searchPath.empty())
            searchPath += ':';
        searchPath += folder;
    }
    mono_set_assemblies_path(searchPath.c_str());
    RuntimeSearchFolders() = searchFolders;

    const std::string bundleConfig = JoinPath(configFolder, "config");
    mono_config_parse(FileExists(bundleConfig) ? bundleConfig.c_str() : nullptr);
    // The legacy policy: an exception no script caught on a thread other than
    // the main one ends neither the process nor, thrown by a finalizer, the
    // finalizer thread. This build exports no setter of the policy; its
    // configuration reader is the way in.
    mono_config_parse_memory("<configuration><legacyUnhandledExceptionPolicy enabled=\"true\"/></configuration>");
    // Symbol files give the stack traces of logged exceptions their files and lines.
    mono_debug_init(MONO_DEBUG_FORMAT_MONO);

    InstallFinalizerExceptionLog();
    MonoDomain* domain = mono_jit_init_version("Zorvo Root Domain", "v4.0.30319");
    if (domain == nullptr)
        return false;
    RuntimeStarted() = true;
    InstallNativeCrashReport();
    SetScriptingRuntimeShutdown(ShutdownScriptingRuntime);
    mono_thread_set_main(mono_thread_current());
    mono_install_unhandled_exception_hook(EndThreadOfUnhandledException, nullptr);

    InstallScriptingObjectHandleFunctions();
    InstallAnimationScriptFunctions();
    for (const ScriptingCallEntry& entry : internalCalls)
        mono_add_internal_call(entry.name, entry.body);
    return true;
}

void ShutdownScriptingRuntime()
{
    SetLogEntryPreprocessor(nullptr);
    if (!RuntimeStarted())
        return;
    // The runtime's own clean-up (mono_jit_cleanup) is left out: in the Boehm
    // build it waits two seconds for its finalizer thread to park, at every
    // exit and with no thread of ours involved, and the process ends next anyway.
    mono_runtime_set_shutting_down();
    SetScriptingHandleFunctions(nullptr);
    SetAnimationScriptFunctions(nullptr);
}

const std::vector<std::string>& GetRuntimeSearchFolders()
{
    return RuntimeSearchFolders();
}

void MonoManager::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    ReloadAssembly(GetAvailableAssemblyMask());
}

std::vector<bool> MonoManager::GetAvailableAssemblyMask() const
{
    std::vector<bool> mask(m_AssemblyNames.size(), false);
    for (size_t i = 0; i < mask.size(); ++i)
    {
        if (i == 0)
            mask[i] = true;
        else if (i >= 2)
            mask[i] = FileExists(MakeAbsolutePath(GetAssemblyPath(static_cast<int>(i))));
    }
    return mask;
}

std::string MonoManager::GetAssemblyPath(int index) const
{
    return JoinPath("Managed", m_AssemblyNames[index]);
}

void MonoManager::LoadAssemblies(const std::vector<bool>& mask)
{
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
    {
        const bool requested = i < mask.size() && mask[i];
        if (!requested)
        {
            if (i < m_Images.size())
                m_Images[i] = nullptr;
            continue;
        }
        if (m_Images.size() < i + 1)
            m_Images.resize(i + 1, nullptr);
        m_Images[i] = nullptr;

        const std::string relativePath = GetAssemblyPath(static_cast<int>(i));
        const std::string absolutePath = MakeAbsolutePath(relativePath);
        std::string data;
        if (!ReadStringFromFile(&data, absolutePath))
            continue;

        MonoImageOpenStatus status = MONO_IMAGE_OK;
        MonoImage* image = mono_image_open_from_data_with_name(data.data(), static_cast<uint32_t>(data.size()), true,
                                                               &status, false, absolutePath.c_str());
        if (image == nullptr || status != MONO_IMAGE_OK)
        {
            PrintConsole("Failed loading assembly %s\n", relativePath.c_str());
            continue;
        }
        PrintConsole("Loading %s into Zorvo Child Domain\n", absolutePath.c_str());
        MonoAssembly* assembly = mono_assembly_load_from_full(image, absolutePath.c_str(), &status, false);
        if (assembly == nullptr)
            PrintConsole("Failed loading assembly '%s'\n", relativePath.c_str());
        else
            m_Images[i] = mono_assembly_get_image(assembly);
        // The loaded assembly holds its own reference to the image.
        mono_image_close(image);
    }
}

MonoManager::ReloadResult MonoManager::ReloadAssembly(const std::vector<bool>& mask)
{
    PrintConsole("Begin MonoManager ReloadAssembly\n");
    // A loading operation could otherwise create script components while the classes change.
    GetPreloadManager().FinishAllOperations();
    const auto start = std::chrono::steady_clock::now();
    CallOptionalLogHook(GetInstanceID());

    bool imagesLoaded = false;
    for (MonoImage* image : m_Images)
        imagesLoaded = imagesLoaded || image != nullptr;
    if (imagesLoaded)
        ErrorString("Reload Assembly may not be called multiple times in the player");

    std::vector<Object*> behaviours;
    Object::FindObjectsOfType(kMonoBehaviourClassID, &behaviours, false);
    for (Object* behaviour : behaviours)
        static_cast<MonoBehaviour*>(behaviour)->ReleaseScriptInstance();
    std::vector<Object*> objects;
    Object::FindObjectsOfType(Object::kClassID, &objects, false);
    for (Object* object : objects)
    {
        if (object->GetCachedScriptingObject() != nullptr)
            object->SetCachedScriptingObject(nullptr);
    }

    m_CommonClasses.Clear();
    LoadAssemblies(mask);

    ReloadResult result = kReloadSucceeded;
    for (size_t i = 0; i < mask.size() && i < m_AssemblyNames.size(); ++i)
    {
        if (!mask[i] || (i < m_Images.size() && m_Images[i] != nullptr))
            continue;
        ReportMessageString("Loading script assembly \"" + GetAssemblyPath(static_cast<int>(i)) + "\" failed!", 0,
                            __FILE__, __LINE__, kLogFlagAssemblyError, 0, GetInstanceID());
        result = kReloadAssemblyFailed;
    }
    mono_gc_collect(mono_gc_max_generation());

    if (GetEngineImage() == nullptr)
    {
        std::fill(m_Images.begin(), m_Images.end(), nullptr);
        ClearCommonScriptingClasses();
        return kReloadNoEngineAssembly;
    }

    RebuildClassIDToScriptingClass();
    SetupCommonScriptingClasses();
    if (Object::FindAllDerivedObjects(kMonoBehaviourClassID, nullptr, false) != 0)
        ErrorString("Object::FindAllDerivedObjects (ClassID(MonoBehaviour), NULL) != 0");
    if (Object::FindAllDerivedObjects(kMonoScriptClassID, nullptr, false) != 0)
        ErrorString("Object::FindAllDerivedObjects (ClassID(MonoScript), NULL) != 0");

    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    PrintConsole("- Completed reload, in %6.3f seconds\n", elapsed.count());
    return result;
}

void MonoManager::RebuildClassIDToScriptingClass()
{
    ScriptingManager::RebuildClassIDToScriptingClass();
    m_ClassIDToVTable.assign(m_ClassIDToClass.size(), nullptr);
    MonoDomain* domain = mono_domain_get();
    for (size_t i = 0; i < m_ClassIDToClass.size(); ++i)
    {
        if (m_ClassIDToClass[i] != nullptr)
            m_ClassIDToVTable[i] = mono_class_vtable(domain, m_ClassIDToClass[i]);
    }
}

MonoVTable* MonoManager::ClassIDToScriptingVTable(int classID) const
{
    if (classID < 0 || static_cast<size_t>(classID) >= m_ClassIDToVTable.size())
        return nullptr;
    return m_ClassIDToVTable[classID];
}

MonoObject* MonoManager::CreateScriptingObject(MonoClass* klass)
{
    return klass != nullptr ? mono_object_new(mono_domain_get(), klass) : nullptr;
}

void MonoManager::SetupCommonScriptingClasses()
{
    FillCommonScriptingClasses(*this, m_CommonClasses);
    MonoMethod* setProjectFolder = GetScriptingMethod("StackTraceUtility", "SetProjectFolder");
    if (setProjectFolder == nullptr)
        return;
    std::string folder = GetBaseFolder();
    if (!folder.empty())
        folder += '/';
    void* arguments[] = {CppStringToScripting(folder.c_str())};
    MonoObject* exception = nullptr;
    InvokeStaticScriptingMethod(setProjectFolder, arguments, &exception);
    // Under the legacy policy the runtime tells a thread's uncaught exception
    // only to the domain's handlers.
    if (MonoMethod* logThreadExceptions = GetScriptingMethod("ScriptingStartup", "InstallThreadExceptionLog"))
        InvokeStaticScriptingMethod(logThreadExceptions, nullptr, &exception);
}

void MonoManager::ClearCommonScriptingClasses()
{
    m_ClassIDToClass.clear();
    m_ClassIDToVTable.clear();
    m_CommonClasses.Clear();
}

MonoClass* MonoManager::GetScriptingClass(const char* name, bool optional)
{
    MonoImage* engineImage = GetEngineImage();
    MonoClass* klass = engineImage != nullptr ? mono_class_from_name(engineImage, "ZorvoEngine", name) : nullptr;
    if (klass == nullptr && !optional)
        ErrorStringMsg("Mono Class %s couldn't be found! This might lead to random crashes later on!", name);
    return klass;
}

MonoClass* MonoManager::FindScriptingClass(const char* name, const char* nameSpace)
{
    for (MonoImage* image : m_Images)
    {
        if (image == nullptr)
            continue;
        if (MonoClass* klass = mono_class_from_name(image, nameSpace, name))
            return klass;
    }
    return nullptr;
}

MonoMethod* MonoManager::FindScriptingMethod(const char* className, const char* methodName)
{
    MonoClass* klass = FindScriptingClass(className, "ZorvoEngine");
    return klass != nullptr ? mono_class_get_method_from_name(klass, methodName, -1) : nullptr;
}

MonoMethod* MonoManager::GetScriptingMethod(const char* className, const char* methodName)
{
    MonoMethod* method = FindScriptingMethod(className, methodName);
    if (method == nullptr)
        ErrorStringMsg("Mono Class %s and method %s couldn't be found! This might lead to random crashes later on!",
                       className, methodName);
    return method;
}

MonoClass* MonoManager::GetScriptingClassFromAssembly(const std::string& className, const std::string& nameSpace,
                                                      const std::string& assemblyName)
{
    MonoImage* image = nullptr;
    const int index = GetAssemblyIndexFromName(assemblyName);
    if (index != -1)
    {
        if (static_cast<size_t>(index) < m_Images.size())
            image = m_Images[index];
    }
    else if (MonoAssemblyName* name = mono_assembly_name_new(assemblyName.c_str()))
    {
        if (MonoAssembly* assembly = mono_assembly_loaded(name))
            image = mono_assembly_get_image(assembly);
        mono_assembly_name_free(name);
        mono_free(name);
    }
    if (image == nullptr)
        return nullptr;
    return mono_class_from_name(image, nameSpace.c_str(), className.c_str());
}

int MonoManager::GetAssemblyIndexFromImage(MonoImage* image) const
{
    for (size_t i = 0; i < m_Images.size(); ++i)
    {
        if (m_Images[i] == image)
            return static_cast<int>(i);
    }
    return -1;
}

int MonoManager::GetAssemblyIndexFromName(const std::string& name) const
{
    for (size_t i = 0; i < m_AssemblyNames.size(); ++i)
    {
        if (m_AssemblyNames[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

ScriptingManager& GetScriptingManager()
{
    return GetMonoManager();
}

MonoManager& GetMonoManager()
{
    return *GetMonoManagerPtr();
}

MonoManager* GetMonoManagerPtr()
{
    return CastObject<MonoManager>(static_cast<Object*>(GetManagerPtrFromContext(ManagerContext::kMonoManager)));
}
