#include "Runtime/Mono/MonoBehaviour.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

#include "Runtime/Audio/AudioCustomFilter.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Dynamics/CollisionRecord.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GUI/GUIEventManager.h"
#include "Runtime/Mono/GUIScripting.h"
#include "Runtime/Mono/MonoBehaviourSerialization.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptCollision.h"
#include "Runtime/Mono/ScriptSampleArrays.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TransferNameConversions.h"
#include "Runtime/Utilities/LogAssert.h"

ZORVO_IMPLEMENT_OBJECT_CLASS_WITH_INIT(MonoBehaviour, "Runtime/Mono/MonoBehaviour")

namespace
{
// Delayed-call times: in one pass every pending Awake runs before every pending Start.
constexpr float kDelayedAwakeTime = -1000.0f;
constexpr float kDelayedStartTime = -10.0f;
constexpr int kStartupCallMode = kRunFixedFrameRate | kRunDynamicFrameRate | kRunStartupFrame;
constexpr int kInvokeCallMode = kRunFixedFrameRate | kRunDynamicFrameRate;
constexpr int kMessageParameterAnyObject = 100003;

DelayedCallManager* DelayedCalls()
{
    return static_cast<DelayedCallManager*>(GetManagerFromContext(ManagerContext::kDelayedCallManager));
}

void DelayedAwake(Object* object, void*)
{
    static_cast<MonoBehaviour*>(object)->CallAwake();
}

void DelayedStart(Object* object, void*)
{
    static_cast<MonoBehaviour*>(object)->CallStart();
}

void InvokeCallback(Object* object, void* userData)
{
    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(object);
    if (behaviour->GetInstance() != nullptr)
        behaviour->CallMethodByName(static_cast<const char*>(userData));
}

void FreeInvokeName(void* userData)
{
    std::free(userData);
}

bool InvokeNameMatches(void* callUserData, void* name)
{
    return std::strcmp(static_cast<const char*>(callUserData), static_cast<const char*>(name)) == 0;
}

MonoType* SingleParameterType(MonoMethod* method)
{
    void* iterator = nullptr;
    return mono_signature_get_params(mono_method_signature(method), &iterator);
}

int ParameterCount(MonoMethod* method)
{
    return static_cast<int>(mono_signature_get_param_count(mono_method_signature(method)));
}

// A boxed int, float or double handed to a parameter of another of the three.
union NumericArgument
{
    int32_t i4;
    float r4;
    double r8;
};

bool ConvertNumericArgument(int parameterCode, MonoObject* argument, NumericArgument& value)
{
    const int argumentCode = mono_type_get_type(mono_class_get_type(mono_object_get_class(argument)));
    if (argumentCode < MONO_TYPE_BOOLEAN || argumentCode > MONO_TYPE_R8 || argumentCode == parameterCode)
        return false;
    double number;
    switch (argumentCode)
    {
    case MONO_TYPE_I4:
        number = *static_cast<int32_t*>(mono_object_unbox(argument));
        break;
    case MONO_TYPE_R4:
        number = *static_cast<float*>(mono_object_unbox(argument));
        break;
    case MONO_TYPE_R8:
        number = *static_cast<double*>(mono_object_unbox(argument));
        break;
    default:
        return false;
    }
    switch (parameterCode)
    {
    case MONO_TYPE_I4:
        if (argumentCode == MONO_TYPE_I4)
            return false;
        value.i4 = static_cast<int32_t>(number);
        return true;
    case MONO_TYPE_R4:
        value.r4 = static_cast<float>(number);
        return true;
    case MONO_TYPE_R8:
        value.r8 = number;
        return true;
    default:
        return false;
    }
}

const MessageIdentifier MessageAt(int messageID)
{
    return Zorvo::GameObject::GetMessageHandler().MessageIDToMessageIdentifier(messageID);
}
}

MonoBehaviour::MonoBehaviour(MemoryLabel label)
    : Behaviour(label),
      m_Class(nullptr),
      m_MethodCache(nullptr),
      m_EntryPoints(nullptr),
      m_MethodMapOwner(nullptr),
      m_UpdateNode(this),
      m_FixedUpdateNode(this),
      m_LateUpdateNode(this),
      m_RenderObjectCall(*this),
      m_RenderObjectNode(&m_RenderObjectCall),
      m_ScriptKind(kScriptKindNotInitialized),
      m_DidAwake(false),
      m_DidStart(false),
      m_UseGUILayout(true),
      m_IsDestroying(false)
{
}

MonoBehaviour::~MonoBehaviour()
{
    // Under the mixer lock, so the mixer never calls into a behaviour that is going away.
    m_AudioCustomFilter.reset();
    // The preload thread may create objects meanwhile.
    LockObjectCreation();
    ReleaseScriptInstance();
    StopAllCoroutines();
    UnlockObjectCreation();
    if (BehaviourManagersExist())
    {
        GetBehaviourManager().RemoveBehaviour(m_UpdateNode);
        GetFixedBehaviourManager().RemoveBehaviour(m_FixedUpdateNode);
        GetLateBehaviourManager().RemoveBehaviour(m_LateUpdateNode);
    }
}

