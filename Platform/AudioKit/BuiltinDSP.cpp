#include "Platform/AudioKit/BuiltinDSP.h"

#include <algorithm>
#include <cmath>

namespace AudioKit
{
namespace
{
constexpr float kSampleRateFallback = 48000.0f;

// Parameter indices, as the kit publishes them.
enum : int32_t
{
    kFilterCutoff = 0,
    kFilterResonance = 1,
    kEchoDelay = 0,
    kEchoDecay = 1,
    kEchoDryMix = 3,
    kEchoWetMix = 4,
    kDistortionLevel = 0,
    // Where a unit keeps the mixer's rate, set when it is created.
    kSampleRate = 15
};

float Parameter(const DSP* dsp, int32_t index)
{
    float value = 0.0f;
    dsp->getParameter(index, &value);
    return value;
}

// A two-pole filter after the audio equaliser cookbook; the history of two
// channels lives in the unit's memory (x1, x2, y1, y2 per channel).
template <bool HighPass>
Result Filter(DSPState* state, float* in, float* out, uint32_t length, int32_t inChannels, int32_t)
{
    std::vector<float>& history = BuiltinDSP::memory(state->instance);
    if (history.size() < size_t(4 * inChannels)) {
        history.assign(size_t(4 * inChannels), 0.0f);
    }
    const float rate = Parameter(state->instance, kSampleRate);
    const float cutoff = std::clamp(Parameter(state->instance, kFilterCutoff), 10.0f, 0.49f * rate);
    const float q = std::max(Parameter(state->instance, kFilterResonance), 0.1f);
    const float omega = 2.0f * float(M_PI) * cutoff / rate;
    const float alpha = std::sin(omega) / (2.0f * q);
    const float cosine = std::cos(omega);
    const float a0 = 1.0f + alpha;
    const float b1 = (HighPass ? -(1.0f + cosine) : 1.0f - cosine) / a0;
    const float b0 = (HighPass ? (1.0f + cosine) : 1.0f - cosine) / 2.0f / a0;
    const float a1 = -2.0f * cosine / a0;
    const float a2 = (1.0f - alpha) / a0;
    for (int32_t c = 0; c < inChannels; ++c) {
        float* h = &history[size_t(4 * c)];
        for (uint32_t i = 0; i < length; ++i) {
            const size_t at = size_t(i) * size_t(inChannels) + size_t(c);
            const float x = in[at];
            const float y = b0 * x + b1 * h[0] + b0 * h[1] - a1 * h[2] - a2 * h[3];
            h[1] = h[0];
            h[0] = x;
            h[3] = h[2];
            h[2] = y;
            out[at] = y;
        }
    }
    return kOk;
}

// A feedback delay line of up to five seconds, mixed with the dry signal.
Result Echo(DSPState* state, float* in, float* out, uint32_t length, int32_t inChannels, int32_t)
{
    const float rate = Parameter(state->instance, kSampleRate);
    const uint32_t delay =
        std::max(1u, uint32_t(std::clamp(Parameter(state->instance, kEchoDelay), 10.0f, 5000.0f) * rate / 1000.0f));
    std::vector<float>& line = BuiltinDSP::memory(state->instance);
    uint32_t& at = BuiltinDSP::memoryAt(state->instance);
    if (line.size() != size_t(delay) * size_t(inChannels)) {
        line.assign(size_t(delay) * size_t(inChannels), 0.0f);
        at = 0;
    }
    const float decay = Parameter(state->instance, kEchoDecay);
    const float dry = Parameter(state->instance, kEchoDryMix);
    const float wet = Parameter(state->instance, kEchoWetMix);
    for (uint32_t i = 0; i < length; ++i) {
        for (int32_t c = 0; c < inChannels; ++c) {
            const size_t sample = size_t(i) * size_t(inChannels) + size_t(c);
            float& delayed = line[size_t(at) * size_t(inChannels) + size_t(c)];
            const float x = in[sample];
            out[sample] = dry * x + wet * delayed;
            delayed = x + delayed * decay;
        }
        at = (at + 1) % delay;
    }
    return kOk;
}

// A soft clipper whose knee hardens with the level.
Result Distortion(DSPState* state, float* in, float* out, uint32_t length, int32_t inChannels, int32_t)
{
    const float level = std::clamp(Parameter(state->instance, kDistortionLevel), 0.0f, 0.999f);
    const float k = 2.0f * level / (1.0f - level);
    for (size_t i = 0; i < size_t(length) * size_t(inChannels); ++i) {
        out[i] = (1.0f + k) * in[i] / (1.0f + k * std::fabs(in[i]));
    }
    return kOk;
}
} // namespace

std::vector<float>& BuiltinDSP::memory(DSP* dsp)
{
    return dsp->memory_;
}

uint32_t& BuiltinDSP::memoryAt(DSP* dsp)
{
    return dsp->memoryAt_;
}

bool BuiltinDSP::describe(DSPType type, DSPDescription* description)
{
    switch (type) {
    case kDSPTypeLowPass: description->read = Filter<false>; return true;
    case kDSPTypeHighPass: description->read = Filter<true>; return true;
    case kDSPTypeEcho: description->read = Echo; return true;
    case kDSPTypeDistortion: description->read = Distortion; return true;
    }
    return false;
}

void BuiltinDSP::setDefaults(DSPType type, DSP& dsp, float sampleRate)
{
    dsp.parameters_[kSampleRate] = sampleRate > 0.0f ? sampleRate : kSampleRateFallback;
    switch (type) {
    case kDSPTypeLowPass:
    case kDSPTypeHighPass:
        dsp.parameters_[kFilterCutoff] = 5000.0f;
        dsp.parameters_[kFilterResonance] = 1.0f;
        break;
    case kDSPTypeEcho:
        dsp.parameters_[kEchoDelay] = 500.0f;
        dsp.parameters_[kEchoDecay] = 0.5f;
        dsp.parameters_[kEchoDryMix] = 1.0f;
        dsp.parameters_[kEchoWetMix] = 1.0f;
        break;
    case kDSPTypeDistortion: dsp.parameters_[kDistortionLevel] = 0.5f; break;
    }
}
} // namespace AudioKit
