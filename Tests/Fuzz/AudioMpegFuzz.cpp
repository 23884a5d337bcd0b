// libFuzzer target: the audio kit's MP3 path over arbitrary bytes, seeded
// with a short encoded tone.

#include "Tests/Fuzz/AudioDecodeFuzz.h"
#include "Tests/Platform/AudioKit/EncodedTones.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (WriteAudioSeed("tone.mp3", AudioKitTest::MpegTone(440.0f, 8000, 0.1f))) {
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AudioKit::DecodedSound sound;
    CheckDecoded(AudioKit::DecodeMpeg(data, size, &sound), sound);
    return 0;
}