void MonoBehaviour::InitializeClass()
{
    Zorvo::GameObject::RegisterAllMessagesHandler(kClassID, &MonoBehaviour::HandleMessage,
                                                  &MonoBehaviour::CanHandleMessage);
    AudioCustomFilter::SetScriptHooks(&MonoBehaviour::AudioCustomFilterOf, &MonoBehaviour::CallAudioFilterRead);
    RegisterFieldRename("GUISkin", "customStyles", "m_CustomStyles");
}

std::string MonoBehaviour::GetName() const
{
    if (GetGameObjectPtr() != nullptr)
        return Super::GetName();
    return m_Name;
}

void MonoBehaviour::SetName(const std::string& name)
{
    if (GetGameObjectPtr() != nullptr)
        Super::SetName(name);
    else
        m_Name = name;
}

MonoMethod* MonoBehaviour::CachedMethod(int slot) const
{
    if (m_MethodCache == nullptr || slot < 0 || slot >= static_cast<int>(m_MethodCache->size()))
        return nullptr;
    return (*m_MethodCache)[slot];
}

void* MonoBehaviour::CachedEntryPoint(int slot) const
{
    if (m_EntryPoints == nullptr || slot < 0 || slot >= static_cast<int>(m_EntryPoints->size()))
        return nullptr;
    return (*m_EntryPoints)[slot];
}

bool MonoBehaviour::HasMethod(int slot) const
{
    return CachedMethod(slot) != nullptr;
}

bool MonoBehaviour::HasStartMethod() const
{
    return HasMethod(kSlotCoroutineStart) || HasMethod(kSlotCoroutineMain);
}

bool MonoBehaviour::IsScriptInstanceAlive() const
{
    MonoObject* instance = GetInstance();
    return instance != nullptr && reinterpret_cast<ScriptingObjectWrapper*>(instance)->cachedPtr != nullptr;
}

std::string MonoBehaviour::GetScriptClassName() const
{
    MonoScript* script = m_Script;
    return script != nullptr ? script->GetScriptClassName() : std::string();
}

std::string MonoBehaviour::GetScriptFullClassName() const
{
    MonoScript* script = m_Script;
    return script != nullptr ? script->GetScriptFullClassName() : std::string();
}

MonoMethod* MonoBehaviour::FindMethodByName(const char* name) const
{
    return m_MethodMapOwner != nullptr ? m_MethodMapOwner->FindMethod(name) : nullptr;
}

void MonoBehaviour::SetScript(const PPtr<MonoScript>& script, MonoObject* instance)
{
    if (script == m_Script)
    {
        if (IsWorldPlaying() && script.GetInstanceID() == 0)
            WarningStringObject("The referenced script on this Behaviour is missing!", GetInstanceID());
        return;
    }
    m_Script = script;
    const bool registered = IsAddedToManager();
    if (registered)
        UnregisterFromManager();
    RecreateScriptInstance(instance);
    if (registered)
        RegisterWithManager();
}

void MonoBehaviour::ReleaseScriptInstance()
{
    if (MonoObject* instance = GetInstance())
    {
        ScriptingObjectWrapper* wrapper = reinterpret_cast<ScriptingObjectWrapper*>(instance);
        wrapper->instanceID = 0;
        wrapper->cachedPtr = nullptr;
        SetCachedScriptingObject(nullptr);
    }
    m_Class = nullptr;
    m_MethodCache = nullptr;
    m_EntryPoints = nullptr;
    m_MethodMapOwner = nullptr;
    m_ScriptKind = kScriptKindNotInitialized;
}

