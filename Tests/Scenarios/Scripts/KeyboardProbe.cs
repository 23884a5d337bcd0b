using System;
using ZorvoEngine;

// Opens the on-screen keyboard and reports what the user typed and when it closed.
public class KeyboardProbe : MonoBehaviour
{
    TouchScreenKeyboard keyboard;
    string lastText = "";
    bool reported;

    void Start()
    {
        keyboard = TouchScreenKeyboard.Create("start", TouchScreenKeyboardLayout.Default);
        Console.WriteLine("keyboard opened visible " + TouchScreenKeyboard.visible + " active " + keyboard.active);
    }

    void Update()
    {
        if (keyboard == null || reported)
            return;
        if (keyboard.text != lastText)
        {
            lastText = keyboard.text;
            Console.WriteLine("keyboard text '" + lastText + "'");
        }
        if (keyboard.done)
        {
            reported = true;
            Console.WriteLine("keyboard closed done " + keyboard.done + " active " + keyboard.active + " visible " +
                              TouchScreenKeyboard.visible + " area " + TouchScreenKeyboard.area.width);
            Application.Quit();
        }
    }
}
