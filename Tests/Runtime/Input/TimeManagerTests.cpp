#include "Runtime/Input/TimeManager.h"

#include <cmath>
#include <limits>

#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tests/Runtime/Input/InputTestSupport.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
std::vector<double> s_Sleeps;

// Sleeping moves the scripted clock by exactly the time asked for.
void SleepOnScriptedClock(double seconds)
{
    s_Sleeps.push_back(seconds);
    ScriptedClock::Advance(seconds);
}

void SleepWithoutTime(double seconds)
{
    s_Sleeps.push_back(seconds);
}

class TimeManagerTests : public InputObjectSystemFixture
{
protected:
    void SetUp() override
    {
        InputObjectSystemFixture::SetUp();
        s_Sleeps.clear();
        m_Time = static_cast<TimeManager*>(CreateManager(TimeManager::kClassID, ManagerContext::kTimeManager));
        m_Time->SetSleepFunction(&SleepOnScriptedClock);
    }

    // One frame of the given real length, then the fixed loop; returns its step count.
    int Frame(double seconds)
    {
        ScriptedClock::Advance(seconds);
        m_Time->Update();
        int steps = 0;
        while (m_Time->StepFixedTime())
        {
            EXPECT_TRUE(m_Time->IsUsingFixedTimeStep());
            EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), m_Time->GetFixedDeltaTime());
            ++steps;
        }
        EXPECT_FALSE(m_Time->IsUsingFixedTimeStep());
        return steps;
    }

    TimeManager* m_Time = nullptr;
};

TEST_F(TimeManagerTests, RegisteredAsAGlobalManagerInSlotSeven)
{
    const ClassInfo* info = Object::GetClassInfo(5);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->className, "TimeManager");
    EXPECT_EQ(Object::GetSuperClassID(5), 6);
    EXPECT_FALSE(info->isAbstract);
    EXPECT_EQ(&GetTimeManager(), m_Time);
}

TEST(InverseDeltaTimeTests, SmallDeltasInvertToOne)
{
    const std::pair<float, float> cases[] = {{0.02f, 50.0f}, {0.5f, 2.0f}, {0.00001f, 1.0f}, {0.0f, 1.0f}, {-0.5f, 1.0f}};
    for (const auto& [delta, inverse] : cases)
        EXPECT_FLOAT_EQ(InverseDeltaTime(delta), inverse) << delta;
}

TEST_F(TimeManagerTests, DefaultSettingsWriteThreeFloats)
{
    dynamic_array<uint8_t> bytes(kMemSerialization);
    ASSERT_TRUE(WriteObjectToBytes(*m_Time, bytes, 0));
    const Bytes expected = {
        0x0A, 0xD7, 0xA3, 0x3C, // Fixed Timestep 0.02
        0xAB, 0xAA, 0xAA, 0x3E, // Maximum Allowed Timestep 0.33333334
        0x00, 0x00, 0x80, 0x3F, // m_TimeScale 1.0
    };
    EXPECT_EQ(ToBytes(bytes), expected);
}

TEST_F(TimeManagerTests, ReadSettingsAreClampedAndDerivedValuesFollow)
{
    const Bytes stored = {
        0x00, 0x00, 0xA0, 0x41, // Fixed Timestep 20, above the limit
        0x00, 0x00, 0x80, 0x3F, // Maximum Allowed Timestep 1
        0x00, 0x00, 0x00, 0x3F, // m_TimeScale 0.5
    };
    ASSERT_TRUE(ReadObjectFromBytes(*m_Time, ToArray(stored), 0));
    m_Time->CheckConsistency();
    m_Time->AfterLoad(1);
    EXPECT_FLOAT_EQ(m_Time->GetFixedDeltaTime(), 10.0f);
    EXPECT_FLOAT_EQ(m_Time->GetMaximumTimestep(), 10.0f);
    EXPECT_FLOAT_EQ(m_Time->GetTimeScale(), 0.5f);
    ASSERT_TRUE(m_Time->StepFixedTime());
    EXPECT_FLOAT_EQ(m_Time->GetSmoothDeltaTime(), 10.0f);
    EXPECT_FLOAT_EQ(m_Time->GetInvDeltaTime(), 0.1f);
}

