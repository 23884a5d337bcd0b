#include <gtest/gtest.h>
#include <mono/metadata/class.h>

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"

using namespace ScriptingTest;

namespace
{
constexpr int kColliderClassID = 56;

MessageIdentifier kOnFlag("OnFlag", MessageIdentifier::kSendToScripts, kMessageParameterBool);
MessageIdentifier kOnCount("OnCount", MessageIdentifier::kSendToScripts, kMessageParameterInt);
MessageIdentifier kOnPing("OnPing", MessageIdentifier::kSendToScripts);
MessageIdentifier kOnTouch("OnTouch", MessageIdentifier::kSendToScripts, kColliderClassID);
MessageIdentifier kOnAnything("OnAnything", MessageIdentifier::kSendToScripts, kColliderClassID);
MessageIdentifier kOnHidden("OnHidden", MessageIdentifier::kNoOptions);

class MonoScriptCache : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { MessageIdentifier::AssignIDs(Zorvo::GameObject::GetMessageHandler()); }

    void TearDown() override
    {
        for (MonoScript* script : m_Scripts)
            Object::Delete(script);
    }

    MonoScript* Build(const char* className)
    {
        MonoScript* script =
            static_cast<MonoScript*>(CreateObjectFromClassID(MonoScript::kClassID, 0, kMemDefault, CreateLocked));
        m_Scripts.push_back(script);
        script->SetClassNames(className, "ZorvoTests", "ZorvoTests.dll");
        script->Rebuild();
        return script;
    }

    static MonoMethod* Slot(const MonoScript& script, int slot) { return script.GetMethodCache().at(slot); }
    static MonoMethod* MessageSlot(const MonoScript& script, const MessageIdentifier& message)
    {
        return Slot(script, kMethodCacheMessageSlots + message.messageID);
    }
    static const char* MethodName(MonoMethod* method) { return method != nullptr ? mono_method_get_name(method) : ""; }

    std::vector<MonoScript*> m_Scripts;
};
}

struct ScriptKindCase
{
    const char* className;
    int kind;
};

class MonoScriptKindTest : public MonoScriptCache, public ::testing::WithParamInterface<ScriptKindCase>
{
};

TEST_P(MonoScriptKindTest, FollowsTheClassAndItsBase)
{
    MonoScript* script = Build(GetParam().className);
    EXPECT_EQ(script->GetScriptType(), GetParam().kind);
    const bool hasCache = GetParam().kind == kScriptKindBehaviour || GetParam().kind == kScriptKindScriptableObject;
    EXPECT_EQ(script->GetMethodCache().empty(), !hasCache);
}

INSTANTIATE_TEST_SUITE_P(Classes, MonoScriptKindTest,
                         ::testing::Values(ScriptKindCase{"GoodBehaviour", kScriptKindBehaviour},
                                           ScriptKindCase{"ScriptableThing", kScriptKindScriptableObject},
                                           ScriptKindCase{"NotAScript", kScriptKindWrongBaseClass},
                                           ScriptKindCase{"NoSuchScript", kScriptKindClassNotFound},
                                           ScriptKindCase{"AbstractBehaviour", kScriptKindAbstractClass}));

TEST_F(MonoScriptCache, FixedSlotsHoldTheMethodsOfTheirNames)
{
    LogRecorder log;
    MonoScript* script = Build("GoodBehaviour");
    ASSERT_EQ(script->GetMethodCache().size(),
              static_cast<size_t>(kMethodCacheMessageSlots + Zorvo::GameObject::GetMessageHandler().GetMessageCount()));
    EXPECT_STREQ(MethodName(Slot(*script, kSlotUpdate)), "Update");
    EXPECT_STREQ(MethodName(Slot(*script, kSlotAwake)), "Awake");
    EXPECT_EQ(Slot(*script, kSlotStart), nullptr) << "a coroutine Start leaves the plain slot empty";
    EXPECT_STREQ(MethodName(Slot(*script, kSlotCoroutineStart)), "Start");
    EXPECT_EQ(Slot(*script, kSlotLateUpdate), nullptr);
    EXPECT_EQ(script->GetEntryPoints().size(), script->GetMethodCache().size());
    EXPECT_TRUE(log.Logs().empty());
}

TEST_F(MonoScriptCache, APlainStartFillsBothStartSlots)
{
    MonoScript* script = Build("PlainStart");
    EXPECT_STREQ(MethodName(Slot(*script, kSlotStart)), "Start");
    EXPECT_STREQ(MethodName(Slot(*script, kSlotCoroutineStart)), "Start");
}

