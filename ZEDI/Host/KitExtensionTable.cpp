#include "ZEDI/Host/KitExtensions.h"

#include "ZEDI/Host/KitCamera.h"
#include "ZEDI/Platform/KitDeviceInfo.h"
#include "ZEDI/Platform/KitPlatform.h"
#include "ZEDI/Host/KitRendering.h"

#include <cstring>

namespace {

KitRenderingApi gRenderingApi = {0, kKitRenderingApiNone};

struct ExtensionEntry {
    const char* name;
    KitExtensionFunction function;
};

template <typename Function>
KitExtensionFunction Erase(Function function)
{
    return reinterpret_cast<KitExtensionFunction>(function);
}

// Callers cast the function back to its own signature.
const ExtensionEntry kExtensionTable[] = {
    {"arRenderingIsModeSupported", Erase(&arRenderingIsModeSupported)},
    {"arRenderingGetMode", Erase(&arRenderingGetMode)},
    {"arRenderingSetMode", Erase(&arRenderingSetMode)},
    {"arRenderingSetFpsLimits", Erase(&arRenderingSetFpsLimits)},
    {"arRenderingGetFunctionIdentifierType", Erase(&arRenderingGetFunctionIdentifierType)},
    {"arRenderingSetFunctionIdentifier", Erase(&arRenderingSetFunctionIdentifier)},
    {"arRenderingRequestRender", Erase(&arRenderingRequestRender)},
    {"arRenderingSetProjection", Erase(&arRenderingSetProjection)},
    {"arRenderingGetRenderViewRotation", Erase(&arRenderingGetRenderViewRotation)},
    {"arRenderingSetRenderViewRotation", Erase(&arRenderingSetRenderViewRotation)},
    {"arConnectivityGetStatus", Erase(&arConnectivityGetStatus)},
    {"arInfoGetAppID", Erase(&arInfoGetAppID)},
    {"arInfoGetAppVersion", Erase(&arInfoGetAppVersion)},
    {"arInfoGetDeviceID", Erase(&arInfoGetDeviceID)},
    {"arInfoGetDeviceIDRaw", Erase(&arInfoGetDeviceIDRaw)},
    {"arInfoGetHardwareID", Erase(&arInfoGetHardwareID)},
    {"arInfoGetManufacturer", Erase(&arInfoGetManufacturer)},
    {"arInfoGetModelName", Erase(&arInfoGetModelName)},
    {"arInfoGetOSName", Erase(&arInfoGetOSName)},
    {"arInfoGetOSVersion", Erase(&arInfoGetOSVersion)},
    {"arInfoGetKernelVersion", Erase(&arInfoGetKernelVersion)},
    {"arInfoIsKestrel", Erase(&arInfoIsKestrel)},
    {"arInfoGetNumProcessors", Erase(&arInfoGetNumProcessors)},
    {"arCameraGetAvailableCameraImageSizes", Erase(&arCameraGetAvailableCameraImageSizes)},
    {"arInfoGetMaxCPUFrequency", Erase(&arInfoGetMaxCPUFrequency)},
    {"arInfoGetMarketID", Erase(&arInfoGetMarketID)},
    {nullptr, nullptr},
};

}  // namespace

int KitSetRenderingApi(const KitRenderingApi* api)
{
    if (api == nullptr) {
        KitSetError(kKitErrorOutOfRange);
        return -1;
    }
    gRenderingApi = *api;
    switch (api->code) {
    case kKitRenderingApiNone:
    case kKitRenderingApiGles1:
    case kKitRenderingApiGles2:
        return 0;
    default:
        KitSetError(kKitErrorOutOfRange);
        return -1;
    }
}

KitRenderingApi* KitGetRenderingApi()
{
    return &gRenderingApi;
}

const char* arGetString(uint32_t identifier)
{
    switch (identifier) {
    case kKitStringVendor:
        return "ZEDI Labs";
    case kKitStringVersion:
        return "0.8";
    case kKitStringExtensions:
        return kKitExtensionZedi;
    default:
        KitSetError(kKitErrorOutOfRange);
        return nullptr;
    }
}

KitExtensionFunction LookupExtensionFunction(const char* name)
{
    if (name != nullptr) {
        for (const ExtensionEntry* entry = kExtensionTable; entry->name != nullptr; ++entry) {
            if (std::strcmp(entry->name, name) == 0) {
                return entry->function;
            }
        }
    }
    KitSetError(kKitErrorInvalidArgument);
    return nullptr;
}

int32_t KitGetRenderViewRotation()
{
    if (std::strstr(arGetString(kKitStringExtensions), kKitExtensionZedi) == nullptr) {
        return 0;
    }
    auto function = reinterpret_cast<int32_t (*)()>(LookupExtensionFunction("arRenderingGetRenderViewRotation"));
    if (function == nullptr) {
        KitSetError(kKitErrorInvalidState);
        return 0;
    }
    return function();
}
