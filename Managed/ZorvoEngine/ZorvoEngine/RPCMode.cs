namespace ZorvoEngine
{
    // The low two bits the audience; 4 keeps the call in the server's buffer for later players.
    public enum RPCMode
    {
        Server = 0,
        Others = 1,
        All = 2,
        OthersBuffered = 5,
        AllBuffered = 6
    }
}
