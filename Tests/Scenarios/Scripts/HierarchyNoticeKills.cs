using System;
using ZorvoEngine;

// Hierarchies whose own scripts change them from their notices: in each lane
// a parent P has the children C0, C1 (with a child G) and C2, every one with a
// NoticeWitness, and one witness destroys or moves a sibling from its
// OnDisable or OnDestroy while P is destroyed or deactivated. Each lane
// reports which objects are left; the witnesses report their notices.
public class HierarchyNoticeKills : MonoBehaviour
{
    GameObject m_Deferred;
    int m_Frames;

    static GameObject Make(string lane, string name, GameObject parent)
    {
        var gameObject = new GameObject(lane + " " + name);
        if (parent != null)
            gameObject.transform.parent = parent.transform;
        gameObject.AddComponent<NoticeWitness>().label = lane + " " + name;
        return gameObject;
    }

    // P and its children; the witness of the child named killer acts on the child named victim.
    static GameObject[] Build(string lane, int killer, int victim, NoticeWitness.Act act)
    {
        GameObject p = Make(lane, "P", null);
        GameObject c0 = Make(lane, "C0", p);
        GameObject c1 = Make(lane, "C1", p);
        GameObject g = Make(lane, "G", c1);
        GameObject c2 = Make(lane, "C2", p);
        GameObject[] all = { p, c0, c1, g, c2 };
        GameObject[] children = { c0, c1, c2 };
        NoticeWitness witness = children[killer].GetComponent<NoticeWitness>();
        witness.victim = children[victim];
        witness.act = act;
        return all;
    }

    static void ReportLeft(string lane, GameObject[] all)
    {
        string left = "";
        foreach (GameObject gameObject in all)
            if (gameObject != null)
                left += " " + gameObject.name.Substring(lane.Length + 1) + (gameObject.active ? "+" : "-");
        Console.WriteLine("HierarchyNoticeKills " + lane + " left" + (left.Length == 0 ? " none" : left));
    }

    void Start()
    {
        GameObject[] all = Build("destroy-ondestroy", 0, 1, NoticeWitness.Act.DestroyOnDestroy);
        DestroyImmediate(all[0]);
        ReportLeft("destroy-ondestroy", all);

        all = Build("destroy-ondisable", 0, 1, NoticeWitness.Act.DestroyOnDisable);
        DestroyImmediate(all[0]);
        ReportLeft("destroy-ondisable", all);

        all = Build("destroy-moves", 0, 1, NoticeWitness.Act.MoveOutOnDestroy);
        DestroyImmediate(all[0]);
        ReportLeft("destroy-moves", all);

        all = Build("deactivate-later", 0, 1, NoticeWitness.Act.DestroyOnDisable);
        all[0].SetActiveRecursively(false);
        ReportLeft("deactivate-later", all);

        all = Build("deactivate-earlier", 1, 0, NoticeWitness.Act.DestroyOnDisable);
        all[0].SetActiveRecursively(false);
        ReportLeft("deactivate-earlier", all);

        all = Build("deferred", 0, 1, NoticeWitness.Act.DestroyOnDestroy);
        m_Deferred = all[0];
        Destroy(m_Deferred);
    }

    void Update()
    {
        if (++m_Frames != 3)
            return;
        Console.WriteLine("HierarchyNoticeKills deferred gone " + (m_Deferred == null) + " " +
                          (GameObject.Find("deferred C2") == null));
        // What is left is destroyed at the end of the run, without a word.
        NoticeWitness.quiet = true;
        Application.Quit();
    }
}

public class NoticeWitness : MonoBehaviour
{
    public enum Act
    {
        None,
        DestroyOnDestroy,
        DestroyOnDisable,
        MoveOutOnDestroy
    }

    public static bool quiet;
    public string label;
    public GameObject victim;
    public Act act;

    void OnDisable()
    {
        if (!quiet)
            Console.WriteLine("NoticeWitness " + label + " disabled");
        if (act == Act.DestroyOnDisable && victim != null)
            DestroyImmediate(victim);
    }

    void OnDestroy()
    {
        if (!quiet)
            Console.WriteLine("NoticeWitness " + label + " destroyed");
        if (act == Act.DestroyOnDestroy && victim != null)
            DestroyImmediate(victim);
        if (act == Act.MoveOutOnDestroy && victim != null)
            victim.transform.parent = null;
    }
}