void MonoBehaviour::RecreateScriptInstance(MonoObject* instance)
{
    ReleaseScriptInstance();
    MonoScript* script = CastObject<MonoScript>(FindOrLoadObject(m_Script.GetInstanceID()));
    MonoClass* klass = script != nullptr ? script->GetClass() : nullptr;
    m_ScriptKind = script != nullptr ? script->GetScriptType() : kScriptKindNotInitialized;

    if (IsWorldPlaying())
    {
        std::string warning;
        if (script == nullptr)
            warning = "The referenced script on this Behaviour is missing!";
        else if (m_ScriptKind == kScriptKindClassNotFound)
            warning = FormatString("The class defined in script file named '%s' does not match the file name!",
                                   script->GetName().c_str());
        else if (m_ScriptKind == kScriptKindWrongBaseClass)
            warning = FormatString(
                "The class defined in the script file named '%s' is not derived from MonoBehaviour or ScriptableObject!",
                script->GetName().c_str());
        else if (m_ScriptKind == kScriptKindAbstractClass)
            warning = FormatString("The class in script file named '%s' is abstract. Change script to be not abstract!",
                                   script->GetScriptClassName().c_str());
        else if (m_ScriptKind == kScriptKindNotInitialized)
            warning = FormatString("The class in script file named '%s' is not yet initialized!",
                                   script->GetScriptClassName().c_str());
        if (!warning.empty())
        {
            WarningStringObject(warning, GetInstanceID());
            return;
        }
    }
    if (m_ScriptKind != kScriptKindBehaviour && m_ScriptKind != kScriptKindScriptableObject)
        return;
    m_Class = klass;

    if (instance != nullptr)
    {
        CreateScriptingObjectForObject(instance, this);
    }
    else
    {
        MonoObject* created = mono_object_new(mono_domain_get(), klass);
        if (created == nullptr)
        {
            if (IsWorldPlaying())
                WarningStringObject(FormatString("The script behaviour '%s' could not be instantiated!",
                                                 script->GetScriptClassName().c_str()),
                                    GetInstanceID());
            m_Class = nullptr;
            return;
        }
        CreateScriptingObjectForObject(created, this);
        MonoObject* exception = nullptr;
        InvokeScriptingDefaultConstructor(created, &exception);
        if (exception != nullptr)
            LogException(exception, GetInstanceID(), "");
    }
    m_MethodCache = &script->GetMethodCache();
    m_EntryPoints = &script->GetEntryPoints();
    m_MethodMapOwner = script;
}

void MonoBehaviour::ReleaseInstanceOfDestroyedScript(MonoBehaviour& behaviour)
{
    if (behaviour.GetInstance() == nullptr)
        return;
    if (DelayedCallManager* calls = DelayedCalls())
        calls->CancelAllCallDelayed(PPtr<Object>(&behaviour));
    behaviour.ReleaseScriptInstance();
}

MonoObject* MonoBehaviour::InvokeOnInstance(MonoMethod* method, void*, void** arguments, MonoObject** exception)
{
    // Direct entry points are never handed out on this host: every call goes through the runtime.
    *exception = nullptr;
    return mono_runtime_invoke(method, GetInstance(), arguments, exception);
}

void MonoBehaviour::CallLoggingException(MonoMethod* method)
{
    MonoObject* exception = nullptr;
    InvokeOnInstance(method, nullptr, nullptr, &exception);
    if (exception != nullptr)
        LogException(exception, GetInstanceID(), "");
}

void MonoBehaviour::CallCachedMethod(int slot)
{
    MonoMethod* method = CachedMethod(slot);
    if (method == nullptr || !IsActive() || !IsScriptInstanceAlive())
        return;
    CallLoggingException(method);
}

void MonoBehaviour::CallUpdateMethod(int slot)
{
    if (GetInstance() == nullptr)
        return;
    CallStart();
    CallCachedMethod(slot);
}

void MonoBehaviour::Update()
{
    CallUpdateMethod(kSlotUpdate);
}

void MonoBehaviour::FixedUpdate()
{
    CallUpdateMethod(kSlotFixedUpdate);
}

void MonoBehaviour::LateUpdate()
{
    CallUpdateMethod(kSlotLateUpdate);
}

void MonoBehaviour::CallAwake()
{
    if (m_DidAwake || GetInstance() == nullptr || !IsActive())
        return;
    m_DidAwake = true;
    CallCachedMethod(kSlotAwake);
}

void MonoBehaviour::CallStart()
{
    if (m_DidStart)
        return;
    m_DidStart = true;
    if (MonoMethod* main = CachedMethod(kSlotCoroutineMain); main != nullptr && IsScriptInstanceAlive())
        CallMethodHandlingCoroutine(main, CachedEntryPoint(kSlotCoroutineMain), nullptr);
    if (MonoMethod* start = CachedMethod(kSlotCoroutineStart); start != nullptr && IsScriptInstanceAlive())
        CallMethodHandlingCoroutine(start, CachedEntryPoint(kSlotCoroutineStart), nullptr);
}

void MonoBehaviour::InvokeMethodLogged(MonoMethod* method)
{
    if (method == nullptr || GetInstance() == nullptr)
        return;
    CallLoggingException(method);
}

bool MonoBehaviour::CallMethodByName(const char* name)
{
    MonoMethod* method = m_Class != nullptr ? FindParameterlessScriptingMethod(m_Class, name) : nullptr;
    if (method == nullptr)
        return false;
    InvokeMethodLogged(method);
    return true;
}

