#include "Runtime/Mono/MonoScript.h"

#include <cstring>

#include <mono/metadata/assembly.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/CommonScriptingClasses.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

ZORVO_IMPLEMENT_OBJECT_CLASS(MonoScript, "Runtime/Mono/MonoScript")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(MonoScript)

namespace
{
// Parameter type of messages that accept any managed object.
constexpr int kMessageParameterAnyObject = 100003;

const char* const kFixedSlotMethodNames[kMethodCacheMessageSlots] = {
    "Update",     "LateUpdate", "FixedUpdate",   "Awake",          "Start",      "Main",     "OnRenderObject",
    "OnEnable",   "OnDisable",  "OnDisableINTERNAL", "Start",      "Main",       "OnRenderImage", "OnDrawGizmos",
    "OnGUI",      "OnValidate", "OnSerializeNetworkView", "OnNetworkInstantiate", "OnDestroy", "OnAudioFilterRead"};

const CommonScriptingClasses* CommonClasses()
{
    MonoManager* manager = GetMonoManagerPtr();
    return manager != nullptr ? &manager->GetCommonClasses() : nullptr;
}

MonoClass* CommonClass(CommonScriptingEntry entry)
{
    const CommonScriptingClasses* classes = CommonClasses();
    return classes != nullptr ? classes->GetClass(entry) : nullptr;
}

int ParameterCount(MonoMethod* method)
{
    return static_cast<int>(mono_signature_get_param_count(mono_method_signature(method)));
}

std::vector<MonoType*> ParameterTypes(MonoMethod* method)
{
    std::vector<MonoType*> types;
    void* iterator = nullptr;
    while (MonoType* type = mono_signature_get_params(mono_method_signature(method), &iterator))
        types.push_back(type);
    return types;
}

bool IsCoroutine(MonoMethod* method)
{
    MonoClass* enumerator = CommonClass(kCommonIEnumerator);
    return enumerator != nullptr && ScriptingMethodGetReturnClass(method) == enumerator;
}

// System.Object takes anything; otherwise the expected class must be the parameter's class or derive from it.
bool ParameterAccepts(MonoClass* parameterClass, MonoClass* expected)
{
    if (parameterClass == mono_get_object_class())
        return true;
    return expected != nullptr && mono_class_is_subclass_of(expected, parameterClass, true);
}

int EngineClassIDOfScriptingClass(MonoClass* klass)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (manager == nullptr)
        return -1;
    for (int classID = 0; classID <= static_cast<int>(GetMaximumClassID()); ++classID)
    {
        if (manager->ClassIDToScriptingClass(classID) == klass)
            return classID;
    }
    return -1;
}

template<class Matches>
MonoMethod* FindMethodInHierarchy(MonoClass* klass, Matches matches)
{
    for (MonoClass* current = klass; current != nullptr; current = mono_class_get_parent(current))
    {
        void* iterator = nullptr;
        while (MonoMethod* method = mono_class_get_methods(current, &iterator))
        {
            if (matches(method))
                return method;
        }
    }
    return nullptr;
}
}

MonoScript::MonoScript(MemoryLabel label)
    : TextAsset(label), m_ExecutionOrder(0), m_PropertiesHash(0), m_IsEditorScript(false), m_Class(nullptr),
      m_ScriptKind(kScriptKindNotInitialized)
{
}

MonoScript::~MonoScript()
{
    // Behaviours of this script lose their instance before its class and method cache go.
    std::vector<Object*> behaviours;
    Object::FindObjectsOfType(MonoBehaviour::kClassID, &behaviours, false);
    for (Object* object : behaviours)
    {
        MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(object);
        if (behaviour->GetScript().GetInstanceID() == GetInstanceID())
            MonoBehaviour::ReleaseInstanceOfDestroyedScript(*behaviour);
    }
    ClearMethodMap();
}

template<class TransferFunction>
void MonoScript::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder");
    transfer.Transfer(m_PropertiesHash, "m_PropertiesHash");
    transfer.Transfer(m_ClassName, "m_ClassName");
    transfer.Align();
    transfer.Transfer(m_Namespace, "m_Namespace");
    transfer.Align();
    transfer.Transfer(m_AssemblyName, "m_AssemblyName");
    transfer.Align();
    transfer.Transfer(m_IsEditorScript, "m_IsEditorScript");
}

