#pragma once

// An embedded page viewer. Headless there is no browser engine: the view
// shows exactly what it was asked to, the URL of a request or an HTML text,
// and tells its delegate that the load started and finished. A request that
// is not an http or https URL fails with "unsupported URL".

#include <string>

#include "Platform/UI/View.h"

class WebView;

class WebViewDelegate
{
public:
    virtual ~WebViewDelegate() = default;
    virtual void webViewDidStartLoad(WebView& webView) = 0;
    virtual void webViewDidFinishLoad(WebView& webView) = 0;
    virtual void webViewDidFailLoadWithError(WebView& webView, const std::string& localizedDescription) = 0;
};

class WebView final : public View
{
public:
    using View::View;

    void SetDelegate(WebViewDelegate* delegate) { m_Delegate = delegate; }
    void SetScalesPageToFit(bool scales) { m_ScalesPageToFit = scales; }
    bool GetScalesPageToFit() const { return m_ScalesPageToFit; }
    void SetBackgroundColor(const ViewColor& color) { m_BackgroundColor = color; }
    const ViewColor& GetBackgroundColor() const { return m_BackgroundColor; }

    void LoadRequest(const std::string& url);
    void LoadHTMLString(const std::string& html);

    // What the view shows: the URL of the last request that loaded, or the HTML text.
    const std::string& GetShownURL() const { return m_ShownURL; }
    const std::string& GetShownHTML() const { return m_ShownHTML; }

private:
    WebViewDelegate* m_Delegate = nullptr;
    bool m_ScalesPageToFit = false;
    ViewColor m_BackgroundColor;
    std::string m_ShownURL;
    std::string m_ShownHTML;
};
