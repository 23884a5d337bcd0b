#pragma once
// The demo's interface pictures, drawn from shapes: the start overlay's
// background, corner badge and centre picture, and the action button's two
// faces. RGBA, top row first.

#include <cstdint>
#include <string>
#include <vector>

struct DemoPicture
{
    std::string name;           // file name without ".png"
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgba;
};

std::vector<DemoPicture> MakeDemoPictures();

// False when the file cannot be written.
bool WritePicture(const std::string& path, const DemoPicture& picture);
