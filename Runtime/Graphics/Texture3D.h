#pragma once

// Texture3D: a Texture2D whose images are the slices of a volume; every side
// a power of two. The OpenGL ES devices refuse its upload.

#include "Runtime/Graphics/Texture2D.h"

class Texture3D : public Texture2D
{
    ZORVO_DECLARE_OBJECT_CLASS(Texture3D, Texture2D, 117, false)
public:
    explicit Texture3D(MemoryLabel label) : Texture2D(label) {}

    int GetDimension() const override { return kTexDim3D; }
    // depth: the number of slices.
    bool CreateImageStorage(int width, int height, int format, int flags, int depth) override;
    void UploadImageToDevice(bool forceNew) override;
};

ZORVO_DECLARE_CLASS_REGISTRATION(Texture3D);
