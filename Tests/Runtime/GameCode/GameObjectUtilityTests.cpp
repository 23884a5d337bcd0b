#include "Runtime/GameCode/GameObjectUtility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/GameCode/ComponentRequirement.h"
#include "Runtime/GameCode/GameObjectExport.h"
#include "Runtime/Graphics/Transform.h"
#include "Tests/Runtime/BaseClasses/SceneTestSupport.h"
#include "Tests/Runtime/GameCode/DelayedCallTestSupport.h"

namespace
{
using SceneTest::Events;
using SceneTest::RecordingComponent;
using Zorvo::Component;
using Zorvo::GameObject;

int ID(const char* name)
{
    return Object::StringToClassID(name);
}

// Listed engine classes made producible: a recording component reporting the class ID.
template<int classID>
Object* ProduceStandIn(MemoryLabel label, ObjectCreationMode)
{
    Object* object = ProduceObject<RecordingComponent>(label, "Tests/Runtime/GameCode", __LINE__);
    auto* component = static_cast<RecordingComponent*>(object);
    component->classID = classID;
    component->tag = FindClassListEntry(classID)->name;
    return object;
}

template<int classID>
void RegisterStandIn()
{
    RegisterListedClassInfo();
    const ClassListEntry* entry = FindClassListEntry(classID);
    Object::RegisterClassInfo(classID, entry->baseClassID, entry->name, static_cast<int>(sizeof(RecordingComponent)),
                              &ProduceStandIn<classID>, false);
}

template<int... classIDs>
void RegisterStandIns()
{
    (Object::RegisterClassCallbacks(classIDs, &RegisterStandIn<classIDs>, nullptr, nullptr), ...);
}


class GameObjectUtilityTest : public SceneTest::SceneFixture
{
protected:
    void RegisterClasses() override
    {
        ResetComponentRequirementsForTests();
        RegisterClass_Transform();
        RegisterClass_DelayedCallManager();
        // Rigidbody, HingeJoint, BoxCollider, MeshRenderer, AudioListener, AudioSource, AudioLowPassFilter, FixedJoint.
        RegisterStandIns<54, 59, 65, 23, 81, 82, 169, 138>();
    }

    void TearDown() override
    {
        // By instance ID: a test may already have destroyed what it created.
        for (int instanceID : m_Created)
        {
            if (auto* gameObject = CastObject<GameObject>(Object::IDToPointer(instanceID)))
                DestroyGameObjectHierarchy(*gameObject);
        }
        SetDelayedCallTimeSource(nullptr);
        SceneFixture::TearDown();
        ResetComponentRequirementsForTests();
    }

    GameObject& Create(const std::string& name, std::initializer_list<const char*> classNames = {})
    {
        GameObject* gameObject = CreateGameObjectWithComponents(name, classNames);
        m_Created.push_back(gameObject->GetInstanceID());
        return *gameObject;
    }

    static std::vector<std::string> ClassNamesOf(const GameObject& gameObject)
    {
        std::vector<std::string> names;
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
            names.push_back(Object::ClassIDToString(gameObject.GetComponentClassIDAtIndex(i)));
        return names;
    }

    static bool Exists(int instanceID) { return Object::IDToPointer(instanceID) != nullptr; }

