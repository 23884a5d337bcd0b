#include "Classes/EAGLView.h"

#include <gtest/gtest.h>

#include "Classes/EAGLViewTouches.h"

namespace
{
Touch MakeTouch(int32_t identity, TouchPhase phase)
{
    Touch touch;
    touch.identity = identity;
    touch.phase = phase;
    touch.location = Point{5.0f, 6.0f};
    return touch;
}
}

TEST(EAGLViewTests, TakesMultipleAndExclusiveTouchAndForwardsEveryPhase)
{
    EAGLView view(Rect{Point{}, Size{10.0f, 10.0f}});
    EXPECT_TRUE(view.IsMultipleTouchEnabled());
    EXPECT_TRUE(view.IsExclusiveTouch());

    const size_t before = GetTrackedViewTouchCount();
    const Touch began = MakeTouch(41, TouchPhase::Began);
    view.touchesBegan(TouchEvent{{began}, {began}, 0.0});
    EXPECT_EQ(GetTrackedViewTouchCount(), before + 1);
    const Touch moved = MakeTouch(41, TouchPhase::Moved);
    view.touchesMoved(TouchEvent{{moved}, {moved}, 0.1});
    EXPECT_EQ(GetTrackedViewTouchCount(), before + 1);
    const Touch ended = MakeTouch(41, TouchPhase::Ended);
    view.touchesEnded(TouchEvent{{ended}, {ended}, 0.2});
    EXPECT_EQ(GetTrackedViewTouchCount(), before);

    const Touch again = MakeTouch(42, TouchPhase::Began);
    view.touchesBegan(TouchEvent{{again}, {again}, 0.3});
    const Touch cancelled = MakeTouch(42, TouchPhase::Cancelled);
    view.touchesCancelled(TouchEvent{{cancelled}, {cancelled}, 0.4});
    EXPECT_EQ(GetTrackedViewTouchCount(), before);
}
