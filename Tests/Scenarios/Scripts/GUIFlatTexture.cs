using ZorvoEngine;

// One-colour textures for the GUI scenarios' styles.
public static class GUIFlatTexture
{
    public static Texture2D Of(Color colour)
    {
        Texture2D texture = new Texture2D(2, 2, TextureFormat.RGB24, false);
        texture.SetPixels(new Color[] { colour, colour, colour, colour });
        texture.filterMode = FilterMode.Point;
        texture.Apply();
        return texture;
    }
}
