using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using ZorvoEngine;

// Runs the per-frame tracking update: hands its buffers to the AR library,
// then places the camera or the trackables and passes the statuses on. The
// records are read through pointers, so a frame allocates nothing.
public unsafe class ZEDIManager
{
    public const int OriginSpecificTarget = 0;
    public const int OriginFirstTarget = 1;

    static ZEDIManager s_Instance;

    TrackableBehaviour m_OriginTrackable;
    Camera m_TrackingCamera;
    TrackableData[] m_TrackableRecords = new TrackableData[0];
    LinkedList<int> m_DetectionOrder = new LinkedList<int>();
    int m_OriginMode;
    int m_TrackableCount;
    int m_VirtualButtonCount;
    IntPtr m_TrackableBuffer = IntPtr.Zero;
    IntPtr m_VirtualButtonBuffer = IntPtr.Zero;
    bool m_ReallocateTrackables;
    bool m_ReallocateVirtualButtons;
    IntPtr m_ImageHeaderBuffer = IntPtr.Zero;
    int m_ImageHeaderCount;
    bool m_PluginDrawsBackground = true;

    public static ZEDIManager Instance
    {
        get
        {
            if (s_Instance == null)
            {
                lock (typeof(ZEDIManager))
                {
                    if (s_Instance == null)
                        s_Instance = new ZEDIManager();
                }
            }
            return s_Instance;
        }
    }

    public int OriginMode
    {
        get { return m_OriginMode; }
        set { m_OriginMode = value; }
    }

    public TrackableBehaviour OriginTrackable
    {
        get { return m_OriginTrackable; }
        set { m_OriginTrackable = value; }
    }

    public Camera TrackingCamera
    {
        get { return m_TrackingCamera; }
        set { m_TrackingCamera = value; }
    }

    public bool PluginDrawsBackground
    {
        get { return m_PluginDrawsBackground; }
        set { m_PluginDrawsBackground = value; }
    }

    public TrackableData[] TrackableRecords
    {
        get { return m_TrackableRecords; }
    }

    public LinkedList<int> DetectionOrder
    {
        get { return m_DetectionOrder; }
    }

    public bool Initialize()
    {
        m_TrackableCount = 0;
        m_VirtualButtonCount = 0;
        m_TrackableBuffer = IntPtr.Zero;
        m_VirtualButtonBuffer = IntPtr.Zero;
        m_ImageHeaderBuffer = IntPtr.Zero;
        m_ImageHeaderCount = 0;
        m_ReallocateTrackables = false;
        m_ReallocateVirtualButtons = false;
        m_DetectionOrder = new LinkedList<int>();
        ReallocateTrackableBuffer();
        ReallocateVirtualButtonBuffer();
        return true;
    }

    // The trackable id of the last marker of that name, -1 when none.
    public int GetMarkerId(string name)
    {
        return ZEDINative.markerGetId(name);
    }

    // Resizes the marker at that index of the marker tracker's list.
    public bool SetMarkerSize(int index, Vector2 size)
    {
        IntPtr buffer = Marshal.AllocHGlobal(2 * sizeof(float));
        Marshal.Copy(new float[] {size.x, size.y}, 0, buffer, 2);
        bool result = ZEDINative.markerSetSize(index, buffer) != 0;
        Marshal.FreeHGlobal(buffer);
        return result;
    }

    public int GetBitsPerPixel(Image.PIXEL_FORMAT format)
    {
        return ZEDINative.zediGetBitsPerPixel((int)format);
    }

    public bool RequestBufferReallocation()
    {
        m_ReallocateTrackables = true;
        m_ReallocateVirtualButtons = true;
        return true;
    }

