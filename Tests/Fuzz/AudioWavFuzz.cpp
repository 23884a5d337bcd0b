// libFuzzer target: the audio kit's WAV reader over arbitrary bytes, seeded
// with a tone from the kit's own WAV writer.

#include "Platform/AudioKit/WavWriter.h"
#include "Tests/Fuzz/AudioDecodeFuzz.h"

#include <cmath>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    const char* folder = std::getenv("ZORVO_AUDIO_FUZZ_SEEDS");
    if (folder == nullptr) {
        return 0;
    }
    AudioKit::WavWriter writer;
    if (writer.open(std::string(folder) + "/tone.wav", 8000, 2)) {
        float frames[2 * 64];
        for (int i = 0; i < 64; ++i) {
            frames[2 * i] = std::sin(float(i) * 0.3f);
            frames[2 * i + 1] = -frames[2 * i];
        }
        writer.write(frames, 64, 2);
    }
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    AudioKit::DecodedSound sound;
    CheckDecoded(AudioKit::DecodeWav(data, size, &sound), sound);
    return 0;
}
