namespace ZorvoEngine
{
    // How GUI.DrawTexture fits an image into its rectangle.
    public enum TextureScaleMode
    {
        Stretch = 0,
        Crop = 1,
        Fit = 2
    }
}
