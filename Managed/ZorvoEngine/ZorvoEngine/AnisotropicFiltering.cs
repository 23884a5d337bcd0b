namespace ZorvoEngine
{
    // The global anisotropy mode: off, per texture, or at least level 9 everywhere.
    public enum AnisotropicFiltering
    {
        Disable = 0,
        Enable = 1,
        ForceEnable = 2
    }
}
