#include "Classes/AppController.h"

// Sections: life cycle; engine start-up; window, GL view and device;
// run-loop preparation and the frame.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <GLES2/gl2.h>

#include "Classes/EAGLView.h"
#include "Classes/LaunchImage.h"
#include "Classes/OrientationSupport.h"
#include "Classes/PlayerSeams.h"
#include "PlatformDependent/iPhonePlayer/ReceivedNotifications.h"
#include "Classes/ShellInput.h"
#include "Classes/ZorvoViewController.h"
#include "Classes/iPhone_GlesSupport.h"
#include "Platform/AudioKit/Output.h"
#include "Platform/Capture/CaptureFrameClock.h"
#include "Platform/UI/FrameClock.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/RunLoop.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/View.h"
#include "Platform/UI/X11/X11Window.h"
#include "PlatformDependent/iPhonePlayer/KeyboardDelegate.h"
#include "PlatformDependent/iPhonePlayer/ScriptedLocationProvider.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Bindings/ScriptingCalls.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ScreenResolveHost.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/GUIScripting.h"
#include "Runtime/Mono/TerrainScripting.h"
#include "Runtime/Mono/UserAuthorizationDialogHost.h"
#include "Runtime/Player/Player.h"
#include "Runtime/Player/PlayerLevelLoading.h"
#include "Runtime/Misc/PlayerFrameCounter.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Settings/PlayerPrefs.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "Runtime/Settings/UserDefaultsPlayerPrefs.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "ZEDI/Api/ZEDIZorvoPlayer.h"
#include "ZEDI/Kernels/StageTimers.h"

