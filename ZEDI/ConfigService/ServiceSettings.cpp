#include "ZEDI/ConfigService/ServiceSettings.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <mutex>
#include <string_view>

namespace ZEDI::Kit {

namespace {

struct Settings {
    std::mutex mutex;
    std::string configHost;
    std::string analyticsHost;
    bool consent = false;
    double delayScale = 1.0;
};

Settings& TheSettings()
{
    static Settings settings;
    return settings;
}

// The longest DNS name, a port and the brackets of an IPv6 address.
constexpr size_t kMaxHostLength = 253 + 8;

bool IsPort(std::string_view port)
{
    if (port.empty() || port.size() > 5) {
        return false;
    }
    int value = 0;
    for (const char c : port) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

bool IsDnsName(std::string_view name)
{
    if (name.empty()) {
        return false;
    }
    size_t start = 0;
    while (start <= name.size()) {
        const size_t end = std::min(name.find('.', start), name.size());
        const std::string_view label = name.substr(start, end - start);
        const bool fine = !label.empty() && label.size() <= 63 && label.front() != '-' && label.back() != '-' &&
                          std::all_of(label.begin(), label.end(),
                                      [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; });
        if (!fine) {
            return false;
        }
        start = end + 1;
    }
    return true;
}

// A name or address with an optional ":port" and nothing else. The address
// is the host between "https://" and a path, so anything more (credentials,
// a path, a line break) would change whom the library talks to and how.
bool IsPlainHost(std::string_view host)
{
    if (host.empty() || host.size() > kMaxHostLength) {
        return false;
    }
    if (host.front() == '[') {
        const size_t close = host.find(']');
        if (close == std::string_view::npos || close == 1) {
            return false;
        }
        const std::string_view address = host.substr(1, close - 1);
        const std::string_view rest = host.substr(close + 1);
        return std::all_of(address.begin(), address.end(),
                           [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'; }) &&
               (rest.empty() || (rest.front() == ':' && IsPort(rest.substr(1))));
    }
    const size_t colon = host.find(':');
    return IsDnsName(host.substr(0, colon)) && (colon == std::string_view::npos || IsPort(host.substr(colon + 1)));
}

bool SetHost(std::string Settings::*field, const char* host)
{
    const bool plain = host == nullptr || *host == 0 || IsPlainHost(host);
    Settings& settings = TheSettings();
    std::lock_guard<std::mutex> lock(settings.mutex);
    settings.*field = plain && host != nullptr ? host : "";
    return plain;
}

std::string Address(const std::string& host, const char* path)
{
    return host.empty() ? std::string() : "https://" + host + path;
}

}  // namespace

bool SetConfigServiceHost(const char* host)
{
    return SetHost(&Settings::configHost, host);
}

std::string ConfigServiceUrl()
{
    Settings& settings = TheSettings();
    std::lock_guard<std::mutex> lock(settings.mutex);
    return Address(settings.configHost, "/arws/config/");
}

bool IsConfigServiceUrl(const std::string& url)
{
    Settings& settings = TheSettings();
    std::lock_guard<std::mutex> lock(settings.mutex);
    const std::string origin = Address(settings.configHost, "/");
    return !origin.empty() && url.compare(0, origin.size(), origin) == 0;
}

bool SetAnalyticsServiceHost(const char* host)
{
    return SetHost(&Settings::analyticsHost, host);
}

std::string AnalyticsUploadUrl()
{
    Settings& settings = TheSettings();
    std::lock_guard<std::mutex> lock(settings.mutex);
    return settings.consent ? Address(settings.analyticsHost, "/alu/") : std::string();
}

void SetAnalyticsUploadConsent(bool consent)
{
    Settings& settings = TheSettings();
    std::lock_guard<std::mutex> lock(settings.mutex);
    settings.consent = consent;
}

void SetServiceDelayScale(double scale)
{
    Settings& settings = TheSettings();
    std::lock_guard<std::mutex> lock(settings.mutex);
    settings.delayScale = scale < 0.0 ? 0.0 : scale;
}

uint32_t ScaledServiceDelay(uint32_t milliseconds)
{
    Settings& settings = TheSettings();
    std::lock_guard<std::mutex> lock(settings.mutex);
    return uint32_t(double(milliseconds) * settings.delayScale);
}

}  // namespace ZEDI::Kit
