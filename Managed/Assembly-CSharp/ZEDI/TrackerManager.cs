using ZorvoEngine;

// Creates and drops the script trackers together with the library's own.
public class TrackerManager
{
    static TrackerManager s_Instance;

    ImageTracker m_ImageTracker;
    MarkerTracker m_MarkerTracker;

    public static TrackerManager Instance
    {
        get
        {
            if (s_Instance == null)
            {
                lock (typeof(TrackerManager))
                {
                    if (s_Instance == null)
                        s_Instance = new TrackerManager();
                }
            }
            return s_Instance;
        }
    }

    public Tracker GetTracker(int type)
    {
        if (type == Tracker.TypeImageTracker)
            return m_ImageTracker;
        if (type == Tracker.TypeMarkerTracker)
            return m_MarkerTracker;
        Debug.LogError("Could not return tracker of unknown type " + type + ".");
        return null;
    }

    public Tracker InitTracker(int type)
    {
        if (Application.isEditor)
            return null;
        if (ZEDINative.trackerManagerInitTracker(type) == 0)
        {
            Debug.LogError("Could not initialize the tracker of type " + type + ".");
            return null;
        }
        if (type == Tracker.TypeImageTracker)
        {
            if (m_ImageTracker == null)
                m_ImageTracker = new ImageTracker();
            return m_ImageTracker;
        }
        if (type == Tracker.TypeMarkerTracker)
        {
            if (m_MarkerTracker == null)
                m_MarkerTracker = new MarkerTracker();
            return m_MarkerTracker;
        }
        Debug.LogError("Could not initialize tracker of unknown type " + type + ".");
        return null;
    }

    public bool DeinitTracker(int type)
    {
        if (ZEDINative.trackerManagerDeinitTracker(type) == 0)
        {
            Debug.LogError("Could not deinitialize the tracker of type " + type + ".");
            return false;
        }
        if (type == Tracker.TypeImageTracker)
            m_ImageTracker = null;
        else if (type == Tracker.TypeMarkerTracker)
            m_MarkerTracker = null;
        else
        {
            Debug.LogError("Could not deinitialize tracker of unknown type " + type + ".");
            return false;
        }
        return true;
    }

    public ImageTracker GetImageTracker()
    {
        return m_ImageTracker;
    }

    public MarkerTracker GetMarkerTracker()
    {
        return m_MarkerTracker;
    }
}
