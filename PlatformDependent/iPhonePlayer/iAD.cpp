#include "PlatformDependent/iPhonePlayer/iAD.h"

#include <algorithm>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/Screen.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Player/Player.h"

namespace
{
constexpr const char* kViewWillRotate = "kZorvoViewWillRotate";
constexpr const char* kViewDidRotate = "kZorvoViewDidRotate";
// The status bar's thickness in points, across the screen's top in either orientation.
constexpr float kStatusBarThickness = 20.0f;

const char* s_Portrait = nullptr;
const char* s_Landscape = nullptr;

// Resolved on first use, and again while the portrait identifier is missing.
void ResolveSizeIdentifiers()
{
    if (s_Portrait != nullptr)
        return;
    if (AdContentSizeIdentifierPortrait() != nullptr)
    {
        s_Portrait = AdContentSizeIdentifierPortrait();
        s_Landscape = AdContentSizeIdentifierLandscape();
    }
    else if (AdContentSizeIdentifier320x50() != nullptr)
    {
        s_Portrait = AdContentSizeIdentifier320x50();
        s_Landscape = AdContentSizeIdentifier480x32();
    }
}

AdErrorRecord* NewErrorRecord(const AdError& error)
{
    return new AdErrorRecord{error.code, error.localizedDescription, error.localizedFailureReason};
}

bool IsLandscape(int orientation)
{
    return orientation == 3 || orientation == 4;
}

// The view the engine draws into: the key window's root view controller's view.
View* EngineGLView()
{
    Window* window = Window::GetKeyWindow();
    ViewController* controller = window != nullptr ? window->GetRootViewController() : nullptr;
    return controller != nullptr ? controller->GetView() : nullptr;
}
} // namespace

const char* ADSizeIdentifierToPlatform(int identifier)
{
    ResolveSizeIdentifiers();
    return identifier == kADSizePortrait ? s_Portrait : identifier == kADSizeLandscape ? s_Landscape : nullptr;
}

int ADSizeIdentifierFromPlatform(const std::string& identifier)
{
    ResolveSizeIdentifiers();
    if (s_Portrait != nullptr && identifier == s_Portrait)
        return kADSizePortrait;
    if (s_Landscape != nullptr && identifier == s_Landscape)
        return kADSizeLandscape;
    return kADSizeNone;
}

void ResetADSizeIdentifiersForTests()
{
    s_Portrait = nullptr;
    s_Landscape = nullptr;
}

void iPhoneADBannerViewDelegate::bannerViewDidLoadAd(AdBannerView& banner)
{
    resetError();
    if (banner.GetSuperview() == nullptr)
        if (View* view = EngineGLView())
            view->AddSubview(banner);
}

void iPhoneADBannerViewDelegate::bannerViewDidFailToReceiveAdWithError(AdBannerView&, const AdError& error)
{
    m_Error.reset(NewErrorRecord(error));
}

bool iPhoneADBannerViewDelegate::bannerViewActionShouldBegin(AdBannerView&, bool willLeaveApplication)
{
    if (!willLeaveApplication)
        SetPlayerPausedBySystem(true);
    return true;
}

void iPhoneADBannerViewDelegate::bannerViewActionDidFinish(AdBannerView&)
{
    SetPlayerPausedBySystem(false);
}

void iPhoneADInterstitialAdDelegate::interstitialAdDidLoad(AdInterstitialAd&)
{
    resetError();
}

void iPhoneADInterstitialAdDelegate::interstitialAdDidFailWithError(AdInterstitialAd&, const AdError& error)
{
    m_Error.reset(NewErrorRecord(error));
}

bool iPhoneADInterstitialAdDelegate::interstitialAdActionShouldBegin(AdInterstitialAd&, bool)
{
    return true;
}

void iPhoneADInterstitialAdDelegate::interstitialAdActionDidFinish(AdInterstitialAd&)
{
}

void iPhoneADInterstitialAdDelegate::interstitialAdDidUnload(AdInterstitialAd&)
{
    SetPlayerPausedBySystem(false);
}

