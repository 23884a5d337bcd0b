namespace ZorvoEngine
{
    // Steps the coroutine again at the next fixed-rate step.
    public sealed class WaitForFixedUpdate : YieldInstruction
    {
    }
}
