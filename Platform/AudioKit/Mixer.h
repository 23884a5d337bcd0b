#pragma once

// The mixer: runs on the system's own thread, one block at a time, under the
// system's DSP lock.

#include "Platform/AudioKit/StreamDecoder.h"
#include "Platform/AudioKit/SystemState.h"

namespace AudioKit
{
// Gains ramped across a block, one step per frame.
struct Ramp
{
    float gain[2];
    float step[2];
};

class Mixer
{
public:
    // Sizes the scratch blocks for the current groups; called under the lock.
    static void prepare(System::State& state);
    // The mixer thread's body, until the system closes.
    static void run(System::State& state);
    // Mixes a block of frames (at most the DSP buffer length), interleaved, into out and advances the clock.
    static void mixBlock(System& system, float* out, uint32_t frames);
    // Starts a sound or a DSP unit on a channel.
    static Result start(System& system, int32_t channelIndex, Sound* sound, DSP* dsp, bool paused, Channel* channel);
    // Empties a stream's window: it starts again at readPosition of the sound, at windowStart of the play.
    static void restartStream(Sound& sound, uint64_t windowStart, uint32_t readPosition);
    // Ends every channel that plays a sound or unit being released, and every recording into the sound.
    static void stopChannelsOf(System::State& state, const Sound* sound, const DSP* dsp);
    // Stops a recording; its position stays readable.
    static void endRecording(Recording& recording);

private:
    // The world's active reverbs blended by the listener's place in them; false when none is heard there.
    static bool blendReverbs(const System::State& state, ReverbProperties* blended);
    // Writes what each recording captured during the last block into its sound.
    static void capture(System::State& state);
    // False when the group is silent: out is then left as it was.
    static bool mixGroup(System& system, ChannelGroup& group, size_t depth, float* out);
    static bool hasActiveUnit(const ChannelGroup& group);
    // Whether the group's parent may mix the group's voice in its own buffer.
    static bool addsOnlyItsVoice(const ChannelGroup& group);
    // Marks the groups under group as mixed in this block and empties their voice lists.
    static void startGroups(ChannelGroup& group, uint64_t block);
    // Gives every group the block mixes the active voices it holds.
    static void gatherVoices(System::State& state);
    static void mixVoice(System& system, uint32_t slot, float* out);
    static void runDSP(DSP& dsp, float* in, float* out, uint32_t frames, int32_t channels);
    // Mixes frames [begin, frames) of a voice from interleaved samples; past their end the voice
    // ends when endsVoice is set, else it waits there (a stream whose bytes are late).
    static void mixFrames(Voice& voice, const float* samples, int32_t channels, uint32_t length, bool loops,
                          bool endsVoice, double step, double& position, uint32_t begin, uint32_t frames,
                          int32_t outChannels, float* out, Ramp& ramp);
    // Decodes a stream on until its window covers span frames from position.
    static void fillStream(Sound& sound, uint32_t mode, double position, double span);
};
} // namespace AudioKit