    std::vector<int> m_Created;
};

// Requirement table --------------------------------------------------------

struct RequirementCase
{
    const char* className;
    std::vector<const char*> required;
};

TEST_F(GameObjectUtilityTest, RequirementListsCoverDerivedClasses)
{
    const RequirementCase cases[] = {
        {"MeshRenderer", {"Transform"}},
        {"BoxCollider", {"Transform"}},
        {"HingeJoint", {"Rigidbody"}},
        {"Collider", {"Transform"}},
        {"InteractiveCloth", {"Transform"}},
        {"AudioLowPassFilter", {"AudioBehaviour"}},
        {"GUILayer", {"Camera"}},
        {"SkinnedCloth", {"SkinnedMeshRenderer", "Transform"}},
        {"Transform", {}},
        {"AudioBehaviour", {}},
    };
    for (const RequirementCase& c : cases)
    {
        std::vector<int> expected;
        for (const char* name : c.required)
            expected.push_back(ID(name));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(GetRequiredComponentClasses(ID(c.className)), expected) << c.className;
    }
}

TEST_F(GameObjectUtilityTest, RequirementListIsSortedAndSearchable)
{
    const std::vector<int>& list = GetRequiredComponentClasses(ID("SkinnedCloth"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_LT(list[0], list[1]);
    EXPECT_TRUE(RequirementListContains(list, ID("SkinnedMeshRenderer")));
    EXPECT_FALSE(RequirementListContains(list, ID("Rigidbody")));
}

TEST_F(GameObjectUtilityTest, AllowMultipleIsByExactClass)
{
    EXPECT_TRUE(DoesComponentAllowMultiple(ID("AudioSource")));
    EXPECT_TRUE(DoesComponentAllowMultiple(ID("MonoBehaviour")));
    EXPECT_TRUE(DoesComponentAllowMultiple(ID("HingeJoint")));
    EXPECT_FALSE(DoesComponentAllowMultiple(ID("AudioListener")));
    EXPECT_FALSE(DoesComponentAllowMultiple(ID("SpringJoint")));
    EXPECT_FALSE(DoesComponentAllowMultiple(ID("BoxCollider")));
    EXPECT_FALSE(DoesComponentAllowMultiple(ID("Joint")));
}

TEST_F(GameObjectUtilityTest, UnregisteredClassHasNoRules)
{
    EXPECT_TRUE(GetRequiredComponentClasses(7).empty());
    EXPECT_FALSE(DoesComponentAllowMultiple(7));
}

// Adding -------------------------------------------------------------------

TEST_F(GameObjectUtilityTest, AddingHingeJointAddsItsRequirementsFirst)
{
    GameObject& gameObject = Create("door");
    std::string error;
    Component* joint = AddComponent(gameObject, ID("HingeJoint"), nullptr, &error);
    ASSERT_NE(joint, nullptr) << error;
    EXPECT_EQ(joint->GetGameObjectPtr(), &gameObject);
    EXPECT_EQ(ClassNamesOf(gameObject), (std::vector<std::string>{"Transform", "Rigidbody", "HingeJoint"}));
    EXPECT_TRUE(Log().Logs().empty());
}

TEST_F(GameObjectUtilityTest, AddedComponentIsSetUpAsCreatedFromCode)
{
    GameObject& gameObject = Create("plain", {"Transform"});
    Events().clear();
    ASSERT_NE(AddComponent(gameObject, ID("Rigidbody"), nullptr, nullptr), nullptr);
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Events().back(), "Rigidbody:AfterLoad4");
}

TEST_F(GameObjectUtilityTest, FilterWithoutAudioComponentIsRefusedNamingConcreteClasses)
{
    GameObject& gameObject = Create("speaker", {"Transform"});
    std::string error;
    EXPECT_EQ(AddComponent(gameObject, ID("AudioLowPassFilter"), nullptr, &error), nullptr);
    EXPECT_EQ(gameObject.GetComponentCount(), 1);
    ASSERT_EQ(Log().Logs().size(), 1u);
    EXPECT_EQ(Log().Messages()[0], "Adding component failed. Add required component of type 'AudioListener' or "
                                   "'AudioSource' to the game object 'speaker' first.");
    EXPECT_EQ(Log().Logs()[0].mode, kLogFlagError);
}

TEST_F(GameObjectUtilityTest, FilterOverAudioSourceIsAdded)
{
    GameObject& gameObject = Create("speaker", {"AudioSource"});
    EXPECT_NE(AddComponent(gameObject, ID("AudioLowPassFilter"), nullptr, nullptr), nullptr);
    EXPECT_EQ(ClassNamesOf(gameObject), (std::vector<std::string>{"Transform", "AudioSource", "AudioLowPassFilter"}));
}

TEST_F(GameObjectUtilityTest, UniquenessFollowsTheAllowMultipleTable)
{
    GameObject& gameObject = Create("box", {"BoxCollider", "AudioSource"});
    std::string error;
    EXPECT_EQ(AddComponent(gameObject, ID("BoxCollider"), nullptr, &error), nullptr);
    EXPECT_EQ(error, "Can't add component 'BoxCollider' to box because such a component is already added to the game "
                     "object!");
    EXPECT_NE(AddComponent(gameObject, ID("AudioSource"), nullptr, &error), nullptr);
    EXPECT_EQ(gameObject.CountDerivedComponents(ID("AudioSource")), 2);
}

struct RefusalCase
{
    int classID;
    const char* expected;
};

TEST_F(GameObjectUtilityTest, RefusalsExplainTheirReason)
{
    GameObject& gameObject = Create("thing", {"Transform"});
    const RefusalCase cases[] = {
        {ID("Mesh"), "Can't add component because 'Mesh' is not derived from Component."},
        {ID("Collider"), "Cannot add component of type 'Collider' because it is abstract. Add component of type that "
                         "is derived from 'Collider' instead."},
        {ID("Camera"), "Can't add component because the component 'Camera' can't be produced."},
        {ID("MonoBehaviour"), "Can't add script behaviour because the script couldn't be found."},
    };
    for (const RefusalCase& c : cases)
    {
        std::string error;
        EXPECT_EQ(AddComponent(gameObject, c.classID, nullptr, &error), nullptr);
        EXPECT_EQ(error, c.expected);
    }
    EXPECT_EQ(ClassNamesOf(gameObject), (std::vector<std::string>{"Transform"}));
    // Without an error text the refusal is silent.
    EXPECT_EQ(AddComponent(gameObject, ID("Mesh"), nullptr, nullptr), nullptr);
    EXPECT_EQ(AddComponent(gameObject, -1, nullptr, nullptr), nullptr);
}

TEST_F(GameObjectUtilityTest, GeneratedPrefabRefusesComponents)
{
    GameObject& gameObject = Create("prefab");
    gameObject.SetHideFlags(8);
    gameObject.SetIsPersistent(true);
    std::string error;
    EXPECT_EQ(AddComponent(gameObject, ID("Transform"), nullptr, &error), nullptr);
    EXPECT_EQ(error, "Can't add component 'Transform' to prefab because the game object is a generated prefab and can "
                     "only be modified through an AssetPostprocessor.");
    gameObject.SetIsPersistent(false);
}

TEST_F(GameObjectUtilityTest, AddByNameStripsPrefixAndNamesUnknownClasses)
{
    GameObject& gameObject = Create("body");
    std::string error;
    EXPECT_NE(AddComponentByName(gameObject, "ZorvoEngine.Rigidbody", &error), nullptr);
    EXPECT_EQ(ClassNamesOf(gameObject), (std::vector<std::string>{"Transform", "Rigidbody"}));
    EXPECT_EQ(AddComponentByName(gameObject, "NoSuchThing", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because class 'NoSuchThing' doesn't exist!");
    EXPECT_EQ(AddComponentByName(gameObject, "Mesh", &error), nullptr);
    EXPECT_EQ(error, "Can't add component because 'Mesh' is not derived from Component.");
}

TEST_F(GameObjectUtilityTest, CreationLogsEachFailedNameAndGoesOn)
{
    GameObject& gameObject = Create("made", {"Nope", "Transform"});
    EXPECT_TRUE(gameObject.IsActive());
    EXPECT_EQ(gameObject.GetName(), "made");
    EXPECT_EQ(ClassNamesOf(gameObject), (std::vector<std::string>{"Transform"}));
    ASSERT_EQ(Log().Logs().size(), 1u);
    EXPECT_EQ(Log().Messages()[0], "Can't add component because class 'Nope' doesn't exist!");

    GameObject* hidden = CreateGameObjectWithHideFlags("hidden", false, DontSave, {"Transform"});
    m_Created.push_back(hidden->GetInstanceID());
    EXPECT_FALSE(hidden->IsActive());
    EXPECT_EQ(hidden->GetHideFlags(), DontSave);
}

// Removing -----------------------------------------------------------------

TEST_F(GameObjectUtilityTest, TransformCannotBeRemoved)
{
    GameObject& gameObject = Create("root", {"Transform"});
    std::string error;
    EXPECT_FALSE(CanRemoveComponent(gameObject.GetComponentAtIndex(0), &error));
    EXPECT_EQ(error, "Can't destroy Transform component. If you want to destroy the game object please call 'Destroy' "
                     "on the game object instead. Destroying the transform component is not allowed.");
}

TEST_F(GameObjectUtilityTest, RigidbodyUnderJointCannotBeRemoved)
{
    GameObject& gameObject = Create("door", {"HingeJoint", "FixedJoint"});
    std::string error;
    Component* body = gameObject.FindComponent(ID("Rigidbody"));
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(CanRemoveComponent(*body, &error));
    EXPECT_EQ(error, "Can't remove Rigidbody because HingeJoint, FixedJoint depends on it");
    EXPECT_TRUE(CanRemoveComponent(*gameObject.FindComponent(ID("HingeJoint")), &error));
    EXPECT_EQ(error, "");
}

TEST_F(GameObjectUtilityTest, OnlyAudioSourceUnderFilterCannotBeRemoved)
{
    GameObject& gameObject = Create("speaker", {"AudioSource", "AudioLowPassFilter"});
    Component* source = gameObject.FindComponent(ID("AudioSource"));
    std::string error;
    EXPECT_FALSE(CanRemoveComponent(*source, &error));
    EXPECT_EQ(error, "Can't remove AudioSource because AudioLowPassFilter depends on it");

    // A listener also satisfies the filter, so either may go then.
    ASSERT_NE(AddComponent(gameObject, ID("AudioListener"), nullptr, nullptr), nullptr);
    EXPECT_TRUE(CanRemoveComponent(*source, &error));
}

TEST_F(GameObjectUtilityTest, ComponentNotListedByItsGameObjectCannotBeRemoved)
{
    RecordingComponent* loose = MakeComponent(ID("Rigidbody"), "loose");
    std::string error = "untouched";
    EXPECT_FALSE(CanRemoveComponent(*loose, &error));
    EXPECT_EQ(error, "untouched");
}

// Destroying ---------------------------------------------------------------

TEST_F(GameObjectUtilityTest, DestroyingTransformNeedsForce)
{
    GameObject& gameObject = Create("root", {"Transform"});
    Component& transform = gameObject.GetComponentAtIndex(0);
    const int transformID = transform.GetInstanceID();
    DestroyObjectImmediate(&transform, false);
    EXPECT_TRUE(Exists(transformID));
    ASSERT_EQ(Log().Logs().size(), 1u);
    EXPECT_EQ(Log().Logs()[0].instanceID, transformID);
    EXPECT_NE(Log().Messages()[0].find("Can't destroy Transform component."), std::string::npos);

    DestroyObjectImmediate(&transform, true);
    EXPECT_FALSE(Exists(transformID));
    EXPECT_EQ(gameObject.GetComponentCount(), 0);
}

TEST_F(GameObjectUtilityTest, DestroyedComponentIsDeactivatedToldAndRemoved)
{
    GameObject& gameObject = Create("body", {"Rigidbody"});
    Component* body = gameObject.FindComponent(ID("Rigidbody"));
    const int bodyID = body->GetInstanceID();
    Events().clear();
    DestroyObjectImmediate(body, false);
    EXPECT_FALSE(Exists(bodyID));
    EXPECT_EQ(ClassNamesOf(gameObject), (std::vector<std::string>{"Transform"}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"Rigidbody:Deactivate2", "Rigidbody:BeforeDestroy"}));
}

TEST_F(GameObjectUtilityTest, ImmediateDestructionIsRefusedDuringPhysicsCallbacks)
{
    GameObject& gameObject = Create("body", {"Rigidbody"});
    SetDestroyImmediateForbidden("physics trigger and contact callbacks");
    DestroyObjectImmediate(&gameObject, false);
    SetDestroyImmediateForbidden(nullptr);
    EXPECT_TRUE(Exists(gameObject.GetInstanceID()));
    ASSERT_EQ(Log().Logs().size(), 1u);
    EXPECT_EQ(Log().Messages()[0], "Destroying object immediately is not permitted during physics trigger and "
                                   "contact callbacks. You must use Destroy instead.");
}

TEST_F(GameObjectUtilityTest, HierarchyIsToldBeforeAnythingIsDeleted)
{
    GameObject& root = Create("root", {"Transform", "Rigidbody"});
    GameObject& child = Create("child", {"Transform", "BoxCollider"});
    GameObject& grandChild = Create("grandChild", {"Transform"});
    GameObject& outside = Create("outside", {"Transform"});
    auto transformOf = [](GameObject& g) { return g.FindComponentExact<Transform>(); };
    transformOf(child)->SetParent(transformOf(root));
    transformOf(grandChild)->SetParent(transformOf(child));
    transformOf(root)->SetParent(transformOf(outside));

    std::vector<int> hierarchyIDs;
    for (GameObject* g : {&root, &child, &grandChild})
    {
        hierarchyIDs.push_back(g->GetInstanceID());
        for (int i = 0; i < g->GetComponentCount(); ++i)
            hierarchyIDs.push_back(g->GetComponentAtIndex(i).GetInstanceID());
    }
    Events().clear();
    DestroyObjectImmediate(&root, false);
    for (int instanceID : hierarchyIDs)
        EXPECT_FALSE(Exists(instanceID)) << instanceID;
    EXPECT_EQ(transformOf(outside)->GetChildrenCount(), 0u);
    EXPECT_EQ(Events(), (std::vector<std::string>{"Rigidbody:Deactivate3", "Rigidbody:BeforeDestroy",
                                                  "BoxCollider:Deactivate3", "BoxCollider:BeforeDestroy"}));
}

TEST_F(GameObjectUtilityTest, OtherObjectsAreDestroyedExceptAssetBundles)
{
    RecordingComponent* loose = MakeComponent(ID("Rigidbody"), "loose");
    const int looseID = loose->GetInstanceID();
    m_Objects.clear();
    Events().clear();
    DestroyObjectImmediate(loose, false);
    EXPECT_FALSE(Exists(looseID));
    EXPECT_EQ(Events(), (std::vector<std::string>{"loose:BeforeDestroy"}));
    DestroyObjectImmediate(nullptr, false);
    EXPECT_TRUE(Log().Logs().empty());
}

// Delayed destruction ------------------------------------------------------

class DelayedDestroyTest : public GameObjectUtilityTest
{
protected:
    void SetUp() override
    {
        GameObjectUtilityTest::SetUp();
        m_Manager = InstallDelayedCallManager(m_Clock, m_Objects);
        ASSERT_NE(m_Manager, nullptr);
    }

    ManualClock m_Clock;
    DelayedCallManager* m_Manager = nullptr;
};

TEST_F(DelayedDestroyTest, DueDestructionRunsInFixedOrUpdatePassesOnly)
{
    GameObject& gameObject = Create("doomed", {"Transform"});
    const int instanceID = gameObject.GetInstanceID();
    DestroyObjectDelayed(&gameObject, 0.0f);
    m_Manager->Update(kRunStartupFrame | kEndOfFrame);
    EXPECT_TRUE(Exists(instanceID));
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_FALSE(Exists(instanceID));
}

TEST_F(DelayedDestroyTest, DestructionWaitsForItsDelay)
{
    GameObject& gameObject = Create("later", {"Rigidbody"});
    Component* body = gameObject.FindComponent(ID("Rigidbody"));
    const int bodyID = body->GetInstanceID();
    DestroyObjectDelayed(body, 2.0f);
    m_Clock.time = 1.0;
    m_Manager->Update(kRunFixedFrameRate);
    EXPECT_TRUE(Exists(bodyID));
    m_Clock.time = 2.5;
    m_Manager->Update(kRunFixedFrameRate);
    EXPECT_FALSE(Exists(bodyID));
    EXPECT_TRUE(Exists(gameObject.GetInstanceID()));
}

TEST_F(DelayedDestroyTest, ObjectDestroyedEarlierIsLeftAlone)
{
    GameObject& gameObject = Create("gone", {"Transform"});
    DestroyObjectDelayed(&gameObject, 1.0f);
    DestroyObjectImmediate(&gameObject, false);
    m_Clock.time = 5.0;
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_TRUE(Log().Logs().empty());
}

TEST_F(GameObjectUtilityTest, ScriptCreatedGameObjectHasTransformAndDefaultName)
{
    GameObject* unnamed = ScriptingCreateGameObject(nullptr);
    GameObject* empty = ScriptingCreateGameObject("");
    m_Created.push_back(unnamed->GetInstanceID());
    m_Created.push_back(empty->GetInstanceID());
    EXPECT_EQ(unnamed->GetName(), "New Game Object");
    EXPECT_EQ(empty->GetName(), "");
    EXPECT_TRUE(unnamed->IsActive());
    EXPECT_EQ(ClassNamesOf(*unnamed), (std::vector<std::string>{"Transform"}));
}

TEST_F(GameObjectUtilityTest, FailedAddByNameFromScriptsIsLoggedWithContext)
{
    GameObject& gameObject = Create("target", {"Transform"});
    EXPECT_EQ(ScriptingAddComponentByName(gameObject, "Collider"), nullptr);
    ASSERT_EQ(Log().Logs().size(), 1u);
    EXPECT_EQ(Log().Logs()[0].mode, kLogFlagLog);
    EXPECT_EQ(Log().Logs()[0].instanceID, gameObject.GetInstanceID());
    EXPECT_EQ(Log().Messages()[0].rfind("Cannot add component of type 'Collider' because it is abstract.", 0), 0u);
}

// Searches -----------------------------------------------------------------

TEST_F(GameObjectUtilityTest, TagSearchSkipsUntaggedAndInactive)
{
    GameObject& first = Create("first");
    GameObject& second = Create("second");
    GameObject& inactive = Create("inactive");
    Create("untagged");
    first.SetTag(7);
    second.SetTag(7);
    inactive.SetTag(7);
    inactive.Deactivate(Zorvo::kNormalDeactivate);
    EXPECT_EQ(FindGameObjectWithTag(7), &first);
    EXPECT_EQ(FindGameObjectWithTag(0), nullptr);
    std::vector<GameObject*> found;
    FindGameObjectsWithTag(7, found);
    EXPECT_EQ(found, (std::vector<GameObject*>{&first, &second}));
}

TEST_F(GameObjectUtilityTest, DescriptionNamesEngineType)
{
    GameObject& gameObject = Create("hero");
    EXPECT_EQ(GetObjectDescription(&gameObject), "hero (ZorvoEngine.GameObject)");
    EXPECT_EQ(GetObjectDescription(nullptr), "null");
}
} // namespace
