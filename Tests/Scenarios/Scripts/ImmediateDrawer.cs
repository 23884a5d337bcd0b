using System;
using ZorvoEngine;

// Sits on the main camera. Says what the screen and the quality levels are
// and changes the level; every frame queues the bundle's quad in red for the
// cameras, and after the camera has drawn, covers the top-right corner of
// the screen with a green quad in immediate mode.
public class ImmediateDrawer : MonoBehaviour
{
    Mesh m_Quad;
    Material m_Red;
    Material m_Green;

    void Start()
    {
        m_Quad = (Mesh)Resources.Load("quad", typeof(Mesh));
        m_Red = (Material)Resources.Load("red", typeof(Material));
        m_Green = (Material)Resources.Load("green", typeof(Material));
        Console.WriteLine("ImmediateDrawer screen " + Screen.width + "x" + Screen.height + " dpi " + Screen.dpi +
                          " orientation " + Screen.orientation);
        Console.WriteLine("ImmediateDrawer quality " + string.Join(",", QualitySettings.names) + " level " +
                          QualitySettings.GetQualityLevel());
        QualitySettings.SetQualityLevel(1, false);
        QualitySettings.IncreaseLevel();
        Console.WriteLine("ImmediateDrawer quality now " + QualitySettings.GetQualityLevel() + " " +
                          QualitySettings.names[QualitySettings.GetQualityLevel()]);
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
    }
}
