#pragma once
// Measures of rendered sound for the audio tests: loudness, the frequency of a
// tone by its zero crossings, where a sound starts, and a float WAV reader.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace ToneAnalysis
{
inline double Rms(const std::vector<float>& samples, size_t first = 0, size_t count = SIZE_MAX)
{
    const size_t end = count == SIZE_MAX || first + count > samples.size() ? samples.size() : first + count;
    if (end <= first)
        return 0.0;
    double sum = 0.0;
    for (size_t i = first; i < end; ++i)
        sum += double(samples[i]) * double(samples[i]);
    return std::sqrt(sum / double(end - first));
}

// The tone's frequency in Hz from its rising zero crossings between first and first + count.
inline double Frequency(const std::vector<float>& samples, int rate, size_t first, size_t count)
{
    const size_t end = first + count > samples.size() ? samples.size() : first + count;
    double firstCrossing = -1.0;
    double lastCrossing = -1.0;
    int crossings = 0;
    for (size_t i = first + 1; i < end; ++i)
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
        {
            // Interpolated between the two samples for sub-sample accuracy.
            const double at = double(i - 1) + double(-samples[i - 1]) / double(samples[i] - samples[i - 1]);
            if (firstCrossing < 0.0)
                firstCrossing = at;
            lastCrossing = at;
            ++crossings;
        }
    if (crossings < 2)
        return 0.0;
    return double(crossings - 1) * double(rate) / (lastCrossing - firstCrossing);
}

// The first sample whose magnitude reaches threshold; SIZE_MAX when none does.
inline size_t Onset(const std::vector<float>& samples, float threshold = 0.01f, size_t from = 0)
{
    for (size_t i = from; i < samples.size(); ++i)
        if (std::fabs(samples[i]) >= threshold)
            return i;
    return SIZE_MAX;
}

// One channel of interleaved frames.
inline std::vector<float> Side(const std::vector<float>& frames, int channels, int channel)
{
    std::vector<float> out;
    out.reserve(frames.size() / size_t(channels));
    for (size_t i = size_t(channel); i < frames.size(); i += size_t(channels))
        out.push_back(frames[i]);
    return out;
}

struct Wav
{
    int rate = 0;
    int channels = 0;
    std::vector<float> frames;
};

// A 32-bit float WAV as the audio kit writes it; channels 0 when the file is not one.
inline Wav ReadFloatWav(const std::string& path)
{
    Wav wav;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
        return wav;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    for (size_t n = 0; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(file);
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return wav;
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        uint32_t size = 0;
        std::memcpy(&size, bytes.data() + at + 4, 4);
        const uint8_t* body = bytes.data() + at + 8;
        const size_t available = bytes.size() - at - 8 < size ? bytes.size() - at - 8 : size;
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && available >= 16)
        {
            uint16_t channels = 0;
            uint32_t rate = 0;
            std::memcpy(&channels, body + 2, 2);
            std::memcpy(&rate, body + 4, 4);
            wav.channels = channels;
            wav.rate = int(rate);
        }
        else if (std::memcmp(bytes.data() + at, "data", 4) == 0)
        {
            wav.frames.resize(available / 4);
            std::memcpy(wav.frames.data(), body, wav.frames.size() * 4);
        }
        at += 8 + size + (size & 1);
    }
    return wav;
}
} // namespace ToneAnalysis
