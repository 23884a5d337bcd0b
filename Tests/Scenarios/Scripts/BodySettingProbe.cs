using System;
using ZorvoEngine;

// Hands bodies, colliders, joints, the physics and network settings and the
// GUI numbers no script should give, one at a time between marker lines, and
// prints what each member holds afterwards.
public class BodySettingProbe : MonoBehaviour
{
    Rigidbody body;

    static void Step(string name, Func<string> call)
    {
        Debug.Log("BodySettingProbe begin " + name);
        string result;
        try
        {
            result = call();
        }
        catch (Exception e)
        {
            result = "threw " + e.GetType().Name;
        }
        Debug.Log("BodySettingProbe end " + name + " " + result);
    }

    void Start()
    {
        body = gameObject.AddComponent<Rigidbody>();
        body.useGravity = false;
        CapsuleCollider capsule = gameObject.AddComponent<CapsuleCollider>();
        HingeJoint hinge = gameObject.AddComponent<HingeJoint>();
        GameObject walker = new GameObject("Walker");
        CharacterController controller = walker.AddComponent<CharacterController>();

        Step("sleepvelocity", () => { body.sleepVelocity = 0.5f; body.sleepVelocity = float.NaN; return body.sleepVelocity.ToString(); });
        Step("sleepvelocityneg", () => { body.sleepVelocity = 0.5f; body.sleepVelocity = -1; return body.sleepVelocity.ToString(); });
        Step("sleepangular", () => { body.sleepAngularVelocity = 0.5f; body.sleepAngularVelocity = -1; return body.sleepAngularVelocity.ToString(); });
        Step("maxangular", () => { body.maxAngularVelocity = 7; body.maxAngularVelocity = -3; return body.maxAngularVelocity.ToString(); });
        Step("physicssleep", () => { Physics.sleepVelocity = 0.5f; Physics.sleepVelocity = float.NaN; return Physics.sleepVelocity.ToString(); });
        Step("physicssleepangular", () => { Physics.sleepAngularVelocity = 0.5f; Physics.sleepAngularVelocity = float.PositiveInfinity; return Physics.sleepAngularVelocity.ToString(); });
        Step("physicsmaxangular", () => { Physics.maxAngularVelocity = 7; Physics.maxAngularVelocity = float.NaN; return Physics.maxAngularVelocity.ToString(); });
        Step("explosion", () =>
        {
            body.velocity = Vector3.zero;
            body.AddExplosionForce(10, transform.position + Vector3.right, float.NaN);
            return body.velocity.magnitude.ToString();
        });
        Step("capsuleradius", () => { capsule.radius = 0.5f; capsule.radius = -3; return capsule.radius.ToString(); });
        Step("capsuleheight", () => { capsule.height = 2; capsule.height = float.NaN; return capsule.height.ToString(); });
        Step("move", () =>
        {
            Vector3 before = walker.transform.position;
            controller.Move(new Vector3(float.NaN, 0, 0));
            return (walker.transform.position == before).ToString();
        });
        Step("hingeself", () => { hinge.connectedBody = body; return (hinge.connectedBody == null).ToString(); });
        Step("levelprefix", () => { Network.SetLevelPrefix(3); Network.SetLevelPrefix(-100000); return "done"; });
        Step("minimumviewids", () =>
        {
            Network.minimumAllocatableViewIDs = 60;
            Network.minimumAllocatableViewIDs = -5;
            return Network.minimumAllocatableViewIDs.ToString();
        });
        Step("guicolor", () => { GUI.color = Color.red; GUI.color = new Color(float.NaN, 0, 0, 1); return GUI.color.r.ToString(); });
        Step("guibackground", () =>
        {
            GUI.backgroundColor = Color.red;
            GUI.backgroundColor = new Color(0, float.PositiveInfinity, 0, 1);
            return GUI.backgroundColor.g.ToString();
        });
        Step("guicontent", () => { GUI.contentColor = Color.red; GUI.contentColor = new Color(0, 0, 0, float.NaN); return GUI.contentColor.a.ToString(); });
        Step("fontsize", () => { GUIStyle style = new GUIStyle(); style.fontSize = 12; style.fontSize = -5; return style.fontSize.ToString(); });
    }

    int guiEvents;

    // A label at no position and a layout width that is no number, in the
    // layout and repaint events of two frames: each is said once a run.
    void OnGUI()
    {
        EventType type = Event.current.type;
        if (guiEvents >= 4 || (type != EventType.Layout && type != EventType.Repaint))
            return;
        string name = (guiEvents < 2 ? "guifirst" : "guiagain") + (type == EventType.Layout ? "layout" : "repaint");
        guiEvents++;
        Step(name, () =>
        {
            GUI.Label(new Rect(float.NaN, 0, 100, 20), "no position");
            GUIAutoLayout.Label("no width", GUIAutoLayout.FixedWidth(float.NaN));
            float width = GUILayoutUtility.LastReservedRect().width;
            return "width finite " + !(float.IsNaN(width) || float.IsInfinity(width));
        });
    }
}