MonoObject* MonoBehaviour::InvokeWithOptionalArgument(MonoMethod* method, void* entryPoint, MonoObject* argument,
                                                      MonoObject** exception)
{
    *exception = nullptr;
    const int parameterCount = ParameterCount(method);
    if (parameterCount == 0)
        return InvokeOnInstance(method, entryPoint, nullptr, exception);
    if (parameterCount == 1 && argument != nullptr)
    {
        MonoType* parameterType = SingleParameterType(method);
        void* arguments[1] = {nullptr};
        NumericArgument converted;
        if (MatchScriptingArgument(parameterType, argument, arguments[0]))
            return InvokeOnInstance(method, entryPoint, arguments, exception);
        if (ConvertNumericArgument(mono_type_get_type(parameterType), argument, converted))
        {
            arguments[0] = &converted;
            return InvokeOnInstance(method, entryPoint, arguments, exception);
        }
        MonoMethod* invokeMember = GetMonoManager().GetCommonClasses().GetMethod(kCommonInvokeMember);
        if (invokeMember == nullptr)
            return nullptr;
        void* reflective[] = {GetInstance(), CppStringToScripting(mono_method_get_name(method)), argument};
        return mono_runtime_invoke(invokeMember, nullptr, reflective, exception);
    }
    const char* name = mono_method_get_name(method);
    std::string message = FormatString("Failed to call function %s of class %s\n", name, GetScriptClassName().c_str());
    message += FormatString(argument != nullptr ? "Calling function %s with 1 parameter but the function requires %d."
                                                : "Calling function %s with no parameters but the function requires %d.",
                            name, parameterCount);
    ErrorStringObject(message, GetInstanceID());
    return nullptr;
}

Coroutine* MonoBehaviour::CallMethodHandlingCoroutine(MonoMethod* method, void* entryPoint, MonoObject* argument)
{
    MonoObject* exception = nullptr;
    MonoObject* returned = InvokeWithOptionalArgument(method, entryPoint, argument, &exception);
    if (exception != nullptr)
    {
        LogException(exception, GetInstanceID(), "");
        return nullptr;
    }
    return returned != nullptr ? HandleCoroutineReturnValue(method, returned) : nullptr;
}

Coroutine* MonoBehaviour::CallMethodWithArgument(MonoMethod* method, MonoObject* argument)
{
    return CallMethodHandlingCoroutine(method, GetScriptingMethodEntryPoint(method), argument);
}

bool MonoBehaviour::CallOnDisable()
{
    if (m_ScriptKind != kScriptKindScriptableObject || GetInstance() == nullptr || m_Script.GetInstanceID() == 0)
        return IsScriptInstanceAlive();
    InvokeMethodLogged(CachedMethod(kSlotOnDisable));
    if (IsScriptInstanceAlive())
        InvokeMethodLogged(CachedMethod(kSlotOnDisableINTERNAL));
    return IsScriptInstanceAlive();
}

void MonoBehaviour::AfterLoad(int mode)
{
    if (Zorvo::GameObject* gameObject = GetGameObjectPtr())
        gameObject->SetSupportedMessagesDirty();
    Super::AfterLoad(mode);

    if (IsScriptInstanceAlive() && !m_DidAwake)
    {
        if (IsActive())
        {
            if ((mode & (Zorvo::kInstantiateOrCreateFromCode | Zorvo::kActivateAfterLoad)) != 0)
                CallAwake();
            else
                CallDelayed(&DelayedAwake, PPtr<Object>(this), kDelayedAwakeTime, nullptr, 0.0f, nullptr,
                            kStartupCallMode);
        }
        else if (m_ScriptKind == kScriptKindScriptableObject)
        {
            m_DidAwake = true;
            InvokeMethodLogged(CachedMethod(kSlotOnEnable));
            if (IsScriptInstanceAlive())
                InvokeMethodLogged(CachedMethod(kSlotAwake));
        }
    }

    if ((mode & Zorvo::kDidLoadFromDisk) == 0 && IsScriptInstanceAlive() && HasMethod(kSlotOnValidate) &&
        !(m_ScriptKind == kScriptKindBehaviour && GetGameObjectPtr() == nullptr))
        InvokeMethodLogged(CachedMethod(kSlotOnValidate));
}

void MonoBehaviour::PostReset()
{
    if (GetInstance() != nullptr && !IsWorldPlaying())
        CallMethodByName("Reset");
}

void MonoBehaviour::RegisterWithManager()
{
    if (GetInstance() == nullptr)
        return;
    if (AudioCustomFilter* filter = GetAudioCustomFilter(true))
        filter->SetBypass(false);
    if (HasStartMethod())
        CallDelayed(&DelayedStart, PPtr<Object>(this), kDelayedStartTime, nullptr, 0.0f, nullptr, kStartupCallMode);

    MonoScript* script = m_MethodMapOwner;
    const int executionOrder = script != nullptr ? script->GetExecutionOrder() : 0;
    if (!IsScriptInstanceAlive())
        return;
    if (HasMethod(kSlotUpdate))
        GetBehaviourManager().AddBehaviour(m_UpdateNode, executionOrder);
    if (HasMethod(kSlotFixedUpdate))
        GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, executionOrder);
    if (HasMethod(kSlotLateUpdate))
        GetLateBehaviourManager().AddBehaviour(m_LateUpdateNode, executionOrder);
    if (HasMethod(kSlotOnRenderObject))
        if (RenderManager* manager = GetRenderManagerPtr())
            manager->AddOnRenderObject(m_RenderObjectNode);
    if (HasMethod(kSlotOnGUI))
        if (GUIEventManager* gui = GetGUIEventManagerPtr())
            gui->AddGUIScript(*this);
    if (HasMethod(kSlotOnEnable))
    {
        CallAwake();
        if (!IsScriptInstanceAlive() || !GetEnabled())
            return;
        CallCachedMethod(kSlotOnEnable);
        if (!IsScriptInstanceAlive() || !GetEnabled())
            return;
    }
    if (HasMethod(kSlotOnRenderImage))
        if (Camera* camera = FindCamera())
            camera->AddImageFilter(MakeImageFilterEntry());
}

