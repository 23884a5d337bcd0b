#include "Runtime/BaseClasses/GameObject.h"

#include <gtest/gtest.h>

#include "Runtime/BaseClasses/PPtr.h"
#include "Tests/Runtime/BaseClasses/SceneTestSupport.h"

namespace
{
using SceneTest::Events;
using SceneTest::RecordingComponent;
using Zorvo::Component;
using Zorvo::GameObject;

constexpr int kTransformID = 4;
constexpr int kMeshRendererID = 23;
constexpr int kRendererID = 25;
constexpr int kBoxColliderID = 65;
constexpr int kColliderID = 56;
constexpr int kMeshFilterID = 33;
// No handlers registered.
constexpr int kTextMeshID = 102;

// Every dispatched message: "<tag>:<message name>:<parameter type>:<value>".
void RecordMessage(Component* receiver, int messageID, MessageData& data)
{
    const RecordingComponent* component = static_cast<RecordingComponent*>(receiver);
    Events().push_back(component->tag + ":" + GameObject::GetMessageHandler().MessageIDToName(messageID) + ":" +
                       std::to_string(data.type) + ":" + std::to_string(data.data));
}

void RecordFromBaseHandler(Component* receiver, int, MessageData&)
{
    Events().push_back(static_cast<RecordingComponent*>(receiver)->tag + ":base");
}

bool ScriptAnswersYes(Component*, int, MessageData&) { return true; }
bool ScriptAnswersNo(Component*, int, MessageData&) { return false; }

// A stand-in transform class with a factory, so repairs can add one.
void RegisterTestTransform()
{
    Object::RegisterClassInfo(
        kTransformID, Component::kClassID, "Transform", static_cast<int>(sizeof(RecordingComponent)),
        [](MemoryLabel label, ObjectCreationMode) -> Object* {
            RecordingComponent* transform =
                static_cast<RecordingComponent*>(ProduceObject<RecordingComponent>(label, "Tests", __LINE__));
            transform->classID = kTransformID;
            transform->tag = "addedTransform";
            return transform;
        },
        false);
}

class GameObjectTest : public SceneTest::SceneFixture
{
protected:
    void RegisterClasses() override
    {
        Object::RegisterClassCallbacks(kTransformID, &RegisterTestTransform, nullptr, nullptr);
    }

    void RegisterMessageHandlers() override
    {
        GameObject::RegisterMessageHandler(kRendererID, kOnLayersChanged, &RecordFromBaseHandler, 0);
        GameObject::RegisterMessageHandler(kRendererID, kOnBecameVisible, &RecordFromBaseHandler, 0);
        GameObject::RegisterMessageHandler(kMeshRendererID, kOnLayersChanged, &RecordMessage, 0);
        GameObject::RegisterMessageHandler(kMeshFilterID, kOnDidAddComponent, &RecordMessage, Component::kClassID);
        GameObject::RegisterMessageHandler(kBoxColliderID, kOnTransformChanged, &RecordMessage, kMessageParameterInt);
    }