TEST_F(TimeManagerTests, TruncatedSettingsFailToRead)
{
    const Bytes stored = {0x0A, 0xD7, 0xA3, 0x3C, 0xAB, 0xAA};
    LogRecorder logs;
    EXPECT_FALSE(ReadObjectFromBytes(*m_Time, ToArray(stored), 0));
}

TEST_F(TimeManagerTests, TypeTreeNamesTheThreeSettings)
{
    TypeTree tree;
    GenerateTypeTree(*m_Time, tree, 0);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "TimeManager");
    const char* names[] = {"Fixed Timestep", "Maximum Allowed Timestep", "m_TimeScale"};
    ASSERT_EQ(tree.m_Children.size(), 3u);
    auto child = tree.m_Children.begin();
    for (const char* name : names)
    {
        EXPECT_EQ(child->m_Name, name);
        EXPECT_EQ(child->m_Type, "float");
        EXPECT_EQ(child->m_MetaFlag & 0x800u, 0x800u);
        ++child;
    }
}

TEST_F(TimeManagerTests, FirstUpdatesAfterResetIgnoreRealTime)
{
    ScriptedClock::Advance(5.0);
    m_Time->Update();
    EXPECT_EQ(m_Time->GetCurTime(), 0.0);
    EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), 0.02f) << "the world plays from start-up on";
    EXPECT_EQ(m_Time->GetFrameCount(), 1);

    m_Time->SetTimeScale(2.0f);
    ScriptedClock::Advance(5.0);
    m_Time->Update();
    EXPECT_NEAR(m_Time->GetCurTime(), 0.04, 1e-7);
    EXPECT_EQ(m_Time->GetRenderedFrameCount(), 2);

    m_Time->SetTimeScale(1.0f);
    ScriptedClock::Advance(0.1);
    m_Time->Update();
    EXPECT_NEAR(m_Time->GetCurTime(), 0.14, 1e-7);
    EXPECT_NEAR(m_Time->GetDeltaTime(), 0.1f, 1e-6);
    EXPECT_DOUBLE_EQ(m_Time->GetRealtimeSinceStartup(), 10.1);
}

TEST_F(TimeManagerTests, SixtyHertzRunsFiftyFixedStepsPerSecond)
{
    EXPECT_EQ(Frame(1.0 / 60), 1) << "the first step after a reset runs at fixed time 0";
    EXPECT_EQ(m_Time->GetFixedTime(), 0.0);
    int steps = 0;
    for (int frame = 0; frame < 600; ++frame)
    {
        const int stepsThisFrame = Frame(1.0 / 60);
        EXPECT_LE(stepsThisFrame, 1);
        EXPECT_NEAR(m_Time->GetDeltaTime(), frame == 0 ? 0.02f : 1.0f / 60, 1e-5);
        steps += stepsThisFrame;
    }
    EXPECT_NEAR(steps, 500, 2);
    EXPECT_LE(m_Time->GetFixedTime(), m_Time->GetCurTime());
    EXPECT_GT(m_Time->GetFixedTime() + 0.02, m_Time->GetCurTime());
}

TEST_F(TimeManagerTests, StallAdvancesByTheMaximumTimestepOnly)
{
    Frame(0.0);
    Frame(0.0);
    const double before = m_Time->GetCurTime();
    const int steps = Frame(2.0);
    EXPECT_NEAR(m_Time->GetCurTime() - before, 0.33333334f, 1e-6);
    EXPECT_TRUE(steps == 16 || steps == 17) << steps;
}

TEST_F(TimeManagerTests, ScaledTimeAdvances)
{
    struct Case
    {
        float scale;
        double frame;
        double expectedAdvance;
    };
    const Case cases[] = {
        {0.5f, 0.1, 0.05},
        {0.5f, 2.0, 0.16666667},
        {1.0f, 0.000001, 0.00001},
        {0.0f, 0.1, 0.0},
        {0.0f, 0.000001, 0.00001},
    };
    for (const Case& c : cases)
    {
        m_Time->ResetTime();
        m_Time->SetTimeScale(1.0f);
        Frame(0.0);
        Frame(0.0);
        m_Time->SetTimeScale(c.scale);
        ScriptedClock::Advance(1.0);
        Frame(0.01);
        const double before = m_Time->GetCurTime();
        const int steps = Frame(c.frame);
        EXPECT_NEAR(m_Time->GetCurTime() - before, c.expectedAdvance, 1e-7) << c.scale << " " << c.frame;
        if (c.scale == 0.0f)
        {
            EXPECT_EQ(steps, 0);
            if (c.expectedAdvance == 0.0)
            {
                EXPECT_FLOAT_EQ(m_Time->GetInvDeltaTime(), 1.0f);
            }
        }
    }
}

