#include "Classes/EAGLViewTouches.h"

#include <gtest/gtest.h>

#include "PlatformDependent/iPhonePlayer/iPhoneInputImpl.h"

namespace
{
ViewTouchState Finger(int32_t identity, int phase, float x, float y)
{
    ViewTouchState state;
    state.identity = identity;
    state.phase = phase;
    state.tapCount = 1;
    state.x = x;
    state.y = y;
    return state;
}
}

class EAGLViewTouchesTests : public testing::Test
{
protected:
    void SetUp() override { ResetTouches(); }
    void TearDown() override { ResetTouches(); }
};

TEST_F(EAGLViewTouchesTests, EachFingerKeepsOneRecordUntilItEnds)
{
    const ViewTouchState first = Finger(7, kTouchBegan, 10.0f, 20.0f);
    const ViewTouchState second = Finger(9, kTouchBegan, 30.0f, 40.0f);
    ForwardViewTouches({first, second}, {first, second});
    EXPECT_EQ(GetTrackedViewTouchCount(), 2u);
    EXPECT_EQ(CountActiveTouches(), 2);

    const ViewTouchState moved = Finger(7, kTouchMoved, 12.0f, 20.0f);
    ForwardViewTouches({moved}, {moved, second});
    // The same finger is still one touch to the input layer.
    EXPECT_EQ(CountActiveTouches(), 2);

    const ViewTouchState ended = Finger(9, kTouchEnded, 30.0f, 40.0f);
    ForwardViewTouches({ended}, {moved, ended});
    EXPECT_EQ(GetTrackedViewTouchCount(), 1u);
    const ViewTouchState cancelled = Finger(7, kTouchCanceled, 12.0f, 20.0f);
    ForwardViewTouches({cancelled}, {cancelled});
    EXPECT_EQ(GetTrackedViewTouchCount(), 0u);
}
