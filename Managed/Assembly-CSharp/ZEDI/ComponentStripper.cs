using ZorvoEngine;

// Takes the preview mesh off its object at start, its renderer and its mesh
// filter: while the application runs, the camera picture shows the real
// target in its place.
public class ComponentStripper : MonoBehaviour
{
    void Start()
    {
        Renderer shown = GetComponent<Renderer>();
        if (shown != null)
            Destroy(shown);
        MeshFilter mesh = GetComponent<MeshFilter>();
        if (mesh != null)
            Destroy(mesh);
    }
}
