namespace ZorvoEngine
{
    // Base of the values a coroutine yields to tell the engine when to step it again.
    public class YieldInstruction
    {
    }
}
