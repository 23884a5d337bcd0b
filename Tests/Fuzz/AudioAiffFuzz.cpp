// libFuzzer target: the audio kit's AIFF reader over arbitrary bytes, seeded
// with a plain AIFF tone and a byte-swapped AIFF-C one.

#include "Tests/Fuzz/AudioDecodeFuzz.h"
#include "Tests/Platform/AudioKit/MadeSounds.h"

static void WriteSeed(const std::string& folder)
{
    WriteAudioSeed(folder + "/tone.aiff", AudioKitTest::AiffTone(440.0f, 8000, 0.05f));
    AudioKitTest::AiffLayout layout;
    layout.compression = "sowt";
    layout.channels = 2;
    layout.soundFirst = true;
    WriteAudioSeed(folder + "/swapped.aifc", AudioKitTest::AiffBytes(layout, std::vector<uint8_t>(64, 0x35)));
}

AUDIO_DECODE_FUZZ_TARGET(WriteSeed, AudioKit::DecodeAiff)