Camera* MonoBehaviour::FindCamera() const
{
    const Zorvo::GameObject* owner = GetGameObjectPtr();
    return owner != nullptr ? static_cast<Camera*>(owner->FindComponent(Camera::kClassID)) : nullptr;
}

ImageFilterEntry MonoBehaviour::MakeImageFilterEntry()
{
    MonoMethod* method = CachedMethod(kSlotOnRenderImage);
    const CommonScriptingClasses& common = GetMonoManager().GetCommonClasses();
    auto carries = [method](MonoClass* attribute) {
        MonoCustomAttrInfo* attributes = mono_custom_attrs_from_method(method);
        if (attributes == nullptr)
            return false;
        const bool has = attribute != nullptr && mono_custom_attrs_has_attr(attributes, attribute);
        mono_custom_attrs_free(attributes);
        return has;
    };
    ImageFilterEntry entry;
    entry.effect = this;
    entry.callback = &MonoBehaviour::RenderImageFilter;
    entry.opaqueStage = carries(common.GetClass(kCommonImageEffectOpaque));
    entry.transformsToLDR = carries(common.GetClass(kCommonImageEffectTransformsToLDR));
    return entry;
}

void MonoBehaviour::RenderObject()
{
    if (GetInstance() == nullptr)
        return;
    CallStart();
    CallCachedMethod(kSlotOnRenderObject);
}

bool MonoBehaviour::CallOnGUI(const InputEventRecord& event, bool useLayout, int layoutType, bool windowsFlag,
                              int skinMode)
{
    MonoMethod* method = CachedMethod(kSlotOnGUI);
    if (GetInstance() == nullptr || method == nullptr)
        return false;
    CallStart();
    // The script's method cache refuses an OnGUI that takes parameters.
    if (!IsScriptInstanceAlive())
        return false;
    if (m_GUIState == nullptr)
        m_GUIState = std::make_unique<ScriptGUIState>();
    MonoObject* idList = m_GUIState->wrapper.GetObject();
    MonoObject* eventObject = InputEventToScriptingObject(event);
    if (eventObject == nullptr || !BeginScriptingGUI(eventObject, skinMode, GetInstanceID(), useLayout, idList))
        return false;
    // OnGUI may destroy this behaviour: nothing of it is used after the call.
    const int instanceID = GetInstanceID();
    MonoObject* exception = nullptr;
    InvokeOnInstance(method, nullptr, nullptr, &exception);
    if (exception != nullptr)
    {
        if (EndScriptingGUIFromException(exception))
            return IsScriptingEventUsed(eventObject);
        LogException(exception, instanceID, "");
        return false;
    }
    EndScriptingGUI(layoutType, windowsFlag, idList);
    return IsScriptingEventUsed(eventObject);
}

void MonoBehaviour::RenderImageFilter(Zorvo::Component& effect, RenderTexture* source, RenderTexture* destination)
{
    auto& behaviour = static_cast<MonoBehaviour&>(effect);
    if (behaviour.GetInstance() == nullptr)
        return;
    behaviour.CallStart();
    MonoMethod* method = behaviour.CachedMethod(kSlotOnRenderImage);
    if (method == nullptr || !behaviour.IsScriptInstanceAlive())
        return;
    void* arguments[2] = {ObjectToScriptingObject(source), ObjectToScriptingObject(destination)};
    MonoObject* exception = nullptr;
    behaviour.InvokeOnInstance(method, nullptr, arguments, &exception);
    if (exception != nullptr)
        LogException(exception, behaviour.GetInstanceID(), "");
}

void MonoBehaviour::UnregisterFromManager()
{
    // Set under the mixer lock: no block after this one reaches the script.
    if (m_AudioCustomFilter != nullptr)
        m_AudioCustomFilter->SetBypass(true);
    if (BehaviourManagersExist())
    {
        GetBehaviourManager().RemoveBehaviour(m_UpdateNode);
        GetFixedBehaviourManager().RemoveBehaviour(m_FixedUpdateNode);
        GetLateBehaviourManager().RemoveBehaviour(m_LateUpdateNode);
    }
    m_RenderObjectNode.Unlink();
    GetGUIScriptNode().Unlink();
    if (GetInstance() != nullptr && HasMethod(kSlotOnRenderImage))
        if (Camera* camera = FindCamera())
            camera->RemoveImageFilter(*this, &MonoBehaviour::RenderImageFilter);
    if (IsScriptInstanceAlive() && m_DidAwake)
    {
        InvokeMethodLogged(CachedMethod(kSlotOnDisable));
        if (IsScriptInstanceAlive())
            InvokeMethodLogged(CachedMethod(kSlotOnDisableINTERNAL));
    }
    if (HasStartMethod())
    {
        if (DelayedCallManager* calls = DelayedCalls())
            calls->CancelCallDelayed(PPtr<Object>(this), &DelayedStart, nullptr, nullptr);
    }
}

