#pragma once
// Data-set files for the reader tests: seeded random targets and features,
// files written into a fresh directory, and the library's log captured.

#include "Tests/ZEDI/Base/CapturedLog.h"
#include "Tools/DataSetWriter/FeatureFileWriter.h"
#include "Tools/DataSetWriter/SearchFileWriter.h"
#include "ZEDI/Base/KitLogger.h"
#include "ZEDI/Base/KitNamedValue.h"
#include "ZEDI/Base/KitStorage.h"
#include "ZEDI/Platform/KitDebugLog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

inline std::vector<DataSetWriter::FeatureFileTarget> RandomTargets(const std::vector<std::pair<std::string, int>>& shape,
                                                                   uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> value(-128, 127);
    std::uniform_int_distribution<int> coordinate(-32768, 32767);
    std::vector<DataSetWriter::FeatureFileTarget> targets;
    for (const auto& [name, count] : shape) {
        DataSetWriter::FeatureFileTarget target{name, {}};
        for (int i = 0; i < count; ++i) {
            DataSetWriter::FeatureFileRecord feature;
            feature.x = int16_t(coordinate(random));
            feature.y = int16_t(coordinate(random));
            feature.orientation = uint16_t(random() % 1024);
            for (int8_t& d : feature.descriptor) {
                d = int8_t(value(random));
            }
            target.features.push_back(feature);
        }
        targets.push_back(target);
    }
    return targets;
}

// A directory of its own per test, removed afterwards.
class DataSetDirectory : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zedi-dataset-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = std::string(pattern) + "/";
    }
    void TearDown() override { std::filesystem::remove_all(directory_); }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) const
    {
        const std::string path = directory_ + name;
        FILE* file = std::fopen(path.c_str(), "wb");
        EXPECT_NE(file, nullptr);
        if (file != nullptr) {
            if (!bytes.empty())
                std::fwrite(bytes.data(), 1, bytes.size(), file);
            std::fclose(file);
        }
        return path;
    }

    static KitNamedValue PlainPath(const std::string& path) { return KitNamedValue(KitString(path.c_str()), kKitStoragePlainPath); }
    KitNamedValue Location() const { return PlainPath(directory_); }

    std::string directory_;
};

