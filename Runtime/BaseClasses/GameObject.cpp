// Layer: the object model's classes, above the serializers (Tests/Layers/LayerOrder.cmake).

#include "Runtime/BaseClasses/GameObject.h"

#include <algorithm>

#include "Runtime/BaseClasses/HierarchyWakeScope.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

namespace Zorvo
{
namespace
{
const char* const kSourcePath = "Runtime/BaseClasses/GameObject";
constexpr int kTransformClassID = 4;
constexpr int kBehaviourClassID = 8;
constexpr uint32_t kMaxLayer = 31;
constexpr int kDirtyMask = -1;

struct GameObjectModuleState
{
    MessageHandler handler;
    std::vector<MessageForwarder> forwarders;
    int maxComponentClassID = -1;
    ChildGameObjectsFunction childGameObjects = nullptr;
    ComponentDestroyedFunction componentDestroyed = nullptr;
};

GameObjectModuleState& State()
{
    static GameObjectModuleState state;
    return state;
}

void ReportGameObjectError(const std::string& message, int instanceID)
{
    ReportMessage(message, 0, kSourcePath, __LINE__, kLogFlagError, instanceID);
}

MessageForwarder& ForwarderForRegistration(int classID)
{
    std::vector<MessageForwarder>& forwarders = State().forwarders;
    const size_t needed = static_cast<size_t>(std::max(GetMaxComponentClassID(), classID)) + 1;
    if (forwarders.size() < needed)
        forwarders.resize(needed);
    return forwarders[classID];
}
} // namespace

ZORVO_IMPLEMENT_OBJECT_CLASS(GameObject, "Runtime/BaseClasses/GameObject")
ZORVO_IMPLEMENT_OBJECT_CLASS(Component, "Runtime/BaseClasses/GameObject")
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(GameObject)
ZORVO_IMPLEMENT_VIRTUAL_TRANSFERS(Component)

// ---------------------------------------------------------------------------
// GameObject

GameObject::GameObject(MemoryLabel label)
    : EditorExtension(label), m_Component(STLAllocator<ComponentPair>(kMemBaseObject)), m_Layer(0), m_Tag(0),
      m_IsActive(false), m_IsDestroying(false), m_SupportedMessages(0), m_Name(STLAllocator<char>(kMemSTL)),
      m_ActiveGONode(this)
{
}

GameObject::~GameObject()
{
    // The components were destroyed first by whoever destroys the game object.
    UnlinkActiveListNode();
}

template<class TransferFunction>
void GameObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    if (!transfer.IsCloningObject())
        transfer.Transfer(m_Component, "m_Component", kHierarchyReferenceMetaFlags);
    transfer.Transfer(m_Layer, "m_Layer");
    // The name lives in labelled storage; it travels as a plain string.
    std::string name = GetName();
    transfer.Transfer(name, "m_Name");
    if (TransferFunction::IsReading())
        SetName(name);
    transfer.Transfer(m_Tag, "m_Tag");
    transfer.TransferWithTypeString(m_IsActive, "m_IsActive", "UInt8");
}

void GameObject::AfterLoad(int)
{
    SetSupportedMessagesDirty();
    UpdateActiveListNode();
}

void GameObject::Reset()
{
    m_Layer = 0;
    m_Tag = 0;
}

std::string GameObject::GetName() const
{
    return std::string(m_Name.data(), m_Name.size());
}

void GameObject::SetName(const std::string& name)
{
    m_Name.assign(name.data(), name.size());
}

void GameObject::ClearFlagsAndLinks()
{
    Object::SetHideFlags(0);
    m_Component.clear();
}

void GameObject::SetHideFlags(int flags)
{
    Object::SetHideFlags(flags & HideFlagsMask);
    for (ComponentPair& entry : m_Component)
    {
        if (Component* component = entry.component.Resolve())
            component->SetHideFlags(flags);
    }
}