namespace
{
constexpr const char* kSystemVersions[kSystemVersionCount] = {"3.0", "3.1", "4.3", "5.0"};
constexpr double kPrepareRunLoopDelay = 0.1;
constexpr int kAccelerometerRegistrationInterval = 90;
constexpr GLenum kDepthComponent16 = 0x81A5;

std::unique_ptr<Window> s_Window;
std::unique_ptr<EAGLView> s_GLView;
std::unique_ptr<ZorvoViewController> s_ViewController;
std::unique_ptr<GLES::Context> s_Context;
std::unique_ptr<X11Window> s_X11Window;
std::string s_CaptureFolder;
int s_RequestedGLESVersion = 0;
bool s_WindowRequested = false;
bool s_SystemVersionAtLeast[kSystemVersionCount] = {};
bool s_GLViewCreated = false;

void PrintLifeCycle(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

[[noreturn]] void FailStartup(const char* line)
{
    PrintConsole("%s", line);
    std::fflush(stdout);
    std::exit(1);
}

// The engine goes down, then the AR library: the scene's AR scripts destroy
// their data sets and trackers through the library as they go. The library
// is destroyed only when it exists: creating it here would start it. Its
// shut-down closes the session's diagnostics and ends its requests' threads.
void TearDownEngineAndARLibrary()
{
    CleanupPlayer();
    ZEDIZorvoPlayer::destroyInstance();
}

// Both devices present through the shell's surface.
// After a lost context the device brings back what lies above it: render
// textures, shaders and textures.
void ReloadEngineGraphicsResources()
{
    RenderTexture::ReleaseAll();
    Shader::ReloadAllShaders();
    Texture::ReloadAllTextures();
}

GfxDevice* WithShellHandlers(GfxDevice* device)
{
    SetScreenResolveHost({&NeedsMultisampleResolve, &ResolveMultisampledFramebuffer});
    device->SetPresentHandler(&PresentFrameWithStats);
    device->SetReloadResourcesHandler(&ReloadEngineGraphicsResources);
    return device;
}

void PostDeviceOrientationChanged()
{
    NotificationCenter::Default().Post(kDeviceOrientationDidChangeNotification, &Device::Current());
}

bool CreateContext(const GLES::DrawableDesc& desc)
{
    s_Context = std::make_unique<GLES::Context>();
    const bool triesES2 = s_RequestedGLESVersion != 11;
    const bool triesES1 = s_RequestedGLESVersion != 20;
    if (!(triesES2 && s_Context->Create(GLES::ClientAPI::kES2, desc)) &&
        !(triesES1 && s_Context->Create(GLES::ClientAPI::kES1, desc)))
    {
        s_Context.reset();
        return false;
    }
    if (!s_Context->MakeCurrent())
    {
        s_Context.reset();
        return false;
    }
    SetShellGLContext(s_Context.get());
    return true;
}

// The frames go to the window as well; without one the player stays headless.
void OpenX11Window(const GLES::DrawableDesc& desc, GLDrawableLayer& layer)
{
    std::string error;
    s_X11Window = X11Window::Open(desc.width, desc.height, Screen::Main().GetScale(), error);
    if (!s_X11Window)
    {
        std::fprintf(stderr, "--window: %s; going on headless\n", error.c_str());
        return;
    }
    layer.SetPictureTarget([](const std::vector<uint8_t>& rgbaTopFirst, int width, int height) {
        if (s_X11Window)
            s_X11Window->ShowPicture(rgbaTopFirst, width, height);
    });
}

bool CreateWindowAndGLView()
{
    const Rect bounds = Screen::Main().GetBounds();
    s_Window = std::make_unique<Window>(bounds);
    s_GLView = std::make_unique<EAGLView>(bounds);
    s_ViewController = std::make_unique<ZorvoViewController>();
    if (IsSystemVersionAtLeast(kSystemVersion30))
        s_ViewController->SetWantsFullScreenLayout(true);
    s_ViewController->SetView(s_GLView.get());
    s_Window->SetRootViewController(s_ViewController.get());

    CreateLaunchImage(*s_GLView);
    s_Window->AddSubview(*s_GLView);
    if (Device::Current().GetUserInterfaceIdiom() == UserInterfaceIdiom::Phone && GetLaunchImageView() != nullptr)
        s_GLView->BringSubviewToFront(*GetLaunchImageView());
    s_GLViewCreated = true;
    PostDeviceOrientationChanged();

    const PlayerSettings* settings = GetPlayerSettingsPtr();
    const bool use32BitColor = settings == nullptr || settings->use32BitDisplayBuffer;
    const float scale = Screen::Main().GetScale();
    GLES::DrawableDesc desc;
    desc.width = static_cast<int>(bounds.size.width * scale + 0.5f);
    desc.height = static_cast<int>(bounds.size.height * scale + 0.5f);
    desc.colorFormat = use32BitColor ? GLES::ColorFormat::kRGBA8 : GLES::ColorFormat::kRGB565;
    if (!CreateContext(desc))
        return false;

    GLViewSurface& surface = GetMainSurface();
    surface.colorFormat = use32BitColor ? kGLColorFormatRGBA8 : kGLColorFormatRGB565;
    surface.depthFormat = kDepthComponent16;
    surface.sampleCount = 0;
    surface.layer = &s_GLView->GetLayer();
    surface.use32bitColor = use32BitColor;
    if (!s_CaptureFolder.empty())
        s_GLView->GetLayer().SetPresentCapturePrefix(JoinPath(s_CaptureFolder, "frame-"));
    if (s_WindowRequested)
        OpenX11Window(desc, s_GLView->GetLayer());
    if (!CreateSurface(s_GLView.get(), &surface))
        return false;
    glViewport(0, 0, static_cast<GLsizei>(surface.width), static_cast<GLsizei>(surface.height));
    s_Window->makeKeyAndVisible();
    return true;
}
}

// Life cycle ---------------------------------------------------------------

AppController::AppController(PlayerRunOptions options) : m_Options(std::move(options))
{
    SetPresentCaptureFolder(m_Options.captureFolder);
    Capture::FrameClock::Shared().SetOn(m_Options.frameClock);
    InstallPlayerCamera(m_Options.cameraSource);
    SetRequestedGLESVersion(m_Options.glesVersion);
    SetWindowRequested(m_Options.window);
    // A run with a window is heard on the real device; a headless one mixes the time of each frame
    // and never needs a playback device (said here, before the player starts any thread).
    SetAudioOutputOptions(
        AudioOutputOptions{m_Options.window, m_Options.audioOutFile, m_Options.microphoneFile, true});
    if (!m_Options.window)
        AudioKit::LeaveOutPlaybackBackends();
}

AppController::~AppController()
{
    StopRendering();
    DestroySurfaceWithContext(&GetMainSurface());
    SetShellGLContext(nullptr);
    s_Context.reset();
    s_X11Window.reset();
    s_Window.reset();
    s_ViewController.reset();
    s_GLView.reset();
}

bool AppController::applicationDidFinishLaunchingWithOptions(Application& application, const LaunchOptions& options)
{
    PrintLifeCycle("-> applicationDidFinishLaunching()");
    if (options.localNotification)
        StoreLocalNotification(*options.localNotification);
    if (options.remoteNotification)
        StoreRemoteNotification(*options.remoteNotification);
    if (!Device::Current().IsGeneratingDeviceOrientationNotifications())
        Device::Current().BeginGeneratingDeviceOrientationNotifications();
    // The AR library reads its bundle resources and its services' settings
    // (hosts, keys, the upload consent) as it starts, so the seams go in first.
    InstallPlayerSeams();
    // Timed from launch on, or from the first frame after it on the frame clock.
    if (m_Options.locationEvents)
        InstallLocationProvider(std::make_unique<ScriptedLocationProvider>(
            *m_Options.locationEvents, [] { return GetScreenManager().GetScreenOrientation(); },
            m_Options.frameClock ? ScriptClock::Frames : ScriptClock::Wall));
    const std::string orientation = GetInfoString("UIInterfaceOrientation");
    // The context comes later; the library starts for the ES version asked
    // for, ES 2.0 unless only ES 1.1 is.
    ZEDIZorvoPlayer::getInstance()->init(orientation.c_str(), s_RequestedGLESVersion == 11 ? 11 : 20);
    ZEDIZorvoPlayer::getInstance()->setOrientation(GetCurrentInterfaceOrientation());
    startZorvo(application);
    return false;
}

void AppController::applicationWillResignActive(Application&)
{
    PrintLifeCycle("-> applicationWillResignActive()");
    SetPlayerPausedBySystem(true);
    PresentFrameWithStats();
    ZEDIZorvoPlayer::getInstance()->pause(true);
    SetApplicationInactive(true);
}

void AppController::applicationDidBecomeActive(Application&)
{
    PrintLifeCycle("-> applicationDidBecomeActive()");
    if (IsApplicationInactive())
    {
        ZEDIZorvoPlayer::getInstance()->pause(false);
        SetPlayerPausedBySystem(false);
    }
    SetApplicationInactive(false);
}

void AppController::applicationDidEnterBackground(Application&)
{
    PrintLifeCycle("-> applicationDidEnterBackground()");
}

void AppController::applicationWillEnterForeground(Application&)
{
    PrintLifeCycle("-> applicationWillEnterForeground()");
}

void AppController::applicationDidReceiveMemoryWarning(Application&)
{
    PrintLifeCycle("WARNING -> applicationDidReceiveMemoryWarning()");
}

void AppController::applicationGraphicsContextLost(Application& application)
{
    PrintLifeCycle("WARNING -> graphics context lost");
    // Without a context nothing more can be drawn: the player quits.
    if (IsGfxDevice() && !RestoreLostContext(s_GLView.get(), &GetMainSurface()))
        application.Terminate();
}

void AppController::applicationWillTerminate(Application&)
{
    PrintLifeCycle("-> applicationWillTerminate()");
    // No frame may start while the engine goes down.
    m_Pacer.RequestStop();
    m_Quitting = true;
    TearDownEngineAndARLibrary();
    // Captured frames are on disk before the process reports that it ended.
    if (s_GLView)
        s_GLView->GetLayer().FinishCapture();
}

void AppController::applicationDidReceiveLocalNotification(Application&, const PlatformLocalNotification& notification)
{
    StoreLocalNotification(notification);
}

void AppController::applicationDidReceiveRemoteNotification(Application&, const RemoteNotificationPayload& payload)
{
    StoreRemoteNotification(payload);
}

void AppController::applicationDidRegisterForRemoteNotificationsWithDeviceToken(
    Application&, const std::vector<uint8_t>& deviceToken)
{
    ForwardDeviceToken(deviceToken);
}

void AppController::applicationDidFailToRegisterForRemoteNotificationsWithError(Application&,
                                                                                const std::string& errorDescription)
{
    ForwardRemoteRegistrationError(errorDescription);
}

// Engine start-up ----------------------------------------------------------

void AppController::startZorvo(Application&)
{
    // The preferences live in the user defaults of the data root.
    PlayerPrefs::SetStore(&GetStandardPlayerPrefsStore());
    for (int version = 0; version < kSystemVersionCount; ++version)
        s_SystemVersionAtLeast[version] =
            SystemVersionIsAtLeast(Device::Current().GetSystemVersion(), static_cast<SystemVersion>(version));

    StartEngine(GetMainBundlePath());
    // On the frame clock the game time, and the sound mixed for it, step a
    // frame's worth each frame, so that a slow frame changes nothing but its length.
    if (m_Options.frameClock)
        GetTimeManager().SetFrameClock(int(FrameClockCount::kFramesPerSecond));
    StartLaunchActivityIndicator();
    RunLoop::Main().PerformAfterDelay(kPrepareRunLoopDelay, [this] { prepareRunLoop(); });
}

bool IsSystemVersionAtLeast(SystemVersion version)
{
    return s_SystemVersionAtLeast[version];
}

bool SystemVersionIsAtLeast(const std::string& systemVersion, SystemVersion version)
{
    return CompareSystemVersions(systemVersion, kSystemVersions[version]) >= 0;
}

void StartEngine(const std::string& bundlePath)
{
    const std::string dataFolder = JoinPath(bundlePath, "Data");
    const std::string managedFolder = JoinPath(dataFolder, "Managed");
    if (!MonoManager::InitializeMonoRuntime({managedFolder}, managedFolder, GetAllScriptingCalls()))
        FailStartup("   mono intialization failed\n");
    if (!PlayerInitEngineNoGraphics(dataFolder, bundlePath))
        FailStartup("   engine intialization failed\n");
    // Requests for the camera or the microphone are answered by the engine's dialog script.
    InstallUserAuthorizationDialog();
    // OnGUI scripts are reached through the scripting runtime.
    InstallGUIScriptingHost();
    // Cameras draw the terrains through the terrain behaviour.
    InstallTerrainCulling();

    const PlayerSettings& settings = GetPlayerSettings();
    ScreenManager& screen = GetScreenManager();
    screen.SetAllowedOrientation(kAutorotateToPortrait, settings.allowedAutorotateToPortrait);
    screen.SetAllowedOrientation(kAutorotateToPortraitUpsideDown, settings.allowedAutorotateToPortraitUpsideDown);
    screen.SetAllowedOrientation(kAutorotateToLandscapeRight, settings.allowedAutorotateToLandscapeRight);
    screen.SetAllowedOrientation(kAutorotateToLandscapeLeft, settings.allowedAutorotateToLandscapeLeft);
    screen.SetRequestedOrientation(settings.GetInitialScreenOrientation());

    if (!InitializeGfxDevice())
        FailStartup("   gfx device intialization failed\n");
    // The colour space is known once the device has filled the capabilities.
    SetActiveColorSpace(settings.GetColorSpaceSetting());
    // Before any content loads, so materials find the built-in names bound.
    CreateBuiltinTextures();
    if (!PlayerInitEngineGraphics())
        FailStartup("   gfx intialization failed\n");
    // Loading the scripting manager loaded the assemblies it names; without the
    // engine assembly no script could run.
    const MonoManager& scripting = GetMonoManager();
    if (!scripting.GetImages().empty() && scripting.GetEngineImage() == nullptr)
        FailStartup("   mono intialization failed\n");
    StartShellInput();
}

// Window, GL view and device -----------------------------------------------

GfxDevice* CreateGraphicsDevice()
{
    if (!CreateWindowAndGLView())
        return nullptr;
    const GLViewSurface& surface = GetMainSurface();
    GetScreenManager().SetWidthAndHeight(static_cast<int>(surface.width), static_cast<int>(surface.height));
    // Screen cameras draw into the whole surface.
    if (RenderManager* renderManager = GetRenderManagerPtr())
        renderManager->SetWindowRect(Rectf(0.0f, 0.0f, static_cast<float>(surface.width), static_cast<float>(surface.height)));
    switch (s_Context->GetClientAPI())
    {
    case GLES::ClientAPI::kES2:
        return WithShellHandlers(CreateGfxDeviceGLES20());
    case GLES::ClientAPI::kES1:
        return WithShellHandlers(CreateGfxDeviceGLES());
    }
    return nullptr;
}

bool IsGLViewCreated()
{
    return s_GLViewCreated;
}

Window* GetAppWindow()
{
    return s_Window.get();
}

EAGLView* GetEAGLView()
{
    return s_GLView.get();
}

ViewController* GetAppViewController()
{
    return s_ViewController.get();
}

void SetPresentCaptureFolder(const std::string& folder)
{
    s_CaptureFolder = folder;
}

void SetRequestedGLESVersion(int version)
{
    s_RequestedGLESVersion = version;
}

void SetWindowRequested(bool requested)
{
    s_WindowRequested = requested;
}

void ProbeGLExtensions()
{
    SetDiscardSupported(QueryGLExtension("GL_EXT_discard_framebuffer"));
    SetMultisampleSupported(QueryGLExtension("GL_APPLE_framebuffer_multisample"));
}

// Run-loop preparation and the frame ---------------------------------------

void AppController::prepareRunLoop()
{
    PlayerLoadFirstLevel();
    GetGfxDevice().BeginFrameStats();
    SetFirstLevelLoaded(true);

    ProbeGLExtensions();
    InitKeyboardDelegate();
    m_RunLoopPrepared = true;
    SetRelayoutPlayerLoopStep([this] { PlayerLoopStep(); });

    RemoveLaunchImage();
    PostDeviceOrientationChanged();
    registerAccelerometer();

    m_Pacer.Start([this] { return PerformOnMainThread([this] { Repaint(); }, true); }, &GetRenderThreadFrameRate);
    Repaint();
    Repaint();
}

void AppController::Repaint()
{
    // Every tick of the pacer is a frame of the frame clock, inactive ones too:
    // the scripted input that makes the application active again comes on it.
    Application::Shared().BeginFrame();
    if (m_Options.frameClock)
    {
        // The frame's scripts see the results of its own camera picture.
        Capture::FrameClock::Shared().BeginFrame();
        Capture::FrameClock::Shared().AwaitPictures();
    }
    if (IsApplicationInactive() || m_Quitting)
        return;
    GLViewSurface& surface = GetMainSurface();
    if (surface.renderbuffer == 0)
    {
        CreateSurface(s_GLView.get(), &surface);
        SetSuppressPresent(true);
        PlayerLoopStep();
        GetGfxDevice().FinishRendering();
        SetSuppressPresent(false);
    }
    if (GetPlayerPause() == kPlayerRunning)
    {
        UpdateShellInputPerFrame();
    }
    PlayerLoopStep();
    if (m_Quitting)
        return;
    ApplyRequestedOrientation();

    const PlayerSettings* settings = GetPlayerSettingsPtr();
    if (settings == nullptr || settings->accelerometerFrequency < 1)
        return;
    if (m_AccelerometerDataSeen && Accelerometer::Shared().GetDelegate() != nullptr)
        return;
    if (m_AccelerometerCountdown <= 0)
    {
        PrintLifeCycle("-> force accelerometer registration");
        registerAccelerometer();
        m_AccelerometerCountdown = kAccelerometerRegistrationInterval;
    }
    --m_AccelerometerCountdown;
}

void AppController::PlayerLoopStep()
{
    if (GetPlayerPause() != kPlayerRunning)
        return;
    PlayerLoop(false, true, nullptr);
    if (m_Options.reportFrameWork)
        PrintFrameWork();
    if (m_Options.reportFrameAllocations)
        PrintFrameAllocations();
    CountFrameTowardsLimit();
    InputManager* input = GetInputManagerPtr();
    if (input != nullptr && input->GetShouldQuit() && !m_Quitting)
    {
        // A script asked to quit: the engine goes down and the main run loop
        // ends, so the process exits with status 0 once the threads are joined.
        m_Quitting = true;
        m_Pacer.RequestStop();
        TearDownEngineAndARLibrary();
        RunLoop::Main().Finish();
    }
}

void AppController::PrintFrameWork() const
{
    const PlayerLoopTimes& times = GetLastPlayerLoopTimes();
    const double captureSeconds = s_GLView != nullptr ? s_GLView->GetLayer().GetLastCaptureSeconds() : 0.0;
    std::printf("frame work %d present %.2f capture %.2f update %.2f render %.2f\n", GetPlayerFrameCounter(),
                times.presentSeconds * 1000, captureSeconds * 1000, times.updateSeconds * 1000,
                times.renderSeconds * 1000);
    const ZEDI::Kit::TrackingWorkTotals markers = ZEDI::Kit::TrackingWorkTake(ZEDI::Kit::kTrackingWorkMarkers);
    const ZEDI::Kit::TrackingWorkTotals images = ZEDI::Kit::TrackingWorkTake(ZEDI::Kit::kTrackingWorkImageTargets);
    if (markers.steps > 0 || images.steps > 0)
        std::printf("tracker work %d markers %u %.2f %.2f image-targets %u %.2f %.2f\n", GetPlayerFrameCounter(),
                    markers.steps, markers.totalSeconds * 1000, markers.worstSeconds * 1000, images.steps,
                    images.totalSeconds * 1000, images.worstSeconds * 1000);
    std::fflush(stdout);
}

void AppController::PrintFrameAllocations()
{
    const FrameAllocations::Counts counts = m_FrameAllocations.TakeSinceLast();
    std::printf("frame allocations %d all %llu %llu own %llu %llu\n", GetPlayerFrameCounter(),
                static_cast<unsigned long long>(counts.all), static_cast<unsigned long long>(counts.allBytes),
                static_cast<unsigned long long>(counts.own), static_cast<unsigned long long>(counts.ownBytes));
    std::fflush(stdout);
}

void AppController::CountFrameTowardsLimit()
{
    ++m_FramesRun;
    if (m_Options.frameLimit > 0 && m_FramesRun == m_Options.frameLimit)
        RunLoop::Main().PerformAfterDelay(0.0, [] { Application::Shared().Terminate(); });
}

void AppController::registerAccelerometer()
{
    Accelerometer& accelerometer = Accelerometer::Shared();
    accelerometer.SetDelegate(nullptr);
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    const int frequency = settings != nullptr ? settings->accelerometerFrequency : 0;
    if (frequency < 1)
        return;
    accelerometer.SetUpdateInterval(1.0 / frequency);
    accelerometer.SetDelegate(this);
}

void AppController::accelerometerDidAccelerate(const Acceleration& acceleration)
{
    ForwardShellAcceleration(acceleration.x, acceleration.y, acceleration.z, acceleration.timestamp);
    m_AccelerometerDataSeen = true;
}

void AppController::StopRendering()
{
    m_Pacer.RequestStop();
    m_Pacer.Join();
}