TEST_F(MonoScriptCache, FixedSlotMisuseIsAScriptError)
{
    LogRecorder log;
    MonoScript* withParameter = Build("UpdateWithParameter");
    MonoScript* coroutine = Build("CoroutineUpdate");
    EXPECT_EQ(Slot(*withParameter, kSlotUpdate), nullptr);
    EXPECT_EQ(Slot(*coroutine, kSlotUpdate), nullptr);
    ASSERT_EQ(log.Logs().size(), 2u);
    EXPECT_EQ(log.Logs()[0].message, "Script error: Update() can not take parameters.");
    EXPECT_EQ(log.Logs()[0].mode, kLogFlagScriptClassError);
    EXPECT_EQ(log.Logs()[0].instanceID, withParameter->GetInstanceID());
    EXPECT_EQ(log.Logs()[0].identifier, Manager().GetInstanceID());
    EXPECT_EQ(log.Logs()[1].message, "Script error: Update() can not be a coroutine.");
}

TEST_F(MonoScriptCache, TheMostDerivedMethodOfANameWins)
{
    MonoScript* script = Build("DerivedBehaviour");
    MonoMethod* lateUpdate = Slot(*script, kSlotLateUpdate);
    ASSERT_NE(lateUpdate, nullptr);
    EXPECT_EQ(mono_method_get_class(lateUpdate), TestClass("DerivedBehaviour"));
    MonoMethod* fixedUpdate = Slot(*script, kSlotFixedUpdate);
    ASSERT_NE(fixedUpdate, nullptr) << "a method of a base class below MonoBehaviour is found";
    EXPECT_EQ(mono_method_get_class(fixedUpdate), TestClass("BaseBehaviour"));
    EXPECT_EQ(script->FindMethod("GetInstanceID"), nullptr) << "MonoBehaviour and its bases are never in the map";
}

TEST_F(MonoScriptCache, MessageSlotsAcceptMatchingParameters)
{
    LogRecorder log;
    MonoScript* script = Build("GoodBehaviour");
    EXPECT_STREQ(MethodName(MessageSlot(*script, kOnFlag)), "OnFlag");
    EXPECT_STREQ(MethodName(MessageSlot(*script, kOnCount)), "OnCount");
    EXPECT_STREQ(MethodName(MessageSlot(*script, kOnTouch)), "OnTouch") << "a base class of what the message sends";
    EXPECT_STREQ(MethodName(MessageSlot(*script, kOnAnything)), "OnAnything");
    EXPECT_TRUE(log.Logs().empty());
}

TEST_F(MonoScriptCache, MessageSlotsRejectOtherSignatures)
{
    LogRecorder log;
    MonoScript* script = Build("PlainStart");
    EXPECT_EQ(MessageSlot(*script, kOnFlag), nullptr);
    EXPECT_EQ(MessageSlot(*script, kOnCount), nullptr);
    EXPECT_EQ(MessageSlot(*script, kOnPing), nullptr);
    EXPECT_EQ(MessageSlot(*script, kOnTouch), nullptr);
    EXPECT_EQ(MessageSlot(*script, kOnHidden), nullptr) << "not sent to scripts";

    EXPECT_EQ(log.Containing("Script error: OnFlag\nThis message parameter has to be of type: \n"
                                    "The message will be ignored.").size(), 1u);
    EXPECT_EQ(log.Containing("Script error: OnCount\nThe message must have 0 or 1 parameters.\n"
                                    "The message will be ignored.").size(), 1u);
    EXPECT_EQ(log.Containing("Script error: OnPing\nThe message may not have any parameters.\n"
                                    "The message will be ignored.").size(), 1u);
    EXPECT_EQ(log.Containing("Script error: OnTouch\nThis message parameter has to be of type: Collider\n"
                                    "The message will be ignored.").size(), 1u);
    EXPECT_TRUE(log.Containing("OnHidden").empty());
}

TEST_F(MonoScriptCache, RuntimeScriptsNameTheirAssemblyByDisplayName)
{
    MonoScript* script = CreateMonoScriptForScriptingClass(TestClass("GoodBehaviour"));
    ASSERT_NE(script, nullptr);
    m_Scripts.push_back(script);
    EXPECT_EQ(script->GetScriptFullClassName(), "ZorvoTests.GoodBehaviour");
    EXPECT_EQ(script->GetAssemblyName().rfind("ZorvoTests, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", 0),
              0u)
        << script->GetAssemblyName();
    EXPECT_EQ(script->GetScriptType(), kScriptKindBehaviour);
    EXPECT_EQ(Manager().FindMonoScriptWithClass(TestClass("GoodBehaviour")), script);
}
