#pragma once

// Sounds written here byte by byte, for the decoder tests, the fuzz targets'
// seeds and the scenarios: AIFF and AIFF-C files, GameCube ADPCM from a small
// encoder, and MOD, S3M, XM and IT modules that play a sine tone for 0.96 s.

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace AudioKitTest
{
inline void PutBigEndian(std::vector<uint8_t>& bytes, uint32_t value, int count)
{
    for (int i = count - 1; i >= 0; --i) {
        bytes.push_back(uint8_t(value >> (8 * i)));
    }
}

inline void PutLittleEndian(std::vector<uint8_t>& bytes, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) {
        bytes.push_back(uint8_t(value >> (8 * i)));
    }
}

inline void PutText(std::vector<uint8_t>& bytes, const char* text, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        bytes.push_back(uint8_t(text[i]));
    }
}

// A sine tone at half of full scale, as 16-bit samples.
inline std::vector<int16_t> SineSamples(float frequency, int rate, size_t count)
{
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i) {
        samples[i] = int16_t(std::lround(16384.0 * std::sin(2.0 * M_PI * frequency * double(i) / rate)));
    }
    return samples;
}

struct AiffLayout
{
    // "" for plain AIFF, else the AIFF-C compression type ("NONE", "sowt").
    std::string compression;
    uint32_t channels = 1;
    uint32_t bits = 16;
    int rate = 8000;
    // The frame count the common chunk claims; UINT32_MAX: the true count.
    uint32_t claimedFrames = UINT32_MAX;
    // Bytes skipped before the samples inside the sound chunk.
    uint32_t offset = 0;
    bool soundFirst = false;
};

// An AIFF or AIFF-C file of the given sample bytes, stored as they are.
inline std::vector<uint8_t> AiffBytes(const AiffLayout& layout, const std::vector<uint8_t>& data)
{
    const bool extended = !layout.compression.empty();
    std::vector<uint8_t> common;
    PutText(common, "COMM", 4);
    PutBigEndian(common, extended ? 24 : 18, 4);
    PutBigEndian(common, layout.channels, 2);
    const uint32_t width = (layout.bits + 7) / 8;
    const uint32_t frames = uint32_t(data.size() / std::max<size_t>(1, layout.channels * width));
    PutBigEndian(common, layout.claimedFrames == UINT32_MAX ? frames : layout.claimedFrames, 4);
    PutBigEndian(common, layout.bits, 2);
    // The rate as an 80-bit extended float: exponent, then the normalised mantissa.
    int exponent = 0;
    const double fraction = std::frexp(double(layout.rate), &exponent);
    PutBigEndian(common, uint32_t(16383 + exponent - 1), 2);
    const uint64_t mantissa = uint64_t(std::ldexp(fraction, 64));
    PutBigEndian(common, uint32_t(mantissa >> 32), 4);
    PutBigEndian(common, uint32_t(mantissa), 4);
    if (extended) {
        PutText(common, layout.compression.c_str(), 4);
        common.push_back(0);
        common.push_back(0);
    }
    std::vector<uint8_t> sound;
    PutText(sound, "SSND", 4);
    PutBigEndian(sound, uint32_t(8 + layout.offset + data.size()), 4);
    PutBigEndian(sound, layout.offset, 4);
    PutBigEndian(sound, 0, 4);
    sound.insert(sound.end(), layout.offset, 0xAA);
    sound.insert(sound.end(), data.begin(), data.end());
    if (sound.size() % 2 != 0) {
        sound.push_back(0);
    }
    std::vector<uint8_t> file;
    PutText(file, "FORM", 4);
    PutBigEndian(file, uint32_t(4 + common.size() + sound.size()), 4);
    PutText(file, extended ? "AIFC" : "AIFF", 4);
    const std::vector<uint8_t>& first = layout.soundFirst ? sound : common;
    const std::vector<uint8_t>& second = layout.soundFirst ? common : sound;
    file.insert(file.end(), first.begin(), first.end());
    file.insert(file.end(), second.begin(), second.end());
    return file;
}

// A mono 16-bit AIFF sine tone.
inline std::vector<uint8_t> AiffTone(float frequency, int rate, float seconds)
{
    std::vector<uint8_t> data;
    for (int16_t sample : SineSamples(frequency, rate, size_t(seconds * float(rate)))) {
        PutBigEndian(data, uint16_t(sample), 2);
    }
    AiffLayout layout;
    layout.rate = rate;
    return AiffBytes(layout, data);
}

