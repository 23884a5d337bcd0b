#include "Runtime/Mono/Coroutine.h"

#include <gtest/gtest.h>

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Tests/Runtime/Mono/ScriptComponentFixture.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
using Zorvo::GameObject;

class Coroutines : public ScriptingTest::ScriptComponentFixture
{
protected:
    void SetUp() override
    {
        ScriptComponentFixture::SetUp();
        m_GameObject = &MakeGameObject("coroutines");
        m_Behaviour = &AddScript(*m_GameObject, "CoroutineRecorder");
        RunFrame();
        TakeTrace();
    }

    static MonoObject* BoxFloat(float value) { return mono_value_box(mono_domain_get(), mono_get_single_class(), &value); }

    // Frames of 0.1 s each; the trace they left.
    std::string RunFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            RunFrame();
        return TakeTrace();
    }

    GameObject* m_GameObject = nullptr;
    MonoBehaviour* m_Behaviour = nullptr;
};

TEST_F(Coroutines, YieldNullStepsOncePerFrameAfterUpdate)
{
    EXPECT_NE(m_Behaviour->StartCoroutineByName("YieldNullTwice", nullptr), nullptr);
    EXPECT_EQ(TakeTrace(), "n0") << "the first step runs inside the start call";
    EXPECT_EQ(RunFrames(1), "Update,n1,LateUpdate");
    EXPECT_EQ(RunFrames(1), "Update,n2,LateUpdate");
    EXPECT_EQ(RunFrames(1), "Update,LateUpdate");
    EXPECT_TRUE(m_Behaviour->GetCoroutines().empty());
}

TEST_F(Coroutines, WaitForSecondsResumesOnceTheTimeHasPassed)
{
    EXPECT_NE(m_Behaviour->StartCoroutineByName("WaitSeconds", BoxFloat(0.25f)), nullptr);
    EXPECT_EQ(TakeTrace(), "s0");
    EXPECT_EQ(RunFrames(2), "Update,LateUpdate,Update,LateUpdate");
    EXPECT_EQ(RunFrames(1), "Update,s1,LateUpdate");
}

TEST_F(Coroutines, WaitForFixedUpdateResumesInTheFixedStep)
{
    m_Behaviour->StartCoroutineByName("WaitFixed", nullptr);
    EXPECT_EQ(TakeTrace(), "f0");
    EXPECT_EQ(RunFrames(1), "f1,Update,LateUpdate");
}

TEST_F(Coroutines, WaitForEndOfFrameResumesAfterLateUpdate)
{
    m_Behaviour->StartCoroutineByName("WaitEndOfFrame", nullptr);
    EXPECT_EQ(TakeTrace(), "e0");
    EXPECT_EQ(RunFrames(1), "Update,LateUpdate,e1");
}

TEST_F(Coroutines, FinishingInTheFirstStepGivesNoCoroutine)
{
    EXPECT_EQ(m_Behaviour->StartCoroutineByName("FinishAtOnce", nullptr), nullptr);
    EXPECT_EQ(m_Behaviour->StartCoroutine("FinishAtOnce", nullptr), nullptr) << "no managed handle either";
    EXPECT_EQ(TakeTrace(), "once,once");
    EXPECT_TRUE(m_Behaviour->GetCoroutines().empty());
}

TEST_F(Coroutines, AMethodOfAnotherReturnTypeIsJustCalled)
{
    EXPECT_EQ(m_Behaviour->StartCoroutineByName("NotACoroutine", nullptr), nullptr);
    EXPECT_EQ(TakeTrace(), "plain");
}

TEST_F(Coroutines, NestedCoroutineResumesItsWaiterInItsLastStep)
{
    m_Behaviour->StartCoroutineByName("Outer", nullptr);
    EXPECT_EQ(TakeTrace(), "outer0,inner0");
    EXPECT_EQ(RunFrames(1), "Update,inner1,outer1,LateUpdate");
    EXPECT_EQ(RunFrames(1), "Update,LateUpdate");
}

