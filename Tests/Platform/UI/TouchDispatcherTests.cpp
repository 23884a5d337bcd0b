#include "Platform/UI/TouchDispatcher.h"

#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"

#include <gtest/gtest.h>

namespace
{
class CountingView : public View
{
public:
    using View::View;
    int ended = 0;
    void touchesEnded(const TouchEvent&) override { ++ended; }
};

void Tap(TouchDispatcher& dispatcher, int32_t finger)
{
    Touch touch;
    touch.identity = finger;
    touch.phase = TouchPhase::Began;
    ASSERT_EQ(dispatcher.Deliver(touch), TouchDispatcher::Result::Delivered);
    touch.phase = TouchPhase::Ended;
    ASSERT_EQ(dispatcher.Deliver(touch), TouchDispatcher::Result::Delivered);
}

TEST(TouchDispatcher, TheFrontMostShownSubviewThatTakesTouchesGetsThemInPlaceOfTheRootView)
{
    const Rect screen{{0, 0}, {320, 480}};
    Window window(screen);
    CountingView root(screen);
    ViewController controller;
    controller.SetView(&root);
    window.SetRootViewController(&controller);
    window.makeKeyAndVisible();
    CountingView picture(screen);
    CountingView back(screen);
    CountingView front(screen);
    root.AddSubview(back);
    root.AddSubview(front);
    root.AddSubview(picture);
    TouchDispatcher dispatcher;

    // Subviews that do not take touches let them through to the root view.
    Tap(dispatcher, 1);
    EXPECT_EQ(root.ended, 1);

    back.SetUserInteractionEnabled(true);
    front.SetUserInteractionEnabled(true);
    Tap(dispatcher, 2);
    EXPECT_EQ(front.ended, 1);
    EXPECT_EQ(back.ended, 0);

    front.SetHidden(true);
    Tap(dispatcher, 3);
    EXPECT_EQ(back.ended, 1);

    back.RemoveFromSuperview();
    Tap(dispatcher, 4);
    EXPECT_EQ(root.ended, 2);
    EXPECT_EQ(picture.ended, 0);
}
} // namespace
