using ZorvoEngine;

// Bends a leg's bone chain, hip first, so that its last bone reaches a target.
public abstract class LegSolver
{
    public float positionAccuracy = 0.001f;

    public abstract void Solve(Transform[] bones, Vector3 target);
}
