#pragma once

// A level for the audio benchmarks: the audio manager on the output the
// options choose, a listener at the origin and looping 3D sources on game
// objects, moved a little every frame.

#include <cstddef>
#include <vector>

#include "Runtime/Audio/AudioManager.h"

class Transform;

struct AudioWorld
{
    AudioManager* manager = nullptr;
    Transform* listener = nullptr;
    std::vector<Transform*> sources;
};

// Made once per process, with the options of the first call.
AudioWorld& StartAudioWorld(const AudioOutputOptions& options);
// Sources looping a one-second clip at the rate, in a row 5 in front of the listener.
void AddAudioSources(AudioWorld& world, size_t count, bool customRolloff);
// One frame: the listener and every source move a little, then the audio step.
void AudioWorldFrame(AudioWorld& world, int frame);

inline constexpr int kAudioWorldRate = 48000;
