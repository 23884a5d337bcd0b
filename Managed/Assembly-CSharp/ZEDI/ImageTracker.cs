using ZorvoEngine;

// The script side of the library's image tracker. Its passes act on the
// behaviours of the active data set; while none is active they do nothing.
public class ImageTracker : Tracker
{
    public override bool Start()
    {
        if (ZEDINative.imageTrackerStart() != 0)
            return true;
        Debug.LogError("Could not start the tracker.");
        return false;
    }

    public override void Stop()
    {
        ZEDINative.imageTrackerStop();
    }

    protected override bool TryGetTrackable(int trackableID, out TrackableBehaviour behaviour)
    {
        behaviour = null;
        return false;
    }
}
