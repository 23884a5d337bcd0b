#include "Platform/UI/WebView.h"

#include <string_view>

namespace
{
bool IsWebURL(std::string_view url)
{
    return url.starts_with("http://") || url.starts_with("https://");
}
} // namespace

void WebView::LoadRequest(const std::string& url)
{
    if (m_Delegate != nullptr)
        m_Delegate->webViewDidStartLoad(*this);
    if (!IsWebURL(url))
    {
        if (m_Delegate != nullptr)
            m_Delegate->webViewDidFailLoadWithError(*this, "unsupported URL");
        return;
    }
    m_ShownURL = url;
    m_ShownHTML.clear();
    if (m_Delegate != nullptr)
        m_Delegate->webViewDidFinishLoad(*this);
}

void WebView::LoadHTMLString(const std::string& html)
{
    m_ShownURL.clear();
    m_ShownHTML = html;
}
