#pragma once

// The unit of a script component that processes the audio of its game object:
// a user-described kit unit whose read callback, on the mixer thread, hands
// each block to the script and takes its result as the unit's output. The
// scripting side installs how a component is asked for its filter and how
// the script is called, so this layer knows nothing of scripts.

#include <cstdint>

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/GameCode/Behaviour.h"

class AudioSource;

class AudioCustomFilter
{
public:
    // Runs the script over count interleaved samples in place; leaves them as they were when the
    // script has no instance or threw.
    using ScriptCall = void (*)(Behaviour& behaviour, float* samples, uint32_t count, int32_t channels);
    // The component's filter, made when create is set and the component has one to make; null otherwise.
    using Lookup = AudioCustomFilter* (*)(Zorvo::Component& component, bool create);

    explicit AudioCustomFilter(Behaviour& behaviour);
    ~AudioCustomFilter();
    AudioCustomFilter(const AudioCustomFilter&) = delete;
    AudioCustomFilter& operator=(const AudioCustomFilter&) = delete;

    // Null when the kit has no system or refused the unit.
    AudioKit::DSP* GetOrCreateDSP();
    AudioKit::DSP* GetDSP() const { return m_DSP; }
    // Under the kit's mixer lock, so no read callback runs on the unit once this returns; a source
    // playing the unit as its own sound is stopped first.
    void ReleaseDSP();
    void SetBypass(bool bypass);
    // The source that plays this unit as its sound (it has no clip), set and cleared by that source.
    AudioSource* GetPlayingSource() const { return m_PlayingSource; }
    void SetPlayingSource(AudioSource* source) { m_PlayingSource = source; }

    // The kit is closing: every filter forgets its unit, made again on next use.
    static void ReleaseAllDSPs();
    static void SetScriptHooks(Lookup lookup, ScriptCall call);
    static AudioCustomFilter* Find(Zorvo::Component& component, bool create);

private:
    static AudioKit::Result ReadCallback(AudioKit::DSPState* state, float* input, float* output, uint32_t frames,
                                         int32_t inChannels, int32_t outChannels);

    AudioKit::DSP* m_DSP = nullptr;
    AudioKit::System* m_System = nullptr;
    Behaviour& m_Behaviour;
    AudioSource* m_PlayingSource = nullptr;
};