void MonoScript::AfterLoadPrepare()
{
    Super::AfterLoadPrepare();
    Rebuild();
}

void MonoScript::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    if ((mode & 2) == 0)
        Rebuild();
}

void MonoScript::SetClassNames(const std::string& className, const std::string& nameSpace,
                               const std::string& assemblyName)
{
    m_ClassName = className;
    m_Namespace = nameSpace;
    m_AssemblyName = assemblyName;
}

std::string MonoScript::GetScriptFullClassName() const
{
    return m_Namespace.empty() ? m_ClassName : m_Namespace + "." + m_ClassName;
}

void MonoScript::Rebuild()
{
    MonoManager* manager = GetMonoManagerPtr();
    MonoClass* klass =
        manager != nullptr ? manager->GetScriptingClassFromAssembly(m_ClassName, m_Namespace, m_AssemblyName) : nullptr;
    RebuildFromClass(klass);
}

bool MonoScript::RebuildFromClass(MonoClass* klass)
{
    m_MethodCache.clear();
    m_EntryPoints.clear();
    m_Class = nullptr;
    if (klass == nullptr)
    {
        m_ScriptKind = kScriptKindClassNotFound;
        return false;
    }
    m_Class = klass;
    if ((mono_class_get_flags(klass) & MONO_TYPE_ATTR_ABSTRACT) != 0)
    {
        m_ScriptKind = kScriptKindAbstractClass;
        return false;
    }
    MonoClass* monoBehaviour = CommonClass(kCommonMonoBehaviour);
    MonoClass* scriptableObject = CommonClass(kCommonScriptableObject);
    if (monoBehaviour != nullptr && mono_class_is_subclass_of(klass, monoBehaviour, true))
        m_ScriptKind = kScriptKindBehaviour;
    else if (scriptableObject != nullptr && mono_class_is_subclass_of(klass, scriptableObject, true))
        m_ScriptKind = kScriptKindScriptableObject;
    else
    {
        m_ScriptKind = kScriptKindWrongBaseClass;
        return false;
    }
    ClearMethodMap();
    BuildMethodMap(klass);
    BuildMethodCache();
    return true;
}

void MonoScript::InitFromClass(MonoClass* klass)
{
    m_ClassName = mono_class_get_name(klass);
    m_Namespace = mono_class_get_namespace(klass);
    m_PropertiesHash = 0;
    m_IsEditorScript = false;

    MonoAssemblyName* name = mono_assembly_get_name(mono_image_get_assembly(mono_class_get_image(klass)));
    char* displayName = mono_stringify_assembly_name(name);
    m_AssemblyName = displayName != nullptr ? displayName : "";
    mono_free(displayName);
}

MonoMethod* MonoScript::FindMethod(const char* name) const
{
    if (m_Class == nullptr)
        return nullptr;
    auto found = m_Methods.find(name);
    return found != m_Methods.end() ? found->second : nullptr;
}

void MonoScript::ClearMethodMap()
{
    m_Methods.clear();
}

namespace
{
RPCMethodHook s_RPCMethodHook = nullptr;
} // namespace

void SetRPCMethodHook(RPCMethodHook hook)
{
    s_RPCMethodHook = hook;
}

void MonoScript::BuildMethodMap(MonoClass* klass)
{
    MonoClass* monoBehaviour = CommonClass(kCommonMonoBehaviour);
    MonoManager* manager = GetMonoManagerPtr();
    MonoClass* rpcAttribute =
        s_RPCMethodHook != nullptr && manager != nullptr ? manager->GetScriptingClass("RPC", true) : nullptr;
    for (MonoClass* current = klass; current != nullptr && current != monoBehaviour;
         current = mono_class_get_parent(current))
    {
        void* iterator = nullptr;
        while (MonoMethod* method = mono_class_get_methods(current, &iterator))
        {
            if (ScriptingMethodIsStatic(method) || mono_method_signature(method) == nullptr)
                continue;
            m_Methods.emplace(mono_method_get_name(method), method);
            if (rpcAttribute != nullptr && ScriptingMethodHasAttribute(method, rpcAttribute))
                s_RPCMethodHook(mono_method_get_name(method));
        }
    }
}

