#pragma once

// Layer: the object model's classes, above the serializers (Tests/Layers/LayerOrder.cmake).
// Game objects and components. A game object is a named, ordered list of
// components with a layer, a tag and an active flag; each component holds
// one reference back to its game object. Sections:
//   Zorvo::GameObject  components, activation, layer/tag, messages
//   Zorvo::Component   the base of everything attached to a game object
//   free functions     active lists, message tables, start-up, test reset

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/BaseClasses/LazyPtr.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Utilities/LinkedList.h"

namespace Zorvo
{
class Component;

// Mode words of Object::AfterLoad.
enum AfterLoadMode
{
    kDefaultAfterLoad = 0,
    kDidLoadFromDisk = 1,
    kDidLoadThreaded = 3,
    kInstantiateOrCreateFromCode = 4,
    kActivateAfterLoad = 8
};

// Operation codes of Component::Deactivate.
enum DeactivateOperation
{
    kNormalDeactivate = 0,
    kDeprecatedDeactivateToggleForLevelLoad = 1,
    kWillDestroySingleComponentDeactivate = 2,
    kWillDestroyGameObjectDeactivate = 3
};

// Bits of the supported-message mask.
enum SupportedMessages
{
    kHasCollisionStay = 1,
    kHasCollisionEnterExit = 2,
    kTransformChangedMessage = 8,
    kOnWillRenderObject = 16
};

class GameObject : public EditorExtension
{
    ZORVO_DECLARE_OBJECT_CLASS(GameObject, EditorExtension, 1, false)
    ZORVO_DECLARE_SERIALIZE(GameObject)
public:
    // The class ID sits beside the reference so that finding and message
    // filtering never touch the component itself.
    struct ComponentPair
    {
        int classID = 0;
        LazyPtr<Component> component;

        static const char* GetTypeString() { return "pair"; }
        template<class TransferFunction>
        void Transfer(TransferFunction& transfer)
        {
            transfer.TransferWithTypeString(classID, "first", "SInt32");
            transfer.Transfer(component, "second");
        }
    };
    using Container = std::vector<ComponentPair, STLAllocator<ComponentPair>>;

    explicit GameObject(MemoryLabel label);
    ~GameObject() override;

    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    std::string GetName() const override;
    void SetName(const std::string& name) override;
    void ClearFlagsAndLinks() override;
    void SetHideFlags(int flags) override;

    // Components. No checks: the rules on what may be added are the caller's.
    void AddComponentInternal(Component* component);
    void RemoveComponentAtIndex(int index);
    int GetComponentIndex(const Component* component) const;
    Component* FindComponent(int classID) const;
    Component* FindComponentExactType(int classID) const;
    template<class T>
    T* FindComponentExact() const { return static_cast<T*>(FindComponentExactType(T::kClassID)); }
    int CountDerivedComponents(int classID) const;
    int GetComponentCount() const { return static_cast<int>(m_Component.size()); }
    int GetComponentClassIDAtIndex(int index) const { return m_Component[index].classID; }
    Component& GetComponentAtIndex(int index) const;
    const Container& GetComponentContainer() const { return m_Component; }
    // For loading and cloning, which fill the list themselves.
    Container& GetComponentContainerInternal() { return m_Component; }

    // Activation.
    bool IsActive() const { return m_IsActive; }
    // Sets the stored flag alone, before AfterLoad links the object into the active lists.
    void SetIsActiveInternal(bool active) { m_IsActive = active; }
    void Activate();
    void Deactivate(int operation);
    void SetActiveRecursively(bool state);
    void WillDestroyGameObject();
    bool IsDestroying() const { return m_IsDestroying; }

    // Layer and tag.
    uint32_t GetLayer() const { return m_Layer; }
    // The layer as a culling-mask bit; none for a layer past the mask's 32 bits.
    uint32_t GetLayerMask() const { return m_Layer < 32 ? 1u << m_Layer : 0u; }
    void SetLayer(uint32_t layer);
    uint16_t GetTag() const { return m_Tag; }
    void SetTag(uint16_t tag);

    // The static flag is not kept at run time.
    bool GetIsStatic() const { return false; }
    void SetIsStatic(bool) {}
    bool IsStaticBatchable() const { return false; }

    // Messages.
    void SendMessageToComponents(const MessageIdentifier& identifier, MessageData data = MessageData());
    bool WillHandleMessage(const MessageIdentifier& identifier) const;
    void SetSupportedMessagesDirty();
    int CalculateSupportedMessages();
    // Recomputed when dirty (-1), without the change calls.
    int GetSupportedMessages();

