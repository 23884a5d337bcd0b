namespace ZorvoEngine
{
    public class Component : Object
    {
    }
}
