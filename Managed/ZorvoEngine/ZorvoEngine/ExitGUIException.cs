namespace ZorvoEngine
{
    // Thrown to end the running OnGUI quietly.
    public sealed class ExitGUIException : System.Exception
    {
    }
}
