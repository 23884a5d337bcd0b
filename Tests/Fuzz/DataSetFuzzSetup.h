#pragma once
// Shared by the image-target data-set fuzz targets: a stream over the input
// bytes, a small seeded feature set, and the seed files each target writes
// when ZORVO_DATASET_FUZZ_SEEDS names a directory.

#include "Tools/DataSetWriter/FeatureFileWriter.h"
#include "Tools/DataSetWriter/SearchFileWriter.h"
#include "ZEDI/Base/KitMemoryMappedStream.h"
#include "ZEDI/Base/KitMemoryStream.h"
#include "ZEDI/Base/KitRefCounted.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

// A folder of the target's own under /tmp, ending in a slash, removed when
// the run ends, so that runs do not pile up folders; aborts where none can be
// made.
inline std::string MakeFuzzFolder(const char* prefix)
{
    static std::string folder;
    folder = std::string("/tmp/") + prefix + "-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) {
        std::abort();
    }
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    });
    return folder + "/";
}

// Null for an input the block allocator refuses.
inline KitMemoryMappedStream* StreamOver(const uint8_t* data, size_t size)
{
    KitMemoryStream* memory = KitMemoryStream::Create(uint32_t(size), 1);
    if (memory == nullptr) {
        return nullptr;
    }
    memory->AddRef();
    std::memcpy(memory->Data(), data, size);
    auto* stream = new KitMemoryMappedStream(memory);
    KitReleaseObject(memory);
    return stream;
}

inline std::vector<DataSetWriter::FeatureFileTarget> FuzzTargets()
{
    std::mt19937 random(1);
    std::vector<DataSetWriter::FeatureFileTarget> targets = {{"first", {}}, {"second", {}}, {"third", {}}};
    for (size_t t = 0; t < targets.size(); ++t) {
        targets[t].features.resize(8 + 12 * t);
        for (auto& feature : targets[t].features) {
            feature.x = int16_t(random());
            feature.y = int16_t(random());
            feature.orientation = uint16_t(random() % 1024);
            for (int8_t& d : feature.descriptor) {
                d = int8_t(random());
            }
        }
    }
    return targets;
}

inline std::vector<uint8_t> FuzzFeatureFile()
{
    std::vector<uint8_t> bytes;
    DataSetWriter::WriteFeatureFile(FuzzTargets(), &bytes);
    return bytes;
}

inline DataSetWriter::SearchFileTree FuzzSearchTree()
{
    static const std::vector<DataSetWriter::FeatureFileTarget> targets = FuzzTargets();
    std::vector<const int8_t*> descriptors;
    for (const auto& target : targets) {
        for (const auto& feature : target.features) {
            descriptors.push_back(feature.descriptor);
        }
    }
    return DataSetWriter::BuildSearchTree(descriptors, 4, 5);
}

inline std::vector<uint8_t> FuzzSearchFile(uint32_t width)
{
    std::vector<uint8_t> bytes;
    DataSetWriter::WriteSearchFile(FuzzSearchTree(), width, &bytes);
    return bytes;
}

inline void WriteFuzzFile(const std::string& path, const void* bytes, size_t size)
{
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes, 1, size, file);
        std::fclose(file);
    }
}
