using System;
using ZorvoEngine;

// Casts rays down onto a mesh collider made from the plane mesh, whose
// texture coordinates run from 0 to 1 over its ten units, and onto a box;
// and onto a terrain 32 units square whose corner stands at (20, 0, -10);
// reports the texture and lightmap coordinates each hit gives.
public class RaycastTexture : MonoBehaviour
{
    static string Describe(Vector2 v)
    {
        return v.x.ToString("F2") + " " + v.y.ToString("F2");
    }

    void Start()
    {
        GameObject.Find("Ground").GetComponent<Renderer>().lightmapTilingOffset = new Vector4(0.5f, 0.5f, 0.25f, 0.0f);
        RaycastHit hit;
        bool found = Physics.Raycast(new Vector3(2.2f, 5.0f, -1.4f), Vector3.down, out hit);
        Vector3 weights = hit.barycentricCoordinate;
        Console.WriteLine("RaycastTexture mesh " + found + " " + hit.collider.name + " uv " + Describe(hit.textureCoord) +
                          " uv2 " + Describe(hit.textureCoord2) + " " + Describe(hit.textureCoord2Alias) +
                          " lightmap " + Describe(hit.lightmapCoord) + " weights sum " +
                          (weights.x + weights.y + weights.z).ToString("F2") + " inside " +
                          (weights.x >= 0.0f && weights.y >= 0.0f && weights.z >= 0.0f));
        found = Physics.Raycast(new Vector3(-3.0f, 5.0f, 3.0f), Vector3.down, out hit);
        Console.WriteLine("RaycastTexture box " + found + " " + hit.collider.name + " uv " + Describe(hit.textureCoord) +
                          " weights " + Describe(new Vector2(hit.barycentricCoordinate.y, hit.barycentricCoordinate.z)));
        found = Physics.Raycast(new Vector3(28.0f, 50.0f, 14.0f), Vector3.down, out hit);
        Console.WriteLine("RaycastTexture terrain " + found + " " + hit.collider.name + " uv " + Describe(hit.textureCoord) +
                          " uv2 " + Describe(hit.textureCoord2));
        RaycastHit nothing = new RaycastHit();
        Console.WriteLine("RaycastTexture no collider uv " + Describe(nothing.textureCoord));
        Application.Quit();
    }
}
