#include "Platform/Ads/AdBannerView.h"

AdBannerView::AdBannerView(Rect frame) : View(frame)
{
}

AdBannerView::~AdBannerView() = default;

Rect AdBannerView::GetFrame() const
{
    const Rect bounds = GetBounds();
    const Point center = GetCenter();
    return Rect{Point{center.x - bounds.size.width / 2, center.y - bounds.size.height / 2}, bounds.size};
}

void AdBannerView::SetFrame(Rect frame)
{
    SetBounds(Rect{Point{0, 0}, frame.size});
    SetCenter(Point{frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2});
}

void AdBannerView::SetDelegate(AdBannerViewDelegate* delegate)
{
    m_Delegate = delegate;
    if (delegate != nullptr)
        RequestAd();
}

void AdBannerView::RequestAd()
{
    RequestAdOnMainThread(
        "banner", m_Alive,
        [this] {
            m_Loaded = true;
            if (m_Delegate != nullptr)
                m_Delegate->bannerViewDidLoadAd(*this);
        },
        [this](const AdError& error) {
            m_Loaded = false;
            if (m_Delegate != nullptr)
                m_Delegate->bannerViewDidFailToReceiveAdWithError(*this, error);
        });
}

void AdBannerView::BeginAction(bool willLeaveApplication)
{
    if (m_Loaded && !m_ActionInProgress && m_Delegate != nullptr &&
        m_Delegate->bannerViewActionShouldBegin(*this, willLeaveApplication))
        m_ActionInProgress = true;
}

void AdBannerView::CancelBannerViewAction()
{
    if (!m_ActionInProgress)
        return;
    m_ActionInProgress = false;
    if (m_Delegate != nullptr)
        m_Delegate->bannerViewActionDidFinish(*this);
}

void AdBannerView::SetCurrentContentSizeIdentifier(const std::string& identifier)
{
    const Size size = SizeFromContentSizeIdentifier(identifier);
    if (size.width == 0.0f)
        return;
    m_CurrentSize = identifier;
    const Rect frame = GetFrame();
    SetFrame(Rect{frame.origin, size});
}

void AdBannerView::SetRequiredContentSizeIdentifiers(const std::set<std::string>& identifiers)
{
    m_RequiredSizes = identifiers;
}

Size AdBannerView::SizeFromContentSizeIdentifier(const std::string& identifier)
{
    if (identifier == kAdContentSizePortrait || identifier == kAdContentSize320x50)
        return Size{320.0f, 50.0f};
    if (identifier == kAdContentSizeLandscape || identifier == kAdContentSize480x32)
        return Size{480.0f, 32.0f};
    return Size{0.0f, 0.0f};
}
