#include "Platform/Ads/AdInterstitialAd.h"

AdInterstitialAd::AdInterstitialAd() = default;

AdInterstitialAd::~AdInterstitialAd() = default;

void AdInterstitialAd::SetDelegate(AdInterstitialAdDelegate* delegate)
{
    m_Delegate = delegate;
    if (delegate == nullptr)
        return;
    RequestAdOnMainThread(
        "interstitial", m_Alive,
        [this] {
            m_Loaded = true;
            if (m_Delegate != nullptr)
                m_Delegate->interstitialAdDidLoad(*this);
        },
        [this](const AdError& error) {
            m_Loaded = false;
            if (m_Delegate != nullptr)
                m_Delegate->interstitialAdDidFailWithError(*this, error);
        });
}

void AdInterstitialAd::CancelAction()
{
    if (!m_ActionInProgress)
        return;
    m_ActionInProgress = false;
    if (m_Delegate != nullptr)
        m_Delegate->interstitialAdActionDidFinish(*this);
}

void AdInterstitialAd::PresentFromViewController(ViewController*)
{
}
