using System;
using ZorvoEngine;

// Sits on the camera and draws one of each control in the built-in skin,
// with no style of their own and no input, for the skin's reference images.
public class GUIBuiltinSkinControls : MonoBehaviour
{
    static readonly string[] s_Cells = { "One", "Two", "Three" };
    static readonly Rect s_Window = new Rect(340, 560, 260, 200);

    void OnGUI()
    {
        GUI.Label(new Rect(40, 40, 560, 40), "Label in the built-in skin");
        GUI.Box(new Rect(40, 100, 260, 100), "Box");
        GUI.Button(new Rect(340, 100, 260, 100), "Button");
        GUI.Toggle(new Rect(40, 230, 260, 40), false, "Toggle off");
        GUI.Toggle(new Rect(340, 230, 260, 40), true, "Toggle on");
        GUI.TextField(new Rect(40, 300, 260, 40), "Text field");
        GUI.PasswordField(new Rect(340, 300, 260, 40), "secret", '*');
        GUI.Toolbar(new Rect(40, 370, 560, 50), 1, s_Cells);
        GUI.HorizontalSlider(new Rect(40, 450, 260, 30), 0.3f, 0f, 1f);
        GUI.HorizontalScrollbar(new Rect(340, 450, 260, 30), 25f, 25f, 0f, 100f);
        GUI.VerticalSlider(new Rect(60, 520, 30, 260), 0.7f, 0f, 1f);
        GUI.VerticalScrollbar(new Rect(160, 520, 30, 260), 50f, 20f, 0f, 100f);
        GUI.TextArea(new Rect(40, 820, 260, 100), "Text area\nof two lines");
        GUI.Window(1, s_Window, DrawWindow, "Window");
    }

    void DrawWindow(int id)
    {
        GUI.Label(new Rect(20, 40, 220, 40), "In the window");
        GUI.Button(new Rect(20, 100, 220, 70), "Inner button");
    }
}
