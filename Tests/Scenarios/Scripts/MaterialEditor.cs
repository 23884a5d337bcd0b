using System;
using ZorvoEngine;

// Finds a shader by name, makes materials for it, sets and reads their
// colours, floats and textures, copies them and prints what it reads.
public class MaterialEditor : MonoBehaviour
{
    void Start()
    {
        Shader shader = Shader.Find("Scenario/Tinted");
        if (shader == null)
        {
            Console.WriteLine("MaterialEditor: no shader Scenario/Tinted");
            return;
        }
        Console.WriteLine("shader " + shader.name + " supported " + shader.isSupported);
        Console.WriteLine("unknown shader " + (Shader.Find("Scenario/Nothing") == null ? "null" : "found"));

        Material material = new Material(shader);
        Console.WriteLine("material " + material.name + " of " + material.shader.name + " passes " + material.passCount);
        Console.WriteLine("default color " + material.color + " cut " + material.GetFloat("_Cut"));

        material.color = new Color(0.25f, 0.5f, 0.75f, 1f);
        material.SetFloat("_Cut", 0.125f);
        material.mainTextureScale = new Vector2(2f, 4f);
        Texture texture = (Texture)Resources.Load("checker", typeof(Texture));
        material.mainTexture = texture;
        Console.WriteLine("color " + material.color + " cut " + material.GetFloat("_Cut") + " scale " + material.mainTextureScale);
        Console.WriteLine("texture " + (texture == null ? "missing" : texture.name) + " bound " +
                          (material.mainTexture != null && material.mainTexture == texture));
        Console.WriteLine("absent " + material.GetColor("_Absent") + " " + material.GetFloat("_Absent") + " has " +
                          material.HasProperty("_Absent"));

        Material copy = new Material(shader);
        copy.CopyPropertiesFromMaterial(material);
        Console.WriteLine("copy color " + copy.color + " cut " + copy.GetFloat("_Cut") + " texture bound " +
                          (copy.mainTexture == texture));
        Material clone = new Material(material);
        Console.WriteLine("clone color " + clone.color + " of " + clone.shader.name);
        Console.WriteLine("tag " + material.GetTag("RenderType", false) + " queue " + material.renderQueue);

        material.SetVector("_Color", new Vector4(1f, 0.5f, 0.25f, 1f));
        material.mainTextureOffset = new Vector2(0.5f, 0.25f);
        material.SetMatrix("_Placement", Matrix4x4.TRS(new Vector3(1f, 2f, 3f), Quaternion.identity, Vector3.one));
        Console.WriteLine("vector " + material.GetVector("_Color") + " offset " + material.mainTextureOffset +
                          " matrix " + material.GetMatrix("_Placement").m03 + " absent matrix " +
                          material.GetMatrix("_Absent").m00);
        Material start = new Material(shader);
        Material end = new Material(shader);
        start.SetFloat("_Cut", 0f);
        end.SetFloat("_Cut", 1f);
        end.color = new Color(0f, 0f, 1f, 1f);
        material.Lerp(start, end, 0.25f);
        Console.WriteLine("lerp cut " + material.GetFloat("_Cut") + " color " + material.color);
        material.Lerp(start, end, 2f);
        Console.WriteLine("lerp past the end cut " + material.GetFloat("_Cut") + " color " + material.color);
    }
}
