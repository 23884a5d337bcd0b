#include "ZEDI/Profiles/DeviceProfileReader.h"

#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/KitXmlDocument.h"
#include "ZEDI/Profiles/DeviceProfile.h"
#include "ZEDI/Profiles/DeviceProfileVocabulary.h"

#include <tinyxml.h>

#include <cstring>

namespace ZEDI::Kit {

namespace {

struct KeywordValue {
    uint8_t keyword;
    int32_t value;
};

const KeywordValue kPerformanceModes[] = {
    {kProfileWordModeDefault, kPerformanceModeDefault},
    {kProfileWordModeOptimizeSpeed, kPerformanceModeSpeed},
    {kProfileWordModeOptimizeQuality, kPerformanceModeQuality},
};

// YUV422 and YV12_AS_NV21 have no platform format of their own.
const KeywordValue kPixelFormats[] = {
    {kProfileWordYuv420Nv21, kProfilePixelFormatNv21},  {kProfileWordRgb565, kProfilePixelFormatRgb565},
    {kProfileWordRgb888, kProfilePixelFormatRgb888},    {kProfileWordYuv420Nv12, kProfilePixelFormatNv12},
    {kProfileWordYuv422, kProfilePixelFormatUnknown},   {kProfileWordBgra32, kProfilePixelFormatBgra32},
    {kProfileWordYuv420Yv12, kProfilePixelFormatYv12},  {kProfileWordYv12AsNv21, kProfilePixelFormatUnknown},
};

const KeywordValue kRenderMethods[] = {
    {kProfileWordRgb565Texture, 0},
    {kProfileWordYuvNv21Texture, 1},
    {kProfileWordYuvNv21StreamingTexture, 2},
    {kProfileWordYuvNv21TexturePlusCameraSurface, 3},
    {kProfileWordYuvNv12Texture, 4},
    {kProfileWordCameraSurface, 5},
    {kProfileWordRgb565TexturePlusCameraSurface, 6},
    {kProfileWordBitmap, 7},
};

const KeywordValue kAccelerations[] = {
    {kProfileWordAuto, 0}, {kProfileWordCpu, 1}, {kProfileWordNeon, 2},
    {kProfileWordDsp, 3},  {kProfileWordGpu, 4}, {kProfileWordC2d, 5},
};

const KeywordValue kFeatureSettings[] = {
    {kProfileWordOn, kProfileFeatureOn},
    {kProfileWordOff, kProfileFeatureOff},
    {kProfileWordAuto, kProfileFeatureAuto},
};

const KeywordValue kCameraDirections[] = {
    {kProfileWordBack, kCameraDirectionBack},
    {kProfileWordDefault, kCameraDirectionAny},
};

template <size_t N>
bool LookUpKeyword(const KeywordValue (&table)[N], const char* word, int32_t* value)
{
    const uint8_t code = DeviceProfileKeywordCode(word);
    for (const KeywordValue& entry : table) {
        if (entry.keyword == code) {
            *value = entry.value;
            return true;
        }
    }
    return false;
}

// Every word of the text looked up in the table and handed to add; false at
// the first word the table does not know or add refuses.
template <size_t N, typename Add>
bool ReadKeywordList(const char* text, const KeywordValue (&table)[N], Add add)
{
    std::vector<KitString> words;
    SplitWords(text, words);
    for (const KitString& word : words) {
        int32_t value = 0;
        if (!LookUpKeyword(table, word.CStr(), &value) || !add(value)) {
            return false;
        }
    }
    return true;
}

uint8_t ElementCode(const TiXmlElement* element)
{
    return DeviceProfileElementCode(element->Value());
}

bool HasChildElement(const TiXmlElement* element)
{
    return element->FirstChildElement() != nullptr;
}

KitString TextOf(const TiXmlAttribute* attribute)
{
    return KitString(attribute->Value());
}

// Exactly two integers, or the fields are left alone.
bool ReadSize(const char* text, int32_t& width, int32_t& height)
{
    int32_t size[2];
    if (!ParseProfileIntegers(text, size, 2)) {
        return false;
    }
    width = size[0];
    height = size[1];
    return true;
}

// Leaf elements of DeviceParameters.
bool ReadDeviceLeaf(const TiXmlElement* element, uint8_t code, DeviceProfile& document)
{
    if (HasChildElement(element)) {
        return false;
    }
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next()) {
        const DeviceProfileKey* key = FindDeviceProfileKey(attribute->Name());
        if (key == nullptr) {
            return false;
        }
        const char* text = attribute->Value();
        bool accepted = false;
        switch (code) {
        case kProfileElementDevice:
            accepted = key->id == kProfileKeyName;
            if (accepted) {
                document.deviceName = TextOf(attribute);
            }
            break;
        case kProfileElementDeviceSupported:
            accepted = key->id == kProfileKeySupported;
            if (accepted) {
                document.supported = ParseProfileBoolean(text) ? 1 : 0;
            }
            break;
        case kProfileElementProfileRefresh:
            accepted = key->id == kProfileKeyRate;
            if (accepted) {
                document.refreshRate = ParseProfileInteger(text);
            }
            break;
        case kProfileElementRequestUrl:
            accepted = key->id == kProfileKeyUrl;
            if (accepted) {
                document.requestUrl = TextOf(attribute);
            }
            break;
        case kProfileElementAcceleration:
            accepted = key->id == kProfileKeyMode && LookUpKeyword(kAccelerations, text, &document.acceleration);
            break;
        case kProfileElementGpuFeatures: {
            int32_t setting = 0;
            accepted = key->form == DeviceProfileValueForm::Keyword && LookUpKeyword(kFeatureSettings, text, &setting);
            if (accepted && key->id == kProfileKeyTiling) {
                document.tiling = setting;
            } else if (accepted && key->id == kProfileKeyNpotTexture) {
                document.npotTexture = setting;
            }
            break;
        }
        default:
            break;
        }
        if (!accepted) {
            return false;
        }
    }
    return true;
}


// One attribute of an element of the performance-set group; a known
// attribute the element does not use is ignored.
bool ReadPerformanceAttribute(uint8_t code, const DeviceProfileKey& key, const char* text, PerformanceSet& set)
{
    switch (code) {
    case kProfileElementPerformanceSet:
        return key.id != kProfileKeyMode ||
               ReadKeywordList(text, kPerformanceModes, [&set](int32_t mode) { return set.AddMode(mode); });
    case kProfileElementCameraCaptureMode:
        switch (key.id) {
        case kProfileKeySize:
            if (!ReadSize(text, set.captureWidth, set.captureHeight)) {
                return false;
            }
            if (set.detectionWidth == 0 && set.detectionHeight == 0) {
                set.detectionWidth = set.captureWidth;
                set.detectionHeight = set.captureHeight;
            }
            if (set.trackingWidth == 0 && set.trackingHeight == 0) {
                set.trackingWidth = set.captureWidth;
                set.trackingHeight = set.captureHeight;
            }
            return true;
        case kProfileKeyFramerate:
            set.frameRate = ParseProfileReal(text);
            return true;
        case kProfileKeyFormat:
            return LookUpKeyword(kPixelFormats, text, &set.pixelFormat);
        case kProfileKeyRotate:
            set.rotate = ParseProfileInteger(text);
            return true;
        case kProfileKeyPreset:
            set.preset = KitString(text);
            return true;
        default:
            return true;
        }
    case kProfileElementVideoPreviewMode:
        if (key.id == kProfileKeySize) {
            return ReadSize(text, set.previewWidth, set.previewHeight);
        }
        return key.id != kProfileKeyRenderMethod || LookUpKeyword(kRenderMethods, text, &set.renderMethod);
    case kProfileElementRefreshMode:
        if (key.id == kProfileKeyRenderRateLimit) {
            set.renderRateLimit = ParseProfileInteger(text);
        } else if (key.id == kProfileKeyRenderThreshold) {
            set.renderThreshold = ParseProfileInteger(text);
        }
        return true;
    case kProfileElementVision:
        if (key.id == kProfileKeyDetectionSize) {
            return ReadSize(text, set.detectionWidth, set.detectionHeight);
        }
        if (key.id == kProfileKeyTrackingSize) {
            return ReadSize(text, set.trackingWidth, set.trackingHeight);
        }
        return true;
    default:
        return false;
    }
}

bool IsPerformanceChild(uint8_t code)
{
    return code == kProfileElementCameraCaptureMode || code == kProfileElementVideoPreviewMode ||
           code == kProfileElementRefreshMode || code == kProfileElementVision;
}

bool ReadPerformanceElement(const TiXmlElement* element, PerformanceSet& set)
{
    const uint8_t code = ElementCode(element);
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next()) {
        const DeviceProfileKey* key = FindDeviceProfileKey(attribute->Name());
        if (key == nullptr || !ReadPerformanceAttribute(code, *key, attribute->Value(), set)) {
            return false;
        }
    }
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        if (!IsPerformanceChild(ElementCode(child)) || !ReadPerformanceElement(child, set)) {
            return false;
        }
    }
    return true;
}

