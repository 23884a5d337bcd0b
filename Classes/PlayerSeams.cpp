#include "Classes/PlayerSeams.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "Classes/AppController.h"
#include "Classes/EAGLView.h"
#include "Classes/ScriptMessageSending.h"
#include "Classes/ShellInput.h"
#include "Platform/Capture/CaptureDeviceList.h"
#include "Platform/Foundation/Bundle.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/Foundation/PlayerFolderPaths.h"
#include "Platform/Ads/AdService.h"
#include "Platform/GameKit/GameService.h"
#include "Platform/UI/Application.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/Screen.h"
#include "PlatformDependent/iPhonePlayer/GameCenter/GameCenterBridge.h"
#include "PlatformDependent/iPhonePlayer/KeyboardDelegate.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "PlatformDependent/iPhoneScreen/ScreenPlatform.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/ScreenshotTiles.h"
#include "Runtime/Filters/AdditiveLightmaps.h"
#include "Runtime/Graphics/BaseVideoTexture.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Input/TimeManagerDelayedCallSource.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MouseEventDispatch.h"
#include "Runtime/Player/CaptureScreenshot.h"
#include "Runtime/Player/Player.h"
#include "Runtime/Player/PlayerLevelLoading.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Shaders/GrabPass.h"
#include "Runtime/Shaders/ShaderPass.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlayerFolders.h"
#include "ZEDI/Platform/KitFile.h"
#include "ZEDI/ConfigService/SealedDocument.h"
#include "ZEDI/ConfigService/ServiceSettings.h"

namespace
{
// The added level's lightmaps go after the current ones; its terrain scripts hear by how many.
void MergeAdditiveLightmapsShiftingTerrains(Object& loadedSettings, const std::vector<int>& loadedObjects)
{
    const int offset = MergeAdditiveLightmaps(loadedSettings, loadedObjects);
    if (offset == 0)
        return;
    for (int instanceID : loadedObjects)
    {
        auto* behaviour = CastObject<MonoBehaviour>(Object::IDToPointer(instanceID));
        if (behaviour != nullptr && behaviour->GetScriptFullClassName() == "ZorvoEngine.Terrain" && behaviour->GetGameObjectPtr() != nullptr)
            behaviour->GetGameObjectPtr()->SendMessageToComponents(kShiftLightmapIndex, MessageData::FromInt(offset));
    }
}

constexpr float kTabletDotsPerScale = 130.0f;
constexpr float kPhoneDotsPerScale = 160.0f;

bool IsGLViewMultipleTouchEnabled()
{
    const EAGLView* view = GetEAGLView();
    return view != nullptr && view->IsMultipleTouchEnabled();
}

void SetGLViewMultipleTouchEnabled(bool enabled)
{
    if (EAGLView* view = GetEAGLView())
        view->SetMultipleTouchEnabled(enabled);
}

// The application's idle timer and the main screen of the device profile.
class DeviceScreenPlatform final : public ScreenPlatform
{
public:
    bool GetScreenCanDarken() const override { return !Application::Shared().IsIdleTimerDisabled(); }
    void SetScreenCanDarken(bool canDarken) override { Application::Shared().SetIdleTimerDisabled(!canDarken); }
    float GetScreenDPI() const override
    {
        const bool tablet = Device::Current().GetModel().starts_with("iPad");
        return Screen::Main().GetScale() * (tablet ? kTabletDotsPerScale : kPhoneDotsPerScale);
    }
};
DeviceScreenPlatform s_ScreenPlatform;

// The AR services stay silent unless the application's Info.plist names
// their hosts ("ZEDIConfigServiceHost", "ZEDIAnalyticsServiceHost") and the
// keys sealed configuration documents are opened with
// ("ZEDIConfigDocumentKey", "ZEDIConfigSigningKey", base64). The bundle's
// own reading of its Info.plist refuses a damaged or too deeply nested one.
// A refused setting is said: the service would otherwise stay off without a
// word.
void InstallArServiceSettings()
{
    const auto installHost = [](const char* key, bool (*set)(const char*)) {
        const std::string host = GetInfoString(key);
        if (!host.empty() && !set(host.c_str()))
            ErrorStringMsg("Info.plist: %s is refused: only a host name or address with an optional :port is "
                           "accepted; the service stays off",
                           key);
    };
    installHost("ZEDIConfigServiceHost", &ZEDI::Kit::SetConfigServiceHost);
    installHost("ZEDIAnalyticsServiceHost", &ZEDI::Kit::SetAnalyticsServiceHost);
    // Diagnostics leave the device only when the bundle says the user agreed.
    const PropertyListValue* consent = GetInfoDictionary().Find("ZEDIAnalyticsUploadConsent");
    ZEDI::Kit::SetAnalyticsUploadConsent(consent != nullptr && consent->AsBool());
    const std::string documentKey = GetInfoString("ZEDIConfigDocumentKey");
    const std::string signingKey = GetInfoString("ZEDIConfigSigningKey");
    if (documentKey.empty() != signingKey.empty())
        ErrorString("Info.plist: ZEDIConfigDocumentKey and ZEDIConfigSigningKey are needed together; "
                    "sealed configuration documents cannot be opened");
    else if (!documentKey.empty() && !ZEDI::Kit::SetSealedDocumentKeys(documentKey.c_str(), signingKey.c_str()))
        ErrorString("Info.plist: ZEDIConfigDocumentKey or ZEDIConfigSigningKey is refused: both must be base64 "
                    "text, the document key of 8 bytes; sealed configuration documents cannot be opened");
}

void ReportDeviceOrientation()
{
    ReportShellDeviceOrientation(Device::Current().GetOrientation());
}
}

