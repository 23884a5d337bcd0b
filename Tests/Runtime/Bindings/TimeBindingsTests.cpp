#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <mono/metadata/object.h>

#include "Runtime/Input/TimeManager.h"
#include "Runtime/Scripting/ScriptingUtility.h"
#include "Tests/Runtime/Bindings/ScriptingApiFixture.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
using ScriptingTest::CallStatic;

class TimeFromScript : public ScriptingTest::ScriptingApiFixture
{
protected:
    static float Read(const char* name)
    {
        void* arguments[] = {CppStringToScripting(name)};
        MonoObject* result = CallStatic("TimeScenarios", "Read", arguments);
        return result != nullptr ? *static_cast<float*>(mono_object_unbox(result)) : std::nanf("");
    }

    static void Write(const char* name, float value)
    {
        void* arguments[] = {CppStringToScripting(name), &value};
        CallStatic("TimeScenarios", "Write", arguments);
    }

    void ExpectScriptSeesTheManager()
    {
        EXPECT_EQ(Read("time"), static_cast<float>(m_Time->GetCurTime()));
        EXPECT_EQ(Read("timeSinceLevelLoad"), static_cast<float>(m_Time->GetTimeSinceLevelLoad()));
        EXPECT_EQ(Read("deltaTime"), m_Time->GetDeltaTime());
        EXPECT_EQ(Read("smoothDeltaTime"), m_Time->GetSmoothDeltaTime());
        EXPECT_EQ(Read("fixedTime"), static_cast<float>(m_Time->GetFixedTime()));
        EXPECT_EQ(Read("frameCount"), static_cast<float>(m_Time->GetFrameCount()));
        EXPECT_EQ(Read("renderedFrameCount"), static_cast<float>(m_Time->GetRenderedFrameCount()));
    }
};

TEST_F(TimeFromScript, ClocksAndCountersFollowTheTimeManagerFrameByFrame)
{
    // A capture frame rate makes every frame advance by exactly 1/50 s of game time.
    Write("captureFramerate", 50.0f);
    EXPECT_EQ(m_Time->GetCaptureFrameRate(), 50);
    EXPECT_EQ(Read("captureFramerate"), 50.0f);

    for (int frame = 1; frame <= 5; ++frame)
    {
        m_Time->Update();
        while (m_Time->StepFixedTime())
        {
        }
        ExpectScriptSeesTheManager();
        EXPECT_EQ(Read("frameCount"), static_cast<float>(frame));
    }
    EXPECT_NEAR(Read("time"), 0.1f, 1e-6f);
    EXPECT_NEAR(Read("deltaTime"), 0.02f, 1e-6f);
    EXPECT_GT(Read("fixedTime"), 0.0f) << "the fixed loop ran";

    m_Time->MarkLevelLoaded();
    m_Time->Update();
    m_Time->Update();
    ExpectScriptSeesTheManager();
    EXPECT_NEAR(Read("timeSinceLevelLoad"), 0.04f, 1e-6f) << "counted from the level load, not from the start";
}

TEST_F(TimeFromScript, TimeOfALongRunKeepsItsDoublePrecisionUntilTheConversion)
{
    // 2^24 + 0.5 s: a float sum of the offset would lose the half second.
    m_Time->SetTime(16777216.5);
    m_Time->MarkLevelLoaded();
    m_Time->SetTime(16777217.0);
    EXPECT_EQ(Read("timeSinceLevelLoad"), 0.5f);
    EXPECT_EQ(Read("time"), 16777216.0f);
}

TEST_F(TimeFromScript, RealtimeSinceStartupLiesBetweenTwoNativeReadings)
{
    const float before = static_cast<float>(m_Time->GetRealtimeSinceStartup());
    const float seen = Read("realtimeSinceStartup");
    const float after = static_cast<float>(m_Time->GetRealtimeSinceStartup());
    EXPECT_LE(before, seen);
    EXPECT_LE(seen, after);
}

TEST_F(TimeFromScript, StepSettersClampAndKeepTheMaximumAboveTheFixedStep)
{
    struct Case
    {
        float maximumBefore;
        const char* member;
        float value;
        float fixedAfter;
        float maximumAfter;
    };
    const Case cases[] = {
        {1.0f, "fixedDeltaTime", 0.0f, 0.0001f, 1.0f},
        {1.0f, "fixedDeltaTime", 20.0f, 10.0f, 10.0f},
        {0.3f, "fixedDeltaTime", 0.5f, 0.5f, 0.5f},
        {0.3f, "fixedDeltaTime", 0.1f, 0.1f, 0.3f},
        {1.0f, "maximumDeltaTime", 0.01f, 0.02f, 0.02f},
        {1.0f, "maximumDeltaTime", 0.25f, 0.02f, 0.25f},
    };
    for (const Case& c : cases)
    {
        Write("fixedDeltaTime", 0.02f);
        Write("maximumDeltaTime", c.maximumBefore);
        Write(c.member, c.value);
        EXPECT_EQ(Read("fixedDeltaTime"), c.fixedAfter) << c.member << " = " << c.value;
        EXPECT_EQ(Read("maximumDeltaTime"), c.maximumAfter) << c.member << " = " << c.value;
        EXPECT_EQ(m_Time->GetFixedDeltaTime(), c.fixedAfter);
    }
}

TEST_F(TimeFromScript, TimeScaleBelowAHundredIsStoredNegativeOnesTooOthersAreRefusedWithTheMessage)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        float value;
        bool stored;
    };
    const Case cases[] = {{0.0f, true}, {-2.0f, true}, {99.5f, true}, {100.0f, false}, {150.0f, false}, {nan, false}};
    for (const Case& c : cases)
    {
        Write("timeScale", 0.75f);
        LogRecorder log;
        Write("timeScale", c.value);
        if (c.stored)
        {
            EXPECT_EQ(Read("timeScale"), c.value);
            // A negative scale, which runs game time backwards, is taken with a warning naming it.
            if (c.value < 0.0f)
                EXPECT_EQ(log.Count("Time.timeScale of -2 is below 0 and runs game time backwards; it is taken."), 1u);
            else
                EXPECT_TRUE(log.Logs().empty()) << c.value;
        }
        else
        {
            EXPECT_EQ(Read("timeScale"), 0.75f) << c.value << " leaves the old scale";
            ASSERT_EQ(log.Containing("Time.timeScale is out of range. Needs to be between 0.01 and 100.").size(),
                      1u)
                << c.value;
        }
    }
}
}
