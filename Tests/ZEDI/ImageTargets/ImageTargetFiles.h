#pragma once
// Files for the image-target tests: generated textures, keypoint files and
// whole data sets (configuration and archive) in a fresh directory, with
// the "ZIP" storage registered while a test runs.

#include "Tests/ZEDI/Features/DataSetFiles.h"
#include "Tools/DataSetBuilder/DataSetBuilder.h"
#include "Tools/DataSetWriter/ArchiveWriter.h"
#include "Tools/DataSetWriter/TextureWriter.h"
#include "ZEDI/Base/KitMemoryMappedStream.h"
#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/KitZipStorage.h"
#include "ZEDI/ImageTargets/DataSets/KeypointFile.h"

#include <cstring>
#include <memory>
#include <random>

// A stream over a copy of the bytes; release with KitRelease.
inline KitStream* StreamOverBytes(const std::vector<uint8_t>& bytes)
{
    KitMemoryStream* memory = KitMemoryStream::Create(uint32_t(bytes.size()), 1);
    memory->AddRef();
    if (!bytes.empty()) {
        std::memcpy(memory->Data(), bytes.data(), bytes.size());
    }
    auto* stream = new KitMemoryMappedStream(memory);
    KitReleaseObject(memory);
    return stream;
}

inline std::vector<uint8_t> BytesOf(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// Smooth random blobs on a mid-grey ground: corners everywhere, no repeats.
inline std::vector<uint8_t> BlobPicture(int width, int height, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<float> picture(size_t(width) * size_t(height), 128.0f);
    for (int blob = 0; blob < width * height / 300; ++blob) {
        const float cx = float(random() % uint32_t(width));
        const float cy = float(random() % uint32_t(height));
        const float radius = 2.0f + float(random() % 9);
        const float level = float(int(random() % 200) - 100);
        for (int y = std::max(0, int(cy - radius)); y < std::min(height, int(cy + radius) + 1); ++y) {
            for (int x = std::max(0, int(cx - radius)); x < std::min(width, int(cx + radius) + 1); ++x) {
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) {
                    picture[size_t(y) * size_t(width) + size_t(x)] += level;
                }
            }
        }
    }
    std::vector<uint8_t> pixels(picture.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = uint8_t(std::clamp(picture[i], 0.0f, 255.0f));
    }
    return pixels;
}

inline std::vector<uint8_t> PgmFile(const std::vector<uint8_t>& pixels, int width, int height)
{
    const std::string header = "P5\n# test picture\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    std::vector<uint8_t> bytes(header.begin(), header.end());
    bytes.insert(bytes.end(), pixels.begin(), pixels.end());
    return bytes;
}

inline std::vector<KeypointPosition> GridKeypoints(int width, int height, int step)
{
    std::vector<KeypointPosition> positions;
    for (int y = step; y < height; y += step) {
        for (int x = step; x < width; x += step) {
            positions.push_back({uint16_t(x), uint16_t(y)});
        }
    }
    return positions;
}

// A directory per test with the "ZIP" storage registered for its duration.
class ArchiveDirectory : public DataSetDirectory {
protected:
    void SetUp() override
    {
        DataSetDirectory::SetUp();
        GetKitStorageManager()->AddStorage(&zip_);
    }
    void TearDown() override
    {
        GetKitStorageManager()->RemoveStorage(&zip_);
        DataSetDirectory::TearDown();
    }

    // The texture and keypoint members of one target: a grey JPEG of a blob
    // picture and a grid of keypoints.
    static std::vector<DataSetWriter::ArchiveMember> TargetMembers(const std::string& name, int width, int height)
    {
        const std::vector<uint8_t> pixels = BlobPicture(width, height, 7);
        return {{name + ".tex.jpg", DataSetWriter::EncodeGreyJpeg(pixels.data(), width, height, 95)},
                {name + ".kpts", EncodeKeypointFile(GridKeypoints(width, height, 8))}};
    }

    // cover.pgm (203 x 150) and back.pgm (160 x 160) for the data-set builder.
    void WritePictures() const
    {
        Write("cover.pgm", PgmFile(BlobPicture(203, 150, 17), 203, 150));
        Write("back.pgm", PgmFile(BlobPicture(160, 160, 18), 160, 160));
    }

    // set.xml and set.dat, built from the pictures: cover (0.2 wide) with
    // the button play, and back (0.1 wide). Answers the configuration's path.
    std::string BuildCoverAndBack() const
    {
        WritePictures();
        DataSetBuilder::DataSetRequest request;
        request.name = "set";
        request.outputFolder = directory_;
        request.targets = {{"cover", directory_ + "cover.pgm", 0.2f, {{"play", {-0.02f, 0.02f, 0.03f, -0.01f}, "high"}}},
                           {"back", directory_ + "back.pgm", 0.1f, {}}};
        std::string error;
        EXPECT_TRUE(DataSetBuilder::BuildDataSet(request, &error)) << error;
        return directory_ + "set.xml";
    }

    void WriteArchive(const std::string& name, const std::vector<DataSetWriter::ArchiveMember>& members) const
    {
        ASSERT_TRUE(DataSetWriter::WriteArchive(directory_ + name, members));
    }

    KitZipStorage zip_;
};
