#pragma once

// Writes everything a system mixes to a 32-bit float WAV file: installed as
// the system's mix tap, it keeps the header's sizes right after every block.
// Every write is checked: at the first that fails (a full disk) the file is
// cut back to the whole blocks before, its header made to match them, and
// what is lost is said on the standard error, then again when it closes.
// The file keeps the layout it was opened with: blocks of another channel
// count (a system started again in another speaker mode) are mixed up or down
// to it.

#include "Platform/AudioKit/AudioKit.h"

#include <cstdio>
#include <string>

namespace AudioKit
{
class WavWriter
{
public:
    ~WavWriter();
    // Opens path for writing at the given layout; false when it cannot be created.
    bool open(const std::string& path, int32_t sampleRate, int32_t channels);
    void write(const float* frames, uint32_t count, int32_t channels);
    void close();
    bool isOpen() const { return file_ != nullptr; }
    int32_t sampleRate() const { return sampleRate_; }
    // Frames of the mix that could not be written since the file was opened.
    uint64_t lostFrames() const { return lostFrames_; }
    // A tap that writes into this writer; the writer must outlive the system's use of it.
    MixTap tap();

private:
    // False when the header or a flush could not be written.
    bool writeHeader();
    // The file cut back to the data written before, the loss said.
    void fail(uint32_t count);

    std::FILE* file_ = nullptr;
    std::string path_;
    bool failed_ = false;
    uint64_t lostFrames_ = 0;
    int32_t sampleRate_ = 0;
    int32_t channels_ = 0;
    uint64_t dataBytes_ = 0;
};
} // namespace AudioKit
