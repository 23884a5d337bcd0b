#include "ZEDI/Host/KitCaptureFormatTable.h"

#include "Platform/Capture/CaptureTypes.h"
#include "ZEDI/Host/KitCamera.h"

using Capture::FourCharCode;

// Five rows repeat the row before them; the format probe tries and records them again.
const KitCaptureFormatRow KitCaptureFormatTable[kKitCaptureFormatRowCount] = {
    {FourCharCode('b', '3', '2', 'a'), kKitCameraPixelGrey8},
    {FourCharCode('B', '5', '6', '5'), kKitCameraPixelRgb565},
    {24, kKitCameraPixelRgb888},
    {24, kKitCameraPixelRgb888},
    {FourCharCode('R', 'G', 'B', 'A'), kKitCameraPixelRgba8888},
    {FourCharCode('R', 'G', 'B', 'A'), kKitCameraPixelRgba8888},
    {32, kKitCameraPixelArgb8888},
    {32, kKitCameraPixelArgb8888},
    {Capture::kPixelFormatBGRA, kKitCameraPixelBgra8888},
    {Capture::kPixelFormatBGRA, kKitCameraPixelBgra8888},
    {Capture::kPixelFormatNV12, kKitCameraPixelNv12},
    {FourCharCode('y', '4', '2', '0'), kKitCameraPixelYuv420Planar},
    {FourCharCode('5', '5', '5', '1'), kKitCameraPixelRgba5551},
    {FourCharCode('2', '4', 'B', 'G'), kKitCameraPixelBgr888},
    {FourCharCode('2', '4', 'B', 'G'), kKitCameraPixelBgr888},
};

uint32_t KitCaptureFormatOfLibraryFormat(uint32_t libraryFormat)
{
    for (const KitCaptureFormatRow& row : KitCaptureFormatTable) {
        if (row.libraryFormat == libraryFormat) {
            return row.captureFormat;
        }
    }
    return 0;
}

uint32_t KitLibraryFormatOfCaptureFormat(uint32_t captureFormat)
{
    for (const KitCaptureFormatRow& row : KitCaptureFormatTable) {
        if (row.captureFormat == captureFormat) {
            return row.libraryFormat;
        }
    }
    return kKitCameraPixelNone;
}

uint32_t KitCameraBitsPerPixel(uint32_t libraryFormat)
{
    static constexpr uint32_t kBits[] = {0, 8, 16, 24, 32, 32, 32, 12, 16, 12, 12, 16, 0, 0, 0};
    const uint32_t index = libraryFormat - kKitCameraPixelNone;
    return index < sizeof(kBits) / sizeof(kBits[0]) ? kBits[index] : 0;
}
