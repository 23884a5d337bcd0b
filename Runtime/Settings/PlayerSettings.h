#pragma once

// The project's player configuration: screen orientation and the
// orientations that may be rotated to, display-buffer options, the
// accelerometer rate, default rendering path and colour space, and the
// options of other target platforms, which are kept but have no effect here.

#include <string>

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"

// The display aspect ratios a standalone build offers.
struct AspectRatios
{
    bool aspect4by3 = true;
    bool aspect5by4 = true;
    bool aspect16by10 = true;
    bool aspect16by9 = true;
    bool others = true;

    static const char* GetTypeString() { return "AspectRatios"; }
    template<class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(aspect4by3, "4:3");
        transfer.Transfer(aspect5by4, "5:4");
        transfer.Transfer(aspect16by10, "16:10");
        transfer.Transfer(aspect16by9, "16:9");
        transfer.Transfer(others, "Others");
        transfer.Align();
    }
};

class PlayerSettings : public GlobalGameManager
{
    ZORVO_DECLARE_OBJECT_CLASS(PlayerSettings, GlobalGameManager, 129, false)
    ZORVO_DECLARE_SERIALIZE(PlayerSettings)
public:
    explicit PlayerSettings(MemoryLabel label) : GlobalGameManager(label) {}

    void CheckConsistency() override;

    // Declares the older stored names of two fields.
    static void InitializeClass();
    static void CleanupClass() {}

    // 0 portrait, 1 portrait upside down, 2 landscape right, 3 landscape left.
    bool GetAutorotationAllowed(int orientationIndex) const;
    // The stored colour space when the device can render linear, else gamma (0).
    int GetColorSpaceSetting() const;
    // The screen manager's allowed-orientation bits of the four autorotation flags.
    int GetAllowedOrientationBits() const;
    // The screen manager's orientation for defaultScreenOrientation.
    int GetInitialScreenOrientation() const;

    const std::string& GetAbsoluteURL() const { return m_AbsoluteURL; }
    const std::string& GetSrcValue() const { return m_SrcValue; }

    bool AndroidProfiler = false;
    int defaultScreenOrientation = 0;
    int targetDevice = 2;
    int targetPlatform = 1;
    int targetResolution = 0;
    int accelerometerFrequency = 60;
    std::string companyName;
    std::string productName;
    int defaultScreenWidth = 1024;
    int defaultScreenHeight = 768;
    int defaultScreenWidthWeb = 960;
    int defaultScreenHeightWeb = 600;
    int m_RenderingPath = 1;
    int m_ActiveColorSpace = 0;
    bool m_MTRendering = true;
    int iosShowActivityIndicatorOnLoading = -1;
    int androidShowActivityIndicatorOnLoading = -1;
    int displayResolutionDialog = 1;
    bool allowedAutorotateToPortrait = true;
    bool allowedAutorotateToPortraitUpsideDown = true;
    bool allowedAutorotateToLandscapeRight = true;
    bool allowedAutorotateToLandscapeLeft = true;
    bool useOSAutorotation = true;
    bool use32BitDisplayBuffer = false;
    bool use24BitDepthBuffer = false;
    bool defaultIsFullScreen = false;
    bool runInBackground = false;
    bool captureSingleScreen = false;
    bool overrideIPodMusic = false;
    bool usePlayerLog = true;
    bool xboxSkinOnGPU = true;
    bool xboxEnableAvatar = false;
    bool xboxEnableKinect = false;
    bool xboxEnableKinectAutoTracking = false;
    bool xboxEnableSpeech = false;
    int wiiHio2Usage = -1;
    int wiiLoadingScreenRectPlacement = 0;
    ColorRGBAf wiiLoadingScreenBackground{1.0f, 1.0f, 1.0f, 1.0f};
    int wiiLoadingScreenPeriod = 1000;
    std::string wiiLoadingScreenFileName;
    Rectf wiiLoadingScreenRect{0.0f, 0.0f, 0.0f, 0.0f};
    AspectRatios m_SupportedAspectRatios;
    int debugUnloadMode = 0;

private:
    // Not stored; stay empty in this player.
    std::string m_AbsoluteURL;
    std::string m_SrcValue;
};

// Manager-context slot 0; the pointer form may be null.
PlayerSettings& GetPlayerSettings();
PlayerSettings* GetPlayerSettingsPtr();

ZORVO_DECLARE_CLASS_REGISTRATION(PlayerSettings);
