using System;
using ZorvoEngine;

// Legs built from game objects, bent by the two leg solvers toward targets in
// and out of reach; prints each end bone's place beside its target.
public class LegReach : MonoBehaviour
{
    static string R(float value)
    {
        return value.ToString("R");
    }

    static Transform[] Chain(string name, Vector3[] joints)
    {
        Transform[] bones = new Transform[joints.Length];
        for (int i = 0; i < joints.Length; ++i)
        {
            bones[i] = new GameObject(name + i).transform;
            bones[i].position = joints[i];
            if (i > 0)
                bones[i].parent = bones[i - 1];
        }
        return bones;
    }

    static void Report(string what, Transform[] bones, Vector3 target)
    {
        string line = "leg " + what;
        foreach (Transform bone in bones)
        {
            Vector3 p = bone.position;
            line += " " + R(p.x) + " " + R(p.y) + " " + R(p.z);
        }
        Console.WriteLine(line + " target " + R(target.x) + " " + R(target.y) + " " + R(target.z));
    }

    static void Solve(string what, LegSolver solver, Vector3[] joints, Vector3 target)
    {
        Transform[] bones = Chain(what, joints);
        Report(what + " before", bones, target);
        solver.Solve(bones, target);
        Report(what + " after", bones, target);
    }

    void Start()
    {
        Vector3[] two = { new Vector3(0f, 2f, 0f), new Vector3(0f, 1f, 0.1f), new Vector3(0f, 0f, 0f) };
        Solve("two reach", new TwoBoneLegSolver(), two, new Vector3(0.3f, 0.5f, 0.4f));
        Solve("two stretch", new TwoBoneLegSolver(), two, new Vector3(0f, -3f, 1f));
        // Bent one way at both knees, as a leg curls.
        Vector3[] four = { new Vector3(0f, 2f, 0f), new Vector3(0f, 1.4f, 0.15f), new Vector3(0f, 0.8f, 0.15f), new Vector3(0f, 0.2f, 0f) };
        // One solver for all four chains: it carries nothing from one leg to the next.
        ChainBendLegSolver chainSolver = new ChainBendLegSolver();
        Solve("chain reach", chainSolver, four, new Vector3(0.2f, 0.9f, 0.3f));
        Solve("chain bend", chainSolver, four, new Vector3(0.1f, 1.5f, 0.2f));
        Solve("chain stretch", chainSolver, four, new Vector3(0f, -5f, 0f));
        // As far from the hip as the end already is: only the aim changes.
        Solve("chain aim", chainSolver, four, four[0] + Quaternion.AngleAxis(40f, new Vector3(0f, 0f, 1f)) * (four[3] - four[0]));
        // Solving the same leg every frame allocates nothing.
        Transform[] leg = Chain("chain frames", four);
        long before = GC.GetTotalMemory(false);
        for (int frame = 0; frame < 500; ++frame)
            chainSolver.Solve(leg, new Vector3(0.1f * (frame % 3), 0.9f + 0.1f * (frame % 5), 0.3f));
        Console.WriteLine("chain solver memory grew " + (GC.GetTotalMemory(false) - before) + " over 500 solves");
        Application.Quit();
    }
}
