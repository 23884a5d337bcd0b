#pragma once

// The component that runs a script: it holds one managed script instance of
// the class its MonoScript names and turns the engine's life cycle into calls
// of the script's methods. Without a game object it is the native side of a
// scriptable object. It owns the component's coroutines and invokes.

#include <memory>
#include <string>
#include <vector>

#include <mono/metadata/object-forward.h>
#include <mono/utils/mono-forward.h>

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/GUI/GUIScript.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Utilities/LinkedList.h"

class AudioCustomFilter;
class Camera;
class MonoScript;
class RenderTexture;
struct ScriptGUIState;

class MonoBehaviour : public Behaviour, public GUIScript
{
    ZORVO_DECLARE_OBJECT_CLASS(MonoBehaviour, Behaviour, 114, false)
    ZORVO_DECLARE_SERIALIZE(MonoBehaviour)
public:
    explicit MonoBehaviour(MemoryLabel label);
    ~MonoBehaviour() override;

    void AfterLoad(int mode) override;
    void PostReset() override;
    std::string GetName() const override;
    void SetName(const std::string& name) override;
    bool IsScriptComponent() const override { return true; }
    int GetMessageMask() override;
    void BeforeDestroy() override;
    void Deactivate(int operation) override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void RegisterWithManager() override;
    void UnregisterFromManager() override;

    // Script and instance.
    void SetScript(const PPtr<MonoScript>& script, MonoObject* instance = nullptr);
    PPtr<MonoScript> GetScript() const { return m_Script; }
    void RecreateScriptInstance(MonoObject* instance);
    void ReleaseScriptInstance();
    MonoObject* GetInstance() const { return GetCachedScriptingObject(); }
    // Script code that destroys the behaviour clears the instance's native pointer.
    bool IsScriptInstanceAlive() const;
    MonoClass* GetClass() const { return m_Class; }
    // Set once its destruction has begun.
    bool IsDestroying() const { return m_IsDestroying; }
    int GetScriptKind() const { return m_ScriptKind; }
    std::string GetScriptClassName() const;
    std::string GetScriptFullClassName() const;
    MonoMethod* FindMethodByName(const char* name) const;
    bool IsAwakeCalled() const { return m_DidAwake; }
    bool IsStartCalled() const { return m_DidStart; }

    // Calls into the script; every thrown exception is logged and the caller goes on.
    void CallCachedMethod(int slot);
    void CallUpdateMethod(int slot);
    void CallAwake();
    void CallStart();
    void InvokeMethodLogged(MonoMethod* method);
    bool CallMethodByName(const char* name);
    MonoObject* InvokeWithOptionalArgument(MonoMethod* method, void* entryPoint, MonoObject* argument,
                                           MonoObject** exception);
    Coroutine* CallMethodHandlingCoroutine(MonoMethod* method, void* entryPoint, MonoObject* argument);
    Coroutine* CallMethodWithArgument(MonoMethod* method, MonoObject* argument);
    // Scriptable objects only; false when the instance died meanwhile.
    bool CallOnDisable();
    // The render manager's call after each camera: OnRenderObject.
    void RenderObject();
    // A camera's image-effect callback: OnRenderImage(source, destination).
    static void RenderImageFilter(Zorvo::Component& effect, RenderTexture* source, RenderTexture* destination);

    // The generic message handler of class 114.
    static bool CanHandleMessage(Zorvo::Component* receiver, int messageID, MessageData& data);
    static void HandleMessage(Zorvo::Component* receiver, int messageID, MessageData& data);

    // Coroutines.
    Coroutine* StartCoroutineByName(const char* name, MonoObject* argument);
    MonoObject* StartCoroutine(const char* name, MonoObject* argument);
    MonoObject* StartCoroutineManaged(MonoObject* enumerator);
    Coroutine* HandleCoroutineReturnValue(MonoMethod* startMethod, MonoObject* returned);
    Coroutine* CreateCoroutine(MonoObject* enumerator, MonoMethod* startMethod);
    void StopCoroutine(const char* name);
    void StopAllCoroutines();
    List<Coroutine>& GetCoroutines() { return m_ActiveCoroutines; }

