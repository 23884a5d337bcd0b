#include "Runtime/Mono/MonoBehaviour.h"

#include <gtest/gtest.h>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Tests/Runtime/Mono/ScriptComponentFixture.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
using Zorvo::GameObject;

class ScriptComponent : public ScriptingTest::ScriptComponentFixture
{
protected:
    static std::string Id(const MonoBehaviour& behaviour) { return std::to_string(behaviour.GetInstanceID()); }
};

TEST_F(ScriptComponent, AddedAtRunTimeItIsAwakeAtOnceAndStartsBeforeItsFirstUpdate)
{
    GameObject& gameObject = MakeGameObject("runner");
    MonoBehaviour& behaviour = AddScript(gameObject, "LifecycleRecorder");
    EXPECT_EQ(TakeTrace(), "r.Awake,r.OnEnable");
    EXPECT_TRUE(behaviour.IsScriptInstanceAlive());
    EXPECT_EQ(behaviour.GetScriptKind(), kScriptKindBehaviour);

    RunFrame();
    EXPECT_EQ(TakeTrace(), "r.Start,r.FixedUpdate,r.Update,r.LateUpdate");
    RunFrame();
    EXPECT_EQ(TakeTrace(), "r.FixedUpdate,r.Update,r.LateUpdate");
}

TEST_F(ScriptComponent, DisablingAndEnablingAgainNeverRepeatsAwakeOrStart)
{
    GameObject& gameObject = MakeGameObject("toggled");
    MonoBehaviour& behaviour = AddScript(gameObject, "LifecycleRecorder");
    RunFrame();
    TakeTrace();

    behaviour.SetEnabled(false);
    EXPECT_EQ(TakeTrace(), "r.OnDisable");
    RunFrame();
    EXPECT_EQ(TakeTrace(), "") << "a disabled behaviour is out of the managers";
    behaviour.SetEnabled(true);
    EXPECT_EQ(TakeTrace(), "r.OnEnable");
    RunFrame();
    EXPECT_EQ(TakeTrace(), "r.FixedUpdate,r.Update,r.LateUpdate");
}

TEST_F(ScriptComponent, DestroyingTheGameObjectDisablesThenDestroys)
{
    GameObject& gameObject = MakeGameObject("doomed");
    AddScript(gameObject, "LifecycleRecorder");
    RunFrame();
    TakeTrace();

    DestroyGameObjectHierarchy(gameObject);
    EXPECT_EQ(TakeTrace(), "r.OnDisable,r.OnDestroy");
    RunFrame();
    EXPECT_EQ(TakeTrace(), "");
}

TEST_F(ScriptComponent, LoadedBehavioursAllAwakeBeforeAnyStarts)
{
    GameObject& gameObject = MakeGameObject("level");
    MonoBehaviour& first = AddScriptAsLoaded(gameObject, "AwakeStartRecorder");
    MonoBehaviour& second = AddScriptAsLoaded(gameObject, "AwakeStartRecorder");
    first.AfterLoad(Zorvo::kDefaultAfterLoad);
    second.AfterLoad(Zorvo::kDefaultAfterLoad);
    EXPECT_EQ(TakeTrace(), "") << "without OnEnable a loaded Awake waits for the delayed calls";

    RunFrame();
    EXPECT_EQ(TakeTrace(), Id(first) + ".Awake," + Id(second) + ".Awake," + Id(first) + ".Start," + Id(second) + ".Start");
    RunFrame();
    EXPECT_EQ(TakeTrace(), "");
}

TEST_F(ScriptComponent, StartReturningAnEnumeratorBecomesACoroutine)
{
    GameObject& gameObject = MakeGameObject("coroutine start");
    MonoBehaviour& behaviour = AddScript(gameObject, "CoroutineStart");
    EXPECT_EQ(TakeTrace(), "");
    RunFrame();
    EXPECT_EQ(TakeTrace(), "start0,Update");
    EXPECT_TRUE(behaviour.IsStartCalled());
    RunFrame();
    EXPECT_EQ(TakeTrace(), "Update,start1");
    RunFrame();
    EXPECT_EQ(TakeTrace(), "Update");
}

TEST_F(ScriptComponent, DisablingItselfInAwakeStopsTheRegistration)
{
    GameObject& gameObject = MakeGameObject("shy");
    MonoBehaviour& behaviour = AddScript(gameObject, "DisablesItselfInAwake");
    EXPECT_EQ(TakeTrace(), "Awake");
    EXPECT_FALSE(behaviour.GetEnabled());
    RunFrame();
    EXPECT_EQ(TakeTrace(), "");
}