ADBannerViewObserver::ADBannerViewObserver(iPhoneADBanner& view) : m_View(view), m_Visible(view.IsVisible())
{
    m_WillRotate = NotificationCenter::Default().AddObserver(
        kViewWillRotate, [this](const std::string&, const void*) { orientationWillChange(); });
    m_DidRotate = NotificationCenter::Default().AddObserver(
        kViewDidRotate, [this](const std::string&, const void*) { orientationDidChange(); });
}

ADBannerViewObserver::~ADBannerViewObserver()
{
    NotificationCenter::Default().RemoveObserver(m_WillRotate);
    NotificationCenter::Default().RemoveObserver(m_DidRotate);
}

void ADBannerViewObserver::orientationWillChange()
{
    m_Visible = m_View.IsVisible();
    m_View.Hide();
}

void ADBannerViewObserver::orientationDidChange()
{
    ScreenManager* screen = GetScreenManagerPtr();
    const int orientation = screen != nullptr ? screen->GetScreenOrientation() : 1;
    if (m_View.GetAutoSize())
        m_View.SetCurrentSizeIdentifier(IsLandscape(orientation) ? kADSizeLandscape : kADSizePortrait);
    if (m_View.GetAutoPosition() == kADPositionBottom)
    {
        const float height = screen != nullptr ? static_cast<float>(screen->GetHeight()) : 0.0f;
        const int top = static_cast<int>(height / Screen::Main().GetScale());
        const float bannerHeight = iPhoneADBanner::GetSizeFromSizeIdentifier(m_View.GetCurrentSizeIdentifier()).y;
        m_View.SetPosition(Vector2f(0.0f, static_cast<float>(top) - bannerHeight));
    }
    else if (m_View.GetAutoPosition() != kADPositionManual)
        m_View.SetPosition(Vector2f(0.0f, kStatusBarThickness));
    if (m_Visible)
        m_View.Show();
}

iPhoneADBanner::iPhoneADBanner()
{
    if (!AdClassesAvailable())
        return;
    m_Banner = std::make_unique<AdBannerView>(Rect{});
    m_Banner->SetHidden(true);
    m_Delegate = std::make_unique<iPhoneADBannerViewDelegate>();
    m_Banner->SetDelegate(m_Delegate.get());
    m_Observer = std::make_unique<ADBannerViewObserver>(*this);
}

iPhoneADBanner::~iPhoneADBanner()
{
    if (m_Banner == nullptr)
        return;
    m_Banner->SetDelegate(nullptr);
    m_Delegate.reset();
    m_Observer.reset();
    m_Banner->RemoveFromSuperview();
}

void iPhoneADBanner::Show()
{
    if (m_Banner != nullptr)
        m_Banner->SetHidden(false);
}

void iPhoneADBanner::Hide()
{
    if (m_Banner != nullptr)
        m_Banner->SetHidden(true);
}

bool iPhoneADBanner::IsVisible() const
{
    return m_Banner != nullptr && !m_Banner->IsHidden();
}

bool iPhoneADBanner::IsLoaded() const
{
    return m_Banner != nullptr && m_Banner->IsBannerLoaded();
}

bool iPhoneADBanner::IsActionInProgress() const
{
    return m_Banner != nullptr && m_Banner->IsBannerViewActionInProgress();
}

void iPhoneADBanner::CancelAction()
{
    if (m_Banner != nullptr)
        m_Banner->CancelBannerViewAction();
}

const AdErrorRecord* iPhoneADBanner::GetError() const
{
    return m_Delegate != nullptr ? m_Delegate->error() : nullptr;
}

void iPhoneADBanner::SetAutoSize(bool autoSize)
{
    m_AutoSize = autoSize;
    NotificationCenter::Default().Post(kViewDidRotate, nullptr);
}

void iPhoneADBanner::SetAutoPosition(int position)
{
    m_AutoPosition = position;
    NotificationCenter::Default().Post(kViewDidRotate, nullptr);
}

