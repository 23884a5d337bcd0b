#include "PlatformDependent/iPhonePlayer/WebViewController.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "Platform/UI/Application.h"
#include "PlatformDependent/iPhonePlayer/OpenURL.h"

namespace
{
bool HasSubview(const View& parent, const View& child)
{
    const std::vector<View*>& subviews = parent.GetSubviews();
    return std::find(subviews.begin(), subviews.end(), &child) != subviews.end();
}

class WebViewControllerTest : public testing::Test
{
protected:
    WebViewControllerTest()
    {
        m_Window.makeKeyAndVisible();
        SetURLOpenerSpawner([this](const std::vector<std::string>& arguments) {
            m_Opened.push_back(arguments);
            return 0;
        });
    }
    void TearDown() override
    {
        SetURLOpenerSpawner(nullptr);
        Application::Shared().SetStatusBarHidden(true);
    }

    Window m_Window{Rect{Point{0, 0}, Size{320, 480}}};
    std::vector<std::vector<std::string>> m_Opened;
};

TEST_F(WebViewControllerTest, ShowsThePageItWasAskedForUnderTheStatusBarWithACloseButton)
{
    WebViewController controller;
    EXPECT_EQ(controller.GetWebView().GetBounds().size, (Size{320, 432}));
    EXPECT_EQ(controller.GetCloseButton().GetBounds().size, (Size{320, 32}));
    EXPECT_EQ(controller.GetCloseButton().GetTitle(), "Close");
    EXPECT_EQ(controller.GetCloseButton().GetType(), Button::Type::RoundedRect);
    EXPECT_TRUE(controller.GetWebView().GetScalesPageToFit());

    controller.load("https://example.org/help");
    EXPECT_EQ(controller.GetWebView().GetShownURL(), "https://example.org/help");
    EXPECT_TRUE(controller.GetWebView().GetShownHTML().empty());
    EXPECT_TRUE(HasSubview(m_Window, controller.GetWebView()));
    EXPECT_TRUE(HasSubview(m_Window, controller.GetCloseButton()));
    EXPECT_FALSE(Application::Shared().IsStatusBarHidden());
    ASSERT_EQ(m_Opened.size(), 1u);
    EXPECT_EQ(m_Opened[0], (std::vector<std::string>{"xdg-open", "https://example.org/help"}));

    // Close, through the button's touch.
    controller.GetCloseButton().touchesEnded(TouchEvent{});
    EXPECT_FALSE(HasSubview(m_Window, controller.GetWebView()));
    EXPECT_FALSE(HasSubview(m_Window, controller.GetCloseButton()));
    EXPECT_TRUE(Application::Shared().IsStatusBarHidden());
}

TEST_F(WebViewControllerTest, AFailedLoadShowsTheEscapedErrorOnARedPageInTheSameView)
{
    WebViewController controller;
    controller.load("file:///etc/passwd");
    EXPECT_TRUE(controller.GetWebView().GetShownURL().empty());
    EXPECT_TRUE(m_Opened.empty());
    EXPECT_EQ(controller.GetWebView().GetShownHTML(),
              "<html><center><font size=+5 color='red'>An error occurred:<br>unsupported URL</font></center></html>");
    controller.webViewDidFailLoadWithError(controller.GetWebView(), "<script>alert('x')</script> & \"more\"");
    EXPECT_EQ(controller.GetWebView().GetShownHTML(),
              "<html><center><font size=+5 color='red'>An error occurred:<br>"
              "&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt; &amp; &quot;more&quot;</font></center></html>");
    controller.action();
    EXPECT_FALSE(HasSubview(m_Window, controller.GetWebView()));
}
} // namespace
