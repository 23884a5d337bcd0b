using System;
using System.Collections;
using ZorvoEngine;

// Draws a quad over the screen with a shader whose program variants a global
// keyword chooses and whose tint is a global colour, and prints the colour
// read back after each change; also prints the shader-wide numbers.
public class ShaderGlobalsDrawer : MonoBehaviour
{
    Mesh quad;
    Texture2D read;

    string DrawAndRead(Material material)
    {
        material.SetPass(0);
        Graphics.DrawMeshNow(quad, Matrix4x4.identity);
        read.ReadPixels(new Rect(0, 0, 4, 4), 0, 0);
        Color32 pixel = read.GetPixel(1, 1);
        return pixel.r + " " + pixel.g + " " + pixel.b;
    }

    IEnumerator Start()
    {
        Shader shader = Shader.Find("Scenario/Globals");
        Material material = new Material(shader);
        quad = new Mesh();
        quad.vertices = new Vector3[] {
            new Vector3(-1, -1, 0), new Vector3(1, -1, 0), new Vector3(1, 1, 0), new Vector3(-1, 1, 0)
        };
        quad.triangles = new int[] { 0, 1, 2, 0, 2, 3 };
        read = new Texture2D(4, 4, TextureFormat.RGB24, false);
        Console.WriteLine("ShaderGlobalsDrawer ids " + (Shader.PropertyToID("_ScenarioTint") == Shader.PropertyToID("_ScenarioTint")) +
                          " " + Shader.PropertyToID(null));

        yield return new WaitForEndOfFrame();
        Console.WriteLine("ShaderGlobalsDrawer plain " + DrawAndRead(material));
        Shader.EnableKeyword("SCENARIO_TINT_ON");
        Shader.SetGlobalColor("_ScenarioTint", new Color(0f, 1f, 0f, 1f));
        Console.WriteLine("ShaderGlobalsDrawer tinted " + DrawAndRead(material));
        Shader.SetGlobalVector("_ScenarioTint", new Vector4(0f, 0f, 1f, 1f));
        Console.WriteLine("ShaderGlobalsDrawer retinted " + DrawAndRead(material));
        Shader.DisableKeyword("SCENARIO_TINT_ON");
        Console.WriteLine("ShaderGlobalsDrawer untinted " + DrawAndRead(material));

        Console.WriteLine("ShaderGlobalsDrawer queue " + shader.renderQueue + " lod " + shader.maximumLOD);
        Shader.globalMaximumLOD = 150;
        shader.maximumLOD = 300;
        Console.WriteLine("ShaderGlobalsDrawer lods " + Shader.globalMaximumLOD + " " + shader.maximumLOD);
    }
}
