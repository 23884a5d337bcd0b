#pragma once

// The ad service of this device: whether the ad classes exist, which content
// size identifiers the system exports, and whether ads can be had at all.
// This host has no ad network: by default the classes exist and every load
// fails with kAdErrorServiceUnavailable. Tests may take the classes or the
// identifiers away, or let ads load.
//
// The player may be pointed at an ad service of our own, an HTTP+JSON one at
// a base URL, which every request then asks on a thread of its own:
//   GET /banner, GET /interstitial   any 2xx answer serves an ad; an error
//   status refuses it, with {"error": {"code", "description", "reason"}}
//   as the ad's error (the service's error when the answer holds none).

#include <functional>
#include <memory>
#include <string>

enum class AdSizeSymbols
{
    // The orientation identifiers and the two fixed sizes.
    kOrientation,
    // Only the fixed 320x50 and 480x32 sizes of older systems.
    kFixedSizes,
    kNone,
};

inline constexpr const char* kAdContentSizePortrait = "ADBannerContentSizePortrait";
inline constexpr const char* kAdContentSizeLandscape = "ADBannerContentSizeLandscape";
inline constexpr const char* kAdContentSize320x50 = "ADBannerContentSize320x50";
inline constexpr const char* kAdContentSize480x32 = "ADBannerContentSize480x32";

inline constexpr int kAdErrorServiceUnavailable = 1;

struct AdError
{
    int code = 0;
    std::string localizedDescription;
    std::string localizedFailureReason;
};

bool AdClassesAvailable();
// The exported identifier, or null when the system lacks the symbol.
const char* AdContentSizeIdentifierPortrait();
const char* AdContentSizeIdentifierLandscape();
const char* AdContentSizeIdentifier320x50();
const char* AdContentSizeIdentifier480x32();
// Whether an ad is served; when not, the error every load ends with.
bool AdsAreServed();
AdError AdServiceError();

// Asks for an ad of the route ("banner", "interstitial") and answers on the
// main run loop: loaded() when one is served, else failed(error); neither
// when alive has expired by then (its owner went).
void RequestAdOnMainThread(const char* route, std::weak_ptr<void> alive, std::function<void()> loaded,
                           std::function<void(const AdError&)> failed);

// The service's error in the body of a refusal, or the service's own error
// (AdServiceError) when the body holds none.
AdError AdRefusalIn(const std::string& body);

// "" for none: the device without an ad network.
void SetAdServiceURL(const std::string& url);
// Ends the requests under way and waits for them; their answers are dropped.
void ShutdownAdService();

void SetAdClassesAvailable(bool available);
void SetAdSizeSymbols(AdSizeSymbols symbols);
void SetAdsServed(bool served);
// The defaults: classes present, orientation identifiers, no ads, no service.
void ResetAdService();
