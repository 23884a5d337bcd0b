using System;

namespace ZorvoTests
{
    public static class ScriptOutcome
    {
        // "ok", or the exception type and its message that the action raised.
        public static string Of(Action action)
        {
            try
            {
                action();
                return "ok";
            }
            catch (Exception e)
            {
                return e.GetType().Name + (e.Message.Length > 0 ? ": " + e.Message : "");
            }
        }
    }
}
