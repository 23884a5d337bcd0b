#pragma once

// The application delegate: turns the platform's life-cycle events into the
// engine's start-up, pause, resume and clean-up, starts the engine from the
// bundle and pumps the frames. Everything but the pacing thread runs on the
// main thread.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Classes/FrameAllocations.h"
#include "Classes/FramePacing.h"
#include "Platform/UI/Accelerometer.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/InputScript.h"

class EAGLView;
class ViewController;
class Window;

// What the command line asks of this run beyond the platform's own options.
struct PlayerRunOptions
{
    // After this many frames the application terminates; 0 runs until told to quit.
    int frameLimit = 0;
    // Folder that receives every presented frame as a PNG file; empty for none.
    std::string captureFolder;
    // The AR camera: a folder of pictures or a video4linux device path; empty
    // for the first video4linux device.
    std::string cameraSource;
    // 0 tries OpenGL ES 2.0, then 1.1; 11 or 20 asks for that version alone.
    int glesVersion = 0;
    // Shows the frames in an X11 window as well, when a display can be opened.
    bool window = false;
    // Prints every frame's own work, phase by phase.
    bool reportFrameWork = false;
    // Prints every frame's heap allocations on the main thread, counted by
    // the counter the tests preload.
    bool reportFrameAllocations = false;
    // An image-sequence camera gives a picture a frame, each frame waiting
    // for its picture to be tracked, the game time steps a frame's worth a
    // frame and the location file's times count frames, on the frame clock
    // the platform's --frame-clock puts the scripted input on too.
    bool frameClock = false;
    // A 32-bit float WAV file that receives everything the audio mixer produced; empty for none.
    std::string audioOutFile;
    // A WAV file heard as the only microphone; empty for the real ones.
    std::string microphoneFile;
    // The location file's fixes, headings and errors; without one the
    // device's location services are off.
    std::optional<std::vector<ScriptedEvent>> locationEvents;
};

class AppController : public ApplicationDelegate, public AccelerometerDelegate
{
public:
    explicit AppController(PlayerRunOptions options);
    ~AppController() override;

    bool applicationDidFinishLaunchingWithOptions(Application& application, const LaunchOptions& options) override;
    void applicationWillResignActive(Application& application) override;
    void applicationDidBecomeActive(Application& application) override;
    void applicationDidEnterBackground(Application& application) override;
    void applicationWillEnterForeground(Application& application) override;
    void applicationDidReceiveMemoryWarning(Application& application) override;
    void applicationGraphicsContextLost(Application& application) override;
    void applicationWillTerminate(Application& application) override;
    void applicationDidReceiveLocalNotification(Application& application,
                                                const PlatformLocalNotification& notification) override;
    void applicationDidReceiveRemoteNotification(Application& application,
                                                 const RemoteNotificationPayload& payload) override;
    void applicationDidRegisterForRemoteNotificationsWithDeviceToken(Application& application,
                                                                     const std::vector<uint8_t>& deviceToken) override;
    void applicationDidFailToRegisterForRemoteNotificationsWithError(Application& application,
                                                                     const std::string& errorDescription) override;

    void startZorvo(Application& application);
    // One run-loop turn after start-up: the first level, then the frame pump.
    void prepareRunLoop();
    // One frame on the main thread.
    void Repaint();
    void registerAccelerometer();
    void accelerometerDidAccelerate(const Acceleration& acceleration) override;

    // Ends the pacing thread; call after the main run loop has finished.
    void StopRendering();

    bool IsRunLoopPrepared() const { return m_RunLoopPrepared; }

private:
    void PlayerLoopStep();
    void PrintFrameWork() const;
    void PrintFrameAllocations();
    void CountFrameTowardsLimit();

    PlayerRunOptions m_Options;
    FramePacer m_Pacer;
    bool m_RunLoopPrepared = false;
    bool m_AccelerometerDataSeen = false;
    int m_AccelerometerCountdown = 0;
    int m_FramesRun = 0;
    FrameAllocations m_FrameAllocations;
    bool m_Quitting = false;
};

// The system versions the shell tells apart.
enum SystemVersion
{
    kSystemVersion30,
    kSystemVersion31,
    kSystemVersion43,
    kSystemVersion50,
    kSystemVersionCount
};
// Whether the device's system version is at least the given one; false until startZorvo.
bool IsSystemVersionAtLeast(SystemVersion version);
// Whether a system version text is at least the given one.
bool SystemVersionIsAtLeast(const std::string& systemVersion, SystemVersion version);

// The GL extension probe: framebuffer discard and multisampling.
void ProbeGLExtensions();

// Starts the engine from the bundle folder; prints the failing step's line
// and ends the process with status 1 when a step fails.
void StartEngine(const std::string& bundlePath);

// The window, the GL view and its controller, alive for the whole process
// once the graphics device exists; null before.
bool IsGLViewCreated();
Window* GetAppWindow();
EAGLView* GetEAGLView();
ViewController* GetAppViewController();

// Where CreateGraphicsDevice sends presented frames; set before start-up.
void SetPresentCaptureFolder(const std::string& folder);
// 0, 11 or 20 as in PlayerRunOptions::glesVersion.
void SetRequestedGLESVersion(int version);
// Whether CreateGraphicsDevice opens an X11 window; without a display it
// says so and the player goes on headless.
void SetWindowRequested(bool requested);
