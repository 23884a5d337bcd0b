using System;
using ZorvoEngine;

// Makes a banner and an interstitial and prints what the ad service made of them.
public class AdBannerReporter : MonoBehaviour
{
    ADBannerView m_Banner;
    ADInterstitialAd m_Interstitial;
    int m_Frames;

    void Start()
    {
        m_Banner = new ADBannerView();
        m_Interstitial = new ADInterstitialAd();
        Console.WriteLine("portrait size: " + ADBannerView.GetSizeFromSizeIdentifier(ADSizeIdentifier.Portrait));
        Console.WriteLine("error at first: " + (m_Banner.error == null ? "none" : "some"));
        m_Banner.requiredSizeIdentifiers = new ADSizeIdentifier[] { ADSizeIdentifier.Landscape, ADSizeIdentifier.Portrait };
        m_Banner.currentSizeIdentifier = ADSizeIdentifier.Portrait;
        m_Banner.autoPosition = ADPosition.Bottom;
        Console.WriteLine("required sizes: " + m_Banner.requiredSizeIdentifiers.Length + ", position " + m_Banner.position);
        m_Banner.Show();
    }

    void Update()
    {
        if (m_Banner.error == null && ++m_Frames < 300)
            return;
        ADError error = m_Banner.error;
        Console.WriteLine("banner loaded: " + m_Banner.loaded + ", visible " + m_Banner.visible);
        Console.WriteLine("banner error: " + (error == null ? "none" : error.code + " '" + error.description + "' '" + error.reason + "'"));
        Console.WriteLine("interstitial presented: " + m_Interstitial.Present() + ", error " +
                          (m_Interstitial.error == null ? "none" : m_Interstitial.error.description));
        m_Banner.Destroy();
        m_Banner.Destroy();
        m_Interstitial.Destroy();
        Console.WriteLine("destroyed banner loaded: " + m_Banner.loaded + ", error " + (m_Banner.error == null ? "none" : "some"));
        Application.Quit();
        enabled = false;
    }
}
