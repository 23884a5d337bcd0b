#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/Transform.h"
#include "Runtime/Mono/MonoComponentBridge.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Player/PlayerLevelLoading.h"
#include "Runtime/Scripting/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Tests/Runtime/Mono/ScriptComponentFixture.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
using ScriptingTest::CallStatic;
using ScriptingTest::CallStaticForString;
using ScriptingTest::TestClass;

constexpr const char* kScenarios = "ObjectScenarios";

class ObjectBindings : public ScriptingTest::ScriptComponentFixture
{
protected:
    static std::string Scenario(const char* name, void** arguments = nullptr)
    {
        return CallStaticForString(kScenarios, name, arguments);
    }

    static bool Logged(const LogRecorder& log, const std::string& text) { return !log.Containing(text).empty(); }
};

TEST_F(ObjectBindings, InstantiateClonesTheHierarchyWithItsScripts)
{
    EXPECT_EQ(Scenario("InstantiateHierarchy"), "original(Clone)|kid|original(Clone)|counter.Awake,counter.Awake");
}

TEST_F(ObjectBindings, InstantiateOfNullIsAnArgumentErrorAndOfADestroyedObjectANullReference)
{
    EXPECT_EQ(Scenario("InstantiateFailures"), "True True NullReferenceException NullReferenceException");
}

TEST_F(ObjectBindings, FindObjectsOfTypeLeavesOutInactiveAndDontSaveObjects)
{
    LogRecorder log;
    // scene, scene again, including assets, an unused script class, the un-hidden one, none left, invalid type
    EXPECT_EQ(Scenario("FindObjects"),
              "1 1 2 0 1 True NullReferenceException: Object reference not set to an instance of an object");
    EXPECT_TRUE(Logged(log, "FindAllObjectsOfType: The type has to be derived from ZorvoEngine.Object. Type is String."));
}

TEST_F(ObjectBindings, TagsAreSetComparedAndSearchedByName)
{
    TagManager::RegisterDefaultTagsAndLayers();
    Zorvo::GameObject& unnamed = MakeGameObject("unnamed tag");
    unnamed.SetTag(12345);
    void* arguments[] = {ObjectToScriptingObject(&unnamed)};
    const std::string undefined = "ZorvoException: Tag: Nope is not defined!";
    EXPECT_EQ(Scenario("Tags", arguments), undefined + "|" + undefined + "|" + undefined +
                                               "|NullReferenceException|ZorvoException: GameObject has undefined tag!");
}

TEST_F(ObjectBindings, MessagesReachActiveGameObjectsOnlyAndMissingReceiversAreSilent)
{
    LogRecorder log;
    CallStatic(kScenarios, "Messages", nullptr);
    EXPECT_EQ(TakeTrace(), "child.Ping(1),child2.Ping(1),child.Ping(2),child2.Ping(2),"
                           "child.Ping(3),child2.Ping(3),parent.Ping(3),parent.Hello,child.Hello,child2.Hello");
    EXPECT_TRUE(log.Logs().empty()) << log.Logs().front().message;
}

TEST_F(ObjectBindings, AComponentsMessagesAndTagAreItsGameObjects)
{
    TagManager::RegisterDefaultTagsAndLayers();
    LogRecorder log;
    EXPECT_EQ(Scenario("ComponentMembersActOnTheGameObject"),
              "child.Ping(1)|child.Ping(2)|child.Hello|child.Hello|"
              "child.Ping(3),parent.Ping(3)|child.Ping(4),parent.Ping(4)|child.Hello,parent.Hello|"
              "child.Hello,parent.Hello|"
              "child.Ping(5),grandchild.Ping(5)|child.Ping(6),grandchild.Ping(6)|child.Hello,grandchild.Hello|"
              "child.Hello,grandchild.Hello|"
              "Untagged Player Player Untagged");
    EXPECT_TRUE(log.Logs().empty()) << log.Logs().front().message;
}

TEST_F(ObjectBindings, ComponentQueriesByTypeNameAndHierarchy)
{
    LogRecorder log;
    // in children without and with inactive, typed from a component, by interface
    EXPECT_EQ(Scenario("ComponentQueries"), "3 4 2 2");
    EXPECT_TRUE(Logged(log, "Can't add component 'Transform' to host because such a component is already added"));
}

TEST_F(ObjectBindings, TheConstructorAddsItsComponentsInOrderAndSkipsThoseItCannotAdd)
{
    LogRecorder log;
    EXPECT_EQ(Scenario("ConstructWithComponents"), "Transform Counter MessageListener ");
    EXPECT_TRUE(Logged(log, "Can't add component 'Transform' to made because such a component is already added"));
}

