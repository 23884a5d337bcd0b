using System;
using ZorvoEngine;

// A red cube with a character controller and a green child cube above it,
// moved by the controller a quarter unit to the right each frame from x -2.5
// to 2.5; then what the transforms' matrices and the renderers' bounds say.
public class ControllerDrawnWhereMoved : MonoBehaviour
{
    const int kMoves = 20;
    GameObject walker;
    GameObject rider;
    CharacterController controller;
    int frame;

    static GameObject Cube(string name, Color colour)
    {
        GameObject cube = GameObject.CreatePrimitive(PrimitiveType.Cube);
        cube.name = name;
        // The controller's capsule would stand on the cubes' own boxes.
        DestroyImmediate(cube.collider);
        Material material = new Material("Shader \"Scenario/Plain\" { Properties { _Color (\"Colour\", Color) = (1, 1, 1, 1) } " +
                                         "SubShader { Pass { Lighting Off SetTexture [_Dummy] { constantColor [_Color] combine constant } } } }");
        material.color = colour;
        cube.renderer.sharedMaterial = material;
        return cube;
    }

    void Start()
    {
        walker = Cube("Walker", Color.red);
        walker.transform.position = new Vector3(-2.5f, 0.0f, 0.0f);
        controller = (CharacterController)walker.AddComponent(typeof(CharacterController));
        rider = Cube("Rider", Color.green);
        rider.transform.parent = walker.transform;
        rider.transform.localPosition = new Vector3(0.0f, 1.5f, 0.0f);
    }

    void Update()
    {
        if (++frame <= kMoves)
            controller.Move(new Vector3(0.25f, 0.0f, 0.0f));
    }

    static string Where(GameObject moved)
    {
        return moved.name + " position " + moved.transform.position.x.ToString("0.00") + " matrix " +
               moved.transform.localToWorldMatrix.m03.ToString("0.00") + " bounds " +
               moved.renderer.bounds.center.x.ToString("0.00");
    }

    void LateUpdate()
    {
        if (frame == kMoves)
            Console.WriteLine("ControllerDrawnWhereMoved " + Where(walker) + " " + Where(rider));
    }
}
