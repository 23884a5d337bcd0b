using System;
using System.Collections;
using ZorvoEngine;

// Hands time, scheduling, camera, joint and network members values they cannot use, one call at a time
// between marker lines, and prints what each left behind.
public class MemberRuleProbe : MonoBehaviour
{
    static void Step(string name, Func<string> call)
    {
        Debug.Log("MemberRuleProbe begin " + name);
        string result;
        try
        {
            result = call();
        }
        catch (Exception e)
        {
            result = "threw " + e.GetType().Name;
        }
        Debug.Log("MemberRuleProbe end " + name + " " + result);
    }

    void Once() {}

    IEnumerator WaitNotANumber()
    {
        yield return new WaitForSeconds(float.NaN);
    }

    void Start()
    {
        Step("timescale", () => { Time.timeScale = -1; float kept = Time.timeScale; Time.timeScale = 1; return kept.ToString(); });
        Step("capture", () => { Time.captureFramerate = -5; int kept = Time.captureFramerate; Time.captureFramerate = 0; return kept.ToString(); });
        Step("invokenan", () => { Invoke("Once", float.NaN); return IsInvoking("Once").ToString(); });
        Step("invokezero", () => { InvokeRepeating("Once", 0, 0); CancelInvoke("Once"); return "done"; });
        Step("waitnan", () => { StartCoroutine(WaitNotANumber()); return "started"; });
        Step("port", () => { MasterServer.port = -1; return (MasterServer.port >= 0).ToString(); });

        Camera eye = new GameObject("Eye").AddComponent<Camera>();
        Step("fov", () => { eye.fieldOfView = 200; return eye.fieldOfView.ToString(); });
        Step("fovzero", () => { eye.fieldOfView = 0; return eye.fieldOfView.ToString(); });
        Step("aspect", () => { eye.aspect = 0; return (eye.aspect > 0).ToString(); });
        Step("clearflags", () => { eye.clearFlags = (CameraClearFlags)77; return ((int)eye.clearFlags).ToString(); });

        GameObject hinged = new GameObject("Hinged");
        hinged.AddComponent<Rigidbody>();
        HingeJoint hinge = hinged.AddComponent<HingeJoint>();
        Step("limits", () =>
        {
            JointLimits limits = hinge.limits;
            limits.min = float.NaN;
            hinge.limits = limits;
            return hinge.limits.min.ToString();
        });
        Step("breakforce", () => { hinge.breakForce = -5; return hinge.breakForce.ToString(); });
        Step("anchor", () => { hinge.anchor = new Vector3(1e30f, 0, 0); return hinge.anchor.x.ToString(); });
    }
}
