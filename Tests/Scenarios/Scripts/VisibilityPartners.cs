using System;
using ZorvoEngine;

// Two trails that switch each other off when they leave the view, and three
// cubes that switch themselves off when they leave it. Time runs at ten frames
// a second; the trails move for five frames and then fade, the camera turns
// away from the cubes at frame 8.
public class VisibilityPartners : MonoBehaviour
{
    const string kColour =
        "Shader \"Scenario/Flat\" { Properties { _Color (\"Colour\", Color) = (1, 1, 1, 1) } " +
        "SubShader { Pass { Lighting Off Cull Off SetTexture [_Dummy] { constantColor [_Color] combine constant } } } }";

    GameObject m_Eye;
    GameObject[] m_Trails = new GameObject[2];

    TrailRenderer Trail(string name, float y)
    {
        GameObject holder = new GameObject(name);
        holder.transform.position = new Vector3(-1.5f, y, 0f);
        TrailRenderer trail = holder.AddComponent<TrailRenderer>();
        trail.time = 0.25f;
        trail.startWidth = 0.3f;
        trail.endWidth = 0.3f;
        trail.material = new Material(kColour);
        return trail;
    }

    void Start()
    {
        Time.captureFramerate = 10;
        m_Eye = new GameObject("Eye", typeof(Camera));
        m_Eye.transform.position = new Vector3(0f, 0f, -5f);
        TrailRenderer upper = Trail("Upper", 1f);
        TrailRenderer lower = Trail("Lower", -1f);
        upper.gameObject.AddComponent<PartnerSwitch>().partner = lower;
        lower.gameObject.AddComponent<PartnerSwitch>().partner = upper;
        m_Trails[0] = upper.gameObject;
        m_Trails[1] = lower.gameObject;
        for (int i = 0; i < 3; ++i)
        {
            GameObject cube = GameObject.CreatePrimitive(PrimitiveType.Cube);
            cube.name = "Cube" + i;
            cube.transform.position = new Vector3(i - 1f, 0f, 0f);
            cube.transform.localScale = new Vector3(0.5f, 0.5f, 0.5f);
            cube.AddComponent<SelfSwitch>();
        }
    }

    void Update()
    {
        if (Time.frameCount <= 5)
            foreach (GameObject trail in m_Trails)
                trail.transform.position += new Vector3(0.25f, 0f, 0f);
        if (Time.frameCount == 8)
            m_Eye.transform.rotation = Quaternion.Euler(0f, 180f, 0f);
        if (Time.frameCount == 15)
            Console.WriteLine("VisibilityPartners still running at frame 15");
    }
}

public class PartnerSwitch : MonoBehaviour
{
    public Renderer partner;

    void OnBecameVisible()
    {
        Console.WriteLine("VisibilityPartners seen " + name);
    }

    void OnBecameInvisible()
    {
        Console.WriteLine("VisibilityPartners left " + name + " switching off " + partner.name);
        partner.enabled = false;
    }
}

public class SelfSwitch : MonoBehaviour
{
    void OnBecameInvisible()
    {
        Console.WriteLine("VisibilityPartners hidden " + name + " at frame " + Time.frameCount);
        renderer.enabled = false;
    }
}
