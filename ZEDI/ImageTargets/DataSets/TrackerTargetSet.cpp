#include "ZEDI/ImageTargets/DataSets/TrackerTargetSet.h"

#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Base/KitStream.h"
#include "ZEDI/Base/KitTargetSize.h"
#include "ZEDI/Features/TargetInfoMap.h"
#include "ZEDI/ImageTargets/DataSets/TargetPreparation.h"
#include "ZEDI/Platform/KitCameraImage.h"
#include "ZEDI/Platform/KitFile.h"
#include "ZEDI/Platform/KitImageDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <tinyxml.h>

namespace {

constexpr uint32_t kTextureAlignment = 16;

bool SameName(const KitString& a, const char* b)
{
    return a.Length() == std::strlen(b) && std::memcmp(a.CStr(), b, a.Length()) == 0;
}

KitNamedValue PathUnder(const KitNamedValue& base, const KitString& fileName)
{
    KitString path = KitString::Copy(base.Text());
    path.AppendString(fileName);
    return KitNamedValue(path, base.Tag());
}

const TargetInfo* FindTargetInfo(const TargetInfoMap& map, const char* name)
{
    const std::vector<TargetInfo>& entries = map.Entries();
    const auto entry = std::lower_bound(entries.begin(), entries.end(), name, [](const TargetInfo& info, const char* key) {
        return std::strcmp(info.name.CStr(), key) < 0;
    });
    return entry != entries.end() && std::strcmp(entry->name.CStr(), name) == 0 ? &*entry : nullptr;
}

// The whole resource in a 16-byte aligned block; null when it cannot be
// opened. *shortRead is set when fewer bytes arrive than it holds.
KitMemoryStream* ReadWholeResource(const KitNamedValue& path, bool* shortRead)
{
    *shortRead = false;
    KitStream* stream = GetKitStorageManager()->Open(path, 0);
    if (stream == nullptr) {
        return nullptr;
    }
    const uint32_t length = stream->GetSize();
    KitMemoryStream* memory = KitMemoryStream::Create(length, kTextureAlignment);
    if (memory != nullptr) {
        memory->AddRef();
        *shortRead = length > 0 && stream->Read(memory->Data(), length) != length;
    } else {
        *shortRead = true;
    }
    KitRelease(stream);
    return memory;
}

// No picture file packs more pixels into a byte than deflate's 1032 (JPEG
// and PGM far fewer), so a header claiming more is forged and must not size
// the texture.
constexpr uint64_t kMostPixelsPerByte = 1032;

// Grey pixels into texture; false when the bytes are no 8-bit picture.
bool DecodeTexture(const KitMemoryStream& bytes, uint32_t format, KitImage8* texture)
{
    KitCameraImage image = {};
    if (KitDecodeImage(&image, bytes.Data(), bytes.Length(), format, 0, kTextureAlignment, 1) != 0 ||
        image.width <= 0 || image.height <= 0) {
        return false;
    }
    const uint64_t pixels = uint64_t(image.width) * uint64_t(image.height);
    if (pixels != image.bufferSize || pixels > kMostPixelsPerByte * bytes.Length()) {
        return false;
    }
    texture->Resize(image.width, image.height, kTextureAlignment);
    image.pixels = texture->data;
    return texture->data != nullptr &&
           KitDecodeImage(&image, bytes.Data(), bytes.Length(), format, 0, kTextureAlignment, 0) == 0;
}

// "nan" and "inf" scan as floats; a rectangle of them is no more a definition than one of three numbers.
bool ReadRectangle(const char* text, float rectangle[4])
{
    return std::sscanf(text, "%f %f %f %f)", &rectangle[0], &rectangle[1], &rectangle[2], &rectangle[3]) == 4 &&
           std::all_of(rectangle, rectangle + 4, [](float value) { return std::isfinite(value); });
}

} // namespace

