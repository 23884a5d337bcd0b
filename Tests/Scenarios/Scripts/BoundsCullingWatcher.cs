using ZorvoEngine;

// The culling watch of CullingWatcher, with the animation culled by a box of
// its own around the cube instead of by the cube's renderer.
public class BoundsCullingWatcher : CullingWatcher
{
    protected override void Cull(Animation animation)
    {
        animation.localBounds = new Bounds(Vector3.zero, new Vector3(1, 1, 1));
    }
}
