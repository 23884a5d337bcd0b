using System;
using ZorvoEngine;

// A box whose collider fills the view, under a button of the built-in skin:
// reports each press of the button and each mouse message the box gets,
// with the touch's place in pixels.
public class GUIButtonOverCollider : MonoBehaviour
{
    static readonly Rect s_Button = new Rect(200, 600, 240, 120);
    int m_Presses;

    void OnGUI()
    {
        if (GUI.Button(s_Button, "WWWW"))
            Console.WriteLine("GUIButtonOverCollider pressed " + (++m_Presses));
    }

    void Tell(string message)
    {
        Vector3 at = Input.mousePosition;
        Console.WriteLine("GUIButtonOverCollider " + message + " at " + at.x + " " + at.y);
    }

    void OnMouseDown() { Tell("OnMouseDown"); }
    void OnMouseUpAsButton() { Tell("OnMouseUpAsButton"); }
}