    public void UpdateTracking(int surfaceOrientation)
    {
        if (m_ReallocateTrackables)
        {
            ReallocateTrackableBuffer();
            m_ReallocateTrackables = false;
        }
        if (m_ReallocateVirtualButtons)
        {
            ReallocateVirtualButtonBuffer();
            m_ReallocateVirtualButtons = false;
        }
        WriteImageHeaders();
        ZEDINative.updateZEDI(m_TrackableBuffer, m_TrackableCount, m_VirtualButtonBuffer, m_VirtualButtonCount,
                              m_ImageHeaderBuffer, m_ImageHeaderCount, surfaceOrientation,
                              m_PluginDrawsBackground ? 0 : 1);
        ReadImageHeaders();
        ApplyTrackingResults();
    }

    public void ReleaseBuffers()
    {
        FreeBuffer(ref m_TrackableBuffer);
        FreeBuffer(ref m_VirtualButtonBuffer);
        FreeBuffer(ref m_ImageHeaderBuffer);
        m_TrackableCount = 0;
        m_VirtualButtonCount = 0;
        m_ImageHeaderCount = 0;
    }

    static void FreeBuffer(ref IntPtr buffer)
    {
        if (buffer != IntPtr.Zero)
            Marshal.FreeHGlobal(buffer);
        buffer = IntPtr.Zero;
    }

    static IntPtr AllocateRecords(int count, Type record)
    {
        return count > 0 ? Marshal.AllocHGlobal(count * Marshal.SizeOf(record)) : IntPtr.Zero;
    }

    void ReallocateTrackableBuffer()
    {
        FreeBuffer(ref m_TrackableBuffer);
        m_TrackableCount = 0;
        DataSet activeDataSet = ActiveDataSet();
        if (activeDataSet != null)
            m_TrackableCount += activeDataSet.GetNumTrackables();
        MarkerTracker markerTracker = TrackerManager.Instance.GetMarkerTracker();
        if (markerTracker != null)
            m_TrackableCount += markerTracker.GetNumMarkers();
        m_TrackableBuffer = AllocateRecords(m_TrackableCount, typeof(TrackableData));
        m_TrackableRecords = new TrackableData[m_TrackableCount];
        if (!Application.isEditor)
            Debug.Log("Tracking " + m_TrackableCount + " trackables.");
    }

    void ReallocateVirtualButtonBuffer()
    {
        FreeBuffer(ref m_VirtualButtonBuffer);
        m_VirtualButtonCount = 0;
        DataSet activeDataSet = ActiveDataSet();
        if (activeDataSet != null)
            m_VirtualButtonCount = ZEDINative.dataSetGetNumVirtualButtons(activeDataSet.NativeDataSet);
        m_VirtualButtonBuffer = AllocateRecords(m_VirtualButtonCount, typeof(VirtualButtonData));
        if (!Application.isEditor)
            Debug.Log("Watching " + m_VirtualButtonCount + " virtual buttons.");
    }

    static DataSet ActiveDataSet()
    {
        ImageTracker imageTracker = TrackerManager.Instance.GetImageTracker();
        return imageTracker != null ? imageTracker.GetActiveDataSet() : null;
    }

    void WriteImageHeaders()
    {
        Dictionary<Image.PIXEL_FORMAT, Image> images = CameraDevice.Instance.GetAllImages();
        if (images.Count != m_ImageHeaderCount || (images.Count > 0 && m_ImageHeaderBuffer == IntPtr.Zero))
        {
            m_ImageHeaderCount = images.Count;
            FreeBuffer(ref m_ImageHeaderBuffer);
            m_ImageHeaderBuffer = AllocateRecords(m_ImageHeaderCount, typeof(ImageHeaderData));
        }
        ImageHeaderData* headers = (ImageHeaderData*)m_ImageHeaderBuffer;
        int i = 0;
        foreach (Image image in images.Values)
        {
            headers[i].width = image.Width;
            headers[i].height = image.Height;
            headers[i].stride = image.Stride;
            headers[i].bufferWidth = image.BufferWidth;
            headers[i].bufferHeight = image.BufferHeight;
            headers[i].format = (int)image.PixelFormat;
            headers[i].reallocate = 0;
            headers[i].updated = 0;
            headers[i].data = image.UnmanagedData;
            i++;
        }
    }