TEST_F(Coroutines, ASecondWaiterIsReportedAndNeverResumes)
{
    m_Behaviour->StartCoroutineByName("StoreInner", nullptr);
    EXPECT_EQ(TakeTrace(), "inner0");
    LogRecorder log;
    m_Behaviour->StartCoroutineByName("WaitForStored", nullptr);
    m_Behaviour->StartCoroutineByName("WaitForStored", nullptr);
    const std::string waiting = "wait:" + std::to_string(m_Behaviour->GetInstanceID());
    EXPECT_EQ(TakeTrace(), waiting + "," + waiting);
    EXPECT_EQ(log.Containing("Another coroutine is already waiting for this coroutine!\nCurrently only one "
                                    "coroutine can wait for another coroutine!")
                  .size(),
              1u);
    EXPECT_EQ(RunFrames(1), "Update,inner1,resumed,LateUpdate");
    EXPECT_EQ(RunFrames(2), "Update,LateUpdate,Update,LateUpdate");
}

TEST_F(Coroutines, YieldingAFinishedCoroutineContinuesAtOnce)
{
    m_Behaviour->StartCoroutineByName("StoreInner", nullptr);
    RunFrames(2);
    m_Behaviour->StartCoroutineByName("WaitForStored", nullptr);
    EXPECT_EQ(TakeTrace(), "wait:" + std::to_string(m_Behaviour->GetInstanceID()) + ",resumed");
}

TEST_F(Coroutines, AThrowingStepIsLoggedAndEndsOnlyThatCoroutine)
{
    m_Behaviour->StartCoroutineByName("ThrowsInSecondStep", nullptr);
    m_Behaviour->StartCoroutineByName("YieldNullTwice", nullptr);
    EXPECT_EQ(TakeTrace(), "t0,n0");
    LogRecorder log;
    EXPECT_EQ(RunFrames(1), "Update,n1,LateUpdate");
    const std::vector<RecordedLog> entries = log.Containing("thrown on purpose");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_NE(entries[0].message.find("ThrowsInSecondStep"), std::string::npos) << entries[0].message;
    EXPECT_EQ(entries[0].instanceID, m_Behaviour->GetInstanceID());
    EXPECT_EQ(RunFrames(1), "Update,n2,LateUpdate");
}

TEST_F(Coroutines, StopCoroutineByNameStopsOnlyDelayedContinuations)
{
    m_Behaviour->StartCoroutineByName("Forever", nullptr);
    m_Behaviour->StartCoroutineByName("Outer", nullptr);
    EXPECT_EQ(TakeTrace(), "tick,outer0,inner0");
    m_Behaviour->StopCoroutine("Forever");
    m_Behaviour->StopCoroutine("Outer");
    EXPECT_EQ(RunFrames(1), "Update,inner1,outer1,LateUpdate") << "Outer waits for a coroutine, not a delayed call";
    EXPECT_EQ(RunFrames(12).find("tick"), std::string::npos);
}

TEST_F(Coroutines, StopAllCoroutinesStopsEveryKindOfWait)
{
    m_Behaviour->StartCoroutineByName("Forever", nullptr);
    m_Behaviour->StartCoroutineByName("Outer", nullptr);
    TakeTrace();
    m_Behaviour->StopAllCoroutines();
    EXPECT_TRUE(m_Behaviour->GetCoroutines().empty());
    const std::string later = RunFrames(12);
    EXPECT_EQ(later.find("tick"), std::string::npos) << later;
    EXPECT_EQ(later.find("inner1"), std::string::npos) << later;
    EXPECT_EQ(later.find("outer1"), std::string::npos) << later;
}

TEST_F(Coroutines, StopByNameLeavesCoroutinesStartedFromAnEnumerator)
{
    ASSERT_TRUE(m_Behaviour->CallMethodByName("StartFromEnumerator"));
    EXPECT_EQ(TakeTrace(), "n0");
    m_Behaviour->StopCoroutine("YieldNullTwice");
    EXPECT_EQ(RunFrames(1), "Update,n1,LateUpdate");
}

TEST_F(Coroutines, DeactivatingTheGameObjectStopsThemDisablingTheBehaviourDoesNot)
{
    m_Behaviour->StartCoroutineByName("Forever", nullptr);
    EXPECT_EQ(TakeTrace(), "tick");
    m_Behaviour->SetEnabled(false);
    EXPECT_EQ(RunFrames(11), "tick");
    m_Behaviour->SetEnabled(true);

    m_GameObject->Deactivate(Zorvo::kNormalDeactivate);
    m_GameObject->Activate();
    TakeTrace();
    EXPECT_EQ(RunFrames(12).find("tick"), std::string::npos);
}

