#pragma once
// The configuration-service client: at start and on resume it decides
// whether the documents in the on-device cache will do or the service must
// be asked, makes the request with headers that describe the library, the
// application and the device, and hands back exactly one device profile and
// one analytics configuration: the downloaded or cached ones when they fit
// this device model, the built-in defaults otherwise. Nothing is asked while
// the service host setting is empty.

#include "ZEDI/ConfigService/ConfigDocument.h"
#include "ZEDI/ConfigService/ConfigResultReader.h"
#include "ZEDI/ConfigService/ConfigServiceSource.h"
#include "ZEDI/Profiles/DefaultDeviceProfileSettings.h"

#include <cstdint>
#include <memory>
#include <string>

namespace ZEDI::Kit {

class ActiveDeviceProfile;
class AnalyticsConfig;
class ConfigDocumentCache;
class DeviceProfile;

inline constexpr const char* kZediLibraryVersionText = "1.5.8";

// What the library runs under, as the engine plug-in tells it.
struct ConfigWrapperInfo {
    std::string playerType = "native";
    std::string engineVersion = "0.0.0";
    std::string wrapperType = "noWrapper";
    std::string extensionVersion = "0.0.0";
};

struct ConfigDeviceInfo {
    std::string osName;
    std::string osVersion;
    std::string modelName;
    std::string manufacturer;
    int32_t kestrel = 0;
    int32_t processorCount = 1;
    int32_t maxCpuFrequency = 0;
};

class ConfigRequestContext {
public:
    using TextFunction = int (*)(char* buffer, uint32_t* length);
    using NumberFunction = int32_t (*)();

    ConfigRequestContext();
    ~ConfigRequestContext();
    ConfigRequestContext(const ConfigRequestContext&) = delete;
    ConfigRequestContext& operator=(const ConfigRequestContext&) = delete;

    void SetPlatformDefaultProfile(std::unique_ptr<DefaultDeviceProfileSettings> settings);
    // The device class the built-in profile computes its capture modes with,
    // as the last fetch that handed out the built-in profile left it.
    const DefaultDeviceProfileSettings* defaultSettings() const { return defaults_.get(); }
    void SetWrapperInfo(const ConfigWrapperInfo& info) { wrapper_ = info; }
    // Passed to every request made from now on (null: always online).
    void SetConnectivityStatus(ConfigServiceSource::ConnectivityFunction function);

    // 1 when the profile was built from a downloaded or cached document for
    // this device model, 0 for the built-in one (and 0, doing nothing, for a
    // null slot). Each slot receives an object with one reference.
    int FetchConfiguration(ActiveDeviceProfile** profileOut, AnalyticsConfig** analyticsOut, bool asynchronous);
    void CancelRequest();

    ConfigDeviceInfo GetDeviceInfo() const;
    // Adds the request headers to the held request; nothing without one or
    // without every platform information function.
    void AddRequestHeaders(float profileVersion, float analyticsVersion);

    ConfigServiceSource* request() const { return request_.get(); }
    const std::string& serviceUrl() const { return serviceUrl_; }
    bool asynchronous() const { return asynchronous_; }
    bool platformInfoComplete() const { return platformInfoComplete_; }

private:
    struct PlatformFunctions {
        TextFunction appId = nullptr;
        TextFunction appVersion = nullptr;
        TextFunction deviceId = nullptr;
        TextFunction hardwareId = nullptr;
        TextFunction manufacturer = nullptr;
        TextFunction modelName = nullptr;
        TextFunction osName = nullptr;
        TextFunction osVersion = nullptr;
        TextFunction kernelVersion = nullptr;
        NumberFunction isKestrel = nullptr;
        NumberFunction processorCount = nullptr;
        NumberFunction maxCpuFrequency = nullptr;
        TextFunction marketId = nullptr;
    };

    void ReadResults(ConfigResultReader& reader, DeviceProfile*& profile, AnalyticsConfig*& analytics) const;
    void MakeRequest(DeviceProfile*& profile, AnalyticsConfig*& analytics);
    void ChooseDefaultProfile(const ConfigDeviceInfo& device, ActiveDeviceProfile** profileOut);

    std::string serviceUrl_;
    int32_t documentType_ = kConfigTypeCombined;
    int32_t encoding_ = kConfigEncodingSealed;
    bool asynchronous_ = true;
    bool useCache_ = true;
    uint64_t refreshPeriod_ = 0;
    ConfigHandlerFactory handlerFactory_;
    std::unique_ptr<ConfigDocumentCache> cache_;
    std::unique_ptr<ConfigServiceSource> request_;
    std::unique_ptr<DefaultDeviceProfileSettings> defaults_;
    ConfigWrapperInfo wrapper_;
    ConfigServiceSource::ConnectivityFunction connectivity_ = nullptr;
    bool connectivitySet_ = false;
    PlatformFunctions platform_;
    bool platformInfoComplete_ = false;
    // Falling back to the built-in profile is said once.
    bool builtInProfileReported_ = false;
};

ConfigRequestContext* GetConfigRequestContext();
bool HasConfigRequestContext();
void DestroyConfigRequestContext();

// Whether the device can draw the camera picture through a camera surface.
bool SupportsCameraSurface(const std::string& model, const std::string& manufacturer, const std::string& osName,
                           const std::string& osVersion);

}  // namespace ZEDI::Kit
