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
    kChorusDryMix = 0,
    kChorusWetMix1 = 1,
    kChorusDelay = 4,
    kChorusRate = 5,
    kChorusDepth = 6,
    kChorusFeedback = 7,
    kReverbDryLevel = 0,
    kReverbRoom = 1,
    kReverbRoomHF = 2,
    kReverbDecayTime = 3,
    kReverbDecayHFRatio = 4,
    kReverbReflectionsLevel = 5,
    kReverbReflectionsDelay = 6,
    kReverbLevel = 7,
    kReverbDelay = 8,
    kReverbDiffusion = 9,
    kReverbDensity = 10,
    kReverbHFReference = 11,
    kReverbRoomLF = 12,
    kReverbLFReference = 13,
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
// Linear read of a delay line ring, delay frames (fractional) behind write.
float ReadBehind(const float* line, uint32_t size, uint32_t write, float delay)
{
    const float position = float(write) + float(size) - delay;
    const uint32_t at = uint32_t(position);
    const float fraction = position - float(at);
    const float a = line[at % size];
    const float b = line[(at + 1) % size];
    return a + (b - a) * fraction;
}

// Three taps of one delay line swept by a sine, a third of a turn apart.
Result Chorus(DSPState* state, float* in, float* out, uint32_t length, int32_t inChannels, int32_t)
{
    const DSP* dsp = state->instance;
    const float rate = Parameter(dsp, kSampleRate);
    const float delay = std::clamp(Parameter(dsp, kChorusDelay), 0.1f, 100.0f) * rate / 1000.0f;
    const float depth = std::clamp(Parameter(dsp, kChorusDepth), 0.0f, 1.0f);
    const float sweep = std::clamp(Parameter(dsp, kChorusRate), 0.0f, 20.0f) / rate;
    const float dry = Parameter(dsp, kChorusDryMix);
    const float feedback = std::clamp(Parameter(dsp, kChorusFeedback), 0.0f, 0.99f);
    float wet[3];
    for (int tap = 0; tap < 3; ++tap) {
        wet[tap] = Parameter(dsp, kChorusWetMix1 + tap);
    }
    // Room for the longest swept delay: 100 ms at full depth, twice over.
    const uint32_t size = uint32_t(0.2f * rate) + 4;
    std::vector<float>& memory = BuiltinDSP::memory(state->instance);
    uint32_t& frame = BuiltinDSP::memoryAt(state->instance);
    if (memory.size() != size_t(size) * size_t(inChannels)) {
        memory.assign(size_t(size) * size_t(inChannels), 0.0f);
        frame = 0;
    }
    for (uint32_t i = 0; i < length; ++i, ++frame) {
        const uint32_t write = frame % size;
        const float phase = 2.0f * float(M_PI) * sweep * float(frame);
        for (int32_t c = 0; c < inChannels; ++c) {
            float* line = memory.data() + size_t(c) * size;
            const size_t sample = size_t(i) * size_t(inChannels) + size_t(c);
            float sum = dry * in[sample];
            float first = 0.0f;
            for (int tap = 0; tap < 3; ++tap) {
                const float swept = delay * (1.0f + depth * std::sin(phase + float(tap) * 2.0943951f));
                const float value = ReadBehind(line, size, write, std::max(swept, 1.0f));
                first = tap == 0 ? value : first;
                sum += wet[tap] * value;
            }
            line[write] = in[sample] + feedback * first;
            out[sample] = sum;
        }
    }
    return kOk;
}

float Millibels(float level)
{
    return std::pow(10.0f, level / 2000.0f);
}

