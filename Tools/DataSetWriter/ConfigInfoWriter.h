#pragma once
// Writes a data set's information file: the target set's format version
// and, per target, its name, version, identifier and unpadded picture size.

#include <string>
#include <vector>

namespace DataSetWriter {

struct TargetInfoEntry
{
    std::string name;
    std::string targetId;
    // Written only when both are positive.
    int unpaddedWidth = 0;
    int unpaddedHeight = 0;
};

std::string WriteConfigInfo(const std::vector<TargetInfoEntry>& targets, const std::string& version = "1.0");

} // namespace DataSetWriter
