using System;
using ZorvoEngine;

// Builds its own small scene: a camera five units back clearing to blue, a
// cube primitive in a red-textured material at the origin, a yellow line
// across the upper part of the view and a green trail behind an object that
// moves right along the lower part; the line is refused a count of points it
// cannot draw and keeps its two. Prints what it made.
public class RendererFamilyDrawer : MonoBehaviour
{
    const string kTextured =
        "Shader \"Scenario/Textured\" { Properties { _MainTex (\"Base\", 2D) = \"white\" {} } " +
        "SubShader { Pass { Lighting Off Cull Off SetTexture [_MainTex] { combine texture } } } }";
    const string kColour =
        "Shader \"Scenario/Flat\" { Properties { _Color (\"Colour\", Color) = (1, 1, 1, 1) } " +
        "SubShader { Pass { Lighting Off Cull Off SetTexture [_Dummy] { constantColor [_Color] combine constant } } } }";

    GameObject m_Mover;

    static Material Flat(Color colour)
    {
        Material material = new Material(kColour);
        material.color = colour;
        return material;
    }

    void Start()
    {
        GameObject eye = new GameObject("Eye", typeof(Camera));
        eye.transform.position = new Vector3(0f, 0f, -5f);
        eye.camera.clearFlags = CameraClearFlags.SolidColor;
        eye.camera.backgroundColor = new Color(0f, 0f, 1f, 1f);

        GameObject cube = GameObject.CreatePrimitive(PrimitiveType.Cube);
        Console.WriteLine("RendererFamily primitive " + cube.name + " " + (cube.GetComponent<MeshFilter>().sharedMesh != null) +
                          " " + (cube.collider != null) + " " + cube.renderer.sharedMaterial.name);
        Console.WriteLine("RendererFamily none " + (GameObject.CreatePrimitive((PrimitiveType)5) == null));
        Texture2D red = new Texture2D(2, 2, TextureFormat.RGB24, false);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                red.SetPixel(x, y, new Color(1f, 0f, 0f, 1f));
        red.Apply();
        Material textured = new Material(kTextured);
        textured.mainTexture = red;
        cube.renderer.material = textured;

        LineRenderer line = new GameObject("Line").AddComponent<LineRenderer>();
        line.SetVertexCount(2);
        line.SetVertexCount(100000000);
        line.SetPosition(0, new Vector3(-1.5f, 1.5f, 0f));
        line.SetPosition(1, new Vector3(1.5f, 1.5f, 0f));
        line.SetPosition(2, Vector3.zero);
        line.SetWidth(0.3f, 0.3f);
        line.SetColors(Color.white, Color.white);
        line.material = Flat(new Color(1f, 1f, 0f, 1f));
        Console.WriteLine("RendererFamily line " + line.useWorldSpace);

        m_Mover = new GameObject("Mover");
        m_Mover.transform.position = new Vector3(-1.5f, -1.5f, 0f);
        TrailRenderer trail = m_Mover.AddComponent<TrailRenderer>();
        trail.startWidth = 0.3f;
        trail.endWidth = 0.3f;
        trail.time = 100f;
        trail.material = Flat(new Color(0f, 1f, 0f, 1f));
        Console.WriteLine("RendererFamily trail " + trail.time + " " + trail.autodestruct);
    }

    void Update()
    {
        m_Mover.transform.position += new Vector3(0.25f, 0f, 0f);
    }
}