struct GcAdpcmSound
{
    std::vector<uint8_t> file;
    // What the encoder reconstructed, which a decoder must give back exactly.
    std::vector<int16_t> decoded;
};

// Encodes 16-bit samples as GameCube ADPCM: for each frame of fourteen, the
// predictor and scale with the least error, through the decoder's own arithmetic.
inline GcAdpcmSound EncodeGcAdpcm(const std::vector<int16_t>& samples, int rate)
{
    // Pairs of predictor coefficients in 1/2048ths: silence, hold, and second-order slopes.
    const std::array<int16_t, 16> coefficients = {0,    0,     2048, 0,     4096, -2048, 3584, -1536,
                                                  3072, -1024, 4608, -2560, 3900, -1900, 3300, -1400};
    GcAdpcmSound sound;
    std::vector<uint8_t> frames;
    int32_t history[2] = {0, 0};
    for (size_t start = 0; start < samples.size(); start += 14) {
        int64_t bestError = INT64_MAX;
        std::array<uint8_t, 8> bestFrame{};
        std::array<int16_t, 14> bestDecoded{};
        int32_t bestHistory[2] = {0, 0};
        for (int predictor = 0; predictor < 8; ++predictor) {
            for (int scale = 0; scale <= 12; ++scale) {
                std::array<uint8_t, 8> frame{};
                std::array<int16_t, 14> decoded{};
                frame[0] = uint8_t(predictor << 4 | scale);
                int32_t h1 = history[0];
                int32_t h2 = history[1];
                int64_t error = 0;
                for (size_t i = 0; i < 14; ++i) {
                    const int32_t target = start + i < samples.size() ? samples[start + i] : 0;
                    const int64_t predicted = coefficients[size_t(2 * predictor)] * int64_t(h1) +
                                              coefficients[size_t(2 * predictor + 1)] * int64_t(h2);
                    const int64_t wanted = std::llround(double(int64_t(target) * 2048 - predicted) / double(int64_t(2048) << scale));
                    const int32_t nibble = int32_t(std::clamp<int64_t>(wanted, -8, 7));
                    const int64_t value = ((int64_t(nibble) << scale) * 2048 + 1024 + predicted) >> 11;
                    const int32_t sample = int32_t(std::clamp<int64_t>(value, -32768, 32767));
                    frame[1 + i / 2] |= uint8_t((nibble & 15) << ((i & 1) == 0 ? 4 : 0));
                    decoded[i] = int16_t(sample);
                    error += int64_t(sample - target) * (sample - target);
                    h2 = h1;
                    h1 = sample;
                }
                if (error < bestError) {
                    bestError = error;
                    bestFrame = frame;
                    bestDecoded = decoded;
                    bestHistory[0] = h1;
                    bestHistory[1] = h2;
                }
            }
        }
        frames.insert(frames.end(), bestFrame.begin(), bestFrame.end());
        const size_t kept = std::min<size_t>(14, samples.size() - start);
        sound.decoded.insert(sound.decoded.end(), bestDecoded.begin(), bestDecoded.begin() + ptrdiff_t(kept));
        history[0] = bestHistory[0];
        history[1] = bestHistory[1];
    }
    std::vector<uint8_t>& file = sound.file;
    PutBigEndian(file, uint32_t(samples.size()), 4);
    // Two nibbles of header per frame, then one per sample.
    PutBigEndian(file, uint32_t(2 * (samples.size() / 14 * 8) + (samples.size() % 14 == 0 ? 0 : 2 + samples.size() % 14)), 4);
    PutBigEndian(file, uint32_t(rate), 4);
    PutBigEndian(file, 0, 2);
    PutBigEndian(file, 0, 2);
    PutBigEndian(file, 2, 4);
    PutBigEndian(file, uint32_t(frames.size() * 2 - 1), 4);
    PutBigEndian(file, 2, 4);
    for (int16_t coefficient : coefficients) {
        PutBigEndian(file, uint16_t(coefficient), 2);
    }
    PutBigEndian(file, 0, 2);
    PutBigEndian(file, frames.empty() ? 0 : frames[0], 2);
    file.resize(96, 0);
    file.insert(file.end(), frames.begin(), frames.end());
    return sound;
}

// One cycle of a sine in 32 signed 8-bit samples, the modules' instrument.
inline std::array<int8_t, 32> ModuleCycle()
{
    std::array<int8_t, 32> cycle{};
    for (size_t i = 0; i < cycle.size(); ++i) {
        cycle[i] = int8_t(std::lround(100.0 * std::sin(2.0 * M_PI * double(i) / 32.0)));
    }
    return cycle;
}

