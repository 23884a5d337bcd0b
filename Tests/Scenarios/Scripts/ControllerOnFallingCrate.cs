using ZorvoEngine;

// A character controller made the child of a falling crate: the crate's fall
// does not carry the controller, whose transform is back at its capsule by
// the time LateUpdate runs.
public class ControllerOnFallingCrate : MonoBehaviour
{
    private GameObject crate;
    private GameObject rider;
    private int frame;

    private void Start()
    {
        crate = new GameObject("Crate");
        crate.transform.position = new Vector3(0.0f, 20.0f, 0.0f);
        crate.AddComponent(typeof(BoxCollider));
        crate.AddComponent(typeof(Rigidbody));
        rider = new GameObject("Rider");
        rider.transform.parent = crate.transform;
        rider.transform.localPosition = new Vector3(-3.0f, 0.0f, 0.0f);
        rider.AddComponent(typeof(CharacterController));
    }

    private void LateUpdate()
    {
        if (++frame != 20)
            return;
        Debug.Log("crate fell " + (crate.transform.position.y < 19.0f) + " rider at " +
                  rider.transform.position.x.ToString("0.00") + " " + rider.transform.position.y.ToString("0.00"));
    }
}
