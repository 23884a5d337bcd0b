// A multi target of a data set: several image targets rigidly joined.
public class MultiTargetBehaviour : DataSetTrackableBehaviour
{
    public MultiTargetBehaviour()
    {
        m_TrackableType = TypeMultiTarget;
    }
}
