using ZorvoEngine;

namespace ZorvoEngineInternal
{
    // Turns the mouse (the first touch) into messages to the objects under
    // it. Called once per frame by the player after the frame's input is
    // final and the GUI has seen its events. Press, click, release and drag
    // go to the object on which the button went down, even after the mouse
    // has left it.
    public static class MouseEventDispatcher
    {
        static MouseHit[] lastHits = new MouseHit[2];
        static MouseHit[] pressedHits = new MouseHit[2];
        static MouseHitSource hitSource = new MouseHitSource();

        public static MouseHitSource source
        {
            get { return hitSource; }
            set { hitSource = value != null ? value : new MouseHitSource(); }
        }

        public static void DispatchMouseEvents()
        {
            MouseHit[] currentHits = new MouseHit[2];
            hitSource.FindHits(Input.mousePosition, currentHits);
            for (int i = 0; i < currentHits.Length; ++i)
            {
                bool down = Input.GetMouseButtonDown(0);
                bool held = Input.GetMouseButton(0);
                MouseHit current = currentHits[i];
                if (down)
                {
                    if (current)
                    {
                        pressedHits[i] = current;
                        current.SendMessage("OnMouseDown");
                    }
                }
                else if (!held)
                {
                    if (pressedHits[i])
                    {
                        if (current == pressedHits[i])
                            pressedHits[i].SendMessage("OnMouseUpAsButton");
                        pressedHits[i].SendMessage("OnMouseUp");
                        pressedHits[i] = new MouseHit();
                    }
                }
                else if (pressedHits[i])
                {
                    pressedHits[i].SendMessage("OnMouseDrag");
                }

                if (current == lastHits[i])
                {
                    if (current)
                        current.SendMessage("OnMouseOver");
                }
                else
                {
                    if (lastHits[i])
                        lastHits[i].SendMessage("OnMouseExit");
                    if (current)
                    {
                        current.SendMessage("OnMouseEnter");
                        current.SendMessage("OnMouseOver");
                    }
                }
                lastHits[i] = current;
            }
        }
    }
}