void GameObject::AddComponentInternal(Component* component)
{
    m_Component.push_back(ComponentPair{component->GetClassID(), LazyPtr<Component>(component)});
    component->SetHideFlags(GetHideFlags() & HideFlagsMask);
    component->SetGameObjectInternal(this);
    component->AfterLoad(IsActive() ? kActivateAfterLoad : kDefaultAfterLoad);
    SendMessageToComponents(kOnDidAddComponent, MessageData::FromObject(Component::kClassID, component));
    SetSupportedMessagesDirty();
}

void GameObject::RemoveComponentAtIndex(int index)
{
    if (index < 0 || index >= GetComponentCount())
        return;
    Component* component = m_Component[index].component.Resolve();
    m_Component.erase(m_Component.begin() + index);
    if (component != nullptr)
        component->SetGameObjectInternal(nullptr);
    SetSupportedMessagesDirty();
}

int GameObject::GetComponentIndex(const Component* component) const
{
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        if (m_Component[i].component.Resolve() == component)
            return static_cast<int>(i);
    }
    return -1;
}

Component* GameObject::FindComponent(int classID) const
{
    for (const ComponentPair& entry : m_Component)
    {
        if (Object::IsDerivedFromClassID(entry.classID, classID))
            return entry.component.Resolve();
    }
    return nullptr;
}

Component* GameObject::FindComponentExactType(int classID) const
{
    for (const ComponentPair& entry : m_Component)
    {
        if (entry.classID == classID)
            return entry.component.Resolve();
    }
    return nullptr;
}

int GameObject::CountDerivedComponents(int classID) const
{
    return static_cast<int>(std::count_if(m_Component.begin(), m_Component.end(), [classID](const ComponentPair& entry) {
        return Object::IsDerivedFromClassID(entry.classID, classID);
    }));
}

// ---------------------------------------------------------------------------
// Activation

void GameObject::Activate()
{
    if (IsActive())
        return;
    if (IsPersistent())
    {
        ReportGameObjectError(FormatString("GameObjects stored in assets can not be made active! (%s)", GetName().c_str()),
                              GetInstanceID());
        return;
    }
    m_IsActive = true;
    // Re-read the count every step: AfterLoad may add components.
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        Component* component = m_Component[i].component.Resolve();
        if (component == nullptr)
            continue;
        component->SetGameObjectInternal(this);
        component->AfterLoad(kActivateAfterLoad);
    }
    UpdateActiveListNode();
}

void GameObject::Deactivate(int operation)
{
    if (!IsActive())
        return;
    m_IsActive = false;
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        if (Component* component = m_Component[i].component.Resolve())
            component->Deactivate(operation);
    }
    UnlinkActiveListNode();
}

std::vector<GameObject*> GameObject::GetChildGameObjects()
{
    std::vector<GameObject*> children;
    if (State().childGameObjects != nullptr)
        State().childGameObjects(*this, children);
    return children;
}

// Children before their parent, siblings in child order, without a stack frame
// per level. A game object's children are taken by instance ID when the walk
// reaches it, so one that a script's notice destroys on the way is skipped.
template<class Visit>
void GameObject::VisitSubtreeChildrenFirst(Visit visit)
{
    struct Pending
    {
        int instanceID;
        bool childrenTaken;
    };
    std::vector<Pending> pending{{GetInstanceID(), false}};
    while (!pending.empty())
    {
        const Pending next = pending.back();
        pending.pop_back();
        Object* object = Object::IDToPointer(next.instanceID);
        if (object == nullptr || object->GetClassID() != kClassID)
            continue;
        auto& gameObject = static_cast<GameObject&>(*object);
        if (next.childrenTaken)
        {
            visit(gameObject);
            continue;
        }
        pending.push_back({next.instanceID, true});
        const std::vector<GameObject*> children = gameObject.GetChildGameObjects();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back({(*it)->GetInstanceID(), false});
    }
}

