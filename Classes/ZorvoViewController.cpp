#include "Classes/ZorvoViewController.h"

#include "Classes/EAGLView.h"
#include "Classes/LaunchImage.h"
#include "Classes/OrientationSupport.h"
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"
#include "PlatformDependent/iPhonePlayer/KeyboardDelegate.h"
#include "Runtime/Settings/PlayerSettings.h"
#include "ZEDI/Api/ZEDIZorvoPlayer.h"

namespace
{
constexpr int kAutomaticRotation = 5;

bool UsesOSAutorotation()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings == nullptr || settings->useOSAutorotation;
}

bool SuppressesAnimations()
{
    return GetLaunchImageView() != nullptr || !UsesOSAutorotation();
}

bool IsPhone()
{
    return Device::Current().GetUserInterfaceIdiom() == UserInterfaceIdiom::Phone;
}
}

bool ZorvoViewController::shouldAutorotateToInterfaceOrientation(int orientation)
{
    int bit = 0;
    const int converted = ToScreenOrientation(orientation, &bit);
    if (GetRequestedOrientation() == kAutomaticRotation)
        return IsOrientationAllowed(bit);
    return converted == GetRequestedOrientation();
}

void ZorvoViewController::willRotateToInterfaceOrientation(int orientation, double)
{
    SetCurrentInterfaceOrientation(ToScreenOrientation(orientation));
    NotificationCenter::Default().Post(kZorvoViewWillRotateNotification, this);
    HideKeyboardViews();
    if (SuppressesAnimations())
        View::SetAnimationsEnabled(false);
    if (ImageView* launchImage = GetLaunchImageView(); launchImage != nullptr && !IsPhone())
        launchImage->SetImageNamed(LaunchImageName(orientation));
}

void ZorvoViewController::didRotateFromInterfaceOrientation(int fromOrientation)
{
    const int current = GetCurrentInterfaceOrientation();
    const Rect screen = Screen::Main().GetBounds();
    if (ImageView* launchImage = GetLaunchImageView(); launchImage != nullptr && IsPhone())
    {
        // The launch image stays upright for the user while the interface turns.
        if (!IsLandscapeOrientation(current))
        {
            launchImage->SetTransform(GetOrientationViewTransform(current));
            launchImage->SetCenter(Point{screen.size.width * 0.5f, screen.size.height * 0.5f});
        }
        else
        {
            launchImage->SetTransform(GetOrientationViewTransform(current == 3 ? 4 : 3));
            launchImage->SetCenter(Point{screen.size.height * 0.5f, screen.size.width * 0.5f});
        }
        launchImage->SetBounds(screen);
    }
    if (ActivityIndicatorView* indicator = GetLaunchActivityIndicator(); indicator != nullptr && GetView() != nullptr)
    {
        const Rect bounds = GetView()->GetBounds();
        indicator->SetCenter(Point{bounds.size.width * 0.5f, bounds.size.height * 0.5f});
    }
    ZEDIZorvoPlayer::getInstance()->setOrientation(current);
    SetScreenOrientation(current);
    if (IsLandscapeOrientation(current) != IsLandscapeOrientation(ToScreenOrientation(fromOrientation)))
        if (EAGLView* glView = dynamic_cast<EAGLView*>(GetView()))
            RelayoutSurface(glView);
    if (SuppressesAnimations())
        View::SetAnimationsEnabled(true);
    ShowKeyboardViews();
    NotificationCenter::Default().Post(kZorvoViewDidRotateNotification, this);
}
