using System;
using ZorvoEngine;

// How high a dropped ball of radius 0.5 comes back up once it has touched the floor.
public class Rebound
{
    public bool Touched;
    public float Highest;

    // The ball's lowest point above the floor, every fixed step.
    public void Track(float height)
    {
        Touched = Touched || height < 0.05f;
        if (Touched)
            Highest = Mathf.Max(Highest, height);
    }
}

// A ball without a material of its own dropped from 3 units onto a floor without
// one: both take the project's default material. Reports the highest rebound
// after the first touch, then quits.
public class PhysicsDefaultMaterial : MonoBehaviour
{
    int steps;
    readonly Rebound rebound = new Rebound();

    void FixedUpdate()
    {
        rebound.Track(transform.position.y - 0.5f);
        if (++steps < 150)
            return;
        Console.WriteLine("PhysicsDefaultMaterial rebound above 2 " + (rebound.Highest > 2.0f) + " touched " +
                          rebound.Touched);
        Application.Quit();
    }
}
