using System;
using System.Collections;
using ZorvoEngine;

// Makes materials from shader text and from a shader, loads the next level
// and reports whether they, and the shader the text made, are still there.
public class MaterialKeeper : MonoBehaviour
{
    const string kShaderText =
        "Shader \"Scenario/Kept\" { Properties { _Color (\"Main\", Color) = (1, 1, 1, 1) } SubShader { Pass { } } }";

    static Material s_FromText;
    static Material s_FromShader;
    static Shader s_TextShader;

    void Start()
    {
        DontDestroyOnLoad(gameObject);
        StartCoroutine(Run());
    }

    static string Alive(ZorvoEngine.Object target)
    {
        return target != null ? "alive" : "gone";
    }

    IEnumerator Run()
    {
        s_FromText = new Material(kShaderText);
        s_FromText.color = new Color(0f, 0.5f, 1f, 1f);
        s_TextShader = s_FromText.shader;
        s_FromShader = new Material(Shader.Find("Diffuse"));
        Console.WriteLine("made " + s_FromText.shader.name + " and " + s_FromShader.shader.name);
        Application.LoadLevel(1);
        yield return null;
        yield return null;
        Console.WriteLine("after LoadLevel " + Application.loadedLevel + ": text material " + Alive(s_FromText) +
                          ", its shader " + Alive(s_TextShader) + ", shader material " + Alive(s_FromShader));
        if (s_FromText != null)
            Console.WriteLine("kept color " + s_FromText.color);
        Application.Quit();
    }
}
