using System.Collections.Generic;
using ZorvoEngine;

// On the AR camera: starts the AR library's camera and trackers, keeps the
// video background and the projection matched to the screen, runs the
// tracking update every frame before the camera renders (Update) and blanks
// frames after it (LateUpdate).
public class ZEDIBehaviour : MonoBehaviour
{
    // Its one pass draws with no depth test, no depth writes and no culling,
    // the state the library's own picture drawing expects.
    const string BackgroundShaderName = "Hidden/BlitCopy";
    const int BlankFramesAfterRestart = 12;

    public TrackableBehaviour m_OriginTrackable;
    public int m_OriginMode = ZEDIManager.OriginFirstTarget;
    public CameraDevice.FocusMode CameraFocusMode = CameraDevice.FocusMode.FOCUS_MODE_NORMAL;
    public CameraDevice.CameraDeviceMode VideoMode = CameraDevice.CameraDeviceMode.MODE_DEFAULT;
    public int MaxSimultaneousImageTargets = 1;
    public bool MultiFrameEnabled = true;
    public bool SynchronousVideo = false;

    readonly List<ITrackingUpdateListener> m_TrackingUpdateListeners = new List<ITrackingUpdateListener>();
    Material m_BackgroundMaterial;
    bool m_Initialized;
    bool m_Started;
    int m_ClearFlagsState;
    Rect m_ViewportRectangle;
    int m_BlankFramesRemaining;
    int m_LastSurfaceOrientation;
    bool m_CachedPluginDrawsBackground;
    CameraClearFlags m_SavedClearFlags;
    Color m_SavedBackgroundColor;

    public int OriginMode
    {
        get { return m_OriginMode; }
        set
        {
            if (Application.isEditor)
                m_OriginMode = value;
        }
    }

    public TrackableBehaviour OriginTrackable
    {
        get { return m_OriginTrackable; }
        set
        {
            if (Application.isEditor)
                m_OriginTrackable = value;
        }
    }

    public void RegisterTrackingUpdateListener(ITrackingUpdateListener listener)
    {
        m_TrackingUpdateListeners.Add(listener);
    }

    public bool UnregisterTrackingUpdateListener(ITrackingUpdateListener listener)
    {
        return m_TrackingUpdateListeners.Remove(listener);
    }

    public Rect GetViewportRectangle()
    {
        return m_ViewportRectangle;
    }

    public static int GetSurfaceOrientation()
    {
        return ZEDINative.getSurfaceOrientation();
    }

    void Start()
    {
        if (ZEDI.GetInitErrorCode() != 0)
        {
            m_Initialized = false;
            return;
        }
        TrackerManager trackers = TrackerManager.Instance;
        if (trackers.GetTracker(Tracker.TypeMarkerTracker) == null)
            trackers.InitTracker(Tracker.TypeMarkerTracker);
        if (trackers.GetTracker(Tracker.TypeImageTracker) == null)
            trackers.InitTracker(Tracker.TypeImageTracker);

        m_CachedPluginDrawsBackground = ZEDIManager.Instance.PluginDrawsBackground;
        Camera arCamera = GetComponent<Camera>();
        m_SavedClearFlags = arCamera.clearFlags;
        m_SavedBackgroundColor = arCamera.backgroundColor;
        ResetClearFlags();
        Shader backgroundShader = Shader.Find(BackgroundShaderName);
        if (backgroundShader != null)
            m_BackgroundMaterial = new Material(backgroundShader);
        else
            Debug.LogError("The video background shader " + BackgroundShaderName + " is missing.");

        ZEDI.SetHint(ZEDI.HINT_MAX_SIMULTANEOUS_IMAGE_TARGETS, MaxSimultaneousImageTargets);
        ZEDI.SetHint(ZEDI.HINT_IMAGE_TARGET_MULTI_FRAME_ENABLED, MultiFrameEnabled ? 1 : 0);
        ZEDI.SetZorvoVersion();

        MarkerTracker markerTracker = trackers.GetMarkerTracker();
        if (markerTracker != null)
            markerTracker.InitializeMarkerBehaviours(SceneObjects.FindAll<MarkerBehaviour>());
        StartZEDI();

        ZEDIManager manager = ZEDIManager.Instance;
        manager.OriginMode = m_OriginMode;
        manager.OriginTrackable = m_OriginTrackable;
        manager.TrackingCamera = arCamera;
        manager.Initialize();
        m_Initialized = true;
        m_Started = true;
    }

