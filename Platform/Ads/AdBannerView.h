#pragma once

// A banner view of the ad service. Once it has a delegate it asks for an ad
// on the main run loop and tells the delegate how that went; a served ad
// reports that it loaded, otherwise the service's error arrives.

#include <memory>
#include <set>
#include <string>

#include "Platform/Ads/AdService.h"
#include "Platform/UI/View.h"

class AdBannerView;

class AdBannerViewDelegate
{
public:
    virtual ~AdBannerViewDelegate() = default;
    virtual void bannerViewDidLoadAd(AdBannerView& banner) = 0;
    virtual void bannerViewDidFailToReceiveAdWithError(AdBannerView& banner, const AdError& error) = 0;
    virtual bool bannerViewActionShouldBegin(AdBannerView& banner, bool willLeaveApplication) = 0;
    virtual void bannerViewActionDidFinish(AdBannerView& banner) = 0;
};

class AdBannerView : public View
{
public:
    explicit AdBannerView(Rect frame);
    ~AdBannerView() override;

    // The banner's frame: origin and size in points.
    Rect GetFrame() const;
    void SetFrame(Rect frame);

    // Not owned; setting one starts the ad request.
    void SetDelegate(AdBannerViewDelegate* delegate);

    bool IsBannerLoaded() const { return m_Loaded; }
    bool IsBannerViewActionInProgress() const { return m_ActionInProgress; }
    void CancelBannerViewAction();
    // A tap on a loaded ad: the action starts when the delegate allows it.
    void BeginAction(bool willLeaveApplication);

    const std::string& GetCurrentContentSizeIdentifier() const { return m_CurrentSize; }
    // Sizes the frame; an identifier the service does not know is ignored.
    void SetCurrentContentSizeIdentifier(const std::string& identifier);
    const std::set<std::string>& GetRequiredContentSizeIdentifiers() const { return m_RequiredSizes; }
    void SetRequiredContentSizeIdentifiers(const std::set<std::string>& identifiers);

    // Width and height in points; (0, 0) for an unknown identifier.
    static Size SizeFromContentSizeIdentifier(const std::string& identifier);

private:
    void RequestAd();

    AdBannerViewDelegate* m_Delegate = nullptr;
    bool m_Loaded = false;
    bool m_ActionInProgress = false;
    std::string m_CurrentSize;
    std::set<std::string> m_RequiredSizes;
    // Expires with the banner, so that a request still queued finds nothing.
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};