TEST_F(TimeManagerTests, ZeroTimeScaleFromResetGivesTheDefaultDelta)
{
    m_Time->SetTimeScale(0.0f);
    Frame(0.0);
    Frame(0.1);
    EXPECT_EQ(m_Time->GetCurTime(), 0.0);
    EXPECT_FLOAT_EQ(m_Time->GetDeltaTime(), 0.02f) << "a set time of exactly 0 has the default delta";
}

TEST_F(TimeManagerTests, CaptureFrameRateIgnoresRealTime)
{
    m_Time->SetCaptureFrameRate(25);
    for (double frame : {0.5, 0.0, 3.0, 0.001})
    {
        const double before = m_Time->GetCurTime();
        ScriptedClock::Advance(frame);
        m_Time->Update();
        EXPECT_NEAR(m_Time->GetCurTime() - before, 0.04, 1e-7);
    }
}

// The player's frame clock: a frame's worth of game time and of unscaled
// time (what the sound is mixed for) each frame, whatever the real time,
// after a reset's first two frames as on the wall clock, and kept across a
// reset (a level load); a script's capture rate goes first.
TEST_F(TimeManagerTests, TheFrameClockStepsAFrameAFrameWhateverTheRealTime)
{
    m_Time->SetFrameClock(30);
    EXPECT_EQ((Frame(0.3), m_Time->GetUnscaledDeltaTime()), 0.0);
    EXPECT_NEAR((Frame(0.3), m_Time->GetUnscaledDeltaTime()), 0.02, 1e-9);
    m_Time->SetTimeScale(0.5f);
    for (double frame : {0.5, 0.0, 3.0, 0.001})
    {
        const double before = m_Time->GetCurTime();
        Frame(frame);
        EXPECT_NEAR(m_Time->GetCurTime() - before, 0.5 / 30.0, 1e-7) << frame;
        EXPECT_NEAR(m_Time->GetUnscaledDeltaTime(), 1.0 / 30.0, 1e-9) << frame;
    }
    m_Time->ResetTime();
    m_Time->SetTimeScale(1.0f);
    Frame(2.0);
    Frame(2.0);
    Frame(2.0);
    EXPECT_NEAR(m_Time->GetCurTime(), 0.02 + 1.0 / 30.0, 1e-7);
    m_Time->SetCaptureFrameRate(25);
    Frame(2.0);
    EXPECT_NEAR(m_Time->GetUnscaledDeltaTime(), 0.04, 1e-9);
    m_Time->SetCaptureFrameRate(0);
    m_Time->SetFrameClock(0);
    // Off again, the wall clock's first two frames after the reset come first.
    Frame(0.25);
    Frame(0.25);
    Frame(0.25);
    EXPECT_NEAR(m_Time->GetUnscaledDeltaTime(), 0.25, 1e-6);
}

TEST_F(TimeManagerTests, RequestedDefaultDeltaSkipsThePause)
{
    Frame(0.0);
    Frame(0.0);
    Frame(0.01);
    const double before = m_Time->GetCurTime();
    m_Time->RequestDefaultDelta();
    Frame(30.0);
    EXPECT_NEAR(m_Time->GetCurTime() - before, 0.02, 1e-7);
    Frame(0.01);
    EXPECT_NEAR(m_Time->GetCurTime() - before, 0.03, 1e-7);
}

TEST_F(TimeManagerTests, SmoothedDeltaFollowsTheFrameDelta)
{
    Frame(0.0);
    Frame(0.0);
    EXPECT_FLOAT_EQ(m_Time->GetSmoothDeltaTime(), 0.02f) << "a zero smoothed delta takes the delta";
    Frame(0.1);
    EXPECT_NEAR(m_Time->GetSmoothDeltaTime(), 0.2 * 0.1 + 0.8 * 0.02, 1e-6);
}

