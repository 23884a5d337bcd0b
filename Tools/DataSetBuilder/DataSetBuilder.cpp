#include "Tools/DataSetBuilder/DataSetBuilder.h"

#include "Tools/DataSetWriter/ArchiveSigner.h"
#include "Tools/DataSetWriter/ArchiveWriter.h"
#include "Tools/DataSetWriter/ConfigInfoWriter.h"
#include "Tools/DataSetWriter/FeatureFileWriter.h"
#include "Tools/DataSetWriter/SearchFileWriter.h"
#include "Tools/DataSetWriter/TextureWriter.h"
#include "ZEDI/Features/TargetFeatureExtraction.h"
#include "ZEDI/ImageTargets/Detection/KeypointExtractor.h"
#include "ZEDI/ImageTargets/Detection/ReferenceFeatureExtractor.h"
#include "ZEDI/ImageTargets/DataSets/KeypointFile.h"
#include "ZEDI/ImageTargets/DataSets/TargetPreparation.h"
#include "ZEDI/Platform/KitCameraImage.h"
#include "ZEDI/Platform/KitImageDecoder.h"
#include "ZEDI/Platform/KitPixelFormat.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

namespace DataSetBuilder {

namespace {

// Reference features are taken down to pictures whose smaller side is this.
constexpr int kSmallestFeatureSide = 48;
constexpr uint32_t kSearchBranching = 10;
constexpr uint32_t kSearchLeafSize = 40;

struct Picture
{
    std::vector<uint8_t> pixels;
    int width = 0;
    int height = 0;
};

KitImage8 View(Picture& picture)
{
    KitImage8 image;
    image.data = picture.pixels.data();
    image.width = picture.width;
    image.height = picture.height;
    return image;
}

// Grey pixels of a PGM, PNG or JPEG file; colour is turned into luminance.
bool ReadPicture(const std::string& path, Picture* picture)
{
    std::ifstream file(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    KitCameraImage image = {};
    if (bytes.empty() || KitDecodeImage(&image, bytes.data(), bytes.size(), 0, 0, 1, 1) != 0 || image.width <= 0 ||
        image.height <= 0) {
        return false;
    }
    std::vector<uint8_t> decoded(image.bufferSize);
    image.pixels = decoded.data();
    if (KitDecodeImage(&image, bytes.data(), bytes.size(), 0, 0, 1, 0) != 0) {
        return false;
    }
    const size_t count = size_t(image.width) * size_t(image.height);
    const size_t channels = decoded.size() / count;
    if (channels == 0 || (image.format == kKitPixelRgba8888) != (channels == 4)) {
        return false;
    }
    picture->width = image.width;
    picture->height = image.height;
    picture->pixels.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = &decoded[i * channels];
        picture->pixels[i] = channels < 3 ? p[0] : uint8_t((77 * p[0] + 150 * p[1] + 29 * p[2]) >> 8);
    }
    return true;
}

// The picture grown to sides that are multiples of 8 by repeating its last
// column and row.
Picture PadToTexture(const Picture& picture)
{
    Picture texture;
    texture.width = (picture.width + 7) / 8 * 8;
    texture.height = (picture.height + 7) / 8 * 8;
    texture.pixels.resize(size_t(texture.width) * size_t(texture.height));
    for (int y = 0; y < texture.height; ++y) {
        const int sourceY = std::min(y, picture.height - 1);
        for (int x = 0; x < texture.width; ++x) {
            texture.pixels[size_t(y) * size_t(texture.width) + size_t(x)] =
                picture.pixels[size_t(sourceY) * size_t(picture.width) + size_t(std::min(x, picture.width - 1))];
        }
    }
    return texture;
}

// Levels down to the last whose smaller side is at least kSmallestFeatureSide;
// the full picture always counts.
int32_t FeatureLevelCount(const Picture& texture)
{
    int32_t levels = 1;
    for (;; ++levels) {
        int32_t width = 0;
        int32_t height = 0;
        TargetLevelSize(texture.width, texture.height, levels, &width, &height);
        if (std::min(width, height) < kSmallestFeatureSide) {
            return levels;
        }
    }
}

// Reference features of the picture, extracted from its texture (the picture
// padded to sides the extraction takes) and moved to the picture's own frame:
// origin at its centre, in units of its longer side, y up. Features on the
// padding are dropped. False when a level image cannot be had.
bool ReferenceFeatures(const Picture& picture, Picture& texture, std::vector<DataSetWriter::FeatureFileRecord>* records)
{
    ReferenceFeatureExtractor extractor;
    extractor.PlaceOnSource(texture.width, texture.height);
    KitArray<FeatureRecord> features;
    if (!ExtractTargetFeatures(View(texture), KitImage8{}, FeatureLevelCount(texture), 0, extractor, &features)) {
        return false;
    }
    const float textureSide = float(std::max(texture.width, texture.height));
    const float pictureSide = float(std::max(picture.width, picture.height));
    const float halfWidth = 0.5f * float(picture.width) / pictureSide;
    const float halfHeight = 0.5f * float(picture.height) / pictureSide;
    for (const FeatureRecord& feature : features) {
        const float x = (feature.x * textureSide + 0.5f * float(texture.width - picture.width)) / pictureSide;
        const float y = (feature.y * textureSide - 0.5f * float(texture.height - picture.height)) / pictureSide;
        if (x > halfWidth || y < -halfHeight) {
            continue;
        }
        DataSetWriter::FeatureFileRecord record;
        record.x = int16_t(std::clamp(std::lround(x * 65535.0f), -32768L, 32767L));
        record.y = int16_t(std::clamp(std::lround(y * 65535.0f), -32768L, 32767L));
        record.orientation = feature.orientation;
        std::copy(feature.descriptor, feature.descriptor + kFeatureDescriptorLength, record.descriptor);
        records->push_back(record);
    }
    return true;
}

// A stable identifier of the target's picture (FNV-1a of its pixels).
std::string TargetId(const std::string& name, const Picture& picture)
{
    uint64_t hash = 1469598103934665603ull;
    for (uint8_t value : picture.pixels) {
        hash = (hash ^ value) * 1099511628211ull;
    }
    char text[64];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return name + "-" + text;
}

bool WriteText(const std::string& path, const std::string& text)
{
    std::ofstream file(path, std::ios::binary);
    file << text;
    return bool(file);
}

std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

} // namespace

bool IsSafeName(const std::string& name)
{
    return !name.empty() && name[0] != '.' && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

bool BuildDataSet(const DataSetRequest& request, std::string* error, const std::string& signingKeyPath)
{
    if (!IsSafeName(request.name)) {
        *error = "unsafe data-set name '" + request.name + "'";
        return false;
    }
    DataSetWriter::ArchiveSigningKey signingKey;
    if (!signingKeyPath.empty() && !signingKey.Read(signingKeyPath, error)) {
        return false;
    }
    std::vector<DataSetWriter::FeatureFileTarget> featureTargets;
    std::vector<DataSetWriter::ImageTargetEntry> entries;
    std::vector<DataSetWriter::TargetInfoEntry> information;
    std::vector<DataSetWriter::ArchiveMember> members;
    for (const TargetRequest& target : request.targets) {
        if (!IsSafeName(target.name)) {
            *error = "unsafe target name '" + target.name + "'";
            return false;
        }
        Picture picture;
        if (!ReadPicture(target.picturePath, &picture)) {
            *error = "cannot read the picture '" + target.picturePath + "'";
            return false;
        }
        Picture texture = PadToTexture(picture);
        const bool padded = texture.width != picture.width || texture.height != picture.height;
        std::vector<DataSetWriter::FeatureFileRecord> features;
        if (!ReferenceFeatures(picture, texture, &features)) {
            *error = "cannot extract the features of '" + target.picturePath + "'";
            return false;
        }
        featureTargets.push_back({target.name, std::move(features)});
        entries.push_back({target.name, target.width, target.width * float(picture.height) / float(picture.width), "",
                           target.buttons});
        information.push_back({target.name, TargetId(target.name, picture), padded ? picture.width : 0,
                               padded ? picture.height : 0});
        members.push_back({target.name + ".tex.jpg",
                           DataSetWriter::EncodeGreyJpeg(texture.pixels.data(), texture.width, texture.height, 95)});
        // The keypoints the loader would detect on the texture itself.
        members.push_back({target.name + ".kpts",
                           EncodeKeypointFile(DetectLevelKeypoints(KeypointDetectionSettings{}, View(texture)))});
    }
    for (const DataSetWriter::MultiTargetEntry& multi : request.multiTargets) {
        for (const DataSetWriter::MultiTargetPartEntry& part : multi.parts) {
            if (std::none_of(request.targets.begin(), request.targets.end(),
                             [&](const TargetRequest& target) { return target.name == part.name; })) {
                *error = "multi target '" + multi.name + "' names no target '" + part.name + "'";
                return false;
            }
        }
    }
    std::vector<uint8_t> featureFile;
    if (!DataSetWriter::WriteFeatureFile(featureTargets, &featureFile)) {
        *error = "too many features for the feature file";
        return false;
    }
    std::vector<const int8_t*> descriptors;
    for (const auto& target : featureTargets) {
        for (const auto& feature : target.features) {
            descriptors.push_back(feature.descriptor);
        }
    }
    std::vector<uint8_t> searchFile;
    DataSetWriter::WriteSearchFile(DataSetWriter::BuildSearchTree(descriptors, kSearchBranching, kSearchLeafSize), 4,
                                   &searchFile);
    members.insert(members.begin(), {{"config.info", Bytes(DataSetWriter::WriteConfigInfo(information))},
                                     {"config.feat", featureFile},
                                     {"config.src", searchFile}});
    std::error_code made;
    std::filesystem::create_directories(request.outputFolder, made);
    if (made) {
        *error = "cannot make the folder '" + request.outputFolder + "': " + made.message();
        return false;
    }
    const std::string stem = request.outputFolder + "/" + request.name;
    if (!DataSetWriter::WriteArchive(stem + ".dat", members) ||
        !WriteText(stem + ".xml", DataSetWriter::WriteTargetSetXml(entries, "", "", request.multiTargets))) {
        *error = "cannot write the data set into '" + request.outputFolder + "'";
        return false;
    }
    return signingKeyPath.empty() || DataSetWriter::SignArchiveFile(stem + ".dat", signingKey, error);
}

} // namespace DataSetBuilder