void GameObject::NotifyActive(bool state)
{
    const int instanceID = GetInstanceID();
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        Component* component = m_Component[i].component.Resolve();
        if (component == nullptr)
            continue;
        if (state)
        {
            component->SetGameObjectInternal(this);
            component->AfterLoad(kActivateAfterLoad);
        }
        else
            component->Deactivate(kNormalDeactivate);
        // A script's notice may have destroyed the game object.
        if (Object::IDToPointer(instanceID) != this)
            return;
    }
    // Every object of the subtree joins or leaves the active lists, so that
    // searches by tag and path find the active children too.
    if (state)
        UpdateActiveListNode();
    else
        UnlinkActiveListNode();
}

void GameObject::SetActiveRecursively(bool state)
{
    VisitSubtreeChildrenFirst([state](GameObject& gameObject) { gameObject.m_IsActive = state; });
    HierarchyWakeScope wake;
    VisitSubtreeChildrenFirst([state](GameObject& gameObject) { gameObject.NotifyActive(state); });
}

void GameObject::WillDestroyGameObject()
{
    m_IsDestroying = true;
    Deactivate(kWillDestroyGameObjectDeactivate);
    // Only the components present now are told.
    std::vector<Component*> present;
    present.reserve(m_Component.size());
    for (ComponentPair& entry : m_Component)
        present.push_back(entry.component.Resolve());
    for (Component* component : present)
    {
        if (component != nullptr)
            component->BeforeDestroy();
    }
}

// ---------------------------------------------------------------------------
// Layer, tag and the active lists

void GameObject::SetLayer(uint32_t layer)
{
    if (layer > kMaxLayer)
    {
        ReportGameObjectError("A game object can only be in one layer. The layer needs to be in the range [0...31]",
                              GetInstanceID());
        return;
    }
    m_Layer = layer;
    SendMessageToComponents(kOnLayersChanged);
}

void GameObject::SetTag(uint16_t tag)
{
    m_Tag = tag;
    UpdateActiveListNode();
    SendMessageToComponents(kOnLayersChanged);
}

void GameObject::UpdateActiveListNode()
{
    UnlinkActiveListNode();
    if (!IsActive())
        return;
    ActiveGameObjectLists& lists = GetActiveGameObjectLists();
    if (m_Tag != 0)
        lists.tagged.push_back(m_ActiveGONode);
    else
        lists.untagged.push_back(m_ActiveGONode);
}

ActiveGameObjectLists& GetActiveGameObjectLists()
{
    static ActiveGameObjectLists lists;
    return lists;
}

// ---------------------------------------------------------------------------
// Messages

void GameObject::SendMessageToComponents(const MessageIdentifier& identifier, MessageData data)
{
    const int messageID = identifier.messageID;
    const MessageHandler& handler = State().handler;
    // Handlers may add components; those are reached too.
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        const int classID = m_Component[i].classID;
        if (!handler.HasMessageCallback(classID, messageID))
            continue;
        if (Component* component = m_Component[i].component.Resolve())
            handler.HandleMessage(component, classID, messageID, data);
    }
}

bool GameObject::WillHandleMessage(const MessageIdentifier& identifier) const
{
    const MessageHandler& handler = State().handler;
    for (const ComponentPair& entry : m_Component)
    {
        if (!handler.HasMessageCallback(entry.classID, identifier.messageID))
            continue;
        Component* component = entry.component.Resolve();
        if (component != nullptr && handler.WillHandleMessage(component, entry.classID, identifier.messageID))
            return true;
    }
    return false;
}

int GameObject::CalculateSupportedMessages()
{
    int mask = 0;
    for (ComponentPair& entry : m_Component)
    {
        if (Component* component = entry.component.Resolve())
            mask |= component->GetMessageMask();
    }
    m_SupportedMessages = mask;
    return mask;
}

void GameObject::SetSupportedMessagesDirty()
{
    const int previous = m_SupportedMessages;
    m_SupportedMessages = kDirtyMask;
    if (IsDestroying() || !IsActive())
        return;
    const int mask = CalculateSupportedMessages();
    if (mask == previous)
        return;
    for (size_t i = 0; i < m_Component.size(); ++i)
    {
        if (Component* component = m_Component[i].component.Resolve())
            component->MessageMaskChanged(mask);
    }
}

