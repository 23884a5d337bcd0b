// The shorter damped-smoothing forms read the frame's time step from the time manager.

#include <gtest/gtest.h>

#include "Runtime/Input/TimeManager.h"
#include "Tests/Runtime/Bindings/ScriptingApiFixture.h"
#include "Tests/Runtime/Mono/ScriptingTestEnvironment.h"

namespace
{
class SmoothDampFromScript : public ScriptingTest::ScriptingApiFixture
{
};

TEST_F(SmoothDampFromScript, ShorterFormsEqualTheFullFormWithTheFrameTimeStep)
{
    // Every frame advances by exactly 1/40 s, so the time step is not zero.
    m_Time->SetCaptureFrameRate(40);
    m_Time->Update();
    m_Time->Update();
    ASSERT_NEAR(m_Time->GetDeltaTime(), 0.025f, 1e-6f);
    ScriptingTest::CallStatic("TimeScenarios", "SmoothDampShortFormsUseDeltaTime", nullptr);
}
}