void MonoScript::ReportScriptError(const std::string& message) const
{
    MonoManager* manager = GetMonoManagerPtr();
    ReportMessageString(message, 0, __FILE__, __LINE__, kLogFlagScriptClassError, GetInstanceID(),
                        manager != nullptr ? manager->GetInstanceID() : 0);
}

bool MonoScript::CheckMethodParameters(MonoMethod* method, const std::vector<MonoClass*>& expected) const
{
    const char* name = mono_method_get_name(method);
    const std::vector<MonoType*> parameters = ParameterTypes(method);
    if (parameters.size() != expected.size())
    {
        ReportScriptError(FormatString("Script error: %s.\n", name) +
                          FormatString("The function must have exactly %i parameters.\n",
                                       static_cast<int>(expected.size())) +
                          "The function will be ignored.");
        return false;
    }
    for (size_t i = 0; i < parameters.size(); ++i)
    {
        if (ParameterAccepts(mono_class_from_mono_type(parameters[i]), expected[i]))
            continue;
        std::string message = FormatString("Script error: %s.\n", name) + "The function parameters have to be of type: ";
        for (size_t e = 0; e < expected.size(); ++e)
        {
            if (e != 0)
                message += " and ";
            message += expected[e] != nullptr ? mono_class_get_name(expected[e]) : "";
        }
        ReportScriptError(message + ".\nThe function will be ignored.");
        return false;
    }
    return true;
}

MonoMethod* MonoScript::CheckFixedSlotMethod(int slot, MonoMethod* method) const
{
    switch (slot)
    {
    case kSlotOnSerializeNetworkView:
        if (ParameterCount(method) == 1)
            return CheckMethodParameters(method, {CommonClass(kCommonBitStream)}) ? method : nullptr;
        return CheckMethodParameters(method, {CommonClass(kCommonBitStream), CommonClass(kCommonNetworkMessageInfo)})
                   ? method
                   : nullptr;
    case kSlotOnNetworkInstantiate:
        return CheckMethodParameters(method, {CommonClass(kCommonNetworkMessageInfo)}) ? method : nullptr;
    case kSlotOnRenderImage:
        return CheckMethodParameters(method, {CommonClass(kCommonRenderTexture), CommonClass(kCommonRenderTexture)})
                   ? method
                   : nullptr;
    case kSlotOnAudioFilterRead:
        return CheckMethodParameters(method, {CommonClass(kCommonSingleArray), CommonClass(kCommonSystemInt32)})
                   ? method
                   : nullptr;
    default:
        break;
    }
    const char* name = kFixedSlotMethodNames[slot];
    if (ParameterCount(method) != 0)
    {
        ReportScriptError(std::string("Script error: ") + name + "() can not take parameters.");
        return nullptr;
    }
    if (!IsCoroutine(method))
        return method;
    if (slot == kSlotStart || slot == kSlotMain)
        return nullptr;
    if (slot == kSlotCoroutineStart || slot == kSlotCoroutineMain)
        return method;
    ReportScriptError(std::string("Script error: ") + name + "() can not be a coroutine.");
    return nullptr;
}

MonoMethod* MonoScript::CheckMessageMethod(int messageID, MonoMethod* method) const
{
    const MessageIdentifier identifier = Zorvo::GameObject::GetMessageHandler().MessageIDToMessageIdentifier(messageID);
    const std::string prefix = std::string("Script error: ") + identifier.messageName + "\n";
    const char* suffix = "The message will be ignored.";
    const std::vector<MonoType*> parameters = ParameterTypes(method);
    if (parameters.empty())
        return method;
    if (parameters.size() >= 2)
    {
        ReportScriptError(prefix + "The message must have 0 or 1 parameters.\n" + suffix);
        return nullptr;
    }
    const int parameterType = identifier.parameterTypeID;
    if (parameterType == kMessageParameterNone)
    {
        ReportScriptError(prefix + "The message may not have any parameters.\n" + suffix);
        return nullptr;
    }

    MonoClass* parameterClass = mono_class_from_mono_type(parameters[0]);
    const int typeCode = mono_type_get_type(parameters[0]);
    MonoManager* manager = GetMonoManagerPtr();
    bool accepted = false;
    if (identifier.scriptParameterTypeName != nullptr && manager != nullptr)
        accepted = parameterClass == manager->GetScriptingClass(identifier.scriptParameterTypeName, true);
    accepted = accepted || (parameterType != -1 && parameterClass == mono_get_object_class());
    accepted = accepted || (parameterType == kMessageParameterCollision && parameterClass == CommonClass(kCommonCollision));
    if (!accepted && parameterType >= 0 && parameterType < kMessageParameterInt)
    {
        const int parameterClassID = EngineClassIDOfScriptingClass(parameterClass);
        accepted = parameterClassID != -1 && Object::IsDerivedFromClassID(parameterType, parameterClassID);
    }
    accepted = accepted || parameterType == kMessageParameterAnyObject;
    accepted = accepted || (typeCode == MONO_TYPE_BOOLEAN && parameterType == kMessageParameterBool) ||
               (typeCode == MONO_TYPE_I4 && parameterType == kMessageParameterInt) ||
               (typeCode == MONO_TYPE_R4 && parameterType == kMessageParameterFloat);
    if (accepted)
        return method;

    std::string typeName;
    if (identifier.scriptParameterTypeName != nullptr)
        typeName = identifier.scriptParameterTypeName;
    else if (parameterType == kMessageParameterCollision)
        typeName = "Collision";
    else
        typeName = Object::ClassIDToString(parameterType);
    ReportScriptError(prefix + "This message parameter has to be of type: " + typeName + "\n" + suffix);
    return nullptr;
}

