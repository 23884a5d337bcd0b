using System;
using ZorvoEngine;

// Asks the level's navigation mesh for a path, a raycast, a sampled position
// and the closest edge, and prints the answers for the test to check.
public class NavMeshQueries : MonoBehaviour
{
    static string Format(Vector3 v)
    {
        return v.x.ToString("F3") + " " + v.y.ToString("F3") + " " + v.z.ToString("F3");
    }

    static string Format(NavMeshHit hit)
    {
        return hit.hit + " " + Format(hit.position) + " normal " + Format(hit.normal) + " distance " + hit.distance.ToString("F3") + " mask " + hit.mask;
    }

    void Start()
    {
        NavMeshPath path = new NavMeshPath();
        Console.WriteLine("NavMeshQueries new path " + path.status + " corners " + path.corners.Length);

        bool planned = NavMesh.CalculatePath(new Vector3(2, 0, 5), new Vector3(8, 0, 5), -1, path);
        Vector3[] corners = path.corners;
        Console.WriteLine("NavMeshQueries path " + planned + " " + path.status + " corners " + corners.Length);
        for (int i = 0; i < corners.Length; ++i)
            Console.WriteLine("NavMeshQueries corner " + i + " " + Format(corners[i]));
        Console.WriteLine("NavMeshQueries corners kept " + ReferenceEquals(corners, path.corners));
        NavMesh.CalculatePath(new Vector3(2, 0, 5), new Vector3(2, 0, 9), -1, path);
        Console.WriteLine("NavMeshQueries replanned " + !ReferenceEquals(corners, path.corners) + " corners " + path.corners.Length);
        Console.WriteLine("NavMeshQueries off the mesh " + NavMesh.CalculatePath(new Vector3(50, 0, 50), new Vector3(8, 0, 5), -1, path) + " " + path.status);

        NavMeshHit hit;
        Console.WriteLine("NavMeshQueries raycast " + NavMesh.Raycast(new Vector3(2, 0, 5), new Vector3(8, 0, 5), out hit, -1) + " " + Format(hit));
        Console.WriteLine("NavMeshQueries clear raycast " + NavMesh.Raycast(new Vector3(1, 0, 9), new Vector3(9, 0, 9), out hit, -1) + " " + Format(hit));
        Console.WriteLine("NavMeshQueries sample " + NavMesh.SamplePosition(new Vector3(2, 0.5f, 5), out hit, 1, -1) + " " + Format(hit));
        Console.WriteLine("NavMeshQueries far sample " + NavMesh.SamplePosition(new Vector3(50, 0, 50), out hit, 1, -1) + " " + Format(hit));
        Console.WriteLine("NavMeshQueries edge " + NavMesh.FindClosestEdge(new Vector3(3, 0, 5), out hit, -1) + " " + Format(hit));

        Console.WriteLine("NavMeshQueries layer Jump " + NavMesh.GetNavMeshLayerFromName("Jump") + " Mud " + NavMesh.GetNavMeshLayerFromName("Mud") + " none " + NavMesh.GetNavMeshLayerFromName("Nowhere"));
        NavMesh.SetLayerCost(3, 4.5f);
        Console.WriteLine("NavMeshQueries cost " + NavMesh.GetLayerCost(3).ToString("F2") + " out of range " + NavMesh.GetLayerCost(32).ToString("F2"));
        NavMeshHit flags = new NavMeshHit();
        flags.hit = true;
        Console.WriteLine("NavMeshQueries hit flag " + flags.hit);
        try
        {
            NavMesh.CalculatePath(Vector3.zero, Vector3.one, -1, null);
        }
        catch (NullReferenceException)
        {
            Console.WriteLine("NavMeshQueries null path raises");
        }
    }
}
