#include "PlatformDependent/iPhonePlayer/WebViewController.h"

#include "Platform/UI/Application.h"
#include "PlatformDependent/iPhonePlayer/OpenURL.h"
#include "Runtime/Player/Player.h"

namespace
{
constexpr const char* kErrorPageStart = "<html><center><font size=+5 color='red'>An error occurred:<br>";
constexpr const char* kErrorPageEnd = "</font></center></html>";
} // namespace

std::string EscapeHTML(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (char c : text)
    {
        switch (c)
        {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

WebViewController::WebViewController()
    : m_webView(std::make_unique<WebView>(Rect{Point{0, 16}, Size{320, 432}})),
      m_closeButton(std::make_unique<Button>(Button::Type::RoundedRect, Rect{Point{0, 448}, Size{320, 32}}))
{
    m_webView->SetBackgroundColor(ViewColor{1.0f, 1.0f, 1.0f, 1.0f});
    m_webView->SetScalesPageToFit(true);
    m_webView->SetDelegate(this);
    m_closeButton->SetTitle("Close");
    m_closeButton->SetBackgroundColor(ViewColor{});
    m_closeButton->SetAction([this] { action(); });
}

WebViewController::~WebViewController()
{
    m_webView->RemoveFromSuperview();
    m_closeButton->RemoveFromSuperview();
}

void WebViewController::load(const std::string& url)
{
    if (Window* window = Window::GetKeyWindow())
    {
        window->AddSubview(*m_webView);
        window->AddSubview(*m_closeButton);
    }
    Application::Shared().SetStatusBarHidden(false);
    m_webView->LoadRequest(url);
    // The page itself is for the desktop's browser, when there is a display.
    if (m_webView->GetShownURL() == url)
        OpenURL(url.c_str());
}

void WebViewController::action()
{
    m_webView->RemoveFromSuperview();
    m_closeButton->RemoveFromSuperview();
    Application::Shared().SetStatusBarHidden(true);
    SetPlayerPause(kPlayerRunning);
}

void WebViewController::webViewDidFailLoadWithError(WebView& webView, const std::string& localizedDescription)
{
    webView.LoadHTMLString(kErrorPageStart + EscapeHTML(localizedDescription) + kErrorPageEnd);
}
