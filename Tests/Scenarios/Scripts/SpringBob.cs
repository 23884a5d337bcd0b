using System;
using ZorvoEngine;

// Drops a body hung on a spring joint below a world anchor: sets the spring
// from the script, reads it back, and counts how often the body turns from
// falling to rising and back; reports and quits after four seconds.
public class SpringBob : MonoBehaviour
{
    SpringJoint spring;
    int fixedSteps;
    int turns;
    float lastVelocity;
    float lowest = 10.0f;

    static void Report(string what)
    {
        Console.WriteLine("SpringBob " + what);
    }

    void Start()
    {
        spring = GetComponent<SpringJoint>();
        spring.spring = 50.0f;
        spring.damper = 0.0f;
        Report("settings " + spring.spring.ToString("F0") + " " + spring.damper.ToString("F1") + " " +
               spring.minDistance.ToString("F1") + " " + spring.maxDistance.ToString("F1"));
    }

    void FixedUpdate()
    {
        ++fixedSteps;
        float velocity = GetComponent<Rigidbody>().velocity.y;
        if ((velocity > 0.0f) != (lastVelocity > 0.0f) && fixedSteps > 1)
            ++turns;
        lastVelocity = velocity;
        lowest = Mathf.Min(lowest, transform.position.y);
        if (fixedSteps == 200)
        {
            // Hung from y = 2 with 0.5 of slack, it stretches past the slack and comes back again and again.
            Report("oscillates " + (turns >= 4) + " stretched " + (lowest < 1.5f) + " held " + (lowest > 0.0f));
            Application.Quit();
        }
    }
}
