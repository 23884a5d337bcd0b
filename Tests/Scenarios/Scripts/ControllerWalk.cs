using System;
using ZorvoEngine;

// Walks a character controller along +x with SimpleMove: reports climbing
// above its start, being on the ground, the first hit of each other object,
// and coming to a stop; the last of the walkers to finish quits.
public class ControllerWalk : MonoBehaviour
{
    static int walkersDone;
    CharacterController controller;
    float startY;
    bool climbed;
    bool done;
    int stoppedFrames;
    int frames;
    string touched = "";

    void Report(string what)
    {
        Console.WriteLine("ControllerWalk " + name + " " + what);
    }

    void Start()
    {
        controller = GetComponent<CharacterController>();
        Report("settings " + controller.radius.ToString("F1") + " " + controller.height.ToString("F1") + " " +
               controller.slopeLimit.ToString("F0") + " " + controller.stepOffset.ToString("F1"));
    }

    void Update()
    {
        if (done)
            return;
        ++frames;
        bool grounded = controller.SimpleMove(new Vector3(2.0f, 0.0f, 0.0f));
        if (frames == 1)
            startY = transform.position.y;
        if (!climbed && grounded && transform.position.y > startY + 0.15f)
        {
            climbed = true;
            Report("climbed grounded " + controller.isGrounded + " flags " + (int)controller.collisionFlags);
        }
        stoppedFrames = grounded && controller.velocity.x < 0.01f && frames > 10 ? stoppedFrames + 1 : 0;
        if (stoppedFrames == 10 || frames == 600)
        {
            Report("stopped " + (stoppedFrames == 10) + " at " + transform.position.x.ToString("F2") + " sides " +
                   ((controller.collisionFlags & CollisionFlags.Sides) != 0) + " touched" + touched);
            done = true;
            if (++walkersDone == 2)
                Application.Quit();
        }
    }

    void OnControllerColliderHit(ControllerColliderHit hit)
    {
        string other = hit.gameObject.name;
        if (other == "Floor" || touched.Contains(" " + other))
            return;
        touched += " " + other;
        Report("hit " + other + " by " + (hit.controller == controller) + " normal x " + hit.normal.x.ToString("F1") +
               " moving " + (hit.moveLength > 0.0f));
    }
}
