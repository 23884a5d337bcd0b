#pragma once

// A kit system on OpenAL Soft's loopback device, one block mixed per update,
// with every rendered frame kept for analysis; and makers of test sounds.

#include "Platform/AudioKit/AudioKit.h"
#include "Platform/AudioKit/WavWriter.h"
#include "Tests/Platform/Foundation/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace AudioKitTest
{
constexpr int32_t kRate = 48000;
constexpr uint32_t kBlock = 1024;

class KitFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(AudioKit::System_Create(&system), AudioKit::kOk);
        ASSERT_EQ(system->setOutput(AudioKit::kOutputLoopbackNRT), AudioKit::kOk);
        ASSERT_EQ(system->setDSPBufferSize(kBlock, 4), AudioKit::kOk);
        ASSERT_EQ(system->init(100, 0, nullptr), AudioKit::kOk);
        system->setMixTap([this](const float* frames, uint32_t count, int32_t channels) {
            rendered.insert(rendered.end(), frames, frames + size_t(count) * size_t(channels));
        });
    }

    void TearDown() override
    {
        system->release();
    }

    void render(uint32_t blocks)
    {
        for (uint32_t i = 0; i < blocks; ++i) {
            ASSERT_EQ(system->update(), AudioKit::kOk);
        }
    }

    // One side (0 left, 1 right) of the rendered frames from frame first on.
    std::vector<float> side(int channel, size_t first = 0) const
    {
        std::vector<float> out;
        for (size_t i = 2 * first + size_t(channel); i < rendered.size(); i += 2) {
            out.push_back(rendered[i]);
        }
        return out;
    }

    // A sine tone (or a constant when frequency is 0) written with the kit's WAV writer.
    std::string toneFile(const std::string& name, float frequency, float seconds, int32_t rate = kRate,
                         float amplitude = 0.5f) const
    {
        const std::string path = (folder / name).string();
        AudioKit::WavWriter writer;
        EXPECT_TRUE(writer.open(path, rate, 1));
        std::vector<float> samples(size_t(seconds * float(rate)));
        for (size_t i = 0; i < samples.size(); ++i) {
            samples[i] = frequency == 0.0f ? amplitude
                                           : amplitude * std::sin(2.0f * float(M_PI) * frequency * float(i) / float(rate));
        }
        writer.write(samples.data(), uint32_t(samples.size()), 1);
        return path;
    }

    AudioKit::Sound* load(const std::string& path, uint32_t mode = AudioKit::kMode2D | AudioKit::kModeLoopOff)
    {
        AudioKit::Sound* sound = nullptr;
        EXPECT_EQ(system->createSound(path.c_str(), mode, nullptr, &sound), AudioKit::kOk);
        return sound;
    }

    AudioKit::System* system = nullptr;
    std::vector<float> rendered;
    // A folder of the test's own, so that two runs of one test at once keep
    // out of each other's files.
    TemporaryFolder temporary;
    std::filesystem::path folder{temporary.Path()};
};

// Frequency from upward zero crossings over a stretch of samples.
inline double ToneFrequency(const std::vector<float>& samples, size_t first, size_t count, int32_t rate = kRate)
{
    size_t crossings = 0;
    size_t firstCrossing = 0;
    size_t lastCrossing = 0;
    for (size_t i = first + 1; i < first + count && i < samples.size(); ++i) {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) {
            if (crossings == 0) {
                firstCrossing = i;
            }
            lastCrossing = i;
            ++crossings;
        }
    }
    if (crossings < 2) {
        return 0.0;
    }
    return double(crossings - 1) * rate / double(lastCrossing - firstCrossing);
}

inline double Rms(const std::vector<float>& samples, size_t first, size_t count)
{
    double sum = 0.0;
    for (size_t i = first; i < first + count; ++i) {
        sum += double(samples[i]) * double(samples[i]);
    }
    return std::sqrt(sum / double(count));
}
} // namespace AudioKitTest
