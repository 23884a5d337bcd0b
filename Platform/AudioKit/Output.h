#pragma once

// Where mixed blocks go. A real-time output blocks in write until the device
// can take the block; a non-real-time one takes it at once.

#include "Platform/AudioKit/AudioKit.h"

#include <memory>
#include <string>
#include <vector>

namespace AudioKit
{
class Output
{
public:
    virtual ~Output() = default;
    // True when blocks are mixed on request (as System::update asks) rather than at the device's pace.
    virtual bool nonRealTime() const = 0;
    // Plays a block of interleaved float frames; rendered holds what the device made of it.
    virtual void write(const float* frames, uint32_t count, float* rendered) = 0;
    // True once after the device went away (or, for the output in its place, could not be opened);
    // the output then keeps the pace of the device by the wall clock.
    virtual bool takeDeviceLost() { return false; }
};

struct OutputFormat
{
    int32_t sampleRate = 48000;
    int32_t channels = 2;
    uint32_t blockFrames = 1024;
    int32_t numBuffers = 4;
};

// The output of a type, or null when it cannot be opened (the system then fails to init). The
// default device that cannot be opened leaves the no-sound output in its place.
std::unique_ptr<Output> OpenOutput(OutputType type, const OutputFormat& format);
// The default playback device alone, or null when it cannot be opened.
std::unique_ptr<Output> OpenDefaultDevice(const OutputFormat& format);
// The names of an OpenAL device list: each ended by a zero, the list by a second zero.
std::vector<std::string> SplitDeviceList(const char* names);
// The number of OpenAL playback devices, and the name of one (empty past the end).
int32_t CountOutputDevices();
std::string OutputDeviceName(int32_t index);
// For a process that never plays on a device: OpenAL Soft then loads none of
// its playback backends (the sound servers' client libraries and their
// start-up, some 2.6 MB resident); loopback mixing is untouched. It reads its
// list once, at its first call, and from the environment, so call this before
// any OpenAL call and before threads start. A list the environment already
// names is kept.
void LeaveOutPlaybackBackends();
} // namespace AudioKit
