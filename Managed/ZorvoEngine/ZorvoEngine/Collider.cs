
namespace ZorvoEngine
{
    // The shape of a game object for physics.
    public class Collider : Component
    {
    }
}
