using System;
using ZorvoEngine;

// Reads the level's projector "Slide" and its lightmap settings, changes
// both, puts a cube on a lightmap and on the light probes with an anchor, and
// gives a light-probe group positions. Reads the level's line "Ruler", trail
// "Comet" and cloth renderer "Sheet", and moves the comet right every frame.
// Prints what it read back.
public class RendererFamilySettings : MonoBehaviour
{
    void Start()
    {
        Projector slide = GameObject.Find("Slide").GetComponent<Projector>();
        Console.WriteLine("RendererFamilySettings projector " + slide.nearClipPlane + " " + slide.farClipPlane + " " +
                          slide.fieldOfView + " " + slide.aspectRatio + " " + slide.orthographicAlias + " " +
                          slide.orthographicSizeAlias + " " + slide.ignoreLayers + " " + slide.material.name);
        slide.orthographicAlias = false;
        slide.orthographicSizeAlias = 7f;
        slide.fieldOfView = 45f;
        slide.material = new Material("Shader \"Scenario/Plain\" { SubShader { Pass { Color (1, 1, 1, 1) } } }");
        Console.WriteLine("RendererFamilySettings projector now " + slide.orthographic + " " + slide.orthographicSize +
                          " " + slide.fieldOfView + " " + slide.material.shader.name);

        LightmapData[] bundled = LightmapSettings.lightmaps;
        Console.WriteLine("RendererFamilySettings lightmaps " + bundled.Length + " " + bundled[0].lightmap.name + " " +
                          (bundled[0].indirectLightmap == null) + " " + LightmapSettings.lightmapsMode + " " +
                          (LightmapSettings.lightProbes == null));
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

        LineRenderer ruler = GameObject.Find("Ruler").GetComponent<LineRenderer>();
        Bounds reach = ruler.bounds;
        Console.WriteLine("RendererFamilySettings ruler " + ruler.useWorldSpace + " centre " + reach.center.x + " " +
                          reach.center.y + " " + reach.center.z + " extents " + reach.extents.x + " " + reach.extents.y);
        TrailRenderer comet = GameObject.Find("Comet").GetComponent<TrailRenderer>();
        Console.WriteLine("RendererFamilySettings comet " + comet.time + " " + comet.startWidth + " " + comet.endWidth +
                          " " + comet.autodestruct);
        Renderer sheet = GameObject.Find("Sheet").GetComponent("ClothRenderer") as Renderer;
        Console.WriteLine("RendererFamilySettings sheet " + (sheet != null) + " " + sheet.castShadows);

        LightProbeGroup group = gameObject.AddComponent<LightProbeGroup>();
        group.probePositions = new Vector3[] { Vector3.one, Vector3.zero };
        Console.WriteLine("RendererFamilySettings probes " + group.probePositions.Length);
    }

    void Update()
    {
        GameObject.Find("Comet").transform.position += new Vector3(0.25f, 0f, 0f);
    }
}
