#include "Runtime/GameCode/CallDelayed.h"

#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "Tests/Runtime/BaseClasses/SceneTestSupport.h"
#include "Tests/Runtime/GameCode/DelayedCallTestSupport.h"

namespace
{
using SceneTest::Events;
using Zorvo::GameObject;

// User data of the recorded calls: the name the call writes into the events.
struct CallRecord
{
    std::string name;
    int cleanups = 0;
};

void RecordCall(Object*, void* userData)
{
    Events().push_back(static_cast<CallRecord*>(userData)->name);
}

void OtherCall(Object*, void* userData)
{
    Events().push_back(static_cast<CallRecord*>(userData)->name + "(other)");
}

void CountCleanup(void* userData)
{
    ++static_cast<CallRecord*>(userData)->cleanups;
}

bool MatchesRecord(void* callUserData, void* matchData)
{
    return callUserData == matchData;
}

class DelayedCallTest : public SceneTest::SceneFixture
{
protected:
    void RegisterClasses() override { RegisterClass_DelayedCallManager(); }

    void SetUp() override
    {
        SceneFixture::SetUp();
        m_Manager = InstallDelayedCallManager(m_Clock, m_Objects);
        ASSERT_NE(m_Manager, nullptr);
        m_Target = MakeGameObject("target", false);
    }

    void TearDown() override
    {
        SetDelayedCallTimeSource(nullptr);
        SceneFixture::TearDown();
    }

    void Schedule(CallRecord& record, float delay, int mode, float repeatRate = 0.0f)
    {
        CallDelayed(&RecordCall, PPtr<Object>(m_Target), delay, &record, repeatRate, &CountCleanup, mode);
    }

    // Records outlive the manager, whose destruction in TearDown runs the
    // clean-ups of the calls still pending.
    CallRecord& Record(const std::string& name) { return m_Records.emplace_back(CallRecord{name}); }