int GameObject::GetSupportedMessages()
{
    if (m_SupportedMessages == kDirtyMask)
        return CalculateSupportedMessages();
    return m_SupportedMessages;
}

bool SendMessageToComponent(Component& component, const MessageIdentifier& identifier, MessageData data)
{
    const MessageHandler& handler = State().handler;
    const int classID = component.GetClassID();
    if (!handler.HasMessageCallback(classID, identifier.messageID))
        return false;
    handler.HandleMessage(&component, classID, identifier.messageID, data);
    return true;
}

void GameObject::RegisterMessageHandler(int classID, const MessageIdentifier& identifier, MessageHandlerFunction handler,
                                        int parameterTypeID)
{
    if (classID < 0 || identifier.messageID < 0)
    {
        ReportMessage(FormatString("Message handler of \"%s\" registered for class %d before the messages were numbered",
                                   identifier.messageName, classID),
                      0, kSourcePath, __LINE__, kLogFlagAssert);
        return;
    }
    ForwarderForRegistration(classID).AddHandler(identifier.messageID, handler, parameterTypeID);
}

void GameObject::RegisterAllMessagesHandler(int classID, MessageHandlerFunction handler, CanHandleMessageFunction canHandle)
{
    if (classID < 0)
        return;
    ForwarderForRegistration(classID).SetGenericHandler(handler, canHandle);
}

void GameObject::InitializeMessageIdentifiers()
{
    MessageIdentifier::AssignIDs(State().handler);
}

void GameObject::InitializeMessageHandlers()
{
    std::vector<int> classIDs;
    Object::FindAllDerivedClasses(Object::kClassID, classIDs, true);
    int highest = 0;
    for (int classID : classIDs)
        highest = std::max(highest, classID);

    std::vector<MessageForwarder>& forwarders = State().forwarders;
    forwarders.resize(static_cast<size_t>(highest) + 1);
    for (int classID = 0; classID <= highest; ++classID)
    {
        if (Object::GetClassInfo(classID) == nullptr)
            continue;
        for (int base = Object::GetSuperClassID(classID); base > 0; base = Object::GetSuperClassID(base))
        {
            if (base <= highest)
                forwarders[classID].AddBaseMessages(forwarders[base]);
        }
    }
    State().handler.Initialize(forwarders);
    forwarders.clear();
}

MessageHandler& GameObject::GetMessageHandler()
{
    return State().handler;
}

int GetMaxComponentClassID()
{
    int& highest = State().maxComponentClassID;
    if (highest < 0)
    {
        std::vector<int> classIDs;
        Object::FindAllDerivedClasses(Component::kClassID, classIDs, false);
        highest = 0;
        for (int classID : classIDs)
            highest = std::max(highest, classID);
    }
    return highest;
}

// ---------------------------------------------------------------------------
// Consistency repair after loading

