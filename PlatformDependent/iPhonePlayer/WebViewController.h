#pragma once

// The in-app page viewer: a web view with a Close button over the key
// window; closing it resumes the player. The engine itself never makes one.
// A page that loads is also handed to the desktop's opener (OpenURL).

#include <memory>
#include <string>

#include "Platform/UI/Button.h"
#include "Platform/UI/ViewController.h"
#include "Platform/UI/WebView.h"

class WebViewController final : public ViewController, public WebViewDelegate
{
public:
    WebViewController();
    ~WebViewController() override;

    // Shows the web view and its button on the key window, with the status bar, and loads the URL.
    void load(const std::string& url);
    // The Close button: both views go, the status bar is hidden and the player resumes.
    void action();

    void webViewDidStartLoad(WebView&) override {}
    void webViewDidFinishLoad(WebView&) override {}
    // The error's description, escaped, on a red page in the same web view.
    void webViewDidFailLoadWithError(WebView& webView, const std::string& localizedDescription) override;

    WebView& GetWebView() { return *m_webView; }
    Button& GetCloseButton() { return *m_closeButton; }

private:
    std::unique_ptr<WebView> m_webView;
    std::unique_ptr<Button> m_closeButton;
};

// The text with &, <, >, " and ' written as HTML entities.
std::string EscapeHTML(const std::string& text);
