#include "ZEDI/Api/ZEDILibrary.h"

#include "ZEDI/Api/ImageTrackerFront.h"
#include "ZEDI/Api/StateUpdater.h"

#include "ZEDI/Camera/KitStartUp.h"
#include "ZEDI/Include/CameraDevice.h"
#include "ZEDI/Include/TrackerManager.h"

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Base/KitRefCounted.h"
#include "ZEDI/Camera/VideoBackgroundRenderer.h"
#include "ZEDI/Kernels/StartupState.h"
#include "ZEDI/Analytics/KitAnalyticsClock.h"
#include "ZEDI/Platform/KitDebugLog.h"
#include "ZEDI/Host/KitExtensions.h"
#include "ZEDI/Platform/KitFile.h"
#include "ZEDI/Host/KitPlatformStartup.h"
#include "ZEDI/Host/KitRendering.h"
#include "ZEDI/Platform/KitScopedMutex.h"
#include "ZEDI/Profiles/ActiveDeviceProfile.h"
#include "ZEDI/ConfigService/AnalyticsConfig.h"
#include "ZEDI/Analytics/AnalyticsDeviceInfo.h"
#include "ZEDI/Analytics/AnalyticsEvents.h"
#include "ZEDI/Analytics/AnalyticsLogCalls.h"
#include "ZEDI/Analytics/AnalyticsLogger.h"
#include "ZEDI/Analytics/AnalyticsTrackableRegistry.h"
#include "ZEDI/ConfigService/ConfigRequestContext.h"
#include "ZEDI/Profiles/PlatformDeviceProfileSettings.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <ctime>
#include <filesystem>
#include <memory>

