#pragma once
// Writes the image-target configuration of a data set: the "ImageTarget"
// elements with their "VirtualButton" children under "Tracking", then the
// "MultiTarget" elements with their "Part" children, and the "Detector"
// element naming the feature and search files when they are given.

#include <string>
#include <vector>

namespace DataSetWriter {

struct VirtualButtonEntry
{
    std::string name;
    // left, top, right, bottom in target units, origin at the centre, y up.
    float rectangle[4] = {};
    // Written only when not empty.
    std::string sensitivity;
};

struct ImageTargetEntry
{
    std::string name;
    float width = 0.0f;
    float height = 0.0f;
    // Written only when not empty.
    std::string enabled;
    std::vector<VirtualButtonEntry> buttons = {};
};

struct MultiTargetPartEntry
{
    std::string name;
    float translation[3] = {};
    // Axis and angle in degrees.
    float axisAngle[4] = {0, 0, 1, 0};
};

struct MultiTargetEntry
{
    std::string name;
    std::vector<MultiTargetPartEntry> parts;
};

std::string WriteTargetSetXml(const std::vector<ImageTargetEntry>& targets, const std::string& featuresFile = "",
                              const std::string& searchFile = "",
                              const std::vector<MultiTargetEntry>& multiTargets = {});

} // namespace DataSetWriter