// A room: early reflections from one delayed tap, and a late tail from eight
// damped feedback combs and four all-passes per channel (the two channels'
// lengths a little apart), shaped by low and high shelves at the references.
constexpr uint32_t kCombLengths[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr uint32_t kAllPassLengths[4] = {556, 441, 341, 225};
constexpr uint32_t kStereoSpread = 23;
constexpr float kMaxReflectionsDelay = 0.3f;
constexpr float kMaxReverbDelay = 0.1f;

struct ReverbLayout
{
    uint32_t comb[8];
    uint32_t allPass[4];
    uint32_t reflections;
    uint32_t reverb;
    // Per channel: the lines above, then a damping state per comb and two shelf states.
    size_t channelFloats;
};

ReverbLayout LayoutFor(float rate, float density)
{
    ReverbLayout layout{};
    const float scale = rate / 44100.0f * (0.5f + 0.5f * std::clamp(density, 0.0f, 100.0f) / 100.0f);
    layout.channelFloats = 0;
    for (int i = 0; i < 8; ++i) {
        layout.comb[i] = std::max(1u, uint32_t(float(kCombLengths[i] + kStereoSpread) * scale));
        layout.channelFloats += layout.comb[i];
    }
    for (int i = 0; i < 4; ++i) {
        layout.allPass[i] = std::max(1u, uint32_t(float(kAllPassLengths[i] + kStereoSpread) * scale));
        layout.channelFloats += layout.allPass[i];
    }
    layout.reflections = uint32_t(kMaxReflectionsDelay * rate) + 2;
    layout.reverb = uint32_t(kMaxReverbDelay * rate) + 2;
    layout.channelFloats += layout.reflections + layout.reverb + 8 + 2;
    return layout;
}

Result SfxReverb(DSPState* state, float* in, float* out, uint32_t length, int32_t inChannels, int32_t)
{
    const DSP* dsp = state->instance;
    const float rate = Parameter(dsp, kSampleRate);
    const ReverbLayout layout = LayoutFor(rate, Parameter(dsp, kReverbDensity));
    std::vector<float>& memory = BuiltinDSP::memory(state->instance);
    uint32_t& frame = BuiltinDSP::memoryAt(state->instance);
    if (memory.size() != layout.channelFloats * size_t(inChannels)) {
        memory.assign(layout.channelFloats * size_t(inChannels), 0.0f);
        frame = 0;
    }
    const float dry = Millibels(Parameter(dsp, kReverbDryLevel));
    const float room = Millibels(Parameter(dsp, kReverbRoom));
    const float highGain = Millibels(Parameter(dsp, kReverbRoomHF));
    const float lowGain = Millibels(Parameter(dsp, kReverbRoomLF));
    const float reflections = Millibels(Parameter(dsp, kReverbReflectionsLevel));
    const float late = Millibels(Parameter(dsp, kReverbLevel));
    const float decay = std::clamp(Parameter(dsp, kReverbDecayTime), 0.1f, 20.0f);
    // High frequencies die away at the ratio's share of the decay time.
    const float damping = std::clamp(1.0f - Parameter(dsp, kReverbDecayHFRatio), 0.0f, 0.9f);
    const float diffusion = 0.5f * std::clamp(Parameter(dsp, kReverbDiffusion), 0.0f, 100.0f) / 100.0f;
    const float reflectionsDelay =
        std::clamp(Parameter(dsp, kReverbReflectionsDelay), 0.0f, kMaxReflectionsDelay) * rate;
    const float reverbDelay = std::clamp(Parameter(dsp, kReverbDelay), 0.0f, kMaxReverbDelay) * rate;
    const float highCut = 1.0f - std::exp(-2.0f * float(M_PI) * std::clamp(Parameter(dsp, kReverbHFReference), 20.0f, 20000.0f) / rate);
    const float lowCut = 1.0f - std::exp(-2.0f * float(M_PI) * std::clamp(Parameter(dsp, kReverbLFReference), 20.0f, 10000.0f) / rate);
    float feedback[8];
    for (int i = 0; i < 8; ++i) {
        // Sixty decibels down after the decay time.
        feedback[i] = std::pow(10.0f, -3.0f * float(layout.comb[i]) / (rate * decay));
    }
    for (uint32_t i = 0; i < length; ++i, ++frame) {
        for (int32_t c = 0; c < inChannels; ++c) {
            float* lines = memory.data() + size_t(c) * layout.channelFloats;
            const size_t sample = size_t(i) * size_t(inChannels) + size_t(c);
            const float x = in[sample];
            float* cursor = lines;
            float* reflectionLine = cursor;
            cursor += layout.reflections;
            float* reverbLine = cursor;
            cursor += layout.reverb;
            float* filters = cursor;
            cursor += 10;
            // Shelves: the band below the low reference and above the high one take their gains.
            filters[8] += lowCut * (x - filters[8]);
            filters[9] += highCut * (x - filters[9]);
            const float shaped = lowGain * filters[8] + (filters[9] - filters[8]) + highGain * (x - filters[9]);
            reflectionLine[frame % layout.reflections] = shaped;
            reverbLine[frame % layout.reverb] = shaped;
            const float early = ReadBehind(reflectionLine, layout.reflections, frame % layout.reflections,
                                           reflectionsDelay) * reflections;
            const float input = ReadBehind(reverbLine, layout.reverb, frame % layout.reverb, reverbDelay);
            float tail = 0.0f;
            for (int k = 0; k < 8; ++k) {
                float* comb = cursor;
                cursor += layout.comb[k];
                float& delayed = comb[frame % layout.comb[k]];
                const float output = delayed;
                filters[k] = output * (1.0f - damping) + filters[k] * damping;
                delayed = input + filters[k] * feedback[k];
                tail += output;
            }
            tail *= 0.125f;
            for (int k = 0; k < 4; ++k) {
                float* allPass = cursor;
                cursor += layout.allPass[k];
                float& delayed = allPass[frame % layout.allPass[k]];
                const float output = delayed - tail;
                delayed = tail + delayed * diffusion;
                tail = output;
            }
            out[sample] = dry * x + room * (early + late * tail);
        }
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

void BuiltinDSP::setReverbProperties(DSP& dsp, const ReverbProperties& properties)
{
    float* parameters = dsp.parameters_;
    parameters[kReverbDryLevel] = 0.0f;
    parameters[kReverbRoom] = float(properties.room);
    parameters[kReverbRoomHF] = float(properties.roomHF);
    parameters[kReverbDecayTime] = properties.decayTime;
    parameters[kReverbDecayHFRatio] = properties.decayHFRatio;
    parameters[kReverbReflectionsLevel] = float(properties.reflections);
    parameters[kReverbReflectionsDelay] = properties.reflectionsDelay;
    parameters[kReverbLevel] = float(properties.reverb);
    parameters[kReverbDelay] = properties.reverbDelay;
    parameters[kReverbDiffusion] = properties.diffusion;
    parameters[kReverbDensity] = properties.density;
    parameters[kReverbHFReference] = properties.hfReference;
    parameters[kReverbRoomLF] = float(properties.roomLF);
    parameters[kReverbLFReference] = properties.lfReference;
}

bool BuiltinDSP::describe(DSPType type, DSPDescription* description)
{
    switch (type) {
    case kDSPTypeLowPass: description->read = Filter<false>; return true;
    case kDSPTypeHighPass: description->read = Filter<true>; return true;
    case kDSPTypeEcho: description->read = Echo; return true;
    case kDSPTypeDistortion: description->read = Distortion; return true;
    case kDSPTypeChorus: description->read = Chorus; return true;
    case kDSPTypeSfxReverb: description->read = SfxReverb; return true;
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
    case kDSPTypeChorus: {
        const float defaults[] = {0.5f, 0.5f, 0.5f, 0.5f, 40.0f, 0.8f, 0.03f, 0.0f};
        std::copy(std::begin(defaults), std::end(defaults), dsp.parameters_);
        break;
    }
    case kDSPTypeSfxReverb: {
        const float defaults[] = {0.0f, -10000.0f, 0.0f, 1.0f, 0.5f, -10000.0f, 0.02f,
                                  0.0f, 0.04f, 100.0f, 100.0f, 5000.0f, 0.0f, 250.0f};
        std::copy(std::begin(defaults), std::end(defaults), dsp.parameters_);
        break;
    }
    }
}
} // namespace AudioKit