AudioCustomFilter* MonoBehaviour::GetAudioCustomFilter(bool create)
{
    if (m_AudioCustomFilter == nullptr && create && HasMethod(kSlotOnAudioFilterRead) && IsActive())
    {
        m_AudioFilterDomain = mono_domain_get();
        m_AudioCustomFilter = std::make_unique<AudioCustomFilter>(*this);
    }
    return m_AudioCustomFilter.get();
}

AudioCustomFilter* MonoBehaviour::AudioCustomFilterOf(Zorvo::Component& component, bool create)
{
    if (!Object::IsDerivedFromClassID(component.GetClassID(), kClassID))
        return nullptr;
    return static_cast<MonoBehaviour&>(component).GetAudioCustomFilter(create);
}

void MonoBehaviour::CallAudioFilterRead(Behaviour& behaviour, float* samples, uint32_t count, int32_t channels)
{
    auto& self = static_cast<MonoBehaviour&>(behaviour);
    WithScriptingThread(self.m_AudioFilterDomain, [&] {
        MonoObject* instance = self.GetInstance();
        MonoMethod* method = self.CachedMethod(kSlotOnAudioFilterRead);
        if (instance == nullptr || method == nullptr)
            return;
        MonoArray* block = ScriptSampleArray(ScriptSampleUse::kFilter, count);
        float* data = ScriptSampleData(block);
        std::memcpy(data, samples, size_t(count) * sizeof(float));
        void* arguments[2] = {block, &channels};
        MonoObject* exception = nullptr;
        self.InvokeOnInstance(method, nullptr, arguments, &exception);
        if (exception != nullptr)
        {
            LogException(exception, self.GetInstanceID(), "");
            return;
        }
        std::memcpy(samples, data, size_t(count) * sizeof(float));
    });
}

void MonoBehaviour::Deactivate(int operation)
{
    if (operation != Zorvo::kDeprecatedDeactivateToggleForLevelLoad)
        StopAllCoroutines();
    Super::Deactivate(operation);
}

void MonoBehaviour::BeforeDestroy()
{
    if (m_IsDestroying)
    {
        ErrorStringObject("DestroyImmediate should not be called on the same game object when destroying a MonoBehaviour",
                          GetInstanceID());
        return;
    }
    m_IsDestroying = true;
    Super::BeforeDestroy();
    if (GetInstance() == nullptr || !m_DidAwake)
        return;
    if (m_ScriptKind == kScriptKindScriptableObject)
    {
        InvokeMethodLogged(CachedMethod(kSlotOnDisable));
        if (IsScriptInstanceAlive())
            InvokeMethodLogged(CachedMethod(kSlotOnDisableINTERNAL));
    }
    if (IsScriptInstanceAlive())
        InvokeMethodLogged(CachedMethod(kSlotOnDestroy));
}

int MonoBehaviour::GetMessageMask()
{
    if (GetInstance() == nullptr)
        return 0;
    int mask = 0;
    if (HasMethod(kMethodCacheMessageSlots + kOnCollisionEnter.messageID) ||
        HasMethod(kMethodCacheMessageSlots + kOnCollisionExit.messageID))
        mask |= Zorvo::kHasCollisionEnterExit;
    if (HasMethod(kMethodCacheMessageSlots + kOnCollisionStay.messageID))
        mask |= Zorvo::kHasCollisionStay;
    if (HasMethod(kMethodCacheMessageSlots + kOnWillRenderObject.messageID))
        mask |= Zorvo::kOnWillRenderObject;
    return mask;
}

bool MonoBehaviour::CanHandleMessage(Zorvo::Component* receiver, int messageID, MessageData&)
{
    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(receiver);
    return behaviour->GetInstance() != nullptr && behaviour->HasMethod(kMethodCacheMessageSlots + messageID);
}