    GameObject* MakeWithTransform(const std::string& name, bool active)
    {
        GameObject* gameObject = MakeGameObject(name, active);
        gameObject->AddComponentInternal(MakeComponent(kTransformID, name + ".transform"));
        return gameObject;
    }
};

TEST_F(GameObjectTest, AddedComponentIsLinkedAndToldWhetherItsGameObjectIsActive)
{
    GameObject* inactive = MakeGameObject("inactive", false);
    GameObject* active = MakeGameObject("active", true);
    RecordingComponent* first = MakeComponent(kMeshFilterID, "first");
    RecordingComponent* second = MakeComponent(kMeshFilterID, "second");
    inactive->AddComponentInternal(first);
    active->AddComponentInternal(second);

    EXPECT_EQ(first->GetGameObjectPtr(), inactive);
    EXPECT_EQ(second->GetGameObjectPtr(), active);
    EXPECT_FALSE(first->IsActive());
    EXPECT_TRUE(second->IsActive());
    EXPECT_EQ(inactive->GetComponentClassIDAtIndex(0), kMeshFilterID);
    const std::string firstAdded = "first:OnDidAddComponent:2:" + std::to_string(reinterpret_cast<intptr_t>(first));
    const std::string secondAdded = "second:OnDidAddComponent:2:" + std::to_string(reinterpret_cast<intptr_t>(second));
    EXPECT_EQ(Events(), (std::vector<std::string>{"first:AfterLoad0", firstAdded, "second:AfterLoad8", secondAdded}));
}

TEST_F(GameObjectTest, AddingGivesTheComponentTheGameObjectsHideFlags)
{
    GameObject* gameObject = MakeGameObject("flags", false);
    gameObject->SetHideFlags(0x15);
    EXPECT_EQ(gameObject->GetHideFlags(), 5);
    RecordingComponent* component = MakeComponent(kMeshFilterID, "c");
    gameObject->AddComponentInternal(component);
    EXPECT_EQ(component->GetHideFlags(), 5);
    gameObject->SetHideFlags(DontSave);
    EXPECT_EQ(component->GetHideFlags(), DontSave);
}

TEST_F(GameObjectTest, FindingByClassUsesTheDerivedClassTest)
{
    GameObject* gameObject = MakeGameObject("finder", false);
    RecordingComponent* collider = MakeComponent(kBoxColliderID, "collider");
    RecordingComponent* renderer = MakeComponent(kMeshRendererID, "renderer");
    gameObject->AddComponentInternal(collider);
    gameObject->AddComponentInternal(renderer);

    EXPECT_EQ(gameObject->FindComponent(kRendererID), renderer);
    EXPECT_EQ(gameObject->FindComponentExactType(kRendererID), nullptr);
    EXPECT_EQ(gameObject->FindComponentExactType(kMeshRendererID), renderer);
    EXPECT_EQ(gameObject->FindComponent(Component::kClassID), collider);
    EXPECT_EQ(gameObject->FindComponent(kColliderID), collider);
    EXPECT_EQ(gameObject->CountDerivedComponents(Component::kClassID), 2);
    EXPECT_EQ(gameObject->CountDerivedComponents(kColliderID), 1);
    // A class ID from outside data that names no class finds nothing.
    EXPECT_EQ(gameObject->FindComponent(70000), nullptr);
    EXPECT_EQ(gameObject->FindComponent(-3), nullptr);
}

TEST_F(GameObjectTest, RemovingAComponentDetachesItAndMovesTheLaterOnesUp)
{
    GameObject* gameObject = MakeGameObject("remover", false);
    RecordingComponent* a = MakeComponent(kMeshFilterID, "a");
    RecordingComponent* b = MakeComponent(kBoxColliderID, "b");
    gameObject->AddComponentInternal(a);
    gameObject->AddComponentInternal(b);
    gameObject->RemoveComponentAtIndex(0);

    EXPECT_EQ(gameObject->GetComponentCount(), 1);
    EXPECT_EQ(gameObject->GetComponentIndex(b), 0);
    EXPECT_EQ(gameObject->GetComponentIndex(a), -1);
    EXPECT_EQ(a->GetGameObjectPtr(), nullptr);
    EXPECT_FALSE(a->IsActive());
}

TEST_F(GameObjectTest, ComponentNameIsItsGameObjectsNameOrItsClassNameWhileDetached)
{
    GameObject* gameObject = MakeGameObject("Player", false);
    RecordingComponent* component = MakeComponent(kBoxColliderID, "c");
    EXPECT_EQ(component->GetName(), "BoxCollider");
    component->SetName("ignored");
    gameObject->AddComponentInternal(component);
    EXPECT_EQ(component->GetName(), "Player");
    component->SetName("Renamed");
    EXPECT_EQ(gameObject->GetName(), "Renamed");
}

TEST_F(GameObjectTest, ClearFlagsAndLinksDropsTheLinksWithoutTouchingTheOtherSide)
{
    GameObject* gameObject = MakeGameObject("links", false);
    RecordingComponent* component = MakeComponent(kMeshFilterID, "c");
    gameObject->AddComponentInternal(component);
    gameObject->SetHideFlags(DontSave);
    gameObject->ClearFlagsAndLinks();
    EXPECT_EQ(gameObject->GetComponentCount(), 0);
    EXPECT_EQ(gameObject->GetHideFlags(), 0);
    EXPECT_EQ(component->GetGameObjectPtr(), gameObject);
    component->ClearFlagsAndLinks();
    EXPECT_EQ(component->GetGameObjectPtr(), nullptr);
    EXPECT_EQ(component->GetHideFlags(), 0);
}

TEST_F(GameObjectTest, ActivationTellsEveryComponentAndLinksTheActiveList)
{
    GameObject* gameObject = MakeGameObject("a", false);
    gameObject->AddComponentInternal(MakeComponent(kMeshFilterID, "x"));
    gameObject->AddComponentInternal(MakeComponent(kBoxColliderID, "y"));
    Events().clear();

    gameObject->Activate();
    gameObject->Activate();
    EXPECT_TRUE(gameObject->IsActive());
    EXPECT_EQ(Events(), (std::vector<std::string>{"x:AfterLoad8", "y:AfterLoad8"}));
    EXPECT_EQ(Zorvo::GetActiveGameObjectLists().untagged.back().GetData(), gameObject);

    Events().clear();
    gameObject->Deactivate(1);
    gameObject->Deactivate(0);
    EXPECT_FALSE(gameObject->IsActive());
    EXPECT_EQ(Events(), (std::vector<std::string>{"x:Deactivate1", "y:Deactivate1"}));
    EXPECT_FALSE(gameObject->GetActiveGameObjectNode().IsInList());
}

TEST_F(GameObjectTest, GameObjectStoredInAnAssetCannotBeActivated)
{
    GameObject* gameObject = MakeGameObject("Prefab", false);
    gameObject->SetIsPersistent(true);
    gameObject->Activate();
    EXPECT_FALSE(gameObject->IsActive());
    EXPECT_EQ(Log().Containing("GameObjects stored in assets can not be made active! (Prefab)").size(), 1u);
    gameObject->SetIsPersistent(false);
}

TEST_F(GameObjectTest, DeactivatingAParentLeavesItsChildrenActive)
{
    GameObject* parent = MakeWithTransform("parent", true);
    GameObject* child = MakeWithTransform("child", true);
    SceneTest::Hierarchy()[parent] = {child};
    parent->Deactivate(0);
    EXPECT_TRUE(child->IsActive());
    EXPECT_TRUE(child->GetActiveGameObjectNode().IsInList());
}

TEST_F(GameObjectTest, RecursiveActivationNotifiesDeepestChildrenFirstEvenWhenAlreadyActive)
{
    GameObject* root = MakeWithTransform("root", true);
    GameObject* child = MakeWithTransform("child", true);
    GameObject* grandChild = MakeWithTransform("grandChild", true);
    GameObject* sibling = MakeWithTransform("sibling", true);
    SceneTest::Hierarchy()[root] = {child, sibling};
    SceneTest::Hierarchy()[child] = {grandChild};
    Events().clear();

    root->SetActiveRecursively(true);
    EXPECT_EQ(Events(), (std::vector<std::string>{"grandChild.transform:AfterLoad8", "child.transform:AfterLoad8",
                                                  "sibling.transform:AfterLoad8", "root.transform:AfterLoad8"}));

    Events().clear();
    root->SetActiveRecursively(false);
    EXPECT_EQ(Events(), (std::vector<std::string>{"grandChild.transform:Deactivate0", "child.transform:Deactivate0",
                                                  "sibling.transform:Deactivate0", "root.transform:Deactivate0"}));
    for (GameObject* gameObject : {root, child, grandChild, sibling})
    {
        EXPECT_FALSE(gameObject->IsActive());
        EXPECT_FALSE(gameObject->GetActiveGameObjectNode().IsInList());
    }
}

TEST_F(GameObjectTest, RecursiveActivationSetsEveryFlagBeforeTheFirstNotice)
{
    GameObject* root = MakeWithTransform("root", false);
    GameObject* child = MakeWithTransform("child", false);
    SceneTest::Hierarchy()[root] = {child};
    // The child's component, told first, already sees its parent active.
    static GameObject* s_Root;
    static bool s_RootActiveAtChildNotice;
    s_Root = root;
    s_RootActiveAtChildNotice = false;
    class Probe : public RecordingComponent
    {
    public:
        using RecordingComponent::RecordingComponent;
        void AfterLoad(int mode) override
        {
            if (mode == Zorvo::kActivateAfterLoad)
                s_RootActiveAtChildNotice = s_Root->IsActive();
        }
    };
    Probe* probe = Make<Probe>();
    probe->classID = kMeshFilterID;
    child->AddComponentInternal(probe);

    root->SetActiveRecursively(true);
    EXPECT_TRUE(s_RootActiveAtChildNotice);
    EXPECT_TRUE(child->IsActive());
    EXPECT_TRUE(child->GetActiveGameObjectNode().IsInList());
}

TEST_F(GameObjectTest, LayerOutsideTheRangeIsRefused)
{
    GameObject* gameObject = MakeGameObject("layers", false);
    gameObject->AddComponentInternal(MakeComponent(kMeshRendererID, "r"));
    gameObject->SetLayer(5);
    Events().clear();

    gameObject->SetLayer(32);
    EXPECT_EQ(gameObject->GetLayer(), 5u);
    EXPECT_EQ(Log().Containing("A game object can only be in one layer. The layer needs to be in the range "
                               "[0...31]").size(), 1u);
    EXPECT_TRUE(Events().empty());

    gameObject->SetLayer(31);
    gameObject->SetLayer(31);
    EXPECT_EQ(gameObject->GetLayer(), 31u);
    EXPECT_EQ(Events(), (std::vector<std::string>{"r:OnLayersChanged:0:0", "r:OnLayersChanged:0:0"}));
}

TEST_F(GameObjectTest, TagMovesTheGameObjectBetweenTheActiveLists)
{
    Zorvo::ActiveGameObjectLists& lists = Zorvo::GetActiveGameObjectLists();
    GameObject* first = MakeGameObject("first", true);
    GameObject* second = MakeGameObject("second", true);
    GameObject* inactive = MakeGameObject("inactive", false);

    first->SetTag(7);
    second->SetTag(7);
    EXPECT_EQ(lists.tagged.front().GetData(), first);
    first->SetTag(9);
    EXPECT_EQ(lists.tagged.front().GetData(), second);
    EXPECT_EQ(lists.tagged.back().GetData(), first);
    EXPECT_TRUE(lists.untagged.empty());

    second->SetTag(0);
    EXPECT_EQ(lists.untagged.front().GetData(), second);
    inactive->SetTag(3);
    EXPECT_FALSE(inactive->GetActiveGameObjectNode().IsInList());
    EXPECT_EQ(lists.tagged.size(), 1);
}

TEST_F(GameObjectTest, MessagesReachOnlyClassesThatHandleThemIncludingThroughTheirBase)
{
    GameObject* gameObject = MakeGameObject("messages", false);
    gameObject->AddComponentInternal(MakeComponent(kBoxColliderID, "collider"));
    gameObject->AddComponentInternal(MakeComponent(kMeshRendererID, "renderer"));
    Events().clear();

    gameObject->SendMessageToComponents(kOnTransformChanged, MessageData::FromInt(11));
    // The renderer's own handler wins; the inherited one answers for OnBecameVisible.
    gameObject->SendMessageToComponents(kOnLayersChanged);
    gameObject->SendMessageToComponents(kOnBecameVisible);
    gameObject->SendMessageToComponents(kOnApplicationQuit);
    EXPECT_EQ(Events(), (std::vector<std::string>{"collider:OnTransformChanged:100000:11", "renderer:OnLayersChanged:0:0",
                                                  "renderer:base"}));
    EXPECT_TRUE(SendMessageToComponent(*gameObject->FindComponent(kColliderID), kOnTransformChanged,
                                       MessageData::FromInt(1)));
    EXPECT_FALSE(SendMessageToComponent(*gameObject->FindComponent(kColliderID), kOnLayersChanged));
}

TEST_F(GameObjectTest, ComponentAddedByAHandlerIsReachedByTheSameMessage)
{
    GameObject* gameObject = MakeGameObject("grow", false);
    static RecordingComponent* s_Extra;
    s_Extra = MakeComponent(kBoxColliderID, "extra");
    gameObject->AddComponentInternal(MakeComponent(kMeshRendererID, "adder"));
    // The renderer's layer handler here adds the collider, which handles transform changes.
    GameObject::RegisterMessageHandler(kMeshRendererID, kOnTransformChanged,
                                       [](Component* receiver, int, MessageData&) {
                                           if (s_Extra->GetGameObjectPtr() == nullptr)
                                               receiver->GetGameObject().AddComponentInternal(s_Extra);
                                       },
                                       kMessageParameterInt);
    GameObject::RegisterMessageHandler(kBoxColliderID, kOnTransformChanged, &RecordMessage, kMessageParameterInt);
    GameObject::InitializeMessageHandlers();
    Events().clear();

    gameObject->SendMessageToComponents(kOnTransformChanged, MessageData::FromInt(2));
    EXPECT_EQ(gameObject->GetComponentCount(), 2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"extra:AfterLoad0", "extra:OnTransformChanged:100000:2"}));
}

