#include "ZEDI/ConfigService/ConfigRequestContext.h"

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Host/KitExtensions.h"
#include "ZEDI/Profiles/ActiveDeviceProfile.h"
#include "ZEDI/ConfigService/AnalyticsConfig.h"
#include "ZEDI/ConfigService/ConfigDocumentCache.h"
#include "ZEDI/Profiles/DeviceProfile.h"
#include "ZEDI/ConfigService/ServiceSettings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

namespace ZEDI::Kit {

namespace {

constexpr uint32_t kHeaderValueRoom = 256;
constexpr uint32_t kAsyncStartDelay = 5000;

// Render-method codes of the profile vocabulary.
constexpr int32_t kRenderRgb565Texture = 0;
constexpr int32_t kRenderNv21Texture = 1;
constexpr int32_t kRenderNv21TexturePlusCameraSurface = 3;
constexpr int32_t kRenderRgb565TexturePlusCameraSurface = 6;

ConfigRequestContext* theContext = nullptr;

template <typename Function>
Function Find(const char* name)
{
    return reinterpret_cast<Function>(LookupExtensionFunction(name));
}

bool SameIgnoringCase(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

// The text a platform function gives, asked for its length first.
std::string MeasuredText(ConfigRequestContext::TextFunction function)
{
    if (function == nullptr) {
        return std::string();
    }
    uint32_t length = 0;
    function(nullptr, &length);
    std::vector<char> buffer(size_t(length) + 1, '\0');
    uint32_t room = length + 1;
    function(buffer.data(), &room);
    buffer.back() = '\0';
    return buffer.data();
}

// The text in a buffer of fixed room; empty when the function fails.
std::string HeaderText(ConfigRequestContext::TextFunction function)
{
    char buffer[kHeaderValueRoom] = {};
    uint32_t room = kHeaderValueRoom;
    if (function(buffer, &room) != 0) {
        return std::string();
    }
    buffer[kHeaderValueRoom - 1] = '\0';
    return buffer;
}

std::string VersionText(float version)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", double(version));
    return text;
}

int32_t CameraSurfaceRenderMethod(const ConfigDeviceInfo& device)
{
    if (SupportsCameraSurface(device.modelName, device.manufacturer, device.osName, device.osVersion)) {
        return device.kestrel != 0 ? kRenderNv21TexturePlusCameraSurface : kRenderRgb565TexturePlusCameraSurface;
    }
    return device.kestrel != 0 ? kRenderNv21Texture : kRenderRgb565Texture;
}

void Hold(Object* result, Object*& slot)
{
    if (result == slot) {
        return;
    }
    result->AddRef();
    KitReleaseObject(slot);
    slot = result;
}

}  // namespace

bool SupportsCameraSurface(const std::string& model, const std::string& manufacturer, const std::string& osName,
                           const std::string& osVersion)
{
    if (!SameIgnoringCase(osName, "Android")) {
        return false;
    }
    if (std::atoi(osVersion.c_str()) > 10) {
        return true;
    }
    return SameIgnoringCase(manufacturer, "Motorola") || SameIgnoringCase(model, "SPH-M910");
}

ConfigRequestContext::ConfigRequestContext()
{
    const char* extensions = arGetString(kKitStringExtensions);
    if (extensions == nullptr || std::strstr(extensions, kKitExtensionZedi) == nullptr) {
        return;
    }
    platform_.appId = Find<TextFunction>("arInfoGetAppID");
    platform_.appVersion = Find<TextFunction>("arInfoGetAppVersion");
    platform_.deviceId = Find<TextFunction>("arInfoGetDeviceID");
    platform_.hardwareId = Find<TextFunction>("arInfoGetHardwareID");
    platform_.manufacturer = Find<TextFunction>("arInfoGetManufacturer");
    platform_.modelName = Find<TextFunction>("arInfoGetModelName");
    platform_.osName = Find<TextFunction>("arInfoGetOSName");
    platform_.osVersion = Find<TextFunction>("arInfoGetOSVersion");
    platform_.kernelVersion = Find<TextFunction>("arInfoGetKernelVersion");
    platform_.isKestrel = Find<NumberFunction>("arInfoIsKestrel");
    platform_.processorCount = Find<NumberFunction>("arInfoGetNumProcessors");
    platform_.maxCpuFrequency = Find<NumberFunction>("arInfoGetMaxCPUFrequency");
    platform_.marketId = Find<TextFunction>("arInfoGetMarketID");
    const PlatformFunctions& p = platform_;
    platformInfoComplete_ = p.appId && p.appVersion && p.deviceId && p.hardwareId && p.manufacturer &&
                            p.modelName && p.osName && p.osVersion && p.kernelVersion && p.isKestrel &&
                            p.processorCount && p.maxCpuFrequency && p.marketId;
    if (!platformInfoComplete_) {
        platform_ = PlatformFunctions();
    }
}

ConfigRequestContext::~ConfigRequestContext()
{
    CancelRequest();
}

void ConfigRequestContext::SetPlatformDefaultProfile(std::unique_ptr<DefaultDeviceProfileSettings> settings)
{
    defaults_ = std::move(settings);
}

void ConfigRequestContext::SetConnectivityStatus(ConfigServiceSource::ConnectivityFunction function)
{
    connectivity_ = function;
    connectivitySet_ = true;
}

void ConfigRequestContext::CancelRequest()
{
    if (request_ != nullptr) {
        request_->Cancel();
        request_.reset();
    }
}

ConfigDeviceInfo ConfigRequestContext::GetDeviceInfo() const
{
    ConfigDeviceInfo device;
    if (platform_.isKestrel != nullptr) {
        device.kestrel = platform_.isKestrel();
    }
    device.osName = MeasuredText(platform_.osName);
    device.osVersion = MeasuredText(platform_.osVersion);
    device.modelName = MeasuredText(platform_.modelName);
    device.manufacturer = MeasuredText(platform_.manufacturer);
    if (platform_.processorCount != nullptr) {
        device.processorCount = platform_.processorCount();
    }
    if (platform_.maxCpuFrequency != nullptr) {
        device.maxCpuFrequency = platform_.maxCpuFrequency();
    }
    return device;
}

void ConfigRequestContext::AddRequestHeaders(float profileVersion, float analyticsVersion)
{
    if (request_ == nullptr || !platformInfoComplete_) {
        return;
    }
    const PlatformFunctions& p = platform_;
    ConfigServiceSource& source = *request_;
    source.AddHeader("X-Zedi-Sdk-Version", kZediLibraryVersionText);
    source.AddHeader("X-Zedi-App-Id", HeaderText(p.appId));
    source.AddHeader("X-Zedi-App-Version", HeaderText(p.appVersion));
    source.AddHeader("X-Zedi-Device-Id", HeaderText(p.deviceId));
    source.AddHeader("X-Zedi-Device-Hardware", HeaderText(p.hardwareId));
    source.AddHeader("X-Zedi-Device-Manufacturer", HeaderText(p.manufacturer));
    source.AddHeader("X-Zedi-Device-Model", HeaderText(p.modelName));
    source.AddHeader("X-Zedi-Os-Type", HeaderText(p.osName));
    source.AddHeader("X-Zedi-Os-Version", HeaderText(p.osVersion));
    source.AddHeader("X-Zedi-Os-Kernel-Version", HeaderText(p.kernelVersion));
    source.AddHeader("X-Zedi-Device-Profile-Version", VersionText(profileVersion));
    source.AddHeader("X-Zedi-Analytics-Config-Version", VersionText(analyticsVersion));
    source.AddHeader("X-Zedi-Market-Id", HeaderText(p.marketId));
    source.AddHeader("X-Zedi-Software-Env-Type", wrapper_.playerType);
    if (wrapper_.playerType != "native") {
        source.AddHeader("X-Zedi-Software-Env-Version", wrapper_.engineVersion);
        source.AddHeader("X-Zedi-Sdk-Wrapper-Type", wrapper_.wrapperType);
        source.AddHeader("X-Zedi-Sdk-Wrapper-Version", wrapper_.extensionVersion);
    }
}

void ConfigRequestContext::ReadResults(ConfigResultReader& reader, DeviceProfile*& profile,
                                       AnalyticsConfig*& analytics) const
{
    if (!reader.Start(documentType_, encoding_)) {
        return;
    }
    while (reader.HasMore()) {
        Object* result = reader.Next();
        if (result == nullptr) {
            continue;
        }
        if (result->IsKindOf(DeviceProfile::GetClassType())) {
            Object* held = profile;
            Hold(result, held);
            profile = static_cast<DeviceProfile*>(held);
        } else if (result->IsKindOf(AnalyticsConfig::GetClassType())) {
            Object* held = analytics;
            Hold(result, held);
            analytics = static_cast<AnalyticsConfig*>(held);
        } else {
            result->AddRef();
            KitReleaseObject(result);
        }
    }
}

void ConfigRequestContext::MakeRequest(DeviceProfile*& profile, AnalyticsConfig*& analytics)
{
    for (;;) {
        const std::string address = serviceUrl_.empty() ? ConfigServiceUrl() : serviceUrl_;
        if (address.empty() || request_ != nullptr) {
            return;
        }
        request_ = std::make_unique<ConfigServiceSource>(address, asynchronous_);
        if (connectivitySet_) {
            request_->SetConnectivityStatus(connectivity_);
        }
        if (useCache_) {
            request_->SetCache(cache_.get());
        }
        if (asynchronous_) {
            request_->SetStartDelay(kAsyncStartDelay);
        }
        const bool defaultProfile = profile == nullptr || strcasecmp(profile->deviceName.CStr(), "default") == 0;
        AddRequestHeaders(defaultProfile ? 0.0f : profile->version, analytics == nullptr ? 0.0f : analytics->version);
        ConfigResultReader reader(request_.get(), &handlerFactory_);
        ReadResults(reader, profile, analytics);
        if (asynchronous_ || profile != nullptr || analytics != nullptr) {
            return;
        }
        // Nothing came back: a second, asynchronous request fills the cache
        // for the next start.
        asynchronous_ = true;
        request_.reset();
    }
}

void ConfigRequestContext::ChooseDefaultProfile(const ConfigDeviceInfo& device, ActiveDeviceProfile** profileOut)
{
    if (defaults_ != nullptr) {
        defaults_->SetDeviceClass(device.processorCount, device.kestrel, device.maxCpuFrequency);
        if (SameIgnoringCase(device.osName, "Android")) {
            defaults_->setDefaultRenderMethod(CameraSurfaceRenderMethod(device));
        }
    } else {
        defaults_ = std::make_unique<DefaultDeviceProfileSettings>(
            device.processorCount, device.kestrel, CameraSurfaceRenderMethod(device), device.maxCpuFrequency);
    }
    *profileOut = new ActiveDeviceProfile(defaults_->Clone());
    (*profileOut)->AddRef();
}

int ConfigRequestContext::FetchConfiguration(ActiveDeviceProfile** profileOut, AnalyticsConfig** analyticsOut,
                                             bool asynchronous)
{
    if (profileOut == nullptr || analyticsOut == nullptr) {
        return 0;
    }
    DeviceProfile* profile = nullptr;
    AnalyticsConfig* analytics = nullptr;
    bool needRequest = platformInfoComplete_;
    if (useCache_ && platformInfoComplete_) {
        if (cache_ == nullptr) {
            cache_ = std::make_unique<ConfigDocumentCache>("");
            cache_->SetHandlerFactory(&handlerFactory_);
        }
        ConfigResultReader reader(cache_.get(), &handlerFactory_);
        ReadResults(reader, profile, analytics);
        // A cached profile may move the service to another path of the
        // configured host, never to another host.
        if (profile != nullptr && serviceUrl_.empty() && IsConfigServiceUrl(profile->requestUrl.CStr())) {
            serviceUrl_ = profile->requestUrl.CStr();
        }
        if (refreshPeriod_ != 0) {
            cache_->SetRefreshPeriod(refreshPeriod_);
        }
        const bool missing = documentType_ == kConfigTypeDeviceProfile ? profile == nullptr
                             : documentType_ == kConfigTypeAnalytics   ? analytics == nullptr
                             : documentType_ == kConfigTypeCombined    ? profile == nullptr && analytics == nullptr
                                                                       : false;
        if (missing) {
            asynchronous_ = asynchronous;
        }
        needRequest = missing || cache_->IsStale(documentType_);
    }
    const bool serviceEnabled = !ConfigServiceUrl().empty();
    if (needRequest) {
        MakeRequest(profile, analytics);
    }
    const ConfigDeviceInfo device = GetDeviceInfo();
    int result = 0;
    if (profile != nullptr && device.modelName == profile->deviceName.CStr()) {
        *profileOut = new ActiveDeviceProfile(profile, device.modelName.c_str(), device.kestrel);
        (*profileOut)->AddRef();
        result = 1;
    } else {
        ChooseDefaultProfile(device, profileOut);
        if (serviceEnabled && !builtInProfileReported_) {
            builtInProfileReported_ = true;
            GetKitLogger()->Warning("No device profile from the configuration service for this device; "
                                    "the built-in profile is in use");
        }
    }
    if (analytics == nullptr) {
        analytics = new AnalyticsConfig();
        analytics->AddRef();
    }
    *analyticsOut = analytics;
    KitReleaseObject(profile);
    return result;
}

ConfigRequestContext* GetConfigRequestContext()
{
    if (theContext == nullptr) {
        theContext = new ConfigRequestContext();
    }
    return theContext;
}

bool HasConfigRequestContext()
{
    return theContext != nullptr;
}

void DestroyConfigRequestContext()
{
    delete theContext;
    theContext = nullptr;
}

}  // namespace ZEDI::Kit