void InstallPlayerSeams()
{
    // The player's folders lie in the platform's.
    SetPlatformFolders({&GetApplicationBundlePath, &GetTemporaryCachePath, &GetPersistentDataPath});
    // Delayed calls (Invoke, coroutine waits, timed destruction) run on the
    // time manager's clock, and a finished operation finds the object whose
    // coroutine waits for it.
    SetDelayedCallTimeSource(&GetTimeManagerDelayedCallSource());
    AsyncOperation::SetInstanceIDResolver(&Object::IDToPointer);

    InstallShellInputHost(ShellTouchView{&IsGLViewMultipleTouchEnabled, &SetGLViewMultipleTouchEnabled});

    ReportDeviceOrientation();
    // One observer for the process, however often the seams are installed.
    static const NotificationCenter::ObserverId orientationObserver = NotificationCenter::Default().AddObserver(
        kDeviceOrientationDidChangeNotification, [](const std::string&, const void*) { ReportDeviceOrientation(); });
    static_cast<void>(orientationObserver);

    SetScreenPlatform(&s_ScreenPlatform);
    // A turned interface changes the screen's size: screen cameras follow it.
    SetWindowRectFunction([](const Rectf& rectangle) {
        if (RenderManager* renderManager = GetRenderManagerPtr())
            renderManager->SetWindowRect(rectangle);
    });
    // Super-sized screenshots render the cameras once per tile.
    SetScreenshotTileRenderer(&RenderScreenshotTile);
    GetScriptMessageQueue().SetSender(&SendScriptMessage);
    // Touches over objects reach their scripts as mouse messages.
    SetMouseEventDispatcher(&DispatchScriptMouseEvents);
    // GameCenter results queued for scripts reach them one per frame.
    SetGameCenterCallbackDispatcher(&DispatchGameCenterCallback);
    Vantrel::SetGrabPassHandler(&Vantrel::ApplyGrabPass);
    SetAdditiveLightmapMerge(&MergeAdditiveLightmapsShiftingTerrains);
    SetLevelReplacementCleanUps({&PauseAllVideoTextures, &RenderTexture::ReleaseAll, &HideKeyboard});
    // Scripts' and asset bundles' downloads are the platform's, which its run
    // loop feeds each frame.
    WWW::SetCreatorFunction(&CreateiPhoneWWW);
    SetWebConnectionsUpdate([] { UpdateWWWConnections(); });
    // The AR library's bundle resources (data sets of storage type 1, the
    // Info.plist of its services) are the application bundle's.
    KitSetBundleResourcePath(GetMainBundlePath().c_str());
    InstallArServiceSettings();
}

void InstallPlayerCamera(const std::string& source)
{
    if (source.empty())
    {
        Capture::AddVideo4LinuxDevices();
        return;
    }
    std::error_code error;
    const bool added = std::filesystem::is_directory(source, error)
                           ? Capture::AddImageSequenceDevice(source, Capture::DevicePosition::kBack, true)
                           : Capture::AddVideo4LinuxDevice(source);
    if (!added)
        std::fprintf(stderr, "--camera: '%s' gives no camera\n", source.c_str());
    // The AR library's start-up then reports that it failed.
    Capture::SetRequestedCameraMissing(!added);
}

void CleanupPlayer()
{
    WaitForScreenshotWriter();
    // No game-service or ad answer may arrive once the engine is going.
    GameService::Shared().Shutdown();
    ShutdownAdService();
    Vantrel::ResetGrabPassTextures();
    PlayerCleanup(true, true);
}