void MonoBehaviour::HandleMessage(Zorvo::Component* receiver, int messageID, MessageData& data)
{
    MonoBehaviour* behaviour = static_cast<MonoBehaviour*>(receiver);
    MonoMethod* method = behaviour->CachedMethod(kMethodCacheMessageSlots + messageID);
    if (behaviour->GetInstance() == nullptr || method == nullptr)
        return;
    if (!behaviour->GetEnabled() && (MessageAt(messageID).options & MessageIdentifier::kDontSendToDisabled) != 0)
        return;

    int32_t intValue = 0;
    MonoBoolean boolValue = 0;
    float floatValue = 0.0f;
    switch (data.type)
    {
    case kMessageParameterNone:
        behaviour->CallMessageMethod(method, nullptr, nullptr);
        return;
    case kMessageParameterInt:
        intValue = data.GetInt();
        behaviour->CallMessageMethod(method, nullptr, &intValue);
        return;
    case kMessageParameterBool:
        boolValue = data.GetBool() ? 1 : 0;
        behaviour->CallMessageMethod(method, nullptr, &boolValue);
        return;
    case kMessageParameterFloat:
        floatValue = data.GetFloat();
        behaviour->CallMessageMethod(method, nullptr, &floatValue);
        return;
    case kMessageParameterAnyObject:
    {
        MonoObject* object = data.GetObject<MonoObject>();
        if (object != nullptr && ParameterCount(method) == 1)
        {
            MonoClass* parameterClass = mono_class_from_mono_type(SingleParameterType(method));
            MonoClass* objectClass = mono_object_get_class(object);
            if (!mono_class_is_subclass_of(objectClass, parameterClass, false))
            {
                ErrorStringObject(FormatString("%s couldn't be called because the expected parameter %s doesn't match %s.",
                                               mono_method_get_name(method), mono_class_get_name(objectClass),
                                               mono_class_get_name(parameterClass)),
                                  behaviour->GetInstanceID());
                return;
            }
        }
        behaviour->CallMessageMethod(method, object, nullptr);
        return;
    }
    case kMessageParameterCollision:
        behaviour->CallMessageMethod(method,
                                     ParameterCount(method) == 1
                                         ? ConvertNativeCollisionToManaged(*data.GetObject<CollisionRecord>())
                                         : nullptr,
                                     nullptr);
        return;
    default:
        behaviour->CallMessageMethod(method, ObjectToScriptingObject(data.GetObject<Object>()), nullptr);
        return;
    }
}

void MonoBehaviour::CallMessageMethod(MonoMethod* method, MonoObject* argument, void* valuePointer)
{
    void* arguments[1] = {valuePointer != nullptr ? valuePointer : argument};
    MonoObject* exception = nullptr;
    MonoObject* returned = InvokeOnInstance(method, nullptr, ParameterCount(method) == 1 ? arguments : nullptr, &exception);
    if (exception != nullptr)
    {
        LogException(exception, GetInstanceID(), "");
        return;
    }
    if (returned != nullptr)
        HandleCoroutineReturnValue(method, returned);
}

Coroutine* MonoBehaviour::StartCoroutineByName(const char* name, MonoObject* argument)
{
    if (!IsActive())
    {
        ErrorStringObject(FormatString("Coroutine '%s' couldn't be started because the the game object '%s' is inactive!",
                                       name, GetName().c_str()),
                          GetInstanceID());
        return nullptr;
    }
    MonoMethod* method = FindMethodByName(name);
    if (method == nullptr)
    {
        ErrorStringObject(FormatString("Coroutine '%s' couldn't be started!", name), GetInstanceID());
        return nullptr;
    }
    return CallMethodWithArgument(method, argument);
}

MonoObject* MonoBehaviour::StartCoroutine(const char* name, MonoObject* argument)
{
    return CoroutineToScriptingObject(StartCoroutineByName(name, argument));
}

MonoObject* MonoBehaviour::StartCoroutineManaged(MonoObject* enumerator)
{
    if (!IsActive())
    {
        ErrorStringObject(FormatString("Coroutine couldn't be started because the the game object '%s' is inactive!",
                                       GetName().c_str()),
                          GetInstanceID());
        return nullptr;
    }
    return CoroutineToScriptingObject(CreateCoroutine(enumerator, nullptr));
}

Coroutine* MonoBehaviour::HandleCoroutineReturnValue(MonoMethod* startMethod, MonoObject* returned)
{
    MonoClass* enumeratorClass = GetMonoManager().GetCommonClasses().GetClass(kCommonIEnumerator);
    if (enumeratorClass == nullptr || ScriptingMethodGetReturnClass(startMethod) != enumeratorClass)
        return nullptr;
    return CreateCoroutine(returned, startMethod);
}

Coroutine* MonoBehaviour::CreateCoroutine(MonoObject* enumerator, MonoMethod* startMethod)
{
    MonoClass* klass = mono_object_get_class(enumerator);
    MonoMethod* moveNext = FindScriptingMethodByName(klass, "MoveNext", false);
    MonoMethod* current = FindScriptingMethodBySuffix(klass, "get_Current");
    if (moveNext == nullptr || current == nullptr)
    {
        if (startMethod != nullptr)
            LogStringObject(FormatString("Coroutine '%s' couldn't be started!", mono_method_get_name(startMethod)),
                            GetInstanceID());
        else
            LogStringObject("Coroutine couldn't be started!", GetInstanceID());
        return nullptr;
    }

    Coroutine* coroutine = new Coroutine();
    coroutine->enumerator = enumerator;
    coroutine->enumeratorHandle = mono_gchandle_new(enumerator, true);
    coroutine->startMethod = startMethod;
    coroutine->moveNext = moveNext;
    coroutine->current = current;
    coroutine->moveNextEntryPoint = GetScriptingMethodEntryPoint(moveNext);
    coroutine->currentEntryPoint = GetScriptingMethodEntryPoint(current);
    coroutine->owner = this;
    m_ActiveCoroutines.push_back(coroutine->node);

    Coroutine::Run(coroutine);
    // More than the creator's reference: something holds it until a later step.
    const bool waiting = coroutine->refCount > 1;
    Coroutine::Release(coroutine);
    return waiting ? coroutine : nullptr;
}

