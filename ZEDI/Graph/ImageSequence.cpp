#include "ZEDI/Graph/ImageSequence.h"

#include "ZEDI/Base/ImagePool.h"
#include "ZEDI/Base/KitMemory.h"
#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitTime.h"
#include "ZEDI/Host/KitCamera.h"
#include "ZEDI/Kernels/KitImageBuffer.h"
#include "ZEDI/Graph/AttributeImage.h"
#include "ZEDI/Graph/CameraImageAttribute.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Graph/GreyHalving.h"
#include "ZEDI/Graph/KitReadPgm.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstring>

namespace ZEDI::Kit {

namespace {

constexpr uint32_t kImageAlignment = 16;
constexpr int32_t kPlainPathKind = 1;
constexpr size_t kFileNameSize = 256;

uint16_t GreyToRgb565(uint8_t grey)
{
    return uint16_t(((grey >> 3) << 11) | ((grey >> 2) << 5) | (grey >> 3));
}

}  // namespace

KIT_DEFINE_TYPE(ImageSequence, BaseNode)

ImageSequence::ImageSequence()
    : BaseNode(0, 1, "ImageSequence"),
      sourceFacade_(new ISourceNode(this)),
      sequenceFacade_(new IImageSequence(this, this))
{
    AddInterface(ISourceNode::GetClassType(), ISourceNode::GetClassType(), sourceFacade_);
    AddInterface(IImageSequence::GetClassType(), IImageSequence::GetClassType(), sequenceFacade_);
}

ImageSequence::~ImageSequence()
{
    delete sequenceFacade_;
    delete sourceFacade_;
}

bool ImageSequence::IsSafePattern(const char* pattern)
{
    int conversions = 0;
    for (const char* c = pattern; *c != '\0'; ++c) {
        if (*c != '%') {
            continue;
        }
        ++c;
        if (*c == '%') {
            continue;
        }
        while (*c != '\0' && std::strchr("-+ #0", *c) != nullptr) {
            ++c;
        }
        while (*c >= '0' && *c <= '9') {
            ++c;
        }
        if (*c != 'd' && *c != 'i' && *c != 'u') {
            return false;
        }
        ++conversions;
    }
    return conversions <= 1;
}

bool ImageSequence::SetPattern(const char* pattern)
{
    if (!IsSafePattern(pattern)) {
        return false;
    }
    pattern_ = KitString(pattern);
    frameIndex_ = 0;
    return true;
}

bool ImageSequence::Configure(const TiXmlElement* element)
{
    const TiXmlElement* config = element == nullptr ? nullptr : element->FirstChildElement("Config");
    const char* file = config == nullptr ? nullptr : config->Attribute("file");
    return file != nullptr && SetPattern(file);
}

bool ImageSequence::RequestWorker(bool)
{
    return false;
}

bool ImageSequence::ReadFrame(int32_t index, KitImage8* image) const
{
    if (pattern_.Length() == 0) {
        return false;
    }
    char name[kFileNameSize];
    const int written = std::snprintf(name, sizeof name, pattern_.CStr(), index);
    if (written < 0 || size_t(written) >= sizeof name) {
        return false;
    }
    return KitReadPgm(KitNamedValue(KitString(name), kPlainPathKind), image) == 1;
}

void ImageSequence::Process()
{
    GraphCore* graph = GetGraph();
    if (graph == nullptr) {
        return;
    }
    const double now = KitTimeNow();
    KitImage8 file;
    if (!ReadFrame(frameIndex_, &file)) {
        if (frameIndex_ == 0 || !loop_) {
            return;
        }
        frameIndex_ = 0;
        if (!ReadFrame(0, &file)) {
            return;
        }
    }
    ++frameIndex_;

    const int32_t width = file.width;
    const int32_t height = file.height;
    const int32_t levels = (width > height ? width : height) > 640 ? 5 : 4;
    ImagePool* pool = graph->GetImagePool();
    // Each level is halved from the one before, held until the next is made.
    KitImage* previous = nullptr;
    for (int32_t level = 0; level < levels; ++level) {
        const int32_t divisor = 1 << level;
        if (width % divisor != 0 || height % divisor != 0) {
            break;
        }
        const KitImageSize size = {width / divisor, height / divisor};
        KitImage* image = pool->AcquireOwned(size, kKitCameraPixelGrey8, kImageAlignment);
        if (image == nullptr) {
            break;
        }
        image->AddRef();
        if (previous == nullptr) {
            std::memcpy(image->Data(), file.data, size_t(width) * size_t(height));
        } else {
            HalveGreyImage(previous->Data(), size.width * 2, size.height * 2, image->Data());
        }
        KitReleaseObject(previous);
        previous = image;
        image->AddRef();
        KitReleaseObject(PublishCameraImage(graph, image, GetLabel(), now, now, nullptr));
    }
    KitReleaseObject(previous);

    KitImage* colour = pool->AcquireOwned({width, height}, kKitCameraPixelRgb565, kImageAlignment);
    if (colour != nullptr) {
        colour->AddRef();
        auto* out = reinterpret_cast<uint16_t*>(colour->Data());
        for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
            out[i] = GreyToRgb565(file.data[i]);
        }
        KitReleaseObject(PublishCameraImage(graph, colour, GetLabel(), now, now, nullptr));
    }
    KitBufferFree(file.data);
}

bool ImageSequence::openCamera(const KitCameraDescription* description)
{
    if (description == nullptr || description->customData == nullptr) {
        return true;
    }
    const KitString text(static_cast<const char*>(description->customData), description->customDataSize);
    return SetPattern(text.CStr());
}

bool ImageSequence::closeCamera()
{
    return true;
}

bool ImageSequence::addOutputOfSize(int32_t, int32_t, uint32_t)
{
    return true;
}

bool ImageSequence::addOutput(float, float, uint32_t)
{
    return true;
}

void ImageSequence::releaseOutput(float, float, uint32_t) {}

void ImageSequence::releaseOutputs() {}

}  // namespace ZEDI::Kit
