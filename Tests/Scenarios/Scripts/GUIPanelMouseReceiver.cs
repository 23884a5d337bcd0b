using System;
using System.Collections.Generic;
using ZorvoEngine;

// Sits on a GUI texture and prints each mouse message it receives with how
// often it has arrived; the player's own hit source finds the texture through
// the camera's GUI layer.
public class GUIPanelMouseReceiver : MonoBehaviour
{
    readonly Dictionary<string, int> m_Received = new Dictionary<string, int>();

    void Tell(string message)
    {
        int count;
        m_Received.TryGetValue(message, out count);
        m_Received[message] = ++count;
        Console.WriteLine("GUIPanelMouseReceiver " + message + " " + count + " at frame " + Time.frameCount);
    }

    void OnMouseEnter() { Tell("OnMouseEnter"); }
    void OnMouseDown() { Tell("OnMouseDown"); }
    void OnMouseUpAsButton() { Tell("OnMouseUpAsButton"); }
    void OnMouseUp() { Tell("OnMouseUp"); }
    void OnMouseExit() { Tell("OnMouseExit"); }
}
