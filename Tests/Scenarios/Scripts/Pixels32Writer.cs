using System;
using ZorvoEngine;

// Writes a 2 x 2 texture from an array longer than it, then from one too
// short, and prints the pixels after each.
public class Pixels32Writer : MonoBehaviour
{
    void Start()
    {
        Texture2D texture = new Texture2D(2, 2, TextureFormat.RGBA32, false);
        Color32[] longer = new Color32[6];
        for (int i = 0; i < longer.Length; ++i)
            longer[i] = new Color32((byte)(10 * i + 1), (byte)(10 * i + 2), (byte)(10 * i + 3), 255);
        texture.SetPixels32(longer);
        Print("longer", texture);
        texture.SetPixels32(new Color32[3]);
        Print("shorter", texture);
    }

    static void Print(string what, Texture2D texture)
    {
        string text = "Pixels32Writer " + what + ":";
        foreach (Color32 pixel in texture.GetPixels32())
            text += " " + pixel.r + "," + pixel.g + "," + pixel.b;
        Console.WriteLine(text);
    }
}