TEST_F(GameObjectTest, WillHandleMessageAsksTheScriptThroughTheGenericHandler)
{
    constexpr int kMonoBehaviourID = 114;
    GameObject::RegisterAllMessagesHandler(kMonoBehaviourID, &RecordMessage, &ScriptAnswersNo);
    GameObject::InitializeMessageHandlers();
    GameObject* gameObject = MakeGameObject("script", false);
    gameObject->AddComponentInternal(MakeComponent(kMonoBehaviourID, "script"));
    EXPECT_FALSE(gameObject->WillHandleMessage(kOnBecameVisible));
    EXPECT_FALSE(gameObject->WillHandleMessage(kOnTransformChanged));

    GameObject::RegisterAllMessagesHandler(kMonoBehaviourID, &RecordMessage, &ScriptAnswersYes);
    GameObject::InitializeMessageHandlers();
    EXPECT_TRUE(gameObject->WillHandleMessage(kOnBecameVisible));
    EXPECT_FALSE(gameObject->WillHandleMessage(kOnTransformChanged));
}

TEST_F(GameObjectTest, SupportedMessageMaskIsRecomputedAndAnnouncedOnChange)
{
    GameObject* gameObject = MakeGameObject("mask", true);
    RecordingComponent* wants = MakeComponent(kTextMeshID, "wants");
    wants->messageMask = Zorvo::kTransformChangedMessage;
    RecordingComponent* other = MakeComponent(kBoxColliderID, "other");
    other->messageMask = Zorvo::kHasCollisionStay;
    gameObject->AddComponentInternal(wants);
    Events().clear();
    gameObject->AddComponentInternal(other);
    EXPECT_EQ(gameObject->GetSupportedMessages(), 9);
    EXPECT_EQ(Events(), (std::vector<std::string>{"other:AfterLoad8", "wants:MaskChanged9", "other:MaskChanged9"}));

    // Unchanged mask: no announcement.
    Events().clear();
    gameObject->SetSupportedMessagesDirty();
    EXPECT_TRUE(Events().empty());
}