bool ReadCalibrationAttribute(const DeviceProfileKey& key, const char* text, CalibrationEntry& calibration)
{
    switch (key.id) {
    case kProfileKeyPrincipalPoint:
        return ParseProfileReals(text, calibration.principalPoint, 2);
    case kProfileKeyFocalLength:
        return ParseProfileReals(text, calibration.focalLength, 2);
    case kProfileKeyRadialDistortion:
        return ParseProfileReals(text, calibration.radialDistortion, 4);
    case kProfileKeySize:
        return ReadSize(text, calibration.width, calibration.height);
    default:
        return false;
    }
}

bool ReadCameraFeature(const DeviceProfileKey& key, const char* text, CameraEntry& entry)
{
    uint32_t bit = 0;
    switch (key.id) {
    case kProfileKeyAutofocus:
        bit = kCameraFeatureAutofocus;
        break;
    case kProfileKeyFlash:
        bit = kCameraFeatureFlash;
        break;
    case kProfileKeyExposure:
        bit = kCameraFeatureExposure;
        break;
    case kProfileKeyWhiteBalance:
        bit = kCameraFeatureWhiteBalance;
        break;
    default:
        return false;
    }
    switch (DeviceProfileKeywordCode(text)) {
    case kProfileWordOn:
        entry.features |= bit;
        return true;
    case kProfileWordOff:
    case kProfileWordNone:
        entry.features &= ~bit;
        return true;
    default:
        return false;
    }
}

