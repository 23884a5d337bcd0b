using System;
using System.Collections.Generic;
using ZorvoEngine;

// Asks each family of scene queries about a row of colliders along +z from
// (50, 1, 0): a trigger zone about z = 2.5 that rays pass through, the wall
// (z 4.5 to 5.5), a box on the "Ignore Raycast" layer about z = 8 and a
// sphere on layer 9 about z = 12; and sweeps a floating ball from z = -5.
// Two units to the side a mesh collider cube stands about z = 15.
public class PhysicsQueries : MonoBehaviour
{
    static readonly Vector3 Origin = new Vector3(50, 1, 0);
    static readonly Vector3 Forward = new Vector3(0, 0, 1);

    static void Report(string what)
    {
        Console.WriteLine("PhysicsQueries " + what);
    }

    static string Describe(RaycastHit hit)
    {
        return hit.collider.name + " " + hit.distance.ToString("F2") + " at " + hit.point.z.ToString("F2") +
               " normal " + hit.normal.z.ToString("F2");
    }

    static string Names(RaycastHit[] hits)
    {
        List<string> names = new List<string>();
        foreach (RaycastHit hit in hits)
            names.Add(hit.collider.name + " " + hit.distance.ToString("F2"));
        names.Sort();
        return hits.Length + " [" + string.Join(", ", names.ToArray()) + "]";
    }

    static string Names(Collider[] colliders)
    {
        List<string> names = new List<string>();
        foreach (Collider collider in colliders)
            names.Add(collider.name);
        names.Sort();
        return colliders.Length + " [" + string.Join(", ", names.ToArray()) + "]";
    }

    void Start()
    {
        RaycastHit hit;
        bool found = Physics.Raycast(Origin, Forward, out hit);
        Report("raycast " + found + " " + Describe(hit) + " body " + (hit.rigidbody == null) + " transform " +
               hit.transform.name);
        found = Physics.Raycast(new Ray(Origin, Forward), out hit, float.PositiveInfinity, 1 << 9);
        Report("raycast layer 9 " + found + " " + Describe(hit));
        Report("raycast short " + Physics.Raycast(Origin, Forward, 4.0f) + " long " + Physics.Raycast(Origin, Forward, 5.0f));
        found = Physics.Raycast(Origin, Vector3.zero, out hit);
        Report("raycast no direction " + found + " " + (hit.collider == null) + " " +
               Physics.RaycastAll(Origin, Vector3.zero).Length);
        Report("raycast all " + Names(Physics.RaycastAll(Origin, Forward)));
        Report("raycast all layer 2 " + Names(Physics.RaycastAll(new Ray(Origin, Forward), 100.0f, 1 << 2)));
        Report("raycast all mesh " + Names(Physics.RaycastAll(Origin + 2 * Vector3.right, Forward)));
        Report("segment " + Physics.SegmentCast(Origin, Origin + Forward * 6) + " " +
               Physics.SegmentCast(Origin, Origin + Forward * 4) + " " + Physics.SegmentCast(Origin, Origin));

        found = Physics.SphereCast(Origin, 0.5f, Forward, out hit);
        Report("sphere cast " + found + " " + Describe(hit) + " uv " + hit.barycentricCoordinate.y.ToString("F2"));
        found = Physics.CapsuleCast(Origin - Vector3.right, Origin + Vector3.right, 0.5f, Forward, out hit, 100.0f);
        Report("capsule cast " + found + " " + Describe(hit));
        Report("capsule cast short " + Physics.CapsuleCast(Origin, Origin, 0.5f, Forward, 3.5f));
        Report("sphere cast all " + Names(Physics.SphereCastAll(Origin, 0.5f, Forward)));
        Report("capsule cast all layer 9 " +
               Names(Physics.CapsuleCastAll(Origin, Origin + Vector3.up, 0.5f, Forward, 100.0f, 1 << 9)));

        Report("overlap wall " + Names(Physics.OverlapSphere(new Vector3(50, 1, 5), 1.0f)));
        Report("overlap hidden " + Names(Physics.OverlapSphere(new Vector3(50, 1, 8), 0.8f)) + " masked " +
               Names(Physics.OverlapSphere(new Vector3(50, 1, 8), 0.8f, -5)));
        Report("check sphere " + Physics.CheckSphere(new Vector3(50, 1, 5), 0.8f) + " " +
               Physics.CheckSphere(new Vector3(50, 1, 8), 0.8f) + " " +
               Physics.CheckSphere(new Vector3(50, 1, 8), 0.8f, 1 << 2));
        Report("check capsule " + Physics.CheckCapsule(new Vector3(50, 1, 5.9f), new Vector3(50, 1, 7), 0.5f) + " " +
               Physics.CheckCapsule(new Vector3(50, 1, 5.9f), new Vector3(50, 1, 7), 0.5f, 1 << 9));

        Collider far = GameObject.Find("Far").collider;
        found = far.Raycast(new Ray(Origin, Forward), out hit, float.PositiveInfinity);
        Report("collider raycast " + found + " " + Describe(hit) + " same " + (hit.collider == far));
        found = far.Raycast(new Ray(Origin, Vector3.right), out hit, float.PositiveInfinity);
        Report("collider raycast miss " + found + " " + (hit.collider == null));
        Bounds bounds = GameObject.Find("Wall").collider.bounds;
        Report("wall bounds " + bounds.center.z.ToString("F2") + " " + bounds.extents.x.ToString("F2") + " closest " +
               GameObject.Find("Wall").collider.ClosestPointOnBounds(Origin).z.ToString("F2"));

        Rigidbody sweeper = GameObject.Find("Sweeper").GetComponent<Rigidbody>();
        found = sweeper.SweepTest(Forward, out hit);
        Report("sweep " + found + " " + Describe(hit));
        Report("sweep all " + Names(sweeper.SweepTestAll(Forward)));
        Physics.IgnoreLayerCollision(0, 2);
        Report("sweep all ignoring layer 2 " + Names(sweeper.SweepTestAll(Forward, 100.0f)));
        Report("sweep no direction " + sweeper.SweepTest(Vector3.zero, out hit) + " " + (hit.collider == null));

        // Extents are half the size; the wall then reaches from z = 2 to 8.
        BoxCollider wall = (BoxCollider)GameObject.Find("Wall").collider;
        Report("wall extents " + wall.extents.z.ToString("F2"));
        wall.extents = new Vector3(1, 2, 3);
        Vector3 size = wall.size;
        found = Physics.Raycast(Origin, Forward, out hit);
        Report("wall size " + size.x.ToString("F2") + " " + size.y.ToString("F2") + " " + size.z.ToString("F2") +
               " raycast " + found + " " + hit.distance.ToString("F2"));
    }
}

// Under the camera's centre: the scripted touches reach it through physics.
public class PhysicsMouseTarget : MonoBehaviour
{
    void OnMouseDown()
    {
        Console.WriteLine("PhysicsMouseTarget down at frame " + Time.frameCount);
    }

    void OnMouseUpAsButton()
    {
        Console.WriteLine("PhysicsMouseTarget up as button");
    }
}
