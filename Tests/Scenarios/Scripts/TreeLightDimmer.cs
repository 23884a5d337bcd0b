using ZorvoEngine;

// Dims the scene's sun to a dark grey at frame 5, so that the terrain's trees
// show the change of the light's colour.
public class TreeLightDimmer : MonoBehaviour
{
    private int frame;

    private void Update()
    {
        if (++frame != 5)
            return;
        Light sun = (Light)GameObject.Find("Sun").GetComponent(typeof(Light));
        sun.color = new Color(0.25f, 0.25f, 0.25f, 1.0f);
        Debug.Log("sun dimmed to " + sun.color.r.ToString("0.00"));
    }
}
