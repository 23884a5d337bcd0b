#pragma once

// Ad banners and interstitials for scripts: one native record per managed
// ADBannerView or ADInterstitialAd over the ad service's views. Delegates
// keep the last error and pause the player around ad actions; a banner is
// laid out again, sized and placed, whenever the interface rotates. Without
// the ad classes every record stays empty and every query answers false,
// zero or nothing.

#include <memory>
#include <string>
#include <vector>

#include "Platform/Ads/AdBannerView.h"
#include "Platform/Ads/AdInterstitialAd.h"
#include "Runtime/Math/Vector2.h"

struct AdErrorRecord
{
    int code = 0;
    std::string description;
    std::string reason;
};

// The managed ADSizeIdentifier: 1 portrait, 2 landscape, 0 neither.
enum ADSizeIdentifierValue
{
    kADSizeNone = 0,
    kADSizePortrait = 1,
    kADSizeLandscape = 2,
};

enum ADPositionValue
{
    kADPositionManual = 0,
    kADPositionTop = 1,
    kADPositionBottom = 2,
};

// The platform identifier of an enumeration value, or null; and back.
const char* ADSizeIdentifierToPlatform(int identifier);
int ADSizeIdentifierFromPlatform(const std::string& identifier);
// Forgets the resolved identifiers (tests).
void ResetADSizeIdentifiersForTests();

class iPhoneADBannerViewDelegate : public AdBannerViewDelegate
{
public:
    const AdErrorRecord* error() const { return m_Error.get(); }
    void resetError() { m_Error.reset(); }

    void bannerViewDidLoadAd(AdBannerView& banner) override;
    void bannerViewDidFailToReceiveAdWithError(AdBannerView& banner, const AdError& error) override;
    bool bannerViewActionShouldBegin(AdBannerView& banner, bool willLeaveApplication) override;
    void bannerViewActionDidFinish(AdBannerView& banner) override;

private:
    std::unique_ptr<AdErrorRecord> m_Error;
};

class iPhoneADInterstitialAdDelegate : public AdInterstitialAdDelegate
{
public:
    const AdErrorRecord* error() const { return m_Error.get(); }
    void resetError() { m_Error.reset(); }

    void interstitialAdDidLoad(AdInterstitialAd& ad) override;
    void interstitialAdDidFailWithError(AdInterstitialAd& ad, const AdError& error) override;
    bool interstitialAdActionShouldBegin(AdInterstitialAd& ad, bool willLeaveApplication) override;
    void interstitialAdActionDidFinish(AdInterstitialAd& ad) override;
    void interstitialAdDidUnload(AdInterstitialAd& ad) override;

private:
    std::unique_ptr<AdErrorRecord> m_Error;
};

class iPhoneADBanner;

// Hides the banner while the interface turns and lays it out afterwards.
class ADBannerViewObserver
{
public:
    explicit ADBannerViewObserver(iPhoneADBanner& view);
    ~ADBannerViewObserver();
    ADBannerViewObserver(const ADBannerViewObserver&) = delete;
    ADBannerViewObserver& operator=(const ADBannerViewObserver&) = delete;

    void orientationWillChange();
    void orientationDidChange();

private:
    iPhoneADBanner& m_View;
    bool m_Visible;
    uint64_t m_WillRotate = 0;
    uint64_t m_DidRotate = 0;
};

class iPhoneADBanner
{
public:
    iPhoneADBanner();
    ~iPhoneADBanner();
    iPhoneADBanner(const iPhoneADBanner&) = delete;
    iPhoneADBanner& operator=(const iPhoneADBanner&) = delete;

    void Show();
    void Hide();
    bool IsVisible() const;
    bool IsLoaded() const;
    bool IsActionInProgress() const;
    void CancelAction();
    const AdErrorRecord* GetError() const;

    // Each setter lays the banner out at once.
    void SetAutoSize(bool autoSize);
    bool GetAutoSize() const { return m_AutoSize; }
    void SetAutoPosition(int position);
    int GetAutoPosition() const { return m_AutoPosition; }

    // Points.
    void SetPosition(const Vector2f& position);
    Vector2f GetPosition() const;
    void SetCurrentSizeIdentifier(int identifier);
    int GetCurrentSizeIdentifier() const;
    void SetRequiredSizeIdentifiers(const std::vector<int>& identifiers);
    std::vector<int> GetRequiredSizeIdentifiers() const;
    static Vector2f GetSizeFromSizeIdentifier(int identifier);

private:
    std::unique_ptr<AdBannerView> m_Banner;
    std::unique_ptr<iPhoneADBannerViewDelegate> m_Delegate;
    std::unique_ptr<ADBannerViewObserver> m_Observer;
    bool m_AutoSize = false;
    int m_AutoPosition = kADPositionManual;
};

class iPhoneADInterstitial
{
public:
    iPhoneADInterstitial();
    ~iPhoneADInterstitial();
    iPhoneADInterstitial(const iPhoneADInterstitial&) = delete;
    iPhoneADInterstitial& operator=(const iPhoneADInterstitial&) = delete;

    bool IsLoaded() const;
    bool IsVisible() const;
    // False when not loaded; pauses the player and shows the ad otherwise.
    bool Present();
    bool IsActionInProgress() const;
    void CancelAction();
    const AdErrorRecord* GetError() const;

private:
    std::unique_ptr<AdInterstitialAd> m_Ad;
    std::unique_ptr<iPhoneADInterstitialAdDelegate> m_Delegate;
    bool m_Presented = false;
};
