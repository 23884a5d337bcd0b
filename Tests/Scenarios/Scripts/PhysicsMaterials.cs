using System;
using ZorvoEngine;

// A ball of a bouncy material dropped from 3 units onto the floor, a stack
// of five boxes beside it, a ball told to pass through the floor, and the
// material members: the collider's own copy, a material a script makes; off
// to the side a ball dropped onto a floor of a mesh the script builds.
// Reports after three seconds and quits.
public class PhysicsMaterials : MonoBehaviour
{
    int steps;
    readonly Rebound rebound = new Rebound();

    static void Report(string what)
    {
        Console.WriteLine("PhysicsMaterials " + what);
    }

    void Start()
    {
        Collider ball = collider;
        Report("shared " + ball.sharedMaterial.name + " " + ball.sharedMaterial.bounciness.ToString("F2") + " " +
               ball.sharedMaterial.bounceCombine);
        Collider top = GameObject.Find("Box4").collider;
        PhysicMaterial own = top.material;
        Report("own " + own.name + " again " + (top.material == own) + " stored " + (top.sharedMaterial == own) + " " +
               own.dynamicFriction.ToString("F2"));
        Physics.IgnoreCollision(GameObject.Find("Passer").collider, GameObject.Find("Floor").collider);
        // Not a number is refused, with the message, and the values stay.
        Physics.gravity = new Vector3(0, float.NaN, 0);
        Rigidbody passer = GameObject.Find("Passer").rigidbody;
        passer.mass = float.NaN;
        Report("not a number refused " + Physics.gravity.y.ToString("F2") + " " + passer.mass.ToString("F2"));
        // So are a mass of zero or less and a box size that is not a number: the floor keeps holding the bodies.
        passer.mass = -1;
        passer.mass = 0;
        BoxCollider floorBox = (BoxCollider)GameObject.Find("Floor").collider;
        floorBox.size = new Vector3(float.NaN, 1, 40);
        Report("no mass and no size refused " + passer.mass.ToString("F2") + " " + floorBox.size.x.ToString("F2"));
        PhysicMaterial made = new PhysicMaterial("Made");
        made.bounciness = 1.5f;
        made.frictionCombine = PhysicMaterialCombine.Minimum;
        made.frictionDirection2 = new Vector3(0, 2, 0);
        Report("made " + made.name + " " + made.bounciness.ToString("F2") + " " + made.frictionCombine + " " +
               made.frictionDirection2.y.ToString("F2") + " " + made.dynamicFriction.ToString("F2"));
        made.bouncyness = 0.25f;
        Report("older spelling " + made.bounciness.ToString("F2") + " " + ball.sharedMaterial.bouncyness.ToString("F2"));

        Mesh quad = new Mesh();
        quad.name = "Quad";
        quad.vertices = new Vector3[] { new Vector3(-5, 0, -5), new Vector3(5, 0, -5), new Vector3(-5, 0, 5),
                                        new Vector3(5, 0, 5) };
        quad.triangles = new int[] { 0, 2, 1, 1, 2, 3 };
        GameObject meshFloor = new GameObject("MeshFloor");
        meshFloor.transform.position = new Vector3(-30, 0, 0);
        MeshCollider floorCollider = meshFloor.AddComponent<MeshCollider>();
        floorCollider.sharedMesh = quad;
        floorCollider.smoothSphereCollisions = true;
        Report("mesh floor " + floorCollider.sharedMesh.name + " " + (floorCollider.sharedMeshAlias == quad) + " convex " + floorCollider.convex + " smooth " +
               floorCollider.smoothSphereCollisions);
        // A body of two boxes side by side: only its left box passes through the floor.
        GameObject twin = new GameObject("Twin");
        twin.transform.position = new Vector3(15, 0.5f, 0);
        twin.AddComponent<Rigidbody>().freezeRotation = true;
        foreach (float side in new float[] { -1, 1 })
        {
            GameObject half = new GameObject(side < 0 ? "TwinLeft" : "TwinRight");
            half.transform.parent = twin.transform;
            half.transform.localPosition = new Vector3(side, 0, 0);
            half.AddComponent<BoxCollider>();
        }
        Physics.IgnoreCollision(GameObject.Find("TwinLeft").collider, GameObject.Find("Floor").collider);
        GameObject meshBall = new GameObject("MeshBall");
        meshBall.transform.position = new Vector3(-30, 2, 0);
        meshBall.AddComponent<SphereCollider>();
        meshBall.AddComponent<Rigidbody>();
    }

    void FixedUpdate()
    {
        rebound.Track(transform.position.y - 0.5f);
        if (++steps < 150)
            return;
        Report("bounced " + (rebound.Highest > 2.0f) + " " + (rebound.Highest < 3.1f));
        bool standing = true;
        for (int i = 0; i < 5; ++i)
        {
            Vector3 p = GameObject.Find("Box" + i).transform.position;
            standing = standing && Mathf.Abs(p.y - (0.5f + i)) < 0.05f && Mathf.Abs(p.x - 5.0f) < 0.05f &&
                       Mathf.Abs(p.z) < 0.05f;
        }
        Report("stack standing " + standing);
        Report("ignored pair fell through " + (GameObject.Find("Passer").transform.position.y < -5.0f));
        Report("body held by its other box " + GameObject.Find("Twin").transform.position.y.ToString("F1"));
        MeshCollider crate = (MeshCollider)GameObject.Find("Crate").collider;
        Report("crate " + crate.sharedMesh.name + " convex " + crate.convex + " resting " +
               crate.transform.position.y.ToString("F2"));
        RaycastHit hit;
        bool struck = Physics.Raycast(new Vector3(-32, 5, 1), Vector3.down, out hit);
        Report("mesh ball held " + GameObject.Find("MeshBall").transform.position.y.ToString("F2") + " ray " + struck +
               " " + (struck && hit.collider is MeshCollider) + " " + hit.point.y.ToString("F2"));
        Application.Quit();
    }
}