TEST_F(Coroutines, StartFailuresAreReportedAndReturnNull)
{
    LogRecorder log;
    EXPECT_EQ(m_Behaviour->StartCoroutineByName("Nope", nullptr), nullptr);
    EXPECT_EQ(log.Containing("Coroutine 'Nope' couldn't be started!").size(), 1u);

    m_GameObject->Deactivate(Zorvo::kNormalDeactivate);
    EXPECT_EQ(m_Behaviour->StartCoroutineByName("YieldNullTwice", nullptr), nullptr);
    EXPECT_EQ(log.Containing("Coroutine 'YieldNullTwice' couldn't be started because the the game object "
                                    "'coroutines' is inactive!")
                  .size(),
              1u);
    EXPECT_EQ(TakeTrace(), "");
}

TEST_F(Coroutines, ManagedHandleKeepsAFinishedRecordUntilItIsReleased)
{
    MonoObject* handle = m_Behaviour->StartCoroutine("Inner", nullptr);
    ASSERT_NE(handle, nullptr);
    auto* record = static_cast<Coroutine*>(reinterpret_cast<ScriptingNativeRecordHolder*>(handle)->nativePointer);
    EXPECT_TRUE(record->referencedFromScript);
    RunFrames(1);
    EXPECT_TRUE(record->done) << "finished but kept for its handle";
    EXPECT_FALSE(record->node.IsInList());
    Coroutine::CleanupCoroutine(record);
    reinterpret_cast<ScriptingNativeRecordHolder*>(handle)->nativePointer = nullptr;
}

class Invokes : public Coroutines
{
protected:
    void SetUp() override
    {
        ScriptComponentFixture::SetUp();
        m_GameObject = &MakeGameObject("invokes");
        m_Behaviour = &AddScript(*m_GameObject, "InvokeRecorder");
    }
};

TEST_F(Invokes, ASingleInvokeRunsOnceAfterItsDelay)
{
    m_Behaviour->InvokeRepeating("Ping", 0.25f, 0.0f);
    EXPECT_TRUE(m_Behaviour->IsInvoking("Ping"));
    EXPECT_FALSE(m_Behaviour->IsInvoking("Pong"));
    EXPECT_EQ(RunFrames(2), "");
    EXPECT_EQ(RunFrames(1), "Ping");
    EXPECT_FALSE(m_Behaviour->IsInvokingAll());
    EXPECT_EQ(RunFrames(5), "");
}

TEST_F(Invokes, RepeatingInvokeRunsUntilCancelledAndSurvivesDisabling)
{
    m_Behaviour->InvokeRepeating("Ping", 0.05f, 0.2f);
    m_Behaviour->SetEnabled(false);
    EXPECT_EQ(RunFrames(4), "Ping,Ping");
    m_Behaviour->CancelInvoke("Ping");
    EXPECT_FALSE(m_Behaviour->IsInvokingAll());
    EXPECT_EQ(RunFrames(4), "");
}

TEST_F(Invokes, MissingOrParameterisedMethodsAreSilentlyIgnored)
{
    LogRecorder log;
    m_Behaviour->InvokeRepeating("Missing", 0.0f, 0.0f);
    m_Behaviour->InvokeRepeating("WithParameter", 0.0f, 0.0f);
    EXPECT_EQ(RunFrames(2), "");
    EXPECT_TRUE(log.Logs().empty());
}

struct RateCase
{
    float rate;
    const char* expected;
};

class InvokeRates : public Invokes, public ::testing::WithParamInterface<RateCase>
{
};

TEST_P(InvokeRates, RateMustBeZeroOrAboveTheSmallestStep)
{
    m_Behaviour->CallMethodWithArgument(m_Behaviour->FindMethodByName("ScheduleInvalidRate"), BoxFloat(GetParam().rate));
    EXPECT_EQ(TakeTrace(), GetParam().expected);
    m_Behaviour->CancelInvokeAll();
}

INSTANTIATE_TEST_SUITE_P(Invokes, InvokeRates,
                         ::testing::Values(RateCase{0.0f, "accepted"}, RateCase{0.00002f, "accepted"},
                                           RateCase{0.00001f, "Invoke repeat rate has to be larger than 0.00001F)"},
                                           RateCase{0.000001f, "Invoke repeat rate has to be larger than 0.00001F)"},
                                           RateCase{-1.0f, "Invoke repeat rate has to be larger than 0.00001F)"}));
}