uint32_t TextureFormatForPath(const KitString& path)
{
    const int32_t dot = path.FindLastChar('.');
    const char* extension = dot >= 0 ? path.CStr() + dot + 1 : "";
    if (strcasecmp(extension, "jpg") == 0) {
        return 0x10001201;
    }
    if (strcasecmp(extension, "png") == 0) {
        return 0x10001202;
    }
    if (strcasecmp(extension, "pgm") == 0) {
        return 0x10001203;
    }
    return 0x10001200;
}

bool TrackerTargetSet::ExecuteConfiguration(const TiXmlElement* root, const KitNamedValue& basePath,
                                            bool deriveFileNames, const TargetInfoMap& targetInfo)
{
    KitLogger* logger = GetKitLogger();
    if (root == nullptr) {
        logger->Error("TrackerTargetSet: can't execute configuration: no valid configuration");
        return false;
    }
    const TiXmlElement* tracking = root->FirstChildElement("Tracking");
    if (tracking == nullptr) {
        logger->Error("TrackerTargetSet: can't find 'Tracking' section in XML configuration file");
        return false;
    }
    if (!CreateImageTargets(*tracking, deriveFileNames, basePath, targetInfo)) {
        return false;
    }
    CheckTargets();
    if (!CreateVirtualButtons(*tracking)) {
        return false;
    }
    CreateMultiTargets(*tracking);
    return true;
}

void TrackerTargetSet::CreateMultiTargets(const TiXmlElement& tracking)
{
    int32_t index = 0;
    for (const TiXmlElement* element = tracking.FirstChildElement("MultiTarget"); element != nullptr;
         element = element->NextSiblingElement("MultiTarget"), ++index) {
        auto multiTarget = std::make_unique<TrackerMultiTarget>();
        multiTarget->owner = this;
        if (!multiTarget->ReadConfig(element, *this)) {
            GetKitLogger()->ErrorFormat("TrackerNFT4: Creation of MultiTarget %d failed", index);
            continue;
        }
        multiTargets.push_back(std::move(multiTarget));
    }
}

bool TrackerTargetSet::CreateImageTargets(const TiXmlElement& tracking, bool deriveFileNames,
                                          const KitNamedValue& basePath, const TargetInfoMap& targetInfo)
{
    KitLogger* logger = GetKitLogger();
    bool result = true;
    for (const TiXmlElement* element = tracking.FirstChildElement("ImageTarget"); element != nullptr;
         element = element->NextSiblingElement("ImageTarget")) {
        const char* name = element->Attribute("name");
        if (name == nullptr) {
            logger->Error("Can not find attribute 'name' for ImageTarget in configuration file");
            continue;
        }
        const char* size = element->Attribute("size");
        float parsed[2];
        if (size == nullptr || std::sscanf(size, "%f %f", &parsed[0], &parsed[1]) != 2) {
            logger->ErrorFormat("Can not find attribute 'size' for ImageTarget '%s' in configuration file", name);
            continue;
        }
        if (!KitTargetSizeFits(parsed, name, size)) {
            continue;
        }
        bool stop = false;
        std::unique_ptr<TrackerImageTarget> target =
            CreateImageTarget(*element, name, parsed, deriveFileNames, basePath, targetInfo, &stop);
        if (stop) {
            return false;
        }
        if (target == nullptr) {
            result = false;
            continue;
        }
        target->targetSet = this;
        imageTargets.push_back(std::move(target));
    }
    return result;
}

