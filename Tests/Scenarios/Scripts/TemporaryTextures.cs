using System;
using ZorvoEngine;

// Borrows render textures from the temporary pool, hands them back, and
// checks which ones come back, then waits for the pool to drop them.
public class TemporaryTextures : MonoBehaviour
{
    RenderTexture m_First;
    int m_Frames;

    void Start()
    {
        m_First = RenderTexture.GetTemporary(64, 64);
        RenderTexture second = RenderTexture.GetTemporary(64, 64);
        Console.WriteLine("TemporaryTextures distinct " + (m_First != second) + " " + m_First.name + " " + second.name);
        RenderTexture.ReleaseTemporary(m_First);
        RenderTexture.ReleaseTemporary(second);
        RenderTexture again = RenderTexture.GetTemporary(64, 64);
        Console.WriteLine("TemporaryTextures reused first " + (again == m_First));
        Console.WriteLine("TemporaryTextures created " + again.Create() + " " + again.IsCreated());
        RenderTexture.active = again;
        Console.WriteLine("TemporaryTextures active " + (RenderTexture.active == again));
        RenderTexture.active = null;
        RenderTexture.ReleaseTemporary(again);

        RenderTexture owned = new RenderTexture(256, 256, 16);
        Console.WriteLine("TemporaryTextures owned " + owned.depth + " " + owned.isPowerOfTwo + " " + owned.IsCreated());
        owned.Create();
        owned.width = 128;
        Console.WriteLine("TemporaryTextures owned width " + owned.width);
        owned.Release();
        owned.width = 128;
        Console.WriteLine("TemporaryTextures released width " + owned.width);
        RenderTexture.ReleaseTemporary(owned);
    }

    void Update()
    {
        ++m_Frames;
        if (m_Frames != 20)
            return;
        Console.WriteLine("TemporaryTextures first alive after 20 frames " + (m_First != null));
        RenderTexture fresh = RenderTexture.GetTemporary(64, 64);
        Console.WriteLine("TemporaryTextures fresh " + fresh.name);
    }
}
