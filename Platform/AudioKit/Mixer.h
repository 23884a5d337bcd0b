#pragma once

// The mixer: runs on the system's own thread, one block at a time, under the
// system's DSP lock.

#include "Platform/AudioKit/SystemState.h"

namespace AudioKit
{
class Mixer
{
public:
    // Sizes the scratch blocks for the current groups; called under the lock.
    static void prepare(System::State& state);
    // The mixer thread's body, until the system closes.
    static void run(System::State& state);
    // Mixes one block of interleaved frames into out and advances the clock.
    static void mixBlock(System& system, float* out);
    // Starts a sound or a DSP unit on a channel.
    static Result start(System& system, int32_t channelIndex, Sound* sound, DSP* dsp, bool paused, Channel* channel);
    // Ends every channel that plays a sound or unit being released.
    static void stopChannelsOf(System::State& state, const Sound* sound, const DSP* dsp);

private:
    static void mixGroup(System& system, ChannelGroup& group, size_t depth, float* out);
    static void mixVoice(System& system, uint32_t slot, float* out);
    static void runDSP(DSP& dsp, float* in, float* out, uint32_t frames, int32_t channels);
};
} // namespace AudioKit
