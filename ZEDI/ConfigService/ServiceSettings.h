#pragma once
// Settings of the two services the library talks to. Both addresses start
// empty, which keeps the library from contacting anything: the application
// names the hosts (and, for analytics, records the user's consent) before
// the library starts.

#include <string>

namespace ZEDI::Kit {

// A host name or address, with ":port" when needed; null or empty disables
// the service. Anything else (credentials, a path, spaces or line breaks) is
// refused and also disables it: false then.
bool SetConfigServiceHost(const char* host);
// "https://<host>/arws/config/", empty while disabled.
std::string ConfigServiceUrl();
// True for an https address on the configured host.
bool IsConfigServiceUrl(const std::string& url);

// As SetConfigServiceHost.
bool SetAnalyticsServiceHost(const char* host);
// "https://<host>/alu/", empty while disabled or without consent.
std::string AnalyticsUploadUrl();
// Diagnostic files are uploaded only after the user agreed.
void SetAnalyticsUploadConsent(bool consent);

// Scales the built-in waits before and between requests (1 as shipped).
void SetServiceDelayScale(double scale);
uint32_t ScaledServiceDelay(uint32_t milliseconds);

}  // namespace ZEDI::Kit
