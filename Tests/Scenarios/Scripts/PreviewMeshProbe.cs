using System;
using ZorvoEngine;

// Two objects with a preview mesh: one strips it at start, the other is
// given a material at start; what each has before and after.
public class PreviewMeshProbe : MonoBehaviour
{
    int m_Frame;
    GameObject m_Stripped;
    GameObject m_Painted;
    Material m_Material;

    static GameObject Preview(string name)
    {
        GameObject preview = new GameObject(name);
        preview.AddComponent<MeshFilter>();
        preview.AddComponent("MeshRenderer");
        return preview;
    }

    static string Parts(GameObject preview)
    {
        return "renderer " + (preview.GetComponent<Renderer>() != null) + " mesh " +
               (preview.GetComponent<MeshFilter>() != null) + " transform " + (preview.transform != null);
    }

    string Painting()
    {
        Material shown = m_Painted.GetComponent<Renderer>().sharedMaterial;
        return "painted " + (shown == m_Material) + " " + Parts(m_Painted);
    }

    void Start()
    {
        m_Stripped = Preview("stripped");
        m_Stripped.AddComponent<ComponentStripper>();
        m_Painted = Preview("painted");
        m_Material = new Material("Shader \"Scenario/Flat\" { SubShader { Pass { Color (0, 1, 0, 1) } } }");
        m_Painted.AddComponent<MaterialAssigner>().m_Material = m_Material;
        Console.WriteLine("before stripped " + Parts(m_Stripped));
        Console.WriteLine("before " + Painting());
    }

    void Update()
    {
        m_Frame++;
        if (m_Frame != 3)
            return;
        Console.WriteLine("after stripped " + Parts(m_Stripped) + " stripper " +
                          (m_Stripped.GetComponent<ComponentStripper>() != null));
        Console.WriteLine("after " + Painting());
    }
}