void MonoBehaviour::StopCoroutine(const char* name)
{
    if (DelayedCallManager* calls = DelayedCalls())
        calls->CancelCallDelayed(PPtr<Object>(this), &Coroutine::Continue, &Coroutine::IsStartedFromMethod,
                                 const_cast<char*>(name));
}

void MonoBehaviour::StopAllCoroutines()
{
    if (m_ActiveCoroutines.empty())
        return;
    if (DelayedCallManager* calls = DelayedCalls())
        calls->CancelCallDelayed(PPtr<Object>(this), &Coroutine::Continue, nullptr, nullptr);
    // Each release may free other members, so the list is taken from the front every time.
    while (!m_ActiveCoroutines.empty())
    {
        Coroutine* coroutine = m_ActiveCoroutines.front().GetData();
        coroutine->node.Unlink();
        coroutine->owner = nullptr;
        if (coroutine->waitingFor != nullptr)
        {
            coroutine->waitingFor->waiter = nullptr;
            coroutine->waitingFor = nullptr;
            Coroutine::Release(coroutine);
        }
        else if (coroutine->operation != nullptr)
        {
            Coroutine::Release(coroutine);
        }
    }
}

void MonoBehaviour::InvokeRepeating(const char* name, float delay, float repeatRate)
{
    if (!(repeatRate > 0.00001f || repeatRate == 0.0f))
    {
        RaiseZorvoException("Invoke repeat rate has to be larger than 0.00001F)");
        return;
    }
    if (std::isnan(delay))
    {
        ErrorStringObject(FormatString("MonoBehaviour.Invoke of '%s' was given a delay that is not a number; nothing is "
                                       "scheduled.",
                                       name),
                          GetInstanceID());
        return;
    }
    CallDelayed(&InvokeCallback, PPtr<Object>(this), delay, strdup(name), repeatRate, &FreeInvokeName,
                kInvokeCallMode);
}

bool MonoBehaviour::IsInvoking(const char* name) const
{
    DelayedCallManager* calls = DelayedCalls();
    return calls != nullptr && calls->HasDelayedCall(PPtr<Object>(const_cast<MonoBehaviour*>(this)), &InvokeCallback,
                                                     &InvokeNameMatches, const_cast<char*>(name));
}

bool MonoBehaviour::IsInvokingAll() const
{
    DelayedCallManager* calls = DelayedCalls();
    return calls != nullptr &&
           calls->HasDelayedCall(PPtr<Object>(const_cast<MonoBehaviour*>(this)), &InvokeCallback, nullptr, nullptr);
}

void MonoBehaviour::CancelInvoke(const char* name)
{
    if (DelayedCallManager* calls = DelayedCalls())
        calls->CancelCallDelayed(PPtr<Object>(this), &InvokeCallback, &InvokeNameMatches, const_cast<char*>(name));
}

void MonoBehaviour::CancelInvokeAll()
{
    if (DelayedCallManager* calls = DelayedCalls())
        calls->CancelCallDelayed(PPtr<Object>(this), &InvokeCallback, nullptr, nullptr);
}

template<class TransferFunction>
void MonoBehaviour::TransferEngineFields(TransferFunction& transfer, PPtr<MonoScript>& script)
{
    Super::Transfer(transfer);
    transfer.Transfer(script, "m_Script");
    transfer.Transfer(m_Name, "m_Name", 1);
}

template<class TransferFunction>
void MonoBehaviour::Transfer(TransferFunction& transfer)
{
    PPtr<MonoScript> script = m_Script;
    TransferEngineFields(transfer, script);
    if constexpr (TransferFunction::IsReading())
        SetScript(script);
    else if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        if (transfer.IsWritingBack())
            SetScript(script);
    }
    if (MonoObject* instance = GetInstance())
        TransferScriptInstance(instance, m_Class, transfer);
}

void MonoBehaviour::VirtualTransfer(BinaryWriteTransfer& transfer)
{
    Transfer(transfer);
}

void MonoBehaviour::VirtualTransfer(BinaryReadTransfer& transfer)
{
    Transfer(transfer);
}

void MonoBehaviour::VirtualTransfer(PPtrRemapTransfer& transfer)
{
    Transfer(transfer);
}

void MonoBehaviour::VirtualTransfer(TypeTreeTransfer& transfer)
{
    transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, 0);
    Transfer(transfer);
    transfer.EndTransfer();
}
