#include "Classes/LaunchImage.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "Platform/Foundation/Bundle.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Device.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Screen.h"
#include "Runtime/Settings/PlayerSettings.h"

namespace
{
std::unique_ptr<ImageView> s_ImageView;
std::unique_ptr<ActivityIndicatorView> s_Indicator;

bool Holds(const std::vector<std::string>& values, const char* wanted)
{
    return std::find(values.begin(), values.end(), wanted) != values.end();
}

const char* OrientationPart(int orientation)
{
    if (Device::Current().GetUserInterfaceIdiom() == UserInterfaceIdiom::Phone)
        return "";
    const std::vector<std::string> supported = GetInfoStringArray("UISupportedInterfaceOrientations");
    const bool portraitPossible = Holds(supported, "UIInterfaceOrientationPortrait") ||
                                  Holds(supported, "UIInterfaceOrientationPortraitUpsideDown");
    const bool noLandscape = !Holds(supported, "UIInterfaceOrientationLandscapeLeft") &&
                             !Holds(supported, "UIInterfaceOrientationLandscapeRight");
    const bool landscape = orientation == 3 || orientation == 4;
    return portraitPossible && (!landscape || noLandscape) ? "-Portrait" : "-Landscape";
}
}

std::string LaunchImageName(int orientation)
{
    const char* scale = Screen::Main().GetScale() > 1.0f ? "@2x" : "";
    char name[64];
    std::snprintf(name, sizeof(name), "Default%s%s", OrientationPart(orientation), scale);
    return name;
}

void CreateLaunchImage(View& glView)
{
    RemoveLaunchImage();
    const Rect bounds = Screen::Main().GetBounds();
    s_ImageView = std::make_unique<ImageView>(bounds);
    s_ImageView->SetImageNamed(LaunchImageName(1));
    s_ImageView->SetContentScaleFactor(Screen::Main().GetScale());
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    const int style = settings != nullptr ? settings->iosShowActivityIndicatorOnLoading : -1;
    if (style >= 0)
    {
        s_Indicator = std::make_unique<ActivityIndicatorView>(style, Rect{});
        s_ImageView->AddSubview(*s_Indicator);
        s_Indicator->SetCenter(Point{bounds.size.width * 0.5f, bounds.size.height * 0.5f});
    }
    glView.AddSubview(*s_ImageView);
    if (Device::Current().GetUserInterfaceIdiom() == UserInterfaceIdiom::Phone)
        glView.BringSubviewToFront(*s_ImageView);
}

void StartLaunchActivityIndicator()
{
    if (s_Indicator)
        s_Indicator->StartAnimating();
}

void RemoveLaunchImage()
{
    if (s_Indicator)
        s_Indicator->StopAnimating();
    s_Indicator.reset();
    s_ImageView.reset();
}

ImageView* GetLaunchImageView()
{
    return s_ImageView.get();
}

ActivityIndicatorView* GetLaunchActivityIndicator()
{
    return s_Indicator.get();
}
