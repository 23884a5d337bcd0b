// libFuzzer target: the audio kit's GameCube ADPCM reader over arbitrary
// bytes, seeded with a tone from the tests' encoder.

#include "Tests/Fuzz/AudioDecodeFuzz.h"
#include "Tests/Platform/AudioKit/MadeSounds.h"

static void WriteSeed(const std::string& folder)
{
    WriteAudioSeed(folder + "/tone.dsp",
                   AudioKitTest::EncodeGcAdpcm(AudioKitTest::SineSamples(440.0f, 8000, 400), 8000).file);
}

AUDIO_DECODE_FUZZ_TARGET(WriteSeed, AudioKit::DecodeGcAdpcm)
