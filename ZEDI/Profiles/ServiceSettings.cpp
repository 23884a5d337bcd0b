#include "ZEDI/Profiles/ServiceSettings.h"

#include <cstdint>
#include <mutex>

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

void SetHost(std::string Settings::*field, const char* host)
{
    Settings& settings = TheSettings();
    std::lock_guard<std::mutex> lock(settings.mutex);
    settings.*field = host == nullptr ? "" : host;
}

std::string Address(const std::string& host, const char* path)
{
    return host.empty() ? std::string() : "https://" + host + path;
}

}  // namespace

void SetConfigServiceHost(const char* host)
{
    SetHost(&Settings::configHost, host);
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

void SetAnalyticsServiceHost(const char* host)
{
    SetHost(&Settings::analyticsHost, host);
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