TEST_F(ObjectBindings, AddingAScriptAddsItsRequiredComponentsFirst)
{
    EXPECT_EQ(Scenario("AddWithRequirements"),
              "Transform MessageListener Counter NeedsCounterAndReceiver |counter.Awake,needs.Awake");
}

TEST_F(ObjectBindings, SetActiveRecursivelyReachesTheChildren)
{
    EXPECT_EQ(Scenario("ActivateRecursively"), "False False True True");
}

TEST_F(ObjectBindings, FindByPathNeedsARootForALeadingSlash)
{
    EXPECT_EQ(Scenario("FindByPath"), "True True True True");
}

TEST_F(ObjectBindings, AComponentWithoutGameObjectRaisesForEverythingButItsGameObject)
{
    auto* loose =
        static_cast<Transform*>(CreateObjectFromClassID(Transform::kClassID, 0, kMemBaseObject, CreateLocked));
    ASSERT_NE(loose, nullptr);
    void* arguments[] = {ObjectToScriptingObject(loose)};
    const std::string detached = "ZorvoException: The component is not attached to any game object!";
    EXPECT_EQ(Scenario("DetachedComponent", arguments), "True False|" + detached + "|" + detached + "|" + detached);
    DestroySingleObject(loose);
}

TEST_F(ObjectBindings, ScriptableObjectsAreCreatedByTypeByNameAndByNew)
{
    ScriptFor("Settings");
    ScriptFor("Counter");
    LogRecorder log;
    EXPECT_EQ(Scenario("ScriptableObjects"), "settings.Awake,settings.Awake|settings.Awake|True True True|"
                                             "NullReferenceException");
    EXPECT_EQ(log.Containing("ZorvoTests.Settings must be instantiated using the ScriptableObject.CreateInstance "
                                    "method instead of new Settings.")
                  .size(),
              1u);
    EXPECT_TRUE(Logged(log, "Instance of Counter couldn't be created. The the script class needs to derive from "
                            "ScriptableObject."));
    EXPECT_TRUE(Logged(log, "Instance of Nobody couldn't be created because there is no script with that name."));
    EXPECT_TRUE(Logged(log, "Instance couldn't be created because type was null."));
}

TEST_F(ObjectBindings, DontDestroyOnLoadKeepsLiveObjectsOnly)
{
    std::set<int>& keep = GetPlayerLevelState().keepOnLoad;
    keep.clear();
    Zorvo::GameObject& kept = MakeGameObject("kept");
    Zorvo::GameObject* doomed = CreateGameObjectWithHideFlags("doomed", true, HideNone, {});
    MonoObject* doomedHandle = ObjectToScriptingObject(doomed);
    DestroyGameObjectHierarchy(*doomed);

    void* live[] = {ObjectToScriptingObject(&kept)};
    void* none[] = {nullptr};
    void* dead[] = {doomedHandle};
    CallStatic(kScenarios, "KeepOnLoad", live);
    CallStatic(kScenarios, "KeepOnLoad", none);
    CallStatic(kScenarios, "KeepOnLoad", dead);
    EXPECT_EQ(keep, std::set<int>{kept.GetInstanceID()});
    keep.clear();
}

TEST_F(ObjectBindings, AScriptMadeWithNewHasNoEngineObject)
{
    EXPECT_EQ(Scenario("BehaviourMadeWithNew"), "True NullReferenceException");
}

TEST_F(ObjectBindings, StopAnimationOnlyReportsThatItIsGone)
{
    Zorvo::GameObject* doomed = CreateGameObjectWithHideFlags("doomed", true, HideNone, {});
    void* arguments[] = {ObjectToScriptingObject(doomed)};
    DestroyGameObjectHierarchy(*doomed);
    LogRecorder log;
    // A destroyed game object shows the body never resolves it.
    CallStatic(kScenarios, "StopAnimation", arguments);
    EXPECT_TRUE(Logged(log, "gameObject.StopAnimation(); is not supported anymore. Use animation.Stop();"));
}

TEST(ScriptingExceptions, EveryConstructorSetsTheResultCodeAndTheSharedDefaultText)
{
    std::string expected;
    for (int kind = 0; kind < 4; ++kind)
    {
        expected += std::string(kind > 0 ? "|" : "") + "A Zorvo runtime error occurred!,80004003,False,True|" +
                    "m,80004003,False,True|m,80004003,True,True";
    }
    EXPECT_EQ(CallStaticForString(kScenarios, "Exceptions", nullptr), expected);
}