TEST_F(TimeManagerTests, TimestepSetters)
{
    struct Case
    {
        float fixedTimestep;
        float maximumTimestep;
        float expectedFixed;
        float expectedMaximum;
    };
    const Case cases[] = {
        {0.0f, 0.5f, 0.0001f, 0.5f},
        {20.0f, 0.5f, 10.0f, 10.0f},
        {0.02f, 0.01f, 0.02f, 0.02f},
        {0.02f, 1000.0f, 0.02f, 1000.0f},
    };
    for (const Case& c : cases)
    {
        m_Time->SetFixedTimestep(c.fixedTimestep);
        m_Time->SetMaximumTimestep(c.maximumTimestep);
        EXPECT_FLOAT_EQ(m_Time->GetFixedDeltaTime(), c.expectedFixed);
        EXPECT_FLOAT_EQ(m_Time->GetMaximumTimestep(), c.expectedMaximum);
    }
    m_Time->SetMaximumTimestep(0.5f);
    m_Time->SetFixedTimestep(20.0f);
    EXPECT_FLOAT_EQ(m_Time->GetMaximumTimestep(), 10.0f) << "a larger fixed step raises the maximum";
}

// A step the setter clamps or raises is taken without a message; NaN is
// refused, and that is said.
TEST_F(TimeManagerTests, TimestepSettersClampSilentlyAndRefuseNaN)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    m_Time->SetFixedTimestep(0.02f);
    m_Time->SetMaximumTimestep(0.3f);
    struct Case
    {
        bool fixed;
        float requested;
        const char* message;
        float expectedFixed;
        float expectedMaximum;
    };
    const Case cases[] = {
        {true, 0.0f, nullptr, 0.0001f, 0.3f},
        {true, nan, "Time.fixedDeltaTime must be a number; it stays 0.0001.", 0.0001f, 0.3f},
        {true, 0.02f, nullptr, 0.02f, 0.3f},
        {false, nan, "Time.maximumDeltaTime must be a number; it stays 0.3.", 0.02f, 0.3f},
        {false, 0.01f, nullptr, 0.02f, 0.02f},
        {false, 0.5f, nullptr, 0.02f, 0.5f},
        {true, 20.0f, nullptr, 10.0f, 10.0f},
    };
    for (const Case& c : cases)
    {
        LogRecorder logs;
        if (c.fixed)
            m_Time->SetFixedTimestep(c.requested);
        else
            m_Time->SetMaximumTimestep(c.requested);
        EXPECT_FLOAT_EQ(m_Time->GetFixedDeltaTime(), c.expectedFixed) << c.requested;
        EXPECT_FLOAT_EQ(m_Time->GetMaximumTimestep(), c.expectedMaximum) << c.requested;
        if (c.message == nullptr)
        {
            EXPECT_TRUE(logs.Logs().empty()) << logs.Logs().front().message;
        }
        else
        {
            ASSERT_EQ(logs.Logs().size(), 1u) << c.message;
            EXPECT_EQ(logs.Logs()[0].message, c.message);
        }
    }
}

// Any scale below 100 is taken, zero and negative ones included.
TEST_F(TimeManagerTests, TimeScaleAcceptsEveryValueBelowOneHundred)
{
    struct Case
    {
        float requested;
        bool accepted;
    };
    const Case cases[] = {{99.5f, true},  {100.0f, false}, {0.0f, true}, {-1.0f, true}, {-0.001f, true},
                          {-1e9f, true},
                          {1e9f, false},  {std::numeric_limits<float>::quiet_NaN(), false},
                          {std::numeric_limits<float>::infinity(), false}};
    for (const Case& c : cases)
    {
        m_Time->SetTimeScale(3.0f);
        LogRecorder logs;
        m_Time->SetTimeScale(c.requested);
        const std::vector<RecordedLog> errors =
            logs.WithMessage("Time.timeScale is out of range. Needs to be between 0.01 and 100.");
        if (c.accepted)
        {
            EXPECT_EQ(m_Time->GetTimeScale(), c.requested);
            EXPECT_TRUE(errors.empty());
        }
        else
        {
            EXPECT_EQ(m_Time->GetTimeScale(), 3.0f) << c.requested;
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_EQ(errors[0].mode, 1);
            EXPECT_EQ(errors[0].file, "Runtime/Input/TimeManager");
        }
    }
}

