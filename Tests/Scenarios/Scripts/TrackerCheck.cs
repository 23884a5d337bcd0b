using System;
using ZorvoEngine;

// Moves its object along x at 3 units a second and turns it by 350 degrees
// about up each frame, measuring with a motion tracker driven twice a frame;
// for one frame time stands still.
public class TrackerCheck : MonoBehaviour
{
    MotionTracker tracker;
    int frames;

    void Start()
    {
        tracker = (MotionTracker)gameObject.AddComponent(typeof(MotionTracker));
    }

    void Update()
    {
        frames++;
        transform.position = new Vector3(3f * Time.time, 0f, 0f);
        transform.rotation = Quaternion.AngleAxis(350f * frames, Vector3.up);
        tracker.UpdateFrame();
        Vector3 smoothedOnce = tracker.smoothedVelocity;
        tracker.UpdateFrame();
        Console.WriteLine("tracker dt " + Time.deltaTime.ToString("R") + " position " + tracker.position.x.ToString("R") +
                          " velocity " + tracker.velocity.x.ToString("R") + " acceleration " + tracker.acceleration.x.ToString("R") +
                          " smoothed " + smoothedOnce.x.ToString("R") + " " + tracker.smoothedVelocity.x.ToString("R") +
                          " angular " + tracker.angularVelocity.x.ToString("R") + " " + tracker.angularVelocity.y.ToString("R") + " " +
                          tracker.angularVelocity.z.ToString("R") + " controller " + (tracker.controller == null ? "none" : "found"));
        if (frames == 15)
            Time.timeScale = 0f;
        else if (Time.deltaTime == 0f && Time.timeScale == 0f)
        {
            // Time stands still: a measurement now has no interval to divide by.
            tracker.Measure();
            Console.WriteLine("paused velocity " + tracker.velocity.x.ToString("R") + " acceleration " + tracker.acceleration.x.ToString("R") +
                              " angular " + tracker.angularVelocity.y.ToString("R"));
            Time.timeScale = 1f;
        }
        if (frames == 30)
            Application.Quit();
    }
}
