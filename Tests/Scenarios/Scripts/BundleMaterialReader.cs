using System;
using ZorvoEngine;

// Loads the bundle's material, whose shader is a built-in one, and prints
// what it holds and how it changes.
public class BundleMaterialReader : MonoBehaviour
{
    void Start()
    {
        Material material = (Material)Resources.Load("tinted", typeof(Material));
        if (material == null)
        {
            Console.WriteLine("BundleMaterialReader: no material tinted");
            return;
        }
        Shader shader = material.shader;
        Console.WriteLine("bundle material " + material.name + " shader " + shader.name + " supported " + shader.isSupported);
        Console.WriteLine("same as found " + (Shader.Find("Diffuse") == shader) + " builtin " +
                          (Shader.FindBuiltin("Normal-Diffuse.shader") == shader) + " unknown builtin " +
                          (Shader.FindBuiltin("Nothing.shader") == null));
        Texture texture = material.mainTexture;
        Console.WriteLine("saved color " + material.color + " texture " + (texture == null ? "none" : texture.name) +
                          " queue " + material.renderQueue);
        Material instance = new Material(material);
        instance.color = Color.red;
        Console.WriteLine("instance color " + instance.color + " original " + material.color);
        Console.WriteLine("pass 0 " + material.SetPass(0) + " pass 5 " + material.SetPass(5));
    }
}
