#pragma once
// The words of a device-profile XML document: element codes, attribute keys
// with their value forms, keywords, and the conversions of attribute text
// into values. All name comparisons are exact and case-sensitive.

#include "ZEDI/Base/KitString.h"

#include <cstdint>
#include <vector>

namespace ZEDI::Kit {

inline constexpr uint8_t kDeviceProfileUnknownCode = 255;

enum DeviceProfileElement : uint8_t {
    kProfileElementRoot = 0,
    kProfileElementDeviceParameters = 1,
    kProfileElementDevice = 2,
    kProfileElementDeviceSupported = 3,
    kProfileElementProfileRefresh = 4,
    kProfileElementRequestUrl = 5,
    kProfileElementPerformanceSet = 6,
    kProfileElementCameraCaptureMode = 7,
    kProfileElementCalibration = 8,
    kProfileElementVideoPreviewMode = 9,
    kProfileElementAcceleration = 10,
    kProfileElementGpuFeatures = 11,
    kProfileElementCamera = 12,
    kProfileElementCameraFeatures = 13,
    kProfileElementRefreshMode = 14,
    kProfileElementVision = 15,
};

enum class DeviceProfileValueForm : uint8_t {
    Boolean = 0,
    Integer = 1,
    Real = 2,
    IntegerPair = 3,
    RealPair = 4,
    RealList = 5,
    Text = 6,
    Keyword = 7,
};

enum DeviceProfileKeyId : uint8_t {
    kProfileKeyName = 0,
    kProfileKeySupported = 1,
    kProfileKeyRate = 2,
    kProfileKeyUrl = 3,
    kProfileKeyMode = 4,
    kProfileKeySize = 10,
    kProfileKeyFramerate = 11,
    kProfileKeyFormat = 12,
    kProfileKeyPrincipalPoint = 13,
    kProfileKeyFocalLength = 14,
    kProfileKeyRadialDistortion = 15,
    kProfileKeyAutofocus = 16,
    kProfileKeyRenderMethod = 17,
    kProfileKeyRotate = 18,
    kProfileKeyVersion = 19,
    kProfileKeyTiling = 20,
    kProfileKeyNpotTexture = 21,
    kProfileKeyOrientation = 22,
    kProfileKeyFlash = 23,
    kProfileKeyExposure = 24,
    kProfileKeyWhiteBalance = 25,
    kProfileKeyRenderRateLimit = 26,
    kProfileKeyRenderThreshold = 27,
    kProfileKeyDetectionSize = 28,
    kProfileKeyTrackingSize = 29,
    kProfileKeyPreset = 30,
};

enum DeviceProfileKeyword : uint8_t {
    kProfileWordModeDefault = 0,
    kProfileWordModeOptimizeSpeed = 1,
    kProfileWordModeOptimizeQuality = 2,
    kProfileWordYuv420Nv21 = 3,
    kProfileWordRgb565 = 4,
    kProfileWordRgb888 = 5,
    kProfileWordYuv420Nv12 = 6,
    kProfileWordYuv422 = 7,
    kProfileWordBgra32 = 8,
    kProfileWordBitmap = 9,
    kProfileWordRgb565Texture = 10,
    kProfileWordYuvNv21Texture = 11,
    kProfileWordYuvNv21StreamingTexture = 12,
    kProfileWordCameraSurface = 13,
    kProfileWordRgb565TexturePlusCameraSurface = 14,
    kProfileWordOn = 15,
    kProfileWordOff = 16,
    kProfileWordAuto = 17,
    kProfileWordNeon = 18,
    kProfileWordCpu = 19,
    kProfileWordDsp = 20,
    kProfileWordGpu = 21,
    kProfileWordC2d = 22,
    kProfileWordBack = 23,
    kProfileWordDefault = 24,
    kProfileWordNone = 25,
    kProfileWordYuv420Yv12 = 26,
    kProfileWordYv12AsNv21 = 27,
    kProfileWordYuvNv21TexturePlusCameraSurface = 28,
    kProfileWordYuvNv12Texture = 29,
};

struct DeviceProfileKey {
    const char* name;
    DeviceProfileValueForm form;
    uint8_t id;
};

// 0 to 15, or kDeviceProfileUnknownCode for any other or a null name.
uint8_t DeviceProfileElementCode(const char* name);
// Null for a null or unknown name.
const DeviceProfileKey* FindDeviceProfileKey(const char* name);
// 0 to 29, or kDeviceProfileUnknownCode for any other or a null word.
uint8_t DeviceProfileKeywordCode(const char* word);

inline constexpr uint8_t kDeviceProfileElementCount = 16;
inline constexpr uint8_t kDeviceProfileKeyCount = 31;
inline constexpr uint8_t kDeviceProfileKeywordCount = 30;

// The entries at a position of the three tables; null outside them.
const char* DeviceProfileElementName(uint8_t code);
const DeviceProfileKey* DeviceProfileKeyAt(uint8_t position);
const char* DeviceProfileKeywordName(uint8_t code);

// Appends the runs of characters other than the space; only the space
// separates, so tabs and line breaks belong to words.
void SplitWords(const char* text, std::vector<KitString>& words);

// True when the text begins with exactly "true".
bool ParseProfileBoolean(const char* text);
int32_t ParseProfileInteger(const char* text);
float ParseProfileReal(const char* text);
// False unless the text holds exactly count words.
bool ParseProfileIntegers(const char* text, int32_t* values, uint32_t count);
bool ParseProfileReals(const char* text, float* values, uint32_t count);

}  // namespace ZEDI::Kit
