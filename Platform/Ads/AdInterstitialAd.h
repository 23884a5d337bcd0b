#pragma once

// A full-screen ad of the ad service: it asks for an ad as soon as it has a
// delegate and reports the outcome on the main run loop.

#include <memory>

#include "Platform/Ads/AdService.h"

class AdInterstitialAd;
class ViewController;

class AdInterstitialAdDelegate
{
public:
    virtual ~AdInterstitialAdDelegate() = default;
    virtual void interstitialAdDidLoad(AdInterstitialAd& ad) = 0;
    virtual void interstitialAdDidFailWithError(AdInterstitialAd& ad, const AdError& error) = 0;
    virtual bool interstitialAdActionShouldBegin(AdInterstitialAd& ad, bool willLeaveApplication) = 0;
    virtual void interstitialAdActionDidFinish(AdInterstitialAd& ad) = 0;
    virtual void interstitialAdDidUnload(AdInterstitialAd& ad) = 0;
};

class AdInterstitialAd
{
public:
    AdInterstitialAd();
    ~AdInterstitialAd();
    AdInterstitialAd(const AdInterstitialAd&) = delete;
    AdInterstitialAd& operator=(const AdInterstitialAd&) = delete;

    void SetDelegate(AdInterstitialAdDelegate* delegate);

    bool IsLoaded() const { return m_Loaded; }
    bool IsActionInProgress() const { return m_ActionInProgress; }
    void CancelAction();
    // Shows the ad over the controller's view; headless there is nothing to draw.
    void PresentFromViewController(ViewController* controller);

private:
    AdInterstitialAdDelegate* m_Delegate = nullptr;
    bool m_Loaded = false;
    bool m_ActionInProgress = false;
    std::shared_ptr<int> m_Alive = std::make_shared<int>(0);
};
