namespace ZorvoEngine
{
    // Steps the coroutine again after the given time.
    public class WaitForSeconds : YieldInstruction
    {
        // Read by the engine by position: the first field.
        internal float m_Seconds;

        public WaitForSeconds(float seconds)
        {
            m_Seconds = seconds;
        }
    }
}
