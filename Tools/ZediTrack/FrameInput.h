#pragma once
// Where zedi-track's frames come from: the pictures of a folder in name
// order, one picture, or a video4linux camera, all as grey pictures.

#include "Tools/MarkerRender/Library/GreyPicture.h"

#include <memory>
#include <string>

class FrameInput {
public:
    enum class Next { Frame, End, Failed };

    virtual ~FrameInput() = default;
    // Failed carries its reason on standard error.
    virtual Next Read(GreyPicture& picture) = 0;

    // Null, with the reason on standard error, when the folder holds no
    // picture, the file is no picture, or the device cannot capture.
    static std::unique_ptr<FrameInput> OpenFolder(const std::string& folder);
    static std::unique_ptr<FrameInput> OpenFile(const std::string& file);
    static std::unique_ptr<FrameInput> OpenDevice(const std::string& path);
};