void MonoScript::BuildMethodCache()
{
    MessageHandler& handler = Zorvo::GameObject::GetMessageHandler();
    const int messageCount = handler.GetMessageCount();
    m_MethodCache.assign(static_cast<size_t>(kMethodCacheMessageSlots + messageCount), nullptr);
    m_EntryPoints.assign(m_MethodCache.size(), nullptr);

    for (int slot = 0; slot < kMethodCacheMessageSlots; ++slot)
    {
        MonoMethod* method = FindMethod(kFixedSlotMethodNames[slot]);
        if (method == nullptr)
            continue;
        m_MethodCache[slot] = CheckFixedSlotMethod(slot, method);
        m_EntryPoints[slot] = GetScriptingMethodEntryPoint(m_MethodCache[slot]);
    }
    for (int messageID = 0; messageID < messageCount; ++messageID)
    {
        const MessageIdentifier identifier = handler.MessageIDToMessageIdentifier(messageID);
        if ((identifier.options & MessageIdentifier::kSendToScripts) == 0)
            continue;
        MonoMethod* method = FindMethod(identifier.messageName);
        if (method == nullptr)
            continue;
        const size_t slot = static_cast<size_t>(kMethodCacheMessageSlots + messageID);
        m_MethodCache[slot] = CheckMessageMethod(messageID, method);
        m_EntryPoints[slot] = GetScriptingMethodEntryPoint(m_MethodCache[slot]);
    }
}

MonoScript* CreateMonoScriptForScriptingClass(MonoClass* klass)
{
    MonoScript* script = static_cast<MonoScript*>(CreateObjectFromClassID(MonoScript::kClassID, 0, kMemDefault, CreateLocked));
    if (script == nullptr)
        return nullptr;
    script->Reset();
    script->InitFromClass(klass);
    if (MonoManager* manager = GetMonoManagerPtr())
        manager->RegisterMonoScript(script);
    script->AfterLoad(4);
    return script;
}

MonoMethod* FindScriptingMethodByName(MonoClass* klass, const char* name, bool isStatic)
{
    return FindMethodInHierarchy(klass, [&](MonoMethod* method) {
        return ScriptingMethodIsStatic(method) == isStatic && std::strcmp(mono_method_get_name(method), name) == 0;
    });
}

MonoMethod* FindScriptingMethodBySuffix(MonoClass* klass, const char* suffix)
{
    const size_t suffixLength = std::strlen(suffix);
    return FindMethodInHierarchy(klass, [&](MonoMethod* method) {
        if (ScriptingMethodIsStatic(method))
            return false;
        const char* name = mono_method_get_name(method);
        const size_t length = std::strlen(name);
        return length >= suffixLength && std::strcmp(name + length - suffixLength, suffix) == 0;
    });
}

MonoMethod* FindParameterlessScriptingMethod(MonoClass* klass, const char* name)
{
    return FindMethodInHierarchy(klass, [&](MonoMethod* method) {
        return !ScriptingMethodIsStatic(method) && ParameterCount(method) == 0 && std::strcmp(mono_method_get_name(method), name) == 0;
    });
}
