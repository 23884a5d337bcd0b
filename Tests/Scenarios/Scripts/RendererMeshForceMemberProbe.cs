using System;
using ZorvoEngine;

// Hands a line renderer, a projector, a mesh and a constant force values they cannot use, one call at a time
// between marker lines, and prints what each left behind.
public class RendererMeshForceMemberProbe : MonoBehaviour
{
    static void Step(string name, Func<string> call)
    {
        Debug.Log("RendererMeshForceMemberProbe begin " + name);
        string result;
        try
        {
            result = call();
        }
        catch (Exception e)
        {
            result = "threw " + e.GetType().Name;
        }
        Debug.Log("RendererMeshForceMemberProbe end " + name + " " + result);
    }

    void Start()
    {
        LineRenderer line = new GameObject("Line").AddComponent<LineRenderer>();
        Step("width", () => { line.SetWidth(float.NaN, 2); return "done"; });
        Step("position", () => { line.SetPosition(1, new Vector3(float.PositiveInfinity, 0, 0)); return "done"; });
        Step("colors", () => { line.SetColors(new Color(float.NaN, 0, 0, 1), Color.white); return "done"; });

        Projector projector = new GameObject("Lamp").AddComponent<Projector>();
        Step("projectorfov", () => { projector.fieldOfView = 200; return projector.fieldOfView.ToString(); });
        Step("projectoraspect", () => { projector.aspectRatio = 0; return projector.aspectRatio.ToString(); });
        Step("projectornear", () => { projector.nearClipPlane = float.NaN; return (projector.nearClipPlane > 0).ToString(); });
        Step("projectorsize", () => { projector.orthographicSize = -5; return projector.orthographicSize.ToString(); });

        Mesh mesh = new Mesh();
        mesh.name = "Probed";
        mesh.vertices = new Vector3[] { new Vector3(0, 0, 0), new Vector3(1, 0, 0), new Vector3(0, 1, 0) };
        Step("tangents", () =>
        {
            mesh.tangents = new Vector4[] { new Vector4(1, 0, 0, 1), new Vector4(float.NaN, 0, 0, 1), new Vector4(1, 0, 0, 1) };
            return mesh.tangents.Length.ToString();
        });
        Step("bindposes", () =>
        {
            Matrix4x4 pose = Matrix4x4.identity;
            pose.m03 = float.NegativeInfinity;
            mesh.bindposes = new Matrix4x4[] { pose };
            return mesh.bindposes.Length.ToString();
        });
        Step("boneweights", () =>
        {
            BoneWeight weight = new BoneWeight();
            weight.weight0 = -1;
            mesh.boneWeights = new BoneWeight[] { weight, weight, weight };
            return mesh.boneWeights.Length.ToString();
        });
        Step("bounds", () =>
        {
            mesh.bounds = new Bounds(Vector3.zero, new Vector3(-1, 1, 1));
            return (mesh.bounds.size.x >= 0).ToString();
        });

        GameObject pushed = new GameObject("Pushed");
        pushed.AddComponent<Rigidbody>();
        ConstantForce push = pushed.AddComponent<ConstantForce>();
        Step("force", () => { push.force = new Vector3(0, 1e30f, 0); return push.force.y.ToString(); });
        Step("torque", () => { push.relativeTorque = new Vector3(float.NaN, 0, 0); return push.relativeTorque.x.ToString(); });
    }
}
