using ZorvoEngine;

// Gives the renderer of its object the material it holds, at start.
public class MaterialAssigner : MonoBehaviour
{
    public Material m_Material;

    void Start()
    {
        Renderer shown = GetComponent<Renderer>();
        if (shown != null)
            shown.sharedMaterial = m_Material;
    }
}