    // Invokes of a parameterless method by name through the delayed-call manager.
    void InvokeRepeating(const char* name, float delay, float repeatRate);
    bool IsInvoking(const char* name) const;
    bool IsInvokingAll() const;
    void CancelInvoke(const char* name);
    void CancelInvokeAll();

    // The unit processing this object's audio through OnAudioFilterRead; made, with create, while the
    // script has the method and the behaviour is active.
    AudioCustomFilter* GetAudioCustomFilter(bool create);

    void SetUseGUILayout(bool use) { m_UseGUILayout = use; }
    bool GetUseGUILayout() const { return m_UseGUILayout; }
    // One OnGUI pass, bracketed by the managed begin and end of the pass.
    bool CallOnGUI(const InputEventRecord& event, bool useLayout, int layoutType, bool windowsFlag,
                   int skinMode) override;
    bool UsesGUILayout() const override { return m_UseGUILayout; }
    int GetGUIScriptInstanceID() const override { return GetInstanceID(); }

    // The script asset is going away: the behaviour forgets its instance without calling it.
    static void ReleaseInstanceOfDestroyedScript(MonoBehaviour& behaviour);

    static void InitializeClass();
    static void CleanupClass() {}

private:
    template<class TransferFunction>
    void TransferEngineFields(TransferFunction& transfer, PPtr<MonoScript>& script);
    bool HasMethod(int slot) const;
    MonoMethod* CachedMethod(int slot) const;
    void* CachedEntryPoint(int slot) const;
    bool HasStartMethod() const;
    MonoObject* InvokeOnInstance(MonoMethod* method, void* entryPoint, void** arguments, MonoObject** exception);
    void CallMessageMethod(MonoMethod* method, MonoObject* argument, void* valuePointer);
    void CallLoggingException(MonoMethod* method);
    ImageFilterEntry MakeImageFilterEntry();
    Camera* FindCamera() const;
    static AudioCustomFilter* AudioCustomFilterOf(Zorvo::Component& component, bool create);
    // On the mixer thread: OnAudioFilterRead over the block, which stays as it was when the script threw.
    static void CallAudioFilterRead(Behaviour& behaviour, float* samples, uint32_t count, int32_t channels);

    // Lets the render manager's listener list reach this behaviour.
    class RenderObjectCall final : public RenderObjectListener
    {
    public:
        explicit RenderObjectCall(MonoBehaviour& owner) : m_Owner(owner) {}
        void RenderObject() override { m_Owner.RenderObject(); }

    private:
        MonoBehaviour& m_Owner;
    };

    PPtr<MonoScript> m_Script;
    std::string m_Name;
    MonoClass* m_Class;
    const std::vector<MonoMethod*>* m_MethodCache;
    const std::vector<void*>* m_EntryPoints;
    MonoScript* m_MethodMapOwner;
    List<Coroutine> m_ActiveCoroutines;
    std::unique_ptr<AudioCustomFilter> m_AudioCustomFilter;
    MonoDomain* m_AudioFilterDomain = nullptr;
    BehaviourListNode m_UpdateNode;
    BehaviourListNode m_FixedUpdateNode;
    BehaviourListNode m_LateUpdateNode;
    RenderObjectCall m_RenderObjectCall;
    RenderObjectListenerNode m_RenderObjectNode;
    int m_ScriptKind;
    bool m_DidAwake;
    bool m_DidStart;
    bool m_UseGUILayout;
    bool m_IsDestroying;
    // The script's control IDs, made with its first OnGUI pass.
    std::unique_ptr<ScriptGUIState> m_GUIState;
};

ZORVO_DECLARE_CLASS_REGISTRATION(MonoBehaviour);
