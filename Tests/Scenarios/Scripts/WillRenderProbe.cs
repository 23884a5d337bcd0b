using System;
using ZorvoEngine;

// Sits on the main camera and on two cubes, one in view and one behind the
// camera. The camera counts its culls; a cube reports each
// "OnWillRenderObject" it gets, and a second one within the same cull. On its
// third, the cube in view renders the camera that is culling it, which must
// be refused as a recursive cull while the frame goes on.
public class WillRenderProbe : MonoBehaviour
{
    static int s_Culls;
    int m_Calls;
    int m_LastCull = -1;

    void OnPreCull()
    {
        ++s_Culls;
    }

    void OnWillRenderObject()
    {
        ++m_Calls;
        if (m_LastCull == s_Culls)
            Console.WriteLine("WillRenderProbe " + gameObject.name + " twice in cull " + s_Culls);
        m_LastCull = s_Culls;
        Camera culling = Camera.current;
        Console.WriteLine("WillRenderProbe " + gameObject.name + " call " + m_Calls + " camera " +
                          (culling != null ? culling.name : "none"));
        if (gameObject.name == "Seen" && m_Calls == 3)
        {
            culling.Render();
            Console.WriteLine("WillRenderProbe rendered the culling camera again");
        }
    }
}
