namespace ZorvoEngine
{
    // The component base of everything that draws a game object.
    public class Renderer : Component
    {
    }
}