TEST_F(ScriptComponent, InactiveGameObjectGetsNothingUntilActivated)
{
    GameObject& gameObject = MakeGameObject("sleeper", false);
    AddScript(gameObject, "LifecycleRecorder");
    RunFrame();
    EXPECT_EQ(TakeTrace(), "");

    gameObject.Activate();
    EXPECT_EQ(TakeTrace(), "r.Awake,r.OnEnable");
    RunFrame();
    EXPECT_EQ(TakeTrace(), "r.Start,r.FixedUpdate,r.Update,r.LateUpdate");
}

TEST_F(ScriptComponent, DestroyingBeforeAwakeCallsNoScriptMethod)
{
    GameObject& gameObject = MakeGameObject("never awake", false);
    AddScript(gameObject, "LifecycleRecorder");
    DestroyGameObjectHierarchy(gameObject);
    EXPECT_EQ(TakeTrace(), "");
}

TEST_F(ScriptComponent, ThrowingScriptIsLoggedWithItsStackTraceAndTheFrameGoesOn)
{
    GameObject& thrower = MakeGameObject("thrower");
    MonoBehaviour& throwing = AddScript(thrower, "ThrowsInUpdate");
    GameObject& other = MakeGameObject("other");
    AddScript(other, "LifecycleRecorder");
    TakeTrace();

    LogRecorder log;
    RunFrame();
    EXPECT_EQ(TakeTrace(), "r.Start,r.FixedUpdate,r.Update,r.LateUpdate");
    const std::vector<RecordedLog> entries = log.Containing("thrown on purpose");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NE(entries[0].message.find("InvalidOperationException"), std::string::npos) << entries[0].message;
    EXPECT_NE(entries[0].message.find("ZorvoTests.Thrower.Throw"), std::string::npos) << entries[0].message;
    EXPECT_NE(entries[0].message.find("ThrowsInUpdate.Update"), std::string::npos) << entries[0].message;
    EXPECT_EQ(entries[0].instanceID, throwing.GetInstanceID());

    RunFrame();
    EXPECT_EQ(log.Containing("thrown on purpose").size(), 2u) << "it throws again next frame";
}

TEST_F(ScriptComponent, MissingScriptWarnsAndGivesNoInstance)
{
    GameObject& gameObject = MakeGameObject("no script");
    auto* behaviour = static_cast<MonoBehaviour*>(
        CreateObjectFromClassID(MonoBehaviour::kClassID, 0, kMemBaseObject, CreateLocked));
    behaviour->Reset();
    gameObject.AddComponentInternal(behaviour);

    LogRecorder log;
    behaviour->SetScript(PPtr<MonoScript>());
    EXPECT_EQ(log.Containing("The referenced script on this Behaviour is missing!").size(), 1u);
    behaviour->AfterLoad(Zorvo::kInstantiateOrCreateFromCode);
    EXPECT_EQ(behaviour->GetInstance(), nullptr);
    EXPECT_EQ(behaviour->GetScriptKind(), kScriptKindNotInitialized);
    RunFrame();
}

TEST_F(ScriptComponent, ScriptOfTheWrongBaseClassWarnsWithTheScriptName)
{
    GameObject& gameObject = MakeGameObject("wrong base");
    LogRecorder log;
    MonoBehaviour& behaviour = AddScriptAsLoaded(gameObject, "NotAScript");
    EXPECT_EQ(behaviour.GetInstance(), nullptr);
    EXPECT_EQ(behaviour.GetScriptKind(), kScriptKindWrongBaseClass);
    EXPECT_EQ(log.Containing("is not derived from MonoBehaviour or ScriptableObject!").size(), 1u);
    behaviour.AfterLoad(Zorvo::kInstantiateOrCreateFromCode);
}

TEST_F(ScriptComponent, NameFollowsTheGameObjectWhenAttached)
{
    GameObject& gameObject = MakeGameObject("holder");
    MonoBehaviour& behaviour = AddScript(gameObject, "LifecycleRecorder");
    EXPECT_EQ(behaviour.GetName(), "holder");
    behaviour.SetName("renamed");
    EXPECT_EQ(gameObject.GetName(), "renamed");
    EXPECT_EQ(behaviour.GetScriptClassName(), "LifecycleRecorder");
    EXPECT_EQ(behaviour.GetScriptFullClassName(), "ZorvoTests.LifecycleRecorder");
}

struct NamedCallCase
{
    const char* method;
    enum { kInt, kFloat, kDouble } argumentType;
    double argument;
    const char* expectedTrace;
};

class NamedCallArguments : public ScriptComponent, public ::testing::WithParamInterface<NamedCallCase>
{
};

