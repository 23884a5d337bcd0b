using System;
using ZorvoEngine;

// Gives the cloths "Guarded" and "Loose" one mesh of two square sheets, one
// half a unit above the other, with self-collision on the first only; once
// they have fallen onto the floor it reports how far the upper sheet of each
// lies above its lower sheet, and quits.
public class ClothSelfCollision : MonoBehaviour
{
    const int Side = 9;
    int frames;

    static Mesh TwoSheets()
    {
        Vector3[] vertices = new Vector3[2 * Side * Side];
        int[] triangles = new int[2 * 6 * (Side - 1) * (Side - 1)];
        int t = 0;
        for (int layer = 0; layer < 2; layer++)
        {
            int first = layer * Side * Side;
            for (int row = 0; row < Side; row++)
                for (int column = 0; column < Side; column++)
                    vertices[first + row * Side + column] =
                        new Vector3(column * 2f / (Side - 1) - 1f, 0.2f + 0.5f * layer, row * 2f / (Side - 1) - 1f);
            for (int row = 0; row < Side - 1; row++)
                for (int column = 0; column < Side - 1; column++)
                {
                    int i = first + row * Side + column;
                    foreach (int corner in new int[] { i, i + Side, i + 1, i + 1, i + Side, i + Side + 1 })
                        triangles[t++] = corner;
                }
        }
        Mesh mesh = new Mesh();
        mesh.vertices = vertices;
        mesh.triangles = triangles;
        return mesh;
    }

    void Start()
    {
        Mesh mesh = TwoSheets();
        foreach (string name in new string[] { "Guarded", "Loose" })
        {
            InteractiveCloth cloth = GameObject.Find(name).GetComponent<InteractiveCloth>();
            cloth.thickness = 0.1f;
            cloth.selfCollision = name == "Guarded";
            cloth.mesh = mesh;
        }
    }

    void Update()
    {
        if (++frames != 120)
            return;
        foreach (string name in new string[] { "Guarded", "Loose" })
        {
            InteractiveCloth cloth = GameObject.Find(name).GetComponent<InteractiveCloth>();
            Vector3[] vertices = cloth.vertices;
            int half = vertices.Length / 2;
            float lower = 0f, upper = 0f;
            for (int i = 0; i < half; i++)
            {
                lower += vertices[i].y / half;
                upper += vertices[half + i].y / half;
            }
            Console.WriteLine("ClothSelfCollision " + name + " self " + cloth.selfCollision + " vertices " + vertices.Length +
                              " lower " + lower.ToString("F3") + " gap " + (upper - lower).ToString("F3"));
        }
        Application.Quit();
    }
}
