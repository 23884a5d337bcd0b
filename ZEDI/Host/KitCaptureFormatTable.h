#pragma once

// Library pixel formats against the capture layer's pixel formats, and the
// bits per pixel that size output images.

#include <cstddef>
#include <cstdint>

struct KitCaptureFormatRow {
    uint32_t captureFormat;
    uint32_t libraryFormat;
};

inline constexpr size_t kKitCaptureFormatRowCount = 15;
extern const KitCaptureFormatRow KitCaptureFormatTable[kKitCaptureFormatRowCount];

// The first row's capture format for the library format; 0 when none.
uint32_t KitCaptureFormatOfLibraryFormat(uint32_t libraryFormat);
// The first row's library format for the capture format; 0x10001100 when none.
uint32_t KitLibraryFormatOfCaptureFormat(uint32_t captureFormat);
// 0 for formats that get no image buffer.
uint32_t KitCameraBitsPerPixel(uint32_t libraryFormat);
