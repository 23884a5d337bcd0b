using System;
using ZorvoEngine;

// Hands meshes, agents, objects, materials and services calls no script
// should make, one at a time between marker lines, and prints what each left.
public class ReaderValueProbe : MonoBehaviour
{
    static void Step(string name, Func<string> call)
    {
        Debug.Log("ReaderValueProbe begin " + name);
        string result;
        try
        {
            result = call();
        }
        catch (Exception e)
        {
            result = "threw " + e.GetType().Name;
        }
        Debug.Log("ReaderValueProbe end " + name + " " + result);
    }

    static Mesh Triangle()
    {
        Mesh mesh = new Mesh();
        mesh.name = "Tri";
        mesh.vertices = new Vector3[] { Vector3.zero, Vector3.up, Vector3.right };
        mesh.triangles = new int[] { 0, 1, 2 };
        return mesh;
    }

    void Start()
    {
        Step("settriangles", () => { Mesh m = Triangle(); m.SetTriangles(null, 0); return m.triangles.Length.ToString(); });
        Step("colors", () =>
        {
            Mesh m = Triangle();
            m.colors = new Color[] { Color.red, Color.red, Color.red };
            m.colors = new Color[] { new Color(float.NaN, 0, 0, 1), Color.red, Color.red };
            return m.colors[0].r.ToString();
        });
        Step("combine", () => { Mesh m = Triangle(); m.CombineMeshes(null); return m.vertexCount.ToString(); });

        NavMeshAgent agent = GetComponent<NavMeshAgent>();
        Step("layercost", () => { NavMesh.SetLayerCost(0, 2); NavMesh.SetLayerCost(0, float.NaN); return NavMesh.GetLayerCost(0).ToString(); });
        Step("agentspeed", () => { agent.speed = 2; agent.speed = float.NaN; return agent.speed.ToString(); });
        Step("agentradius", () => { agent.radius = 0.5f; agent.radius = -1; return agent.radius.ToString(); });
        Step("stopdistance", () => { agent.stoppingDistance = 1; agent.stoppingDistance = float.NaN; return agent.stoppingDistance.ToString(); });

        Step("targetfps", () => { Application.targetFrameRate = int.MaxValue; return Application.targetFrameRate.ToString(); });
        Step("targetfpsneg", () => { Application.targetFrameRate = -5; return Application.targetFrameRate.ToString(); });
        Step("resolution", () => { Screen.SetResolution(100000, 100000, true); return "done"; });
        Step("quality", () => { QualitySettings.SetQualityLevel(99); return QualitySettings.GetQualityLevel().ToString(); });

        Camera cam = GetComponent<Camera>();
        Step("projection", () =>
        {
            cam.projectionMatrix = Matrix4x4.identity;
            Matrix4x4 bad = Matrix4x4.identity;
            bad[0, 0] = float.NaN;
            cam.projectionMatrix = bad;
            return cam.projectionMatrix[0, 0].ToString();
        });
        Step("worldtocamera", () => { cam.worldToCameraMatrix = Matrix4x4.zero; return cam.worldToCameraMatrix[0, 0].ToString(); });

        Step("destroynan", () => { GameObject g = new GameObject("Doomed"); Destroy(g, float.NaN); return "done"; });
        Step("addcomponent", () => (gameObject.AddComponent((Type)null) == null).ToString());
        Step("getcomponent", () => (gameObject.GetComponent((Type)null) == null).ToString());
        Step("primitive", () => (GameObject.CreatePrimitive((PrimitiveType)77) == null).ToString());

        Step("prefskey", () => { PlayerPrefs.SetString(null, "v"); return PlayerPrefs.GetString("", "none"); });
        Step("prefsfloat", () => { PlayerPrefs.SetFloat("f", float.NaN); return PlayerPrefs.GetFloat("f", 7).ToString(); });
        Step("prefssurrogate", () => {
            PlayerPrefs.SetString("u", "kept");
            string refusal = "taken";
            try { PlayerPrefs.SetString("u", "\ud800x"); } catch (PlayerPrefsWriteException e) { refusal = e.GetType().Name; }
            return refusal + " " + PlayerPrefs.GetString("u", "none");
        });

        Material mat = new Material("Shader \"Probe/Plain\" { Properties { _Color (\"Colour\", Color) = (1, 1, 1, 1) _Shine (\"Shine\", Float) = 1 _MainTex (\"Base\", 2D) = \"white\" {} } SubShader { Pass { Color [_Color] } } }");
        mat.name = "Plain";
        Step("setcolor", () => { mat.SetColor("_Color", new Color(float.NaN, 0, 0, 1)); return mat.GetColor("_Color").r.ToString(); });
        Step("setfloatnull", () => { mat.SetFloat(null, 3); return "done"; });
        Step("setfloatnan", () => { mat.SetFloat("_Shine", float.NaN); return mat.GetFloat("_Shine").ToString(); });
        Step("texscale", () => { mat.SetTextureScale("_MainTex", new Vector2(float.NaN, 1)); return mat.GetTextureScale("_MainTex").x.ToString(); });
        Step("renderqueue", () => { mat.renderQueue = -100000; return mat.renderQueue.ToString(); });
        Step("globalfloat", () => { Shader.SetGlobalFloat("_Probe", float.NaN); return "done"; });
        Step("lerp", () =>
        {
            Material other = new Material(mat);
            mat.Lerp(mat, other, float.NaN);
            return mat.GetColor("_Color").r.ToString();
        });

        Step("movie", () => Handheld.PlayFullScreenMovie(null, Color.black, FullScreenMovieControlMode.Full).ToString());
        Step("location", () => { Input.location.Start(float.NaN, float.NaN); return Input.location.status.ToString(); });
        Step("blit", () => { Graphics.Blit(null, (RenderTexture)null); return "done"; });
        Step("smooth", () =>
        {
            AnimationCurve curve = new AnimationCurve(new Keyframe(0, 0), new Keyframe(1, 1), new Keyframe(2, 0));
            curve.SmoothTangents(1, float.NaN);
            return curve.keys[1].inSlope.ToString();
        });
    }
}
