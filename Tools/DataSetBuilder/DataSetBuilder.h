#pragma once
// Builds an image-target data set from pictures: the configuration and the
// archive with every member the library's loaders read, the features and
// keypoints computed by the library's own extraction code.

#include "Tools/DataSetWriter/TargetSetXmlWriter.h"

#include <cstdint>
#include <string>
#include <vector>

namespace DataSetBuilder {

struct TargetRequest
{
    std::string name;
    std::string picturePath;
    // Scene units; the height follows from the picture's aspect.
    float width = 0.0f;
    std::vector<DataSetWriter::VirtualButtonEntry> buttons;
};

struct DataSetRequest
{
    std::string name;
    std::vector<TargetRequest> targets;
    std::vector<DataSetWriter::MultiTargetEntry> multiTargets;
    std::string outputFolder;
};

// Names that become member and file names: letters, digits, '_', '-' and
// '.', not starting with '.'.
bool IsSafeName(const std::string& name);

// The archive is signed with the publisher's RSA-2048 private key in the PEM
// file signingKeyPath; without one it is unsigned, and the library refuses
// to load it. False with *error set when the signing key cannot be used, a
// picture cannot be read, a name is unsafe, a multi-target part names no
// target or the files cannot be written.
bool BuildDataSet(const DataSetRequest& request, std::string* error, const std::string& signingKeyPath = "");

} // namespace DataSetBuilder