std::unique_ptr<TrackerImageTarget> TrackerTargetSet::CreateImageTarget(const TiXmlElement& element, const char* name,
                                                                        const float targetSize[2], bool deriveFileNames,
                                                                        const KitNamedValue& basePath,
                                                                        const TargetInfoMap& targetInfo, bool* stop)
{
    KitLogger* logger = GetKitLogger();
    auto target = std::make_unique<TrackerImageTarget>(name, targetSize);
    if (const TargetInfo* info = FindTargetInfo(targetInfo, name)) {
        target->unpaddedWidth = info->unpaddedWidth;
        target->unpaddedHeight = info->unpaddedHeight;
        target->targetId = KitString::Copy(info->targetIdentifier);
    }
    if (const char* enabled = element.Attribute("enabled")) {
        if (std::strcmp(enabled, "false") == 0 || std::strcmp(enabled, "true") == 0) {
            target->enabled = enabled[0] == 't';
        } else {
            logger->WarningFormat("Attribute 'enabled' in ImageTarget '%s' element configuration has invalid value '%s'",
                                  name, enabled);
        }
    }
    KitString textureName;
    KitString keypointName;
    if (deriveFileNames) {
        textureName = KitString::Concatenate(KitString(name), ".tex.jpg");
        keypointName = KitString::Concatenate(KitString(name), ".kpts");
    } else {
        const char* texture = element.Attribute("tracking-texture");
        const char* keypoints = element.Attribute("tracking-keypoints");
        if (texture == nullptr || keypoints == nullptr) {
            *stop = true;
            return nullptr;
        }
        textureName = KitString(texture);
        keypointName = KitString(keypoints);
    }
    const KitNamedValue texturePath = PathUnder(basePath, textureName);
    KitImage8 texture;
    // A name that leaves the base folder opens nothing, like a missing file.
    bool shortRead = false;
    KitMemoryStream* bytes = KitPathStaysInside(textureName.CStr()) && KitPathStaysInside(keypointName.CStr())
                                 ? ReadWholeResource(texturePath, &shortRead)
                                 : nullptr;
    if (shortRead) {
        logger->ErrorFormat("TrackerNFT4: Failed reading image file '%s' for tracking target '%s'",
                            texturePath.Text().CStr(), name);
        KitReleaseSlot(bytes);
        return nullptr;
    }
    if (bytes != nullptr) {
        const bool decoded = DecodeTexture(*bytes, TextureFormatForPath(texturePath.Text()), &texture);
        KitReleaseSlot(bytes);
        if (!decoded) {
            logger->ErrorFormat("TrackerNFT4: Failed reading header of image '%s' for tracking target '%s'",
                                texturePath.Text().CStr(), name);
            texture.Release();
            return nullptr;
        }
    }
    const float pictureSize[2] = {float(target->unpaddedWidth), float(target->unpaddedHeight)};
    const bool prepared = KitPathStaysInside(keypointName.CStr()) &&
                          PrepareFromKeypointFile(target.get(), targetSize, pictureSize, texture,
                                                  PathUnder(basePath, keypointName));
    texture.Release();
    if (!prepared) {
        logger->ErrorFormat("TrackerNFT4_Impl: Creation of tracking target '%s' failed", name);
        return nullptr;
    }
    return target;
}

void TrackerTargetSet::CheckTargets() const
{
    KitLogger* logger = GetKitLogger();
    for (const auto& target : imageTargets) {
        const float width = target->size[0];
        const float height = target->size[1];
        const char* name = target->name.CStr();
        if (width * height == 0.0f) {
            logger->ErrorFormat("Target %s has zero area (%f x %f)", name, width, height);
            continue;
        }
        const KitImage8& texture = target->pyramid[0];
        float imageWidth = float(texture.width);
        float imageHeight = float(texture.height);
        if (target->unpaddedWidth > 0 && target->unpaddedHeight > 0) {
            imageWidth = float(target->unpaddedWidth);
            imageHeight = float(target->unpaddedHeight);
        }
        if (imageWidth * imageHeight < 1.0f) {
            logger->ErrorFormat("Target %s has texture with invalid size (%d x %d)", name, texture.width,
                                texture.height);
            continue;
        }
        const float ratio = (width / height) / (imageWidth / imageHeight);
        if (ratio < 0.97f || ratio > 1.031f) {
            logger->WarningFormat(
                "The aspect ratio of target %s varies considerably from the aspect ratio of its image (%.3f vs. %0.3f)",
                name, double(width / height), double(imageWidth / imageHeight));
        }
    }
}