TEST_F(GameObjectTest, InactiveGameObjectKeepsItsMaskDirtyUntilRead)
{
    GameObject* gameObject = MakeGameObject("dirty", false);
    RecordingComponent* wants = MakeComponent(kTextMeshID, "wants");
    wants->messageMask = 16;
    gameObject->AddComponentInternal(wants);
    EXPECT_EQ(gameObject->GetSupportedMessages(), 16);
    EXPECT_EQ(SceneTest::Events(), (std::vector<std::string>{"wants:AfterLoad0"}));
}

TEST_F(GameObjectTest, DestructionNoticeDeactivatesAndStopsMaskUpdates)
{
    GameObject* gameObject = MakeGameObject("doomed", true);
    RecordingComponent* a = MakeComponent(kMeshFilterID, "a");
    RecordingComponent* b = MakeComponent(kBoxColliderID, "b");
    gameObject->AddComponentInternal(a);
    gameObject->AddComponentInternal(b);
    Events().clear();

    gameObject->WillDestroyGameObject();
    EXPECT_TRUE(gameObject->IsDestroying());
    EXPECT_FALSE(gameObject->IsActive());
    EXPECT_EQ(Events(), (std::vector<std::string>{"a:Deactivate3", "b:Deactivate3", "a:BeforeDestroy", "b:BeforeDestroy"}));

    Events().clear();
    b->messageMask = 8;
    gameObject->SetSupportedMessagesDirty();
    EXPECT_TRUE(Events().empty());
    // Still dirty: a reader recomputes it.
    EXPECT_EQ(gameObject->GetSupportedMessages(), 8);
}