void iPhoneADBanner::SetPosition(const Vector2f& position)
{
    if (m_Banner == nullptr)
        return;
    Rect frame = m_Banner->GetFrame();
    frame.origin = Point{position.x, position.y};
    m_Banner->SetFrame(frame);
}

Vector2f iPhoneADBanner::GetPosition() const
{
    if (m_Banner == nullptr)
        return Vector2f(0.0f, 0.0f);
    const Rect frame = m_Banner->GetFrame();
    return Vector2f(frame.origin.x, frame.origin.y);
}

void iPhoneADBanner::SetCurrentSizeIdentifier(int identifier)
{
    const char* platform = ADSizeIdentifierToPlatform(identifier);
    if (m_Banner != nullptr && platform != nullptr)
        m_Banner->SetCurrentContentSizeIdentifier(platform);
}

int iPhoneADBanner::GetCurrentSizeIdentifier() const
{
    return m_Banner != nullptr ? ADSizeIdentifierFromPlatform(m_Banner->GetCurrentContentSizeIdentifier()) : kADSizeNone;
}

void iPhoneADBanner::SetRequiredSizeIdentifiers(const std::vector<int>& identifiers)
{
    if (m_Banner == nullptr)
        return;
    std::set<std::string> platform;
    for (const int identifier : identifiers)
        if (const char* name = ADSizeIdentifierToPlatform(identifier))
            platform.insert(name);
    m_Banner->SetRequiredContentSizeIdentifiers(platform);
}

std::vector<int> iPhoneADBanner::GetRequiredSizeIdentifiers() const
{
    std::vector<int> identifiers;
    if (m_Banner == nullptr)
        return identifiers;
    for (const std::string& name : m_Banner->GetRequiredContentSizeIdentifiers())
        if (const int identifier = ADSizeIdentifierFromPlatform(name); identifier != kADSizeNone)
            identifiers.push_back(identifier);
    return identifiers;
}

Vector2f iPhoneADBanner::GetSizeFromSizeIdentifier(int identifier)
{
    const char* platform = ADSizeIdentifierToPlatform(identifier);
    if (!AdClassesAvailable() || platform == nullptr)
        return Vector2f(0.0f, 0.0f);
    const Size size = AdBannerView::SizeFromContentSizeIdentifier(platform);
    return Vector2f(size.width, size.height);
}

iPhoneADInterstitial::iPhoneADInterstitial()
{
    if (!AdClassesAvailable())
        return;
    m_Ad = std::make_unique<AdInterstitialAd>();
    m_Delegate = std::make_unique<iPhoneADInterstitialAdDelegate>();
    m_Ad->SetDelegate(m_Delegate.get());
}

iPhoneADInterstitial::~iPhoneADInterstitial()
{
    if (m_Ad != nullptr)
        m_Ad->SetDelegate(nullptr);
}

bool iPhoneADInterstitial::IsLoaded() const
{
    return m_Ad != nullptr && m_Ad->IsLoaded();
}

bool iPhoneADInterstitial::IsVisible() const
{
    return IsLoaded() && m_Presented;
}

bool iPhoneADInterstitial::Present()
{
    if (!IsLoaded())
        return false;
    if (IsVisible())
        return true;
    SetPlayerPausedBySystem(true);
    Window* window = Window::GetKeyWindow();
    m_Ad->PresentFromViewController(window != nullptr ? window->GetRootViewController() : nullptr);
    m_Presented = true;
    return true;
}

bool iPhoneADInterstitial::IsActionInProgress() const
{
    return m_Ad != nullptr && m_Ad->IsActionInProgress();
}

void iPhoneADInterstitial::CancelAction()
{
    if (m_Ad != nullptr)
        m_Ad->CancelAction();
}

const AdErrorRecord* iPhoneADInterstitial::GetError() const
{
    return m_Delegate != nullptr ? m_Delegate->error() : nullptr;
}
