using System;
using ZorvoEngine;

// Reads the level's projector "Slide" and its lightmap settings, changes
// both, puts a cube on a lightmap and on the light probes with an anchor, and
// gives a light-probe group positions.
// Prints what it read back.
public class RendererFamilySettings : MonoBehaviour
{
    void Start()
    {
        Projector slide = GameObject.Find("Slide").GetComponent<Projector>();
        Console.WriteLine("RendererFamilySettings projector " + slide.nearClipPlane + " " + slide.farClipPlane + " " +
                          slide.fieldOfView + " " + slide.aspectRatio + " " + slide.orthographicAlias + " " +
                          slide.orthographicSizeAlias + " " + slide.ignoreLayers + " " + (slide.material == null));
        slide.orthographicAlias = false;
        slide.orthographicSizeAlias = 7f;
        slide.fieldOfView = 45f;
        slide.material = new Material("Shader \"Scenario/Plain\" { SubShader { Pass { Color (1, 1, 1, 1) } } }");
        Console.WriteLine("RendererFamilySettings projector now " + slide.orthographic + " " + slide.orthographicSize +
                          " " + slide.fieldOfView + " " + slide.material.shader.name);

        Console.WriteLine("RendererFamilySettings lightmaps " + LightmapSettings.lightmaps.Length + " " +
                          LightmapSettings.lightmapsMode + " " + (LightmapSettings.lightProbes == null));
        Texture2D map = new Texture2D(4, 4);
        LightmapData first = new LightmapData();
        first.lightmap = map;
        LightmapSettings.lightmaps = new LightmapData[] { first, new LightmapData() };
        LightmapSettings.lightmapsMode = LightmapsMode.Single;
        LightmapData[] read = LightmapSettings.lightmaps;
        Console.WriteLine("RendererFamilySettings lightmaps now " + read.Length + " " + (read[0].lightmap == map) + " " +
                          (read[0].indirectLightmap == null) + " " + (read[1].lightmap == null) + " " +
                          LightmapSettings.lightmapsMode);

        GameObject cube = GameObject.CreatePrimitive(PrimitiveType.Cube);
        cube.renderer.lightmapIndex = 1;
        cube.renderer.lightmapTilingOffset = new Vector4(0.5f, 0.25f, 0.125f, 0f);
        Vector4 placement = cube.renderer.lightmapTilingOffset;
        Console.WriteLine("RendererFamilySettings cube lightmap " + cube.renderer.lightmapIndex + " " + placement.x + " " +
                          placement.y + " " + placement.z);

        Renderer shape = cube.renderer;
        bool usedProbes = shape.useLightProbes;
        shape.useLightProbes = true;
        bool unanchored = shape.lightProbeAnchor == null;
        shape.lightProbeAnchor = transform;
        Console.WriteLine("RendererFamilySettings probes used " + usedProbes + " " + shape.useLightProbes + " anchor " +
                          unanchored + " " + (shape.lightProbeAnchor == transform));
        GameObject gone = new GameObject("Gone");
        Transform goneTransform = gone.transform;
        DestroyImmediate(gone);
        shape.lightProbeAnchor = goneTransform;
        Console.WriteLine("RendererFamilySettings destroyed anchor " + (shape.lightProbeAnchor == null));

        LightProbeGroup group = gameObject.AddComponent<LightProbeGroup>();
        group.probePositions = new Vector3[] { Vector3.one, Vector3.zero };
        Console.WriteLine("RendererFamilySettings probes " + group.probePositions.Length);
    }
}
