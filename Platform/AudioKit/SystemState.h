#pragma once

// The state a system shares between the calling thread and its mixer thread.
// Everything here is guarded by dspMutex except the thread bookkeeping.

#include "Platform/AudioKit/AudioKit.h"
#include "Platform/AudioKit/Output.h"
#include "Platform/AudioKit/RecordSource.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace AudioKit
{
// Frames kept for the wave and spectrum taps: the largest request the kit serves.
constexpr uint32_t kTapFrames = 16384;

struct Voice
{
    uint32_t generation = 1;
    bool active = false;
    Sound* sound = nullptr;
    DSP* sourceDSP = nullptr;
    ChannelGroup* group = nullptr;
    bool paused = false;
    bool mute = false;
    float volume = 1.0f;
    float frequency = 0.0f;
    float pan = 0.0f;
    int32_t priority = 128;
    uint32_t mode = 0;
    double position = 0.0;
    uint64_t startClock = 0;
    void* userData = nullptr;
    Vector position3D;
    Vector velocity3D;
    Vector coneOrientation{0.0f, 0.0f, 1.0f};
    float minDistance = 1.0f;
    float maxDistance = 10000.0f;
    float coneInside = 360.0f;
    float coneOutside = 360.0f;
    float coneOutsideVolume = 1.0f;
    float spread = 0.0f;
    float panLevel = 1.0f;
    float dopplerLevel = 1.0f;
    // Gains of the last block, ramped from so that level changes do not click.
    float lastGain[2] = {-1.0f, -1.0f};
    std::vector<float> tap;
    uint32_t tapWrite = 0;
};

// A recording driver's run: what it reads, into which sound and where.
struct Recording
{
    int32_t driver = 0;
    bool active = false;
    std::unique_ptr<RecordSource> source;
    Sound* sound = nullptr;
    bool loop = false;
    uint32_t position = 0;
    // One mixer block's capture, sized when the recording starts.
    std::vector<float> captured;
};

struct System::State
{
    // Settings taken before init.
    OutputType outputType = kOutputAutodetect;
    int32_t sampleRate = 48000;
    int32_t outputChannels = 2;
    int32_t maxInputChannels = 6;
    SpeakerMode speakerMode = kSpeakerModeStereo;
    uint32_t blockFrames = 1024;
    int32_t numBuffers = 4;
    uint32_t streamBufferSize = 16384;
    TimeUnit streamBufferUnit = kTimeUnitPcmBytes;
    SystemCallback systemCallback = nullptr;
    RolloffCallback rolloffCallback = nullptr;
    bool initialised = false;

    float dopplerScale = 1.0f;
    float distanceFactor = 1.0f;
    float rolloffScale = 1.0f;
    Vector listenerPosition;
    Vector listenerVelocity;
    Vector listenerForward{0.0f, 0.0f, 1.0f};
    Vector listenerUp{0.0f, 1.0f, 0.0f};

    std::vector<Voice> voices;
    std::unique_ptr<ChannelGroup> master;
    std::vector<std::unique_ptr<ChannelGroup>> groups;
    std::vector<std::unique_ptr<DSP>> dsps;
    std::vector<std::unique_ptr<Sound>> sounds;
    std::vector<std::unique_ptr<Reverb>> reverbs;
    // The reverb unit the world's reverbs blend into, made with the first of them.
    std::unique_ptr<DSP> reverbUnit;
    MixTap tap;
    std::vector<Recording> recordings;
    // The host's microphone file, decoded when named, and the name it is listed under.
    std::shared_ptr<const DecodedSound> recordFile;
    std::string recordFileName;

    std::recursive_mutex dspMutex;
    uint64_t clock = 0;
    // Frames of the block being mixed, at most blockFrames.
    uint32_t mixFrames = 0;
    // Blocks mixed so far; marks the groups a block reaches.
    uint64_t mixBlocks = 0;
    // Mixer scratch, one block of interleaved frames per nesting level.
    std::vector<std::vector<float>> scratch;

    // Swapped by the mixer thread alone; the main thread hands it a new device through nextOutput.
    std::unique_ptr<Output> output;
    bool nonRealTimeOutput = false;
    std::unique_ptr<Output> nextOutput;
    // Set by the mixer when the output device went away, until update tells the host.
    std::atomic<bool> deviceLost{false};
    std::thread mixer;
    std::mutex runMutex;
    std::condition_variable runSignal;
    bool stopping = false;
    uint64_t framesRequested = 0;
    std::atomic<uint64_t> publishedClock{0};

    // The voice behind a handle, or null when the handle has gone stale.
    Voice* voice(uint32_t slot, uint32_t generation)
    {
        if (slot >= voices.size() || !voices[slot].active || voices[slot].generation != generation) {
            return nullptr;
        }
        return &voices[slot];
    }
};

// Drops the object the system owns at this address.
template <typename Object>
void EraseOwned(std::vector<std::unique_ptr<Object>>& owned, const Object* object)
{
    std::erase_if(owned, [object](const auto& held) { return held.get() == object; });
}

// The loop and dimension bits given in mode replace those of current; custom rolloff is added.
uint32_t ChangeMode(uint32_t current, uint32_t mode);
// Copies the last count frames of one channel (or all, offset -1 summed) out of a tap ring.
void ReadTap(const std::vector<float>& ring, uint32_t write, int32_t channels, float* values, int32_t count,
             int32_t channelOffset);
// The magnitude spectrum of the last 2 x count frames of a tap ring.
Result SpectrumOfTap(const std::vector<float>& ring, uint32_t write, int32_t channels, float* values, int32_t count,
                     int32_t channelOffset, DSPWindow window);
// Appends a block of interleaved frames to a tap ring of kTapFrames frames.
void WriteTap(std::vector<float>& ring, uint32_t& write, const float* frames, uint32_t count, int32_t channels);
} // namespace AudioKit
