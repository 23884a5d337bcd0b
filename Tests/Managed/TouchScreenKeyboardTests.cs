using System;
using ZorvoEngine;

namespace ZorvoTests
{
    // Keyboard requests over the one on-screen keyboard of the host.
    public static class TouchScreenKeyboardTests
    {
        public static void ARequestIsActiveWithItsTextUntilItIsHidden()
        {
            TouchScreenKeyboard keyboard = TouchScreenKeyboard.Create("start", TouchScreenKeyboardLayout.NumberPad);
            MathCheck.Equal("start", keyboard.text, "the request's text");
            MathCheck.True(keyboard.active, "active once made");
            MathCheck.False(keyboard.done, "not done while shown");
            MathCheck.True(TouchScreenKeyboard.visible, "the keyboard is shown");
            MathCheck.True(TouchScreenKeyboard.area.height > 0, "the keyboard covers part of the screen");
            keyboard.text = "changed";
            MathCheck.Equal("changed", keyboard.text, "a script sets the text");
            keyboard.active = false;
            MathCheck.True(keyboard.done, "done once hidden");
            MathCheck.False(TouchScreenKeyboard.visible, "hidden");
            MathCheck.Equal(0.0f, TouchScreenKeyboard.area.height, "no area while hidden");
            keyboard.active = true;
            MathCheck.Equal("changed", keyboard.text, "shown again with the last text");
            keyboard.active = false;
        }

        public static void TheOrientationAndHideInputSettingsAreKept()
        {
            TouchScreenKeyboard.autorotateToLandscapeLeft = true;
            MathCheck.True(TouchScreenKeyboard.autorotateToLandscapeLeft, "landscape left kept");
            MathCheck.False(TouchScreenKeyboard.autorotateToLandscapeRight, "landscape right apart");
            TouchScreenKeyboard.autorotateToLandscapeLeft = false;
            TouchScreenKeyboard.hideInput = true;
            MathCheck.True(TouchScreenKeyboard.hideInput, "hide input kept");
            TouchScreenKeyboard.hideInput = false;
        }
    }
}
