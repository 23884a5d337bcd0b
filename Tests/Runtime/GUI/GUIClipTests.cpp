// Nested clip areas rewrite the event's mouse into the top area's
// coordinates, cut children to their parents and report unbalanced use.

#include <limits>

#include <gtest/gtest.h>

#include "Runtime/GUI/GUIClip.h"
#include "Tests/Support/LogRecorder.h"

namespace
{
InputEventRecord MouseAt(float x, float y, int type = kEventMouseDown)
{
    InputEventRecord event;
    event.type = type;
    event.mousePosition = Vector2f(x, y);
    return event;
}

void ExpectRect(const Rectf& actual, const Rectf& expected)
{
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}
}

TEST(GUIClip, AtTheRootPointsKeepTheirCoordinates)
{
    GUIClipState clip;
    InputEventRecord event = MouseAt(15.0f, 25.0f);
    clip.Begin(event);
    const Vector2f clipped = clip.ClipPoint(Vector2f(3.0f, 4.0f));
    const Vector2f unclipped = clip.UnclipPoint(Vector2f(3.0f, 4.0f));
    EXPECT_FLOAT_EQ(clipped.x, 3.0f);
    EXPECT_FLOAT_EQ(clipped.y, 4.0f);
    EXPECT_FLOAT_EQ(unclipped.x, 3.0f);
    EXPECT_FLOAT_EQ(unclipped.y, 4.0f);
    EXPECT_TRUE(clip.GetEnabled());
}

TEST(GUIClip, APushedAreaMovesTheMouseIntoItsCoordinatesAndTellsWhetherItIsInside)
{
    struct Case
    {
        float mouseX, mouseY;
        float expectedX, expectedY;
        bool inside;
    };
    for (const Case& c : {Case{15, 25, 5, 5, true}, Case{5, 25, -5, 5, false}, Case{110, 25, 100, 5, false},
                          Case{109.5f, 69.5f, 99.5f, 49.5f, true}})
    {
        GUIClipState clip;
        InputEventRecord event = MouseAt(c.mouseX, c.mouseY);
        clip.Begin(event);
        clip.Push(event, Rectf(10, 20, 100, 50), Vector2f(0, 0), Vector2f(0, 0), false);
        ExpectRect(clip.GetTopmostRect(), Rectf(10, 20, 100, 50));
        EXPECT_FLOAT_EQ(event.mousePosition.x, c.expectedX);
        EXPECT_FLOAT_EQ(event.mousePosition.y, c.expectedY);
        EXPECT_EQ(clip.GetEnabled(), c.inside) << c.mouseX << ", " << c.mouseY;
        clip.Pop(event);
        EXPECT_FLOAT_EQ(event.mousePosition.x, c.mouseX);
    }
}

TEST(GUIClip, ChildrenAreCutToTheirParent)
{
    struct Case
    {
        Rectf child;
        Rectf expected;
        float scrollX;
    };
    for (const Case& c : {Case{Rectf(-10, 0, 30, 30), Rectf(0, 0, 20, 30), -10},
                          Case{Rectf(50, 10, 100, 20), Rectf(50, 10, 50, 20), 0},
                          Case{Rectf(150, 10, 20, 20), Rectf(150, 10, 0, 20), 0}})
    {
        GUIClipState clip;
        InputEventRecord event = MouseAt(1, 1);
        clip.Begin(event);
        clip.Push(event, Rectf(0, 0, 100, 100), Vector2f(0, 0), Vector2f(0, 0), false);
        clip.Push(event, c.child, Vector2f(0, 0), Vector2f(0, 0), false);
        const Rectf top = clip.GetTopmostRect();
        EXPECT_FLOAT_EQ(top.x, c.expected.x);
        EXPECT_FLOAT_EQ(top.width, c.expected.width);
        EXPECT_FLOAT_EQ(top.height, c.expected.height);
        // The visible rect starts where the cut moved the content origin.
        EXPECT_FLOAT_EQ(clip.GetVisibleRect().x, -c.scrollX);
    }
}

TEST(GUIClip, AScrollWheelKeepsItsDeltaAndOtherEventsGetTheMovementInClipCoordinates)
{
    GUIClipState clip;
    InputEventRecord wheel = MouseAt(20, 20, kEventScrollWheel);
    wheel.delta = Vector2f(0, 3);
    clip.Begin(wheel);
    clip.Push(wheel, Rectf(10, 10, 50, 50), Vector2f(0, 0), Vector2f(0, 0), false);
    EXPECT_FLOAT_EQ(wheel.delta.y, 3.0f);

    InputEventRecord drag = MouseAt(20, 20, kEventMouseDrag);
    drag.delta = Vector2f(4, 2);
    clip.Begin(drag);
    Matrix4x4f scale;
    scale.SetScale(Vector3f(2, 2, 1));
    clip.SetMatrix(drag, scale);
    EXPECT_FLOAT_EQ(drag.mousePosition.x, 10.0f);
    EXPECT_FLOAT_EQ(drag.delta.x, 2.0f);
    EXPECT_FLOAT_EQ(drag.delta.y, 1.0f);
}

