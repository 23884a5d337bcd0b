using ZorvoEngine;

// A falling box carries a trigger sphere. Once the game is paused, a ray from
// above meets the trigger's top where the box is now, not where it was a
// physics step before, and the paused box does not move.
public class PausedTriggerProbe : MonoBehaviour
{
    private GameObject box;
    private int frame;
    private float pausedAt;

    private void Start()
    {
        box = new GameObject("Box");
        box.transform.position = new Vector3(0.0f, 40.0f, 0.0f);
        box.AddComponent(typeof(BoxCollider));
        box.AddComponent(typeof(Rigidbody));
        GameObject zone = new GameObject("Zone");
        zone.transform.parent = box.transform;
        zone.transform.localPosition = Vector3.zero;
        SphereCollider sphere = (SphereCollider)zone.AddComponent(typeof(SphereCollider));
        sphere.radius = 1.5f;
        sphere.isTrigger = true;
    }

    private void Update()
    {
        ++frame;
        if (frame == 20)
        {
            Time.timeScale = 0.0f;
            pausedAt = box.transform.position.y;
        }
        if (frame != 23)
            return;
        RaycastHit hit;
        bool met = Physics.Raycast(new Vector3(0.0f, 100.0f, 0.0f), new Vector3(0.0f, -1.0f, 0.0f), out hit);
        float offset = hit.point.y - (box.transform.position.y + 1.5f);
        Debug.Log("paused: box fell " + (pausedAt < 39.0f) + " still " + (box.transform.position.y == pausedAt) +
                  " ray meets " + (met ? hit.collider.name : "nothing") + " at its top " + (Mathf.Abs(offset) < 0.005f));
    }
}