// A negative scale runs game time backwards by the scaled real time, and no
// fixed step runs while it does.
TEST_F(TimeManagerTests, ANegativeScaleRunsGameTimeBackwards)
{
    Frame(0.0);
    Frame(0.0);
    Frame(0.5);
    const double before = m_Time->GetCurTime();
    m_Time->SetTimeScale(-0.5f);
    EXPECT_EQ(Frame(0.1), 0);
    EXPECT_NEAR(m_Time->GetCurTime(), before - 0.05, 1e-6);
    EXPECT_NEAR(m_Time->GetDeltaTime(), -0.05f, 1e-6f);
}

// The unscaled step is the real time each update accounts for, whatever the
// scale: the first update none, the second the default step, a stall the
// maximum, a capture rate its frame.
TEST_F(TimeManagerTests, TheUnscaledStepIsTheRealTimeAnUpdateAccountsFor)
{
    struct Case
    {
        float scale;
        int captureRate;
        double real;
        double unscaled;
    };
    const Case cases[] = {{1.0f, 0, 0.05, 0.05}, {0.5f, 0, 0.1, 0.1},   {0.0f, 0, 0.04, 0.04},
                          {-1.0f, 0, 0.03, 0.03}, {1.0f, 0, 2.0, 1.0 / 3.0}, {2.0f, 25, 1.0, 0.04}};
    EXPECT_EQ((Frame(0.3), m_Time->GetUnscaledDeltaTime()), 0.0);
    EXPECT_NEAR((Frame(0.3), m_Time->GetUnscaledDeltaTime()), 0.02, 1e-9);
    for (const Case& c : cases)
    {
        m_Time->SetTimeScale(c.scale);
        m_Time->SetCaptureFrameRate(c.captureRate);
        Frame(c.real);
        EXPECT_NEAR(m_Time->GetUnscaledDeltaTime(), c.unscaled, 1e-6) << c.scale << " " << c.real;
    }
}

TEST_F(TimeManagerTests, LevelLoadRestartsTimeSinceLevelLoad)
{
    Frame(0.0);
    Frame(0.0);
    Frame(0.5);
    const double time = m_Time->GetCurTime();
    m_Time->MarkLevelLoaded();
    EXPECT_EQ(m_Time->GetTimeSinceLevelLoad(), 0.0);
    EXPECT_EQ(m_Time->GetCurTime(), time);
    Frame(0.25);
    EXPECT_NEAR(m_Time->GetTimeSinceLevelLoad(), 0.25, 1e-9);
    EXPECT_NEAR(m_Time->GetCurTime(), time + 0.25, 1e-9);
}

TEST_F(TimeManagerTests, SyncSleepsTheRestOfTheFrameAndKeepsTheGrid)
{
    ScriptedClock::Set(1.0);
    m_Time->Sync(30);
    EXPECT_TRUE(s_Sleeps.empty());
    EXPECT_EQ(m_Time->GetLastSyncTime(), 1.0);

    ScriptedClock::Advance(0.010);
    m_Time->Sync(30);
    ASSERT_EQ(s_Sleeps.size(), 1u);
    EXPECT_NEAR(s_Sleeps[0], 1.0 / 30 - 0.0001 - 0.010, 1e-9);
    EXPECT_NEAR(m_Time->GetLastSyncTime(), 1.0 + 1.0 / 30 - 0.0001, 1e-12);

    ScriptedClock::Advance(0.050);
    m_Time->Sync(30);
    EXPECT_EQ(s_Sleeps.size(), 1u) << "a long frame does not wait";
    EXPECT_EQ(m_Time->GetLastSyncTime(), ScriptedClock::Now());

    ScriptedClock::Advance(0.001);
    m_Time->Sync(0);
    EXPECT_EQ(s_Sleeps.size(), 1u) << "no rate, no wait";
    EXPECT_EQ(m_Time->GetLastSyncTime(), ScriptedClock::Now());
}

TEST_F(TimeManagerTests, SyncGivesUpOnAClockThatStandsStill)
{
    m_Time->SetSleepFunction(&SleepWithoutTime);
    ScriptedClock::Set(1.0);
    m_Time->Sync(30);
    ScriptedClock::Advance(0.010);
    const int before = ScriptedClock::Readings();
    m_Time->Sync(30);
    EXPECT_EQ(s_Sleeps.size(), 1u);
    EXPECT_EQ(ScriptedClock::Readings() - before, 1 + 1000) << "one reading before the sleep, 1000 while spinning";
    EXPECT_NEAR(m_Time->GetLastSyncTime(), 1.0 + 1.0 / 30 - 0.0001, 1e-12);
}
}