// The attribute helper of the engine assembly, called the way the engine calls it.
MonoArray* RequiredComponentsOf(MonoClass* klass)
{
    MonoMethod* method = ScriptingTest::Manager().GetCommonClasses().GetMethod(kCommonGetRequiredComponents);
    EXPECT_NE(method, nullptr);
    void* arguments[] = {klass != nullptr ? mono_type_get_object(mono_domain_get(), mono_class_get_type(klass))
                                          : nullptr};
    MonoObject* exception = nullptr;
    return reinterpret_cast<MonoArray*>(InvokeStaticScriptingMethod(method, arguments, &exception));
}

std::vector<std::string> TypeNames(MonoArray* types)
{
    std::vector<std::string> names;
    for (uintptr_t i = 0; i < mono_array_length(types); ++i)
    {
        auto* type = mono_array_get(types, MonoReflectionType*, i);
        names.push_back(type != nullptr ? mono_class_get_name(mono_class_from_mono_type(mono_reflection_type_get_type(type)))
                                        : "null");
    }
    return names;
}

TEST(AttributeHelperEngine, RequiredComponentsFollowTheClassChainBelowMonoBehaviour)
{
    struct Case
    {
        const char* className;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"NeedsCounter", {"Counter", "null", "null"}},
        {"NeedsCounterAndReceiver", {"MessageListener", "Counter"}},
        {"NeedsTwoAttributes", {"Counter", "MessageListener", "MarkedCounter"}},
    };
    for (const Case& each : cases)
    {
        MonoArray* types = RequiredComponentsOf(TestClass(each.className));
        ASSERT_NE(types, nullptr) << each.className;
        EXPECT_EQ(TypeNames(types), each.expected) << each.className;
    }
    EXPECT_EQ(RequiredComponentsOf(TestClass("Counter")), nullptr);
    EXPECT_EQ(RequiredComponentsOf(ClassIDToScriptingClass(MonoBehaviour::kClassID)), nullptr);
    EXPECT_EQ(RequiredComponentsOf(nullptr), nullptr);
}

TEST(AttributeHelperEngine, TheBridgeHandsOnOnlyTheNamedClasses)
{
    MonoComponentBridge bridge;
    const std::vector<MonoClass*> required = bridge.GetRequiredComponents(TestClass("NeedsCounter"));
    ASSERT_EQ(required.size(), 1u);
    EXPECT_EQ(required[0], TestClass("Counter"));
    EXPECT_TRUE(bridge.GetRequiredComponents(TestClass("Counter")).empty());
}

TEST(AttributeHelperEngine, EditorScriptsAreFoundOnTheClassOrItsScriptBases)
{
    MonoMethod* method = ScriptingTest::Manager().GetCommonClasses().GetMethod(kCommonCheckIsEditorScript);
    ASSERT_NE(method, nullptr);
    const std::pair<MonoClass*, bool> cases[] = {
        {TestClass("EditorOnly"), true},
        {TestClass("DerivedEditorOnly"), true},
        {TestClass("Counter"), false},
        {ClassIDToScriptingClass(MonoBehaviour::kClassID), false},
    };
    for (const auto& [klass, expected] : cases)
    {
        ASSERT_NE(klass, nullptr);
        void* arguments[] = {mono_type_get_object(mono_domain_get(), mono_class_get_type(klass))};
        MonoObject* exception = nullptr;
        MonoObject* result = InvokeStaticScriptingMethod(method, arguments, &exception);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(*static_cast<MonoBoolean*>(mono_object_unbox(result)) != 0, expected) << mono_class_get_name(klass);
    }
}
// The coroutine stepper reads these first fields directly behind the object header.
TEST(YieldRecords, TheEngineReadFieldFollowsTheHeader)
{
    struct Case
    {
        const char* className;
        const char* field;
        int size;
    };
    const Case cases[] = {
        {"Coroutine", "m_NativeCoroutine", static_cast<int>(sizeof(void*))},
        {"WaitForSeconds", "m_Seconds", static_cast<int>(sizeof(float))},
    };
    for (const Case& each : cases)
    {
        MonoClass* klass = ScriptingTest::Manager().GetScriptingClass(each.className);
        ASSERT_NE(klass, nullptr) << each.className;
        MonoClassField* field = mono_class_get_field_from_name(klass, each.field);
        ASSERT_NE(field, nullptr) << each.field;
        EXPECT_EQ(mono_field_get_offset(field), sizeof(MonoObject)) << each.className;
        int alignment = 0;
        EXPECT_EQ(mono_type_size(mono_field_get_type(field), &alignment), each.size) << each.className;
    }
}
}