namespace ZEDI
{
using namespace Kit;

namespace
{
constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 5;
constexpr int kVersionChange = 8;

int32_t s_InitFlags = 0;
// Guarded by the library's init mutex: the camera and analytics threads may
// call back while the main thread starts or stops the library.
bool s_Initialised = false;
ActiveDeviceProfile* s_HeldProfile = nullptr;
SurfaceSize s_SurfaceSize;

bool Initialised()
{
    KitScopedMutex lock(KitInitMutex());
    return s_Initialised;
}

void SetInitialised(bool initialised)
{
    KitScopedMutex lock(KitInitMutex());
    s_Initialised = initialised;
}

// A fetched profile replaces the held one when it is newer; installed under
// the init mutex, so a stop cannot come between.
void InstallNewerProfile(ActiveDeviceProfile*& profile)
{
    KitScopedMutex lock(KitInitMutex());
    if (s_Initialised && profile != nullptr &&
        (s_HeldProfile == nullptr || profile->GetVersion() > s_HeldProfile->GetVersion()) &&
        KitSetDeviceProfile(profile) != 0)
        std::swap(profile, s_HeldProfile);
}

void RedirectStandardErrorToLogFolder()
{
    char folder[1024];
    size_t length = 0;
    if (KitResolvePath(kKitLocationKindCaches, "log", folder, sizeof(folder), &length) != 1)
        return;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d_%H%M%S", &local);
    const std::string path = std::string(folder) + "/console-" + stamp + ".log";
    KitPlatformDebugLog("Redirecting log messages to %s", path.c_str());
    // Opened before it replaces the stream, so a failure leaves the stream as it was.
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0)
        return;
    std::fflush(stderr);
    ::dup2(file, STDERR_FILENO);
    ::close(file);
}

// 1 for OpenGL ES 1.1, else 2, as the platform layer holds it.
int32_t RenderingApiVersion()
{
    return KitGetRenderingApi()->code == kKitRenderingApiGles1 ? 1 : 2;
}

uint32_t RenderingApiCode(int32_t flags)
{
    if ((flags & kInitFlagGLES11) != 0)
        return kKitRenderingApiGles1;
    if ((flags & kInitFlagGLES20) != 0)
        return kKitRenderingApiGles2;
    return kKitRenderingApiNone;
}

void ApplyInitParameters()
{
    const KitRenderingApi api = {0, RenderingApiCode(s_InitFlags)};
    KitSetRenderingApi(&api);
    setRotationFlags(s_InitFlags);
}

void FillAnalyticsVersions()
{
    AnalyticsDeviceInfo& info = *GetAnalyticsDeviceInfo();
    SetAnalyticsLibraryVersion(info, kVersionMajor, kVersionMinor, kVersionChange);
    const WrapperInfo& wrapper = GetWrapperInfo();
    info.softwareEnvType = wrapper.playerTypeName();
    info.softwareEnvVersion = wrapper.engineVersion;
    info.wrapperType = wrapper.wrapperTypeName();
    info.wrapperVersion = wrapper.extensionVersion;
}

ConfigWrapperInfo RequestWrapperInfo()
{
    const WrapperInfo& wrapper = GetWrapperInfo();
    ConfigWrapperInfo info;
    info.playerType = wrapper.playerTypeName();
    info.engineVersion = wrapper.engineVersion;
    info.wrapperType = wrapper.wrapperTypeName();
    info.extensionVersion = wrapper.extensionVersion;
    return info;
}

bool StartAnalytics(const AnalyticsConfig* analytics)
{
    return GetAnalyticsLogger()->Start(analytics) != 0 && LoadAnalyticsEventDefinitions() != 0;
}

int32_t InitLibrary()
{
    KitPlatformStart();
    ApplyInitParameters();

    KitLogger* logger = GetKitLogger();
    logger->SetFlags(kKitLogPlatform, 1);
    logger->InfoFormat("ZEDI SDK version %s", getVersion());
    FillAnalyticsVersions();

    ConfigRequestContext* context = GetConfigRequestContext();
    context->SetWrapperInfo(RequestWrapperInfo());
    ActiveDeviceProfile* profile = nullptr;
    AnalyticsConfig* analytics = nullptr;
    context->FetchConfiguration(&profile, &analytics, false);
    if (profile == nullptr || !profile->IsDeviceSupported())
    {
        logger->Error("ZEDI ERROR : Device is not supported!");
        KitReleaseSlot(profile);
        KitReleaseSlot(analytics);
        return kInitDeviceNotSupported;
    }
    KitReleaseSlot(s_HeldProfile);
    s_HeldProfile = profile;
    StartAnalytics(analytics);
    LogSdkStart(std::string(GetWrapperInfo().playerTypeName()) != "native");
    const KitInitRecord record = {0, RenderingApiVersion(), s_HeldProfile};
    KitApplyInitParameters(&record);
    KitReleaseSlot(analytics);
    if (KitStartUp() <= 0 || !TrackerManager::registerTrackerFactories() ||
        !StateUpdater::getInstance().attachToCamera())
        return kInitError;

    SetInitialised(true);
    return 1;
}
}

std::string DecodeVersion(uint32_t encoded)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%d.%d.%d", static_cast<int>(encoded >> 24),
                  static_cast<int>((encoded >> 16) & 0xFFu), static_cast<int>((encoded >> 8) & 0xFFu));
    return text;
}

WrapperInfo& GetWrapperInfo()
{
    static WrapperInfo* info = new WrapperInfo();
    return *info;
}

int32_t GetInitParameters()
{
    return s_InitFlags;
}

bool IsInitialised()
{
    return Initialised();
}

const ActiveDeviceProfile* GetHeldDeviceProfile()
{
    return s_HeldProfile;
}

SurfaceSize GetSurfaceSize()
{
    return s_SurfaceSize;
}

int setInitParameters(int32_t flags)
{
    RedirectStandardErrorToLogFolder();
    s_InitFlags = flags;
    return 0;
}

int init()
{
    auto settings = std::make_unique<PlatformDeviceProfileSettings>();
    settings->setFocalLengthFactor(kPlatformFocalLengthFactor);
    GetConfigRequestContext()->SetPlatformDefaultProfile(std::move(settings));
    const int32_t result = InitLibrary();
    return result == 1 ? kInitDone : result;
}