TEST(GUIClip, UnbalancedUseIsReportedExceptForLayoutAndUsedEvents)
{
    struct Case
    {
        int pushes;
        int pops;
        int type;
        const char* error;
    };
    for (const Case& c : {Case{1, 0, kEventRepaint, "You are pushing more GUIClips than you are popping"},
                          Case{1, 0, kEventIgnore, nullptr}, Case{1, 0, kEventUsed, nullptr},
                          Case{0, 0, kEventRepaint, nullptr}})
    {
        LogRecorder log;
        GUIClipState clip;
        InputEventRecord event = MouseAt(0, 0, c.type);
        clip.Begin(event);
        for (int i = 0; i < c.pushes; ++i)
            clip.Push(event, Rectf(0, 0, 10, 10), Vector2f(0, 0), Vector2f(0, 0), false);
        clip.End(c.type);
        EXPECT_EQ(log.Containing("GUI Error").size(), c.error != nullptr ? 1u : 0u) << c.type;
        if (c.error != nullptr)
        {
            EXPECT_EQ(log.Containing(c.error).size(), 1u);
        }
    }
    LogRecorder log;
    GUIClipState clip;
    clip.End(kEventRepaint);
    EXPECT_EQ(log.Containing("You are popping more GUIClips than you are pushing. Make sure they are balanced (type:7)")
                  .size(),
              1u);
    InputEventRecord event;
    clip.Push(event, Rectf(0, 0, 1, 1), Vector2f(0, 0), Vector2f(0, 0), false);
    EXPECT_EQ(log.Count("GUIClip pushing empty stack not allowed."), 1u);
}

TEST(GUIClip, PoppingTheRootIsRefused)
{
    LogRecorder log;
    GUIClipState clip;
    InputEventRecord event = MouseAt(0, 0);
    clip.Begin(event);
    clip.Pop(event);
    EXPECT_EQ(log.Count("Invalid GUIClip stack popping"), 1u);
    EXPECT_EQ(clip.GetDepth(), 1u);
}

// A singular matrix, or one that is not finite, is ignored with its message.
TEST(GUIClip, ASingularMatrixIsIgnoredAndTheOldOneStays)
{
    struct Case
    {
        Vector3f scale;
        const char* message;
    };
    const Case cases[] = {
        {Vector3f(2, 2, 0), "Ignoring invalid matrix assinged to GUI.matrix"},
        {Vector3f(std::numeric_limits<float>::infinity(), 1, 1),
         "GUI.matrix was given values that are not finite numbers; the call is ignored."},
    };
    for (const Case& c : cases)
    {
        LogRecorder log;
        GUIClipState clip;
        InputEventRecord event = MouseAt(0, 0);
        clip.Begin(event);
        Matrix4x4f scale;
        scale.SetScale(Vector3f(3, 3, 1));
        clip.SetMatrix(event, scale);
        Matrix4x4f wrong;
        wrong.SetScale(c.scale);
        clip.SetMatrix(event, wrong);
        EXPECT_EQ(log.Containing(c.message).size(), 1u) << c.message;
        EXPECT_FLOAT_EQ(clip.GetMatrix().Get(0, 0), 3.0f);
        EXPECT_FLOAT_EQ(clip.ClipPoint(Vector2f(9, 9)).x, 3.0f);
    }
}

TEST(GUIClip, RectsMoveByTheContentOriginWithoutTheMatrix)
{
    GUIClipState clip;
    InputEventRecord event = MouseAt(0, 0);
    clip.Begin(event);
    clip.Push(event, Rectf(10, 20, 100, 100), Vector2f(5, 0), Vector2f(0, 0), false);
    ExpectRect(clip.UnclipRect(Rectf(1, 2, 3, 4)), Rectf(16, 22, 3, 4));
    ExpectRect(clip.ClipRect(Rectf(16, 22, 3, 4)), Rectf(1, 2, 3, 4));
    clip.EndThroughException();
    ExpectRect(clip.GetTopmostRect(), Rectf(0, 0, 0, 0));
}
