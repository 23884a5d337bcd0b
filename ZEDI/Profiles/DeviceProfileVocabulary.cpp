#include "ZEDI/Profiles/DeviceProfileVocabulary.h"

#include <cstdlib>
#include <cstring>
#include <iterator>

namespace ZEDI::Kit {

namespace {

const char* const kElementNames[] = {
    "ZEDIDeviceProfile", "DeviceParameters", "Device",         "DeviceSupported",
    "ProfileRefresh",    "RequestURL",       "ZEDIPerformanceSet", "CameraCaptureMode",
    "Calibration",       "VideoPreviewMode", "Acceleration",   "GPUFeatures",
    "Camera",            "CameraFeatures",   "RefreshMode",    "Vision",
};

using Form = DeviceProfileValueForm;

const DeviceProfileKey kKeys[] = {
    {"name", Form::Text, 0},
    {"supported", Form::Boolean, 1},
    {"rate", Form::Integer, 2},
    {"url", Form::Text, 3},
    {"mode", Form::Keyword, 4},
    {"color_conversion", Form::Keyword, 5},
    {"vector_operations", Form::Keyword, 6},
    {"image_processing", Form::Keyword, 7},
    {"image_transforms", Form::Keyword, 8},
    {"feature_detection", Form::Keyword, 9},
    {"size", Form::IntegerPair, 10},
    {"framerate", Form::Real, 11},
    {"format", Form::Keyword, 12},
    {"principal_point", Form::RealPair, 13},
    {"focal_length", Form::RealPair, 14},
    {"radial_distortion", Form::RealList, 15},
    {"autofocus", Form::Keyword, 16},
    {"rendermethod", Form::Keyword, 17},
    {"rotate", Form::Integer, 18},
    {"version", Form::Real, 19},
    {"tiling", Form::Keyword, 20},
    {"npot_texture", Form::Keyword, 21},
    {"orientation", Form::Keyword, 22},
    {"flash", Form::Keyword, 23},
    {"exposure", Form::Keyword, 24},
    {"white_balance", Form::Keyword, 25},
    {"render_rate_limit", Form::Integer, 26},
    {"render_threshold", Form::Integer, 27},
    {"detection_size", Form::IntegerPair, 28},
    {"tracking_size", Form::IntegerPair, 29},
    {"preset", Form::Text, 30},
};

const char* const kKeywords[] = {
    "MODE_DEFAULT",
    "MODE_OPTIMIZE_SPEED",
    "MODE_OPTIMIZE_QUALITY",
    "YUV420NV21",
    "RGB565",
    "RGB888",
    "YUV420NV12",
    "YUV422",
    "BGRA32",
    "BITMAP",
    "RGB565_TEXTURE",
    "YUVNV21_TEXTURE",
    "YUVNV21_STREAMING_TEXTURE",
    "CAMERASURFACE",
    "RGB565_TEXTURE_PLUS_CAMERASURFACE",
    "ON",
    "OFF",
    "AUTO",
    "NEON",
    "CPU",
    "DSP",
    "GPU",
    "C2D",
    "BACK",
    "DEFAULT",
    "NONE",
    "YUV420YV12",
    "YV12_AS_NV21",
    "YUVNV21_TEXTURE_PLUS_CAMERASURFACE",
    "YUVNV12_TEXTURE",
};

static_assert(std::size(kElementNames) == kDeviceProfileElementCount);
static_assert(std::size(kKeys) == kDeviceProfileKeyCount);
static_assert(std::size(kKeywords) == kDeviceProfileKeywordCount);

template <size_t N>
uint8_t IndexOf(const char* const (&names)[N], const char* name)
{
    if (name == nullptr) {
        return kDeviceProfileUnknownCode;
    }
    for (size_t i = 0; i < N; ++i) {
        if (std::strcmp(names[i], name) == 0) {
            return uint8_t(i);
        }
    }
    return kDeviceProfileUnknownCode;
}

template <typename T, typename Convert>
bool ParseWords(const char* text, T* values, uint32_t count, Convert convert)
{
    std::vector<KitString> words;
    SplitWords(text, words);
    if (words.size() != count) {
        return false;
    }
    for (uint32_t i = 0; i < count; ++i) {
        values[i] = convert(words[i].CStr());
    }
    return true;
}

}  // namespace

uint8_t DeviceProfileElementCode(const char* name)
{
    return IndexOf(kElementNames, name);
}

const DeviceProfileKey* FindDeviceProfileKey(const char* name)
{
    if (name == nullptr) {
        return nullptr;
    }
    for (const DeviceProfileKey& key : kKeys) {
        if (std::strcmp(key.name, name) == 0) {
            return &key;
        }
    }
    return nullptr;
}

uint8_t DeviceProfileKeywordCode(const char* word)
{
    return IndexOf(kKeywords, word);
}

const char* DeviceProfileElementName(uint8_t code)
{
    return code < kDeviceProfileElementCount ? kElementNames[code] : nullptr;
}

const DeviceProfileKey* DeviceProfileKeyAt(uint8_t position)
{
    return position < kDeviceProfileKeyCount ? &kKeys[position] : nullptr;
}

const char* DeviceProfileKeywordName(uint8_t code)
{
    return code < kDeviceProfileKeywordCount ? kKeywords[code] : nullptr;
}

void SplitWords(const char* text, std::vector<KitString>& words)
{
    if (text == nullptr) {
        return;
    }
    const char* cursor = text;
    while (*cursor != '\0') {
        while (*cursor == ' ') {
            ++cursor;
        }
        const char* start = cursor;
        while (*cursor != '\0' && *cursor != ' ') {
            ++cursor;
        }
        if (cursor != start) {
            words.emplace_back(start, uint32_t(cursor - start));
        }
    }
}

bool ParseProfileBoolean(const char* text)
{
    return text != nullptr && std::strncmp(text, "true", 4) == 0;
}

int32_t ParseProfileInteger(const char* text)
{
    return text == nullptr ? 0 : int32_t(std::strtol(text, nullptr, 10));
}

float ParseProfileReal(const char* text)
{
    return text == nullptr ? 0.0f : float(std::strtod(text, nullptr));
}

bool ParseProfileIntegers(const char* text, int32_t* values, uint32_t count)
{
    return ParseWords(text, values, count, ParseProfileInteger);
}

bool ParseProfileReals(const char* text, float* values, uint32_t count)
{
    return ParseWords(text, values, count, ParseProfileReal);
}

}  // namespace ZEDI::Kit