    void ReadImageHeaders()
    {
        ImageHeaderData* headers = (ImageHeaderData*)m_ImageHeaderBuffer;
        int i = 0;
        foreach (Image image in CameraDevice.Instance.GetAllImages().Values)
        {
            ImageHeaderData header = headers[i++];
            image.Width = header.width;
            image.Height = header.height;
            image.Stride = header.stride;
            image.BufferWidth = header.bufferWidth;
            image.BufferHeight = header.bufferHeight;
            image.PixelFormat = (Image.PIXEL_FORMAT)header.format;
            if (header.reallocate == 1)
            {
                int size = ZEDINative.zediGetBufferSize(header.bufferWidth, header.bufferHeight, header.format);
                image.Pixels = new byte[size];
                IntPtr old = image.UnmanagedData;
                FreeBuffer(ref old);
                image.UnmanagedData = Marshal.AllocHGlobal(size);
            }
            else if (header.updated == 1)
                image.CopyPixelsFromUnmanagedBuffer();
        }
    }

    void ApplyTrackingResults()
    {
        if (Application.isEditor)
        {
            ReportAllTracked();
            return;
        }
        TrackableData* records = (TrackableData*)m_TrackableBuffer;
        for (int i = 0; i < m_TrackableCount; i++)
            m_TrackableRecords[i] = records[i];
        UpdateDetectionOrder();

        // Image targets before markers in every pass; an absent tracker is skipped.
        ImageTracker imageTracker = TrackerManager.Instance.GetImageTracker();
        MarkerTracker markerTracker = TrackerManager.Instance.GetMarkerTracker();
        int originID = ChooseOrigin(imageTracker, markerTracker);
        if (imageTracker != null)
            imageTracker.UpdateCameraFromOrigin(m_TrackingCamera, m_TrackableRecords, originID);
        if (markerTracker != null)
            markerTracker.UpdateCameraFromOrigin(m_TrackingCamera, m_TrackableRecords, originID);
        if (imageTracker != null)
            imageTracker.UpdateTrackables(m_TrackingCamera, m_TrackableRecords, originID);
        if (markerTracker != null)
            markerTracker.UpdateTrackables(m_TrackingCamera, m_TrackableRecords, originID);
        if (imageTracker != null)
            imageTracker.UpdateVirtualButtons(m_VirtualButtonCount, m_VirtualButtonBuffer);
    }

    void UpdateDetectionOrder()
    {
        for (int i = 0; i < m_TrackableRecords.Length; i++)
        {
            int id = m_TrackableRecords[i].id;
            bool listed = m_DetectionOrder.Contains(id);
            if (TrackableBehaviour.IsSeen(m_TrackableRecords[i].status))
            {
                if (!listed)
                    m_DetectionOrder.AddLast(id);
            }
            else if (listed)
                m_DetectionOrder.Remove(id);
        }
    }

    int ChooseOrigin(Tracker imageTracker, Tracker markerTracker)
    {
        if (m_OriginMode == OriginSpecificTarget)
            return m_OriginTrackable != null ? m_OriginTrackable.TrackableID : -1;
        if (m_OriginMode != OriginFirstTarget)
            return -1;
        if (imageTracker != null)
            imageTracker.RemoveDisabledFromOrder(ref m_DetectionOrder);
        if (markerTracker != null)
            markerTracker.RemoveDisabledFromOrder(ref m_DetectionOrder);
        return m_DetectionOrder.Count > 0 ? m_DetectionOrder.First.Value : -1;
    }

    static void ReportAllTracked()
    {
        foreach (TrackableBehaviour behaviour in ZorvoEngine.Object.FindObjectsOfType(typeof(TrackableBehaviour)))
        {
            if (behaviour.enabled)
                behaviour.OnTrackerUpdate(TrackableBehaviour.StatusTracked);
        }
    }
}
