using System;
using ZorvoEngine;

// Destroys the witness's game object half a second from now and checks,
// once it is gone, that nothing finds it any more.
public class DelayedDestroy : MonoBehaviour
{
    GameObject m_Victim;

    void Start()
    {
        m_Victim = GameObject.Find("DestroyWitness");
        DestroyWitness.scheduledAt = Time.time;
        Destroy(m_Victim, 0.5f);
    }

    void Update()
    {
        if (m_Victim != null)
            return;
        Console.WriteLine("victim still found: " + (GameObject.Find("DestroyWitness") != null));
        enabled = false;
        Application.Quit();
    }
}