// A ProTracker module: one pattern of eight rows at speed 6 (0.96 s) whose
// first row plays a looped 32-sample sine on channels 1 (left) and 2 (right)
// at period 214, which sounds at 3546895 / 214 / 32 = 518 Hz.
inline std::vector<uint8_t> ModuleTone()
{
    // A title of twenty bytes, then 31 sample headers.
    std::vector<uint8_t> file = {'t', 'o', 'n', 'e'};
    file.resize(20, 0);
    for (int sample = 0; sample < 31; ++sample) {
        const size_t at = file.size();
        file.resize(at + 22, 0);
        PutBigEndian(file, sample == 0 ? 16 : 0, 2);
        file.push_back(0);
        file.push_back(sample == 0 ? 64 : 0);
        PutBigEndian(file, 0, 2);
        PutBigEndian(file, sample == 0 ? 16 : 1, 2);
    }
    file.push_back(1);
    file.push_back(127);
    file.resize(file.size() + 128, 0);
    PutText(file, "M.K.", 4);
    const auto cell = [&file](uint32_t sample, uint32_t period, uint32_t effect, uint32_t parameter) {
        file.push_back(uint8_t((sample & 0xF0) | (period >> 8)));
        file.push_back(uint8_t(period));
        file.push_back(uint8_t((sample & 0x0F) << 4 | effect));
        file.push_back(uint8_t(parameter));
    };
    for (int row = 0; row < 64; ++row) {
        for (int channel = 0; channel < 4; ++channel) {
            if (row == 0 && channel < 2) {
                cell(1, 214, 0, 0);
            } else if (row == 7 && channel == 3) {
                // Break out of the pattern: with one pattern in the order, the song ends.
                cell(0, 0, 0xD, 0);
            } else {
                cell(0, 0, 0, 0);
            }
        }
    }
    for (int8_t value : ModuleCycle()) {
        file.push_back(uint8_t(value));
    }
    return file;
}

// A ScreamTracker 3 module: eight rows at speed 6 and tempo 125, the first
// playing the 32-sample cycle at C-4 on a left and a right channel, with a
// C2 rate of 16574 Hz: a 518 Hz tone; the eighth row breaks to the end.
inline std::vector<uint8_t> S3mTone()
{
    std::vector<uint8_t> file = {'t', 'o', 'n', 'e'};
    file.resize(28, 0);
    file.push_back(0x1A);
    file.push_back(16);
    PutLittleEndian(file, 0, 2);
    PutLittleEndian(file, 2, 2);
    PutLittleEndian(file, 1, 2);
    PutLittleEndian(file, 1, 2);
    PutLittleEndian(file, 0, 2);
    PutLittleEndian(file, 0x1320, 2);
    // Unsigned samples.
    PutLittleEndian(file, 2, 2);
    PutText(file, "SCRM", 4);
    for (uint8_t value : {64, 6, 125, 0x80 | 48, 0, 0}) {
        file.push_back(value);
    }
    file.resize(0x40, 0);
    // Channel 1 on the left, channel 2 on the right, no others.
    file.push_back(0);
    file.push_back(8);
    file.resize(0x60, 0xFF);
    file.push_back(0);
    file.push_back(0xFF);
    // Positions in sixteens of bytes: the instrument at 112, the pattern at 192, the samples at 272.
    PutLittleEndian(file, 7, 2);
    PutLittleEndian(file, 12, 2);
    file.resize(112, 0);
    file.push_back(1);
    file.resize(112 + 13, 0);
    file.push_back(0);
    PutLittleEndian(file, 17, 2);
    PutLittleEndian(file, 32, 4);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, 32, 4);
    file.push_back(64);
    file.push_back(0);
    file.push_back(0);
    // Looped.
    file.push_back(1);
    PutLittleEndian(file, 16574, 4);
    file.resize(112 + 0x4C, 0);
    PutText(file, "SCRS", 4);
    std::vector<uint8_t> rows = {0x20, 0x40, 1, 0x21, 0x40, 1, 0};
    rows.insert(rows.end(), 6, 0);
    // Row 8: a pattern break on channel 1.
    rows.insert(rows.end(), {0x80, 3, 0, 0});
    rows.insert(rows.end(), 56, 0);
    PutLittleEndian(file, uint32_t(2 + rows.size()), 2);
    file.insert(file.end(), rows.begin(), rows.end());
    file.resize(272, 0);
    for (int8_t value : ModuleCycle()) {
        file.push_back(uint8_t(value + 128));
    }
    return file;
}

