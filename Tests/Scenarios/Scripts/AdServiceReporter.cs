using System;
using ZorvoEngine;

// Makes a banner and an interstitial, waits until both have an answer from
// the ad service, shows the banner and presents the interstitial, and prints
// what came of it.
public class AdServiceReporter : MonoBehaviour
{
    ADBannerView m_Banner;
    ADInterstitialAd m_Interstitial;
    int m_Frames;

    void Start()
    {
        m_Banner = new ADBannerView();
        m_Interstitial = new ADInterstitialAd();
    }

    static string Describe(ADError error)
    {
        return error == null ? "none" : error.code + " '" + error.description + "' '" + error.reason + "'";
    }

    void Update()
    {
        bool answered = (m_Banner.loaded || m_Banner.error != null) &&
                        (m_Interstitial.loaded || m_Interstitial.error != null);
        if (!answered && ++m_Frames < 300)
            return;
        m_Banner.Show();
        Console.WriteLine("AdServiceReporter banner loaded " + m_Banner.loaded + ", visible " + m_Banner.visible +
                          ", error " + Describe(m_Banner.error));
        Console.WriteLine("AdServiceReporter interstitial loaded " + m_Interstitial.loaded + ", presented " +
                          m_Interstitial.Present() + ", visible " + m_Interstitial.visible + ", error " +
                          Describe(m_Interstitial.error));
        m_Banner.Destroy();
        m_Interstitial.Destroy();
        Application.Quit();
        enabled = false;
    }
}