bool TrackerTargetSet::CreateVirtualButtons(const TiXmlElement& tracking)
{
    for (const TiXmlElement* element = tracking.FirstChildElement("ImageTarget"); element != nullptr;
         element = element->NextSiblingElement("ImageTarget")) {
        const char* name = element->Attribute("name");
        if (element->FirstChildElement("VirtualButton") == nullptr || name == nullptr) {
            continue;
        }
        TrackerImageTarget* target = FindImageTarget(name);
        if (target == nullptr) {
            GetKitLogger()->ErrorFormat("TrackerNFT4_Impl: Could not find target '%s' - can't create virtual buttons",
                                        name);
            continue;
        }
        for (const TiXmlElement* button = element->FirstChildElement("VirtualButton"); button != nullptr;
             button = button->NextSiblingElement("VirtualButton")) {
            CreateButton(*button, target);
        }
    }
    return true;
}

void TrackerTargetSet::CreateButton(const TiXmlElement& element, TrackerImageTarget* target)
{
    KitLogger* logger = GetKitLogger();
    const char* targetName = target->name.CStr();
    const char* name = element.Attribute("name");
    if (name == nullptr) {
        logger->ErrorFormat("TrackerNFT4_Impl: VirtualButton without a name defined for ImageTarget '%s'", targetName);
        return;
    }
    const char* rectangleText = element.Attribute("rectangle");
    if (rectangleText == nullptr) {
        logger->ErrorFormat("TrackerNFT4_Impl: VirtualButton '%s' in ImageTarget '%s' defines no rectangle", name,
                            targetName);
        return;
    }
    float rectangle[4];
    if (!ReadRectangle(rectangleText, rectangle)) {
        logger->ErrorFormat("TrackerNFT4_Impl: VirtualButton '%s' in ImageTarget '%s' rectangle definition is invalid",
                            name, targetName);
        return;
    }
    const char* enabled = element.Attribute("enabled");
    const char* sensitivityText = element.Attribute("sensitivity");
    int32_t sensitivity = kSensitivityLow;
    if (sensitivityText != nullptr && !ParseSensitivity(sensitivityText, &sensitivity)) {
        logger->ErrorFormat("TrackerNFT4_Impl: VirtualButton '%s' in ImageTarget '%s' sensitivity definition is invalid",
                            name, targetName);
        return;
    }
    auto button = std::make_unique<VirtualButton>();
    button->SetImageTarget(target);
    button->SetName(KitString(name));
    button->enabled = enabled == nullptr || strcasecmp(enabled, "true") == 0;
    button->SetArea(rectangle);
    button->SetSensitivity(sensitivity);
    target->virtualButtons.push_back(AdoptButton(std::move(button)));
}

void TrackerTargetSet::ResetResults()
{
    trackedImageTargets.clear();
    previousImageTargets.clear();
    trackedMultiTargets.clear();
    previousMultiTargets.clear();
    for (const auto& target : imageTargets) {
        target->found = false;
        target->ResetSmoothing();
    }
    for (const auto& multiTarget : multiTargets) {
        multiTarget->status = 0;
        multiTarget->trackingState->ResetSmoothing();
    }
}

VirtualButton* TrackerTargetSet::AdoptButton(std::unique_ptr<VirtualButton> button)
{
    buttons.push_back(std::move(button));
    return buttons.back().get();
}

void TrackerTargetSet::DestroyButton(VirtualButton* button)
{
    std::erase_if(buttons, [&](const std::unique_ptr<VirtualButton>& owned) { return owned.get() == button; });
}

TrackerImageTarget* TrackerTargetSet::FindImageTarget(const char* name) const
{
    for (const auto& target : imageTargets) {
        if (SameName(target->name, name)) {
            return target.get();
        }
    }
    return nullptr;
}
