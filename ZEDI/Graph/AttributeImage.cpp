#include "ZEDI/Graph/AttributeImage.h"

#include "ZEDI/Base/KitImage.h"
#include "ZEDI/Graph/GraphSync.h"

namespace ZEDI::Kit {

KIT_DEFINE_TYPE(AttributeImage, BaseAttribute)

AttributeImage::~AttributeImage()
{
    KitReleaseSlot(image_);
}

KitString AttributeImage::Describe() const
{
    char suffix[256];
    DescribeSuffix(suffix);
    char line[384];
    if (image_ == nullptr) {
        return FormatDescription(line, sizeof(line), "Image [] (%s)", suffix);
    }
    return FormatDescription(line, sizeof(line), "Image [%d x %d] (%s)", image_->Width(), image_->Height(), suffix);
}

void AttributeImage::Reset()
{
    KitReleaseSlot(image_);
    BaseAttribute::Reset();
}

KitImage* AttributeImage::GetImage() const
{
    return image_;
}

KitImage* AttributeImage::GetImageData() const
{
    return image_;
}

void AttributeImage::SetImage(KitImage* image)
{
    ReplaceReference(image_, image);
}

}  // namespace ZEDI::Kit
