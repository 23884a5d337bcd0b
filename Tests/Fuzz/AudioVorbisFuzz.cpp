// libFuzzer target: the audio kit's Ogg Vorbis path over arbitrary bytes,
// seeded with a short encoded tone.

#include "Tests/Fuzz/AudioDecodeFuzz.h"
#include "Tests/Platform/AudioKit/EncodedTones.h"

static void WriteSeed(const std::string& folder)
{
    WriteAudioSeed(folder + "/tone.ogg", AudioKitTest::VorbisTone(440.0f, 8000, 0.1f));
}

AUDIO_DECODE_FUZZ_TARGET(WriteSeed, AudioKit::DecodeVorbis)
