namespace ZorvoEngine
{
    // A lens-flare asset; scripts only hand it to lens flares and lights.
    public sealed class Flare : Object
    {
    }
}
