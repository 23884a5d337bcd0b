#include "PlatformDependent/iPhonePlayer/iAD.h"

#include <gtest/gtest.h>

#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/UI/RunLoop.h"
#include "Runtime/Graphics/ScreenManager.h"

namespace
{
// A portrait phone screen of 640 x 960 pixels at scale 2, the ad service as this host has it.
class iADTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetAdService();
        ResetADSizeIdentifiersForTests();
        m_Screen = new ScreenManager();
        m_Screen->SetWidthAndHeight(640, 960);
        m_Screen->SetScreenOrientation(1);
        SetScreenManager(m_Screen);
    }
    void TearDown() override
    {
        ReleaseScreenManager();
        ResetAdService();
        ResetADSizeIdentifiersForTests();
    }

    static void Rotate(int orientation)
    {
        NotificationCenter::Default().Post("kZorvoViewWillRotate", nullptr);
        GetScreenManagerPtr()->SetScreenOrientation(orientation);
        NotificationCenter::Default().Post("kZorvoViewDidRotate", nullptr);
    }

    // The ad requests are answered on the main run loop.
    static void LetTheServiceAnswer() { RunLoop::Main().RunFor(0.05); }

    ScreenManager* m_Screen = nullptr;
};

TEST_F(iADTest, SizeIdentifiersFollowTheSymbolsTheSystemExports)
{
    struct Case
    {
        AdSizeSymbols symbols;
        const char* portrait;
        const char* landscape;
    };
    const Case cases[] = {
        {AdSizeSymbols::kOrientation, kAdContentSizePortrait, kAdContentSizeLandscape},
        {AdSizeSymbols::kFixedSizes, kAdContentSize320x50, kAdContentSize480x32},
        {AdSizeSymbols::kNone, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        ResetADSizeIdentifiersForTests();
        SetAdSizeSymbols(c.symbols);
        EXPECT_STREQ(ADSizeIdentifierToPlatform(kADSizePortrait), c.portrait);
        EXPECT_STREQ(ADSizeIdentifierToPlatform(kADSizeLandscape), c.landscape);
        EXPECT_EQ(ADSizeIdentifierToPlatform(3), nullptr);
        iPhoneADBanner banner;
        banner.SetRequiredSizeIdentifiers({kADSizeLandscape, kADSizePortrait});
        banner.SetCurrentSizeIdentifier(kADSizeLandscape);
        if (c.portrait == nullptr)
        {
            EXPECT_EQ(banner.GetCurrentSizeIdentifier(), kADSizeNone);
            EXPECT_TRUE(banner.GetRequiredSizeIdentifiers().empty());
            EXPECT_EQ(iPhoneADBanner::GetSizeFromSizeIdentifier(kADSizePortrait), Vector2f(0.0f, 0.0f));
            continue;
        }
        EXPECT_EQ(banner.GetCurrentSizeIdentifier(), kADSizeLandscape);
        EXPECT_EQ(banner.GetRequiredSizeIdentifiers().size(), 2u);
        EXPECT_EQ(iPhoneADBanner::GetSizeFromSizeIdentifier(kADSizePortrait), Vector2f(320.0f, 50.0f));
        EXPECT_EQ(iPhoneADBanner::GetSizeFromSizeIdentifier(kADSizeLandscape), Vector2f(480.0f, 32.0f));
    }
}

TEST_F(iADTest, AutoLayoutSizesAndPlacesTheBannerAtOnce)
{
    iPhoneADBanner banner;
    banner.SetCurrentSizeIdentifier(kADSizePortrait);
    banner.SetAutoPosition(kADPositionBottom);
    // 960 pixels at scale 2, less the 50-point banner.
    EXPECT_EQ(banner.GetPosition(), Vector2f(0.0f, 430.0f));
    banner.SetAutoPosition(kADPositionTop);
    EXPECT_EQ(banner.GetPosition(), Vector2f(0.0f, 20.0f));

    m_Screen->SetScreenOrientation(3);
    banner.SetAutoSize(true);
    EXPECT_EQ(banner.GetCurrentSizeIdentifier(), kADSizeLandscape);
    banner.SetAutoPosition(kADPositionManual);
    banner.SetPosition(Vector2f(7.0f, 9.0f));
    Rotate(1);
    EXPECT_EQ(banner.GetCurrentSizeIdentifier(), kADSizePortrait);
    EXPECT_EQ(banner.GetPosition(), Vector2f(7.0f, 9.0f));
}

TEST_F(iADTest, ARotationKeepsTheVisibilityTheBannerHadBeforeIt)
{
    iPhoneADBanner banner;
    EXPECT_FALSE(banner.IsVisible());
    Rotate(3);
    EXPECT_FALSE(banner.IsVisible());

    banner.Show();
    Rotate(1);
    EXPECT_TRUE(banner.IsVisible());
    // Hidden since the last rotation, it comes back with the next layout.
    banner.Hide();
    banner.SetAutoSize(true);
    EXPECT_TRUE(banner.IsVisible());
}

TEST_F(iADTest, WithoutAnAdNetworkTheErrorArrivesAndALaterAdClearsIt)
{
    iPhoneADBanner banner;
    iPhoneADInterstitial interstitial;
    EXPECT_EQ(banner.GetError(), nullptr);
    LetTheServiceAnswer();
    ASSERT_NE(banner.GetError(), nullptr);
    EXPECT_EQ(banner.GetError()->code, kAdErrorServiceUnavailable);
    EXPECT_EQ(banner.GetError()->reason, "This device has no ad network");
    EXPECT_FALSE(banner.IsLoaded());
    ASSERT_NE(interstitial.GetError(), nullptr);
    EXPECT_FALSE(interstitial.Present());
    EXPECT_FALSE(interstitial.IsVisible());

    SetAdsServed(true);
    iPhoneADInterstitial served;
    LetTheServiceAnswer();
    EXPECT_EQ(served.GetError(), nullptr);
    EXPECT_TRUE(served.IsLoaded());
    EXPECT_TRUE(served.Present());
    EXPECT_TRUE(served.IsVisible());
    EXPECT_TRUE(served.Present());
}

TEST_F(iADTest, WithoutTheAdClassesEveryRecordStaysEmpty)
{
    SetAdClassesAvailable(false);
    iPhoneADBanner banner;
    banner.Show();
    banner.SetPosition(Vector2f(3.0f, 4.0f));
    banner.SetCurrentSizeIdentifier(kADSizePortrait);
    LetTheServiceAnswer();
    EXPECT_FALSE(banner.IsVisible());
    EXPECT_EQ(banner.GetPosition(), Vector2f(0.0f, 0.0f));
    EXPECT_EQ(banner.GetCurrentSizeIdentifier(), kADSizeNone);
    EXPECT_EQ(banner.GetError(), nullptr);
    EXPECT_EQ(iPhoneADBanner::GetSizeFromSizeIdentifier(kADSizePortrait), Vector2f(0.0f, 0.0f));
    iPhoneADInterstitial interstitial;
    EXPECT_FALSE(interstitial.Present());
}

// A banner gone before the service answers is left alone; the one beside it hears.
TEST_F(iADTest, ABannerDestroyedBeforeTheAnswerIsNotTouchedByIt)
{
    iPhoneADBanner kept;
    {
        iPhoneADBanner gone;
    }
    LetTheServiceAnswer();
    ASSERT_NE(kept.GetError(), nullptr);
    EXPECT_EQ(kept.GetError()->code, kAdErrorServiceUnavailable);
}
} // namespace
