#include "PlatformDependent/iPhonePlayer/TouchScreenKeyboard.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Keyboard.h"
#include "PlatformDependent/iPhonePlayer/KeyboardDelegate.h"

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

namespace
{
KeyboardSettings SingleLineOfType(int type)
{
    KeyboardSettings settings;
    settings.type = type;
    return settings;
}

// With the input hidden, the number, phone and name-phone pads keep their
// toolbar (and the default return key); the other types lose it and return with Done.
TEST_F(TouchScreenKeyboardTest, HiddenInputHidesTheToolbarByKeyboardType)
{
    TouchScreenKeyboard::SetHideInput(true);
    const bool hidden[] = {true, true, true, true, false, false, false, true};
    for (int type = 0; type < 8; ++type)
    {
        TouchScreenKeyboard request("", SingleLineOfType(type));
        const KeyboardDelegate& delegate = KeyboardDelegate::Shared();
        EXPECT_EQ(delegate.IsToolbarHiddenByRequest(), hidden[type]) << type;
        EXPECT_EQ(delegate.GetToolbar().hidden, hidden[type]) << type;
        EXPECT_EQ(delegate.GetTextField().returnKeyType, hidden[type] ? 9 : 0) << type;
        EXPECT_EQ(delegate.GetTextField().keyboardType, type);
    }
    // A multi-line request always keeps its toolbar.
    TouchScreenKeyboard multiline("", MultiLine());
    EXPECT_FALSE(KeyboardDelegate::Shared().GetToolbar().hidden);
    TouchScreenKeyboard::SetHideInput(false);
    TouchScreenKeyboard shown("", SingleLineOfType(0));
    EXPECT_FALSE(KeyboardDelegate::Shared().GetToolbar().hidden);
    EXPECT_EQ(KeyboardDelegate::Shared().GetTextField().returnKeyType, 0);
}

TEST_F(TouchScreenKeyboardTest, TheRequestsSettingsReachTheWidgetInPlatformValues)
{
    KeyboardSettings settings;
    settings.type = 7;
    settings.autocorrection = false;
    settings.secure = true;
    settings.alert = true;
    settings.placeholder = "e-mail";
    TouchScreenKeyboard request("me@", settings);
    const KeyboardTextWidget& field = KeyboardDelegate::Shared().GetTextField();
    EXPECT_EQ(field.text, "me@");
    EXPECT_EQ(field.placeholder, "e-mail");
    EXPECT_EQ(field.keyboardType, 7);
    EXPECT_EQ(field.autocorrectionType, 1);
    EXPECT_TRUE(field.secure);
    EXPECT_EQ(field.keyboardAppearance, 1);
    EXPECT_TRUE(field.firstResponder);
}

// The toolbar sits 48 points above the keyboard; a one-line field leaves 86
// points of it to the Done button, a text view stands above its toolbar.
TEST_F(TouchScreenKeyboardTest, TheWidgetsAreLaidOutAboveTheKeyboard)
{
    TouchScreenKeyboard field("", KeyboardSettings());
    const KeyboardArea area = TouchScreenKeyboard::GetArea();
    ASSERT_GT(area.width, 0.0f);
    const KeyboardDelegate& delegate = KeyboardDelegate::Shared();
    EXPECT_EQ(delegate.GetToolbar().frame, (Rect{Point{0, area.y - 48}, Size{area.width, 48}}));
    EXPECT_EQ(delegate.GetTextField().frame.size.width, area.width - 86);
    EXPECT_EQ(delegate.GetTextField().frame.size.height, 30);

    TouchScreenKeyboard view("", MultiLine());
    EXPECT_EQ(delegate.GetToolbar().frame, (Rect{Point{0, area.y - 48}, Size{area.width, 48}}));
    const Rect textView = delegate.GetTextView().frame;
    EXPECT_EQ(textView.origin.y + textView.size.height, area.y - 48);
    EXPECT_TRUE(textView.size.height == 100 || textView.size.height == 75) << textView.size.height;
    EXPECT_FALSE(delegate.GetTextView().hidden);
    EXPECT_TRUE(delegate.GetTextView().inSuperview);
}

TEST_F(TouchScreenKeyboardTest, AKeyboardMovedBelowTheRootViewIsNeitherActiveNorVisible)
{
    TouchScreenKeyboard request("", KeyboardSettings());
    ASSERT_TRUE(TouchScreenKeyboard::IsVisible());
    const Rect below{Point{0, 10000}, Size{320, 216}};
    const KeyboardFrameChange change{below, below};
    NotificationCenter::Default().Post(kKeyboardDidChangeFrameNotification, &change);
    EXPECT_FALSE(TouchScreenKeyboard::IsActive());
    EXPECT_FALSE(TouchScreenKeyboard::IsVisible());
    EXPECT_TRUE(KeyboardDelegate::Shared().GetToolbar().hidden);
}

TEST_F(TouchScreenKeyboardTest, TheViewsHideAndComeBackAroundARotationAndALevelLoadHidesTheKeyboard)
{
    TouchScreenKeyboard request("", MultiLine());
    HideKeyboardViews();
    const KeyboardDelegate& delegate = KeyboardDelegate::Shared();
    EXPECT_TRUE(delegate.GetTextView().hidden);
    EXPECT_TRUE(delegate.GetToolbar().hidden);
    ShowKeyboardViews();
    EXPECT_FALSE(delegate.GetTextView().hidden);
    EXPECT_FALSE(delegate.GetToolbar().hidden);
    EXPECT_TRUE(delegate.GetTextView().firstResponder);

    HideKeyboard();
    EXPECT_TRUE(TouchScreenKeyboard::IsDone());
    EXPECT_FALSE(TouchScreenKeyboard::IsVisible());
    EXPECT_FALSE(delegate.GetTextView().inSuperview);
    EXPECT_FALSE(delegate.GetToolbar().inSuperview);
    EXPECT_FALSE(Keyboard::Shared().IsVisible());
}

TEST_F(TouchScreenKeyboardTest, NothingIsHiddenOrCreatedWithoutADelegate)
{
    HideKeyboard();
    HideKeyboardViews();
    ShowKeyboardViews();
    EXPECT_FALSE(KeyboardDelegate::Exists());
    InitKeyboardDelegate();
    EXPECT_TRUE(KeyboardDelegate::Exists());
    EXPECT_FALSE(TouchScreenKeyboard::IsVisible());
}
} // namespace
