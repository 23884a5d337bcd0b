// The smoothed vector advances by the time manager's frame time step.

#include <gtest/gtest.h>

#include "Runtime/Input/TimeManager.h"
#include "Tests/Runtime/Bindings/ScriptingApiFixture.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"

namespace
{
class SmoothedVectorFromScript : public ScriptingTest::ScriptingApiFixture
{
protected:
    void SetUp() override
    {
        ScriptingApiFixture::SetUp();
        // Every frame advances by exactly 1/50 s; the script cases count on it.
        m_Time->SetCaptureFrameRate(50);
        m_Time->Update();
        m_Time->Update();
        ASSERT_NEAR(m_Time->GetDeltaTime(), 0.02f, 1e-6f);
    }
};

TEST_F(SmoothedVectorFromScript, ResetJumpsToTheTarget)
{
    ScriptingTest::CallStatic("SmoothedVectorTests", "ResetJumpsToTheTarget", nullptr);
}

TEST_F(SmoothedVectorFromScript, VelocityEasesTowardThePredictedGapAndAdvancesByTheFrameTime)
{
    ScriptingTest::CallStatic("SmoothedVectorTests", "VelocityEasesTowardThePredictedGap", nullptr);
}

TEST_F(SmoothedVectorFromScript, AZeroTimeStepLeavesItAlone)
{
    ScriptingTest::CallStatic("SmoothedVectorTests", "AZeroTimeStepLeavesItAlone", nullptr);
}
}
