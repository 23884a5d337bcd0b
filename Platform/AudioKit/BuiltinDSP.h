#pragma once

// The kit's built-in effect units: a description per type, with its
// parameters' defaults, run by the mixer like any user unit.

#include "Platform/AudioKit/AudioKit.h"

#include <vector>

namespace AudioKit
{
struct BuiltinDSP
{
    // The description of a built-in type, false for types the kit does not have.
    static bool describe(DSPType type, DSPDescription* description);
    // Gives a new unit of the type its default parameters and the mixer's rate.
    static void setDefaults(DSPType type, DSP& dsp, float sampleRate);
    // Gives a reverb unit the properties of a reverb in the world, its dry signal whole.
    static void setReverbProperties(DSP& dsp, const ReverbProperties& properties);
    // A unit's own state, for the units' read functions.
    static std::vector<float>& memory(DSP* dsp);
    static uint32_t& memoryAt(DSP* dsp);
};
} // namespace AudioKit
