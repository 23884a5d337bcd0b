#pragma once

// imgtool: shows what the engine makes of an image. It decodes a PNG or
// JPEG (or raw pixels or compressed blocks) into a Texture2D, converts it to
// another format, builds its mip chain, and writes one level back as PNG
// through the texture's own encoder.

#include <string>
#include <vector>

struct ImageToolOptions
{
    std::string input;
    std::string output;
    // Raw input: the texture format and size of the bytes in the input file.
    int rawFormat = 0;
    int rawWidth = 0;
    int rawHeight = 0;
    // 0 keeps the decoded format.
    int convertFormat = 0;
    bool buildMips = false;
    int outputLevel = 0;
    bool printInfo = false;
};

// False with the reason in outError for arguments it cannot use.
bool ParseImageToolArguments(const std::vector<std::string>& arguments, ImageToolOptions& outOptions,
                             std::string& outError);
// Lines for standard output in outReport; false with the reason in outError.
bool RunImageTool(const ImageToolOptions& options, std::string& outReport, std::string& outError);
// The option lines of its usage.
extern const char* const kImageToolOptions;
