#include "ZEDI/Host/KitCamera.h"

#include "Platform/Capture/CaptureDeviceList.h"
#include "ZEDI/Host/KitExtensions.h"
#include "ZEDI/Platform/KitPlatform.h"

#include <cstring>
#include <string>

namespace {

const char* const kPresetNames[] = {
    "AVCaptureSessionPreset640x480", "AVCaptureSessionPresetHigh", "AVCaptureSessionPresetMedium",
    "AVCaptureSessionPresetLow", "AVCaptureSessionPreset1280x720",
};

struct ImageSizeEntry {
    const char* modelPrefix;
    uint32_t count;
    KitCameraImageSize sizes[5];
};

// The i-th size is what the i-th preset gives on that device family; the
// last entry is taken when no prefix matches.
const ImageSizeEntry kImageSizeTable[] = {
    {"iPhone2,", 4, {{640, 480}, {640, 480}, {480, 360}, {192, 144}}},
    {"iPhone3,", 5, {{640, 480}, {1280, 720}, {480, 360}, {192, 144}, {1280, 720}}},
    {"iPhone4,", 5, {{640, 480}, {1920, 1080}, {480, 360}, {192, 144}, {1280, 720}}},
    {"iPod4,", 5, {{640, 480}, {1280, 720}, {480, 360}, {192, 144}, {1280, 720}}},
    {"iPad2,", 5, {{640, 480}, {1280, 720}, {480, 360}, {192, 144}, {1280, 720}}},
    {"Default", 1, {{640, 480}}},
};

}  // namespace

int arCameraGetAvailableCameraImageSizes(KitCameraImageSizes* sizes)
{
    const std::string machine = Capture::MachineIdentifier();
    const ImageSizeEntry* chosen = &kImageSizeTable[sizeof(kImageSizeTable) / sizeof(kImageSizeTable[0]) - 1];
    for (const ImageSizeEntry& entry : kImageSizeTable) {
        if (!machine.empty() && machine.starts_with(entry.modelPrefix)) {
            chosen = &entry;
            break;
        }
    }
    sizes->count = chosen->count;
    sizes->sizes = chosen->sizes;
    sizes->presetNames = kPresetNames;
    return 0;
}

int KitQueryCameraImageSizes(KitCameraImageSizes* sizes)
{
    if (sizes == nullptr) {
        KitSetError(kKitErrorInvalidArgument);
        return 0;
    }
    if (std::strstr(arGetString(kKitStringExtensions), kKitExtensionZedi) == nullptr) {
        return 0;
    }
    auto query = reinterpret_cast<int (*)(KitCameraImageSizes*)>(
        LookupExtensionFunction("arCameraGetAvailableCameraImageSizes"));
    return query != nullptr && query(sizes) == 0 ? 1 : 0;
}
