using System;
using ZorvoEngine;

// Builds a floor of low friction and four boxes on it: two of a material six
// times as rough along x, one sent sliding along x and one along z; and two
// pushed sideways by 4 N, one whose static friction bears the push and one
// whose static friction does not. Reports how far each got and quits.
public class FrictionSlides : MonoBehaviour
{
    Rigidbody alongX, alongZ, held, pushed;
    int steps;

    static PhysicMaterial Material(string name, float dynamicFriction, float staticFriction)
    {
        PhysicMaterial material = new PhysicMaterial(name);
        material.dynamicFriction = dynamicFriction;
        material.staticFriction = staticFriction;
        return material;
    }

    static Rigidbody Box(string name, float x, PhysicMaterial material)
    {
        GameObject box = new GameObject(name);
        box.transform.position = new Vector3(x, 0.5f, 0.0f);
        box.AddComponent<BoxCollider>().sharedMaterial = material;
        return box.AddComponent<Rigidbody>();
    }

    void Start()
    {
        GameObject floor = new GameObject("Floor");
        floor.transform.position = new Vector3(0.0f, -0.5f, 0.0f);
        BoxCollider floorCollider = floor.AddComponent<BoxCollider>();
        floorCollider.size = new Vector3(200.0f, 1.0f, 200.0f);
        floorCollider.sharedMaterial = Material("Ice", 0.1f, 0.1f);
        PhysicMaterial grain = Material("Grain", 0.1f, 0.1f);
        grain.dynamicFriction2 = 0.6f;
        grain.staticFriction2 = 0.6f;
        grain.frictionDirection2Alias = new Vector3(2.0f, 0.0f, 0.0f);
        alongX = Box("AlongX", -20.0f, grain);
        alongZ = Box("AlongZ", 20.0f, grain);
        held = Box("Held", -40.0f, Material("Sticky", 0.1f, 0.9f));
        pushed = Box("Pushed", 40.0f, Material("Slippery", 0.1f, 0.2f));
    }

    void FixedUpdate()
    {
        ++steps;
        if (steps == 10)
        {
            alongX.velocity = new Vector3(4.0f, 0.0f, 0.0f);
            alongZ.velocity = new Vector3(0.0f, 0.0f, 4.0f);
        }
        if (steps > 10)
        {
            held.AddForce(new Vector3(4.0f, 0.0f, 0.0f));
            pushed.AddForce(new Vector3(4.0f, 0.0f, 0.0f));
        }
        if (steps != 160)
            return;
        // Sliding from 4 m/s stops after v² / 2µg: 1.4 m at 0.6, 8.2 m at 0.1.
        float x = alongX.position.x + 20.0f, z = alongZ.position.z;
        Console.WriteLine("FrictionSlides along the grain " + (Mathf.Abs(x - 1.4f) < 0.4f) + " across it " +
                          (Mathf.Abs(z - 8.2f) < 1.0f));
        Console.WriteLine("FrictionSlides held " + (Mathf.Abs(held.position.x + 40.0f) < 0.02f) + " pushed " +
                          (pushed.position.x - 40.0f > 1.0f));
        Application.Quit();
    }
}
