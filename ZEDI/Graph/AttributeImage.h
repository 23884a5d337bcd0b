#pragma once
// An attribute that holds one image of the graph's image pool.

#include "ZEDI/Graph/Attribute.h"

class KitImage;

namespace ZEDI::Kit {

class AttributeImage : public BaseAttribute {
    KIT_DECLARE_TYPE();

public:
    using BaseAttribute::BaseAttribute;
    ~AttributeImage() override;

    KitString Describe() const override;
    // Releases the image.
    void Reset() override;

    virtual KitImage* GetImage() const;
    virtual KitImage* GetImageData() const;
    // Holds a reference on the new image and releases the old one.
    virtual void SetImage(KitImage* image);

private:
    KitImage* image_ = nullptr;
};

}  // namespace ZEDI::Kit
