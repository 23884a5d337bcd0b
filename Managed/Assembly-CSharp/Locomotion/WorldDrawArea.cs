using ZorvoEngine;

// A drawing area in the world: a box in the placement's space; z is taken as it is.
public class WorldDrawArea : ScreenDrawArea
{
    public Matrix4x4 placement;

    public WorldDrawArea(Vector3 areaMin, Vector3 areaMax, Matrix4x4 placement) : base(areaMin, areaMax)
    {
        this.placement = placement;
    }

    public override Vector3 MapPoint(Vector3 value)
    {
        return placement.MultiplyPoint3x4(MapIntoArea(value, value.z));
    }
}
