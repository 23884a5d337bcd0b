#pragma once
// Writes the image-target configuration of a data set: the "ImageTarget"
// elements under "Tracking", and the "Detector" element naming the feature
// and search files when they are given.

#include <string>
#include <vector>

namespace DataSetWriter {

struct ImageTargetEntry
{
    std::string name;
    float width = 0.0f;
    float height = 0.0f;
    // Written only when not empty.
    std::string enabled;
};

std::string WriteTargetSetXml(const std::vector<ImageTargetEntry>& targets, const std::string& featuresFile = "",
                              const std::string& searchFile = "");

} // namespace DataSetWriter
