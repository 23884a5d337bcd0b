#pragma once
// Pixel-format codes of library images, camera outputs and decoded files.

#include <cstdint>

enum KitPixelFormat : uint32_t {
    kKitPixelUnknown = 0x10001100,
    kKitPixelGrey8 = 0x10001101,
    kKitPixelRgb565 = 0x10001102,
    kKitPixelRgb888 = 0x10001103,
    kKitPixelRgba8888 = 0x10001104,
    kKitPixelPlanar12A = 0x10001107,
    kKitPixelPlanar12B = 0x10001109,
    kKitPixelRgba5551 = 0x1000110C,
    kKitPixelRgba4444 = 0x1000110D,
    kKitPixelMarker32A = 0x10003816,
    kKitPixelMarker32B = 0x10003817,
    kKitPixelMarker32C = 0x10003818,
};
