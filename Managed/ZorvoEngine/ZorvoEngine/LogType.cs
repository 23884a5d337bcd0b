namespace ZorvoEngine
{
    // The kind of an engine log message, as the log callback receives it.
    public enum LogType
    {
        Error = 0,
        Assert = 1,
        Warning = 2,
        Log = 3,
        Exception = 4
    }
}
