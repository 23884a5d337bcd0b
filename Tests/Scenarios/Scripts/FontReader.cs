using System;
using ZorvoEngine;

// Reads the built-in font: its glyphs, its material, and names it refuses
// since it is not a dynamic font.
public class FontReader : MonoBehaviour
{
    void Start()
    {
        Font font = (Font)Resources.GetBuiltinResource(typeof(Font), "Arial.ttf");
        Console.WriteLine("FontReader " + font.name + " A " + font.HasCharacter('A') + " tab " + font.HasCharacter('\t'));
        Material material = font.material;
        Console.WriteLine("FontReader material " + material.name + " " + material.shader.name);
        font.fontNames = new string[] { "DejaVu Sans", null };
        Console.WriteLine("FontReader names " + font.fontNames.Length);
        font.material = null;
        Console.WriteLine("FontReader material cleared " + (font.material == null));
        font.material = material;
        Console.WriteLine("FontReader material back " + (font.material == material));
    }
}
