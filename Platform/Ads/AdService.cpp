#include "Platform/Ads/AdService.h"

#include <atomic>

#include "Platform/UI/RunLoop.h"

namespace
{
std::atomic<bool> s_ClassesAvailable{true};
std::atomic<AdSizeSymbols> s_Symbols{AdSizeSymbols::kOrientation};
std::atomic<bool> s_Served{false};
} // namespace

bool AdClassesAvailable()
{
    return s_ClassesAvailable;
}

const char* AdContentSizeIdentifierPortrait()
{
    return s_Symbols == AdSizeSymbols::kOrientation ? kAdContentSizePortrait : nullptr;
}

const char* AdContentSizeIdentifierLandscape()
{
    return s_Symbols == AdSizeSymbols::kOrientation ? kAdContentSizeLandscape : nullptr;
}

const char* AdContentSizeIdentifier320x50()
{
    return s_Symbols != AdSizeSymbols::kNone ? kAdContentSize320x50 : nullptr;
}

const char* AdContentSizeIdentifier480x32()
{
    return s_Symbols != AdSizeSymbols::kNone ? kAdContentSize480x32 : nullptr;
}

bool AdsAreServed()
{
    return s_Served;
}

AdError AdServiceError()
{
    AdError error;
    error.code = kAdErrorServiceUnavailable;
    error.localizedDescription = "The operation couldn't be completed. Ad service is not available";
    error.localizedFailureReason = "This device has no ad network";
    return error;
}

void SetAdClassesAvailable(bool available)
{
    s_ClassesAvailable = available;
}

void SetAdSizeSymbols(AdSizeSymbols symbols)
{
    s_Symbols = symbols;
}

void SetAdsServed(bool served)
{
    s_Served = served;
}

void ResetAdService()
{
    s_ClassesAvailable = true;
    s_Symbols = AdSizeSymbols::kOrientation;
    s_Served = false;
}

void RequestAdOnMainThread(std::weak_ptr<void> alive, std::function<void()> loaded,
                           std::function<void(const AdError&)> failed)
{
    RunLoop::Main().PerformAfterDelay(0.0, [alive, loaded, failed] {
        if (alive.expired())
            return;
        if (AdsAreServed())
            loaded();
        else
            failed(AdServiceError());
    });
}
