using System;
using ZorvoEngine;

// A ball whose stored drag was not a number: reports the drag it took, what
// the drag setter keeps when given such numbers, and whether the ball fell.
public class StoredDragBall : MonoBehaviour
{
    int steps;

    void Start()
    {
        Rigidbody body = GetComponent<Rigidbody>();
        Console.WriteLine("StoredDragBall loaded drag " + body.drag.ToString("0.00"));
        body.drag = 0.5f;
        body.drag = float.NaN;
        body.drag = -1;
        Console.WriteLine("StoredDragBall drag after refusals " + body.drag.ToString("0.00"));
    }

    void FixedUpdate()
    {
        if (++steps < 50)
            return;
        Console.WriteLine("StoredDragBall fell " + (transform.position.y < 1));
        Application.Quit();
    }
}
