#pragma once

// What a recording reads from: an OpenAL Soft capture device, or a WAV file
// the host names as the microphone, played in at the mixer's pace.

#include "Platform/AudioKit/SoundDecoder.h"

#include <memory>
#include <string>
#include <vector>

namespace AudioKit
{
class RecordSource
{
public:
    virtual ~RecordSource() = default;
    // The mono frames captured while seconds of output were mixed, at most maxFrames of them.
    virtual uint32_t capture(float* out, uint32_t maxFrames, double seconds) = 0;
};

// The file's frames (channels averaged) at frequency, then silence.
std::unique_ptr<RecordSource> OpenFileRecording(std::shared_ptr<const DecodedSound> file, int32_t frequency);
// A capture device at frequency with room for maxFrames a read; null with the result when it cannot open.
std::unique_ptr<RecordSource> OpenDeviceRecording(const std::string& device, int32_t frequency, uint32_t maxFrames,
                                                  Result* result);
std::vector<std::string> CaptureDeviceNames();
} // namespace AudioKit
