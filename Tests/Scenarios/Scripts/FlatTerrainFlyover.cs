using ZorvoEngine;

// Gives the scene's terrain its collider's data, then moves the camera, which looks straight down,
// through a list of views over it, a few frames each, reporting each view as it takes it.
public class FlatTerrainFlyover : MonoBehaviour
{
    private const int kFramesPerView = 4;

    private static readonly Vector3[] kViews =
    {
        new Vector3(16, 60, 16), new Vector3(16, 20, 16), new Vector3(16, 5, 16), new Vector3(16, 1, 16),
        new Vector3(16, 0.5f, 16), new Vector3(2, 3, 2), new Vector3(30, 10, 30), new Vector3(0, 8, 0),
        new Vector3(-2, 12, 16), new Vector3(40, 30, 40), new Vector3(8, 2, 24), new Vector3(16, 200, 16),
    };

    private int frame;

    private void Start()
    {
        TerrainProbe.TakeColliderData();
        Take(0);
    }

    private void Update()
    {
        ++frame;
        if (frame % kFramesPerView == 0 && frame / kFramesPerView < kViews.Length)
            Take(frame / kFramesPerView);
    }

    private void Take(int view)
    {
        Vector3 p = kViews[view];
        transform.position = p;
        Debug.Log("view " + view + " at " + p.x.ToString("0.00") + " " + p.y.ToString("0.00") + " " + p.z.ToString("0.00"));
    }
}
