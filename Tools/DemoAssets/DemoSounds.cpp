#include "Tools/DemoAssets/DemoSounds.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace
{
constexpr double kPi = 3.14159265358979323846;

// Samples in [-1, 1] before they are turned into 16-bit ones.
using Buffer = std::vector<double>;

Buffer Silence(double seconds)
{
    return Buffer(static_cast<size_t>(seconds * kDemoSoundRate), 0.0);
}

// A struck bell: the tone and two quieter overtones dying away, with a few
// milliseconds of attack so that it does not click.
void AddBell(Buffer& buffer, double frequency, double start, double decaySeconds, double level)
{
    const size_t first = static_cast<size_t>(start * kDemoSoundRate);
    for (size_t i = first; i < buffer.size(); ++i)
    {
        const double t = double(i - first) / kDemoSoundRate;
        const double envelope = std::min(1.0, t / 0.004) * std::exp(-t / decaySeconds);
        const double w = 2 * kPi * frequency * t;
        buffer[i] += level * envelope * (std::sin(w) + 0.3 * std::sin(2.76 * w) + 0.12 * std::sin(5.4 * w));
    }
}

// Noise through a one-pole low-pass whose cut-off moves from one frequency to
// another, shaped by a rise and a fall.
void AddNoise(Buffer& buffer, double start, double length, double fromHz, double toHz, double level, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    const size_t first = static_cast<size_t>(start * kDemoSoundRate);
    const size_t count = static_cast<size_t>(length * kDemoSoundRate);
    double filtered = 0;
    for (size_t n = 0; n < count && first + n < buffer.size(); ++n)
    {
        const double at = double(n) / double(count);
        const double cutoff = fromHz + (toHz - fromHz) * at;
        const double k = 1.0 - std::exp(-2 * kPi * cutoff / kDemoSoundRate);
        filtered += k * (noise(random) - filtered);
        buffer[first + n] += level * std::sin(kPi * at) * filtered;
    }
}

// A tone whose pitch falls quickly: a drop of water, a soft thud when low.
void AddDrop(Buffer& buffer, double start, double fromHz, double toHz, double length, double level)
{
    const size_t first = static_cast<size_t>(start * kDemoSoundRate);
    const size_t count = static_cast<size_t>(length * kDemoSoundRate);
    double phase = 0;
    for (size_t n = 0; n < count && first + n < buffer.size(); ++n)
    {
        const double at = double(n) / double(count);
        phase += 2 * kPi * (fromHz * std::pow(toHz / fromHz, at)) / kDemoSoundRate;
        buffer[first + n] += level * std::min(1.0, at * 50) * (1 - at) * (1 - at) * std::sin(phase);
    }
}

// A loop of whole cycles: every partial and the slow swell repeat exactly
// over the loop's length, so that it plays on without a seam.
Buffer Loop(double seconds, const std::vector<double>& frequencies, double swellCycles)
{
    Buffer buffer = Silence(seconds);
    for (size_t i = 0; i < buffer.size(); ++i)
    {
        const double t = double(i) / kDemoSoundRate;
        const double swell = 0.6 + 0.4 * std::sin(2 * kPi * swellCycles * t / seconds);
        for (size_t p = 0; p < frequencies.size(); ++p)
        {
            // Whole cycles over the loop's length.
            const double cycles = std::round(frequencies[p] * seconds);
            buffer[i] += swell * 0.18 / double(p + 1) * std::sin(2 * kPi * cycles * t / seconds);
        }
    }
    return buffer;
}

std::vector<int16_t> ToPcm16(const Buffer& buffer)
{
    std::vector<int16_t> samples(buffer.size());
    std::transform(buffer.begin(), buffer.end(), samples.begin(), [](double value) {
        return static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767.0));
    });
    return samples;
}
} // namespace

std::vector<DemoSound> MakeDemoSounds()
{
    std::vector<DemoSound> sounds;
    auto add = [&sounds](const char* name, const Buffer& buffer) { sounds.push_back({name, ToPcm16(buffer)}); };

    Buffer rise = Silence(1.2);
    Buffer fall = Silence(1.2);
    const double notes[] = {523.25, 659.25, 783.99};
    for (int i = 0; i < 3; ++i)
    {
        AddBell(rise, notes[i], 0.15 * i, 0.35, 0.3);
        AddBell(fall, notes[2 - i] * 1.5, 0.15 * i, 0.35, 0.3);
    }
    add("chime-rise", rise);
    add("chime-fall", fall);

    Buffer chord = Silence(2.0);
    for (double note : {392.0, 493.88, 587.33, 783.99})
        AddBell(chord, note, 0.0, 0.6, 0.18);
    add("chord", chord);

    Buffer pop = Silence(0.25);
    AddDrop(pop, 0.0, 1200.0, 300.0, 0.2, 0.6);
    add("pop", pop);

    Buffer whoosh = Silence(0.9);
    AddNoise(whoosh, 0.0, 0.9, 200.0, 4000.0, 0.7, 7);
    add("whoosh", whoosh);

    Buffer sparkle = Silence(1.2);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> pitch(1800.0, 3600.0);
    for (int i = 0; i < 12; ++i)
        AddBell(sparkle, pitch(random), 0.08 * i, 0.08, 0.15);
    add("sparkle", sparkle);

    // Four steps a walk's half cycle apart: a thud and the scrape of the sole.
    Buffer steps = Silence(2.0);
    for (int i = 0; i < 4; ++i)
    {
        AddDrop(steps, 0.45 * i, 160.0, 60.0, 0.12, 0.8);
        AddNoise(steps, 0.45 * i + 0.01, 0.08, 800.0, 300.0, 0.5, 20u + unsigned(i));
    }
    add("footsteps", steps);

    add("hum-loop", Loop(2.0, {220.0, 330.0, 440.0}, 1.0));
    add("twinkle-loop", Loop(2.0, {880.0, 1318.5, 1760.0}, 4.0));
    return sounds;
}