void deinit()
{
    SetInitialised(false);
    CameraDevice::getInstance().deinit();
    TrackerManager& trackers = TrackerManager::getInstance();
    trackers.deinitTracker(kTrackerImage);
    trackers.deinitTracker(kTrackerMarker);
    LogSdkStop();
    AnalyticsTrackableRegistry::getInstance().clear();
    KitAnalyticsResetClock();
    GetAnalyticsLogger()->Stop();
    DestroyAnalyticsLogger();
    DestroyConfigRequestContext();
    StateUpdater::getInstance().detachFromCamera();
    TrackerManager::destroyInstance();
    StateUpdater::destroyPool();
    KitShutDown();
    KitPlatformShutdown();
    KitReleaseSlot(s_HeldProfile);
    s_SurfaceSize = SurfaceSize();
}

void onSurfaceCreated()
{
    if (Initialised())
        KitSurfaceCreatedHook(0);
}

void onSurfaceChanged(int32_t width, int32_t height)
{
    if (!Initialised())
        return;
    s_SurfaceSize = {width, height};
    KitSurfaceChanged(width, height);
}

void onPause()
{
    if (!Initialised())
        return;
    KitPauseRendering();
    LogSdkPause();
    GetAnalyticsLogger()->Pause();
    KitAnalyticsResetClock();
    GetConfigRequestContext()->CancelRequest();
}

void onResume()
{
    if (!Initialised())
        return;
    AnalyticsConfig* analytics = nullptr;
    if (HasConfigRequestContext())
    {
        ActiveDeviceProfile* profile = nullptr;
        GetConfigRequestContext()->FetchConfiguration(&profile, &analytics, true);
        InstallNewerProfile(profile);
        KitReleaseSlot(profile);
    }
    if (StartAnalytics(analytics) || GetAnalyticsLogger()->Resume() != 0)
        LogSdkResume();
    KitReleaseSlot(analytics);
    KitResumeRendering();
}

void setRotationFlags(int32_t flags)
{
    int32_t rotation = kViewRotationLandscapeRight;
    if ((flags & kInitFlagRotatePortrait) != 0)
        rotation = kViewRotationPortrait;
    else if ((flags & kInitFlagRotateLandscapeLeft) != 0)
        rotation = kViewRotationLandscapeLeft;
    else if ((flags & kInitFlagRotatePortraitUpsideDown) != 0)
        rotation = kViewRotationPortraitUpsideDown;
    // The video background turns its picture by the same code: without it every draw is refused.
    GetVideoBackgroundRenderer()->setViewOrientation(uint32_t(rotation));
    arRenderingSetRenderViewRotation(rotation);
}

const char* getVersion()
{
    static char text[16];
    std::snprintf(text, sizeof(text), "%d.%d.%d", kVersionMajor, kVersionMinor, kVersionChange);
    return text;
}

bool requiresAlpha()
{
    return false;
}

bool setHint(uint32_t hint, int32_t value)
{
    WrapperInfo& wrapper = GetWrapperInfo();
    switch (hint)
    {
    case kHintMaxSimultaneousImageTargets:
    case kHintImageTargetMultiFrameEnabled:
    case kHintImageTargetMillisecondsPerMultiFrame:
        return SetImageTrackerHint(hint, value);
    case kHintPlayerType:
        if (value == kPlayerTypeGuard)
            wrapper.playerType = value;
        break;
    case kHintWrapperType:
        if (value == kWrapperTypeGuard)
            wrapper.wrapperType = value;
        break;
    case kHintEngineVersion:
        wrapper.engineVersion = DecodeVersion(static_cast<uint32_t>(value));
        break;
    case kHintExtensionVersion:
        wrapper.extensionVersion = DecodeVersion(static_cast<uint32_t>(value));
        break;
    default:
        break;
    }
    return false;
}
}