TEST_P(NamedCallArguments, NumbersConvertBetweenIntFloatAndDouble)
{
    const NamedCallCase& call = GetParam();
    GameObject& gameObject = MakeGameObject("receiver");
    MonoBehaviour& behaviour = AddScript(gameObject, "ArgumentReceiver");
    MonoDomain* domain = mono_domain_get();
    int32_t asInt = static_cast<int32_t>(call.argument);
    float asFloat = static_cast<float>(call.argument);
    double asDouble = call.argument;
    MonoObject* boxed = call.argumentType == NamedCallCase::kInt     ? mono_value_box(domain, mono_get_int32_class(), &asInt)
                        : call.argumentType == NamedCallCase::kFloat ? mono_value_box(domain, mono_get_single_class(), &asFloat)
                                                                     : mono_value_box(domain, mono_get_double_class(), &asDouble);
    MonoMethod* method = behaviour.FindMethodByName(call.method);
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(behaviour.CallMethodWithArgument(method, boxed), nullptr);
    EXPECT_EQ(TakeTrace(), call.expectedTrace);
}

INSTANTIATE_TEST_SUITE_P(ScriptComponent, NamedCallArguments,
                         ::testing::Values(NamedCallCase{"TakesFloat", NamedCallCase::kInt, 3, "float:3"},
                                           NamedCallCase{"TakesFloat", NamedCallCase::kDouble, 1.5, "float:1.5"},
                                           NamedCallCase{"TakesInt", NamedCallCase::kFloat, 2.75, "int:2"},
                                           NamedCallCase{"TakesInt", NamedCallCase::kDouble, -2.75, "int:-2"},
                                           NamedCallCase{"TakesInt", NamedCallCase::kInt, 7, "int:7"}));

TEST_F(ScriptComponent, CallWithTooFewArgumentsIsReportedAndNotMade)
{
    GameObject& gameObject = MakeGameObject("receiver");
    MonoBehaviour& behaviour = AddScript(gameObject, "ArgumentReceiver");
    int32_t value = 1;
    MonoObject* boxed = mono_value_box(mono_domain_get(), mono_get_int32_class(), &value);

    LogRecorder log;
    behaviour.CallMethodWithArgument(behaviour.FindMethodByName("TakesTwo"), boxed);
    EXPECT_EQ(TakeTrace(), "");
    EXPECT_EQ(log.Containing("Failed to call function TakesTwo of class ArgumentReceiver\nCalling function "
                                    "TakesTwo with 1 parameter but the function requires 2.")
                  .size(),
              1u);
}

TEST_F(ScriptComponent, MessagesMarkedForEnabledOnlySkipDisabledBehaviours)
{
    GameObject& gameObject = MakeGameObject("seen");
    MonoBehaviour& behaviour = AddScript(gameObject, "MessageReceiver");
    EXPECT_EQ(behaviour.GetMessageMask(), Zorvo::kOnWillRenderObject);

    gameObject.SendMessageToComponents(kOnWillRenderObject);
    gameObject.SendMessageToComponents(kOnBecameVisible);
    EXPECT_EQ(TakeTrace(), "OnWillRenderObject,OnBecameVisible");

    behaviour.SetEnabled(false);
    gameObject.SendMessageToComponents(kOnWillRenderObject);
    gameObject.SendMessageToComponents(kOnBecameVisible);
    EXPECT_EQ(TakeTrace(), "OnBecameVisible");
}
}

namespace
{
TEST_F(ScriptComponent, DestroyingTheScriptAssetReleasesTheInstanceWithoutCallingIt)
{
    MonoScript* script = CreateMonoScriptForScriptingClass(ScriptingTest::TestClass("LifecycleRecorder"));
    ASSERT_NE(script, nullptr);
    GameObject& gameObject = MakeGameObject("orphan");
    auto* behaviour = static_cast<MonoBehaviour*>(
        CreateObjectFromClassID(MonoBehaviour::kClassID, 0, kMemBaseObject, CreateLocked));
    behaviour->Reset();
    gameObject.AddComponentInternal(behaviour);
    behaviour->SetScript(PPtr<MonoScript>(script));
    behaviour->AfterLoad(Zorvo::kDefaultAfterLoad);
    MonoObject* instance = behaviour->GetInstance();
    ASSERT_NE(instance, nullptr);
    TakeTrace();

    DestroySingleObject(script);
    EXPECT_EQ(behaviour->GetInstance(), nullptr);
    EXPECT_EQ(reinterpret_cast<ScriptingObjectWrapper*>(instance)->cachedPtr, nullptr);
    EXPECT_EQ(behaviour->GetScriptKind(), kScriptKindNotInitialized);
    RunFrame();
    EXPECT_EQ(TakeTrace(), "") << "the pending Start was cancelled with the instance";
}
}
