#include "Platform/Ads/AdBannerView.h"

#include <gtest/gtest.h>

#include "Platform/UI/RunLoop.h"

namespace
{
// Counts what the banner tells its delegate.
class RecordingDelegate : public AdBannerViewDelegate
{
public:
    void bannerViewDidLoadAd(AdBannerView&) override { ++loads; }
    void bannerViewDidFailToReceiveAdWithError(AdBannerView&, const AdError& error) override { errors.push_back(error); }
    bool bannerViewActionShouldBegin(AdBannerView&, bool) override { return allowAction; }
    void bannerViewActionDidFinish(AdBannerView&) override { ++finished; }

    int loads = 0;
    int finished = 0;
    bool allowAction = true;
    std::vector<AdError> errors;
};

class AdBannerViewTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetAdService(); }
    void TearDown() override { ResetAdService(); }
    static void LetTheServiceAnswer() { RunLoop::Main().RunFor(0.05); }
};

TEST_F(AdBannerViewTest, TheServiceAnswersOnceTheBannerHasADelegate)
{
    AdBannerView banner(Rect{});
    RecordingDelegate delegate;
    LetTheServiceAnswer();
    EXPECT_TRUE(delegate.errors.empty());
    banner.SetDelegate(&delegate);
    EXPECT_TRUE(delegate.errors.empty());
    LetTheServiceAnswer();
    ASSERT_EQ(delegate.errors.size(), 1u);
    EXPECT_EQ(delegate.errors[0].code, kAdErrorServiceUnavailable);
    EXPECT_FALSE(banner.IsBannerLoaded());
    // Without a loaded ad no action can start.
    banner.BeginAction(false);
    EXPECT_FALSE(banner.IsBannerViewActionInProgress());

    SetAdsServed(true);
    AdBannerView served(Rect{});
    served.SetDelegate(&delegate);
    LetTheServiceAnswer();
    EXPECT_EQ(delegate.loads, 1);
    EXPECT_TRUE(served.IsBannerLoaded());
    served.BeginAction(false);
    EXPECT_TRUE(served.IsBannerViewActionInProgress());
    served.CancelBannerViewAction();
    EXPECT_FALSE(served.IsBannerViewActionInProgress());
    EXPECT_EQ(delegate.finished, 1);
}

TEST_F(AdBannerViewTest, ASizeIdentifierSizesTheFrameAndAnUnknownOneIsIgnored)
{
    AdBannerView banner(Rect{Point{10.0f, 20.0f}, Size{1.0f, 1.0f}});
    EXPECT_EQ(banner.GetFrame(), (Rect{Point{10.0f, 20.0f}, Size{1.0f, 1.0f}}));
    banner.SetCurrentContentSizeIdentifier(kAdContentSize480x32);
    EXPECT_EQ(banner.GetFrame(), (Rect{Point{10.0f, 20.0f}, Size{480.0f, 32.0f}}));
    banner.SetCurrentContentSizeIdentifier("ADBannerContentSize1x1");
    EXPECT_EQ(banner.GetCurrentContentSizeIdentifier(), kAdContentSize480x32);
    EXPECT_EQ(AdBannerView::SizeFromContentSizeIdentifier(kAdContentSizePortrait), (Size{320.0f, 50.0f}));
    EXPECT_EQ(AdBannerView::SizeFromContentSizeIdentifier(""), (Size{0.0f, 0.0f}));
}
} // namespace
