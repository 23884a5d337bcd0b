using System;
using System.Collections;
using ZorvoEngine;

// Sits on the main camera. Says what the screen and the quality levels are
// and changes the level; every frame queues the bundle's quad in red for the
// cameras, and after the camera has drawn, covers the top-right corner of
// the screen with a green quad in immediate mode, draws the bundle's quad in
// green at once near the top-left corner, fills the bottom-left sixteenth
// with yellow through a material blit and clears a strip on the left with
// the red material as a skybox. Once, at the end of a
// frame, copies a magenta texture into a render texture and reads it back,
// does the same with a multi-tap blit of the yellow material, then sets render targets from buffers, the wrong ways first.
public class ImmediateDrawer : MonoBehaviour
{
    Mesh m_Quad;
    Material m_Red;
    Material m_Green;
    Material m_Yellow;
    bool m_BadPassTried;

    void Start()
    {
        m_Quad = (Mesh)Resources.Load("quad", typeof(Mesh));
        m_Red = (Material)Resources.Load("red", typeof(Material));
        m_Green = (Material)Resources.Load("green", typeof(Material));
        m_Yellow = (Material)Resources.Load("yellow", typeof(Material));
        Console.WriteLine("ImmediateDrawer screen " + Screen.width + "x" + Screen.height + " dpi " + Screen.dpi +
                          " orientation " + Screen.orientation);
        Console.WriteLine("ImmediateDrawer quality " + string.Join(",", QualitySettings.names) + " level " +
                          QualitySettings.GetQualityLevel());
        QualitySettings.SetQualityLevel(1, false);
        QualitySettings.IncreaseLevel();
        Console.WriteLine("ImmediateDrawer quality now " + QualitySettings.GetQualityLevel() + " " +
                          QualitySettings.names[QualitySettings.GetQualityLevel()]);
        StartCoroutine(CopyThroughBlit());
    }

    IEnumerator CopyThroughBlit()
    {
        yield return new WaitForEndOfFrame();
        Texture2D source = new Texture2D(2, 2, TextureFormat.RGB24, false);
        source.SetPixels(new Color[] { Color.magenta, Color.magenta, Color.magenta, Color.magenta });
        source.Apply();
        RenderTexture target = new RenderTexture(4, 4, 0);
        Graphics.Blit(source, target);
        Texture2D read = new Texture2D(4, 4, TextureFormat.RGB24, false);
        read.ReadPixels(new Rect(0, 0, 4, 4), 0, 0);
        RenderTexture.active = null;
        Color32 pixel = read.GetPixel(2, 2);
        Console.WriteLine("ImmediateDrawer copied " + pixel.r + " " + pixel.g + " " + pixel.b);
        Graphics.BlitMultiTap(source, target, m_Yellow, new Vector2(1f, 0f), new Vector2(0f, 1f));
        read.ReadPixels(new Rect(0, 0, 4, 4), 0, 0);
        RenderTexture.active = null;
        pixel = read.GetPixel(2, 2);
        Console.WriteLine("ImmediateDrawer multi-tap " + pixel.r + " " + pixel.g + " " + pixel.b);

        RenderBuffer screen = Graphics.activeDepthBuffer;
        Graphics.SetRenderTarget(new RenderBuffer[5], screen);
        Graphics.SetRenderTarget(new RenderBuffer[0], screen);
        Graphics.SetRenderTarget(target.colorBuffer, screen);
        Graphics.SetRenderTarget(screen, target.depthBuffer);
        Console.WriteLine("ImmediateDrawer refused targets leave the screen " + (RenderTexture.active == null));
        Graphics.SetRenderTarget(new RenderBuffer[] { target.colorBuffer }, target.depthBuffer);
        Console.WriteLine("ImmediateDrawer buffers target the texture " + (RenderTexture.active == target));
        Graphics.SetRenderTarget((RenderTexture)null);
        Console.WriteLine("ImmediateDrawer back on the screen " + (RenderTexture.active == null));
    }

    void Update()
    {
        // Half a unit each way about the origin, in front of the camera.
        Graphics.DrawMesh(m_Quad, Matrix4x4.TRS(Vector3.zero, Quaternion.identity, new Vector3(0.5f, 0.5f, 1f)),
                          m_Red, 0);
    }

    void OnPostRender()
    {
        m_Green.SetPass(0);
        GL.PushMatrix();
        GL.LoadOrtho();
        GL.Begin(GL.QUADS);
        GL.Color(new Color(0f, 1f, 0f, 1f));
        GL.Vertex3(0.75f, 0.75f, 0f);
        GL.Vertex3(0.75f, 1f, 0f);
        GL.Vertex3(1f, 1f, 0f);
        GL.Vertex3(1f, 0.75f, 0f);
        GL.End();
        GL.PopMatrix();
        Graphics.DrawMesh(m_Quad, Matrix4x4.TRS(new Vector3(-1.2f, 1.8f, 0f), Quaternion.identity,
                                                new Vector3(0.25f, 0.25f, 1f)));

        GL.Viewport(new Rect(0, Screen.height * 3 / 8, Screen.width / 4, Screen.height / 4));
        RenderSettings.skybox = m_Red;
        GL.ClearWithSkybox(true, camera);
        RenderSettings.skybox = null;
        GL.Viewport(new Rect(0, 0, Screen.width / 4, Screen.height / 4));
        Graphics.Blit(null, m_Yellow);
        if (!m_BadPassTried)
        {
            m_BadPassTried = true;
            Graphics.Blit(null, m_Yellow, 3);
            Console.WriteLine("ImmediateDrawer blit with a bad pass returned");
        }
    }
}
