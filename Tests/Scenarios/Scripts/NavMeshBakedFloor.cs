using System;
using ZorvoEngine;

// Asks the navigation mesh the content tool baked from the level's floor mesh
// where the floor is and how to cross it.
public class NavMeshBakedFloor : MonoBehaviour
{
    static string Format(Vector3 v)
    {
        return v.x.ToString("F3") + " " + v.y.ToString("F3") + " " + v.z.ToString("F3");
    }

    void Start()
    {
        NavMeshHit hit;
        bool found = NavMesh.SamplePosition(new Vector3(3, 1, 7), out hit, 2, -1);
        Console.WriteLine("NavMeshBakedFloor sample " + found + " " + Format(hit.position));
        Console.WriteLine("NavMeshBakedFloor beyond " + NavMesh.SamplePosition(new Vector3(20, 0, 20), out hit, 2, -1));
        NavMeshPath path = new NavMeshPath();
        bool planned = NavMesh.CalculatePath(new Vector3(1, 0, 1), new Vector3(9, 0, 9), -1, path);
        Console.WriteLine("NavMeshBakedFloor path " + planned + " " + path.status + " corners " + path.corners.Length);
    }
}