TEST_F(GameObjectTest, ConsistencyRepairAddsAMissingTransform)
{
    GameObject* gameObject = MakeGameObject("noTransform", false);
    gameObject->AddComponentInternal(MakeComponent(kMeshFilterID, "filter"));
    gameObject->CheckConsistency();
    EXPECT_EQ(Log().Containing("Transform component could not be found on game object. Adding one!").size(), 1u);
    ASSERT_EQ(gameObject->GetComponentCount(), 2);
    Component* transform = gameObject->FindComponentExactType(kTransformID);
    ASSERT_NE(transform, nullptr);
    EXPECT_EQ(transform->GetGameObjectPtr(), gameObject);
    m_Objects.push_back(transform);

    LogRecorder again;
    gameObject->CheckConsistency();
    EXPECT_EQ(again.Containing("Transform").size(), 0u);
}

TEST_F(GameObjectTest, ConsistencyRepairFixesBrokenAndForeignComponents)
{
    GameObject* gameObject = MakeWithTransform("loaded", false);
    GameObject* other = MakeGameObject("other", false);
    RecordingComponent* orphan = MakeComponent(kMeshFilterID, "orphan");
    RecordingComponent* foreign = MakeComponent(kBoxColliderID, "foreign");
    foreign->SetGameObjectInternal(other);

    GameObject::Container& entries = gameObject->GetComponentContainerInternal();
    GameObject::ComponentPair orphanEntry{kMeshFilterID, {}};
    orphanEntry.component.SetUnresolvedInstanceID(orphan->GetInstanceID());
    GameObject::ComponentPair foreignEntry{kBoxColliderID, {}};
    foreignEntry.component.SetUnresolvedInstanceID(foreign->GetInstanceID());
    GameObject::ComponentPair missingEntry{kMeshRendererID, {}};
    missingEntry.component.SetUnresolvedInstanceID(123456);
    entries.push_back(orphanEntry);
    entries.push_back(missingEntry);
    entries.push_back(foreignEntry);

    gameObject->CheckConsistency();
    EXPECT_EQ(Log().Containing("Component MeshRenderer could not be loaded when loading game object. "
                               "Cleaning up!").size(), 1u);
    EXPECT_EQ(Log().Containing("Component (MeshFilter) has a broken GameObject reference. Fixing!").size(), 1u);
    EXPECT_EQ(Log().Containing("Failed to load component (BoxCollider)! Removing it!").size(), 1u);
    EXPECT_EQ(gameObject->GetComponentCount(), 2);
    EXPECT_EQ(gameObject->GetComponentIndex(orphan), 1);
    EXPECT_EQ(orphan->GetGameObjectPtr(), gameObject);
    EXPECT_EQ(foreign->GetHideFlags(), 13);
    for (const RecordedLog& log : Log().Logs())
        EXPECT_EQ(log.instanceID, gameObject->GetInstanceID()) << log.message;
}

