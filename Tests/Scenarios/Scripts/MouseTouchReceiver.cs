using System;
using System.Collections.Generic;
using ZorvoEngine;
using ZorvoEngineInternal;

// Sits on the camera and stands in for physics: its own object counts as hit
// while the mouse (the first touch) is in the lower half of the screen.
// Prints each mouse message the first time it arrives.
public class MouseTouchReceiver : MonoBehaviour
{
    class LowerHalfSource : MouseHitSource
    {
        public GameObject target;
        public Camera eye;

        public override void FindHits(Vector3 mousePosition, MouseHit[] hits)
        {
            if (mousePosition.y < Screen.height / 2)
                hits[PhysicsSlot] = new MouseHit(target, eye);
        }
    }

    readonly List<string> m_Received = new List<string>();

    void Awake()
    {
        LowerHalfSource source = new LowerHalfSource();
        source.target = gameObject;
        source.eye = camera;
        MouseEventDispatcher.source = source;
    }

    void Tell(string message)
    {
        if (m_Received.Contains(message))
            return;
        m_Received.Add(message);
        Console.WriteLine("MouseTouchReceiver " + message + " at frame " + Time.frameCount);
    }

    void OnMouseEnter() { Tell("OnMouseEnter"); }
    void OnMouseOver() { Tell("OnMouseOver"); }
    void OnMouseDown() { Tell("OnMouseDown"); }
    void OnMouseDrag() { Tell("OnMouseDrag"); }
    void OnMouseUpAsButton() { Tell("OnMouseUpAsButton"); }
    void OnMouseUp() { Tell("OnMouseUp"); }
    void OnMouseExit() { Tell("OnMouseExit"); }
}
