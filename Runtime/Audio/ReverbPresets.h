#pragma once

// The 27 reverb presets the reverb zone and the reverb filter choose from;
// the value after the last one selects the user's own settings.

#include "Platform/AudioKit/AudioKit.h"

constexpr int kReverbPresetCount = 27;
constexpr int kReverbPresetUser = 27;

// The row of a preset from 0 to 26; row 0 (Off) for any other value.
const AudioKit::ReverbProperties& GetReverbPreset(int preset);
