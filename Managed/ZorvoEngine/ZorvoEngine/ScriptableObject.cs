namespace ZorvoEngine
{
    public class ScriptableObject : Object
    {
    }
}