    void OnEnable()
    {
        if (m_Started)
            StartZEDI();
    }

    void Update()
    {
        if (!m_Initialized)
            return;
        int orientation = GetSurfaceOrientation();
        if (ZEDI.IsRendererDirty() || orientation != m_LastSurfaceOrientation)
        {
            ConfigureVideoBackground();
            UpdateProjection(orientation);
        }
        if (m_BackgroundMaterial != null)
            m_BackgroundMaterial.SetPass(0);
        ZEDIManager.Instance.UpdateTracking(m_LastSurfaceOrientation);
        GL.InvalidateState();
        UpdateClearFlags();
        for (int i = 0; i < m_TrackingUpdateListeners.Count; i++)
            m_TrackingUpdateListeners[i].OnTrackingUpdated();
    }

    void LateUpdate()
    {
        if (!m_Initialized || m_BlankFramesRemaining <= 0)
            return;
        // Content placed this frame stands on the camera picture it was found
        // in: blanking that picture would show the content over black.
        if (ZEDIManager.Instance.DetectionOrder.Count > 0)
        {
            m_BlankFramesRemaining = 0;
            return;
        }
        ClearToBlack();
        m_BlankFramesRemaining--;
    }

    void OnApplicationPause(bool paused)
    {
        if (paused)
        {
            StopZEDI();
            ClearToBlack();
        }
        else
        {
            StartZEDI();
            m_BlankFramesRemaining = BlankFramesAfterRestart;
        }
    }

    void OnDisable()
    {
        StopZEDI();
        ResetClearFlags();
    }

    void OnDestroy()
    {
        TrackerManager trackers = TrackerManager.Instance;
        ImageTracker imageTracker = trackers.GetImageTracker();
        if (imageTracker != null)
            imageTracker.DestroyAllDataSets(false);
        MarkerTracker markerTracker = trackers.GetMarkerTracker();
        if (markerTracker != null)
            markerTracker.DestroyAllMarkers(false);
        ZEDIManager.Instance.ReleaseBuffers();
        if (markerTracker != null)
            trackers.DeinitTracker(Tracker.TypeMarkerTracker);
        if (imageTracker != null)
            trackers.DeinitTracker(Tracker.TypeImageTracker);
    }

    static void ClearToBlack()
    {
        GL.Clear(false, true, new Color(0f, 0f, 0f, 1f));
    }

    void StartZEDI()
    {
        Debug.Log("Starting the AR camera and trackers.");
        CameraDevice camera = CameraDevice.Instance;
        camera.Init();
        ConfigureVideoBackground();
        camera.SelectVideoMode(VideoMode);
        camera.Start();
        camera.SetFocusMode(CameraFocusMode);
        TrackerManager trackers = TrackerManager.Instance;
        if (trackers.GetMarkerTracker() != null)
            trackers.GetMarkerTracker().Start();
        if (trackers.GetImageTracker() != null)
            trackers.GetImageTracker().Start();
        UpdateProjection(GetSurfaceOrientation());
    }

    // Trackers stop before the camera they follow.
    void StopZEDI()
    {
        Debug.Log("Stopping the AR camera and trackers.");
        TrackerManager trackers = TrackerManager.Instance;
        if (trackers.GetMarkerTracker() != null)
            trackers.GetMarkerTracker().Stop();
        if (trackers.GetImageTracker() != null)
            trackers.GetImageTracker().Stop();
        CameraDevice.Instance.Stop();
        CameraDevice.Instance.Deinit();
    }

    void ResetClearFlags()
    {
        m_ClearFlagsState = 0;
        m_BlankFramesRemaining = BlankFramesAfterRestart;
        Camera arCamera = GetComponent<Camera>();
        arCamera.clearFlags = m_SavedClearFlags;
        arCamera.backgroundColor = m_SavedBackgroundColor;
    }

