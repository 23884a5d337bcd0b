namespace ZorvoEngine
{
    // Draws the mesh of its game object's MeshFilter or TextMesh.
    public sealed class MeshRenderer : Renderer
    {
    }
}
