using ZorvoEngine;

// On a ball dropped onto a terrain tree: where it first touched something.
public class TreeBallReporter : MonoBehaviour
{
    private bool reported;

    private void OnCollisionEnter(Collision collision)
    {
        if (reported)
            return;
        reported = true;
        Debug.Log("ball hit " + collision.gameObject.name + " at " + transform.position.y.ToString("0.0"));
    }
}
