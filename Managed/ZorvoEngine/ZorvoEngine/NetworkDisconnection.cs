namespace ZorvoEngine
{
    public enum NetworkDisconnection
    {
        Disconnected = 19,
        LostConnection = 20
    }
}
