using System;

namespace ZorvoTests
{
    // Records what the engine's invocations delivered.
    public class Invocations
    {
        public static string lastCall = "";

        public static void TakesInt(int value)
        {
            lastCall = "TakesInt " + value;
        }

        public static void TakesLong(long value)
        {
            lastCall = "TakesLong " + value;
        }

        public static void TakesTwo(int a, int b)
        {
            lastCall = "TakesTwo " + (a + b);
        }

        public static string Reset()
        {
            string call = lastCall;
            lastCall = "";
            return call;
        }

        public string name = "";

        public void Named(string text)
        {
            lastCall = "Named " + text;
        }

        public void NoArguments()
        {
            lastCall = "NoArguments";
        }
    }
}
