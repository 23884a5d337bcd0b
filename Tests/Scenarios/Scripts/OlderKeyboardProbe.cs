using System;
using ZorvoEngine;

// The older keyboard class drives the same keyboard as TouchScreenKeyboard.
public class OlderKeyboardProbe : MonoBehaviour
{
    void Start()
    {
        iPhoneKeyboard keyboard = iPhoneKeyboard.Create("abc", TouchScreenKeyboardLayout.NumberPad);
        Console.WriteLine("iPhoneKeyboard text '" + keyboard.text + "' active " + keyboard.active + " visible " +
                          iPhoneKeyboard.visible + " shared " + TouchScreenKeyboard.visible);
        keyboard.text = "changed";
        keyboard.active = false;
        Console.WriteLine("iPhoneKeyboard text '" + keyboard.text + "' done " + keyboard.done + " active " +
                          keyboard.active);
        // The settings set through the older name, each to another value, read through both names.
        iPhoneKeyboard.hideInput = true;
        iPhoneKeyboard.autorotateToPortrait = false;
        iPhoneKeyboard.autorotateToPortraitUpsideDown = true;
        iPhoneKeyboard.autorotateToLandscapeLeft = false;
        iPhoneKeyboard.autorotateToLandscapeRight = true;
        Console.WriteLine("iPhoneKeyboard settings " + TouchScreenKeyboard.hideInput + " " +
                          TouchScreenKeyboard.autorotateToPortrait + " " +
                          TouchScreenKeyboard.autorotateToPortraitUpsideDown + " " +
                          TouchScreenKeyboard.autorotateToLandscapeLeft + " " +
                          TouchScreenKeyboard.autorotateToLandscapeRight + " read back " + iPhoneKeyboard.hideInput +
                          " " + iPhoneKeyboard.autorotateToPortrait + " " + iPhoneKeyboard.autorotateToPortraitUpsideDown +
                          " " + iPhoneKeyboard.autorotateToLandscapeLeft + " " + iPhoneKeyboard.autorotateToLandscapeRight);
        Application.Quit();
    }
}
