using System;
using System.Collections.Generic;
using ZorvoEngine;

// Sits on a GUI texture and prints each mouse message the first time it
// arrives; the player's own hit source finds the texture through the
// camera's GUI layer.
public class GUIPanelMouseReceiver : MonoBehaviour
{
    readonly List<string> m_Received = new List<string>();

    void Tell(string message)
    {
        if (m_Received.Contains(message))
            return;
        m_Received.Add(message);
        Console.WriteLine("GUIPanelMouseReceiver " + message + " at frame " + Time.frameCount);
    }

    void OnMouseEnter() { Tell("OnMouseEnter"); }
    void OnMouseDown() { Tell("OnMouseDown"); }
    void OnMouseUpAsButton() { Tell("OnMouseUpAsButton"); }
    void OnMouseUp() { Tell("OnMouseUp"); }
    void OnMouseExit() { Tell("OnMouseExit"); }
}
