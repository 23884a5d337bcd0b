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
        Application.Quit();
    }
}
