#pragma once

// Cubemap: a Texture2D with six square power-of-two images, one per face in
// the order the device's cube upload takes them.

#include "Runtime/Graphics/Texture2D.h"

class Cubemap : public Texture2D
{
    ZORVO_DECLARE_OBJECT_CLASS(Cubemap, Texture2D, 89, false)
public:
    explicit Cubemap(MemoryLabel label) : Texture2D(label) {}

    int GetDimension() const override { return kTexDimCUBE; }
    // Refuses sizes that are not square powers of two; the image count is always 6.
    bool CreateImageStorage(int width, int height, int format, int flags, int imageCount) override;
    // Nothing when the device cannot render into cube maps.
    void UploadImageToDevice(bool forceNew) override;

    // One face's whole mip level (size x size pixels, bottom row first).
    bool GetFacePixels(int face, int mipLevel, ColorRGBAf* outColours) const;
    bool SetFacePixels(int face, int mipLevel, const ColorRGBAf* colours, int colourCount);
    // The side of one mip level: max(1, width >> level); shifts of 32 or more give 1.
    int GetFaceSide(int mipLevel) const;

protected:
    // Six square power-of-two faces: the device reads every face at the next power of two of the width.
    bool HasUploadableShape() const override;
};

ZORVO_DECLARE_CLASS_REGISTRATION(Cubemap);
