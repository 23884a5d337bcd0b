using System.Collections.Generic;
using ZorvoEngine;

// The frame markers of the library's marker tracker, one behaviour per
// marker keyed by trackable id.
public class MarkerTracker : Tracker
{
    readonly Dictionary<int, MarkerBehaviour> m_Markers = new Dictionary<int, MarkerBehaviour>();

    public override bool Start()
    {
        if (ZEDINative.markerTrackerStart() != 0)
            return true;
        Debug.LogError("Could not start the tracker.");
        return false;
    }

    public override void Stop()
    {
        ZEDINative.markerTrackerStop();
    }

    protected override bool TryGetTrackable(int trackableID, out TrackableBehaviour behaviour)
    {
        MarkerBehaviour marker;
        bool found = m_Markers.TryGetValue(trackableID, out marker);
        behaviour = marker;
        return found;
    }

    public MarkerBehaviour CreateMarker(int markerID, string name, float size)
    {
        int trackableID = CreateKitMarker(markerID, name, size);
        if (trackableID == -1)
        {
            Debug.LogError("Could not create marker with id " + markerID + ".");
            return null;
        }
        GameObject markerObject = new GameObject();
        MarkerBehaviour behaviour = markerObject.AddComponent<MarkerBehaviour>();
        Debug.Log("Creating marker with id " + markerID + ", trackable id " + trackableID + ", name " + name +
                  ", size " + size + "x" + size + ".");
        behaviour.SetTrackableID(trackableID);
        behaviour.MarkerID = markerID;
        behaviour.TrackableName = name;
        markerObject.transform.localScale = new Vector3(size, size, size);
        m_Markers[trackableID] = behaviour;
        return behaviour;
    }

    public bool DestroyMarker(MarkerBehaviour behaviour, bool destroyGameObject)
    {
        if (ZEDINative.markerTrackerDestroyMarker(behaviour.TrackableID) == 0)
        {
            Debug.LogError("Could not destroy marker with id " + behaviour.MarkerID + ".");
            return false;
        }
        m_Markers.Remove(behaviour.TrackableID);
        if (destroyGameObject)
            Object.Destroy(behaviour.gameObject);
        ZEDIManager.Instance.RequestBufferReallocation();
        return true;
    }

    public int GetNumMarkers()
    {
        return ZEDINative.markerTrackerGetNumMarkers();
    }

    public MarkerBehaviour GetMarker(int index)
    {
        return Positions.ValueAt(m_Markers.Values, index, "Marker");
    }

    public bool TryGetMarkerBehaviour(int trackableID, out MarkerBehaviour behaviour)
    {
        return m_Markers.TryGetValue(trackableID, out behaviour);
    }

    public void InitializeMarkerBehaviours(MarkerBehaviour[] behaviours)
    {
        foreach (MarkerBehaviour behaviour in behaviours)
        {
            if (behaviour.TrackableName == null)
            {
                Debug.LogError("Found a marker without a name.");
                continue;
            }
            int trackableID = CreateKitMarker(behaviour.MarkerID, behaviour.TrackableName, behaviour.GetMarkerSize().x);
            if (trackableID == -1)
            {
                Debug.LogWarning("Disabling marker " + behaviour.TrackableName +
                                 " because the AR library could not create it.");
                behaviour.enabled = false;
                continue;
            }
            behaviour.SetTrackableID(trackableID);
            if (!m_Markers.ContainsKey(trackableID))
            {
                m_Markers[trackableID] = behaviour;
                Debug.Log("Found marker named " + behaviour.TrackableName + " with id " + trackableID + ".");
            }
            behaviour.enabled = true;
        }
    }

    public void DestroyAllMarkers(bool destroyGameObjects)
    {
        int count = GetNumMarkers();
        for (int i = 0; i < count; i++)
        {
            MarkerBehaviour behaviour = GetMarker(i);
            if (behaviour == null)
                continue;
            if (ZEDINative.markerTrackerDestroyMarker(behaviour.TrackableID) == 0)
                Debug.LogError("Could not destroy marker with id " + behaviour.MarkerID + ".");
            if (destroyGameObjects)
                Object.Destroy(behaviour.gameObject);
        }
        m_Markers.Clear();
        ZEDIManager.Instance.RequestBufferReallocation();
    }

    // The buffers follow the marker set whether or not the library took the marker.
    int CreateKitMarker(int markerID, string name, float size)
    {
        int trackableID = ZEDINative.markerTrackerCreateMarker(markerID, name, size);
        ZEDIManager.Instance.RequestBufferReallocation();
        return trackableID;
    }
}
