// libFuzzer target: the audio kit's WAV reader over arbitrary bytes, seeded
// with a tone from the kit's own WAV writer.

#include "Platform/AudioKit/WavWriter.h"
#include "Tests/Fuzz/AudioDecodeFuzz.h"

#include <cmath>

static void WriteSeed(const std::string& folder)
{
    AudioKit::WavWriter writer;
    if (writer.open(folder + "/tone.wav", 8000, 2)) {
        float frames[2 * 64];
        for (int i = 0; i < 64; ++i) {
            frames[2 * i] = std::sin(float(i) * 0.3f);
            frames[2 * i + 1] = -frames[2 * i];
        }
        writer.write(frames, 64, 2);
    }
}

AUDIO_DECODE_FUZZ_TARGET(WriteSeed, AudioKit::DecodeWav)
