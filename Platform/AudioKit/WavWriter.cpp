#include "Platform/AudioKit/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace AudioKit
{
namespace
{
void PutLE(uint8_t* at, uint32_t value, int count)
{
    for (int i = 0; i < count; ++i) {
        at[i] = uint8_t(value >> (8 * i));
    }
}
} // namespace

WavWriter::~WavWriter()
{
    close();
}

bool WavWriter::open(const std::string& path, int32_t sampleRate, int32_t channels)
{
    close();
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        return false;
    }
    path_ = path;
    sampleRate_ = sampleRate;
    channels_ = channels;
    dataBytes_ = 0;
    failed_ = false;
    lostFrames_ = 0;
    if (!writeHeader()) {
        std::fprintf(stderr, "The mix recording %s could not be started (%s); nothing is recorded.\n", path.c_str(),
                     std::strerror(errno));
        close();
        return false;
    }
    return true;
}

bool WavWriter::writeHeader()
{
    // The RIFF sizes are 32-bit: a longer mix keeps writing with saturated sizes.
    const uint32_t data = uint32_t(std::min<uint64_t>(dataBytes_, 0xFFFFFFFFu - 36));
    uint8_t header[44];
    std::memcpy(header, "RIFF", 4);
    PutLE(header + 4, 36 + data, 4);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    PutLE(header + 16, 16, 4);
    PutLE(header + 20, 3, 2);
    PutLE(header + 22, uint32_t(channels_), 2);
    PutLE(header + 24, uint32_t(sampleRate_), 4);
    PutLE(header + 28, uint32_t(sampleRate_ * channels_ * 4), 4);
    PutLE(header + 32, uint32_t(channels_ * 4), 2);
    PutLE(header + 34, 32, 2);
    std::memcpy(header + 36, "data", 4);
    PutLE(header + 40, data, 4);
    return std::fseek(file_, 0, SEEK_SET) == 0 && std::fwrite(header, 1, sizeof header, file_) == sizeof header &&
           std::fflush(file_) == 0 && std::fseek(file_, 0, SEEK_END) == 0;
}

void WavWriter::fail(uint32_t count)
{
    const int error = errno;
    failed_ = true;
    lostFrames_ += count;
    const double kept = double(dataBytes_) / double(4 * channels_) / double(sampleRate_);
    // What did reach the file of the failed block is cut away, so that the header's sizes are the data's.
    std::clearerr(file_);
    const bool cut = ftruncate(fileno(file_), off_t(44 + dataBytes_)) == 0 && writeHeader();
    std::fprintf(stderr, "The mix recording %s could not be written (%s): the mix from %.3f s on is lost%s.\n",
                 path_.c_str(), std::strerror(error), kept,
                 cut ? "; the file holds what came before" : ", and the file could not be cut back to its header");
}

void WavWriter::write(const float* frames, uint32_t count, int32_t channels)
{
    if (file_ == nullptr || channels < 1) {
        return;
    }
    if (failed_) {
        lostFrames_ += count;
        return;
    }
    // Sample i of the file's layout: the block's own, a mono block's on every side, or the block's sides averaged.
    const auto sample = [&](size_t i) {
        const float* frame = frames + i / size_t(channels_) * size_t(channels);
        if (channels == channels_) {
            return frame[i % size_t(channels_)];
        }
        if (channels == 1) {
            return frame[0];
        }
        if (channels_ == 1) {
            float sum = 0.0f;
            for (int32_t side = 0; side < channels; ++side) {
                sum += frame[side];
            }
            return sum / float(channels);
        }
        return frame[std::min(i % size_t(channels_), size_t(channels) - 1)];
    };
    const size_t samples = size_t(count) * size_t(channels_);
    uint8_t bytes[4096];
    for (size_t i = 0; i < samples;) {
        size_t used = 0;
        for (; i < samples && used + 4 <= sizeof bytes; ++i, used += 4) {
            const float value = sample(i);
            uint32_t bits = 0;
            std::memcpy(&bits, &value, 4);
            PutLE(bytes + used, bits, 4);
        }
        if (std::fwrite(bytes, 1, used, file_) != used) {
            fail(count);
            return;
        }
    }
    if (std::fflush(file_) != 0) {
        fail(count);
        return;
    }
    dataBytes_ += samples * 4;
    if (!writeHeader()) {
        fail(0);
    }
}

void WavWriter::close()
{
    if (file_ == nullptr) {
        return;
    }
    if (lostFrames_ > 0) {
        std::fprintf(stderr, "The mix recording %s lost %.3f s of the mix that could not be written.\n", path_.c_str(),
                     double(lostFrames_) / double(sampleRate_));
    }
    std::fclose(file_);
    file_ = nullptr;
}

MixTap WavWriter::tap()
{
    return [this](const float* frames, uint32_t count, int32_t channels) { write(frames, count, channels); };
}
} // namespace AudioKit