    std::list<CallRecord> m_Records;
    ManualClock m_Clock;
    DelayedCallManager* m_Manager = nullptr;
    GameObject* m_Target = nullptr;
};

TEST_F(DelayedCallTest, ManagerIsAGlobalManagerInItsSlot)
{
    EXPECT_EQ(&GetDelayedCallManager(), m_Manager);
    EXPECT_EQ(Object::GetSuperClassID(DelayedCallManager::kClassID), GlobalGameManager::kClassID);
    EXPECT_EQ(m_Manager->GetName(), "DelayedCallManager");
}

TEST_F(DelayedCallTest, CallsWithTheSameDueTimeRunInSchedulingOrder)
{
    CallRecord& first = Record("first");
    CallRecord& second = Record("second");
    CallRecord& third = Record("third");
    m_Clock.time = 5.0;
    Schedule(third, 2.0f, kRunDynamicFrameRate);
    Schedule(first, 1.0f, kRunDynamicFrameRate);
    Schedule(second, 1.0f, kRunDynamicFrameRate);

    m_Clock.time = 6.5;
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(Events(), (std::vector<std::string>{"first", "second"}));
    m_Clock.time = 7.0;
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(Events(), (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(first.cleanups + second.cleanups + third.cleanups, 3);
    EXPECT_EQ(m_Manager->GetPendingCallCount(), 0u);
}

TEST_F(DelayedCallTest, CallRunsOnlyInPassesWhoseMaskSharesABit)
{
    struct Case
    {
        int mode;
        int mask;
        bool runs;
    };
    const Case cases[] = {
        {kRunFixedFrameRate | kRunDynamicFrameRate, kRunDynamicFrameRate, true},
        {kRunFixedFrameRate | kRunDynamicFrameRate, kRunFixedFrameRate, true},
        {kRunFixedFrameRate | kRunDynamicFrameRate, kRunStartupFrame, false},
        {kEndOfFrame, kEndOfFrame, true},
        {kEndOfFrame, kRunDynamicFrameRate, false},
        {kAfterLoadingCompleted, kAfterLoadingCompleted, true},
        {7, kRunStartupFrame, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " mask " << c.mask);
        Events().clear();
        CallRecord& record = Record("call");
        Schedule(record, 0.0f, c.mode);
        m_Manager->Update(c.mask);
        EXPECT_EQ(Events().size(), c.runs ? 1u : 0u);
        m_Manager->ClearAll();
    }
}

TEST_F(DelayedCallTest, ZeroDelayIsDueAtOnceButNotInThePassThatScheduledIt)
{
    CallRecord& outer = Record("outer");
    CallRecord& inner = Record("inner");
    m_Clock.time = 100.0;
    static CallRecord* s_Inner;
    s_Inner = &inner;
    CallDelayed(
        [](Object* object, void* userData) {
            RecordCall(object, userData);
            CallDelayed(&RecordCall, PPtr<Object>(object), 0.0f, s_Inner, 0.0f, &CountCleanup, kRunDynamicFrameRate);
        },
        PPtr<Object>(m_Target), 0.0f, &outer, 0.0f, nullptr, kRunDynamicFrameRate);

    // After Update, then after LateUpdate of the same frame.
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(Events(), (std::vector<std::string>{"outer"}));
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(Events(), (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(DelayedCallTest, WaitForNextFrameHoldsTheCallForOneFrame)
{
    CallRecord& record = Record("next");
    m_Clock.frame = 10;
    Schedule(record, 0.0f, kRunDynamicFrameRate | kWaitForNextFrame);
    m_Manager->Update(kRunDynamicFrameRate);
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_TRUE(Events().empty());
    m_Clock.frame = 11;
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(Events(), (std::vector<std::string>{"next"}));
}

TEST_F(DelayedCallTest, RepeatingCallsCatchUpWithinOnePass)
{
    CallRecord& a = Record("a");
    CallRecord& b = Record("b");
    Schedule(a, 0.5f, kRunDynamicFrameRate, 1.0f);
    Schedule(b, 0.5f, kRunDynamicFrameRate, 1.0f);
    m_Clock.time = 2.6;
    m_Manager->Update(kRunDynamicFrameRate);
    // Due at 0.5, 1.5 and 2.5; the copies stay for 3.5.
    EXPECT_EQ(Events(), (std::vector<std::string>{"a", "b", "a", "b", "a", "b"}));
    EXPECT_EQ(m_Manager->GetPendingCallCount(), 2u);
    EXPECT_EQ(a.cleanups, 0);
}

TEST_F(DelayedCallTest, LoneRepeatingCallCatchesUpWithinOnePass)
{
    // No other entry follows it, so only the rescheduled copy can carry the walk on.
    CallRecord& tick = Record("tick");
    m_Clock.time = 4.0;
    Schedule(tick, 1.0f, kRunDynamicFrameRate, 0.01f);
    m_Clock.time = 5.025;
    m_Manager->Update(kRunDynamicFrameRate);
    // Due at 5.0, 5.01 and 5.02; the copy stays for 5.03.
    EXPECT_EQ(Events(), (std::vector<std::string>{"tick", "tick", "tick"}));
    EXPECT_EQ(m_Manager->GetPendingCallCount(), 1u);
    m_Clock.time = 5.027;
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(Events().size(), 3u);
    m_Clock.time = 5.031;
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(Events().size(), 4u);
    EXPECT_EQ(tick.cleanups, 0);
}

TEST_F(DelayedCallTest, RepeatRateTooSmallForTheFloatClockRunsOncePerPass)
{
    // At 10000 s the float step is about 0.001 s, so 1e-5 s never moves the
    // due time; two such calls used to keep meeting each other's copies.
    CallRecord& a = Record("a");
    CallRecord& b = Record("b");
    m_Clock.time = 10000.0;
    Schedule(a, 0.0f, kRunDynamicFrameRate, 1e-5f);
    Schedule(b, 0.0f, kRunDynamicFrameRate, 1e-5f);
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(Events(), (std::vector<std::string>{"a", "b"}));
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(Events(), (std::vector<std::string>{"a", "b", "a", "b"}));
}

TEST_F(DelayedCallTest, NegativeRepeatWithNextFrameRunsOncePerFrame)
{
    CallRecord& poll = Record("poll");
    Schedule(poll, 0.0f, kRunDynamicFrameRate | kWaitForNextFrame, -1.0f);
    for (int frame = 1; frame <= 3; ++frame)
    {
        m_Clock.frame = frame;
        m_Manager->Update(kRunDynamicFrameRate);
        m_Manager->Update(kRunDynamicFrameRate);
    }
    EXPECT_EQ(Events(), (std::vector<std::string>{"poll", "poll", "poll"}));
}

DelayedCallManager* s_CancellingManager = nullptr;

// CancelInvoke from inside the invoked method.
void CancelOwnRepeat(Object* object, void* userData)
{
    RecordCall(object, userData);
    s_CancellingManager->CancelCallDelayed(PPtr<Object>(object), &CancelOwnRepeat, nullptr, nullptr);
}

TEST_F(DelayedCallTest, RepeatingCallCancelledFromItsOwnCallbackStops)
{
    CallRecord& record = Record("invoke");
    s_CancellingManager = m_Manager;
    CallDelayed(&CancelOwnRepeat, PPtr<Object>(m_Target), 0.0f, &record, 1.0f, &CountCleanup, kRunDynamicFrameRate);
    m_Clock.time = 10.0;
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(Events(), (std::vector<std::string>{"invoke"}));
    EXPECT_EQ(m_Manager->GetPendingCallCount(), 0u);
    EXPECT_EQ(record.cleanups, 1);
}

TEST_F(DelayedCallTest, CallOfADestroyedObjectIsDroppedWithItsCleanup)
{
    CallRecord& record = Record("dropped");
    Schedule(record, 1.0f, kRunDynamicFrameRate);
    Destroy(m_Target);
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(record.cleanups, 0);
    m_Clock.time = 1.0;
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(record.cleanups, 1);
    EXPECT_EQ(m_Manager->GetPendingCallCount(), 0u);

    CallRecord& nullTarget = Record("null");
    CallDelayed(&RecordCall, PPtr<Object>(), 0.0f, &nullTarget, 0.0f, &CountCleanup, kRunDynamicFrameRate);
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(nullTarget.cleanups, 1);
}

TEST_F(DelayedCallTest, CancellingInsideAPassRemovesLaterEntriesSafely)
{
    CallRecord& first = Record("first");
    CallRecord& second = Record("second");
    CallRecord& third = Record("third");
    static DelayedCallManager* s_Manager;
    static CallRecord* s_Second;
    s_Manager = m_Manager;
    s_Second = &second;
    CallDelayed(
        [](Object* object, void* userData) {
            RecordCall(object, userData);
            s_Manager->CancelCallDelayed(PPtr<Object>(object), &RecordCall, &MatchesRecord, s_Second);
        },
        PPtr<Object>(m_Target), 0.0f, &first, 0.0f, nullptr, kRunDynamicFrameRate);
    Schedule(second, 0.0f, kRunDynamicFrameRate);
    Schedule(third, 0.0f, kRunDynamicFrameRate);
    m_Manager->Update(kRunDynamicFrameRate);
    EXPECT_EQ(Events(), (std::vector<std::string>{"first", "third"}));
    EXPECT_EQ(second.cleanups, 1);
}

TEST_F(DelayedCallTest, QueriesAndCancellationsMatchObjectCallbackAndData)
{
    GameObject* other = MakeGameObject("other", false);
    CallRecord& a = Record("a");
    CallRecord& b = Record("b");
    CallRecord& c = Record("c");
    Schedule(a, 5.0f, kRunDynamicFrameRate);
    Schedule(b, 5.0f, kRunDynamicFrameRate);
    CallDelayed(&OtherCall, PPtr<Object>(m_Target), 5.0f, &c, 0.0f, &CountCleanup, kRunDynamicFrameRate);
    CallDelayed(&RecordCall, PPtr<Object>(other), 5.0f, &c, 0.0f, &CountCleanup, kRunDynamicFrameRate);

    const PPtr<Object> target(m_Target);
    EXPECT_TRUE(m_Manager->HasDelayedCall(target, &RecordCall, nullptr, nullptr));
    EXPECT_TRUE(m_Manager->HasDelayedCall(target, &RecordCall, &MatchesRecord, &b));
    EXPECT_FALSE(m_Manager->HasDelayedCall(target, &RecordCall, &MatchesRecord, &c));

    m_Manager->CancelCallDelayed(target, &RecordCall, &MatchesRecord, &a);
    EXPECT_FALSE(m_Manager->HasDelayedCall(target, &RecordCall, &MatchesRecord, &a));
    EXPECT_EQ(a.cleanups, 1);

    m_Manager->CancelCallDelayedAny(target, &RecordCall, &OtherCall);
    EXPECT_EQ(b.cleanups, 1);
    EXPECT_EQ(c.cleanups, 1);
    EXPECT_EQ(m_Manager->GetPendingCallCount(), 1u);

    m_Manager->CancelAllCallDelayed(PPtr<Object>(other));
    EXPECT_EQ(c.cleanups, 2);
    EXPECT_EQ(m_Manager->GetPendingCallCount(), 0u);
}

TEST_F(DelayedCallTest, ClearAllRunsEveryCleanup)
{
    CallRecord& a = Record("a");
    CallRecord& b = Record("b");
    Schedule(a, 1.0f, kRunDynamicFrameRate, 2.0f);
    Schedule(b, 3.0f, kEndOfFrame);
    m_Manager->ClearAll();
    EXPECT_EQ(a.cleanups + b.cleanups, 2);
    EXPECT_EQ(m_Manager->GetPendingCallCount(), 0u);
}
} // namespace
