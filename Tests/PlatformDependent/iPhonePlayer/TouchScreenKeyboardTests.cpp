#include "PlatformDependent/iPhonePlayer/TouchScreenKeyboard.h"

#include <gtest/gtest.h>

#include "Platform/UI/Keyboard.h"

namespace
{
class TouchScreenKeyboardTest : public testing::Test
{
protected:
    void TearDown() override { TouchScreenKeyboard::Reset(); }

    static KeyboardSettings MultiLine()
    {
        KeyboardSettings settings;
        settings.multiline = true;
        return settings;
    }
};
} // namespace

TEST_F(TouchScreenKeyboardTest, ARequestShowsTheKeyboardWithItsTextAndFollowsTypingUntilReturn)
{
    EXPECT_FALSE(TouchScreenKeyboard::IsVisible());
    TouchScreenKeyboard request("start", KeyboardSettings());
    EXPECT_TRUE(Keyboard::Shared().IsVisible());
    EXPECT_TRUE(TouchScreenKeyboard::IsVisible());
    EXPECT_TRUE(TouchScreenKeyboard::IsActive());
    EXPECT_FALSE(TouchScreenKeyboard::IsDone());
    const KeyboardArea area = TouchScreenKeyboard::GetArea();
    EXPECT_GT(area.width, 0.0f);
    EXPECT_EQ(area.height, Keyboard::kPortraitHeight);
    EXPECT_EQ(request.GetText(), "start");

    // The typed text is read before Done.
    Keyboard::Shared().TypeText("typed");
    EXPECT_EQ(request.GetText(), "typed");
    EXPECT_FALSE(TouchScreenKeyboard::IsDone());

    Keyboard::Shared().PressReturn();
    EXPECT_TRUE(TouchScreenKeyboard::IsDone());
    EXPECT_FALSE(TouchScreenKeyboard::IsActive());
    EXPECT_FALSE(TouchScreenKeyboard::IsVisible());
    EXPECT_EQ(TouchScreenKeyboard::GetArea(), KeyboardArea());
    EXPECT_FALSE(Keyboard::Shared().IsVisible());
    EXPECT_EQ(request.GetText(), "typed");
}

TEST_F(TouchScreenKeyboardTest, SetActiveShowsTheLastTextAgainOrHidesTheKeyboard)
{
    TouchScreenKeyboard request("one", MultiLine());
    request.SetActive(false);
    EXPECT_TRUE(TouchScreenKeyboard::IsDone());
    EXPECT_FALSE(Keyboard::Shared().IsVisible());
    request.SetText("two");
    request.SetActive(true);
    EXPECT_TRUE(TouchScreenKeyboard::IsActive());
    EXPECT_FALSE(TouchScreenKeyboard::IsDone());
    EXPECT_TRUE(Keyboard::Shared().IsVisible());
    EXPECT_EQ(request.GetText(), "two");
    EXPECT_TRUE(request.GetSettings().multiline);
}

// One keyboard serves one request at a time: a new one takes the text, and
// typing reaches every record alike.
TEST_F(TouchScreenKeyboardTest, ANewRequestWhileOneIsActiveTakesTheKeyboardOver)
{
    TouchScreenKeyboard first("first", KeyboardSettings());
    TouchScreenKeyboard second("second", MultiLine());
    EXPECT_TRUE(TouchScreenKeyboard::IsActive());
    EXPECT_EQ(first.GetText(), "second");
    Keyboard::Shared().TypeText("shared");
    EXPECT_EQ(first.GetText(), "shared");
    EXPECT_EQ(second.GetText(), "shared");
}
