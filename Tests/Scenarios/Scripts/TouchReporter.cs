using System;
using ZorvoEngine;

// Prints every touch the frame sees, through both Input.touches and GetTouch.
public class TouchReporter : MonoBehaviour
{
    void Update()
    {
        foreach (Touch touch in Input.touches)
            Console.WriteLine("touch " + touch.touchId + " " + touch.phase + " at " + touch.position.x + "," +
                              touch.position.y + " moved " + touch.positionDelta.x + "," + touch.positionDelta.y);
        for (int index = 0; index < Input.touchCount; ++index)
        {
            Touch touch = Input.GetTouch(index);
            Console.WriteLine("GetTouch(" + index + ") " + touch.touchId + " at " + touch.position.x + "," +
                              touch.position.y);
        }
    }
}
