#include "Runtime/GameCode/Behaviour.h"

#include <gtest/gtest.h>

#include <functional>

#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/BaseClasses/SceneTestSupport.h"

namespace
{
using SceneTest::Events;
using Zorvo::GameObject;

// A behaviour driven by one of the four managers under a chosen queue key;
// its Update, FixedUpdate and LateUpdate record their call and then run the
// scripted action.
class TestBehaviour : public Behaviour
{
public:
    explicit TestBehaviour(MemoryLabel label) : Behaviour(label), m_Node(this) {}

    int GetClassID() const override { return 114; }
    void Update() override { Run("Update"); }
    void FixedUpdate() override { Run("FixedUpdate"); }
    void LateUpdate() override { Run("LateUpdate"); }
    void RegisterWithManager() override
    {
        ++registrations;
        manager->AddBehaviour(m_Node, queueKey);
    }
    void UnregisterFromManager() override
    {
        ++unregistrations;
        manager->RemoveBehaviour(m_Node);
    }

    BehaviourListNode& GetNode() { return m_Node; }

    std::string tag;
    int queueKey = 0;
    BaseBehaviourManager* manager = nullptr;
    int registrations = 0;
    int unregistrations = 0;
    std::function<void()> action;

private:
    void Run(const char* what)
    {
        Events().push_back(tag + ":" + what);
        if (action)
            action();
    }

    BehaviourListNode m_Node;
};

class BehaviourTest : public SceneTest::SceneFixture
{
protected:
    void RegisterClasses() override { RegisterClass_Behaviour(); }

    void SetUp() override
    {
        SceneFixture::SetUp();
        m_GameObject = MakeGameObject("host", true);
    }

    TestBehaviour* AddBehaviour(const std::string& tag, int queueKey, BaseBehaviourManager& manager,
                                GameObject* gameObject = nullptr)
    {
        TestBehaviour* behaviour = Make<TestBehaviour>();
        behaviour->tag = tag;
        behaviour->queueKey = queueKey;
        behaviour->manager = &manager;
        (gameObject != nullptr ? gameObject : m_GameObject)->AddComponentInternal(behaviour);
        return behaviour;
    }

    // The destroy path deactivates a behaviour before deleting it.
    void DestroyBehaviour(TestBehaviour* behaviour)
    {
        behaviour->Deactivate(Zorvo::kWillDestroyGameObjectDeactivate);
        GameObject& owner = behaviour->GetGameObject();
        owner.RemoveComponentAtIndex(owner.GetComponentIndex(behaviour));
        Destroy(behaviour);
    }

