namespace ZorvoEngine
{
    // Steps the coroutine again at the end of the frame.
    public sealed class WaitForEndOfFrame : YieldInstruction
    {
    }
}
