using System;
using ZorvoEngine;

// A ball whose stored drag was not a number: reports the drag it took, what
// the drag setter and the other guarded setters keep when given such numbers,
// and whether the ball fell.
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
        body.angularDrag = float.PositiveInfinity;
        SphereCollider sphere = GetComponent<SphereCollider>();
        sphere.radius = -1;
        GameObject walkerObject = new GameObject("Walker");
        walkerObject.transform.position = new Vector3(20, 0, 0);
        CharacterController walker = walkerObject.AddComponent<CharacterController>();
        float walkerRadius = walker.radius, walkerHeight = walker.height;
        walker.radius = -3;
        walker.height = float.NaN;
        PhysicMaterial surface = new PhysicMaterial("Surface");
        surface.dynamicFriction = float.NaN;
        surface.staticFriction = -1;
        surface.bounciness = -5;
        Console.WriteLine("StoredDragBall kept angularDrag " + body.angularDrag.ToString("0.00") + " radius " +
                          sphere.radius.ToString("0.00") + " walker " + (walker.radius == walkerRadius) + " " +
                          (walker.height == walkerHeight) + " surface " + surface.dynamicFriction.ToString("0.00") +
                          " " + surface.staticFriction.ToString("0.00") + " " + surface.bounciness.ToString("0.00"));
    }

    void FixedUpdate()
    {
        if (++steps < 50)
            return;
        Console.WriteLine("StoredDragBall fell " + (transform.position.y < 1));
        Application.Quit();
    }
}
