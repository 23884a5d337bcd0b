#include "PlatformDependent/CommonWebPlugin/WebStreamBundleCache.h"

#include <atomic>

namespace
{
std::atomic<WebStreamBundleCache*> g_BundleCache{nullptr};
}

void SetWebStreamBundleCache(WebStreamBundleCache* cache)
{
    g_BundleCache.store(cache);
}

WebStreamBundleCache* GetWebStreamBundleCache()
{
    return g_BundleCache.load();
}
