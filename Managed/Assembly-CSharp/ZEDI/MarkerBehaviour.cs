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

    public override bool CorrectScale()
    {
        return MakeScaleUniform();
    }
}