void GameObject::CheckConsistency()
{
    Super::CheckConsistency();

    for (size_t i = 0; i < m_Component.size();)
    {
        const int instanceID = m_Component[i].component.GetInstanceID();
        if (instanceID == 0 || !IsPersistentObjectAvailable(instanceID))
        {
            ReportGameObjectError(FormatString("Component %s could not be loaded when loading game object. Cleaning up!",
                                               Object::ClassIDToString(m_Component[i].classID).c_str()),
                                  GetInstanceID());
            m_Component.erase(m_Component.begin() + static_cast<ptrdiff_t>(i));
        }
        else
            ++i;
    }

    for (ComponentPair& entry : m_Component)
        entry.component.Resolve();

    for (size_t i = 0; i < m_Component.size();)
    {
        Component* component = m_Component[i].component.Resolve();
        if (component == nullptr)
        {
            ReportGameObjectError("Failed to load component (" + Object::ClassIDToString(m_Component[i].classID) +
                                      ")! Removing it!",
                                  GetInstanceID());
            m_Component.erase(m_Component.begin() + static_cast<ptrdiff_t>(i));
            continue;
        }
        GameObject* owner = component->GetGameObjectPtr();
        if (owner == nullptr)
        {
            component->SetGameObjectInternal(this);
            ReportGameObjectError("Component (" + Object::GetClassName(*component) +
                                      ") has a broken GameObject reference. Fixing!",
                                  GetInstanceID());
        }
        else if (owner != this)
        {
            ReportGameObjectError("Failed to load component (" + Object::GetClassName(*component) + ")! Removing it!",
                                  GetInstanceID());
            component->SetHideFlags(HideAndDontSave);
            m_Component.erase(m_Component.begin() + static_cast<ptrdiff_t>(i));
            continue;
        }
        ++i;
    }

    if (FindComponentExactType(kTransformClassID) == nullptr)
    {
        ReportGameObjectError("Transform component could not be found on game object. Adding one!", GetInstanceID());
        Object* created = CreateObjectFromClassID(kTransformClassID, 0, kMemBaseObject, CreateLocked);
        if (Component* transform = CastObject<Component>(created))
        {
            transform->Reset();
            AddComponentInternal(transform);
        }
        else if (created != nullptr)
            DestroySingleObject(created);
    }

    SetSupportedMessagesDirty();
}

// ---------------------------------------------------------------------------
// Component

Component::Component(MemoryLabel label) : EditorExtension(label)
{
}

Component::~Component()
{
    // Observers of this component hear of its end first; with no
    // notification manager (start-up, shut-down, tests) there is nobody to tell.
    if (State().componentDestroyed != nullptr)
        State().componentDestroyed(*this);
}

void Component::AfterLoad(int)
{
}

void Component::CheckConsistency()
{
    Super::CheckConsistency();
    GameObject* owner = m_GameObject.Resolve();
    if (owner != nullptr && owner->GetComponentIndex(this) == -1)
    {
        ReportGameObjectError(FormatString("CheckConsistency: GameObject does not reference component %s. Fixing.",
                                           Object::GetClassName(*this).c_str()),
                              owner->GetInstanceID());
        owner->AddComponentInternal(this);
    }
    if (!Object::IsDerivedFrom(*this, kBehaviourClassID) && owner == nullptr)
        AddObjectErrorRecord(GetInstanceID(), "GameObject pointer is invalid");
}

std::string Component::GetName() const
{
    if (const GameObject* owner = m_GameObject.Resolve())
        return owner->GetName();
    return Object::GetClassName(*this);
}

void Component::SetName(const std::string& name)
{
    if (GameObject* owner = m_GameObject.Resolve())
        owner->SetName(name);
}

void Component::ClearFlagsAndLinks()
{
    Object::SetHideFlags(0);
    m_GameObject = nullptr;
}

int Component::GetMessageMask()
{
    return 0;
}

void Component::MessageMaskChanged(int)
{
}

void Component::BeforeDestroy()
{
}

void Component::Deactivate(int)
{
}

bool Component::IsActive() const
{
    const GameObject* owner = m_GameObject.Resolve();
    return owner != nullptr && owner->IsActive();
}

void Component::SendMessageToComponents(const MessageIdentifier& identifier, MessageData data)
{
    if (GameObject* owner = m_GameObject.Resolve())
        owner->SendMessageToComponents(identifier, data);
}

// ---------------------------------------------------------------------------
// Hooks and test reset

void SetChildGameObjectsFunction(ChildGameObjectsFunction function)
{
    State().childGameObjects = function;
}

void SetComponentDestroyedFunction(ComponentDestroyedFunction function)
{
    State().componentDestroyed = function;
}

void ResetGameObjectStateForTests()
{
    GameObjectModuleState& state = State();
    state.handler.Clear();
    state.forwarders.clear();
    state.maxComponentClassID = -1;
    state.childGameObjects = nullptr;
    state.componentDestroyed = nullptr;
    ActiveGameObjectLists& lists = GetActiveGameObjectLists();
    lists.tagged.clear();
    lists.untagged.clear();
    MessageIdentifier::ResetIDsForTests();
}
} // namespace Zorvo
