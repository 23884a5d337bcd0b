using System.Collections.Generic;
using ZorvoEngine;

// The script side of one of the AR library's trackers. The per-frame passes
// the AR manager runs are the same for both trackers; each finds its own
// behaviours by trackable id.
public abstract class Tracker
{
    public const int TypeImageTracker = 0;
    public const int TypeMarkerTracker = 1;

    public abstract void Stop();
    public abstract bool Start();

    // The enabled-or-not behaviour this tracker holds for the trackable id.
    protected abstract bool TryGetTrackable(int trackableID, out TrackableBehaviour behaviour);

    public void RemoveDisabledFromOrder(ref LinkedList<int> order)
    {
        LinkedListNode<int> node = order.First;
        while (node != null)
        {
            LinkedListNode<int> next = node.Next;
            TrackableBehaviour behaviour;
            if (TryGetTrackable(node.Value, out behaviour) && !behaviour.enabled)
                order.Remove(node);
            node = next;
        }
    }

    public void UpdateCameraFromOrigin(Camera camera, TrackableData[] records, int originID)
    {
        if (originID < 0)
            return;
        for (int i = 0; i < records.Length; i++)
        {
            if (records[i].id != originID)
                continue;
            TrackableBehaviour behaviour;
            if (TrackableBehaviour.IsSeen(records[i].status) && TryGetTrackable(originID, out behaviour) &&
                behaviour.enabled)
                PositionCamera(behaviour, camera, records[i].pose);
            return;
        }
    }

    // Every pose is applied before any status is passed on.
    public void UpdateTrackables(Camera camera, TrackableData[] records, int originID)
    {
        TrackableBehaviour behaviour;
        for (int i = 0; i < records.Length; i++)
        {
            if (records[i].id != originID && TrackableBehaviour.IsSeen(records[i].status) &&
                TryGetTrackable(records[i].id, out behaviour) && behaviour.enabled)
                PositionTrackable(behaviour, camera, records[i].pose);
        }
        for (int i = 0; i < records.Length; i++)
        {
            if (TryGetTrackable(records[i].id, out behaviour) && behaviour.enabled)
                behaviour.OnTrackerUpdate(records[i].status);
        }
    }

    // A rotation about (-1, 0, 0): a target lies in its local x-z plane, the
    // library's pose looks along its normal.
    static Quaternion AboutNegativeX(float degrees)
    {
        return Quaternion.AngleAxis(degrees, new Vector3(-1f, 0f, 0f));
    }

    static Vector3 PositionOf(PoseData pose)
    {
        return new Vector3(pose.positionX, pose.positionY, pose.positionZ);
    }

    static Quaternion OrientationOf(PoseData pose)
    {
        return new Quaternion(pose.orientationX, pose.orientationY, pose.orientationZ, pose.orientationW);
    }

    public static void PositionTrackable(TrackableBehaviour trackable, Camera camera, PoseData pose)
    {
        Transform cameraTransform = camera.transform;
        trackable.transform.position = cameraTransform.TransformPoint(PositionOf(pose));
        trackable.transform.rotation = cameraTransform.rotation * OrientationOf(pose) * AboutNegativeX(270f);
    }

    public static void PositionCamera(TrackableBehaviour trackable, Camera camera, PoseData pose)
    {
        Transform origin = trackable.transform;
        Quaternion rotation = origin.rotation * AboutNegativeX(90f) * Quaternion.Inverse(OrientationOf(pose));
        camera.transform.rotation = rotation;
        camera.transform.localPosition = origin.position + rotation * (-PositionOf(pose));
    }
}
