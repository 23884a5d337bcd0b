#pragma once
// Writes the image-target configuration of a data set: the "ImageTarget"
// elements with their "VirtualButton" children under "Tracking", and the
// "Detector" element naming the feature and search files when they are given.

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
    std::vector<VirtualButtonEntry> buttons;
};

std::string WriteTargetSetXml(const std::vector<ImageTargetEntry>& targets, const std::string& featuresFile = "",
                              const std::string& searchFile = "");

} // namespace DataSetWriter