// The camera group: unknown attribute names are ignored, known ones the
// element does not use fail.
bool ReadCameraElement(const TiXmlElement* element, CameraEntry& entry)
{
    const uint8_t code = ElementCode(element);
    CalibrationEntry calibration;
    for (const TiXmlAttribute* attribute = element->FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next()) {
        const DeviceProfileKey* key = FindDeviceProfileKey(attribute->Name());
        if (key == nullptr) {
            continue;
        }
        bool accepted = false;
        if (code == kProfileElementCamera) {
            accepted = key->id == kProfileKeyOrientation &&
                       ReadKeywordList(attribute->Value(), kCameraDirections,
                                       [&entry](int32_t direction) { return entry.AddDirection(direction); });
        } else if (code == kProfileElementCalibration) {
            accepted = ReadCalibrationAttribute(*key, attribute->Value(), calibration);
        } else if (code == kProfileElementCameraFeatures) {
            accepted = ReadCameraFeature(*key, attribute->Value(), entry);
        }
        if (!accepted) {
            return false;
        }
    }
    if (code == kProfileElementCamera && entry.directionCount == 0) {
        entry.AddDirection(kCameraDirectionAny);
    }
    if (code == kProfileElementCalibration) {
        entry.calibrations.push_back(std::make_unique<CalibrationEntry>(calibration));
    }
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        const uint8_t childCode = ElementCode(child);
        if ((childCode != kProfileElementCalibration && childCode != kProfileElementCameraFeatures) ||
            !ReadCameraElement(child, entry)) {
            return false;
        }
    }
    return true;
}

bool ReadDeviceParameters(const TiXmlElement* element, DeviceProfile& document)
{
    for (const TiXmlElement* child = element->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        const uint8_t code = ElementCode(child);
        switch (code) {
        case kProfileElementDevice:
        case kProfileElementDeviceSupported:
        case kProfileElementProfileRefresh:
        case kProfileElementRequestUrl:
        case kProfileElementAcceleration:
        case kProfileElementGpuFeatures:
            if (!ReadDeviceLeaf(child, code, document)) {
                return false;
            }
            break;
        case kProfileElementCamera: {
            auto entry = std::make_unique<CameraEntry>();
            const bool read = ReadCameraElement(child, *entry);
            document.cameraEntries.push_back(std::move(entry));
            if (!read) {
                return false;
            }
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

bool ReadRoot(const TiXmlElement* root, DeviceProfile& document)
{
    bool hasVersion = false;
    for (const TiXmlAttribute* attribute = root->FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next()) {
        const DeviceProfileKey* key = FindDeviceProfileKey(attribute->Name());
        if (key != nullptr && key->id == kProfileKeyVersion) {
            document.version = ParseProfileReal(attribute->Value());
            hasVersion = true;
        }
    }
    if (!hasVersion) {
        return false;
    }
    for (const TiXmlElement* child = root->FirstChildElement(); child != nullptr;
         child = child->NextSiblingElement()) {
        switch (ElementCode(child)) {
        case kProfileElementDeviceParameters:
            if (!ReadDeviceParameters(child, document)) {
                return false;
            }
            break;
        case kProfileElementPerformanceSet: {
            auto set = std::make_unique<PerformanceSet>();
            if (!ReadPerformanceElement(child, *set)) {
                return false;
            }
            document.performanceSets.push_back(std::move(set));
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

}  // namespace

DeviceProfileReader::DeviceProfileReader(KitMemoryStream* source) : source_(source)
{
    if (source_ != nullptr) {
        source_->AddRef();
    }
}

DeviceProfileReader::~DeviceProfileReader()
{
    KitReleaseSlot(source_);
}

bool DeviceProfileReader::Read(DeviceProfile** output)
{
    if (source_ == nullptr || source_->Length() == 0) {
        return false;
    }
    TiXmlDocument* xml = ParseKitXmlMemory(source_);
    if (xml == nullptr) {
        return false;
    }
    const TiXmlElement* root = xml->FirstChildElement("ZEDIDeviceProfile");
    bool read = false;
    if (root != nullptr) {
        auto* document = new DeviceProfile();
        read = ReadRoot(root, *document);
        if (read) {
            *output = document;
        } else {
            delete document;
        }
    }
    KitReleasePtr(xml);
    return read;
}

}  // namespace ZEDI::Kit
