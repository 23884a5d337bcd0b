using ZorvoEngine;

// A frame marker: square, its size being the object's local scale x.
public class MarkerBehaviour : TrackableBehaviour
{
    public int m_MarkerID = -1;

    public MarkerBehaviour()
    {
        m_TrackableType = TypeMarker;
    }

    public int MarkerID
    {
        get { return m_MarkerID; }
        set { m_MarkerID = value; }
    }

    public Vector2 GetMarkerSize()
    {
        Vector3 scale = transform.localScale;
        return new Vector2(scale.x, scale.z);
    }

    // The axis the user changed wins, so the marker stays uniformly scaled.
    public override bool CorrectScale()
    {
        Vector3 scale = transform.localScale;
        for (int axis = 0; axis < 3; axis++)
        {
            if (scale[axis] == m_PreviousScale[axis])
                continue;
            float side = scale[axis];
            transform.localScale = new Vector3(side, side, side);
            m_PreviousScale = transform.localScale;
            return true;
        }
        return false;
    }
}