// An extended module: one pattern of eight rows at speed 6 and 125 BPM whose
// first row plays the 32-sample cycle, panned to the centre, at C-5 on the
// linear table: 16726 Hz, a 522.7 Hz tone.
inline std::vector<uint8_t> XmTone()
{
    std::vector<uint8_t> file;
    PutText(file, "Extended Module: ", 17);
    PutText(file, "tone", 4);
    file.resize(37, 0);
    file.push_back(0x1A);
    file.resize(58, 0);
    PutLittleEndian(file, 0x0104, 2);
    PutLittleEndian(file, 276, 4);
    // Song length, restart, channels, patterns, instruments, linear table, speed, BPM.
    for (uint32_t value : {1, 0, 2, 1, 1, 1, 6, 125}) {
        PutLittleEndian(file, value, 2);
    }
    file.resize(60 + 276, 0);
    const std::vector<uint8_t> rows = [] {
        // Note C-5, instrument 1; every other cell empty.
        std::vector<uint8_t> packed = {0x80 | 0x03, 61, 1, 0x80};
        packed.insert(packed.end(), 14, 0x80);
        return packed;
    }();
    PutLittleEndian(file, 9, 4);
    file.push_back(0);
    PutLittleEndian(file, 8, 2);
    PutLittleEndian(file, uint32_t(rows.size()), 2);
    file.insert(file.end(), rows.begin(), rows.end());
    const size_t instrument = file.size();
    PutLittleEndian(file, 263, 4);
    PutText(file, "sine", 4);
    file.resize(instrument + 26, 0);
    file.push_back(0);
    PutLittleEndian(file, 1, 2);
    PutLittleEndian(file, 40, 4);
    file.resize(instrument + 263, 0);
    PutLittleEndian(file, 32, 4);
    PutLittleEndian(file, 0, 4);
    PutLittleEndian(file, 32, 4);
    // Volume 64, no finetune, a forward loop of 8-bit samples, centred, no relative note.
    for (uint8_t value : {64, 0, 1, 128, 0, 0}) {
        file.push_back(value);
    }
    file.resize(file.size() + 22, 0);
    // The samples as differences from the one before.
    int8_t previous = 0;
    for (int8_t value : ModuleCycle()) {
        file.push_back(uint8_t(value - previous));
        previous = value;
    }
    return file;
}
// An Impulse Tracker module in sample mode: one pattern of eight rows at
// speed 6 and tempo 125 whose first row plays the 32-sample cycle at C-5 on a
// left and a right channel, with a C-5 rate of 16574 Hz: a 518 Hz tone.
inline std::vector<uint8_t> ItTone()
{
    std::vector<uint8_t> file;
    PutText(file, "IMPM", 4);
    PutText(file, "tone", 4);
    file.resize(0x1E, 0);
    // Highlight, orders, instruments, samples, patterns, made with and for version 2.14, stereo with linear slides.
    for (uint32_t value : {0x0410, 2, 0, 1, 1, 0x0214, 0x0214, 0x0009, 0}) {
        PutLittleEndian(file, value, 2);
    }
    for (uint8_t value : {128, 48, 6, 125, 128, 0}) {
        file.push_back(value);
    }
    file.resize(0x40, 0);
    // Channel 1 on the left, channel 2 on the right, the others off.
    file.push_back(0);
    file.push_back(64);
    file.resize(0x80, 128 + 32);
    file.resize(0xC0, 64);
    file.push_back(0);
    file.push_back(0xFF);
    PutLittleEndian(file, 208, 4);
    PutLittleEndian(file, 288, 4);
    file.resize(208, 0);
    PutText(file, "IMPS", 4);
    file.resize(208 + 0x11, 0);
    // Global volume, a looped 8-bit sample, volume; then signed samples.
    for (uint8_t value : {64, 1 | 16, 64}) {
        file.push_back(value);
    }
    file.resize(208 + 0x2E, 0);
    file.push_back(1);
    file.push_back(0);
    for (uint32_t value : {32u, 0u, 32u, 16574u, 0u, 0u, 288u + 8u + 16u}) {
        PutLittleEndian(file, value, 4);
    }
    file.resize(288, 0);
    const std::vector<uint8_t> rows = {0x81, 0x03, 60, 1, 0x82, 0x03, 60, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    PutLittleEndian(file, uint32_t(rows.size()), 2);
    PutLittleEndian(file, 8, 2);
    PutLittleEndian(file, 0, 4);
    file.insert(file.end(), rows.begin(), rows.end());
    for (int8_t value : ModuleCycle()) {
        file.push_back(uint8_t(value));
    }
    return file;
}
} // namespace AudioKitTest
