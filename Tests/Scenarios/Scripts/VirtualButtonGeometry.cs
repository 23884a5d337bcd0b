using System;
using ZorvoEngine;

// A virtual button below an image target of scale 2, with no data set: how
// the button sits on its target, the area it computes, when it would send
// the area (each attempt logs that the button has no data set) and what its
// listeners hear. Also the image target's size and data-set name rules.
public class VirtualButtonGeometry : MonoBehaviour, IVirtualButtonListener
{
    int m_Frame;
    ImageTargetBehaviour m_Target;
    VirtualButtonBehaviour m_Button;

    public void OnButtonPressed(VirtualButtonBehaviour button)
    {
        Console.WriteLine("pressed " + button.VirtualButtonName);
    }

    public void OnButtonReleased(VirtualButtonBehaviour button)
    {
        Console.WriteLine("released " + button.VirtualButtonName);
    }

    static string Text(Vector2 point)
    {
        return point.x.ToString("F3") + " " + point.y.ToString("F3");
    }

    static string Text(Vector3 point)
    {
        return point.x.ToString("F3") + " " + point.y.ToString("F3") + " " + point.z.ToString("F3");
    }

    void Start()
    {
        GameObject target = new GameObject("target");
        m_Target = target.AddComponent<ImageTargetBehaviour>();
        target.transform.localScale = new Vector3(2f, 2f, 2f);
        GameObject button = new GameObject("button");
        button.transform.parent = target.transform;
        button.transform.localPosition = new Vector3(0.2f, 0.5f, -0.1f);
        button.transform.localScale = new Vector3(0.1f, 0.1f, 0.2f);
        m_Button = button.AddComponent<VirtualButtonBehaviour>();
        m_Button.VirtualButtonName = "press";
        m_Button.RegisterListener(this);
    }

    void Update()
    {
        m_Frame++;
        if (m_Frame == 3)
            ReportPlacement();
        else if (m_Frame == 4)
            MoveButton(0.0005f, "small");
        else if (m_Frame == 6)
            MoveButton(0.01f, "far");
        else if (m_Frame == 8)
        {
            Console.WriteLine("moved");
            ReportPresses();
            ReportOtherObjects();
        }
    }

    void ReportPlacement()
    {
        Console.WriteLine("found target " + (m_Button.GetImageTargetBehaviour() == m_Target));
        Console.WriteLine("on target " + Text(m_Button.transform.localPosition));
        Vector2 leftTop, rightBottom;
        bool corners = m_Button.CalculateCorners(out leftTop, out rightBottom);
        Console.WriteLine("corners " + corners + " " + Text(leftTop) + " " + Text(rightBottom));

        VirtualButtonBehaviour fitted = new GameObject("fitted").AddComponent<VirtualButtonBehaviour>();
        fitted.transform.parent = m_Target.transform;
        Vector2 a = new Vector2(-0.4f, 0.3f), b = new Vector2(0.2f, -0.1f);
        bool fit = fitted.FitTransformToArea(a, b);
        fitted.CalculateCorners(out leftTop, out rightBottom);
        Console.WriteLine("fitted " + fit + " " + Text(leftTop) + " " + Text(rightBottom) + " scale " +
                          Text(fitted.transform.localScale));
    }

    // Along the target's x, in its local units: the target's scale of 2
    // doubles the move of the area, whose threshold is 0.002.
    void MoveButton(float distance, string name)
    {
        Console.WriteLine("moving " + name);
        m_Button.transform.localPosition += new Vector3(distance, 0f, 0f);
    }

    void ReportPresses()
    {
        m_Button.OnTrackerUpdated(true);
        m_Button.OnTrackerUpdated(true);
        Console.WriteLine("pressed state " + m_Button.Pressed);
        m_Button.OnTrackerUpdated(false);
        m_Button.OnTrackerUpdated(true);
        m_Button.enabled = false;
        Console.WriteLine("disabled pressed state " + m_Button.Pressed);
        m_Button.OnTrackerUpdated(true);
        Console.WriteLine("while disabled " + m_Button.Pressed);
        Console.WriteLine("equal " + VirtualButtonBehaviour.AreEqual(new Vector2(0f, 0f), new Vector2(0.001f, 0f), 0.001f) +
                          " " + VirtualButtonBehaviour.AreEqual(new Vector2(0f, 0f), new Vector2(0.0009f, -0.0009f), 0.001f));
    }

    void ReportOtherObjects()
    {
        VirtualButtonBehaviour loose = new GameObject("loose").AddComponent<VirtualButtonBehaviour>();
        Vector2 leftTop, rightBottom;
        Console.WriteLine("loose " + (loose.GetImageTargetBehaviour() == null) + " " +
                          loose.CalculateCorners(out leftTop, out rightBottom) + " " + Text(leftTop) + " " +
                          Text(rightBottom) + " fits " + loose.FitTransformToArea(leftTop, rightBottom) + " pose " +
                          loose.UpdatePose());

        // A button below a stretched child of the target: the child is made
        // uniform and the button sits at its centre.
        GameObject holder = new GameObject("holder");
        holder.transform.parent = m_Target.transform;
        holder.transform.localPosition = new Vector3(0.1f, 0f, 0.1f);
        holder.transform.localScale = new Vector3(1f, 3f, 1f);
        VirtualButtonBehaviour held = new GameObject("held").AddComponent<VirtualButtonBehaviour>();
        held.transform.parent = holder.transform;
        held.transform.localPosition = new Vector3(0.3f, 0.3f, 0.3f);
        Console.WriteLine("held moved " + held.UpdatePose() + " holder " + Text(holder.transform.localScale) +
                          " held " + Text(held.transform.localPosition));

        m_Target.AspectRatio = 0.5f;
        Console.WriteLine("size wide " + Text(m_Target.GetSize()));
        m_Target.AspectRatio = 4f;
        Console.WriteLine("size tall " + Text(m_Target.GetSize()));
        m_Target.AspectRatio = float.NaN;
        Console.WriteLine("size nan " + Text(m_Target.GetSize()));
        m_Target.transform.localScale = new Vector3(2f, 1f, 1f);
        Console.WriteLine("scale corrected " + m_Target.CorrectScale() + " " + Text(m_Target.transform.localScale) +
                          " again " + m_Target.CorrectScale());

        foreach (string path in new string[] { "Data/DataSets/stones.xml", "v1.2/targets", "targets", "a.b/c.d.xml" })
        {
            m_Target.DataSetPath = path;
            Console.WriteLine("data set name " + path + " " + m_Target.GetDataSetName());
        }
        Console.WriteLine("extension " + PathUtility.GetExtension("targets") + "|" + PathUtility.GetExtension("a.b.c") +
                          " last " + PathUtility.GetLastPathComponent("targets") + "|" +
                          PathUtility.GetLastPathComponent("a/b/c"));
    }
}
