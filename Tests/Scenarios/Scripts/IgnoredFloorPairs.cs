using System;
using ZorvoEngine;

// Two balls each told to ignore the floor below them; then one floor moves to
// another layer. Both balls still fall through their floors.
public class IgnoredFloorPairs : MonoBehaviour
{
    int steps;

    void Start()
    {
        Physics.IgnoreCollision(GameObject.Find("BallA").collider, GameObject.Find("FloorA").collider);
        Physics.IgnoreCollision(GameObject.Find("BallB").collider, GameObject.Find("FloorB").collider);
        GameObject.Find("FloorA").layer = 8;
    }

    void FixedUpdate()
    {
        if (++steps < 60)
            return;
        Console.WriteLine("IgnoredFloorPairs floor on layer " + GameObject.Find("FloorA").layer + ": its ball fell " +
                          (GameObject.Find("BallA").transform.position.y < -1) + ", the other fell " +
                          (GameObject.Find("BallB").transform.position.y < -1));
        Application.Quit();
    }
}
