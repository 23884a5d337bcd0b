namespace ZorvoEngine
{
    // Devices a script asks the user for; requests and queries take any combination.
    public enum UserAuthorization
    {
        WebCam = 1,
        Microphone = 2
    }
}
