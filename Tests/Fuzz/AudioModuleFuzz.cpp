// libFuzzer target: the audio kit's tracker modules (libopenmpt) over
// arbitrary bytes, rendered at a low rate; seeded with the tests' MOD, S3M,
// XM and IT tones.

#include "Tests/Fuzz/AudioDecodeFuzz.h"
#include "Tests/Platform/AudioKit/MadeSounds.h"

static void WriteSeed(const std::string& folder)
{
    WriteAudioSeed(folder + "/tone.mod", AudioKitTest::ModuleTone());
    WriteAudioSeed(folder + "/tone.s3m", AudioKitTest::S3mTone());
    WriteAudioSeed(folder + "/tone.xm", AudioKitTest::XmTone());
    WriteAudioSeed(folder + "/tone.it", AudioKitTest::ItTone());
}

static AudioKit::Result DecodeAt8000(const uint8_t* data, size_t size, AudioKit::DecodedSound* sound)
{
    return AudioKit::DecodeModule(data, size, 8000, sound);
}

AUDIO_DECODE_FUZZ_TARGET(WriteSeed, DecodeAt8000)
