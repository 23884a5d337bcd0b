#pragma once
// The demo's sounds, synthesised: mono 16-bit samples at kDemoSoundRate.

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kDemoSoundRate = 44100;

struct DemoSound
{
    std::string name;           // file name without ".wav"
    std::vector<int16_t> samples;
};

// Chimes rising and falling, a bell chord, a pop, a whoosh, a sparkle,
// footsteps, and two loops whose ends meet without a click.
std::vector<DemoSound> MakeDemoSounds();
