using System;
using ZorvoEngine;

// A camera looking at a cube whose shader draws red without a lightmap and
// green with one; the cube is put on a lightmap the script makes.
public class LightmappedPassPicker : MonoBehaviour
{
    const string kPasses =
        "Shader \"Scenario/LightmapPasses\" { SubShader { " +
        "Pass { Tags { \"LightMode\" = \"Vertex\" } Lighting Off Cull Off " +
        "SetTexture [_Dummy] { constantColor (1, 0, 0, 1) combine constant } } " +
        "Pass { Tags { \"LightMode\" = \"VertexLM\" } Lighting Off Cull Off " +
        "SetTexture [_Dummy] { constantColor (0, 1, 0, 1) combine constant } } " +
        "Pass { Tags { \"LightMode\" = \"VertexLMRGBM\" } Lighting Off Cull Off " +
        "SetTexture [_Dummy] { constantColor (0, 1, 0, 1) combine constant } } } }";

    void Start()
    {
        GameObject eye = new GameObject("Eye", typeof(Camera));
        eye.transform.position = new Vector3(0f, 0f, -3f);
        eye.camera.clearFlags = CameraClearFlags.SolidColor;
        eye.camera.backgroundColor = new Color(0f, 0f, 1f, 1f);

        Texture2D map = new Texture2D(4, 4);
        map.Apply();
        LightmapData data = new LightmapData();
        data.lightmap = map;
        LightmapSettings.lightmaps = new LightmapData[] { data };

        GameObject cube = GameObject.CreatePrimitive(PrimitiveType.Cube);
        cube.renderer.material = new Material(kPasses);
        cube.renderer.lightmapIndex = 0;
        Console.WriteLine("LightmappedPassPicker path " + eye.camera.actualRenderingPath + " lightmap " +
                          cube.renderer.lightmapIndex);
    }
}
