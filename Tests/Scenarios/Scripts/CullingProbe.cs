using System;
using ZorvoEngine;

// Sits on the main camera's object. Tests boxes against the camera's frustum
// planes at the start; after a few frames enlarges the level's LOD group, so
// that its detailed level shows, and opens the door behind which a cube waits.
public class CullingProbe : MonoBehaviour
{
    int m_Frames;

    static string Format(Vector3 v)
    {
        return v.x + " " + v.y + " " + v.z;
    }

    void Start()
    {
        Plane[] planes = GeometryUtility.CalculateFrustumPlanes(Camera.main);
        bool ahead = GeometryUtility.TestPlanesAABB(planes, new Bounds(Vector3.zero, Vector3.one));
        bool behind = GeometryUtility.TestPlanesAABB(planes, new Bounds(new Vector3(0f, 0f, -20f), Vector3.one));
        bool anything = GeometryUtility.TestPlanesAABB(new Plane[0], new Bounds(new Vector3(0f, 0f, -20f), Vector3.one));
        Console.WriteLine("CullingProbe planes " + planes.Length + " ahead " + ahead + " behind " + behind + " none " +
                          anything + " near facing " + (planes[4].normal.z > 0.99f));

        LODGroup group = GameObject.Find("Levels").GetComponent<LODGroup>();
        Console.WriteLine("CullingProbe lod count " + group.lodCount + " size " + group.size + " reference " +
                          Format(group.localReferencePoint));

        GameObject door = GameObject.Find("Door");
        OcclusionArea area = door.GetComponent<OcclusionArea>();
        area.center = new Vector3(0f, 1f, 2f);
        Console.WriteLine("CullingProbe area " + Format(area.center) + " size " + Format(area.size));
        Console.WriteLine("CullingProbe door open " + door.GetComponent<OcclusionPortal>().open);
    }

    void Update()
    {
        ++m_Frames;
        if (m_Frames != 4)
            return;
        LODGroup group = GameObject.Find("Levels").GetComponent<LODGroup>();
        group.size = 4f;
        group.localReferencePoint = new Vector3(0f, 0f, 0.5f);
        OcclusionPortal portal = GameObject.Find("Door").GetComponent<OcclusionPortal>();
        portal.open = true;
        Console.WriteLine("CullingProbe changed size " + group.size + " reference " + Format(group.localReferencePoint) +
                          " door open " + portal.open);
    }
}
