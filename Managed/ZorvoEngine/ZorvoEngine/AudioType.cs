namespace ZorvoEngine
{
    // The kind of audio a downloaded clip holds, in the audio kit's numbering; Unknown takes it from the URL.
    public enum AudioType
    {
        Unknown = 0,
        Aiff = 2,
        It = 10,
        Mod = 12,
        Mpeg = 13,
        OggVorbis = 14,
        S3m = 17,
        Wav = 20,
        Xm = 21,
        Xma = 22
    }
}