    void UpdateClearFlags()
    {
        if (Application.isEditor)
        {
            m_ClearFlagsState = 0;
            return;
        }
        if (m_ClearFlagsState == 0)
        {
            m_ClearFlagsState = 1;
            // Content already placed stands on this frame's camera picture,
            // which the camera's own clear would wipe: choose at once.
            if (ZEDIManager.Instance.DetectionOrder.Count == 0)
                return;
        }
        if (m_ClearFlagsState == 2)
        {
            bool drawsBackground = ZEDIManager.Instance.PluginDrawsBackground;
            if (drawsBackground != m_CachedPluginDrawsBackground)
            {
                m_CachedPluginDrawsBackground = drawsBackground;
                m_ClearFlagsState = 1;
            }
            return;
        }
        Camera arCamera = GetComponent<Camera>();
        if (ZEDI.RequiresAlpha())
        {
            Debug.Log("The frame keeps its alpha: clearing to transparent black.");
            arCamera.clearFlags = CameraClearFlags.SolidColor;
            arCamera.backgroundColor = new Color(0f, 0f, 0f, 0f);
        }
        else if (m_CachedPluginDrawsBackground)
        {
            Debug.Log("The camera picture is the background: clearing depth only.");
            arCamera.clearFlags = CameraClearFlags.Depth;
        }
        else
        {
            Debug.Log("The camera clears as it was set up.");
            arCamera.clearFlags = m_SavedClearFlags;
            arCamera.backgroundColor = m_SavedBackgroundColor;
        }
        m_ClearFlagsState = 2;
    }

    void ConfigureVideoBackground()
    {
        int screenWidth = Screen.width;
        int screenHeight = Screen.height;
        VideoModeData mode = CameraDevice.Instance.GetVideoMode(VideoMode);
        VideoBGCfgData config = ZEDIRenderer.Instance.GetVideoBackgroundConfig();
        config.enabled = 1;
        config.synchronous = SynchronousVideo ? 1 : 0;
        config.position = new Vec2I(0, 0);
        Vec2I size;
        if (FitPictureToScreen(screenWidth, screenHeight, mode.width, mode.height, out size))
            config.size = size;
        ZEDIRenderer.Instance.SetVideoBackgroundConfig(config);
        m_ViewportRectangle = CentredViewport(config, screenWidth, screenHeight);
    }

    // The picture fills the screen at the camera's aspect ratio, cropped on the
    // axis that overflows; in portrait the picture is turned, its width along
    // the screen's height. False for a camera that gave no mode, whose sizes
    // would be infinities.
    public static bool FitPictureToScreen(int screenWidth, int screenHeight, int modeWidth, int modeHeight,
                                          out Vec2I size)
    {
        size = new Vec2I(0, 0);
        if (modeWidth <= 0 || modeHeight <= 0)
            return false;
        float w = modeWidth, h = modeHeight;
        if (screenWidth > screenHeight)
        {
            float height = h * (screenWidth / w);
            size = new Vec2I(screenWidth, (int)height);
            if (height < screenHeight)
                size = new Vec2I((int)(screenHeight * (w / h)), screenHeight);
        }
        else
        {
            float width = h * (screenHeight / w);
            size = new Vec2I((int)width, screenHeight);
            if (width < screenWidth)
                size = new Vec2I(screenWidth, (int)(screenWidth * (w / h)));
        }
        return true;
    }

    public static Rect CentredViewport(VideoBGCfgData config, int screenWidth, int screenHeight)
    {
        return new Rect(config.position.x + (screenWidth - config.size.x) / 2,
                        config.position.y + (screenHeight - config.size.y) / 2, config.size.x, config.size.y);
    }

    // Widened by as much as the picture overflows the screen, so content stays
    // on the cropped picture.
    void UpdateProjection(int orientation)
    {
        if (Application.isEditor)
            return;
        m_LastSurfaceOrientation = orientation;
        Camera arCamera = GetComponent<Camera>();
        Matrix4x4 projection = ZEDI.GetProjectionGL(arCamera.nearClipPlane, arCamera.farClipPlane, orientation);
        if (m_ViewportRectangle.width != Screen.width)
            projection[0] *= m_ViewportRectangle.width / Screen.width;
        if (m_ViewportRectangle.height != Screen.height)
            projection[5] *= m_ViewportRectangle.height / Screen.height;
        arCamera.projectionMatrix = projection;
    }
}