TEST_F(GameObjectTest, ComponentConsistencyRelinksAndRecordsADetachedComponent)
{
    GameObject* gameObject = MakeWithTransform("owner", false);
    RecordingComponent* unlisted = MakeComponent(kMeshFilterID, "unlisted");
    unlisted->SetGameObjectInternal(gameObject);
    unlisted->CheckConsistency();
    EXPECT_EQ(Log().Containing("CheckConsistency: GameObject does not reference component MeshFilter. "
                               "Fixing.").size(), 1u);
    EXPECT_EQ(gameObject->GetComponentIndex(unlisted), 1);

    RecordingComponent* detached = MakeComponent(kMeshFilterID, "detached");
    detached->CheckConsistency();
    ASSERT_EQ(GetObjectErrorRecords().size(), 1u);
    EXPECT_EQ(GetObjectErrorRecords()[0].instanceID, detached->GetInstanceID());
    EXPECT_EQ(GetObjectErrorRecords()[0].text, "GameObject pointer is invalid");

    // Behaviours are exempt.
    RecordingComponent* behaviour = MakeComponent(114, "behaviour");
    behaviour->CheckConsistency();
    EXPECT_EQ(GetObjectErrorRecords().size(), 1u);
}

TEST_F(GameObjectTest, DestroyedComponentIsPostedToTheInstalledObserver)
{
    static std::vector<int> s_Destroyed;
    s_Destroyed.clear();
    RecordingComponent* component = MakeComponent(kMeshFilterID, "gone");
    const int instanceID = component->GetInstanceID();
    Zorvo::SetComponentDestroyedFunction([](Component& destroyed) { s_Destroyed.push_back(destroyed.GetInstanceID()); });
    Destroy(component);
    Zorvo::SetComponentDestroyedFunction(nullptr);
    EXPECT_EQ(s_Destroyed, std::vector<int>{instanceID});
    EXPECT_EQ(Object::IDToPointer(instanceID), nullptr);
}

TEST_F(GameObjectTest, MaximumComponentClassIDCoversAbstractComponentClasses)
{
    // The listed classes derived from Component go up to 220 (LightProbeGroup).
    EXPECT_EQ(Zorvo::GetMaxComponentClassID(), 220);
}
} // namespace
