using System;
using ZorvoEngine;

// Prints what the texture classes report about textures made from scripts.
public class TextureProperties : MonoBehaviour
{
    void Start()
    {
        Texture2D small = new Texture2D(4, 4);
        Console.WriteLine("TextureProperties 4x4 format " + (int)small.format + " mips " + small.mipmapCount);
        Texture2D wide = new Texture2D(8, 4);
        Console.WriteLine("TextureProperties GetPixels(3) " + wide.GetPixels(3).Length);
        Console.WriteLine("TextureProperties GetPixels32(40) " + wide.GetPixels32(40).Length);
        Console.WriteLine("TextureProperties texel " + wide.texelSize.x + " " + wide.texelSize.y);
        try
        {
            wide.width = 5;
        }
        catch (Exception)
        {
            Console.WriteLine("TextureProperties width stays " + wide.width);
        }
        wide.wrapMode = TextureWrapMode.Clamp;
        wide.filterMode = FilterMode.Point;
        Console.WriteLine("TextureProperties settings " + wide.wrapMode + " " + wide.filterMode);

        Cubemap cube = new Cubemap(64, TextureFormat.RGBA32, true);
        Console.WriteLine("TextureProperties cube level 2 " + cube.GetPixels(CubemapFace.NegativeY, 2).Length);
        cube.SetPixel(CubemapFace.PositiveZ, 3, 4, Color.red);
        Console.WriteLine("TextureProperties cube pixel " + cube.GetPixel(CubemapFace.PositiveZ, 3, 4).r + " " + cube.GetPixel(CubemapFace.PositiveZ, 4, 4).r);

        RenderTexture target = new RenderTexture(64, 64, 0);
        int[] requested = { 8, 32, 0 };
        foreach (int bits in requested)
        {
            target.depth = bits;
            Console.WriteLine("TextureProperties depth " + bits + " reads " + target.depth);
        }
        target.isPowerOfTwo = false;
        Console.WriteLine("TextureProperties power of two " + target.isPowerOfTwo);

        Texture2D red = new Texture2D(8, 8, TextureFormat.RGBA32, false);
        Texture2D blue = new Texture2D(16, 8, TextureFormat.RGBA32, false);
        Texture2D locked = new Texture2D(8, 8, TextureFormat.RGBA32, false);
        locked.Apply(false, true);
        Texture2D atlas = new Texture2D(1, 1);
        Rect[] places = atlas.PackTextures(new Texture2D[] { red, blue, locked, red }, 2);
        Console.WriteLine("TextureProperties packed " + places.Length + " into " + atlas.width + "x" + atlas.height);
        Console.WriteLine("TextureProperties locked place " + places[2].width + " " + places[2].height);
        Console.WriteLine("TextureProperties shared place " + (places[0].x == places[3].x && places[0].y == places[3].y && places[0].width > 0));
        Console.WriteLine("TextureProperties separate places " + (places[0].x != places[1].x || places[0].y != places[1].y));

        ProceduralMaterial procedural = new ProceduralMaterial();
        ProceduralMaterial.StopRebuilds();
        Console.WriteLine("TextureProperties procedural material " + (procedural != null) + " " + (procedural is Material));
    }
}