    ListNode<GameObject>& GetActiveGameObjectNode() { return m_ActiveGONode; }
    void UpdateActiveListNode();

    // Message table building at start-up.
    static void RegisterMessageHandler(int classID, const MessageIdentifier& identifier, MessageHandlerFunction handler,
                                       int parameterTypeID);
    static void RegisterAllMessagesHandler(int classID, MessageHandlerFunction handler,
                                           CanHandleMessageFunction canHandle);
    static void InitializeMessageIdentifiers();
    static void InitializeMessageHandlers();
    static MessageHandler& GetMessageHandler();

private:
    template<class Visit>
    void VisitSubtreeChildrenFirst(Visit visit);
    // Activates or deactivates the components, then links or unlinks the active-list node.
    void NotifyActive(bool state);
    std::vector<GameObject*> GetChildGameObjects();
    void UnlinkActiveListNode() { m_ActiveGONode.Unlink(); }

    Container m_Component;
    uint32_t m_Layer;
    uint16_t m_Tag;
    bool m_IsActive;
    bool m_IsDestroying;
    int32_t m_SupportedMessages;
    LabelledString m_Name;
    ListNode<GameObject> m_ActiveGONode;
};

class Component : public EditorExtension
{
    ZORVO_DECLARE_OBJECT_CLASS(Component, EditorExtension, 2, false)
    ZORVO_DECLARE_SERIALIZE(Component)
public:
    explicit Component(MemoryLabel label);
    ~Component() override;

    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    std::string GetName() const override;
    void SetName(const std::string& name) override;
    void ClearFlagsAndLinks() override;

    // Bits of optional messages this component wants.
    virtual int GetMessageMask();
    virtual void MessageMaskChanged(int mask);
    // Told once when the game object is about to be destroyed.
    virtual void BeforeDestroy();
    virtual void Deactivate(int operation);

    GameObject* GetGameObjectPtr() const { return m_GameObject.Resolve(); }
    GameObject& GetGameObject() const { return *m_GameObject.Resolve(); }
    int GetGameObjectInstanceID() const { return m_GameObject.GetInstanceID(); }
    bool IsActive() const;
    void SendMessageToComponents(const MessageIdentifier& identifier, MessageData data = MessageData());

    // Only the game object's bookkeeping, loading and cloning set the owner.
    void SetGameObjectInternal(GameObject* gameObject) { m_GameObject = gameObject; }
    LazyPtr<GameObject>& GetGameObjectReferenceInternal() { return m_GameObject; }

private:
    LazyPtr<GameObject> m_GameObject;
};

// References of the hierarchy: meta flags 0x10041; the cloner sets them itself.
constexpr uint32_t kHierarchyReferenceMetaFlags = 0x10041;

// Every component class transfers these fields before its own.
template<class TransferFunction>
void Component::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if (!transfer.IsCloningObject())
        transfer.Transfer(m_GameObject, "m_GameObject", kHierarchyReferenceMetaFlags);
}

inline Component& GameObject::GetComponentAtIndex(int index) const
{
    return *m_Component[index].component.Resolve();
}

// Delivers to that one component when its class can handle the message.
bool SendMessageToComponent(Component& component, const MessageIdentifier& identifier, MessageData data = MessageData());

// Active game objects: first the tagged list, then the untagged one, each
// oldest (re)link first.
struct ActiveGameObjectLists
{
    List<GameObject> tagged;
    List<GameObject> untagged;
};
ActiveGameObjectLists& GetActiveGameObjectLists();

// The highest class ID derived from Component, abstract classes included.
int GetMaxComponentClassID();

// The transform hierarchy tells SetActiveRecursively the child game objects
// of a game object, in child order; it installs itself at class
// initialisation. Without it a game object has no children.
using ChildGameObjectsFunction = void (*)(GameObject& parent, std::vector<GameObject*>& children);
void SetChildGameObjectsFunction(ChildGameObjectsFunction function);

// Called by every component's destructor with the component; the
// notification manager installs it. Nothing is posted while none is installed.
using ComponentDestroyedFunction = void (*)(Component& component);
void SetComponentDestroyedFunction(ComponentDestroyedFunction function);

// Empties the message tables, the forwarders, the active lists and the
// cached class ceiling, and numbers no message; for tests.
void ResetGameObjectStateForTests();

ZORVO_DECLARE_CLASS_REGISTRATION(GameObject);
ZORVO_DECLARE_CLASS_REGISTRATION(Component);
} // namespace Zorvo