    GameObject* m_GameObject = nullptr;
};

TEST_F(BehaviourTest, BehaviourClassIsAbstractAndCreatesTheFourManagers)
{
    EXPECT_TRUE(Object::GetClassInfo(Behaviour::kClassID)->isAbstract);
    EXPECT_EQ(CreateObjectFromClassID(Behaviour::kClassID, 0, kMemBaseObject, CreateLocked), nullptr);
    EXPECT_EQ(Object::GetSuperClassID(Behaviour::kClassID), Zorvo::Component::kClassID);
    EXPECT_TRUE(BehaviourManagersExist());
    Object::CallClassCleanupFunctions();
    EXPECT_FALSE(BehaviourManagersExist());
}

TEST_F(BehaviourTest, RegisteredExactlyWhileEnabledAndActive)
{
    TestBehaviour* behaviour = AddBehaviour("b", 0, GetBehaviourManager());
    EXPECT_TRUE(behaviour->IsAddedToManager());
    EXPECT_EQ(behaviour->registrations, 1);

    behaviour->SetEnabled(true);
    EXPECT_EQ(behaviour->registrations, 1);
    EXPECT_EQ(behaviour->unregistrations, 0);

    behaviour->SetEnabled(false);
    behaviour->SetEnabled(false);
    EXPECT_FALSE(behaviour->IsAddedToManager());
    EXPECT_EQ(behaviour->unregistrations, 1);

    GameObject* inactive = MakeGameObject("inactive", false);
    TestBehaviour* waiting = AddBehaviour("w", 0, GetBehaviourManager(), inactive);
    EXPECT_FALSE(waiting->IsAddedToManager());
    waiting->SetEnabled(false);
    waiting->SetEnabled(true);
    EXPECT_EQ(waiting->registrations, 0);
    inactive->Activate();
    EXPECT_TRUE(waiting->IsAddedToManager());
    EXPECT_EQ(waiting->registrations, 1);
}

TEST_F(BehaviourTest, QueuesRunByExecutionOrderThenRegistrationOrder)
{
    AddBehaviour("late", 10, GetFixedBehaviourManager());
    AddBehaviour("script", 0, GetFixedBehaviourManager());
    AddBehaviour("early", -5, GetFixedBehaviourManager());
    AddBehaviour("builtIn", -1, GetFixedBehaviourManager());
    AddBehaviour("script2", 0, GetFixedBehaviourManager());
    Events().clear();

    GetFixedBehaviourManager().Update();
    EXPECT_EQ(Events(), (std::vector<std::string>{"early:FixedUpdate", "builtIn:FixedUpdate", "script:FixedUpdate",
                                                  "script2:FixedUpdate", "late:FixedUpdate"}));
}

TEST_F(BehaviourTest, EachManagerCallsItsOwnOperation)
{
    AddBehaviour("u", 0, GetBehaviourManager());
    AddBehaviour("l", 0, GetLateBehaviourManager());
    AddBehaviour("m", 0, GetUpdateManager());
    Events().clear();
    GetBehaviourManager().Update();
    GetLateBehaviourManager().Update();
    GetUpdateManager().Update();
    GetFixedBehaviourManager().Update();
    EXPECT_EQ(Events(), (std::vector<std::string>{"u:Update", "l:LateUpdate", "m:Update"}));
}

TEST_F(BehaviourTest, BehaviourAddedDuringAnUpdateWaitsForTheNextOne)
{
    TestBehaviour* spawner = AddBehaviour("spawner", 0, GetBehaviourManager());
    TestBehaviour* spawned = nullptr;
    spawner->action = [&] {
        if (spawned == nullptr)
            spawned = AddBehaviour("spawned", 100, GetBehaviourManager());
    };
    Events().clear();

    GetBehaviourManager().Update();
    EXPECT_EQ(Events(), (std::vector<std::string>{"spawner:Update"}));
    Events().clear();
    GetBehaviourManager().Update();
    EXPECT_EQ(Events(), (std::vector<std::string>{"spawner:Update", "spawned:Update"}));
}

TEST_F(BehaviourTest, DisablingALaterBehaviourSkipsItEvenWhenReEnabledInTheSameUpdate)
{
    TestBehaviour* first = AddBehaviour("first", 0, GetBehaviourManager());
    TestBehaviour* second = AddBehaviour("second", 0, GetBehaviourManager());
    TestBehaviour* third = AddBehaviour("third", 0, GetBehaviourManager());
    first->action = [&] {
        second->SetEnabled(false);
        third->SetEnabled(false);
        third->SetEnabled(true);
    };
    Events().clear();

    GetBehaviourManager().Update();
    EXPECT_EQ(Events(), (std::vector<std::string>{"first:Update"}));
    Events().clear();
    first->action = nullptr;
    GetBehaviourManager().Update();
    EXPECT_EQ(Events(), (std::vector<std::string>{"first:Update", "third:Update"}));
}

TEST_F(BehaviourTest, BehaviourDestroyingItselfLetsTheOthersRunOnce)
{
    AddBehaviour("a", 0, GetBehaviourManager());
    TestBehaviour* doomed = AddBehaviour("doomed", 0, GetBehaviourManager());
    AddBehaviour("c", 0, GetBehaviourManager());
    doomed->action = [&] { DestroyBehaviour(doomed); };
    Events().clear();

    GetBehaviourManager().Update();
    EXPECT_EQ(Events(), (std::vector<std::string>{"a:Update", "doomed:Update", "c:Update"}));
    Events().clear();
    GetBehaviourManager().Update();
    EXPECT_EQ(Events(), (std::vector<std::string>{"a:Update", "c:Update"}));
}

TEST_F(BehaviourTest, BehaviourDestroyingAnotherBeforeItsTurnPreventsItsCall)
{
    TestBehaviour* killer = AddBehaviour("killer", -1, GetBehaviourManager());
    TestBehaviour* victim = AddBehaviour("victim", 3, GetBehaviourManager());
    killer->action = [&] {
        if (victim != nullptr)
            DestroyBehaviour(victim);
        victim = nullptr;
    };
    Events().clear();
    GetBehaviourManager().Update();
    EXPECT_EQ(Events(), (std::vector<std::string>{"killer:Update"}));
}

TEST_F(BehaviourTest, EmptiedQueueIsKeptAndReused)
{
    TestBehaviour* behaviour = AddBehaviour("b", 42, GetBehaviourManager());
    const size_t queues = GetBehaviourManager().GetQueueCount();
    behaviour->SetEnabled(false);
    GetBehaviourManager().Update();
    EXPECT_TRUE(GetBehaviourManager().HasQueue(42));
    behaviour->SetEnabled(true);
    EXPECT_EQ(GetBehaviourManager().GetQueueCount(), queues);
    Events().clear();
    GetBehaviourManager().Update();
    EXPECT_EQ(Events(), (std::vector<std::string>{"b:Update"}));
}

TEST_F(BehaviourTest, DeactivationUnregistersAndActivationRequeuesAtTheBack)
{
    TestBehaviour* first = AddBehaviour("first", 0, GetBehaviourManager());
    GameObject* other = MakeGameObject("other", true);
    AddBehaviour("second", 0, GetBehaviourManager(), other);
    GetBehaviourManager().Update();

    m_GameObject->Deactivate(Zorvo::kNormalDeactivate);
    EXPECT_FALSE(first->IsAddedToManager());
    EXPECT_FALSE(first->GetNode().IsInList());
    Events().clear();
    GetBehaviourManager().Update();
    EXPECT_EQ(Events(), (std::vector<std::string>{"second:Update"}));

    m_GameObject->Activate();
    Events().clear();
    GetBehaviourManager().Update();
    EXPECT_EQ(Events(), (std::vector<std::string>{"second:Update", "first:Update"}));
}

TEST_F(BehaviourTest, DestroyedManagerLeavesRegisteredNodesUnlinked)
{
    TestBehaviour* behaviour = AddBehaviour("b", 0, GetLateBehaviourManager());
    GetLateBehaviourManager().Update();
    TestBehaviour* pending = AddBehaviour("p", 0, GetLateBehaviourManager());
    EXPECT_TRUE(behaviour->GetNode().IsInList());
    DestroyBehaviourManagers();
    EXPECT_FALSE(behaviour->GetNode().IsInList());
    EXPECT_FALSE(pending->GetNode().IsInList());
}
TEST_F(BehaviourTest, SerializedFormIsTheComponentFieldsThenTheAlignedSwitch)
{
    TestBehaviour* behaviour = Make<TestBehaviour>();
    behaviour->SetEnabled(false);
    behaviour->GetGameObjectReferenceInternal().SetUnresolvedInstanceID(300);
    dynamic_array<uint8_t> bytes(kMemSerialization);
    ASSERT_TRUE(WriteObjectToBytes(*behaviour, bytes, 0));
    const Bytes expected = {
        0x2C, 0x01, 0x00, 0x00, // m_GameObject.m_FileID: instance ID 300
        0x00, 0x00, 0x00, 0x00, // m_GameObject.m_PathID
        0x00,                   // m_Enabled
        0x00, 0x00, 0x00,       // padding to 4 bytes
    };
    EXPECT_EQ(ToBytes(bytes), expected);

    const Bytes stored = {
        0x00, 0x00, 0x00, 0x00, // m_GameObject.m_FileID: none
        0x00, 0x00, 0x00, 0x00, // m_GameObject.m_PathID
        0x01,                   // m_Enabled
        0x00, 0x00, 0x00,       // padding
    };
    TestBehaviour* read = Make<TestBehaviour>();
    read->SetEnabled(false);
    ASSERT_TRUE(ReadObjectFromBytes(*read, ToArray(stored), 0));
    EXPECT_TRUE(read->GetEnabled());
    // Reading sets the switch only; AfterLoad registers.
    EXPECT_FALSE(read->IsAddedToManager());

    TypeTree tree;
    GenerateTypeTree(*read, tree, 0);
    EXPECT_EQ(tree.m_Type, "Behaviour");
    const TypeTree* enabled = TypeTree::FindChild(tree, "m_Enabled");
    ASSERT_NE(enabled, nullptr);
    EXPECT_EQ(enabled->m_Type, "UInt8");
    EXPECT_EQ(enabled->m_MetaFlag & 257u, 257u);
    EXPECT_EQ(tree.m_Children.front().m_Name, "m_GameObject");
}
} // namespace
