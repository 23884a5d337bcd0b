#include "ZEDI/Graph/CameraImagePyramid.h"

#include "ZEDI/Base/ImagePool.h"
#include "ZEDI/Base/KitTime.h"
#include "ZEDI/Host/KitCamera.h"
#include "ZEDI/Graph/AttributeImage.h"
#include "ZEDI/Graph/AttributeStore.h"
#include "ZEDI/Graph/CameraImageAttribute.h"
#include "ZEDI/Graph/GraphCore.h"
#include "ZEDI/Graph/GreyHalving.h"

#include <cmath>
#include <cstring>

namespace ZEDI::Kit {

namespace {

constexpr uint32_t kLevelAlignment = 16;
constexpr double kSameTime = 1e-9;

KitImage* ImageOf(BaseAttribute* attribute)
{
    return static_cast<AttributeImage*>(attribute)->GetImage();
}

bool HasSize(BaseAttribute* attribute, int32_t width, int32_t height)
{
    const KitImage* image = ImageOf(attribute);
    return image != nullptr && image->Width() == width && image->Height() == height;
}

bool SameText(const KitString& text, const char* other, uint32_t length)
{
    return text.Length() == length && std::memcmp(text.CStr(), other, length) == 0;
}

}  // namespace

CameraImagePyramid::CameraImagePyramid() = default;

CameraImagePyramid::~CameraImagePyramid()
{
    Release();
}

void CameraImagePyramid::Configure(const KitString& sourceName, int32_t width, int32_t height, int32_t userValue,
                                   int32_t requestedLevels)
{
    sourceName_ = sourceName;
    expectedWidth_ = width;
    expectedHeight_ = height;
    userValue_ = userValue;
    requestedLevels_ = requestedLevels;
    levelCount_ = requestedLevels < kMaxLevels ? requestedLevels : kMaxLevels;
    secondLevelCount_ = levelCount_;
    scaleStep_ = 0.5f;
}

void CameraImagePyramid::Release()
{
    KitReleaseEach(greyFrames_);
    KitReleaseEach(newestFrames_);
    KitReleaseEach(levels_);
}

bool CameraImagePyramid::ComputeLevel(GraphCore* graph, int32_t width, int32_t height)
{
    const KitImage* previous = ImageOf(levels_[levels_.Count() - 1]);
    if (previous->Width() % 2 != 0 || previous->Height() % 2 != 0) {
        return false;
    }
    KitImage* image = graph->GetImagePool()->AcquireOwned({width, height}, kKitCameraPixelGrey8, kLevelAlignment);
    if (image == nullptr) {
        return false;
    }
    image->AddRef();
    HalveGreyImage(previous->Data(), previous->Width(), previous->Height(), image->Data());
    AttributeImage* attribute = PublishCameraImage(graph, image, sourceName_, frameTime_, KitTimeNow(), nullptr);
    if (attribute == nullptr) {
        return false;
    }
    if (!levels_.Append(attribute)) {
        KitReleaseObject(attribute);
        return false;
    }
    return true;
}

int CameraImagePyramid::Update(GraphCore* graph, double t)
{
    // The previous levels stay held until a newer frame replaces them, so the
    // views never point into released images.
    AttributeList* found = graph->GetAttributeStore()->QueryBoth(
        AttributeFilter::ExactType(AttributeImage::GetClassType()),
        AttributeFilter::Time(kFilterDataTimeAfter, t));
    double best = t;
    BaseAttribute* item = nullptr;
    while (found->Next(&item)) {
        const KitImage* image = ImageOf(item);
        if (SameText(item->GetName(), "camera-image", 12) &&
            SameText(item->GetSource(), sourceName_.CStr(), sourceName_.Length()) && image != nullptr &&
            image->Format() == kKitCameraPixelGrey8) {
            if (!greyFrames_.Append(item)) {
                KitReleaseObject(item);
                continue;
            }
            if (image->Width() == expectedWidth_ && image->Height() == expectedHeight_ && item->GetDataTime() > best) {
                best = item->GetDataTime();
            }
        } else {
            KitReleaseObject(item);
        }
    }
    KitReleaseObject(found);

    if (best == t) {
        KitReleaseEach(greyFrames_);
        return 0;
    }
    KitReleaseEach(levels_);
    for (BaseAttribute* frame : greyFrames_) {
        if (std::fabs(frame->GetDataTime() - best) <= kSameTime && newestFrames_.Append(frame)) {
            frame->AddRef();
        }
    }
    frameTime_ = best;
    int32_t width = expectedWidth_;
    int32_t height = expectedHeight_;
    for (int32_t level = 0; level < requestedLevels_; ++level) {
        BaseAttribute* published = nullptr;
        for (BaseAttribute* frame : newestFrames_) {
            if (HasSize(frame, width, height)) {
                published = frame;
                break;
            }
        }
        if (published != nullptr) {
            if (!levels_.Append(published)) {
                break;
            }
            published->AddRef();
        } else if (level == 0 || !ComputeLevel(graph, width, height)) {
            break;
        }
        width /= 2;
        height /= 2;
    }
    KitReleaseEach(greyFrames_);
    KitReleaseEach(newestFrames_);

    levelCount_ = int32_t(levels_.Count()) < kMaxLevels ? int32_t(levels_.Count()) : kMaxLevels;
    secondLevelCount_ = levelCount_;
    scaleStep_ = 0.5f;
    for (int32_t i = 0; i < levelCount_; ++i) {
        const KitImage* image = ImageOf(levels_[uint32_t(i)]);
        views_[i].data = image->Data();
        views_[i].width = image->Width();
        views_[i].height = image->Height();
        views_[i].alignment = image->Alignment();
        views_[i].ownsData = 0;
    }
    return 1;
}

}  // namespace ZEDI::Kit
